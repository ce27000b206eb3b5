// The maker note that each Exif group belongs to, which imports use to keep an image's maker
// note its own, checked against exiv2's own list of maker-note groups.
#include "catalogue/exiv2_groups.h"
#include "catalogue/makernotes.h"

#include <exiv2/exiv2.hpp>
#include <gtest/gtest.h>

#include <string>

namespace catalogue {
namespace {

TEST(MakerNoteOwners, ExactlyTheMakerNoteGroupsHaveOne)
{
    for (const Exiv2Group& group : Exiv2Groups()) {
        SCOPED_TRACE(group.name);
        // Two exceptions: exiv2's MakerNote group, where it tells where any maker's note lay and
        // its byte order, is no maker's; and it files the raw-file IFD of one maker's cameras
        // apart, whose tags the catalogue's maker-note groups still hold as that maker's.
        const std::string name = group.name;
        const bool makerNote = name == "PanasonicRaw" || (Exiv2::ExifTags::isMakerGroup(name) && name != "MakerNote");
        EXPECT_EQ(group.makerNote != MakerNote::None, makerNote);
        EXPECT_EQ(Exiv2GroupMakerNote(group.number), group.makerNote);
    }
    for (const GroupDef& group : kMakerNoteGroups)
        EXPECT_NE(Exiv2GroupMakerNote(group.number), MakerNote::None) << group.name;
    EXPECT_EQ(Exiv2GroupMakerNote(0), MakerNote::None);
    EXPECT_EQ(Exiv2GroupMakerNote(static_cast<std::uint32_t>(Exiv2Groups().size()) + 1), MakerNote::None);
}

TEST(MakerNoteOwners, FormsThatNumberTheirTagsApartAreKeptApart)
{
    struct Case
    {
        const char* group;
        const char* sameMakerNoteAs;
        bool same;
    };
    const Case cases[] = {
        {"CanonCs", "Canon", true},       {"CanonTi", "Canon", true},
        {"Nikon1", "Nikon3", false},      {"Nikon2", "Nikon3", false},   {"Nikon1", "Nikon2", false},
        {"NikonPreview", "Nikon3", true}, {"NikonLd4", "Nikon3", true},
        {"Olympus2", "Olympus", true},    {"OlympusCs", "Olympus2", true},
        {"Sony2", "Sony1", true},         {"SonyMinolta", "Sony1", true},
        {"Minolta", "Sony1", false},      {"Canon", "Nikon3", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.group) + " and " + c.sameMakerNoteAs);
        const MakerNote a = Exiv2GroupMakerNote(Exiv2GroupNumber(c.group));
        const MakerNote b = Exiv2GroupMakerNote(Exiv2GroupNumber(c.sameMakerNoteAs));
        ASSERT_NE(a, MakerNote::None);
        EXPECT_EQ(a == b, c.same);
    }
}

}  // namespace
}  // namespace catalogue
