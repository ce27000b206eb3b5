// The three text hooks that a tag node may carry in place of its value's own texts.
#pragma once

#include "imilib/var.h"

namespace IMILib {

// The value's full (exchange) text in place of CImiVar::ToString.
using TagFormatHook = bool (*)(CImiVarPtr value, CStringA& out);
// Fills value (a fresh value of the tag's class) from text in place of CImiVar::FromString.
using TagParseHook = bool (*)(CImiVarPtr& value, const CStringA& text);
// The short display text in place of CImiVar::ToShortString.
using TagDisplayHook = bool (*)(CImiVarPtr value, CStringA& out);

}  // namespace IMILib
