// Metadata blocks over a format's limit: exiv2 leaves Exif data out of a JPEG's 64 KB segment
// (and of every format that stores the same block) without a word, and writes PNG profile texts
// that it cannot read back. The save finds out before writing the new file and fails; data that a
// format never holds, and large data that fit, save as before.

#include "test_image_support.h"

#include "imilib/results.h"
#include "imilib/vartext.h"
#include "support/images.h"

#include <filesystem>
#include <functional>
#include <random>

namespace IMILib::ImageTesting {
namespace {

using TestSupport::Exiv2Contents;
using TestSupport::Exiv2Datum;
using TestSupport::Exiv2Metadata;
using TestSupport::UndefinedText;
using TestSupport::ValuesOf;

using Strings = std::vector<std::string>;

// A JPEG of noise, which no quality setting makes small.
std::vector<std::uint8_t> NoiseJpeg(int width, int height)
{
    TestSupport::TestPixels pixels{width, height,
                                   std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 3))};
    std::mt19937 random(7);
    for (std::uint8_t& channel : pixels.rgb)
        channel = static_cast<std::uint8_t>(random());
    return TestSupport::MakeJpeg(pixels, 100);
}

class MetadataLimits : public ImageTest
{
protected:
    static CImiVarPtr Ascii(const std::string& text) { return CImiVarPtr(new CImiVarAscii(text.c_str(), 0)); }
};

