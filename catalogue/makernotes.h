// The maker-note groups of the Exif family, numbers 12 to 50.
#pragma once

#include "catalogue/rows.h"

#include <cstddef>

namespace catalogue {

inline constexpr std::size_t kMakerNoteGroupCount = 39;

// In build order, which is number order.
extern const GroupDef kMakerNoteGroups[kMakerNoteGroupCount];

}  // namespace catalogue
