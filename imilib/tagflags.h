// The flags of a tag node.
#pragma once

#include <cstdint>

namespace IMILib {

enum : std::uint32_t {
    kTagMandatory = 1,   // IPTC datasets that the standard marks so; nothing acts on it
    kTagRepeatable = 2,  // IPTC datasets that may occur more than once
    kTagReadOnly = 4,    // saving and the XML import pass the tag over
    kTagInternal = 8,    // offsets and embedded blocks: never saved, exported or shown
};

}  // namespace IMILib