TEST_F(MetadataLimits, ASaveThatWouldLoseDataFailsAndWritesNothing)
{
    Exiv2Metadata camera = TestSupport::CameraLikeMetadata();
    // A maker note exiv2 cannot read into tags: one datum of 41,000 bytes, which fits beside the rest.
    Exiv2Metadata makerNote = camera;
    makerNote.exif.push_back({"Exif.Photo.MakerNote", UndefinedText(41000, 0x5A), "Undefined"});
    Exiv2Metadata bigThumbnail = camera;
    bigThumbnail.thumbnailBytes = NoiseJpeg(120, 90);
    ASSERT_GT(bigThumbnail.thumbnailBytes.size(), 32768u);
    ASSERT_LT(bigThumbnail.thumbnailBytes.size(), 60000u);

    struct Case
    {
        const char* name;
        const char* file;
        std::vector<std::uint8_t> bytes;
        std::function<void(CImiMetadata&)> edit;
        const char* lostKey;  // a key the new file would have lacked
    };
    const auto longModel = [](CImiMetadata& m) { m.SetValue(Id("/Exif/Image/Model"), Ascii(std::string(70000, 'M'))); };
    const auto twoLongTexts = [](CImiMetadata& m) {
        m.SetValue(Id("/Exif/Image/Artist"), Ascii(std::string(12000, 'A')));
        m.SetValue(Id("/Exif/Image/Copyright"), Ascii(std::string(12000, 'C')));
    };
    Exiv2Metadata modelOnly;
    modelOnly.exif = {{"Exif.Image.Model", "OX", ""}};
    const Case cases[] = {
        {"a 70,000-character model in a JPEG", "model.jpg", TestSupport::MakeJpegWithMetadata(camera), longModel,
         "Exif.Image.Model"},
        // exiv2 would write no Exif segment at all.
        {"a 70,000-character model in a JPEG that holds nothing else", "only.jpg",
         TestSupport::MakeJpegWithMetadata(modelOnly), longModel, "Exif.Image.Model"},
        {"two 12,000-character texts beside a 41,000-byte maker note", "makernote.jpg",
         TestSupport::MakeJpegWithMetadata(makerNote), twoLongTexts, "Exif.Photo.MakerNote"},
        {"a long text beside a thumbnail of 40 KB", "thumbnail.jpg", TestSupport::MakeJpegWithMetadata(bigThumbnail),
         [](CImiMetadata& m) { m.SetValue(Id("/Exif/Image/Artist"), Ascii(std::string(30000, 'A'))); },
         "Exif.Thumbnail.JPEGInterchangeFormat"},
        // The same Exif block goes into PNG and PSD files.
        {"a 70,000-character model in a PNG", "model.png", TestSupport::MakePngWithMetadata(camera), longModel,
         "Exif.Image.Model"},
        {"a 70,000-character model in a PSD", "model.psd",
         TestSupport::AddExiv2Metadata(TestSupport::MakePsd(TestSupport::SolidPixels(32, 24, {1, 2, 3})), camera),
         longModel, "Exif.Image.Model"},
        {"two long texts beside a maker note in a PNG", "makernote.png", TestSupport::MakePngWithMetadata(makerNote),
         twoLongTexts, "Exif.Photo.MakerNote"},
        // A PNG holds a profile of 64 KB or more in a text that exiv2 does not read back.
        {"IPTC of 90 KB in a PNG", "iptc.png", TestSupport::MakePngWithMetadata(camera),
         [](CImiMetadata& m) { m.SetValue(Id("/Iptc/Application/Caption"), Ascii(std::string(90000, 'c'))); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.bytes.empty());
        const std::string source = dir.Write(c.file, c.bytes);
        CImiPtr<CImiImage> image = Load(source);
        ASSERT_TRUE(image);
        c.edit(*image->GetMetadata());

        const std::string output = dir.FilePath(std::string("saved-") + c.file);
        EXPECT_EQ(image->Save(output.c_str()), IMI_E_METADATATOOLARGE);
        // Nothing of the new image reached the file.
        ASSERT_TRUE(std::filesystem::exists(output));
        EXPECT_EQ(std::filesystem::file_size(output), 0u);
        EXPECT_EQ(TestSupport::ReadFileBytes(source), c.bytes);
        if (c.lostKey) {
            EXPECT_NE(TestSupport::FindEntry(TestSupport::ReadExiv2Metadata(c.bytes).exif, c.lostKey), nullptr)
                << c.lostKey << " is in the file to begin with";
        }

        // The image is still whole: without the long values it saves with everything it holds.
        CImiMetadata& metadata = *image->GetMetadata();
        metadata.SetValue(Id("/Exif/Image/Model"), Ascii("OX-400"));
        metadata.SetValue(Id("/Exif/Image/Artist"), Ascii("A. Photographer"));
        metadata.SetValue(Id("/Exif/Image/Copyright"), Ascii("(c)"));
        metadata.SetValue(Id("/Iptc/Application/Caption"), Ascii("Boats"));
        ASSERT_EQ(image->Save(output.c_str()), S_OK);
        const Exiv2Contents saved = TestSupport::ReadExiv2Metadata(TestSupport::ReadFileBytes(output));
        EXPECT_EQ(ValuesOf(saved.exif, "Exif.Image.Model"), Strings{"OX-400"});
        if (c.lostKey) {
            EXPECT_NE(TestSupport::FindEntry(saved.exif, c.lostKey), nullptr) << c.lostKey;
        }
    }
}

TEST_F(MetadataLimits, LargeDataThatFitAndDataAFormatNeverHoldsSaveAsBefore)
{
    const Exiv2Metadata camera = TestSupport::CameraLikeMetadata();
    struct Case
    {
        const char* name;
        const char* file;
        std::vector<std::uint8_t> bytes;
        std::function<void(CImiMetadata&)> edit;
        std::vector<std::pair<const char*, std::size_t>> sizes;  // Exif keys and their counts afterwards, 0 for none
        std::size_t caption;  // the characters of the IPTC caption afterwards
    };
    const Case cases[] = {
        // A TIFF has no 64 KB segment.
        {"a 70,000-character model in a TIFF", "model.tif", TestSupport::MakeTiffWithMetadata(camera),
         [](CImiMetadata& m) { m.SetValue(Id("/Exif/Image/Model"), Ascii(std::string(70000, 'M'))); },
         {{"Exif.Image.Model", 70001}}, 33},
        {"a 50,000-character model that fits", "fits.jpg", TestSupport::MakeJpegWithMetadata(camera),
         [](CImiMetadata& m) { m.SetValue(Id("/Exif/Image/Model"), Ascii(std::string(50000, 'M'))); },
         {{"Exif.Image.Model", 50001}}, 33},
        // A JPEG's IPTC spreads over several segments.
        {"IPTC of 90 KB in a JPEG", "iptc.jpg", TestSupport::MakeJpegWithMetadata(camera),
         [](CImiMetadata& m) { m.SetValue(Id("/Iptc/Application/Caption"), Ascii(std::string(90000, 'c'))); }, {},
         90000},
        // exiv2 never writes IFD0's strip tags into a JPEG, nor a second image directory: that the
        // new file lacks them is no loss of this save.
        {"tags that a JPEG never holds", "laid.jpg",
         TestSupport::MakeJpegWithTiffLaidExif({{"Exif.Image.Model", "OX-400", ""},
                                                {"Exif.Image.PhotometricInterpretation", "2", ""},
                                                {"Exif.Image.RowsPerStrip", "24", ""},
                                                {"Exif.Image.Artist", "A. Photographer", ""}}),
         [](CImiMetadata& m) { m.SetValue(Id("/Exif/Image/Artist"), Ascii("B. Photographer")); },
         {{"Exif.Image.Model", 7}, {"Exif.Image.Artist", 16}, {"Exif.Image.PhotometricInterpretation", 0},
          {"Exif.Image.RowsPerStrip", 0}},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.bytes.empty());
        CImiPtr<CImiImage> image = LoadBytes(c.file, c.bytes);
        ASSERT_TRUE(image);
        c.edit(*image->GetMetadata());
        const std::string output = dir.FilePath(std::string("saved-") + c.file);
        ASSERT_EQ(image->Save(output.c_str()), S_OK);
        const Exiv2Contents saved = TestSupport::ReadExiv2Metadata(TestSupport::ReadFileBytes(output));
        for (const auto& [key, count] : c.sizes) {
            const TestSupport::Exiv2Entry* entry = TestSupport::FindEntry(saved.exif, key);
            EXPECT_EQ(entry ? static_cast<std::size_t>(entry->count) : 0u, count) << key;
        }
        const Strings caption = ValuesOf(saved.iptc, "Iptc.Application2.Caption");
        EXPECT_EQ(caption.empty() ? 0u : caption[0].size(), c.caption);
    }
}

}  // namespace
}  // namespace IMILib::ImageTesting
