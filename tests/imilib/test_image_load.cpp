// Opening and loading images: the items, their classes, groups and order, the thumbnail, the
// aperture made from the F-number, tags outside the catalogue, and the failures of opening.

#include "test_image_support.h"

#include "catalogue/exiv2_groups.h"
#include "imilib/codec/bitmap.h"
#include "imilib/results.h"
#include "imilib/vardatetime.h"
#include "imilib/vargps.h"
#include "imilib/varint.h"
#include "imilib/varrational.h"
#include "imilib/vartext.h"
#include "support/images.h"

#include <exiv2/exiv2.hpp>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

namespace IMILib::ImageTesting {
namespace {

using TestSupport::Exiv2Datum;
using TestSupport::Exiv2Metadata;
using TestSupport::FixtureThumbnail;

// The camera's metadata without its aperture (so that loading makes one from the F-number),
// with a dataset the catalogue lacks and a property of a namespace it lacks.
Exiv2Metadata CameraWithoutAperture()
{
    Exiv2Metadata m = TestSupport::CameraLikeMetadata();
    std::erase_if(m.exif, [](const Exiv2Datum& d) { return d.key == "Exif.Photo.ApertureValue"; });
    // This dataset must vanish on loading; the test looks for it as 0x030200DD.
    m.iptc.push_back({"Iptc.Application2.0x00dd", "not catalogued", "String"});
    m.xmpNamespaces = {{"http://example.org/ns/zz/", "zz"}};
    // Since the catalogue has no number for this namespace, the test finds the property under
    // identifier 0.
    m.xmp.push_back({"Xmp.zz.Thing", "abc", ""});
    return m;
}

// Any format name other than tif and png gives a JPEG.
std::vector<std::uint8_t> MakeFile(const std::string& format, const Exiv2Metadata& m)
{
    if (format == "tif")
        return TestSupport::MakeTiffWithMetadata(m);
    if (format == "png")
        return TestSupport::MakePngWithMetadata(m);
    return TestSupport::MakeJpegWithMetadata(m);
}

struct ItemView
{
    TagId id;
    // Null for an item that has no value object.
    const CImiClassDescriptor* cls;
    std::uint32_t changed;
};

std::vector<ItemView> Items(const CImiMetadata& metadata)
{
    std::vector<ItemView> items;
    // The position is advanced in place and becomes null behind the last item, which ends the
    // loop.
    for (POSITION pos = metadata.GetFirstItemPosition(); pos; metadata.GetNextItemPosition(pos)) {
        const CImiMetadataItem& item = metadata.GetItemAt(pos);
        items.push_back({item.GetTagId(), item.GetValue() ? item.GetValue()->GetClassDescriptor() : nullptr,
                         item.IsChanged()});
    }
    return items;
}

class ImageLoadTest : public ImageTest, public ::testing::WithParamInterface<const char*>
{
};

// Walks the whole item list once with a running index, so it pins the order of the families as
// well as their content: file items, Exif, the made aperture, Iptc, Xmp. A loader that added items
// in another order would fail here even with every value right.
TEST_P(ImageLoadTest, FamiliesInTheirOrderWithTheCataloguedClasses)
{
    const std::string format = GetParam();
    const std::vector<std::uint8_t> bytes = MakeFile(format, CameraWithoutAperture());
    CImiPtr<CImiImage> image = LoadBytes("camera." + format, bytes);
    ASSERT_TRUE(image);
    const CImiMetadata& metadata = *image->GetMetadata();
    const std::vector<ItemView> items = Items(metadata);
    // More than the eight file items must exist, because the loop below indexes them directly.
    ASSERT_GT(items.size(), 8u);

    // The file items first, in their order, flagged as changed.
    const struct {
        const char* path;
        const CImiClassDescriptor& cls;
    } fileItems[] = {
        {"/File/Main/FilePath", CImiVarAscii::s_classDescriptor},
        {"/File/Main/FileName", CImiVarAscii::s_classDescriptor},
        {"/File/Main/FileLocation", CImiVarAscii::s_classDescriptor},
        {"/File/Main/FileExtension", CImiVarAscii::s_classDescriptor},
        {"/File/Main/FileSize", CImiVarLong::s_classDescriptor},
        {"/File/Main/DateCreation", CImiVarSysDateTime::s_classDescriptor},
        {"/File/Main/DateLastAccess", CImiVarSysDateTime::s_classDescriptor},
        {"/File/Main/DateLastWrite", CImiVarSysDateTime::s_classDescriptor},
    };
    for (std::size_t i = 0; i < std::size(fileItems); ++i) {
        SCOPED_TRACE(fileItems[i].path);
        EXPECT_EQ(items[i].id, Id(fileItems[i].path));
        EXPECT_EQ(items[i].cls, &fileItems[i].cls);
        // The flag marks items that loading made itself, here and for the aperture below; items
        // read from the file's metadata have 0.
        EXPECT_EQ(items[i].changed, 1u);
    }
    EXPECT_EQ(TextOf(metadata, "/File/Main/FileExtension"), format);
    EXPECT_EQ(TextOf(metadata, "/File/Main/FileSize"), std::to_string(bytes.size()));

    // Then Exif in exiv2's order, the aperture made from the F-number, Iptc, Xmp.
    std::vector<std::pair<std::uint32_t, std::uint16_t>> exiv2Order;
    // The expected order comes from exiv2's own reading of the same bytes, so the check holds for
    // each container without a list per format.
    for (const TestSupport::Exiv2Entry& entry : TestSupport::ReadExiv2Metadata(bytes).exif) {
        const Exiv2::ExifKey key(entry.key);
        exiv2Order.emplace_back(catalogue::Exiv2GroupNumber(key.groupName()), key.tag());
    }
    std::vector<std::pair<std::uint32_t, std::uint16_t>> loadedOrder;
    std::size_t i = 8;
    // An id holds the group in bits 16 to 23 and the tag in the low 16 bits: 0x02010112 is group
    // 1, tag 0x0112. The loop stops at the first changed Exif item, which has to be the made
    // aperture.
    for (; i < items.size() && GetTagIdFamily(items[i].id) == kFamilyExif && items[i].changed == 0; ++i)
        loadedOrder.emplace_back((items[i].id >> 16) & 0xFF, items[i].id & 0xFFFF);
    EXPECT_EQ(loadedOrder, exiv2Order);
    ASSERT_LT(i, items.size());
    EXPECT_EQ(items[i].id, Id("/Exif/Photo/Aperture"));
    EXPECT_EQ(items[i].changed, 1u);
    // The F-number is 28/5 = 5.6, and 2 * log2(5.6) is about 4.97. Rounded to one decimal that is
    // 5.0, stored unreduced as 50/10.
    EXPECT_EQ(RationalOf(metadata, "/Exif/Photo/Aperture"), (ImiRational{50, 10}));
    for (++i; i < items.size() && GetTagIdFamily(items[i].id) == kFamilyIptc; ++i)
        EXPECT_EQ(items[i].changed, 0u);
    // Whatever is left must be Xmp; id 0 is allowed for the property of the unknown namespace.
    for (; i < items.size(); ++i) {
        EXPECT_TRUE(GetTagIdFamily(items[i].id) == kFamilyXmp || items[i].id == 0) << std::hex << items[i].id;
        EXPECT_EQ(items[i].changed, 0u);
    }

    const struct {
        const char* path;
        // The upper half of the item's id, family and group together: 0x201 is family 2, group 1.
        std::uint16_t group;
        const CImiClassDescriptor& cls;
        // Null where only the group and class are checked.
        const char* text;
    } expected[] = {
        {"/Exif/Image/Model", 0x201, CImiVarAscii::s_classDescriptor, "OX-400"},
        {"/Exif/Image/Orientation", 0x201, CImiVarShort::s_classDescriptor, "1"},
        {"/Exif/Photo/FNumber", 0x202, CImiVarRational::s_classDescriptor, "28/5"},
        {"/Exif/Photo/ExposureBias", 0x202, CImiVarSRational::s_classDescriptor, "-1/3"},
        {"/Exif/Photo/ExifVersion", 0x202, CImiVarUndefined::s_classDescriptor, nullptr},
        {"/Exif/Photo/DateTimeOriginal", 0x202, CImiVarExifDateTime::s_classDescriptor, nullptr},
        {"/Exif/Photo/UserComment", 0x202, CImiVarExifComment::s_classDescriptor, "Morning light"},
        {"/Exif/Gps/Latitude", 0x203, CImiVarExifGpsCoord::s_classDescriptor, nullptr},
        {"/Exif/Gps/LatitudeRef", 0x203, CImiVarAscii::s_classDescriptor, "N"},
        {"/Exif/Iop/InteroperabilityIndex", 0x204, CImiVarAscii::s_classDescriptor, "R98"},
        {"/Exif/Thumbnail/Compression", 0x205, CImiVarShort::s_classDescriptor, "6"},
        {"/Iptc/Application/DateCreated", 0x302, CImiVarIptcDate::s_classDescriptor, nullptr},
        {"/Iptc/Application/City", 0x302, CImiVarAscii::s_classDescriptor, "Lakeside"},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.path);
        const POSITION pos = metadata.FindItem(Id(e.path));
        ASSERT_TRUE(pos);
        const CImiMetadataItem& item = metadata.GetItemAt(pos);
        EXPECT_EQ(item.GetGroupId(), e.group);
        EXPECT_TRUE(IsOfClass(item.GetValue().Get(), e.cls)) << item.GetValue()->GetClassDescriptor()->name;
        if (e.text) {
            EXPECT_EQ(TextOf(metadata, e.path), e.text);
        }
    }

