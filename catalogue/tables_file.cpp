// Family 1, "File": the file information that loading records for every opened image.
#include "catalogue/build.h"
#include "catalogue/builder.h"

namespace catalogue {

namespace {

// Read-only: never written into an image, never taken from an imported document.
constexpr TagRow kFileMain[] = {
    {1, "FilePath", kAscii, kReadOnly, 0, 0, nullptr},
    {2, "FileName", kAscii, kReadOnly, 0, 0, nullptr},
    {3, "FileLocation", kAscii, kReadOnly, 0, 0, nullptr},
    {4, "FileExtension", kAscii, kReadOnly, 0, 0, nullptr},
    {5, "FileSize", kULong, kReadOnly, 0, 0, nullptr},
    {6, "DateCreation", kSysDateTime, kReadOnly, 0, 0, nullptr},
    {7, "DateLastAccess", kSysDateTime, kReadOnly, 0, 0, nullptr},
    {8, "DateLastWrite", kSysDateTime, kReadOnly, 0, 0, nullptr},
    // Nothing fills it; it exists in the registry only.
    {9, "FileOSType", kAscii, kReadOnly, 0, 0, nullptr},
};

constexpr GroupDef kFileGroups[] = {
    Group(1, "Main", kFileMain, "File main info"),
};

}  // namespace

void BuildFileTags()
{
    BuildFamily(CurrentServer(), 1, "File", "File", kFileGroups);
}

}  // namespace catalogue
