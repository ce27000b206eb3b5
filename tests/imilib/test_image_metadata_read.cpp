// A JPEG opened for its metadata alone reads its segments up to the first scan, not the
// compressed image: it loads, exports and saves exactly as the file read whole, the rest of a save
// coming from the file itself. A JPEG of any other shape is read whole, and a file that changes
// while it is read, or before its rest is copied, fails instead of mixing two files.

#include "test_image_support.h"

#include "exchange/textexchange.h"
#include "exchange/xmlexchange.h"
#include "imilib/codec/bitmap.h"
#include "imilib/results.h"
#include "imilib/vartext.h"
#include "platform/faults.h"
#include "support/images.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace IMILib::ImageTesting {
namespace {

using Bytes = std::vector<std::uint8_t>;
using TestSupport::ReadFileBytes;

// The offset of the first scan marker of a JPEG laid out as the fixtures are (segments only).
std::size_t ScanOffset(const Bytes& jpeg)
{
    std::size_t at = 2;
    while (at + 4 <= jpeg.size() && jpeg[at + 1] != 0xDA)
        at += 2 + (static_cast<std::size_t>(jpeg[at + 2]) << 8 | jpeg[at + 3]);
    EXPECT_LT(at, jpeg.size()) << "no scan";
    return at;
}

Bytes Segment(std::uint8_t marker, const std::string& payload)
{
    const std::size_t length = payload.size() + 2;
    Bytes segment{0xFF, marker, static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length)};
    segment.insert(segment.end(), payload.begin(), payload.end());
    return segment;
}

Bytes InsertBeforeScan(Bytes jpeg, const Bytes& bytes)
{
    const std::size_t scan = ScanOffset(jpeg);
    jpeg.insert(jpeg.begin() + static_cast<long>(scan), bytes.begin(), bytes.end());
    return jpeg;
}

