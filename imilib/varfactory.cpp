/*
 * Picks the concrete value class for a tag or a type code and hands it back as a CImiVarPtr. For a
 * tag, the current registry supplies the type and the minimum count, and the identifier then
 * singles out the few EXIF tags whose ASCII, rational or undefined data has a class of its own.
 * For a bare type code no identifier is known, so just the plain classes are used. Both switches
 * cover the same type codes, and a new code needs a case in each of them, or one factory returns
 * null for it.
 */
#include "imilib/varfactory.h"

#include "imilib/regserver.h"
#include "imilib/vardatetime.h"
#include "imilib/vargps.h"
#include "imilib/varint.h"
#include "imilib/varrational.h"
#include "imilib/vartext.h"

#include <utility>

namespace IMILib {

namespace {

// The EXIF tags whose values have classes of their own.
constexpr std::uint32_t kImageGroup = 1;
constexpr std::uint32_t kPhotoGroup = 2;
constexpr std::uint32_t kGpsGroup = 3;
constexpr TagId kExifDateTime = MakeTagId(kFamilyExif, kImageGroup, 0x0132);
constexpr TagId kExifDateTimeOriginal = MakeTagId(kFamilyExif, kPhotoGroup, 0x9003);
constexpr TagId kExifDateTimeDigitized = MakeTagId(kFamilyExif, kPhotoGroup, 0x9004);
constexpr TagId kExifUserComment = MakeTagId(kFamilyExif, kPhotoGroup, 0x9286);
// Tag numbers are unique only within their group, so the group is part of the identifier: 0x0002
// means the latitude only in the GPS group.
constexpr TagId kGpsLatitude = MakeTagId(kFamilyExif, kGpsGroup, 0x0002);
constexpr TagId kGpsLongitude = MakeTagId(kFamilyExif, kGpsGroup, 0x0004);
constexpr TagId kGpsDestLatitude = MakeTagId(kFamilyExif, kGpsGroup, 0x0014);
constexpr TagId kGpsDestLongitude = MakeTagId(kFamilyExif, kGpsGroup, 0x0016);

// The count of components a new value of the tag starts with. An IPTC minimum is a byte
// length, so it is divided by the component size there.
int InitialCount(TagId id, const CTagsRegNodeTag& tag)
{
    std::uint32_t count = tag.GetMin();
    // An IPTC minimum of 4 bytes with a component size of 2 gives 2 components. A type of size 0
    // gives 0, which avoids a division by zero. For other families the registry's minimum is
    // already a count.
    if (GetTagIdFamily(id) == kFamilyIptc) {
        const std::uint32_t size = GetTypeSize(static_cast<std::uint16_t>(tag.GetType()));
        count = size ? count / size : 0;
    }
    return static_cast<int>(count);
}

template <class Var, class... Args>
CImiVarPtr Make(Args&&... args)
{
    // The new object goes straight into the smart pointer, so no raw pointer is left for a caller
    // to release.
    return CImiVarPtr(new Var(std::forward<Args>(args)...));
}

}  // namespace

CImiVarPtr CreateVarForTag(TagId id)
{
    const CTagsRegNodeTag* found = FindCurrentTagById(id);
    if (!found)
        return nullptr;
    const CTagsRegNodeTag& tag = *found;
    // Used by the array-like classes only. The date, time, GPS, comment and XMP classes are made
    // without a count.
    const int n = InitialCount(id, tag);

    switch (tag.GetType()) {
    case kTypeByte:
        return Make<CImiVarByte>(n, std::uint8_t{0});
    case kTypeAscii:
        // EXIF stores these dates as plain ASCII, so the type alone cannot tell them from other
        // text; the identifier has to decide. The same holds for the coordinates and the user
        // comment below.
        if (id == kExifDateTime || id == kExifDateTimeOriginal || id == kExifDateTimeDigitized)
            return Make<CImiVarExifDateTime>();
        return Make<CImiVarAscii>(static_cast<std::uint32_t>(n), '\0');
    case kTypeUShort:
        return Make<CImiVarShort>(n, std::uint16_t{0});
    case kTypeULong:
        return Make<CImiVarLong>(n, std::uint32_t{0});
    case kTypeURational:
        // Only latitudes and longitudes become coordinates. Other rational tags, those of the GPS
        // group included, stay plain arrays of rationals.
        if (id == kGpsLatitude || id == kGpsLongitude || id == kGpsDestLatitude || id == kGpsDestLongitude)
            return Make<CImiVarExifGpsCoord>();
        return Make<CImiVarRational>(n, ImiRational{});
    case kTypeUndefined:
        if (id == kExifUserComment)
            return Make<CImiVarExifComment>();
        return Make<CImiVarUndefined>(n, std::uint8_t{0});
    case kTypeSLong:
        return Make<CImiVarSLong>(n, std::int32_t{0});
    case kTypeSRational:
        return Make<CImiVarSRational>(n, ImiSRational{});
    case kTypeIptcDate:
        return Make<CImiVarIptcDate>();
    case kTypeIptcTime:
        return Make<CImiVarIptcTime>();
    case kTypeSysDateTime:
        return Make<CImiVarSysDateTime>();
    case kTypeXmpText:
        return Make<CImiVarXmpText>();
    case kTypeXmpArray:
        return Make<CImiVarXmpArray>();
    default:
        // The tag exists but its type has no class. The caller sees the same null as for an
        // unknown tag.
        return nullptr;
    }
}

CImiVarPtr CreateVarForType(const CImiVarType& type)
{
    switch (type.GetCode()) {
    // The plain classes are default-constructed here, without the minimum count that
    // CreateVarForTag passes. An EXIF date that arrives as kTypeAscii becomes plain text, so code
    // that knows the tag gets the fitting class only from the other factory.
    case kTypeByte:
        return Make<CImiVarByte>();
    case kTypeAscii:
        return Make<CImiVarAscii>();
    case kTypeUShort:
        return Make<CImiVarShort>();
    case kTypeULong:
        return Make<CImiVarLong>();
    case kTypeURational:
        return Make<CImiVarRational>();
    case kTypeUndefined:
        return Make<CImiVarUndefined>();
    case kTypeSLong:
        return Make<CImiVarSLong>();
    case kTypeSRational:
        return Make<CImiVarSRational>();
    case kTypeIptcDate:
        return Make<CImiVarIptcDate>();
    case kTypeIptcTime:
        return Make<CImiVarIptcTime>();
    case kTypeSysDateTime:
        return Make<CImiVarSysDateTime>();
    case kTypeXmpText:
        return Make<CImiVarXmpText>();
    case kTypeXmpArray:
        return Make<CImiVarXmpArray>();
    default:
        return nullptr;
    }
}

}  // namespace IMILib
