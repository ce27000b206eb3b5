/*
 * Reduces the image data of a TIFF structure to one text per directory, so that two files can be
 * compared wherever their blocks lie. Walk checks the header and follows the main chain; Directory
 * reads one directory, sorts its entries, builds its text and calls itself for the SubIFDs. U16
 * and U32 do no bounds check, so a range has to pass Inside (or the header's size test) before it
 * is read. The set of visited offsets is shared by the whole walk.
 */
#include "imilib/tiffimagedata.h"

#include <algorithm>
#include <functional>
#include <set>
#include <string_view>

namespace IMILib {

namespace {

constexpr std::uint16_t kSubIfdsTag = 0x014a;

// The tags whose values are offsets of data blocks, with the tags of their byte counts.
struct BlockTags
{
    std::uint16_t offsets;
    std::uint16_t counts;
};
constexpr BlockTags kBlockTags[] = {
    {0x0111, 0x0117},  // StripOffsets, StripByteCounts
    {0x0144, 0x0145},  // TileOffsets, TileByteCounts
    {0x0201, 0x0202},  // JPEGInterchangeFormat, JPEGInterchangeFormatLength
};
// Entries whose values are offsets: SubIFDs and the Exif, GPS and interoperability pointers.
constexpr std::uint16_t kPointerTags[] = {kSubIfdsTag, 0x8769, 0x8825, 0xa005};

// An unknown type gives 0: its entry then passes the bounds check with length 0 and adds its tag,
// type and count to the text, but no value bytes.
std::size_t TypeSize(std::uint16_t type)
{
    switch (type) {
    case 1: case 2: case 6: case 7:
        return 1;
    case 3: case 8:
        return 2;
    case 4: case 9: case 11: case 13:
        return 4;
    case 5: case 10: case 12: case 16: case 17: case 18:
        return 8;
    default:
        return 0;
    }
}

// Offsets change when blocks move, so these entries stay out of the text. The byte counts come
// back in through Blocks, and the SubIFDs through the walk itself.
bool IsOffsetOrCount(std::uint16_t tag)
{
    for (const BlockTags& block : kBlockTags) {
        if (tag == block.offsets || tag == block.counts)
            return true;
    }
    return std::find(std::begin(kPointerTags), std::end(kPointerTags), tag) != std::end(kPointerTags);
}

class TiffWalker
{
public:
    TiffWalker(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    bool Walk(std::vector<std::string>& out)
    {
        // Only the byte order mark is tested, not the number in bytes 2 and 3, so TIFF-based
        // formats with another number there are walked as well.
        if (m_size < 8 || m_data[0] != m_data[1] || (m_data[0] != 'I' && m_data[0] != 'M'))
            return false;
        m_bigEndian = m_data[0] == 'M';
        std::uint64_t offset = U32(4);
        // offset is both the directory to read and the place for the next one; Directory takes the
        // first by value, so writing the second does not disturb it. A next offset of 0 ends the
        // chain.
        for (bool first = true; offset != 0; first = false) {
            if (!Directory(offset, first, out, offset))
                return false;
        }
        return true;
    }

private:
    struct Entry
    {
        std::uint16_t tag;
        std::uint16_t type;
        std::uint32_t count;
        std::uint64_t at;  // of the value bytes
    };

    std::uint32_t U16(std::uint64_t at) const
    {
        return m_bigEndian ? (m_data[at] << 8) | m_data[at + 1] : m_data[at] | (m_data[at + 1] << 8);
    }
    std::uint32_t U32(std::uint64_t at) const
    {
        return m_bigEndian ? (U16(at) << 16) | U16(at + 2) : U16(at) | (U16(at + 2) << 16);
    }
    // Subtracting instead of adding keeps a huge length from wrapping the sum; the first test
    // keeps m_size - at from going below 0.
    bool Inside(std::uint64_t at, std::uint64_t length) const { return at <= m_size && length <= m_size - at; }

    // The values of an entry of SHORT, LONG or IFD type; false for any other type.
    bool Numbers(const Entry& entry, std::vector<std::uint64_t>& out) const
    {
        out.clear();
        if (entry.type != 3 && entry.type != 4 && entry.type != 13)
            return false;
        for (std::uint32_t i = 0; i < entry.count; ++i)
            out.push_back(entry.type == 3 ? U16(entry.at + 2ull * i) : U32(entry.at + 4ull * i));
        return true;
    }

    // The blank keeps neighbours apart: without it 1, 23 and 12, 3 would give the same text.
    static void Append(std::string& text, std::uint64_t value)
    {
        text += std::to_string(value);
        text += ' ';
    }

    // The blocks of one kind, as their digests; false when they do not lie inside the bytes.
    bool Blocks(const std::vector<Entry>& entries, const BlockTags& tags, std::string& text) const
    {
        const auto find = [&](std::uint16_t tag) {
            return std::find_if(entries.begin(), entries.end(), [tag](const Entry& e) { return e.tag == tag; });
        };
        const auto offsets = find(tags.offsets);
        if (offsets == entries.end())
            return true;
        const auto counts = find(tags.counts);
        std::vector<std::uint64_t> starts;
        std::vector<std::uint64_t> lengths;
        // A directory without the offsets entry simply has no blocks of this kind, but offsets
        // without a matching number of counts end the whole walk.
        if (counts == entries.end() || !Numbers(*offsets, starts) || !Numbers(*counts, lengths) ||
            starts.size() != lengths.size())
            return false;
        Append(text, tags.offsets);
        for (std::size_t i = 0; i < starts.size(); ++i) {
            if (!Inside(starts[i], lengths[i]))
                return false;
            const std::string_view block(reinterpret_cast<const char*>(m_data + starts[i]), lengths[i]);
            Append(text, lengths[i]);
            // std::hash promises equal results for equal bytes only within one run of the program,
            // so compare these texts in the process that made them and do not store them.
            Append(text, std::hash<std::string_view>{}(block));
        }
        text += '\n';
        return true;
    }

    bool Directory(std::uint64_t offset, bool first, std::vector<std::string>& out, std::uint64_t& next)
    {
        // The insert fails for an offset already visited, which stops a chain that loops back on
        // itself.
        if (!Inside(offset, 2) || !m_seen.insert(offset).second || m_seen.size() > kMaxTiffDirectories)
            return false;
        const std::uint32_t count = U16(offset);
        if (!Inside(offset + 2, 12ull * count + 4))
            return false;
        std::vector<Entry> entries;
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::uint64_t at = offset + 2 + 12ull * i;
            Entry entry{static_cast<std::uint16_t>(U16(at)), static_cast<std::uint16_t>(U16(at + 2)), U32(at + 4), at + 8};
            // Values of up to 4 bytes sit in the entry itself, longer ones at the offset stored
            // there: two SHORTs (4 bytes) are inline, three (6 bytes) are not.
            const std::uint64_t length = TypeSize(entry.type) * std::uint64_t{entry.count};
            if (length > 4)
                entry.at = U32(at + 8);
            if (!Inside(entry.at, length))
                return false;
            entries.push_back(entry);
        }
        next = U32(offset + 2 + 12ull * count);
        // Makes the text independent of the entries' order in the file. Being stable, it keeps
        // entries of the same tag in file order, so the searches below find the first of them.
        std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.tag < b.tag; });