Bytes Joined(Bytes head, const Bytes& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

Bytes Cut(Bytes bytes, std::size_t size)
{
    bytes.resize(size);
    return bytes;
}

// A camera's JPEG whose compressed image is far larger than its metadata: Exif with a JPEG
// thumbnail in APP1, Iptc in APP13, Xmp in a second APP1.
const Bytes& CameraJpeg()
{
    static const Bytes jpeg = TestSupport::AddExiv2Metadata(TestSupport::MakeJpeg(TestSupport::NoisyPixels(512, 384), 90),
                                                            TestSupport::CameraLikeMetadata());
    return jpeg;
}

// An ICC profile exiv2 accepts: its size in its first four bytes.
std::string IccSegmentPayload()
{
    std::string payload("ICC_PROFILE\0\1\1", 14);
    std::string profile(128, '\0');
    profile[3] = static_cast<char>(128);
    return payload + profile;
}

std::string FileText(const std::string& path)
{
    const Bytes bytes = ReadFileBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

class MetadataReadTest : public ImageTest
{
protected:
    // The file at a fixed write time, so that two opens show the same times.
    std::string WriteJpeg(const Bytes& bytes)
    {
        const std::string path = dir.Write("photo.jpg", bytes);
        const timespec times[2] = {{0, UTIME_NOW}, {1577934245, 0}};
        EXPECT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
        return path;
    }

    CImiPtr<CImiImage> OpenAs(const std::string& path, ImiReadExtent extent)
    {
        CImiPtr<CImiImage> image;
        registry.OpenImageFile(image, path.c_str(), extent);
        EXPECT_TRUE(image) << "cannot open " << path;
        return image;
    }
};

TEST_F(MetadataReadTest, AJpegReadForItsMetadataLoadsExportsAndSavesAsOneReadWhole)
{
    const Bytes& camera = CameraJpeg();
    const std::size_t scan = ScanOffset(camera);
    struct Case
    {
        const char* name;
        Bytes bytes;
        bool head;  // read up to the scan alone
    };
    const Case cases[] = {
        {"camera-like", camera, true},
        {"data after the end of the image", Joined(camera, TestSupport::MakeJpeg(TestSupport::NoisyPixels(64, 48), 80)),
         true},
        {"APP2 profile, APP14 and two COM segments",
         InsertBeforeScan(camera, Joined(Joined(Segment(0xE2, IccSegmentPayload()), Segment(0xEE, "Adobe\0\144\0\0\0\0\1")),
                                         Joined(Segment(0xFE, "first comment"), Segment(0xFE, "second comment")))),
         true},
        // More than the first read of the head takes.
        {"100 KB of segments before the scan",
         InsertBeforeScan(camera, Joined(Segment(0xEB, std::string(50000, 'a')), Segment(0xEC, std::string(50000, 'b')))),
         true},
        {"fill bytes before a marker", InsertBeforeScan(camera, {0xFF, 0xFF}), true},
        {"a short DRI segment right before the scan", InsertBeforeScan(camera, Segment(0xDD, std::string(2, '\0'))), true},
        {"cut inside the compressed image", Cut(camera, scan + 200000), true},
        // exiv2 walks these otherwise, or reads to the end of the file.
        {"no scan: cut where it begins", Cut(camera, scan), false},
        {"the end of the image before any scan", Joined(Cut(camera, scan), {0xFF, 0xD9, 0x12, 0x34}), false},
        {"bytes between segments", InsertBeforeScan(camera, {0x00, 0x17}), false},
        {"a marker without a length before the scan", InsertBeforeScan(camera, {0xFF, 0xD0}), false},
        {"cut inside its metadata", Cut(camera, 1000), false},
    };
    const TagId accessed = Id("/File/Main/DateLastAccess");
    const TagId artist = Id("/Exif/Image/Artist");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = WriteJpeg(c.bytes);
        CImiPtr<CImiImage> whole = OpenAs(path, ImiReadExtent::WholeFile);
        CImiPtr<CImiImage> head = OpenAs(path, ImiReadExtent::Metadata);
        ASSERT_TRUE(whole && head);
        EXPECT_TRUE(whole->GetFile().HoldsWholeFile());
        EXPECT_EQ(head->GetFile().HoldsWholeFile(), !c.head);
        if (c.head) {
            EXPECT_LT(head->GetFile().GetSize(), c.bytes.size() / 2);
        }
        EXPECT_EQ(head->GetFile().GetFileSize(), c.bytes.size());

        const HRESULT loaded = whole->Load();
        ASSERT_EQ(head->Load(), loaded);
        if (FAILED(loaded))
            continue;
        EXPECT_EQ(TextOf(*head->GetMetadata(), "/File/Main/FileSize"), std::to_string(c.bytes.size()));
        // A read may move the access time between the two opens.
        ASSERT_TRUE(head->GetMetadata()->SetValue(accessed, whole->GetMetadata()->GetValue(accessed)));
        const std::string wholeXml = dir.FilePath("whole.xml"), headXml = dir.FilePath("head.xml");
        const std::string wholeText = dir.FilePath("whole.txt"), headText = dir.FilePath("head.txt");
        ASSERT_EQ(ExportXmlFile(whole.Get(), wholeXml.c_str()), S_OK);
        ASSERT_EQ(ExportXmlFile(head.Get(), headXml.c_str()), S_OK);
        ASSERT_EQ(ExportTextFile(whole.Get(), wholeText.c_str()), S_OK);
        ASSERT_EQ(ExportTextFile(head.Get(), headText.c_str()), S_OK);
        EXPECT_EQ(FileText(headXml), FileText(wholeXml));
        EXPECT_EQ(FileText(headText), FileText(wholeText));
        EXPECT_NE(FileText(headXml).find("OX-400"), std::string::npos);

        // Saved as loaded, with an edit, then cleared: each time the same bytes.
        const std::function<void(CImiImage&)> edits[] = {
            [](CImiImage&) {},
            [artist](CImiImage& image) {
                ASSERT_TRUE(image.GetMetadata()->SetValue(artist, CImiVarPtr(new CImiVarAscii("A. Nother", 0))));
            },
            [](CImiImage& image) {
                image.ClearMetadata();
                image.SetMetadata(nullptr);
            },
        };
        for (const auto& edit : edits) {
            edit(*whole);
            edit(*head);
            const std::string wholeSaved = dir.FilePath("whole.jpg"), headSaved = dir.FilePath("head.jpg");
            const HRESULT saved = whole->Save(wholeSaved.c_str(), ImiSaveFlush::ByCaller);
            ASSERT_EQ(head->Save(headSaved.c_str(), ImiSaveFlush::ByCaller), saved);
            // exiv2 cannot rewrite a JPEG without a scan, however it was read.
            EXPECT_TRUE(SUCCEEDED(saved) || !c.head);
            if (SUCCEEDED(saved)) {
                EXPECT_EQ(ReadFileBytes(headSaved), ReadFileBytes(wholeSaved));
            }
        }
    }
}

TEST_F(MetadataReadTest, OnlyAJpegIsReadInPart)
{
    const Bytes tiff = TestSupport::MakeTiffWithMetadata(TestSupport::CameraLikeMetadata(), 256, 192);
    const std::string path = dir.Write("photo.tif", tiff);
    for (std::uint32_t mode : {kIoModeMetadata, kIoModeMetadata | kIoModeWrite}) {
        CImiMemFileIo file(path);
        ASSERT_EQ(file.Open(mode), S_OK);
        EXPECT_TRUE(file.HoldsWholeFile());
        EXPECT_EQ(file.GetSize(), tiff.size());
    }
    // With the write bit the file is read whole, to be written back whole.
    const std::string jpeg = dir.Write("photo.jpg", CameraJpeg());
    CImiMemFileIo file(jpeg);
    ASSERT_EQ(file.Open(kIoModeMetadata | kIoModeWrite), S_OK);
    EXPECT_TRUE(file.HoldsWholeFile());
    ASSERT_EQ(file.Close(), S_OK);
    EXPECT_EQ(ReadFileBytes(jpeg), CameraJpeg());

    // A JPEG read for its metadata holds no picture to decode.
    CImiPtr<CImiImage> image = OpenAs(jpeg, ImiReadExtent::Metadata);
    ASSERT_TRUE(image);
    CImiBitmap bitmap;
    EXPECT_EQ(image->DecodeImage(bitmap), IMI_E_NOTOPEN);
}

TEST_F(MetadataReadTest, AJpegChangedWhileItsHeadIsReadDoesNotOpen)
{
    const Bytes& camera = CameraJpeg();
    const std::size_t scan = ScanOffset(camera);
    struct Case
    {
        const char* name;
        std::function<void(const std::string&)> change;
        HRESULT expected;
    };
    const Case cases[] = {
        // Past the head: its read completes, and the size tells.
        {"compressed image cut", [scan](const std::string& p) { ASSERT_EQ(::truncate(p.c_str(), scan + 200000), 0); },
         HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION)},
        {"cut inside the head", [](const std::string& p) { ASSERT_EQ(::truncate(p.c_str(), 1000), 0); },
         HRESULT_FROM_WIN32(ERROR_HANDLE_EOF)},
        {"compressed image changed in place",
         [&camera](const std::string& p) {
             Bytes other = camera;
             other[other.size() - 100] ^= 0xFF;
             TestSupport::WriteFileBytes(p, other);
             const timespec times[2] = {{0, UTIME_OMIT}, {1700000000, 0}};
             ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), times, 0), 0);
         },
         HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = WriteJpeg(camera);
        InjectFileAction(FileFault::Read, [&] { c.change(path); });
        CImiPtr<CImiImage> image = CImiImage::CreateInstance();
        EXPECT_EQ(image->Open(path.c_str(), ImiReadExtent::Metadata), c.expected);
        EXPECT_FALSE(image->GetFile().IsOpen());
        EXPECT_EQ(image->Load(), IMI_E_NOTOPEN);
        ClearFileFaults();
    }
}