    // Repeated datasets each give an item, in the file's order; unknown datasets none.
    std::vector<std::string> keywords;
    const TagId keywordsId = Id("/Iptc/Application/Keywords");
    // Passing the last position continues the search behind it; without it the loop would find the
    // first keyword for ever.
    for (POSITION pos = metadata.FindItem(keywordsId); pos; pos = metadata.FindItem(keywordsId, pos)) {
        CStringA text;
        metadata.GetItemAt(pos).GetValue()->ToString(text, 0);
        keywords.push_back(text);
    }
    EXPECT_EQ(keywords, (std::vector<std::string>{"harbour", "dawn", "boats"}));
    EXPECT_FALSE(metadata.FindItem(0x030200DD));

    // Xmp: catalogued arrays and texts by the property maps; an unknown namespace gives id 0.
    const POSITION title = metadata.FindItem(0x0401000D);
    ASSERT_TRUE(title);
    EXPECT_TRUE(IsOfClass(metadata.GetItemAt(title).GetValue().Get(), CImiVarXmpArray::s_classDescriptor));
    // Xmp items carry their property name as well, which is all that identifies a property with id
    // 0.
    EXPECT_EQ(metadata.GetItemAt(title).GetKeyName(), "title");
    const POSITION rating = metadata.FindItem(0x04020009);
    ASSERT_TRUE(rating);
    EXPECT_TRUE(IsOfClass(metadata.GetItemAt(rating).GetValue().Get(), CImiVarXmpText::s_classDescriptor));
    const POSITION unknown = metadata.FindItem(0);
    ASSERT_TRUE(unknown);
    const CImiMetadataItem& thing = metadata.GetItemAt(unknown);
    EXPECT_EQ(thing.GetKeyName(), "Thing");
    EXPECT_TRUE(IsOfClass(thing.GetValue().Get(), CImiVarXmpText::s_classDescriptor));
    EXPECT_FALSE(thing.HasValue());  // identifier 0 belongs to no family
    // The final 1 is the item with id 0: it counts in the total but in none of the four families.
    EXPECT_EQ(metadata.GetItemCount(kFamilyXmp), metadata.GetItemCount() - metadata.GetItemCount(kFamilyFile) -
                                                      metadata.GetItemCount(kFamilyExif) -
                                                      metadata.GetItemCount(kFamilyIptc) - 1);