        std::string text;
        if (!first) {
            for (const Entry& entry : entries) {
                if (IsOffsetOrCount(entry.tag))
                    continue;
                Append(text, entry.tag);
                Append(text, entry.type);
                Append(text, entry.count);
                // Raw bytes, zeros included, so the texts must be compared as whole strings, not
                // as C strings.
                text.append(reinterpret_cast<const char*>(m_data + entry.at), TypeSize(entry.type) * entry.count);
                text += '\n';
            }
        }
        for (const BlockTags& tags : kBlockTags) {
            // IFD0's JPEG interchange data is a preview that exiv2 treats as metadata.
            if (first && tags.offsets == 0x0201)
                continue;
            if (!Blocks(entries, tags, text))
                return false;
        }
        out.push_back(std::move(text));

        const auto subIfds = std::find_if(entries.begin(), entries.end(), [](const Entry& e) { return e.tag == kSubIfdsTag; });
        std::vector<std::uint64_t> children;
        if (subIfds != entries.end() && !Numbers(*subIfds, children))
            return false;
        for (const std::uint64_t child : children) {
            // A SubIFD's own next offset is dropped; only Walk follows a chain.
            std::uint64_t ignored = 0;
            if (!Directory(child, false, out, ignored))
                return false;
        }
        return true;
    }

    const std::uint8_t* m_data;
    std::size_t m_size;
    bool m_bigEndian = false;
    std::set<std::uint64_t> m_seen;
};

}  // namespace

// After a failure out may still hold the texts of the directories finished before it, so use them
// only when the result is true.
bool DescribeTiffImageData(const std::uint8_t* data, std::size_t size, std::vector<std::string>& out)
{
    out.clear();
    if (!data)
        return false;
    TiffWalker walker(data, size);
    return walker.Walk(out);
}

}  // namespace IMILib
