// Text hooks of the Exif catalogue: readable texts for exposure, aperture, version,
// colour-component and GPS values. Each accepts exactly one value class and refuses the rest;
// a refused or unreadable value gives false and leaves the output (or the value) untouched.
#pragma once

#include "imilib/taghooks.h"

namespace catalogue {

using IMILib::CImiVarPtr;

// Unsigned rationals: "1/%d sec" or "%.2f sec".
bool FormatExposureTime(CImiVarPtr value, CStringA& out);
// Unsigned rationals: "f/%.1f".
bool FormatFNumber(CImiVarPtr value, CStringA& out);
// Undefined bytes taken as characters, up to the first zero byte.
bool FormatVersionText(CImiVarPtr value, CStringA& out);
// Undefined bytes: exactly four characters.
bool ParseVersionText(CImiVarPtr& value, const CStringA& text);
// Exactly four bytes: "%u.%u.%u.%u".
bool FormatGpsVersion(CImiVarPtr value, CStringA& out);
// Four bytes from "2.2.0.0" or "2 2 0 0".
bool ParseGpsVersion(CImiVarPtr& value, const CStringA& text);
// Undefined bytes as channel letters ("YCbCr", "RGB").
bool FormatComponentsConfiguration(CImiVarPtr value, CStringA& out);
// Signed rationals, APEX time value: "1/%.0f s" or "%.1f s".
bool FormatShutterSpeed(CImiVarPtr value, CStringA& out);
// Signed rationals: "%.01f EV".
bool FormatExposureBias(CImiVarPtr value, CStringA& out);
// Unsigned rationals, APEX aperture value: "f/%.1f".
bool FormatAperture(CImiVarPtr value, CStringA& out);
// Unsigned rationals: "%.2f mm".
bool FormatFocalLength(CImiVarPtr value, CStringA& out);
// Unsigned rationals: "%.2f m".
bool FormatAltitude(CImiVarPtr value, CStringA& out);
// One unsigned rational with 2 decimals from one number.
bool ParseAltitude(CImiVarPtr& value, const CStringA& text);
// Three unsigned rationals: "HH:MM:SS" or "HH:MM:SS.s".
bool FormatGpsTimeStamp(CImiVarPtr value, CStringA& out);
// Three unsigned rationals from three numbers split at ":".
bool ParseGpsTimeStamp(CImiVarPtr& value, const CStringA& text);

}  // namespace catalogue
