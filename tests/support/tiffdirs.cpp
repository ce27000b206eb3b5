/*
 * Reads a TIFF held in memory in two independent ways. Walker parses the directories itself and
 * prints entries as text, stopping at the first structural fault with a gtest failure.
 * DecodeTiffDirectories hands the same bytes to libtiff through client callbacks and collects
 * pixels and messages. Both visit a main directory first, then its SubIFDs, then the next main
 * directory, and name them alike, so their results can be matched by name.
 */
#include "support/tiffdirs.h"

#include <gtest/gtest.h>

#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <set>

namespace TestSupport {

namespace {

// The tags whose values are offsets into the file, each with the tag of the byte counts that
// go with it (0 for a pointer to a directory).
struct OffsetTag
{
    std::uint16_t tag;
    std::uint16_t counts;
};
constexpr OffsetTag kOffsetTags[] = {
    {0x0111, 0x0117},  // StripOffsets, StripByteCounts
    {0x0144, 0x0145},  // TileOffsets, TileByteCounts
    {0x0201, 0x0202},  // JPEGInterchangeFormat, JPEGInterchangeFormatLength
    {0x014a, 0},       // SubIFDs
    {0x8769, 0},       // Exif
    {0x8825, 0},       // GPS
    {0xa005, 0},       // interoperability
};

// Bytes per value of a TIFF type. An unknown type gives 0, so its entry is printed with tag, type
// and count but no value bytes.
std::size_t TypeSize(std::uint16_t type)
{
    switch (type) {
    case 1: case 2: case 6: case 7: return 1;
    case 3: case 8: return 2;
    case 4: case 9: case 11: case 13: return 4;
    case 5: case 10: case 12: case 16: case 17: case 18: return 8;
    default: return 0;
    }
}

// Walks one file and is meant for a single Walk, since m_seen is not cleared. It keeps a reference
// to the bytes, so the vector must outlive it.
class Walker
{
public:
    explicit Walker(const std::vector<std::uint8_t>& file) : m_file(file) {}

    bool Walk(std::vector<TiffDirectoryText>& out)
    {
        if (m_file.size() < 8 || !(m_file[0] == m_file[1] && (m_file[0] == 'I' || m_file[0] == 'M')))
            return false;
        m_big = m_file[0] == 'M';
        std::uint64_t offset = U32(4);
        for (int page = 0; offset != 0; ++page) {
            // The offset goes in by value and comes back through the last argument as the next
            // directory's; 0 ends the chain.
            if (!Directory(offset, "IFD" + std::to_string(page), out, offset))
                return false;
        }
        return true;
    }

private:
    // Reads without a bounds check, in the byte order Walk found: bytes 01 02 give 0x0102 for "MM"
    // and 0x0201 for "II".
    std::uint32_t U16(std::uint64_t at) const
    {
        return m_big ? (m_file[at] << 8) | m_file[at + 1] : m_file[at] | (m_file[at + 1] << 8);
    }
    std::uint32_t U32(std::uint64_t at) const
    {
        return m_big ? (U16(at) << 16) | U16(at + 2) : U16(at) | (U16(at + 2) << 16);
    }
    // Subtracting from the file size, rather than adding at and size, keeps huge values from
    // wrapping round. An empty range exactly at the end counts as inside.
    bool InFile(std::uint64_t at, std::uint64_t size) const { return at <= m_file.size() && size <= m_file.size() - at; }

    static std::string Hex(const std::uint8_t* data, std::size_t size)
    {
        std::string text;
        char digits[3];
        for (std::size_t i = 0; i < size; ++i) {
            std::snprintf(digits, sizeof digits, "%02x", data[i]);
            text += digits;
        }
        return text;
    }

    // The values of an integer entry (SHORT or LONG).
    bool Numbers(std::uint16_t type, std::uint32_t count, std::uint64_t at, std::vector<std::uint64_t>& out) const
    {
        out.clear();
        for (std::uint32_t i = 0; i < count; ++i)
            out.push_back(type == 3 ? U16(at + 2 * i) : U32(at + 4 * i));
        return type == 3 || type == 4 || type == 13;
    }