    ASSERT_TRUE(image->GetThumbnail());
    EXPECT_TRUE(IsOfClass(image->GetThumbnail().Get(), CImiThumbnailCompressed::s_classDescriptor));
}

// Each container runs the same test, so loading must give the same items and classes whatever the
// file format.
INSTANTIATE_TEST_SUITE_P(Formats, ImageLoadTest, ::testing::Values("jpg", "tif", "png"));

class ImageLoad : public ImageTest
{
};

TEST_F(ImageLoad, ThumbnailsByTheirForm)
{
    enum class Kind { None, Compressed, Uncompressed };
    struct Case {
        const char* name;
        // Built inside the loop, so that a failure while making the file is reported under the
        // name of its row.
        std::function<std::vector<std::uint8_t>()> make;
        Kind kind;
        // Tells whether the file has a thumbnail at all. The last row has one that cannot be
        // decoded, so HasExifThumbnail is true while GetThumbnail gives nothing.
        bool inFile;
        std::uint32_t width, height;
    };
    const auto withThumbnail = [](FixtureThumbnail form, std::vector<std::uint8_t> raw = {}) {
        Exiv2Metadata m;
        m.exif = {{"Exif.Image.Model", "OX-400", ""}};
        m.thumbnail = form;
        m.thumbnailBytes = std::move(raw);
        return m;
    };
    const Case cases[] = {
        {"jpeg thumbnail", [&] { return TestSupport::MakeJpegWithMetadata(withThumbnail(FixtureThumbnail::Jpeg)); },
         Kind::Compressed, true, 16, 12},
        {"tiff-form thumbnail in a jpeg",
         [&] { return TestSupport::MakeJpegWithMetadata(withThumbnail(FixtureThumbnail::Tiff)); }, Kind::Uncompressed,
         true, 16, 12},
        {"tiff-form thumbnail in a tiff",
         [&] { return TestSupport::MakeTiffWithMetadata(withThumbnail(FixtureThumbnail::Tiff)); }, Kind::Uncompressed,
         true, 16, 12},
        {"no thumbnail", [&] { return TestSupport::MakeJpegWithMetadata(withThumbnail(FixtureThumbnail::None)); },
         Kind::None, false, 0, 0},
        {"thumbnail that does not decode",
         [&] {
             // The table segment announces 0x43 = 67 bytes but has three before the end marker, so
             // the data starts like a JPEG and still cannot be decoded.
             return TestSupport::MakeJpegWithMetadata(
                 withThumbnail(FixtureThumbnail::Jpeg, {0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x43, 1, 2, 3, 0xFF, 0xD9}));
         },
         Kind::None, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t> bytes = c.make();
        const TestSupport::Exiv2Contents contents = TestSupport::ReadExiv2Metadata(bytes);
        // Checks the test file itself: if exiv2 saw another form here, the row would exercise the
        // wrong thumbnail class.
        if (c.kind == Kind::Uncompressed) {
            EXPECT_EQ(contents.thumbnailExtension, ".tif");
        }
        // The TIFF rows use the jpg name too, so the format has to be recognised by content, not
        // by extension.
        CImiPtr<CImiImage> image = LoadBytes("thumbnail.jpg", bytes);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->HasExifThumbnail(), c.inFile);
        const CImiPtr<CImiThumbnail> thumbnail = image->GetThumbnail();
        if (c.kind == Kind::None) {
            EXPECT_FALSE(thumbnail);
            continue;
        }
        ASSERT_TRUE(thumbnail);
        EXPECT_TRUE(IsOfClass(thumbnail.Get(), c.kind == Kind::Compressed ? CImiThumbnailCompressed::s_classDescriptor
                                                                          : CImiThumbnailUncompressed::s_classDescriptor));
        EXPECT_EQ(thumbnail->GetBitmap().GetWidth(), c.width);
        EXPECT_EQ(thumbnail->GetBitmap().GetHeight(), c.height);
        // Top left red, bottom right white, as the fixture drew them.
        const std::uint8_t* topLeft = thumbnail->GetBitmap().GetPixel(0, 0);
        const std::uint8_t* bottomRight = thumbnail->GetBitmap().GetPixel(c.width - 1, c.height - 1);
        // Limits instead of exact values, because JPEG compression shifts colours. The second
        // channel tells the corners apart: low in red, high in white. A picture that was flipped
        // or had its channels swapped would fail.
        EXPECT_GT(topLeft[0], 200);
        EXPECT_LT(topLeft[1], 60);
        EXPECT_GT(bottomRight[1], 200);
    }
}

TEST_F(ImageLoad, WithoutExifThereIsNeitherThumbnailNorAperture)
{
    Exiv2Metadata m;
    m.iptc = {{"Iptc.Application2.City", "Lakeside", ""}};
    // An F-number in Xmp alone must not lead to an aperture; only the Exif one counts.
    m.xmp = {{"Xmp.exif.FNumber", "28/10", ""}};
    CImiPtr<CImiImage> image = LoadBytes("bare.jpg", TestSupport::MakeJpegWithMetadata(m));
    ASSERT_TRUE(image);
    const CImiMetadata& metadata = *image->GetMetadata();
    EXPECT_EQ(metadata.GetItemCount(kFamilyExif), 0);
    EXPECT_EQ(metadata.GetItemCount(kFamilyIptc), 1);
    EXPECT_EQ(metadata.GetItemCount(kFamilyXmp), 1);
    EXPECT_FALSE(image->GetThumbnail());
    EXPECT_FALSE(image->HasExifThumbnail());
    EXPECT_EQ(TextOf(metadata, "/Exif/Photo/Aperture"), "<none>");
}

// The aperture is 2 * log2(F-number), rounded to one decimal and stored over 10: 2.8 gives 2.97,
// so 30/10, and 5.6 gives 4.97, so 50/10. F/1 gives 0/10, a real value that differs from the 0/0
// of a missing aperture.
TEST_F(ImageLoad, ApertureFromTheFNumber)
{
    struct Case {
        const char* fNumber;   // null: none in the file
        const char* aperture;  // null: none in the file
        ImiRational expected;  // the loaded aperture, unreduced; 0/0 without one
        // 1 only for an aperture that loading made; one read from the file stays unchanged, and
        // rows without any have 0.
        std::uint32_t changed;
    };
    const Case cases[] = {
        {"28/10", nullptr, {30, 10}, 1},
        {"4/1", nullptr, {40, 10}, 1},
        {"56/10", nullptr, {50, 10}, 1},
        {"1/1", nullptr, {0, 10}, 1},
        // No number for an F-number below 1, of 0 or infinite.
        {"95/100", nullptr, {0, 0}, 0},
        {"0/1", nullptr, {0, 0}, 0},
        {"5/0", nullptr, {0, 0}, 0},
        // The file's own aperture is kept as it is.
        {"28/10", "4970854/1000000", {4970854, 1000000}, 0},
        {nullptr, nullptr, {0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fNumber ? c.fNumber : "no F-number");
        Exiv2Metadata m;
        // The model keeps Exif data in every file, so the last row tests Exif without an F-number
        // rather than a file without Exif.
        m.exif = {{"Exif.Image.Model", "OX-400", ""}};
        if (c.fNumber)
            m.exif.push_back({"Exif.Photo.FNumber", c.fNumber, ""});
        if (c.aperture)
            m.exif.push_back({"Exif.Photo.ApertureValue", c.aperture, ""});
        CImiPtr<CImiImage> image = LoadBytes("aperture.jpg", TestSupport::MakeJpegWithMetadata(m));
        ASSERT_TRUE(image);
        const CImiMetadata& metadata = *image->GetMetadata();
        EXPECT_EQ(RationalOf(metadata, "/Exif/Photo/Aperture"), c.expected);
        // A made aperture must never stand beside the file's own.
        EXPECT_LE(CountOf(metadata, Id("/Exif/Photo/Aperture")), 1);
        // Rows without an aperture have no item whose flag could be checked.
        if (const POSITION pos = metadata.FindItem(Id("/Exif/Photo/Aperture"))) {
            EXPECT_EQ(metadata.GetItemAt(pos).IsChanged(), c.changed);
        }
    }
}

// The type stored in the file decides the class, not the type the catalogue gives the tag:
// ImageWidth stored as a SHORT loads as CImiVarShort, Orientation stored as a LONG as CImiVarLong.
// Converting to the catalogued type instead would fail these rows.
TEST_F(ImageLoad, TagsOutsideTheCatalogue)
{
    Exiv2Metadata m;
    m.exif = {
        {"Exif.Photo.LensModel", "Zoom 24-70", ""},      // exiv2 knows it, the catalogue does not
        {"Exif.Photo.0x9999", "7 8", "Long"},             // nobody knows it
        {"Exif.Photo.SensitivityType", "2", ""},
        {"Exif.Image.ImageWidth", "32", "Short"},         // a SHORT under a LONG tag
        {"Exif.Image.Orientation", "6", "Long"},          // a LONG under a SHORT tag
        {"Exif.Image.XResolution", "72", "Short"},        // a SHORT under a RATIONAL tag
    };
    m.iptc = {{"Iptc.Application2.0x00dd", "x", "String"}, {"Iptc.Application2.City", "Lakeside", ""}};
    m.xmpNamespaces = {{"http://example.org/ns/zz/", "zz"}};
    m.xmp = {
        {"Xmp.zz.Bag", "one", "XmpBag"},
        {"Xmp.zz.Bag", "two", "XmpBag"},
        {"Xmp.zz.Bag", "three", "XmpBag"},
        {"Xmp.dc.subject", "harbour", "XmpBag"},
        {"Xmp.dc.subject", "dawn", "XmpBag"},
        {"Xmp.dc.title", "lang=de-DE Hafen", "LangAlt"},
        {"Xmp.dc.title", "lang=x-default Harbour", "LangAlt"},
        {"Xmp.dc.Unlisted", "u", "XmpText"},
        {"Xmp.MicrosoftPhoto.LensModel", "Zoom", "XmpText"},
    };
    // The path is kept because the same file is loaded a second time below.
    const std::string path = dir.Write("outside.jpg", TestSupport::MakeJpegWithMetadata(m));
    CImiPtr<CImiImage> image = Load(path);
    ASSERT_TRUE(image);
    const CImiMetadata& metadata = *image->GetMetadata();

    // Gives an empty pointer when the id is absent, so that the callers can assert on it.
    const auto valueOf = [&](TagId id) {
        const POSITION pos = metadata.FindItem(id);
        return pos ? metadata.GetItemAt(pos).GetValue() : CImiVarPtr();
    };
    const auto textOf = [&](TagId id) {
        // Stays in place when the item is missing, so a missing item and an empty text read
        // differently.
        CStringA text = "<none>";
        if (const CImiVarPtr value = valueOf(id))
            value->ToString(text, 0);
        return text;
    };
    struct Case {
        TagId id;
        const CImiClassDescriptor& cls;
        const char* text;
    };
    const Case cases[] = {
        {0x0202A434, CImiVarAscii::s_classDescriptor, "Zoom 24-70"},
        {0x02029999, CImiVarLong::s_classDescriptor, "7 8"},
        {0x02028830, CImiVarShort::s_classDescriptor, "2"},
        {0x02010100, CImiVarShort::s_classDescriptor, "32"},
        {0x02010112, CImiVarLong::s_classDescriptor, "6"},
        {0x0201011A, CImiVarShort::s_classDescriptor, "72"},
        {0x0302005A, CImiVarAscii::s_classDescriptor, "Lakeside"},
        // An unknown namespace's bag: every item of it, not as many characters as it has items.
        {0x00000000, CImiVarXmpText::s_classDescriptor, "one, two, three"},
        {0x0401000C, CImiVarXmpArray::s_classDescriptor, "harbour; dawn"},
        // A language alternative: the default text first.
        {0x0401000D, CImiVarXmpArray::s_classDescriptor, "Harbour; Hafen"},
        // Group 16 answers to exiv2's prefix "MicrosoftPhoto".
        {0x04100007, CImiVarXmpText::s_classDescriptor, "Zoom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.id);
        const CImiVarPtr value = valueOf(c.id);
        ASSERT_TRUE(value);
        EXPECT_TRUE(IsOfClass(value.Get(), c.cls)) << value->GetClassDescriptor()->name;
        EXPECT_EQ(textOf(c.id), c.text);
    }
    // Unknown Iptc datasets are dropped, whereas unknown Exif tags such as 0x9999 above are kept
    // under their own number.
    EXPECT_FALSE(metadata.FindItem(0x030200DD));

    // A name that the schema's map lacks gets a number of its own, the same on every load.
    TagId unlisted = 0;
    // Searched by name, since the number it was given is not known beforehand.
    for (POSITION pos = metadata.GetFirstItemPosition(kFamilyXmp); pos; metadata.GetNextItemPosition(pos, kFamilyXmp)) {
        if (metadata.GetItemAt(pos).GetKeyName() == "Unlisted")
            unlisted = metadata.GetItemAt(pos).GetTagId();
    }
    // The property keeps the family and group of its known namespace. Its number lies in the upper
    // half of the range, apart from catalogued numbers such as 0x000C.
    EXPECT_EQ(unlisted >> 16, 0x0401u);
    EXPECT_GE(unlisted & 0xFFFF, 0x8000u);
    EXPECT_TRUE(IsOfClass(valueOf(unlisted).Get(), CImiVarXmpText::s_classDescriptor));
    // A separate image object has to give the same number to the same name, or an id kept from one
    // load would miss the item in the next.
    CImiPtr<CImiImage> again = Load(path);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->GetMetadata()->FindItem(unlisted));
}

TEST_F(ImageLoad, OpenFailsWithTheFileCodeAndLeavesTheFileAlone)
{
    // Opening a pipe without a writer for reading normally blocks, so a loader that did not look
    // at the file type first could hang here.
    const std::string fifo = dir.FilePath("pipe.jpg");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string empty = dir.Write("empty.jpg", {});
    const std::string text = dir.Write("text.jpg", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'});
    struct Case {
        std::string path;
        HRESULT expected;
    };
    const Case cases[] = {
        {dir.FilePath("missing.jpg"), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)},
        {dir.Path(), HRESULT_FROM_WIN32(ERROR_FILE_INVALID)},
        {fifo, HRESULT_FROM_WIN32(ERROR_FILE_INVALID)},
        {empty, HRESULT_FROM_WIN32(ERROR_FILE_INVALID)},
        // exiv2 knows no such image type.
        {text, IMI_E_NOTOPEN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        CImiPtr<CImiImage> image = CImiImage::CreateInstance();
        EXPECT_EQ(image->Open(c.path.c_str()), c.expected);
        // A failed Open leaves the image closed: Load is refused, and there is no metadata object,
        // not even an empty one.
        EXPECT_EQ(image->Load(), IMI_E_NOTOPEN);
        EXPECT_FALSE(image->GetMetadata());
    }
    // Opening must neither create a missing file nor write to a refused one; the text still has
    // its 11 bytes.
    EXPECT_FALSE(std::filesystem::exists(dir.FilePath("missing.jpg")));
    EXPECT_EQ(std::filesystem::file_size(empty), 0u);
    EXPECT_EQ(TestSupport::ReadFileBytes(text).size(), 11u);
}

TEST_F(ImageLoad, LoadAndDecodeNeedAnOpenImage)
{
    CImiPtr<CImiImage> image = CImiImage::CreateInstance();
    CImiBitmap bitmap;
    EXPECT_EQ(image->Load(), IMI_E_NOTOPEN);
    EXPECT_EQ(image->DecodeImage(bitmap), IMI_E_NOTOPEN);
    EXPECT_EQ(image->Save(dir.FilePath("out.jpg").c_str()), IMI_E_NOTOPEN);
    // The refused Save must not leave an empty target file behind.
    EXPECT_FALSE(std::filesystem::exists(dir.FilePath("out.jpg")));

    // A second open keeps the file that was read, and its path.
    const std::string first = dir.Write("first.jpg", TestSupport::MakeJpeg(8, 8, {1, 2, 3}));
    const std::string second = dir.Write("second.jpg", TestSupport::MakeJpeg(8, 8, {1, 2, 3}));
    ASSERT_EQ(image->Open(first.c_str()), S_OK);
    // An image must be closed before it can open another file. The refused call changes nothing,
    // as the path shows.
    EXPECT_EQ(image->Open(second.c_str()), IMI_E_ALREADYOPEN);
    EXPECT_EQ(image->GetFile().GetPath(), first);

    // After Close nothing is open any more.
    image->Close();
    EXPECT_EQ(image->Load(), IMI_E_NOTOPEN);
    // The same object can be used again after Close.
    EXPECT_EQ(image->Open(second.c_str()), S_OK);
    EXPECT_EQ(image->Load(), S_OK);
}

TEST_F(ImageLoad, MetadataThatExiv2CannotReadLeavesTheFileItems)
{
    // A JPEG that ends inside its first segment: exiv2 opens it and fails to read it.
    const std::vector<std::uint8_t> cut = {0xFF, 0xD8, 0xFF, 0xE1, 0x00, 0x40, 'E', 'x', 'i', 'f'};
    // Opening succeeds because the start of a JPEG is there. The segment promises 0x40 = 64 bytes
    // and has four after its length, so only Load runs into the end.
    CImiPtr<CImiImage> image = Open(dir.Write("cut.jpg", cut));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Load(), IMI_E_READMETADATA);
    ASSERT_TRUE(image->GetMetadata());
    // The eight file items come from the file system and survive the failure, so a caller can
    // still show them after IMI_E_READMETADATA.
    EXPECT_EQ(image->GetMetadata()->GetItemCount(), 8);
    EXPECT_EQ(image->GetMetadata()->GetItemCount(kFamilyFile), 8);
    CImiBitmap bitmap;
    EXPECT_EQ(image->DecodeImage(bitmap), IMI_E_DECODE);
}

TEST_F(ImageLoad, FileItemsOfARelativePath)
{
    const std::vector<std::uint8_t> bytes = TestSupport::MakeJpeg(32, 24, {10, 20, 30});
    // Two dots and capitals: the extension starts at the last dot and keeps its case, so JPG is
    // expected.
    const std::string path = dir.Write("Holiday.Photo.JPG", bytes);
    // The working directory belongs to the whole process, so it is saved here and put back for the
    // tests that follow.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    CImiPtr<CImiImage> image = Load("Holiday.Photo.JPG");
    // Restored before the assertion below, which would leave the test early and skip it.
    std::filesystem::current_path(previous);
    ASSERT_TRUE(image);
    const CImiMetadata& metadata = *image->GetMetadata();
    // The relative name must have been made absolute while loading.
    EXPECT_EQ(TextOf(metadata, "/File/Main/FilePath"), path);
    EXPECT_EQ(TextOf(metadata, "/File/Main/FileName"), "Holiday.Photo.JPG");
    // The location ends in a slash, so location and name together give the path.
    EXPECT_EQ(TextOf(metadata, "/File/Main/FileLocation"), dir.Path() + "/");
    EXPECT_EQ(TextOf(metadata, "/File/Main/FileExtension"), "JPG");
    EXPECT_EQ(TextOf(metadata, "/File/Main/FileSize"), std::to_string(bytes.size()));

    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    const CImiVarPtr written = metadata.GetValue(Id("/File/Main/DateLastWrite"));
    ASSERT_TRUE(written);
    const COleDateTime expected = COleDateTime::FromUnixTime(info.st_mtime);
    const COleDateTime loaded = static_cast<const CImiVarSysDateTime&>(*written).GetDateTime();
    EXPECT_EQ(loaded.GetStatus(), COleDateTime::valid);
    // Dates count in days, so the tolerance of 1/86400 is one second; st_mtime has whole seconds,
    // while the loaded time may hold a fraction.
    EXPECT_NEAR(static_cast<double>(loaded), static_cast<double>(expected), 1.0 / 86400);

    CImiBitmap bitmap;
    // The old working directory is back by now, so decoding must not depend on finding the
    // relative name again.
    ASSERT_EQ(image->DecodeImage(bitmap), S_OK);
    EXPECT_EQ(bitmap.GetWidth(), 32u);
    EXPECT_EQ(bitmap.GetHeight(), 24u);
}

}  // namespace
}  // namespace IMILib::ImageTesting
