// Sony maker-note groups.
#include "catalogue/makernote_rows.h"

namespace catalogue {

// ---- Group 50, SonyMN ----

constexpr TagRow kSonyMNRows[] = {
    {0x2000, "0x2000", kUndefined, 0, 0, 0, "Unknown"},
    {0x9001, "0x9001", kUndefined, 0, 0, 0, nullptr},
    {0x9002, "0x9002", kUndefined, 0, 0, 0, nullptr},
    {0x9003, "0x9003", kUndefined, 0, 0, 0, nullptr},
    {0x9004, "0x9004", kUndefined, 0, 0, 0, nullptr},
    {0x9005, "0x9005", kUndefined, 0, 0, 0, nullptr},
    {0x9006, "0x9006", kUndefined, 0, 0, 0, nullptr},
    {0x9007, "0x9007", kUndefined, 0, 0, 0, nullptr},
    {0x9008, "0x9008", kUndefined, 0, 0, 0, nullptr},
};
// These rows use the tag number written as text for a name, so 0x9001 is named "0x9001". Eight of
// the nine have a null description and still satisfy this check, so code that reads a description
// from this table has to allow for null.
static_assert(AllRowsNamed(kSonyMNRows));

}  // namespace catalogue
