#include "catalogue/exiv2_groups.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace catalogue {
namespace {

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
    // The maker-note tables.
    {12, "Canon"},
    {13, "CanonCs"},
    {14, "CanonSi"},
    {15, "CanonCf"},
    {16, "CanonPi"},
    {17, "CanonPa"},
    {18, "Fujifilm"},
    {19, "Minolta"},
    {20, "MinoltaCs5D"},
    {21, "MinoltaCs7D"},
    {22, "MinoltaCsOld"},
    {23, "MinoltaCsNew"},
    {24, "Nikon1"},
    {25, "Nikon2"},
    {26, "Nikon3"},
    {27, "NikonPreview"},
    {28, "Olympus"},
    {29, "Olympus2"},
    {30, "OlympusCs"},
    {31, "OlympusEq"},
    {32, "OlympusRd"},
    {33, "OlympusRd2"},
    {34, "OlympusIp"},
    {35, "OlympusFi"},
    {36, "OlympusFe1"},
    {37, "OlympusFe2"},
    {38, "OlympusFe3"},
    {39, "OlympusFe4"},
    {40, "OlympusFe5"},
    {41, "OlympusFe6"},
    {42, "OlympusFe7"},
    {43, "OlympusFe8"},
    {44, "OlympusFe9"},
    {45, "OlympusRi"},
    {46, "Panasonic"},
    {47, "PanasonicRaw"},
    {48, "Pentax"},
    {49, "Sigma"},
    {50, "Sony1"},  // exiv2 splits the Sony maker note; its second table is Sony2 below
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
    {59, "CanonTi"},
    {60, "CanonFi"},
    {61, "CanonPr"},
    {62, "Casio"},
    {63, "Casio2"},
    {64, "NikonVr"},
    {65, "NikonPc"},
    {66, "NikonWt"},
    {67, "NikonIi"},
    {68, "NikonAf"},
    {69, "NikonAf2"},
    {70, "NikonAf22"},
    {71, "NikonAFT"},
    {72, "NikonFi"},
    {73, "NikonMe"},
    {74, "NikonFl1"},
    {75, "NikonFl2"},
    {76, "NikonFl3"},
    {77, "NikonSiD80"},
    {78, "NikonSiD40"},
    {79, "NikonSiD300a"},
    {80, "NikonSiD300b"},
    {81, "NikonSi02xx"},
    {82, "NikonSi01xx"},
    {83, "NikonCb1"},
    {84, "NikonCb2"},
    {85, "NikonCb2a"},
    {86, "NikonCb2b"},
    {87, "NikonCb3"},
    {88, "NikonCb4"},
    {89, "NikonLd1"},
    {90, "NikonLd2"},
    {91, "NikonLd3"},
    {92, "NikonLd4"},
    {93, "PentaxDng"},
    {94, "Samsung2"},
    {95, "SamsungPreview"},
    {96, "SamsungPictureWizard"},
    {97, "Sony2"},
    {98, "SonyMinolta"},
    {99, "Sony1Cs"},
    {100, "Sony1Cs2"},
    {101, "Sony1MltCs7D"},
    {102, "Sony1MltCsOld"},
    {103, "Sony1MltCsNew"},
    {104, "Sony1MltCsA100"},
    {105, "Sony2Cs"},
    {106, "Sony2Cs2"},
    {107, "Sony2Fp"},
    {108, "Sony2010e"},
};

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

std::span<const Exiv2Group> Exiv2Groups()
{
    return kGroups;
}

const char* Exiv2GroupName(std::uint32_t number)
{
    if (number == 0 || number > std::size(kGroups))
        return nullptr;
    return kGroups[number - 1].name;
}

std::uint32_t Exiv2GroupNumber(std::string_view name)
{
    const auto* found =
        std::find_if(std::begin(kGroups), std::end(kGroups), [name](const Exiv2Group& g) { return name == g.name; });
    return found == std::end(kGroups) ? 0 : found->number;
}

}  // namespace catalogue