    // Checks and collects every entry first, then prints them, then descends into SubIFDs. On
    // failure, out keeps the directories already finished.
    bool Directory(std::uint64_t offset, const std::string& name, std::vector<TiffDirectoryText>& out,
                   std::uint64_t& next)
    {
        // The set is shared by the main chain and the SubIFDs, so a directory that is reached
        // twice fails instead of looping forever.
        if (!InFile(offset, 2) || !m_seen.insert(offset).second) {
            ADD_FAILURE() << name << " at " << offset << " is outside the file or seen before";
            return false;
        }
        const std::uint32_t count = U16(offset);
        // Covers the entries plus the 4-byte next offset. A directory at 8 with two entries has
        // them at 10 to 33 and the next offset at 34.
        if (!InFile(offset + 2, 12ull * count + 4)) {
            ADD_FAILURE() << name << " runs past the file";
            return false;
        }
        struct Entry
        {
            std::uint16_t tag, type;
            std::uint32_t count;
            std::uint64_t at;  // where the value bytes are
        };
        std::vector<Entry> entries;
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::uint64_t e = offset + 2 + 12ull * i;
            Entry entry{static_cast<std::uint16_t>(U16(e)), static_cast<std::uint16_t>(U16(e + 2)), U32(e + 4), e + 8};
            const std::uint64_t size = TypeSize(entry.type) * std::uint64_t{entry.count};
            // Up to four bytes live in the entry itself; beyond that the field holds their offset.
            // Three SHORTs need six bytes, so they are looked up elsewhere.
            if (size > 4)
                entry.at = U32(e + 8);
            if (!InFile(entry.at, size)) {
                ADD_FAILURE() << name << ": the value of tag " << entry.tag << " lies outside the file";
                return false;
            }
            entries.push_back(entry);
        }
        next = U32(offset + 2 + 12ull * count);
        // Searches the complete entry list, so byte counts are found even when their tag comes
        // after the offsets.
        auto find = [&](std::uint16_t tag) {
            return std::find_if(entries.begin(), entries.end(), [tag](const Entry& e) { return e.tag == tag; });
        };

        TiffDirectoryText text{name, {}};
        std::vector<std::uint64_t> subIfds;
        for (const Entry& entry : entries) {
            const auto offsetTag = std::find_if(std::begin(kOffsetTags), std::end(kOffsetTags),
                                                [&](const OffsetTag& o) { return o.tag == entry.tag; });
            char head[48];
            // The tag is in hexadecimal, type and count in decimal. The longest head is 22
            // characters, well within the buffer.
            std::snprintf(head, sizeof head, "%04x %u %u ", entry.tag, entry.type, entry.count);
            text.entries += head;
            if (offsetTag == std::end(kOffsetTags)) {
                // Value bytes are printed in file order, not as numbers: in an "II" file, tag
                // 0x0100 as one SHORT of 640 gives "0100 3 1 8002".
                text.entries += Hex(m_file.data() + entry.at, TypeSize(entry.type) * entry.count) + "\n";
                continue;
            }
            std::vector<std::uint64_t> offsets;
            if (!Numbers(entry.type, entry.count, entry.at, offsets)) {
                ADD_FAILURE() << name << ": offsets of tag " << entry.tag << " of type " << entry.type;
                return false;
            }
            if (entry.tag == 0x014a)
                subIfds = offsets;
            // A directory's position is left out of the text, because it changes whenever the
            // directory moves. Of these pointers, only SubIFDs are followed, further down.
            if (offsetTag->counts == 0) {
                text.entries += "(directory)\n";
                continue;
            }
            std::vector<std::uint64_t> sizes;
            const auto counts = find(offsetTag->counts);
            // Offsets and byte counts are paired by index, so both lists must have the same
            // length.
            if (counts == entries.end() || !Numbers(counts->type, counts->count, counts->at, sizes) ||
                sizes.size() != offsets.size()) {
                ADD_FAILURE() << name << ": no byte counts for tag " << entry.tag;
                return false;
            }
            text.entries += "->";
            for (std::size_t i = 0; i < offsets.size(); ++i) {
                if (!InFile(offsets[i], sizes[i])) {
                    ADD_FAILURE() << name << ": data of tag " << entry.tag << " outside the file";
                    return false;
                }
                text.entries += " " + Hex(m_file.data() + offsets[i], sizes[i]);
            }
            text.entries += "\n";
        }
        // Added before the descent, so a parent comes ahead of its SubIFDs.
        out.push_back(text);
        for (std::size_t i = 0; i < subIfds.size(); ++i) {
            // A SubIFD's own next offset is read but not followed.
            std::uint64_t ignored = 0;
            if (!Directory(subIfds[i], name + "/SubIFD" + std::to_string(i + 1), out, ignored))
                return false;
        }
        return true;
    }

