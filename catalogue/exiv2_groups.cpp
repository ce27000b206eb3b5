/*
 * Maps Exif group numbers to exiv2 group names and maker notes, and names back to numbers, over
 * one constant table. Lookups by number index the table directly, which works because entry i
 * holds number i + 1; a compile-time check enforces that. The lookup by name searches the table
 * from the front. Nothing here changes at run time, so the functions can be called in any order.
 */
#include "catalogue/exiv2_groups.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace catalogue {
namespace {

// A new group goes at the end with the next number, 109; inserting one in the middle would
// renumber all entries after it. Rows without a third member get MakerNote::None from the struct's
// default. Names have to stay unique, because the search by name stops at the first match.
constexpr Exiv2Group kGroups[] = {
    {1, "Image"},
    {2, "Photo"},
    {3, "GPSInfo"},
    {4, "Iop"},
    {5, "Thumbnail"},
    {6, "Image2"},
    {7, "SubImage1"},
    {8, "SubImage2"},
    {9, "SubImage3"},
    {10, "SubImage4"},
    {11, "MakerNote"},
    // The maker-note tables, each with the maker note that holds it.
    {12, "Canon", MakerNote::Canon},
    {13, "CanonCs", MakerNote::Canon},
    {14, "CanonSi", MakerNote::Canon},
    {15, "CanonCf", MakerNote::Canon},
    {16, "CanonPi", MakerNote::Canon},
    {17, "CanonPa", MakerNote::Canon},
    {18, "Fujifilm", MakerNote::Fujifilm},
    {19, "Minolta", MakerNote::Minolta},
    {20, "MinoltaCs5D", MakerNote::Minolta},
    {21, "MinoltaCs7D", MakerNote::Minolta},
    {22, "MinoltaCsOld", MakerNote::Minolta},
    {23, "MinoltaCsNew", MakerNote::Minolta},
    {24, "Nikon1", MakerNote::Nikon1},
    {25, "Nikon2", MakerNote::Nikon2},
    {26, "Nikon3", MakerNote::Nikon3},
    {27, "NikonPreview", MakerNote::Nikon3},
    {28, "Olympus", MakerNote::Olympus},
    {29, "Olympus2", MakerNote::Olympus},
    {30, "OlympusCs", MakerNote::Olympus},
    {31, "OlympusEq", MakerNote::Olympus},
    {32, "OlympusRd", MakerNote::Olympus},
    {33, "OlympusRd2", MakerNote::Olympus},
    {34, "OlympusIp", MakerNote::Olympus},
    {35, "OlympusFi", MakerNote::Olympus},
    {36, "OlympusFe1", MakerNote::Olympus},
    {37, "OlympusFe2", MakerNote::Olympus},
    {38, "OlympusFe3", MakerNote::Olympus},
    {39, "OlympusFe4", MakerNote::Olympus},
    {40, "OlympusFe5", MakerNote::Olympus},
    {41, "OlympusFe6", MakerNote::Olympus},
    {42, "OlympusFe7", MakerNote::Olympus},
    {43, "OlympusFe8", MakerNote::Olympus},
    {44, "OlympusFe9", MakerNote::Olympus},
    {45, "OlympusRi", MakerNote::Olympus},
    {46, "Panasonic", MakerNote::Panasonic},
    {47, "PanasonicRaw", MakerNote::Panasonic},
    {48, "Pentax", MakerNote::Pentax},
    {49, "Sigma", MakerNote::Sigma},
    {50, "Sony1", MakerNote::Sony},  // exiv2 splits the Sony maker note; its second table is Sony2 below
    // exiv2 groups without a catalogue group: fixed numbers, so that their tags load and save
    // back into their own group.
    {51, "Image3"},
    {52, "MpfInfo"},
    {53, "SubImage5"},
    {54, "SubImage6"},
    {55, "SubImage7"},
    {56, "SubImage8"},
    {57, "SubImage9"},
    {58, "SubThumb1"},
    {59, "CanonTi", MakerNote::Canon},
    {60, "CanonFi", MakerNote::Canon},
    {61, "CanonPr", MakerNote::Canon},
    {62, "Casio", MakerNote::Casio},
    {63, "Casio2", MakerNote::Casio},
    {64, "NikonVr", MakerNote::Nikon3},
    {65, "NikonPc", MakerNote::Nikon3},
    {66, "NikonWt", MakerNote::Nikon3},
    {67, "NikonIi", MakerNote::Nikon3},
    {68, "NikonAf", MakerNote::Nikon3},
    {69, "NikonAf2", MakerNote::Nikon3},
    {70, "NikonAf22", MakerNote::Nikon3},
    {71, "NikonAFT", MakerNote::Nikon3},
    {72, "NikonFi", MakerNote::Nikon3},
    {73, "NikonMe", MakerNote::Nikon3},
    {74, "NikonFl1", MakerNote::Nikon3},
    {75, "NikonFl2", MakerNote::Nikon3},
    {76, "NikonFl3", MakerNote::Nikon3},
    {77, "NikonSiD80", MakerNote::Nikon3},
    {78, "NikonSiD40", MakerNote::Nikon3},
    {79, "NikonSiD300a", MakerNote::Nikon3},
    {80, "NikonSiD300b", MakerNote::Nikon3},
    {81, "NikonSi02xx", MakerNote::Nikon3},
    {82, "NikonSi01xx", MakerNote::Nikon3},
    {83, "NikonCb1", MakerNote::Nikon3},
    {84, "NikonCb2", MakerNote::Nikon3},
    {85, "NikonCb2a", MakerNote::Nikon3},
    {86, "NikonCb2b", MakerNote::Nikon3},
    {87, "NikonCb3", MakerNote::Nikon3},
    {88, "NikonCb4", MakerNote::Nikon3},
    {89, "NikonLd1", MakerNote::Nikon3},
    {90, "NikonLd2", MakerNote::Nikon3},
    {91, "NikonLd3", MakerNote::Nikon3},
    {92, "NikonLd4", MakerNote::Nikon3},
    {93, "PentaxDng", MakerNote::Pentax},
    {94, "Samsung2", MakerNote::Samsung},
    {95, "SamsungPreview", MakerNote::Samsung},
    {96, "SamsungPictureWizard", MakerNote::Samsung},
    {97, "Sony2", MakerNote::Sony},
    {98, "SonyMinolta", MakerNote::Sony},
    {99, "Sony1Cs", MakerNote::Sony},
    {100, "Sony1Cs2", MakerNote::Sony},
    {101, "Sony1MltCs7D", MakerNote::Sony},
    {102, "Sony1MltCsOld", MakerNote::Sony},
    {103, "Sony1MltCsNew", MakerNote::Sony},
    {104, "Sony1MltCsA100", MakerNote::Sony},
    {105, "Sony2Cs", MakerNote::Sony},
    {106, "Sony2Cs2", MakerNote::Sony},
    {107, "Sony2Fp", MakerNote::Sony},
    {108, "Sony2010e", MakerNote::Sony},
};

// Evaluated by the compiler: position 0 must hold number 1, and position 107 number 108. A gap, a
// duplicate or two swapped rows make it false and stop the build, where otherwise a lookup would
// quietly return a neighbour's name.
constexpr bool NumbersFollowPositions()
{
    for (std::size_t i = 0; i < std::size(kGroups); ++i) {
        if (kGroups[i].number != i + 1)
            return false;
    }
    return true;
}
static_assert(NumbersFollowPositions(), "Exiv2GroupName indexes the table by number");

}  // namespace

