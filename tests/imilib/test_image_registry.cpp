// The registry object's image side: opening an image file, and exiv2's answers for Exif tags that
// the catalogue lacks, reached through the exiv2 group table.

#include "test_image_support.h"

#include "imilib/results.h"
#include "imilib/varint.h"
#include "imilib/varrational.h"
#include "imilib/vartext.h"
#include "support/images.h"

#include <exiv2/exiv2.hpp>

#include <sys/stat.h>

namespace IMILib::ImageTesting {
namespace {

class ImageRegistry : public ImageTest
{
};

TEST_F(ImageRegistry, OpenImageFileGivesAnOpenedImageOrNull)
{
    const std::string good = dir.Write("photo.jpg", TestSupport::MakeJpeg(8, 8, {1, 2, 3}));
    const std::string bad = dir.Write("photo.bad", {'n', 'o', ' ', 'i', 'm', 'a', 'g', 'e'});
    const std::string empty = dir.Write("empty.jpg", {});
    const std::string fifo = dir.FilePath("pipe.jpg");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    CImiPtr<CImiImage> image;
    for (const std::string& path : {dir.FilePath("missing.jpg"), dir.Path(), fifo, bad, empty, std::string()}) {
        SCOPED_TRACE(path);
        image = CImiImage::CreateInstance();
        EXPECT_EQ(&registry.OpenImageFile(image, path.c_str()), &image);
        EXPECT_FALSE(image);
    }
    registry.OpenImageFile(image, nullptr);
    EXPECT_FALSE(image);

    registry.OpenImageFile(image, good.c_str());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetRefCount(), 1u);
    EXPECT_EQ(image->GetFile().GetPath(), good);
    EXPECT_TRUE(image->GetFile().IsOpen());
    // Opened, not loaded.
    EXPECT_FALSE(image->GetMetadata());
}

TEST_F(ImageRegistry, ExifTextsFromExiv2ForTagsTheCatalogueLacks)
{
    struct Case {
        TagId id;
        const char* name;
        const char* title;
        bool displayable;
    };
    const Case cases[] = {
        // Catalogued: the node's name.
        {0x02010110, "Model", "Model", true},
        // exiv2 knows them: its label as name and title.
        {0x0202A434, "Lens Model", "Lens Model", true},
        {0x02028830, "Sensitivity Type", "Sensitivity Type", true},
        {0x02330112, "Orientation", "Orientation", true},
        // Nobody knows it.
        {0x02029999, "Unknown tag [02029999]", "Unknown tag [02029999]", false},
        // A group that the catalogue lacks, numbered by the exiv2 group table.
        {0x02340100, "Unknown tag [02340100]", "Unknown tag [02340100]", false},
        // A group number that the table does not hold.
        {0x02FE0001, "Unknown tag [02fe0001]", "Unknown tag [02fe0001]", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.id);
        CStringA out;
        EXPECT_EQ(registry.GetTagName(out, c.id), c.name);
        EXPECT_EQ(registry.GetTagTitle(out, c.id), c.title);
        EXPECT_EQ(registry.IsDisplayableTag(c.id), c.displayable);
    }
    CStringA description;
    EXPECT_EQ(registry.GetTagDescription(description, 0x0202A434),
              Exiv2::ExifKey("Exif.Photo.LensModel").tagDesc());
    EXPECT_FALSE(description.empty());
    EXPECT_EQ(registry.GetTagDescription(description, 0x02029999), "");
}

TEST_F(ImageRegistry, ExifValueTextsFromExiv2ForTagsTheCatalogueLacks)
{
    CStringA out;
    struct Case {
        TagId id;
        CImiVarPtr value;
        const char* text;
    };
    const Case cases[] = {
        // exiv2's own printing of the tag.
        {0x0202A460, CImiVarPtr(new CImiVarShort(1, 1)), "NonComposite"},
        // A group that only the exiv2 group table numbers (51, "Image3").
        {0x02330112, CImiVarPtr(new CImiVarShort(1, 1)), "top, left"},
        {0x0202A434, CImiVarPtr(new CImiVarAscii("Zoom 24-70", 0)), "Zoom 24-70"},
        {0x02029999, CImiVarPtr(new CImiVarLong(2, 7)), "7 7"},
        // exiv2 cannot take an empty value: the value's own text.
        {0x02029998, CImiVarPtr(new CImiVarLong()), ""},
        // Catalogued tags keep the node's display text.
        {0x02010112, CImiVarPtr(new CImiVarShort(1, 6)), nullptr},
        {0x02029999, nullptr, "<undefined>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.id);
        registry.GetValueText(out, c.id, c.value);
        if (c.text) {
            EXPECT_EQ(out, c.text);
        } else {
            CStringA display;
            static_cast<CTagsRegNodeTag*>(registry.GetTagNode(c.id))->FormatDisplay(c.value, display);
            EXPECT_EQ(out, display);
        }
    }
}

}  // namespace
}  // namespace IMILib::ImageTesting