    const std::vector<std::uint8_t>& m_file;
    bool m_big = false;
    std::set<std::uint64_t> m_seen;
};

// libtiff reading from memory.
struct MemoryFile
{
    // Borrowed from the caller, not owned.
    const std::vector<std::uint8_t>* bytes = nullptr;
    std::uint64_t position = 0;
};

tmsize_t MemoryRead(thandle_t handle, void* buffer, tmsize_t count)
{
    auto* file = static_cast<MemoryFile*>(handle);
    const std::uint64_t size = file->bytes->size();
    // A position at or past the end reads nothing; this also keeps the subtraction below from
    // wrapping. With 100 bytes and position 90, a request for 20 gives 10.
    if (count <= 0 || file->position >= size)
        return 0;
    const std::uint64_t n = std::min<std::uint64_t>(static_cast<std::uint64_t>(count), size - file->position);
    std::memcpy(buffer, file->bytes->data() + file->position, n);
    file->position += n;
    return static_cast<tmsize_t>(n);
}

tmsize_t MemoryWrite(thandle_t, void*, tmsize_t)
{
    return 0;
}

toff_t MemorySeek(thandle_t handle, toff_t offset, int whence)
{
    auto* file = static_cast<MemoryFile*>(handle);
    // SEEK_SET starts from 0. Positions past the end are accepted here, and MemoryRead then
    // returns 0.
    const std::uint64_t base = whence == SEEK_CUR ? file->position : whence == SEEK_END ? file->bytes->size() : 0;
    file->position = base + offset;
    return file->position;
}

int MemoryClose(thandle_t)
{
    return 0;
}

toff_t MemorySize(thandle_t handle)
{
    return static_cast<MemoryFile*>(handle)->bytes->size();
}

int MemoryMap(thandle_t, void**, toff_t*)
{
    // Zero tells libtiff that no mapping is available, so it reads through MemoryRead.
    return 0;
}

void MemoryUnmap(thandle_t, void*, toff_t)
{
}

int CollectMessage(TIFF*, void* data, const char* module, const char* format, va_list args)
{
    char text[512];
    std::vsnprintf(text, sizeof text, format, args);
    static_cast<std::vector<std::string>*>(data)->push_back(std::string(module ? module : "") + ": " + text);
    // A nonzero result marks the message as handled, so libtiff does not pass it on to its global
    // handlers. Messages longer than 511 characters are cut.
    return 1;
}

// Works on whichever directory is current in tiff, so callers must select it first.
void DecodeCurrent(TIFF* tiff, const std::string& name, TiffDecoding& out)
{
    TiffDecodedDirectory decoded;
    decoded.name = name;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &decoded.width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &decoded.height);
    // Widening before the multiplication avoids 32-bit overflow: 70000 by 70000 does not fit in 32
    // bits. A missing width or height stays 0 and leaves the raster empty, which skips decoding.
    std::vector<std::uint32_t> rgba(static_cast<std::size_t>(decoded.width) * decoded.height);
    // The last argument, 0, lets libtiff carry on after a read error; such errors show up in the
    // messages.
    if (!rgba.empty() && TIFFReadRGBAImageOriented(tiff, decoded.width, decoded.height, rgba.data(), ORIENTATION_TOPLEFT, 0))
        decoded.rgba = std::move(rgba);
    out.directories.push_back(std::move(decoded));
}

}  // namespace

std::vector<TiffDirectoryText> ReadTiffDirectoryTexts(const std::vector<std::uint8_t>& file)
{
    std::vector<TiffDirectoryText> out;
    Walker walker(file);
    EXPECT_TRUE(walker.Walk(out)) << "the TIFF's structure cannot be walked";
    return out;
}

TiffDecoding DecodeTiffDirectories(const std::vector<std::uint8_t>& file)
{
    TiffDecoding out;
    // Handle for the callbacks; it has to live until TIFFClose.
    MemoryFile memory{&file, 0};
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    // The handlers write straight into out.messages, so out must stay in place while the file is
    // open.
    TIFFOpenOptionsSetErrorHandlerExtR(options, CollectMessage, &out.messages);
    TIFFOpenOptionsSetWarningHandlerExtR(options, CollectMessage, &out.messages);
    TIFF* tiff = TIFFClientOpenExt("decoded", "rm", &memory, MemoryRead, MemoryWrite, MemorySeek, MemoryClose,
                                   MemorySize, MemoryMap, MemoryUnmap, options);
    // The options are needed only during the open call and are freed whether or not it succeeded.
    TIFFOpenOptionsFree(options);
    if (!tiff) {
        out.messages.push_back("libtiff does not open the file");
        return out;
    }
    tdir_t page = 0;
    do {
        const std::string name = "IFD" + std::to_string(page);
        DecodeCurrent(tiff, name, out);
        std::uint16_t count = 0;
        toff_t* offsets = nullptr;
        if (TIFFGetField(tiff, TIFFTAG_SUBIFD, &count, &offsets)) {
            // Copied because the array belongs to libtiff and does not survive the change of
            // directory below.
            const std::vector<toff_t> subIfds(offsets, offsets + count);
            for (std::size_t i = 0; i < subIfds.size(); ++i) {
                if (TIFFSetSubDirectory(tiff, subIfds[i]))
                    DecodeCurrent(tiff, name + "/SubIFD" + std::to_string(i + 1), out);
                else
                    out.messages.push_back(name + ": SubIFD " + std::to_string(i + 1) + " does not read");
            }
            // TIFFReadDirectory goes on from the current directory. After a visit to SubIFDs, the
            // main one must be selected again, or the loop would follow the SubIFD's chain.
            if (!TIFFSetDirectory(tiff, page)) {
                out.messages.push_back(name + " does not read again");
                break;
            }
        }
        ++page;
    } while (TIFFReadDirectory(tiff));
    TIFFClose(tiff);
    return out;
}

}  // namespace TestSupport
