// Maker notes as cameras write them, made as bytes: an IFD after the maker's header, with
// sub-directories and values too large for an entry laid after it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace TestSupport {

struct NoteEntry
{
    std::uint16_t tag = 0;
    std::uint16_t type = 0;   // TIFF type number
    std::uint32_t count = 0;
    std::vector<std::uint8_t> bytes;   // the value, little-endian; ignored for a directory
    std::vector<NoteEntry> directory;  // not empty: the entry points at this sub-directory
};

// An entry of an ASCII text (with its NUL), of undefined bytes, of SHORTs or of a sub-directory.
NoteEntry AsciiEntry(std::uint16_t tag, const std::string& text);
NoteEntry UndefinedEntry(std::uint16_t tag, const std::vector<std::uint8_t>& bytes);
NoteEntry ShortEntry(std::uint16_t tag, const std::vector<std::uint16_t>& values);
NoteEntry DirectoryEntry(std::uint16_t tag, std::uint16_t type, const std::vector<NoteEntry>& entries);

// header, then the little-endian IFD of entries right after it. Offsets inside the note are
// counted from the byte at offsetBase (0: the note's start).
std::vector<std::uint8_t> MakerNoteBytes(const std::vector<std::uint8_t>& header, const std::vector<NoteEntry>& entries,
                                         std::size_t offsetBase = 0);

// Bytes as exiv2 reads an undefined value from text ("79 76 ...").
std::string BytesText(const std::vector<std::uint8_t>& bytes);

}  // namespace TestSupport
