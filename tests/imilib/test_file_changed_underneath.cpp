// An image file that another program changes while it is open: the image works on its own copy
// of the bytes read at opening, so shortening or rewriting the file neither crashes a load, an
// export or a save nor reaches what they see; and a file that changes while it is read, or does
// not hold the bytes its size promises, does not open.

#include "test_image_support.h"

#include "exchange/xmlexchange.h"
#include "imilib/codec/bitmap.h"
#include "imilib/helpers.h"
#include "imilib/io.h"
#include "imilib/results.h"
#include "platform/faults.h"
#include "support/images.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <functional>
#include <sstream>

namespace IMILib::ImageTesting {
namespace {

using TestSupport::Exiv2Metadata;
using TestSupport::ReadFileBytes;

std::uint64_t Units(const FILETIME& time)
{
    return std::uint64_t{time.dwHighDateTime} << 32 | time.dwLowDateTime;
}

std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class FileChangedUnderneath : public ImageTest
{
};

TEST_F(FileChangedUnderneath, LoadExportDecodeAndSaveUseTheBytesReadAtOpening)
{
    struct Case
    {
        const char* name;
        std::function<void(const std::string&)> change;
    };
    const Case cases[] = {
        // A mapping of the file would raise SIGBUS when read beyond the new end.
        {"emptied", [](const std::string& path) { ASSERT_EQ(::truncate(path.c_str(), 0), 0); }},
        {"cut to 100 bytes", [](const std::string& path) { ASSERT_EQ(::truncate(path.c_str(), 100), 0); }},
        {"rewritten with another image",
         [](const std::string& path) {
             Exiv2Metadata other;
             other.exif = {{"Exif.Image.Model", "ZZ-1", ""}};
             TestSupport::WriteFileBytes(path, TestSupport::MakeJpegWithMetadata(other, 8, 8));
         }},
    };
    const std::vector<std::uint8_t> original = TestSupport::MakeJpegWithMetadata(TestSupport::CameraLikeMetadata());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.Write("camera.jpg", original);
        CImiPtr<CImiImage> image = Open(path);
        ASSERT_TRUE(image);
        // The file is changed in place (same inode), as a program writing into it does.
        c.change(path);

        ASSERT_EQ(image->Load(), S_OK);
        const CImiMetadata& metadata = *image->GetMetadata();
        EXPECT_EQ(TextOf(metadata, "/Exif/Image/Model"), "OX-400");
        EXPECT_EQ(TextOf(metadata, "/File/Main/FileSize"), std::to_string(original.size()));
        ASSERT_TRUE(image->GetThumbnail());

        const std::string xml = dir.FilePath("camera.jpg.xml");
        ASSERT_EQ(ExportXmlFile(image.Get(), xml.c_str()), S_OK);
        EXPECT_NE(FileText(xml).find("OX-400"), std::string::npos);

        CImiBitmap bitmap;
        ASSERT_EQ(image->DecodeImage(bitmap), S_OK);
        EXPECT_EQ(bitmap.GetWidth(), 32u);

        const std::string saved = dir.FilePath("saved.jpg");
        ASSERT_EQ(image->Save(saved.c_str()), S_OK);
        EXPECT_EQ(TestSupport::ValuesOf(TestSupport::ReadExiv2Metadata(ReadFileBytes(saved)).exif, "Exif.Image.Model"),
                  std::vector<std::string>{"OX-400"});
    }
}

// The write-back compares the file on disk with these before it replaces the file.
TEST_F(FileChangedUnderneath, SizeAndWriteTimeStayThoseOfTheFileAsItWasRead)
{
    const std::vector<std::uint8_t> original = TestSupport::MakeJpegWithMetadata(TestSupport::CameraLikeMetadata());
    const std::string path = dir.Write("camera.jpg", original);
    const timespec times[2] = {{1614834367, 0}, {1577934245, 250000000}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    CImiPtr<CImiImage> image = Open(path);
    ASSERT_TRUE(image);

    ASSERT_EQ(::truncate(path.c_str(), 10), 0);
    const timespec later[2] = {{1700000000, 0}, {1700000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), later, 0), 0);

    const CImiMemFileIo& file = image->GetFile();
    EXPECT_EQ(file.GetSize(), original.size());
    EXPECT_EQ(Units(file.GetLastWriteTime()), Units(FileTimeFromUnixTime(1577934245, 250000000)));
    ASSERT_EQ(image->Load(), S_OK);
    EXPECT_EQ(TextOf(*image->GetMetadata(), "/File/Main/DateLastWrite"), "02.01.2020 03:04:05");
}

TEST_F(FileChangedUnderneath, AFileChangedWhileItIsReadDoesNotOpen)
{
    const std::vector<std::uint8_t> original = TestSupport::MakeJpegWithMetadata(TestSupport::CameraLikeMetadata());
    struct Case
    {
        const char* name;
        std::function<void(const std::string&)> change;  // what another program does as the bytes are read
        HRESULT expected;
    };
    const Case cases[] = {
        {"shortened", [](const std::string& path) { ASSERT_EQ(::truncate(path.c_str(), 1000), 0); },
         HRESULT_FROM_WIN32(ERROR_HANDLE_EOF)},
        {"emptied", [](const std::string& path) { ASSERT_EQ(::truncate(path.c_str(), 0), 0); },
         HRESULT_FROM_WIN32(ERROR_HANDLE_EOF)},
        {"grown",
         [](const std::string& path) {
             std::ofstream(path, std::ios::binary | std::ios::app) << "appended";
         },
         HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION)},
        // Same size, other bytes: only the write time tells.
        {"rewritten in place",
         [&original](const std::string& path) {
             std::vector<std::uint8_t> other = original;
             other[other.size() / 2] ^= 0xFF;
             TestSupport::WriteFileBytes(path, other);
             const timespec times[2] = {{0, UTIME_OMIT}, {1700000000, 0}};
             ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
         },
         HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.Write("camera.jpg", original);
        const timespec times[2] = {{0, UTIME_OMIT}, {1577934245, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
        InjectFileAction(FileFault::Read, [&] { c.change(path); });
        CImiPtr<CImiImage> image = CImiImage::CreateInstance();
        EXPECT_EQ(image->Open(path.c_str()), c.expected);
        EXPECT_FALSE(image->GetFile().IsOpen());
        EXPECT_EQ(image->GetFile().GetSize(), 0u);
        EXPECT_EQ(image->Load(), IMI_E_NOTOPEN);
        ClearFileFaults();
    }

    // A failing read is the open's failure.
    const std::string path = dir.Write("camera.jpg", original);
    InjectFileFault(FileFault::Read, EIO);
    CImiMemFileIo file(path);
    EXPECT_EQ(file.Open(0), HResultFromErrno(EIO));
    EXPECT_FALSE(file.IsOpen());
    ClearFileFaults();
    // Unchanged, the same file opens whole.
    EXPECT_EQ(file.Open(0), S_OK);
    EXPECT_EQ(file.GetSize(), original.size());
}

// A file that holds fewer bytes than the size it reported when it was opened (cut as its read
// begins): the read ends early, and neither the file nor the image opens.
TEST_F(FileChangedUnderneath, AFileThatEndsBeforeItsSizeDoesNotOpen)
{
    const std::vector<std::uint8_t> bytes(4096, 'x');
    const std::string path = dir.Write("short.bin", bytes);
    const auto cutAtTheRead = [&path] {
        InjectFileAction(FileFault::Read, [&path] { ASSERT_EQ(::truncate(path.c_str(), 5), 0); });
    };

    cutAtTheRead();
    CImiMemFileIo file(path);
    EXPECT_EQ(file.Open(0), HRESULT_FROM_WIN32(ERROR_HANDLE_EOF));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.GetSize(), 0u);
    EXPECT_EQ(Units(file.GetLastWriteTime()), 0u);

    TestSupport::WriteFileBytes(path, bytes);
    cutAtTheRead();
    CImiPtr<CImiImage> image = CImiImage::CreateInstance();
    EXPECT_EQ(image->Open(path.c_str()), HRESULT_FROM_WIN32(ERROR_HANDLE_EOF));
    EXPECT_EQ(image->Load(), IMI_E_NOTOPEN);
    ClearFileFaults();
}

}  // namespace
}  // namespace IMILib::ImageTesting
