// The Exif group numbers of the system paired with exiv2's group names. Loading maps a datum's
// group name to the number, saving and the registry's fallbacks map the number back. No group
// number is stored in a file, so numbers only have to stay fixed within one build.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace catalogue {

// The maker note that a group belongs to: one per maker, and one per form where a maker's forms
// number their tags apart (Nikon's three); None for the groups of the standard.
enum class MakerNote : std::uint8_t {
    None,
    Canon,
    Casio,
    Fujifilm,
    Minolta,
    Nikon1,
    Nikon2,
    Nikon3,
    Olympus,
    Panasonic,
    Pentax,
    Samsung,
    Sigma,
    Sony,
};

struct Exiv2Group
{
    std::uint32_t number;
    const char* name;  // exiv2's group name, as in the key "Exif.<name>.<tag>"
    MakerNote makerNote = MakerNote::None;
};

// Every pair in number order, without gaps: 1 to 50 the catalogue's groups, 51 and up the exiv2
// groups that the catalogue lacks.
std::span<const Exiv2Group> Exiv2Groups();

// exiv2's group name for a group number, or null when the table has no such number.
const char* Exiv2GroupName(std::uint32_t number);

// The maker note of a group number; None for the other groups and unknown numbers.
MakerNote Exiv2GroupMakerNote(std::uint32_t number);

// The group number for an exiv2 group name (compared exactly), or 0 when the table lacks it.
std::uint32_t Exiv2GroupNumber(std::string_view name);

}  // namespace catalogue
