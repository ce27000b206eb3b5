/*
 * Builds a maker note by appending to one growing byte vector. The entry makers turn values into
 * tag, type, count and little-endian bytes; MakerNoteBytes copies the header and lets AppendIfd
 * lay the directory after it. AppendIfd calls itself for sub-directories, so a nested tree becomes
 * one flat run of bytes.
 */
#include "support/makernotes.h"

#include <cstddef>

namespace TestSupport {

namespace {

void Put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value)
{
    out[at] = static_cast<std::uint8_t>(value);
    out[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void Put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value)
{
    Put16(out, at, value & 0xFFFF);
    Put16(out, at + 2, value >> 16);
}

// Appends the IFD of entries to out, each large value and sub-directory after it; gives the
// IFD's position.
std::size_t AppendIfd(std::vector<std::uint8_t>& out, const std::vector<NoteEntry>& entries, std::size_t offsetBase)
{
    const std::size_t ifd = out.size();
    // The whole table is reserved before any value is appended, so large data lands behind it.
    // With an 8-byte header and two entries, the table takes bytes 8 to 37 and the first large
    // value starts at 38. The zero fill also leaves the closing next-directory offset at 0, which
    // ends the chain.
    out.resize(ifd + 2 + 12 * entries.size() + 4, 0);
    Put16(out, ifd, static_cast<std::uint32_t>(entries.size()));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const NoteEntry& entry = entries[i];
        // An index, not a pointer, because appending values below may move the vector's storage.
        const std::size_t at = ifd + 2 + 12 * i;
        Put16(out, at, entry.tag);
        Put16(out, at + 2, entry.type);
        Put32(out, at + 4, entry.count);
        if (!entry.directory.empty()) {
            const std::size_t sub = AppendIfd(out, entry.directory, offsetBase);
            Put32(out, at + 8, static_cast<std::uint32_t>(sub - offsetBase));
        } else if (entry.bytes.size() <= 4) {
            // A short value sits in the entry itself from its first byte on; unused bytes stay
            // zero.
            for (std::size_t b = 0; b < entry.bytes.size(); ++b)
                out[at + 8 + b] = entry.bytes[b];
        } else {
            // Values start at an even position in out, so an odd size gets one zero byte first.
            if (out.size() % 2)
                out.push_back(0);
            const std::size_t data = out.size();
            out.insert(out.end(), entry.bytes.begin(), entry.bytes.end());
            Put32(out, at + 8, static_cast<std::uint32_t>(data - offsetBase));
        }
    }
    return ifd;
}

}  // namespace

NoteEntry AsciiEntry(std::uint16_t tag, const std::string& text)
{
    // The count includes the NUL: "abc" has count 4 and stays in the entry, "abcd" has 5 and goes
    // behind the table.
    NoteEntry entry{tag, 2, static_cast<std::uint32_t>(text.size() + 1), {text.begin(), text.end()}, {}};
    entry.bytes.push_back(0);
    return entry;
}

NoteEntry UndefinedEntry(std::uint16_t tag, const std::vector<std::uint8_t>& bytes)
{
    return {tag, 7, static_cast<std::uint32_t>(bytes.size()), bytes, {}};
}

NoteEntry ShortEntry(std::uint16_t tag, const std::vector<std::uint16_t>& values)
{
    // Counts values, not bytes: three SHORTs give count 3 but six bytes.
    NoteEntry entry{tag, 3, static_cast<std::uint32_t>(values.size()), {}, {}};
    for (std::uint16_t value : values) {
        entry.bytes.push_back(static_cast<std::uint8_t>(value));
        entry.bytes.push_back(static_cast<std::uint8_t>(value >> 8));
    }
    return entry;
}

NoteEntry DirectoryEntry(std::uint16_t tag, std::uint16_t type, const std::vector<NoteEntry>& entries)
{
    return {tag, type, 1, {}, entries};
}

std::vector<std::uint8_t> MakerNoteBytes(const std::vector<std::uint8_t>& header, const std::vector<NoteEntry>& entries,
                                         std::size_t offsetBase)
{
    std::vector<std::uint8_t> out = header;
    AppendIfd(out, entries, offsetBase);
    return out;
}

std::string BytesText(const std::vector<std::uint8_t>& bytes)
{
    std::string text;
    for (std::uint8_t byte : bytes) {
        if (!text.empty())
            text += ' ';
        text += std::to_string(byte);
    }
    return text;
}

}  // namespace TestSupport
