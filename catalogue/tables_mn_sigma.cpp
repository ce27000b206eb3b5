// Sigma maker-note groups.
#include "catalogue/makernote_rows.h"

namespace catalogue {

// ---- Group 49, SigmaMN ----

constexpr TagRow kSigmaMNRows[] = {
    {0x0002, "SerialNumber", kAscii, 0, 0, 0, "Camera serial number"},
    {0x0003, "DriveMode", kAscii, 0, 0, 0, "Drive mode"},
    {0x0004, "ResolutionMode", kAscii, 0, 0, 0, "Resolution mode"},
    {0x0005, "AutofocusMode", kAscii, 0, 0, 0, "Autofocus mode"},
    {0x0006, "FocusSetting", kAscii, 0, 0, 0, "Focus setting"},
    {0x0007, "WhiteBalance", kAscii, 0, 0, 0, "White balance"},
    {0x000a, "LensRange", kAscii, 0, 0, 0, "Lens focal length range"},
    {0x000b, "ColorSpace", kAscii, 0, 0, 0, "Color space"},
    {0x0015, "AdjustmentMode", kAscii, 0, 0, 0, "Adjustment mode"},
    {0x0017, "Firmware", kAscii, 0, 0, 0, "Firmware"},
    {0x0018, "Software", kAscii, 0, 0, 0, "Software"},
    {0x0019, "AutoBracket", kAscii, 0, 0, 0, "Auto bracket"},
};
// Runs at compile time, which is possible because the rows are constexpr: if the predicate returns
// false for this table, the build stops here instead of the problem surfacing at run time. A row
// added to the group is covered without touching this line, since the whole array is passed.
static_assert(AllRowsNamed(kSigmaMNRows));

}  // namespace catalogue
