// Texts as other programs save them, for documents that the exchange must refuse.
#pragma once

#include <string>

namespace TestSupport {

// ASCII text as UTF-16 little-endian with its byte-order mark, as an editor saves "Unicode".
inline std::string Utf16(const std::string& ascii)
{
    std::string wide = "\xFF\xFE";
    for (char c : ascii) {
        wide += c;
        wide += '\0';
    }
    return wide;
}

}  // namespace TestSupport
