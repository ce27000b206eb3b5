#include "imilib/exiv2adapter.h"

#include "catalogue/exiv2_groups.h"
#include "imilib/results.h"
#include "imilib/tiffimagedata.h"

#include <exiv2/exiv2.hpp>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <map>
#include <mutex>
#include <new>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

namespace IMILib {

namespace {

// exiv2 writes warnings about damaged files to stderr; the system writes no log.
const bool g_exiv2LogMuted = [] {
    Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    return true;
}();

// exiv2 serialises its namespace registrations through the lock it was initialised with; a
// toolkit that started itself on first use has none. g_xmpInitMutex orders starting and ending.
std::mutex g_xmpInitMutex;
std::mutex g_xmpRegistrationMutex;
std::atomic<bool> g_xmpToolkitReady{false};

// exiv2's XMP toolkit decodes and encodes through global state that the registration lock does
// not guard: two at once can lose a whole packet or give it the wrong prefixes, without an error.
// Every exiv2 call that may decode or encode XMP holds this lock, and nothing else does. It is
// taken before exiv2 takes the registration lock inside a decode, never after.
std::mutex g_xmpToolkitMutex;

using XmpToolkitLock = std::unique_lock<std::mutex>;

// The toolkit lock when needed is true, else none.
XmpToolkitLock LockXmpToolkitIf(bool needed)
{
    return needed ? XmpToolkitLock(g_xmpToolkitMutex) : XmpToolkitLock();
}

void LockXmpRegistration(void* data, bool lock)
{
    auto* mutex = static_cast<std::mutex*>(data);
    if (lock)
        mutex->lock();
    else
        mutex->unlock();
}

std::unique_ptr<Exiv2::Value> CreateValue(std::uint32_t type)
{
    return std::unique_ptr<Exiv2::Value>(Exiv2::Value::create(static_cast<Exiv2::TypeId>(type)).release());
}

// A new value of type read from little-endian bytes; null when exiv2 does not read them.
std::unique_ptr<Exiv2::Value> ReadValue(std::uint32_t type, const std::uint8_t* data, std::size_t size)
{
    std::unique_ptr<Exiv2::Value> value = CreateValue(type);
    if (!value || value->read(data, static_cast<long>(size), Exiv2::littleEndian) != 0)
        return nullptr;
    return value;
}

// A user comment under the Unicode code holds UTF-16 in the file's byte order, and a change
// holds it little-endian, as reading hands it over: exiv2's comment value, told so, turns it to
// the file's order when it writes. Every other value is read as ReadValue reads it.
std::unique_ptr<Exiv2::Value> ReadExifValue(const std::string& key, std::uint32_t type,
                                            const std::vector<std::uint8_t>& bytes)
{
    static constexpr char kUnicodeCode[8] = {'U', 'N', 'I', 'C', 'O', 'D', 'E', 0};
    if (key != "Exif.Photo.UserComment" || type != static_cast<std::uint32_t>(Exiv2::undefined) ||
        bytes.size() < sizeof kUnicodeCode || std::memcmp(bytes.data(), kUnicodeCode, sizeof kUnicodeCode) != 0)
        return ReadValue(type, bytes.data(), bytes.size());
    auto value = std::make_unique<Exiv2::CommentValue>();
    if (value->read(bytes.data(), static_cast<long>(bytes.size()), Exiv2::littleEndian) != 0)
        return nullptr;
    return value;
}

template <class Datum>
void AppendRecord(const Datum& datum, std::uint32_t group, ImiExiv2RecordList& out)
{
    const long size = datum.size();
    ImiExiv2Record record;
    record.group = group;
    record.tag = datum.tag();
    record.type = static_cast<std::uint32_t>(datum.typeId());
    record.typeSize = static_cast<std::uint32_t>(Exiv2::TypeInfo::typeSize(datum.typeId()));
    record.count = static_cast<std::uint32_t>(datum.count());
    record.offset = out.bytes.size();
    if (size > 0) {
        out.bytes.resize(record.offset + static_cast<std::size_t>(size));
        const long copied = datum.copy(out.bytes.data() + record.offset, Exiv2::littleEndian);
        record.size = static_cast<std::uint32_t>(copied > 0 ? copied : 0);
        out.bytes.resize(record.offset + record.size);
    }
    out.records.push_back(record);
}

// The n-th datum of a key among the first `limit` data: the data that were there before the
// changes began, so that a datum added for one change is never taken for another's.
template <class Data, class Matches>
typename Data::iterator FindNth(Data& data, std::size_t limit, std::uint32_t ordinal, std::size_t& index,
                                Matches&& matches)
{
    std::uint32_t seen = 0;
    index = 0;
    for (auto it = data.begin(); it != data.end() && index < limit; ++it, ++index) {
        if (matches(*it) && seen++ == ordinal)
            return it;
    }
    return data.end();
}

// Erasures wait until every change has found its datum, so that ordinals keep counting the data
// as the image held them.
template <class Data>
void EraseMarked(Data& data, const std::vector<bool>& marks)
{
    std::size_t index = 0;
    for (auto it = data.begin(); it != data.end();) {
        if (index < marks.size() && marks[index])
            it = data.erase(it);
        else
            ++it;
        ++index;
    }
}

// The type that a change is written with: the type of the datum it replaces when that has
// components of the change's width (a signed datum under an unsigned tag, or the other way
// round), so that the file keeps the type it was stored with; else the change's own.
std::uint32_t StoredTypeFor(const ImiExiv2Change& change, Exiv2::TypeId stored)
{
    const long storedSize = Exiv2::TypeInfo::typeSize(stored);
    if (storedSize > 0 && storedSize == Exiv2::TypeInfo::typeSize(static_cast<Exiv2::TypeId>(change.type)))
        return static_cast<std::uint32_t>(stored);
    return change.type;
}

// Applies changes to exif or iptc data. keyOf(change) gives the key, or nothing when the change
// names no key exiv2 accepts; matches(key, datum) compares a datum with it; add(key, value) adds.
// With the Exif rules a replaced datum keeps its stored type (StoredTypeFor) and ASCII values gain
// the terminating NUL; Iptc types are exiv2's own per dataset.
template <class Data, class KeyOf, class Matches, class Add>
HRESULT ApplyChanges(Data& data, const std::vector<ImiExiv2Change>& changes, KeyOf&& keyOf, Matches&& matches,
                     Add&& add, bool exifRules)
{
    try {
        const std::size_t original = static_cast<std::size_t>(data.count());
        std::vector<bool> eraseMarks(original, false);
        for (const ImiExiv2Change& change : changes) {
            try {
                auto key = keyOf(change);
                if (!key)
                    continue;
                std::size_t index = 0;
                auto it = FindNth(data, original, change.ordinal, index,
                                  [&](const auto& datum) { return matches(*key, datum); });
                if (change.erase) {
                    if (it != data.end())
                        eraseMarks[index] = true;
                    continue;
                }
                const std::uint32_t type =
                    exifRules && it != data.end() ? StoredTypeFor(change, it->typeId()) : change.type;
                std::vector<std::uint8_t> bytes = change.bytes;
                if (exifRules && type == kExiv2AsciiType && (bytes.empty() || bytes.back() != 0))
                    bytes.push_back(0);
                const std::unique_ptr<Exiv2::Value> value =
                    exifRules ? ReadExifValue(key->key(), type, bytes) : ReadValue(type, bytes.data(), bytes.size());
                if (!value)
                    continue;
                if (it != data.end())
                    it->setValue(value.get());
                else
                    add(*key, value.get());
            } catch (const std::exception&) {
                // exiv2 refused this change; the others go on.
            }
        }
        EraseMarked(data, eraseMarks);
        return S_OK;
    } catch (const std::exception&) {
        return IMI_E_WRITEMETADATA;
    }
}

const char* GroupNameOf(std::uint32_t group)
{
    return catalogue::Exiv2GroupName(group);
}

// The number of Exif data of each key.
using KeyCounts = std::map<std::string, long>;

// A datum that comes back without its bytes has not come back.
KeyCounts CountKeys(const Exiv2::ExifData& data)
{
    KeyCounts counts;
    for (const Exiv2::Exifdatum& datum : data) {
        if (datum.size() > 0)
            ++counts[datum.key()];
    }
    return counts;
}

long CountOf(const KeyCounts& counts, const std::string& key)
{
    const auto it = counts.find(key);
    return it == counts.end() ? 0 : it->second;
}

std::uint16_t Get16(const Exiv2::byte* p, bool bigEndian)
{
    return static_cast<std::uint16_t>(bigEndian ? (p[0] << 8) | p[1] : (p[1] << 8) | p[0]);
}

std::uint32_t Get32(const Exiv2::byte* p, bool bigEndian)
{
    return bigEndian ? (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3]
                     : (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
}

// Whether exiv2's decoding of a TIFF-laid Exif block may decode XMP: it does for an XMLPacket
// tag (0x02bc) in IFD0. True whenever the block is not laid out plainly enough to be sure.
bool ExifBlockMayHoldXmp(const Exiv2::byte* block, std::size_t size)
{
    if (size < 8 || !((block[0] == 'I' && block[1] == 'I') || (block[0] == 'M' && block[1] == 'M')))
        return true;
    const bool bigEndian = block[0] == 'M';
    const std::uint32_t ifd = Get32(block + 4, bigEndian);
    if (ifd > size || size - ifd < 2)
        return true;
    const std::uint16_t entries = Get16(block + ifd, bigEndian);
    if ((size - ifd - 2) / 12 < entries)
        return true;
    for (std::uint16_t i = 0; i < entries; ++i) {
        if (Get16(block + ifd + 2 + 12 * std::size_t(i), bigEndian) == 0x02bc)
            return true;
    }
    return false;
}

// What exiv2's reading of a JPEG's metadata does with XMP: it decodes a packet found in an APP1
// segment and the Exif block's XMLPacket. The segments before the scan are walked as exiv2 writes
// them: None when they hold no XMP; OneSegment when the one XMP segment at segmentAt (its marker,
// segmentSize bytes with it) holds all of it and no segment that exiv2 reads follows the frame
// header (so that reading the others alone reads the same), the scan starting at scanAt; Other
// for any other form, and for any other image type.
enum class JpegXmp { None, OneSegment, Other };

JpegXmp FindJpegXmp(Exiv2::Image& image, const Exiv2::byte* data, std::size_t size, std::size_t& segmentAt,
                    std::size_t& segmentSize, std::size_t& scanAt)
{
    static constexpr Exiv2::byte kExifHeader[] = {'E', 'x', 'i', 'f', 0, 0};
    static constexpr char kXmpId[] = "http://ns.adobe.com/xap/1.0/";  // with its NUL, as exiv2 compares it
    if (image.imageType() != Exiv2::ImageType::jpeg || !data || size < 4 || data[0] != 0xFF || data[1] != 0xD8)
        return JpegXmp::Other;
    bool exifSeen = false;
    bool frameSeen = false;
    std::size_t segments = 0;
    for (std::size_t at = 2; at + 4 <= size;) {
        if (data[at] != 0xFF)
            return JpegXmp::Other;
        const Exiv2::byte marker = data[at + 1];
        if (marker == 0xDA) {
            scanAt = at;
            return segments == 0 ? JpegXmp::None : JpegXmp::OneSegment;
        }
        // Markers without a length, and fill bytes, are outside the plain form.
        if (marker == 0xFF || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD9))
            return JpegXmp::Other;
        const std::size_t length = (static_cast<std::size_t>(data[at + 2]) << 8) | data[at + 3];
        if (length < 2 || at + 2 + length > size)
            return JpegXmp::Other;
        const bool read = (marker >= 0xE0 && marker <= 0xEF) || marker == 0xFE;
        if (read && frameSeen)
            return JpegXmp::Other;
        frameSeen = frameSeen || (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC);
        if (marker == 0xE1) {
            const Exiv2::byte* body = data + at + 4;
            const std::size_t bodySize = length - 2;
            const bool exif = bodySize >= sizeof kExifHeader && std::memcmp(body, kExifHeader, sizeof kExifHeader) == 0;
            if (exif && !exifSeen) {
                exifSeen = true;
                if (ExifBlockMayHoldXmp(body + sizeof kExifHeader, bodySize - sizeof kExifHeader))
                    return JpegXmp::Other;
            } else if (!exif) {
                // The XMP segment; any other one exiv2 might take for it is outside the plain form.
                if (bodySize < sizeof kXmpId || std::memcmp(body, kXmpId, sizeof kXmpId) != 0 || ++segments > 1)
                    return JpegXmp::Other;
                segmentAt = at;
                segmentSize = 2 + length;
            }
        }
        at += 2 + length;
    }
    return JpegXmp::Other;
}

// A JPEG's metadata read with only the decoding of its one XMP segment under the toolkit lock:
// exiv2 reads the other segments from a copy of them without it, and the packet is decoded as
// exiv2 decodes it. False, the image untouched, when exiv2 cannot read the copy.
bool ReadJpegXmpApart(Exiv2::Image& image, const Exiv2::byte* data, std::size_t segmentAt, std::size_t segmentSize,
                      std::size_t scanAt)
{
    static constexpr std::size_t kXmpIdSize = 29;
    static constexpr Exiv2::byte kEnd[] = {0xFF, 0xDA, 0x00, 0x02, 0xFF, 0xD9};
    std::vector<Exiv2::byte> rest(data, data + segmentAt);
    rest.insert(rest.end(), data + segmentAt + segmentSize, data + scanAt);
    rest.insert(rest.end(), std::begin(kEnd), std::end(kEnd));
    Exiv2::Image::AutoPtr others;
    try {
        others = Exiv2::ImageFactory::open(rest.data(), static_cast<long>(rest.size()));
        if (!others.get() || others->imageType() != Exiv2::ImageType::jpeg)
            return false;
        others->readMetadata();
    } catch (const std::exception&) {
        return false;
    }
    const std::string packet(reinterpret_cast<const char*>(data + segmentAt + 4 + kXmpIdSize),
                             segmentSize - 4 - kXmpIdSize);
    const bool fromPacket = image.writeXmpFromPacket();
    image.clearMetadata();
    image.setByteOrder(others->byteOrder());
    image.setExifData(others->exifData());
    image.setIptcData(others->iptcData());
    image.setComment(others->comment());
    if (others->iccProfileDefined())
        image.setIccProfile(*others->iccProfile(), false);
    // With no XMP data and from the packet, setting the packet encodes nothing.
    image.writeXmpFromPacket(true);
    image.xmpPacket() = packet;
    image.writeXmpFromPacket(fromPacket);
    const XmpToolkitLock lock(g_xmpToolkitMutex);
    // A packet that does not decode leaves the data empty, as exiv2's reading does.
    (void)Exiv2::XmpParser::decode(image.xmpData(), packet);
    return true;
}

// readMetadata with the toolkit lock around what may decode XMP: for a plain JPEG, nothing or its
// XMP segment alone; else the whole reading.
void ReadMetadataGuarded(Exiv2::Image& image)
{
    Exiv2::BasicIo& io = image.io();
    JpegXmp form = JpegXmp::Other;
    bool apart = false;
    if (io.open() == 0) {
        const long size = io.size();
        const Exiv2::byte* data = size > 0 ? io.mmap() : nullptr;
        std::size_t segmentAt = 0;
        std::size_t segmentSize = 0;
        std::size_t scanAt = 0;
        form = FindJpegXmp(image, data, static_cast<std::size_t>(std::max(0L, size)), segmentAt, segmentSize, scanAt);
        if (form == JpegXmp::OneSegment)
            apart = ReadJpegXmpApart(image, data, segmentAt, segmentSize, scanAt);
        io.munmap();
        io.close();
    }
    if (apart)
        return;
    const XmpToolkitLock lock = LockXmpToolkitIf(form != JpegXmp::None);
    image.readMetadata();
}

// An image over the bytes, with its metadata read; false when exiv2 cannot read them. Reading
// leaves the bytes as they are; one that is to be written gets a copy of its own (exiv2 may write
// into what it reads), which a new image of hundreds of MB would rather spare. A copy carries
// kExiv2ZeroPadding zero bytes past its size.
struct ImiReadBack
{
    std::vector<Exiv2::byte> bytes;
    Exiv2::Image::AutoPtr image;
};

bool ReadBack(const Exiv2::byte* data, std::size_t size, ImiReadBack& out, bool ownCopy = false)
{
    out.image.reset();
    if (ownCopy) {
        out.bytes.assign(data, data + size);
        out.bytes.resize(size + kExiv2ZeroPadding, 0);
    }
    try {
        out.image = Exiv2::ImageFactory::open(ownCopy ? out.bytes.data() : data, static_cast<long>(size));
        if (!out.image.get())
            return false;
        ReadMetadataGuarded(*out.image);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// What follows id in the first APP1 segment before the scan that begins with id, and its size: where
// exiv2 reads the Exif block and the XMP packet of a JPEG. Null when there is none, or when the
// markers take another form than the one exiv2 writes (the caller then reads the whole image back).
const Exiv2::byte* FindJpegApp1(const Exiv2::byte* data, std::size_t size, const void* id, std::size_t idSize,
                                std::size_t& restSize)
{
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8)
        return nullptr;
    for (std::size_t at = 2; at + 4 <= size;) {
        if (data[at] != 0xFF)
            return nullptr;
        const Exiv2::byte marker = data[at + 1];
        // APPn and COM segments come before the image's own; anything else ends the search.
        if (!(marker >= 0xE0 && marker <= 0xEF) && marker != 0xFE)
            return nullptr;
        const std::size_t length = (static_cast<std::size_t>(data[at + 2]) << 8) | data[at + 3];
        if (length < 2 || at + 2 + length > size)
            return nullptr;
        const Exiv2::byte* body = data + at + 4;
        if (marker == 0xE1 && length - 2 >= idSize && std::memcmp(body, id, idSize) == 0) {
            restSize = length - 2 - idSize;
            return body + idSize;
        }
        at += 2 + length;
    }
    return nullptr;
}

// The Exif block of a JPEG where exiv2 reads it, without its "Exif\0\0".
const Exiv2::byte* FindJpegExifBlock(const Exiv2::byte* data, std::size_t size, std::size_t& blockSize)
{
    static constexpr Exiv2::byte kExifHeader[] = {'E', 'x', 'i', 'f', 0, 0};
    return FindJpegApp1(data, size, kExifHeader, sizeof kExifHeader, blockSize);
}

// Whether every expected key is in actual as often as expected.
bool HoldsAll(const KeyCounts& actual, const KeyCounts& expected)
{
    for (const auto& [key, count] : expected) {
        if (CountOf(actual, key) < count)
            return false;
    }
    return true;
}

// A JPEG's Exif block read back alone, in place, as exiv2 reads it: true when every expected key
// came back. Anything else leaves the answer to reading the whole image back.
bool JpegExifCameBack(Exiv2::Image& image, const Exiv2::byte* data, std::size_t size, const KeyCounts& expected)
{
    if (image.imageType() != Exiv2::ImageType::jpeg)
        return false;
    // A cleared JPEG holds no Exif block, and nothing is missing from it.
    if (expected.empty())
        return true;
    std::size_t blockSize = 0;
    const Exiv2::byte* block = FindJpegExifBlock(data, size, blockSize);
    if (!block)
        return false;
    try {
        Exiv2::ExifData exif;
        const XmpToolkitLock lock = LockXmpToolkitIf(ExifBlockMayHoldXmp(block, blockSize));
        if (Exiv2::ExifParser::decode(exif, block, static_cast<std::uint32_t>(blockSize)) == Exiv2::invalidByteOrder)
            return false;
        return HoldsAll(CountKeys(exif), expected);
    } catch (const std::exception&) {
        return false;
    }
}

// The packet of a JPEG's first XMP segment, as exiv2 reads it; false without one, or when the
// segments take another form than the one exiv2 writes.
bool FindJpegXmpPacket(const Exiv2::byte* data, std::size_t size, std::string& packet)
{
    static constexpr char kXmpId[] = "http://ns.adobe.com/xap/1.0/";  // with its NUL
    std::size_t packetSize = 0;
    const Exiv2::byte* found = FindJpegApp1(data, size, kXmpId, sizeof kXmpId, packetSize);
    if (!found)
        return false;
    packet.assign(reinterpret_cast<const char*>(found), packetSize);
    return true;
}

// Whether the XMP packet that the image writes as it was read came back byte for byte: exiv2 keeps
// the packet in the image (a JPEG) or in its XMP data (a TIFF).
// Only const access: the other xmpPacket() encodes the XMP data.
bool XmpCameBack(const Exiv2::Image& image, const Exiv2::Image& written)
{
    if (!image.writeXmpFromPacket())
        return true;
    const std::string& held = image.xmpPacket();
    const std::string& heldData = image.xmpData().xmpPacket();
    if (held.empty() && heldData.empty())
        return written.xmpPacket().empty() && written.xmpData().xmpPacket().empty();
    return (!held.empty() && written.xmpPacket() == held) || (!heldData.empty() && written.xmpData().xmpPacket() == heldData);
}

// Whether exiv2 writes the image's XMP packet as it read it: JPEG and TIFF images do.
bool HoldsRawXmp(const Exiv2::Image& image)
{
    return image.imageType() == Exiv2::ImageType::jpeg || image.imageType() == Exiv2::ImageType::tiff;
}

// Whether writeMetadata encodes XMP data: not when it writes the packet it holds, nor when there
// are no data to encode.
bool WritingEncodesXmp(Exiv2::Image& image)
{
    return !image.writeXmpFromPacket() && !image.xmpData().empty();
}

// One component of the type, all bits zero: the least room a datum of that type takes.
std::unique_ptr<Exiv2::Value> SmallestValue(Exiv2::TypeId type)
{
    const std::vector<std::uint8_t> zero(static_cast<std::size_t>(std::max(1L, Exiv2::TypeInfo::typeSize(type))), 0);
    return ReadValue(static_cast<std::uint32_t>(type), zero.data(), zero.size());
}

// The tags that exiv2 counts as a TIFF's image tags: it writes them from the image it rewrites, not
// from the metadata it is given.
constexpr std::uint16_t kExiv2TiffImageTags[] = {
    0x00fe, 0x00ff, 0x0100, 0x0101, 0x0102, 0x0103, 0x0106, 0x010a, 0x0111, 0x0115, 0x0116, 0x0117,
    0x011a, 0x011b, 0x011c, 0x0122, 0x0123, 0x0124, 0x0125, 0x0128, 0x0129, 0x012d, 0x013d, 0x013e,
    0x013f, 0x0140, 0x0141, 0x0142, 0x0143, 0x0144, 0x0145, 0x014c, 0x014d, 0x014e, 0x0150, 0x0151,
    0x0152, 0x0153, 0x0154, 0x0155, 0x0156, 0x0157, 0x0158, 0x0159, 0x015a, 0x015b, 0x0200, 0x0201,
    0x0202, 0x0203, 0x0205, 0x0206, 0x0207, 0x0208, 0x0209, 0x0211, 0x0212, 0x0213, 0x0214, 0x828d,
    0x828e, 0x8773, 0x8824, 0x8828, 0x9102, 0x9217,
};

bool IsExiv2TiffImageTag(std::uint16_t tag)
{
    return std::find(std::begin(kExiv2TiffImageTags), std::end(kExiv2TiffImageTags), tag) != std::end(kExiv2TiffImageTags);
}

// Data that exiv2 never writes as they are into an image of this type: the MakerNote group, which
// it makes up while reading a note; the IFD0 tags that it rebuilds from the Iptc and Xmp data or
// drops; in a TIFF, IFD0's image tags, which it takes from the image itself and not from the
// data; and, in a format that stores the Exif block alone (all but TIFF), the image-data tags of
// IFD0 and the directories that such a block does not have.
bool NeverWritten(const Exiv2::Image& image, const std::string& key)
{
    static const char* const kRebuilt[] = {
        "Exif.Image.XMLPacket",
        "Exif.Image.IPTCNAA",
        "Exif.Image.ImageResources",
    };
    static const char* const kNotInABlock[] = {
        "Exif.Image.StripOffsets",
        "Exif.Image.RowsPerStrip",
        "Exif.Image.StripByteCounts",
        "Exif.Image.JPEGInterchangeFormat",
        "Exif.Image.JPEGInterchangeFormatLength",
        "Exif.Image.SubIFDs",
        "Exif.Image.PhotometricInterpretation",
    };
    static const char* const kGroupsNotInABlock[] = {
        "Exif.Image2.", "Exif.Image3.", "Exif.SubImage", "Exif.SubThumb1.",
    };
    const auto is = [&key](const char* name) { return key == name; };
    const auto starts = [&key](const char* prefix) { return key.rfind(prefix, 0) == 0; };
    if (starts("Exif.MakerNote.") || starts("Exif.PanasonicRaw.") ||
        std::any_of(std::begin(kRebuilt), std::end(kRebuilt), is))
        return true;
    if (image.imageType() == Exiv2::ImageType::tiff) {
        if (!starts("Exif.Image."))
            return false;
        return IsExiv2TiffImageTag(Exiv2::ExifKey(key).tag());
    }
    return std::any_of(std::begin(kNotInABlock), std::end(kNotInABlock), is) ||
           std::any_of(std::begin(kGroupsNotInABlock), std::end(kGroupsNotInABlock), starts);
}

// exiv2 0.27 drops Exif data without a word when a block passes its format's limit (a JPEG's
// 64 KB APP1 segment, and every format that stores the same block: PNG, PSD, JPEG 2000, EXV),
// writes PNG profile texts of 64 KB or more that it cannot read back, and writes some maker notes
// that it cannot read. So the image as written is read back, and every key must come back as
// often as the image held it, except the data that exiv2 never writes into the format. A datum
// lost for its size (the same image with the missing data at their smallest keeps more of them)
// gives IMI_E_METADATATOOLARGE, any other loss IMI_E_WRITEMETADATA.
HRESULT CheckWrittenExif(Exiv2::Image& image, KeyCounts expected)
{
    try {
        std::erase_if(expected, [&image](const auto& entry) { return NeverWritten(image, entry.first); });
        Exiv2::BasicIo& io = image.io();
        const long size = io.size();
        const Exiv2::byte* data = size > 0 ? io.mmap() : nullptr;
        if (data && JpegExifCameBack(image, data, static_cast<std::size_t>(size), expected)) {
            std::string packet;
            const std::string& held = std::as_const(image).xmpPacket();
            if (!image.writeXmpFromPacket() ||
                (FindJpegXmpPacket(data, static_cast<std::size_t>(size), packet) ? packet == held : held.empty()))
                return S_OK;
        }
        ImiReadBack written;
        // The CRW parser reads past a text that the file cuts off: it reads a padded copy.
        if (!data || !ReadBack(data, static_cast<std::size_t>(size), written, image.imageType() == Exiv2::ImageType::crw))
            return IMI_E_METADATATOOLARGE;
        if (!XmpCameBack(image, *written.image))
            return IMI_E_WRITEMETADATA;
        const KeyCounts actual = CountKeys(written.image->exifData());
        std::vector<std::string> missing;
        for (const auto& [key, count] : expected) {
            if (CountOf(actual, key) < count)
                missing.push_back(key);
        }
        if (missing.empty())
            return S_OK;

        Exiv2::ExifData probe = image.exifData();
        for (Exiv2::Exifdatum& datum : probe) {
            if (std::find(missing.begin(), missing.end(), datum.key()) == missing.end())
                continue;
            const std::unique_ptr<Exiv2::Value> smallest = SmallestValue(datum.typeId());
            if (!smallest)
                return IMI_E_METADATATOOLARGE;
            datum.setValue(smallest.get());
        }
        if (!ReadBack(data, static_cast<std::size_t>(size), written, true))
            return IMI_E_METADATATOOLARGE;
        written.image->setExifData(probe);
        {
            const XmpToolkitLock lock = LockXmpToolkitIf(WritingEncodesXmp(*written.image));
            written.image->writeMetadata();
        }
        ReadMetadataGuarded(*written.image);
        const KeyCounts small = CountKeys(written.image->exifData());
        for (const std::string& key : missing) {
            if (CountOf(small, key) > CountOf(actual, key))
                return IMI_E_METADATATOOLARGE;
        }
        return IMI_E_WRITEMETADATA;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (const std::exception&) {
        return IMI_E_METADATATOOLARGE;
    }
}

// TIFF and the raw formats built on it. In them every directory but IFD0 and its Exif, GPS and
// interoperability directories describes image data: the next pages of the IFD chain and the
// SubIFDs, which hold previews or the full image of a raw file.
bool IsTiffBased(const Exiv2::Image& image)
{
    switch (image.imageType()) {
    case Exiv2::ImageType::tiff:
    case Exiv2::ImageType::cr2:
    case Exiv2::ImageType::orf:
    case Exiv2::ImageType::rw2:
        return true;
    default:
        return false;
    }
}

// exiv2's groups of the directories beside IFD0 and its own: IFD1 (a JPEG's thumbnail, a TIFF's
// second page), the later pages and the SubIFDs.
constexpr std::string_view kImageDataGroups[] = {
    "Thumbnail", "Image2", "Image3", "SubImage1", "SubImage2", "SubImage3", "SubImage4",
    "SubImage5", "SubImage6", "SubImage7", "SubImage8", "SubImage9", "SubThumb1",
};

bool IsImageDataGroup(std::string_view group)
{
    return std::find(std::begin(kImageDataGroups), std::end(kImageDataGroups), group) != std::end(kImageDataGroups);
}

// IFD0 tags of a TIFF-based file that describe its image data rather than the picture: exiv2's
// TIFF image tags and SubIFDs. exiv2 keeps them on its own only while IFD0 holds the main image,
// not in a DNG, where IFD0 holds a preview.
constexpr std::uint16_t kSubIfdsTag = 0x014a;
// The DNG tags, from DNGVersion on: how the raw image is to be developed.
constexpr std::uint16_t kFirstDngTag = 0xc612;
constexpr std::uint16_t kLastDngTag = 0xc7ff;

bool IsImageStructureTag(std::uint16_t tag)
{
    return tag == kSubIfdsTag || (tag >= kFirstDngTag && tag <= kLastDngTag) || IsExiv2TiffImageTag(tag);
}

// Erases the Exif metadata. Of a TIFF-based file it keeps the image data: every directory beside
// IFD0 and its own, and IFD0's structure tags.
void EraseExifMetadata(Exiv2::Image& image)
{
    if (!IsTiffBased(image)) {
        image.clearExifData();
        return;
    }
    Exiv2::ExifData& data = image.exifData();
    for (auto it = data.begin(); it != data.end();) {
        const std::string group = it->groupName();
        if (IsImageDataGroup(group) || (group == "Image" && IsImageStructureTag(it->tag())))
            ++it;
        else
            it = data.erase(it);
    }
}

// Whether a change may be written into the directory it names: none of a TIFF-based file's image
// directories (a JPEG's thumbnail records would overwrite a page), elsewhere the thumbnail's only
// into an image that holds a thumbnail (alone they would make a directory without an image).
bool WritableGroup(const char* group, bool tiffBased, bool hasThumbnail)
{
    const std::string_view name(group);
    if (!IsImageDataGroup(name))
        return true;
    return name == "Thumbnail" && !tiffBased && hasThumbnail;
}

bool HoldsThumbnail(const Exiv2::ExifData& data)
{
    const char* extension = Exiv2::ExifThumbC(data).extension();
    return extension && *extension != '\0';
}

// The image data of a TIFF-based image as its bytes show them; false when they cannot be walked.
bool DescribeImageData(Exiv2::Image& image, std::vector<std::string>& out)
{
    Exiv2::BasicIo& io = image.io();
    const long size = io.size();
    const Exiv2::byte* data = size > 0 ? io.mmap() : nullptr;
    return data && DescribeTiffImageData(data, static_cast<std::size_t>(size), out);
}

// The APP1 payloads of XMP: a standard packet and a part of an extended one.
constexpr std::string_view kXmpSignatures[] = {
    std::string_view("http://ns.adobe.com/xap/1.0/", 29),
    std::string_view("http://ns.adobe.com/xmp/extension/", 35),
};

bool IsXmpPayload(const Exiv2::byte* payload, std::size_t length)
{
    for (const std::string_view signature : kXmpSignatures) {
        if (length >= signature.size() && std::memcmp(payload, signature.data(), signature.size()) == 0)
            return true;
    }
    return false;
}

// The JPEG without the APP1 segments of XMP before its scan; false, out empty, when it holds none.
bool JpegWithoutXmpSegments(const Exiv2::byte* data, std::size_t size, std::vector<Exiv2::byte>& out)
{
    out.clear();
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8)
        return false;
    std::vector<std::pair<std::size_t, std::size_t>> dropped;
    for (std::size_t at = 2; at + 4 <= size && data[at] == 0xFF;) {
        const Exiv2::byte marker = data[at + 1];
        // The scan, the end and anything that is no segment end the search.
        if (marker == 0xDA || marker == 0xD9 || marker == 0xFF || marker == 0x00)
            break;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        const std::size_t length = (static_cast<std::size_t>(data[at + 2]) << 8) | data[at + 3];
        if (length < 2 || at + 2 + length > size)
            break;
        if (marker == 0xE1 && IsXmpPayload(data + at + 4, length - 2))
            dropped.emplace_back(at, 2 + length);
        at += 2 + length;
    }
    if (dropped.empty())
        return false;
    out.reserve(size);
    std::size_t from = 0;
    for (const auto& [at, length] : dropped) {
        out.insert(out.end(), data + from, data + at);
        from = at + length;
    }
    out.insert(out.end(), data + from, data + size);
    return true;
}

// The image types of the supported extensions: JPEG, TIFF and the raw formats built on it,
// the makers' own raw formats, PNG, JPEG 2000, PSD, PGF and exiv2's own EXV.
constexpr int kSupportedTypes[] = {
    Exiv2::ImageType::jpeg, Exiv2::ImageType::exv, Exiv2::ImageType::tiff, Exiv2::ImageType::cr2,
    Exiv2::ImageType::crw,  Exiv2::ImageType::mrw, Exiv2::ImageType::orf,  Exiv2::ImageType::raf,
    Exiv2::ImageType::rw2,  Exiv2::ImageType::png, Exiv2::ImageType::jp2,  Exiv2::ImageType::psd,
    Exiv2::ImageType::pgf,
};


// The bytes of a datum's value.
std::vector<Exiv2::byte> BytesOf(const Exiv2::Exifdatum& datum)
{
    std::vector<Exiv2::byte> bytes(static_cast<std::size_t>(std::max(0L, datum.size())));
    if (!bytes.empty())
        bytes.resize(static_cast<std::size_t>(std::max(0L, datum.copy(bytes.data(), Exiv2::littleEndian))));
    return bytes;
}

bool InMakerNote(const Exiv2::Exifdatum& datum)
{
    return Exiv2::ExifTags::isMakerGroup(datum.groupName());
}

bool StartsWith(const std::vector<Exiv2::byte>& bytes, const char* prefix, std::size_t size)
{
    return bytes.size() >= size && std::memcmp(bytes.data(), prefix, size) == 0;
}

// Whether exiv2 0.27.6 builds this note wrongly when it lays the Exif data out anew: an Olympus
// type-2 note gets the header of another maker's note, which it then cannot read; a Nikon type-3
// note loses a preview directory that it could not read. Both kinds hold offsets from within the
// note, so the note's own bytes read the same wherever they are written.
bool NoteBuiltWrongly(const Exiv2::ExifData& exif, const std::vector<Exiv2::byte>& note)
{
    if (StartsWith(note, "OLYMPUS\0II\3\0", 12) || StartsWith(note, "OLYMPUS\0MM\0\3", 12))
        return true;
    if (!StartsWith(note, "Nikon\0\2", 7))
        return false;
    bool preview = false;
    for (const Exiv2::Exifdatum& datum : exif) {
        if (datum.groupName() == "NikonPreview")
            return false;
        preview = preview || (datum.groupName() == "Nikon3" && datum.tag() == 0x0011);
    }
    return preview;
}

// The maker-note data of exif in order, as keys and value bytes.
std::vector<std::pair<std::string, std::vector<Exiv2::byte>>> NoteData(const Exiv2::ExifData& exif)
{
    std::vector<std::pair<std::string, std::vector<Exiv2::byte>>> data;
    for (const Exiv2::Exifdatum& datum : exif) {
        if (InMakerNote(datum) || (datum.groupName() == "Photo" && datum.tag() == 0x927c))
            data.emplace_back(datum.key(), BytesOf(datum));
    }
    return data;
}

// A maker note that exiv2 would build wrongly is written as the bytes it was read from: its
// decoded entries are taken out, and exiv2 then writes the MakerNote tag as it holds it. Only
// when none of the note's data changed since reading, and, for a JPEG, only when exiv2 lays the
// Exif data out anew (else it keeps the note in place, byte for byte).
void KeepMakerNoteAsRead(Exiv2::Image& image)
{
    Exiv2::ExifData& exif = image.exifData();
    const auto note = exif.findKey(Exiv2::ExifKey("Exif.Photo.MakerNote"));
    if (note == exif.end() || !NoteBuiltWrongly(exif, BytesOf(*note)))
        return;
    const bool jpeg = image.imageType() == Exiv2::ImageType::jpeg;
    if (!jpeg && image.imageType() != Exiv2::ImageType::tiff)
        return;

    Exiv2::BasicIo& io = image.io();
    if (io.open() != 0)
        return;
    bool keep = false;
    try {
        const long size = io.size();
        const Exiv2::byte* data = size > 0 ? io.mmap() : nullptr;
        std::size_t blockSize = static_cast<std::size_t>(std::max(0L, size));
        const Exiv2::byte* block = data;
        if (block && jpeg)
            block = FindJpegExifBlock(data, static_cast<std::size_t>(size), blockSize);
        if (block) {
            Exiv2::ExifData read;
            Exiv2::IptcData iptc;
            Exiv2::XmpData xmp;
            {
                const XmpToolkitLock lock = LockXmpToolkitIf(ExifBlockMayHoldXmp(block, blockSize));
                if (jpeg)
                    Exiv2::ExifParser::decode(read, block, static_cast<std::uint32_t>(blockSize));
                else
                    Exiv2::TiffParser::decode(read, iptc, xmp, block, static_cast<std::uint32_t>(blockSize));
            }
            keep = NoteData(read) == NoteData(exif);
            if (keep && jpeg) {
                Exiv2::Blob scratch;
                const Exiv2::ByteOrder order =
                    image.byteOrder() == Exiv2::invalidByteOrder ? Exiv2::littleEndian : image.byteOrder();
                keep = Exiv2::ExifParser::encode(scratch, block, static_cast<std::uint32_t>(blockSize), order, exif) ==
                       Exiv2::wmIntrusive;
            }
        }
    } catch (const std::exception&) {
        keep = false;
    }
    io.munmap();
    io.close();
    if (!keep)
        return;
    for (auto it = exif.begin(); it != exif.end();)
        it = InMakerNote(*it) ? exif.erase(it) : std::next(it);
}

// exiv2 0.27 writes a maker note of which it read no entry (its directory looked damaged) with
// no bytes when it updates the Exif data in place, as for a value changed to one of the same
// size: it takes the note's length from the entries it read. Laid out anew, the note is written
// as the bytes it was read from.
bool NoteUnread(const Exiv2::ExifData& exif)
{
    bool directory = false;
    for (const Exiv2::Exifdatum& datum : exif) {
        if (datum.groupName() == "MakerNote")
            directory = true;  // exiv2's own data of a note it took for a directory
        else if (InMakerNote(datum))
            return false;
    }
    const auto note = exif.findKey(Exiv2::ExifKey("Exif.Photo.MakerNote"));
    return directory && note != exif.end() && note->size() > 0;
}

// A datum of exiv2's own maker-note group that no file holds: exiv2 updates in place only when
// every datum has its place in the file, and it never writes this group.
const char kLayOutAnewKey[] = "Exif.MakerNote.0x0003";

// writeMetadata, laying the Exif data out anew where exiv2 would write an unread note empty.
void WriteKeepingUnreadNote(Exiv2::Image& image)
{
    Exiv2::ExifData& exif = image.exifData();
    const Exiv2::ExifKey key(kLayOutAnewKey);
    const int type = image.imageType();
    const bool layOutAnew =
        (type == Exiv2::ImageType::jpeg || type == Exiv2::ImageType::exv || type == Exiv2::ImageType::tiff) &&
        NoteUnread(exif) && exif.findKey(key) == exif.end();
    if (layOutAnew) {
        const Exiv2::UShortValue value(0);
        exif.add(key, &value);
    }
    const auto takeOut = [&] {
        if (!layOutAnew)
            return;
        const auto added = exif.findKey(key);
        if (added != exif.end())
            exif.erase(added);
    };
    try {
        const XmpToolkitLock lock = LockXmpToolkitIf(WritingEncodesXmp(image));
        image.writeMetadata();
    } catch (...) {
        takeOut();
        throw;
    }
    takeOut();
}

}  // namespace

bool Exiv2IsSupportedContent(const std::uint8_t* data, std::uint32_t size)
{
    try {
        const int type = Exiv2::ImageFactory::getType(data, static_cast<long>(size));
        return std::find(std::begin(kSupportedTypes), std::end(kSupportedTypes), type) != std::end(kSupportedTypes);
    } catch (const std::exception&) {
        return false;
    }
}

void CImiExiv2ImageDeleter::operator()(Exiv2::Image* image) const noexcept
{
    delete image;
}

HRESULT Exiv2InitXmpToolkit()
{
    if (g_xmpToolkitReady.load(std::memory_order_acquire))
        return S_OK;
    std::lock_guard<std::mutex> lock(g_xmpInitMutex);
    if (g_xmpToolkitReady.load(std::memory_order_relaxed))
        return S_OK;
    try {
        const XmpToolkitLock toolkit(g_xmpToolkitMutex);
        if (!Exiv2::XmpParser::initialize(&LockXmpRegistration, &g_xmpRegistrationMutex))
            return IMI_E_READMETADATA;
    } catch (const std::exception&) {
        return IMI_E_READMETADATA;
    }
    g_xmpToolkitReady.store(true, std::memory_order_release);
    return S_OK;
}

HRESULT Exiv2OpenImage(std::uint8_t* data, std::uint32_t size, CImiExiv2ImagePtr& out)
{
    out.reset();
    // Before exiv2 starts the toolkit on its own, without the lock. A toolkit that does not
    // start is left to exiv2, which then reads no XMP, as it would have anyway.
    (void)Exiv2InitXmpToolkit();
    try {
        Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(data, static_cast<long>(size));
        if (!image.get())
            return IMI_E_NOIMAGE;
        out.reset(image.release());
        return S_OK;
    } catch (const std::exception&) {
        return IMI_E_NOTOPEN;
    }
}

HRESULT Exiv2ReadMetadata(Exiv2::Image& image)
{
    try {
        ReadMetadataGuarded(image);
        // A JPEG's or a TIFF's XMP is written back as it was read, whether exiv2 could decode it
        // or not; only clearing and the conversions into XMP make exiv2 encode it anew.
        if (HoldsRawXmp(image))
            image.writeXmpFromPacket(true);
        return S_OK;
    } catch (const std::exception&) {
        return IMI_E_READMETADATA;
    }
}

HRESULT Exiv2ReadExif(const Exiv2::Image& image, ImiExiv2RecordList& out)
{
    out = {};
    try {
        for (const Exiv2::Exifdatum& datum : image.exifData()) {
            try {
                AppendRecord(datum, catalogue::Exiv2GroupNumber(datum.groupName()), out);
            } catch (const std::exception&) {
                ++out.unreadable;
            }
        }
        return S_OK;
    } catch (const std::exception&) {
        return IMI_E_READMETADATA;
    }
}

HRESULT Exiv2ReadIptc(const Exiv2::Image& image, ImiExiv2RecordList& out)
{
    out = {};
    try {
        for (const Exiv2::Iptcdatum& datum : image.iptcData()) {
            try {
                AppendRecord(datum, datum.record(), out);
            } catch (const std::exception&) {
                ++out.unreadable;
            }
        }
        return S_OK;
    } catch (const std::exception&) {
        return IMI_E_READMETADATA;
    }
}

HRESULT Exiv2ReadXmp(const Exiv2::Image& image, ImiExiv2XmpList& out)
{
    out = {};
    try {
        for (const Exiv2::Xmpdatum& datum : image.xmpData()) {
            try {
                ImiExiv2XmpRecord record;
                record.prefix = datum.groupName();
                record.name = datum.tagName();
                const Exiv2::Value& value = datum.value();
                record.text = value.toString();
                if (const auto* alternative = dynamic_cast<const Exiv2::LangAltValue*>(&value)) {
                    // toString(n) gives the default text for every n: walk the entries themselves.
                    const auto fallback = alternative->value_.find("x-default");
                    if (fallback != alternative->value_.end())
                        record.items.push_back(fallback->second);
                    for (auto it = alternative->value_.begin(); it != alternative->value_.end(); ++it) {
                        if (it != fallback)
                            record.items.push_back(it->second);
                    }
                } else if (const auto* array = dynamic_cast<const Exiv2::XmpArrayValue*>(&value)) {
                    for (long i = 0; i < array->count(); ++i)
                        record.items.push_back(array->toString(i));
                } else {
                    record.items.push_back(record.text);
                }
                out.records.push_back(std::move(record));
            } catch (const std::exception&) {
                ++out.unreadable;
            }
        }
        return S_OK;
    } catch (const std::exception&) {
        return IMI_E_READMETADATA;
    }
}

void Exiv2ReadThumbnail(const Exiv2::Image& image, ImiThumbnailForm& form, std::vector<std::uint8_t>& bytes)
{
    form = ImiThumbnailForm::None;
    bytes.clear();
    try {
        const Exiv2::ExifThumbC thumbnail(image.exifData());
        const std::string extension = thumbnail.extension();
        const ImiThumbnailForm found = extension == ".jpg"   ? ImiThumbnailForm::Jpeg
                                       : extension == ".tif" ? ImiThumbnailForm::Tiff
                                                             : ImiThumbnailForm::None;
        if (found == ImiThumbnailForm::None)
            return;
        const Exiv2::DataBuf data = thumbnail.copy();
        if (data.size_ <= 0)
            return;
        bytes.assign(data.pData_, data.pData_ + data.size_);
        form = found;
    } catch (const std::exception&) {
        bytes.clear();
    }
}

HRESULT Exiv2ApplyExifChanges(Exiv2::Image& image, const std::vector<ImiExiv2Change>& changes)
{
    Exiv2::ExifData* data = nullptr;
    bool hasThumbnail = false;
    try {
        data = &image.exifData();
        hasThumbnail = HoldsThumbnail(*data);
    } catch (const std::exception&) {
        return IMI_E_WRITEMETADATA;
    }
    const bool tiffBased = IsTiffBased(image);
    return ApplyChanges(
        *data, changes,
        [tiffBased, hasThumbnail](const ImiExiv2Change& change) -> std::unique_ptr<Exiv2::ExifKey> {
            const char* group = GroupNameOf(change.group);
            if (!group || !WritableGroup(group, tiffBased, hasThumbnail))
                return nullptr;
            return std::make_unique<Exiv2::ExifKey>(change.tag, group);
        },
        [](const Exiv2::ExifKey& key, const Exiv2::Exifdatum& datum) {
            return datum.tag() == key.tag() && datum.ifdId() == key.ifdId();
        },
        [data](const Exiv2::ExifKey& key, const Exiv2::Value* value) { data->add(key, value); }, true);
}

HRESULT Exiv2ApplyIptcChanges(Exiv2::Image& image, const std::vector<ImiExiv2Change>& changes)
{
    Exiv2::IptcData* data = nullptr;
    try {
        data = &image.iptcData();
    } catch (const std::exception&) {
        return IMI_E_WRITEMETADATA;
    }
    return ApplyChanges(
        *data, changes,
        [](const ImiExiv2Change& change) {
            return std::make_unique<Exiv2::IptcKey>(change.tag, static_cast<std::uint16_t>(change.group));
        },
        [](const Exiv2::IptcKey& key, const Exiv2::Iptcdatum& datum) {
            return datum.tag() == key.tag() && datum.record() == key.record();
        },
        // A second datum of a dataset that is not repeatable is refused (and passed over).
        [data](const Exiv2::IptcKey& key, Exiv2::Value* value) { data->add(key, value); }, false);
}

HRESULT Exiv2SetJpegThumbnail(Exiv2::Image& image, const std::vector<std::uint8_t>& jpeg)
{
    if (IsTiffBased(image))
        return S_OK;
    try {
        Exiv2::ExifThumb(image.exifData()).setJpegThumbnail(jpeg.data(), static_cast<long>(jpeg.size()));
        return S_OK;
    } catch (const std::exception&) {
        return IMI_E_WRITEMETADATA;
    }
}

HRESULT Exiv2EraseThumbnail(Exiv2::Image& image)
{
    if (IsTiffBased(image))
        return S_OK;
    try {
        Exiv2::ExifThumb(image.exifData()).erase();
        return S_OK;
    } catch (const std::exception&) {
        return IMI_E_WRITEMETADATA;
    }
}

HRESULT Exiv2ClearExif(Exiv2::Image& image)
{
    try {
        EraseExifMetadata(image);
        return S_OK;
    } catch (const std::exception&) {
        return IMI_E_WRITEMETADATA;
    }
}

HRESULT Exiv2ClearIptc(Exiv2::Image& image)
{
    try {
        image.clearIptcData();
        return S_OK;
    } catch (const std::exception&) {
        return IMI_E_WRITEMETADATA;
    }
}

HRESULT Exiv2ClearAll(Exiv2::Image& image)
{
    try {
        EraseExifMetadata(image);
        image.clearIptcData();
        image.clearXmpPacket();
        image.xmpData().setPacket(std::string());
        image.clearXmpData();
        return S_OK;
    } catch (const std::exception&) {
        return IMI_E_WRITEMETADATA;
    }
}

HRESULT Exiv2RemoveXmpSegments(Exiv2::Image& image)
{
    try {
        if (image.imageType() != Exiv2::ImageType::jpeg)
            return S_OK;
        Exiv2::BasicIo& io = image.io();
        const long size = io.size();
        const Exiv2::byte* data = size > 0 ? io.mmap() : nullptr;
        std::vector<Exiv2::byte> kept;
        if (!data || !JpegWithoutXmpSegments(data, static_cast<std::size_t>(size), kept))
            return S_OK;
        Exiv2::MemIo replacement;
        if (replacement.write(kept.data(), static_cast<long>(kept.size())) != static_cast<long>(kept.size()))
            return IMI_E_WRITEMETADATA;
        io.transfer(replacement);
        return S_OK;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (const std::exception&) {
        return IMI_E_WRITEMETADATA;
    }
}

HRESULT Exiv2WriteMetadata(Exiv2::Image& image)
{
    KeyCounts expected;
    // exiv2 holds four directories of a TIFF's chain and SubIFDs of IFD0 only: a file laid out
    // anew loses the others. The image data are taken before the write, which may change the
    // bytes read, and must come out the same. A file whose structure cannot be walked is left
    // to exiv2 as before.
    std::vector<std::string> imageData;
    bool imageDataKnown = false;
    try {
        expected = CountKeys(image.exifData());
        imageDataKnown = IsTiffBased(image) && DescribeImageData(image, imageData);
        KeepMakerNoteAsRead(image);
        WriteKeepingUnreadNote(image);
    } catch (const Exiv2::AnyError& error) {
        return error.code() == Exiv2::kerWritingImageFormatUnsupported ? IMI_E_WRITEUNSUPPORTED : IMI_E_WRITEMETADATA;
    } catch (const std::exception&) {
        return IMI_E_WRITEMETADATA;
    }
    const HRESULT hr = CheckWrittenExif(image, expected);
    if (FAILED(hr) || !imageDataKnown)
        return hr;
    try {
        std::vector<std::string> written;
        return DescribeImageData(image, written) && written == imageData ? S_OK : IMI_E_WRITEMETADATA;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (const std::exception&) {
        return IMI_E_WRITEMETADATA;
    }
}

HRESULT Exiv2GetImageBytes(Exiv2::Image& image, const std::uint8_t*& data, std::size_t& size)
{
    data = nullptr;
    size = 0;
    try {
        Exiv2::BasicIo& io = image.io();
        size = io.size();
        data = size > 0 ? io.mmap() : nullptr;
        if (size > 0 && !data) {
            size = 0;
            return IMI_E_WRITEMETADATA;
        }
        return S_OK;
    } catch (const std::exception&) {
        data = nullptr;
        size = 0;
        return IMI_E_WRITEMETADATA;
    }
}

HRESULT Exiv2CopyExifToXmp(Exiv2::Image& image)
{
    try {
        const XmpToolkitLock lock(g_xmpToolkitMutex);
        Exiv2::XmpData xmp;
        Exiv2::copyExifToXmp(image.exifData(), xmp);
        image.setXmpData(xmp);
        image.writeXmpFromPacket(false);
        return S_OK;
    } catch (const std::exception&) {
        return IMI_E_WRITEMETADATA;
    }
}

HRESULT Exiv2CopyXmpToExif(Exiv2::Image& image)
{
    try {
        const XmpToolkitLock lock(g_xmpToolkitMutex);
        Exiv2::ExifData exif;
        Exiv2::copyXmpToExif(image.xmpData(), exif);
        image.setExifData(exif);
        return S_OK;
    } catch (const std::exception&) {
        return IMI_E_WRITEMETADATA;
    }
}

HRESULT Exiv2CopyIptcToXmp(Exiv2::Image& image)
{
    try {
        const XmpToolkitLock lock(g_xmpToolkitMutex);
        Exiv2::XmpData xmp;
        Exiv2::copyIptcToXmp(image.iptcData(), xmp);
        image.setXmpData(xmp);
        image.writeXmpFromPacket(false);
        return S_OK;
    } catch (const std::exception&) {
        return IMI_E_WRITEMETADATA;
    }
}

HRESULT Exiv2CopyXmpToIptc(Exiv2::Image& image)
{
    try {
        const XmpToolkitLock lock(g_xmpToolkitMutex);
        Exiv2::IptcData iptc;
        Exiv2::copyXmpToIptc(image.xmpData(), iptc);
        image.setIptcData(iptc);
        return S_OK;
    } catch (const std::exception&) {
        return IMI_E_WRITEMETADATA;
    }
}

CStringA Exiv2ExifTagLabel(std::uint32_t group, std::uint16_t tag)
{
    const char* name = GroupNameOf(group);
    if (!name)
        return {};
    try {
        return Exiv2::ExifKey(tag, name).tagLabel();
    } catch (const std::exception&) {
        return {};
    }
}

CStringA Exiv2ExifTagDescription(std::uint32_t group, std::uint16_t tag)
{
    const char* name = GroupNameOf(group);
    if (!name)
        return {};
    try {
        return Exiv2::ExifKey(tag, name).tagDesc();
    } catch (const std::exception&) {
        return {};
    }
}

bool Exiv2PrintExifValue(std::uint32_t group, std::uint16_t tag, std::uint32_t type, const std::uint8_t* data,
                         std::size_t size, CStringA& out)
{
    const char* name = GroupNameOf(group);
    if (!name || !data || size == 0)
        return false;
    try {
        const std::unique_ptr<Exiv2::Value> value = ReadValue(type, data, size);
        if (!value)
            return false;
        const Exiv2::Exifdatum datum(Exiv2::ExifKey(tag, name), value.get());
        std::ostringstream text;
        datum.write(text, nullptr);
        out = text.str();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void Exiv2ReleaseXmpToolkit()
{
    std::lock_guard<std::mutex> lock(g_xmpInitMutex);
    const XmpToolkitLock toolkit(g_xmpToolkitMutex);
    Exiv2::XmpParser::terminate();
    g_xmpToolkitReady.store(false, std::memory_order_release);
}

CStringA Exiv2IptcDataSetName(std::uint16_t record, std::uint16_t number)
{
    try {
        return Exiv2::IptcDataSets::dataSetName(number, record);
    } catch (const std::exception&) {
        return {};
    }
}

CStringA Exiv2IptcDataSetTitle(std::uint16_t record, std::uint16_t number)
{
    try {
        const char* title = Exiv2::IptcDataSets::dataSetTitle(number, record);
        return title ? CStringA(title) : CStringA();
    } catch (const std::exception&) {
        return {};
    }
}

CStringA Exiv2IptcDataSetDescription(std::uint16_t record, std::uint16_t number)
{
    try {
        const char* description = Exiv2::IptcDataSets::dataSetDesc(number, record);
        return description ? CStringA(description) : CStringA();
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace IMILib
