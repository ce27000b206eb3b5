// The adapter reads a plain JPEG's XMP segment apart from its other segments, so that only the
// decoding of the packet waits for the XMP toolkit's lock: what it reads, and what a save then
// writes, are what exiv2's own reading gives.

#include "imilib/exiv2adapter.h"
#include "support/exiv2fixtures.h"
#include "support/images.h"

#include <gtest/gtest.h>

#include <exiv2/exiv2.hpp>

#include <string>
#include <utility>
#include <vector>

namespace IMILib {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The image with a comment and an ICC profile added by exiv2, as editors write them.
Bytes WithCommentAndProfile(const Bytes& file)
{
    Bytes copy = file;
    Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(copy.data(), static_cast<long>(copy.size()));
    image->readMetadata();
    image->writeXmpFromPacket(true);
    image->setComment("Harbour at dawn");
    Bytes profile(600);
    for (std::size_t i = 0; i < profile.size(); ++i)
        profile[i] = static_cast<std::uint8_t>(i * 13);
    // Its size first, big-endian, as exiv2 checks; the signature.
    profile[0] = 0, profile[1] = 0, profile[2] = 600 >> 8, profile[3] = 600 & 0xFF;
    profile[36] = 'a', profile[37] = 'c', profile[38] = 's', profile[39] = 'p';
    Exiv2::DataBuf icc(profile.data(), static_cast<long>(profile.size()));
    image->setIccProfile(icc, false);
    image->writeMetadata();
    Exiv2::BasicIo& io = image->io();
    io.open();
    Bytes out(io.mmap(), io.mmap() + io.size());
    io.munmap();
    io.close();
    return out;
}

// Everything that an image read holds and writes: the data, the packet, comment, profile and order.
std::vector<std::string> StateOf(Exiv2::Image& image)
{
    std::vector<std::string> state;
    for (const Exiv2::Exifdatum& datum : image.exifData())
        state.push_back(datum.key() + "=" + datum.toString());
    for (const Exiv2::Iptcdatum& datum : image.iptcData())
        state.push_back(datum.key() + "=" + datum.toString());
    for (const Exiv2::Xmpdatum& datum : image.xmpData())
        state.push_back(datum.key() + "=" + datum.toString());
    state.push_back("packet=" + std::as_const(image).xmpPacket());
    state.push_back("comment=" + image.comment());
    state.push_back("order=" + std::to_string(static_cast<int>(image.byteOrder())));
    state.push_back("profile=" + std::to_string(image.iccProfileDefined() ? image.iccProfile()->size_ : 0));
    return state;
}

Bytes BytesOf(Exiv2::Image& image)
{
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    EXPECT_EQ(Exiv2GetImageBytes(image, data, size), S_OK);
    return Bytes(data, data + size);
}

TEST(ImageAdapterXmp, AJpegsXmpReadApartReadsAndWritesWhatExiv2Does)
{
    TestSupport::Exiv2Metadata camera = TestSupport::CameraLikeMetadata();
    TestSupport::Exiv2Metadata xmpOnly;
    xmpOnly.xmp = {{"Xmp.dc.source", "scan 12", ""}, {"Xmp.dc.subject", "boats", "XmpBag"}};
    const Bytes cameraJpeg = TestSupport::MakeJpegWithMetadata(camera);
    std::string broken = TestSupport::RawXmpPacket(cameraJpeg);
    broken.insert(broken.find("<rdf:Description"), "<ostr:broken>");
    const struct
    {
        const char* name;
        Bytes file;
    } cases[] = {
        {"camera", cameraJpeg},
        {"comment and profile", WithCommentAndProfile(cameraJpeg)},
        {"XMP alone", TestSupport::MakeJpegWithMetadata(xmpOnly)},
        {"a packet exiv2 cannot decode", TestSupport::WithRawXmpPacket(cameraJpeg, broken)},
        {"no XMP", TestSupport::MakeJpeg(16, 16, {10, 20, 30})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes ourBytes = c.file;
        CImiExiv2ImagePtr ours;
        ASSERT_EQ(Exiv2OpenImage(ourBytes.data(), static_cast<std::uint32_t>(ourBytes.size()), ours), S_OK);
        ASSERT_EQ(Exiv2ReadMetadata(*ours), S_OK);

        Bytes theirBytes = c.file;
        Exiv2::Image::AutoPtr theirs = Exiv2::ImageFactory::open(theirBytes.data(), static_cast<long>(theirBytes.size()));
        theirs->readMetadata();
        theirs->writeXmpFromPacket(true);
        EXPECT_EQ(StateOf(*ours), StateOf(*theirs));

        ImiExiv2Change artist;
        artist.group = 1;
        artist.tag = 0x013b;
        artist.type = kExiv2AsciiType;
        artist.bytes = {'B', '.', ' ', 'E', 'd', 'i', 't', 'o', 'r'};
        ASSERT_EQ(Exiv2ApplyExifChanges(*ours, {artist}), S_OK);
        ASSERT_EQ(Exiv2ApplyExifChanges(*theirs, {artist}), S_OK);
        ASSERT_EQ(Exiv2WriteMetadata(*ours), S_OK);
        theirs->writeMetadata();
        EXPECT_TRUE(BytesOf(*ours) == BytesOf(*theirs));
    }
}

}  // namespace
}  // namespace IMILib
