// An XML import whose values would push a JPEG's Exif block past its 64 KB segment: exiv2 would
// drop tags without a word, so the save fails, the write-back replaces nothing and the command
// counts the file as failed.
#include "test_module_fixture.h"

#include "support/exiv2fixtures.h"
#include "support/images.h"

#include <sys/stat.h>

#include <filesystem>

namespace {

using namespace ModuleTesting;
using TestSupport::Exiv2Datum;
using TestSupport::Exiv2Metadata;
using TestSupport::UndefinedText;

class ExifTooLargeTest : public CommandModuleTest
{
protected:
    HRESULT Run(const std::vector<std::string>& paths, UINT offset)
    {
        CComPtr<IContextMenu> menu = MenuFor(paths);
        return Invoke(menu.Get(), offset);
    }

    std::vector<std::string> TemporaryFiles() const { return TestSupport::TemporaryFilesIn(dir_.Path()); }
};

TEST_F(ExifTooLargeTest, TheImportFailsAndTheImageStaysByteIdentical)
{
    struct Case
    {
        const char* name;
        std::vector<Exiv2Datum> image;     // the JPEG's Exif data
        std::vector<Exiv2Datum> exchange;  // those of the TIFF whose XML export is imported
    };
    // What a camera writes, with its thumbnail: the maker note and the two texts fit only alone.
    const std::vector<Exiv2Datum> camera = TestSupport::CameraLikeMetadata().exif;
    std::vector<Exiv2Datum> withMakerNote = camera;
    withMakerNote.push_back({"Exif.Photo.MakerNote", UndefinedText(41000, 0x5A), "Undefined"});
    const Case cases[] = {
        {"a 70,000-character model", camera, {{"Exif.Image.Model", std::string(70000, 'M'), ""}}},
        {"two 12,000-character texts beside a 41,000-byte maker note", withMakerNote,
         {{"Exif.Image.Artist", std::string(12000, 'A'), ""}, {"Exif.Image.Copyright", std::string(12000, 'C'), ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A TIFF holds values of any size; the module's own export of it is the exchange file.
        Exiv2Metadata exchange;
        exchange.exif = c.exchange;
        const std::string source = dir_.Write("source.tif", TestSupport::MakeTiffWithMetadata(exchange));
        ASSERT_EQ(Run({source}, kCommandExportXml), S_OK);
        const std::string xml = source + ".xml";
        ASSERT_TRUE(std::filesystem::exists(xml));

        Exiv2Metadata m = TestSupport::CameraLikeMetadata();
        m.exif = c.image;
        const std::vector<std::uint8_t> original = TestSupport::MakeJpegWithMetadata(m);
        const std::string image = dir_.Write("photo.jpg", original);
        struct stat before{};
        ASSERT_EQ(::stat(image.c_str(), &before), 0);

        QueueOpenFileAnswer(xml);
        ClearPlatformEvents();
        EXPECT_EQ(Run({image}, kCommandImportXml), E_FAIL);
        const std::vector<PlatformEvent> boxes = MessageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "1 of 1 files could not be processed.");
        EXPECT_EQ(boxes[0].caption, "Varnolix Pro");
        EXPECT_EQ(boxes[0].style, MB_OK | MB_ICONEXCLAMATION);

        EXPECT_EQ(TestSupport::ReadFileBytes(image), original);
        struct stat after{};
        ASSERT_EQ(::stat(image.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino) << "the image was not replaced";
        EXPECT_TRUE(TemporaryFiles().empty()) << "a temporary file was left";
    }
}

// Beside a JPEG that the same import fits into, the large file alone is counted.
TEST_F(ExifTooLargeTest, OnlyTheFileThatWouldLoseDataFails)
{
    Exiv2Metadata exchange;
    exchange.exif = {{"Exif.Image.Artist", std::string(30000, 'A'), ""}};
    const std::string source = dir_.Write("source.tif", TestSupport::MakeTiffWithMetadata(exchange));
    ASSERT_EQ(Run({source}, kCommandExportXml), S_OK);

    Exiv2Metadata small;
    small.exif = {{"Exif.Image.Model", "OX-400", ""}};
    Exiv2Metadata large = small;
    large.exif.push_back({"Exif.Photo.MakerNote", UndefinedText(41000, 0x5A), "Undefined"});
    const std::vector<std::uint8_t> largeBytes = TestSupport::MakeJpegWithMetadata(large);
    const std::string fits = dir_.Write("fits.jpg", TestSupport::MakeJpegWithMetadata(small));
    const std::string fails = dir_.Write("fails.jpg", largeBytes);

    QueueOpenFileAnswer(source + ".xml");
    ClearPlatformEvents();
    EXPECT_EQ(Run({fits, fails}, kCommandImportXml), E_FAIL);
    const std::vector<PlatformEvent> boxes = MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "1 of 2 files could not be processed.");
    EXPECT_EQ(TestSupport::ReadFileBytes(fails), largeBytes);
    const TestSupport::Exiv2Contents imported = TestSupport::ReadExiv2Metadata(TestSupport::ReadFileBytes(fits));
    EXPECT_EQ(TestSupport::ValuesOf(imported.exif, "Exif.Image.Artist"),
              std::vector<std::string>{std::string(30000, 'A')});
    EXPECT_TRUE(TemporaryFiles().empty());
}

}  // namespace