// The head read is the file's state: a later change leaves load and export as they were, and a
// save, which needs the rest of that same file, fails.
TEST_F(MetadataReadTest, AJpegChangedAfterItsHeadWasReadFailsToSave)
{
    const Bytes& camera = CameraJpeg();
    const std::size_t scan = ScanOffset(camera);
    struct Case
    {
        const char* name;
        bool duringCopy;  // while the save copies the rest, else before the save
        std::function<void(const std::string&)> change;
    };
    const auto cutImage = [scan](const std::string& p) { ASSERT_EQ(::truncate(p.c_str(), scan + 100), 0); };
    const auto emptied = [](const std::string& p) { ASSERT_EQ(::truncate(p.c_str(), 0), 0); };
    const auto rewritten = [&camera](const std::string& p) {
        Bytes other = camera;
        other[other.size() - 100] ^= 0xFF;
        TestSupport::WriteFileBytes(p, other);
        const timespec times[2] = {{0, UTIME_OMIT}, {1700000000, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), times, 0), 0);
    };
    const Case cases[] = {
        {"compressed image cut", false, cutImage},
        {"emptied", false, emptied},
        {"compressed image changed in place", false, rewritten},
        {"compressed image cut during the copy", true, cutImage},
        {"changed in place during the copy", true, rewritten},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = WriteJpeg(camera);
        CImiPtr<CImiImage> image = OpenAs(path, ImiReadExtent::Metadata);
        ASSERT_TRUE(image);
        if (c.duringCopy)
            InjectFileAction(FileFault::Read, [&] { c.change(path); });
        else
            c.change(path);
        ASSERT_EQ(image->Load(), S_OK);
        EXPECT_EQ(TextOf(*image->GetMetadata(), "/Exif/Image/Model"), "OX-400");
        EXPECT_EQ(TextOf(*image->GetMetadata(), "/File/Main/FileSize"), std::to_string(camera.size()));
        const std::string xml = dir.FilePath("photo.jpg.xml");
        ASSERT_EQ(ExportXmlFile(image.Get(), xml.c_str()), S_OK);
        EXPECT_NE(FileText(xml).find("OX-400"), std::string::npos);

        const std::string saved = dir.FilePath("saved.jpg");
        const HRESULT hr = image->Save(saved.c_str());
        EXPECT_TRUE(hr == HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION) || hr == HRESULT_FROM_WIN32(ERROR_HANDLE_EOF))
            << std::hex << hr;
        ClearFileFaults();
    }
}

}  // namespace
}  // namespace IMILib::ImageTesting