// The span refers to the static table, so it stays valid for the whole run and owns nothing.
std::span<const Exiv2Group> Exiv2Groups()
{
    return kGroups;
}

const char* Exiv2GroupName(std::uint32_t number)
{
    // Zero has to be refused on its own: number - 1 is unsigned and would wrap to 4294967295.
    // Number 47 reads index 46, "PanasonicRaw"; 109 is past the end and gives null.
    if (number == 0 || number > std::size(kGroups))
        return nullptr;
    return kGroups[number - 1].name;
}

// Number 27 gives Nikon3 and number 3 gives None. A caller that must tell a standard group from an
// unknown number can ask Exiv2GroupName, which is null just for the unknown one.
MakerNote Exiv2GroupMakerNote(std::uint32_t number)
{
    if (number == 0 || number > std::size(kGroups))
        return MakerNote::None;
    return kGroups[number - 1].makerNote;
}

// Zero can stand for "not found" because the table's numbers start at 1.
std::uint32_t Exiv2GroupNumber(std::string_view name)
{
    // The whole name is compared, case included: "Nikon3" finds 26, while "Nikon" and "nikon3"
    // find nothing. The view needs no terminating zero.
    const auto* found =
        std::find_if(std::begin(kGroups), std::end(kGroups), [name](const Exiv2Group& g) { return name == g.name; });
    return found == std::end(kGroups) ? 0 : found->number;
}

}  // namespace catalogue
