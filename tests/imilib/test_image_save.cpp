// Saving and clearing: what reaches the new file (checked by exiv2's own reading), the thumbnail
// rules, when a family is cleared, the file types exiv2 cannot write, and the saves that are refused.

#include "test_image_support.h"

#include "imilib/codec/bitmap.h"
#include "imilib/results.h"
#include "imilib/vardatetime.h"
#include "imilib/varint.h"
#include "imilib/varrational.h"
#include "imilib/vartext.h"
#include "support/devices.h"
#include "support/images.h"
#include "support/tiffdirs.h"

#include <unistd.h>

#include <filesystem>
#include <functional>

namespace IMILib::ImageTesting {
namespace {

using TestSupport::Exiv2Contents;
using TestSupport::Exiv2Datum;
using TestSupport::Exiv2Metadata;
using TestSupport::FixtureThumbnail;
using TestSupport::ValuesOf;

using Strings = std::vector<std::string>;

// Runs a change on a loaded image, saves it under another name and judges the new file through
// exiv2's reading of it, so that a mistake in the library's own loading cannot hide one in its
// saving. The static helpers make values and reach single items of a collection. They report
// failures with EXPECT, since gtest's ASSERT macros cannot return from a function that yields a
// value.
class ImageSave : public ImageTest
{
protected:
    // Saves to a new file and reads it back through exiv2 alone.
    Exiv2Contents SaveAndRead(CImiImage& image, const char* name = "saved.jpg")
    {
        // The default name is the same for each call, so in a loop over cases a save overwrites
        // the output of the case before. Tests that need two results side by side pass their own
        // name.
        const std::string path = dir.FilePath(name);
        EXPECT_EQ(image.Save(path.c_str()), S_OK);
        return TestSupport::ReadExiv2Metadata(TestSupport::ReadFileBytes(path));
    }

    static CImiVarPtr Ascii(const char* text) { return CImiVarPtr(new CImiVarAscii(text, 0)); }

    // The value of a tag parsed from its text, as an edit page makes it.
    static CImiVarPtr Parsed(const char* path, const char* text)
    {
        // ParseValue hands the value back through its first argument and reports success apart
        // from it. The looked-up tag is dereferenced at once, so the path must be one that the
        // registry knows.
        CImiVarPtr value;
        EXPECT_TRUE(CTagsRegistryServer::GetInstance()->FindTagByPath(path)->ParseValue(value, text)) << path;
        return value;
    }

    // The n-th item (0 the first) of a path.
    static CImiMetadataItem& NthItem(CImiMetadata& metadata, const char* path, int n)
    {
        const TagId id = Id(path);
        // FindItem with the tag alone gives the first item, and with a position the next one of
        // the same tag. For n = 2 the loop steps twice and ends on the third item, or stops early
        // once no further item is found.
        POSITION pos = metadata.FindItem(id);
        for (int i = 0; i < n && pos; ++i)
            pos = metadata.FindItem(id, pos);
        EXPECT_TRUE(pos) << path << " " << n;
        // The reference is to the item inside the collection, so a CopyValueFrom on it is an edit
        // that the next save sees.
        return metadata.GetItemAt(pos);
    }

    static void RemoveFamily(CImiMetadata& metadata, std::uint16_t family)
    {
        // Asks for the first position anew on each pass, so no position of an item already removed
        // is ever used. A null position ends the loop. The items are gone afterwards, which
        // differs from setting them to null as a deletion mark.
        while (const POSITION pos = metadata.GetFirstItemPosition(family))
            metadata.RemoveItemAt(pos);
    }
};

TEST_F(ImageSave, EditsReachTheFile)
{
    // The key must begin with Exif or Iptc, because the loop below picks the list to search by the
    // first letter. The values are in file order, and a list with one empty string means a datum
    // that is present but empty.
    struct Check {
        const char* key;
        Strings values;  // empty: no datum of the key
    };
    struct Case {
        const char* name;
        std::function<void(CImiMetadata&)> edit;
        std::vector<Check> checks;
    };
    // Each edit starts from the same camera file. Where a tag has several items the expected lists
    // show which datum was hit: SetValue on the three keywords changes the first alone, giving
    // all, dawn, boats, while an added clone goes to the end.
    const Case cases[] = {
        {"a changed text", [](CImiMetadata& m) { m.SetValue(Id("/Exif/Image/Model"), Ascii("Z-9")); },
         {{"Exif.Image.Model", {"Z-9"}}, {"Exif.Image.Make", {"Ostrevan Optics"}}}},
        {"a deletion mark", [](CImiMetadata& m) { m.SetValue(Id("/Exif/Image/Artist"), nullptr); },
         {{"Exif.Image.Artist", {}}, {"Exif.Image.Model", {"OX-400"}}}},
        {"a new tag", [](CImiMetadata& m) { m.SetValue(Id("/Exif/Image/DocumentName"), Ascii("Harbour")); },
         {{"Exif.Image.DocumentName", {"Harbour"}}}},
        {"a rational",
         [](CImiMetadata& m) { m.SetValue(Id("/Exif/Photo/FNumber"), CImiVarPtr(new CImiVarRational(1, {8, 1}))); },
         {{"Exif.Photo.FNumber", {"8/1"}}}},
        {"a date",
         [](CImiMetadata& m) {
             // The text is parsed with dashes in the date, but the Exif datum is expected with
             // colons: 2020-01-02 becomes 2020:01:02. The Iptc date further down reads back with
             // its dashes.
             m.SetValue(Id("/Exif/Photo/DateTimeOriginal"), Parsed("/Exif/Photo/DateTimeOriginal", "2020-01-02 03:04:05"));
         },
         {{"Exif.Photo.DateTimeOriginal", {"2020:01:02 03:04:05"}}}},
        {"a GPS coordinate",
         [](CImiMetadata& m) { m.SetValue(Id("/Exif/Gps/Altitude"), CImiVarPtr(new CImiVarRational(1, {1200, 10}))); },
         {{"Exif.GPSInfo.GPSAltitude", {"1200/10"}}}},
        // GPS items without map datum gain one; the version stays as it is.
        {"no edit", [](CImiMetadata&) {},
         {{"Exif.GPSInfo.GPSMapDatum", {"WGS-84"}}, {"Exif.GPSInfo.GPSVersionID", {"2 2 0 0"}}}},
        {"the second of three keywords",
         [](CImiMetadata& m) { NthItem(m, "/Iptc/Application/Keywords", 1).CopyValueFrom(Ascii("sunrise")); },
         {{"Iptc.Application2.Keywords", {"harbour", "sunrise", "boats"}}}},
        {"the first and the third keyword",
         [](CImiMetadata& m) {
             // Two edits by place in one save: the first changes a value without removing its
             // item, so index 2 still means the third keyword, and dawn between them must stay.
             NthItem(m, "/Iptc/Application/Keywords", 0).CopyValueFrom(Ascii("port"));
             NthItem(m, "/Iptc/Application/Keywords", 2).CopyValueFrom(Ascii("ships"));
         },
         {{"Iptc.Application2.Keywords", {"port", "dawn", "ships"}}}},
        {"a fourth keyword", [](CImiMetadata& m) { m.AddItemClone(Id("/Iptc/Application/Keywords"), Ascii("gulls").Get()); },
         {{"Iptc.Application2.Keywords", {"harbour", "dawn", "boats", "gulls"}}}},
        {"the second keyword deleted",
         [](CImiMetadata& m) { NthItem(m, "/Iptc/Application/Keywords", 1).CopyValueFrom(CImiVarPtr()); },
         {{"Iptc.Application2.Keywords", {"harbour", "boats"}}}},
        {"one keyword for three", [](CImiMetadata& m) { m.SetValue(Id("/Iptc/Application/Keywords"), Ascii("all")); },
         {{"Iptc.Application2.Keywords", {"all", "dawn", "boats"}}}},
        // As an import of "" sets them.
        {"texts set empty",
         [](CImiMetadata& m) {
             // An empty text is a value, not a deletion: the datum must be there with nothing in
             // it, whereas a null value above takes the datum out of the file. Model and City are
             // checked to show that neighbouring tags survive.
             m.SetValue(Id("/Exif/Image/Artist"), Ascii(""));
             m.SetValue(Id("/Iptc/Application/Byline"), Ascii(""));
         },
         {{"Exif.Image.Artist", {""}}, {"Iptc.Application2.Byline", {""}}, {"Exif.Image.Model", {"OX-400"}},
          {"Iptc.Application2.City", {"Lakeside"}}}},
        {"an Iptc date",
         [](CImiMetadata& m) {
             m.SetValue(Id("/Iptc/Application/DateCreated"), Parsed("/Iptc/Application/DateCreated", "2021-03-04"));
         },
         {{"Iptc.Application2.DateCreated", {"2021-03-04"}}}},
        {"an Iptc ushort",
         [](CImiMetadata& m) { m.SetValue(Id("/Iptc/Application/RecordVersion"), CImiVarPtr(new CImiVarShort(1, 4))); },
         {{"Iptc.Application2.RecordVersion", {"4"}}}},
        {"an Iptc undefined",
         [](CImiMetadata& m) {
             const std::uint8_t latin[] = {0x1B, 0x2E, 0x41};
             CImiPtr<CImiVarUndefined> value = CImiVarUndefined::CreateInstance();
             // The length is passed explicitly, and sizeof gives 3 because the array has no
             // terminator. The expected string holds the same three bytes.
             value->SetData(latin, sizeof latin);
             m.SetValue(Id("/Iptc/Envelope/CodedCharacterSet"), value);
         },
         {{"Iptc.Envelope.CharacterSet", {"\x1b.A"}}}},
        // Read-only and internal tags are never written.
        {"read-only and internal tags",
         [](CImiMetadata& m) {
             // SamplesPerPixel must not appear at all. FNumber belongs to the directory that
             // ExifIFD points to, so reading 56/10 back shows that the made-up 9999 did no harm to
             // it.
             m.SetValue(Id("/Exif/Image/SamplesPerPixel"), CImiVarPtr(new CImiVarShort(1, 3)));
             m.SetValue(Id("/Exif/Image/ExifIFD"), CImiVarPtr(new CImiVarLong(1, 9999)));
             m.SetValue(Id("/Exif/Thumbnail/JPEGInterchangeFormatLength"), CImiVarPtr(new CImiVarLong(1, 7)));
         },
         {{"Exif.Image.SamplesPerPixel", {}}, {"Exif.Photo.FNumber", {"56/10"}}}},
    };
    const std::vector<std::uint8_t> original = TestSupport::MakeJpegWithMetadata(TestSupport::CameraLikeMetadata());
    const std::string source = dir.Write("camera.jpg", original);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loads the source afresh for each case, so edits do not pile up from one case to the
        // next.
        CImiPtr<CImiImage> image = Load(source);
        ASSERT_TRUE(image);
        c.edit(*image->GetMetadata());
        const Exiv2Contents saved = SaveAndRead(*image);
        for (const Check& check : c.checks) {
            const auto& entries = check.key[0] == 'E' ? saved.exif : saved.iptc;
            // Compares whole lists, so a lost, doubled or reordered datum fails as well as a wrong
            // value.
            EXPECT_EQ(ValuesOf(entries, check.key), check.values) << check.key;
        }
        // Whatever the edit, the thumbnail and the Xmp data stay as the file holds them.
        EXPECT_EQ(saved.thumbnail, TestSupport::ReadExiv2Metadata(original).thumbnail);
        // The number belongs to the camera fixture: whoever adds Xmp data there has to change it
        // here and in the other tests that expect 8.
        EXPECT_EQ(saved.xmp.size(), 8u);
        EXPECT_EQ(TestSupport::ReadFileBytes(source), original);
    }
}

TEST_F(ImageSave, ExifTextsEndInOneNul)
{
    CImiPtr<CImiImage> image = LoadBytes("camera.jpg", TestSupport::MakeJpegWithMetadata(TestSupport::CameraLikeMetadata()));
    ASSERT_TRUE(image);
    CImiMetadata& metadata = *image->GetMetadata();
    metadata.SetValue(Id("/Exif/Image/Model"), Ascii("Z-9"));
    metadata.SetValue(Id("/Exif/Photo/DateTimeOriginal"), Parsed("/Exif/Photo/DateTimeOriginal", "2020-01-02 03:04:05"));
    const Exiv2Contents saved = SaveAndRead(*image);
    ASSERT_TRUE(TestSupport::FindEntry(saved.exif, "Exif.Image.Model"));
    // Three characters and the terminator make 4. The date below has 19 characters, so 20 with its
    // terminator.
    EXPECT_EQ(TestSupport::FindEntry(saved.exif, "Exif.Image.Model")->count, 4);
    EXPECT_EQ(TestSupport::FindEntry(saved.exif, "Exif.Photo.DateTimeOriginal")->count, 20);
    // The Iptc strings carry no terminator.
    metadata.SetValue(Id("/Iptc/Application/City"), Ascii("Port"));
    // Saves the same image a second time, with the earlier edits still in it. The image stays
    // usable after a save, and each output has its own name.
    const Exiv2Contents again = SaveAndRead(*image, "again.jpg");
    EXPECT_EQ(TestSupport::FindEntry(again.iptc, "Iptc.Application2.City")->count, 4);

    // An empty text is the terminator alone in Exif, no byte at all in Iptc.
    metadata.SetValue(Id("/Exif/Image/Artist"), Ascii(""));
    metadata.SetValue(Id("/Iptc/Application/Byline"), Ascii(""));
    const Exiv2Contents emptied = SaveAndRead(*image, "emptied.jpg");
    const TestSupport::Exiv2Entry* artist = TestSupport::FindEntry(emptied.exif, "Exif.Image.Artist");
    ASSERT_TRUE(artist);
    EXPECT_EQ(artist->type, "Ascii");
    // The count tells the two families apart where the printed value cannot: 1 for the lone Exif
    // terminator, 0 for the Iptc dataset.
    EXPECT_EQ(artist->count, 1);
    const TestSupport::Exiv2Entry* byline = TestSupport::FindEntry(emptied.iptc, "Iptc.Application2.Byline");
    ASSERT_TRUE(byline);
    EXPECT_EQ(byline->count, 0);
}

// Empty texts load as empty texts: the Exif terminator alone, and an Iptc dataset of no bytes,
// which keeps its place among the items of its tag, so that an edit of a later item reaches that
// item's datum.
TEST_F(ImageSave, EmptyTextsLoadAndKeepTheirPlace)
{
    Exiv2Metadata m;
    // The artist is built as a string of length 1, since a literal holding just a NUL would
    // convert to a string of length 0 and lose the byte that is under test.
    m.exif = {{"Exif.Image.Model", "OX-400", ""}, {"Exif.Image.Artist", std::string(1, '\0'), "Ascii"}};
    m.iptc = {{"Iptc.Application2.Keywords", "", ""},
              {"Iptc.Application2.Keywords", "dawn", ""},
              {"Iptc.Application2.Keywords", "boats", ""}};
    const std::vector<std::uint8_t> original = TestSupport::MakeJpegWithMetadata(m);
    // Makes sure first that the fixture really holds the empty keyword and the artist. Otherwise a
    // failure further down could not be told from a file that never had them.
    ASSERT_EQ(ValuesOf(TestSupport::ReadExiv2Metadata(original).iptc, "Iptc.Application2.Keywords"),
              (Strings{"", "dawn", "boats"}));
    ASSERT_TRUE(TestSupport::FindEntry(TestSupport::ReadExiv2Metadata(original).exif, "Exif.Image.Artist"));
    CImiPtr<CImiImage> image = LoadBytes("keywords.jpg", original);
    ASSERT_TRUE(image);
    for (const char* path : {"/Exif/Image/Artist", "/Iptc/Application/Keywords"}) {
        // For the keywords GetValue answers with the first item, which is the empty one. It has to
        // be a text object with a count of 0, not a null, because null stands for a deletion.
        const CImiVarPtr value = image->GetMetadata()->GetValue(Id(path));
        ASSERT_TRUE(value) << path;
        EXPECT_TRUE(IsOfClass(value.Get(), CImiVarAscii::s_classDescriptor)) << path;
        EXPECT_EQ(value->GetCount(), 0) << path;
    }
    // Index 2 counts the empty keyword. Had loading dropped it, boats would sit at index 1, and an
    // edit matched by place would overwrite dawn instead.
    CImiMetadataItem& boats = NthItem(*image->GetMetadata(), "/Iptc/Application/Keywords", 2);
    CStringA text;
    ASSERT_TRUE(boats.GetValue() && boats.GetValue()->ToString(text, 0));
    ASSERT_EQ(text, "boats");
    boats.CopyValueFrom(Ascii("ships"));
    EXPECT_EQ(ValuesOf(SaveAndRead(*image).iptc, "Iptc.Application2.Keywords"), (Strings{"", "dawn", "ships"}));
}

TEST_F(ImageSave, WithoutEditsTheFileKeepsItsData)
{
    // Nothing that loading adds: no GPS items, the aperture in the file.
    Exiv2Metadata m = TestSupport::CameraLikeMetadata();
    // With GPS items in the file a save adds the map datum, and the comparison of before and after
    // would fail for that reason alone.
    std::erase_if(m.exif, [](const Exiv2Datum& d) { return d.key.starts_with("Exif.GPSInfo"); });
    const std::vector<std::uint8_t> original = TestSupport::MakeJpegWithMetadata(m);
    CImiPtr<CImiImage> image = LoadBytes("camera.jpg", original);
    ASSERT_TRUE(image);
    const Exiv2Contents before = TestSupport::ReadExiv2Metadata(original);
    const Exiv2Contents after = SaveAndRead(*image);
    // Reduces the entries to pairs of key and value in their order, leaving out those keys whose
    // values are offsets into the file. These may differ after a rewrite although no data has
    // changed.
    const auto keysAndValues = [](const std::vector<TestSupport::Exiv2Entry>& entries) {
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& e : entries) {
            // exiv2 moves the offsets it writes.
            if (e.key != "Exif.Image.ExifTag" && e.key != "Exif.Photo.InteroperabilityTag" &&
                e.key != "Exif.Thumbnail.JPEGInterchangeFormat")
                out.emplace_back(e.key, e.value);
        }
        return out;
    };
    EXPECT_EQ(keysAndValues(after.exif), keysAndValues(before.exif));
    EXPECT_EQ(keysAndValues(after.iptc), keysAndValues(before.iptc));
    EXPECT_EQ(keysAndValues(after.xmp), keysAndValues(before.xmp));
    EXPECT_EQ(after.thumbnail, before.thumbnail);
    // The counterpart of the map datum that GPS items gain: without such items none may appear.
    EXPECT_EQ(ValuesOf(after.exif, "Exif.GPSInfo.GPSMapDatum"), Strings{});
}

TEST_F(ImageSave, TheApertureMadeOnLoadingIsWritten)
{
    Exiv2Metadata m;
    m.exif = {{"Exif.Photo.FNumber", "28/10", ""}};
    CImiPtr<CImiImage> image = LoadBytes("f28.jpg", TestSupport::MakeJpegWithMetadata(m));
    ASSERT_TRUE(image);
    const Exiv2Contents saved = SaveAndRead(*image);
    // The aperture value is twice the base-2 logarithm of the f-number: for 2.8 that is about
    // 2.97, which to the nearest tenth is 30/10. The file had no such tag, so it can come only
    // from loading, and the FNumber itself stays 28/10.
    EXPECT_EQ(ValuesOf(saved.exif, "Exif.Photo.ApertureValue"), Strings{"30/10"});
    EXPECT_EQ(ValuesOf(saved.exif, "Exif.Photo.FNumber"), Strings{"28/10"});
}

TEST_F(ImageSave, ThumbnailChangesOnlyWhenSetAfterLoading)
{
    // SetLoaded hands the image the very thumbnail it already holds. That is still a call to
    // SetThumbnail after loading, unlike None, so the two need not lead to the same save.
    enum class Action { None, SetNew, SetNull, SetLoaded };
    enum class Outcome { Unchanged, New, Gone };
    struct Case {
        const char* name;
        FixtureThumbnail form;
        // Bytes to embed as the thumbnail in place of a picture made by the fixture. The cases
        // that leave it empty rely on the form alone.
        std::vector<std::uint8_t> raw;
        Action action;
        Outcome outcome;
    };
    const std::vector<std::uint8_t> undecodable = {0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x43, 1, 2, 3, 0xFF, 0xD9};
    const Case cases[] = {
        // An unchanged JPEG thumbnail is not encoded again.
        {"jpeg, unchanged", FixtureThumbnail::Jpeg, {}, Action::None, Outcome::Unchanged},
        {"jpeg, replaced", FixtureThumbnail::Jpeg, {}, Action::SetNew, Outcome::New},
        {"jpeg, removed", FixtureThumbnail::Jpeg, {}, Action::SetNull, Outcome::Gone},
        {"tiff form, unchanged", FixtureThumbnail::Tiff, {}, Action::None, Outcome::Unchanged},
        // A TIFF-form thumbnail is never encoded: set again, the file keeps it as it was.
        {"tiff form, set again", FixtureThumbnail::Tiff, {}, Action::SetLoaded, Outcome::Unchanged},
        {"tiff form, replaced", FixtureThumbnail::Tiff, {}, Action::SetNew, Outcome::New},
        // One that does not decode is not erased by the next save.
        {"undecodable, unchanged", FixtureThumbnail::Jpeg, undecodable, Action::None, Outcome::Unchanged},
        {"none, one made", FixtureThumbnail::None, {}, Action::SetNew, Outcome::New},
    };
    CImiBitmap pixels;
    // A plain picture of 40 by 20 pixels with three bytes each, 2400 bytes in all. It is larger
    // than the 20 by 10 thumbnail made from it, so the size found later shows that resampling took
    // place.
    ASSERT_TRUE(pixels.Assign(40, 20, std::vector<std::uint8_t>(40 * 20 * 3, 90)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exiv2Metadata m;
        m.exif = {{"Exif.Image.Model", "OX-400", ""}};
        m.thumbnail = c.form;
        m.thumbnailBytes = c.raw;
        const std::vector<std::uint8_t> original = TestSupport::MakeJpegWithMetadata(m);
        // The old thumbnail is also taken from exiv2's reading, so that both sides of the
        // comparison come about in the same way.
        const Exiv2Contents before = TestSupport::ReadExiv2Metadata(original);
        CImiPtr<CImiImage> image = LoadBytes("thumb.jpg", original);
        ASSERT_TRUE(image);
        switch (c.action) {
        case Action::None:
            break;
        case Action::SetNew: {
            CImiPtr<CImiThumbnailCompressed> thumbnail = CImiThumbnailCompressed::CreateInstance();
            ASSERT_TRUE(thumbnail->ResampleFrom(pixels, 20, 10));
            image->SetThumbnail(thumbnail);
            break;
        }
        case Action::SetNull:
            image->SetThumbnail(nullptr);
            break;
        case Action::SetLoaded:
            image->SetThumbnail(image->GetThumbnail());
            break;
        }
        const Exiv2Contents after = SaveAndRead(*image);
        switch (c.outcome) {
        case Outcome::Unchanged:
            // The extension tells a JPEG thumbnail from one in TIFF form. With equal bytes as
            // well, it proves that nothing was encoded again.
            EXPECT_EQ(after.thumbnailExtension, before.thumbnailExtension);
            EXPECT_EQ(after.thumbnail, before.thumbnail);
            break;
        case Outcome::New: {
            EXPECT_EQ(after.thumbnailExtension, ".jpg");
            CImiPtr<CImiThumbnailCompressed> decoded = CImiThumbnailCompressed::CreateInstance();
            // The new thumbnail is decoded and judged by its size, because its bytes depend on the
            // encoder. Replacing a TIFF-form thumbnail must also give a JPEG one.
            ASSERT_TRUE(decoded->Decode(after.thumbnail.data(), static_cast<std::uint32_t>(after.thumbnail.size())));
            EXPECT_EQ(decoded->GetBitmap().GetWidth(), 20u);
            EXPECT_EQ(decoded->GetBitmap().GetHeight(), 10u);
            break;
        }
        case Outcome::Gone:
            EXPECT_EQ(after.thumbnailExtension, "");
            EXPECT_TRUE(after.thumbnail.empty());
            // Removing the picture must take the tags that describe it along, or the file would
            // announce a thumbnail that it does not have.
            EXPECT_EQ(ValuesOf(after.exif, "Exif.Thumbnail.Compression"), Strings{});
            break;
        }
        EXPECT_EQ(ValuesOf(after.exif, "Exif.Image.Model"), Strings{"OX-400"});
    }
}

TEST_F(ImageSave, AFamilyWithoutItemsIsClearedOnlyWhenNothingWasPassedOver)
{
    Exiv2Metadata m = TestSupport::CameraLikeMetadata();
    CImiPtr<CImiImage> image = LoadBytes("camera.jpg", TestSupport::MakeJpegWithMetadata(m));
    ASSERT_TRUE(image);
    // Once its items are gone, the family is cleared in the file, and for Exif the embedded
    // thumbnail goes with it. Xmp has no part in this and keeps its 8 entries.
    RemoveFamily(*image->GetMetadata(), kFamilyExif);
    RemoveFamily(*image->GetMetadata(), kFamilyIptc);
    Exiv2Contents saved = SaveAndRead(*image);
    EXPECT_TRUE(saved.exif.empty());
    EXPECT_TRUE(saved.thumbnail.empty());
    EXPECT_TRUE(saved.iptc.empty());
    EXPECT_EQ(saved.xmp.size(), 8u);

    // Datasets that the catalogue lacks are not loaded: an unrelated edit keeps them.
    Exiv2Metadata uncatalogued;
    uncatalogued.exif = {{"Exif.Image.Model", "OX-400", ""}};
    uncatalogued.iptc = {{"Iptc.Application2.0x00dd", "kept", "String"}};
    image = LoadBytes("uncatalogued.jpg", TestSupport::MakeJpegWithMetadata(uncatalogued));
    ASSERT_TRUE(image);
    // The family counts no items here either, yet the file does hold a dataset. A save that
    // cleared on the count alone would erase it, which is the difference from the case above.
    EXPECT_EQ(image->GetMetadata()->GetItemCount(kFamilyIptc), 0);
    image->GetMetadata()->SetValue(Id("/Exif/Image/Model"), Ascii("Z-9"));
    saved = SaveAndRead(*image);
    EXPECT_EQ(ValuesOf(saved.iptc, "Iptc.Application2.0x00dd"), Strings{"kept"});
    EXPECT_EQ(ValuesOf(saved.exif, "Exif.Image.Model"), Strings{"Z-9"});
}

// A DNG holds a small preview in IFD0 and the full image in a SubIFD: an edit, a thumbnail set
// or removed and a clear change IFD0's metadata only.
TEST_F(ImageSave, ADngKeepsItsFullImageThroughEditsAndClear)
{
    TestSupport::TiffDirectorySpec preview;
    preview.pixels = TestSupport::NoisyPixels(8, 6);
    preview.subfileType = 1;
    preview.make = "Ostrevan Optics";
    preview.artist = "Ann";
    preview.dngVersion = true;
    TestSupport::TiffDirectorySpec full;
    full.pixels = TestSupport::NoisyPixels(64, 48);
    // The braces copy the full image's description, so it has to be filled in before this line.
    // The reader then lists two directories: the preview at index 0 and the full image at index 1.
    preview.subImages = {full};
    const std::vector<std::uint8_t> dng = TestSupport::MakeTiffDirectories({preview});
    const std::vector<TestSupport::TiffDirectoryText> before = TestSupport::ReadTiffDirectoryTexts(dng);
    ASSERT_EQ(before.size(), 2u);

    struct Case
    {
        const char* name;
        std::function<void(CImiImage&)> change;
        Strings artist;
    };
    const Case cases[] = {
        {"an edit", [](CImiImage& image) { image.GetMetadata()->SetValue(Id("/Exif/Image/Artist"), Ascii("Bob")); },
         {"Bob"}},
        {"a thumbnail removed", [](CImiImage& image) { image.SetThumbnail(nullptr); }, {"Ann"}},
        {"a thumbnail set",
         [](CImiImage& image) {
             CImiBitmap bitmap;
             // An ASSERT inside the lambda leaves the lambda alone. The case would go on to the
             // save with no new thumbnail set, though the failure is recorded.
             ASSERT_EQ(image.DecodeImage(bitmap), S_OK);
             CImiPtr<CImiThumbnailCompressed> thumbnail = CImiThumbnailCompressed::CreateInstance();
             ASSERT_TRUE(thumbnail->ResampleFrom(bitmap, 4, 3));
             image.SetThumbnail(thumbnail);
         },
         {"Ann"}},
        {"a clear",
         [](CImiImage& image) {
             // The order matters: clearing does nothing once the metadata is detached, so the
             // other way round the artist would stay in the file. Detaching afterwards keeps the
             // save from writing the old items back.
             image.ClearMetadata();
             image.SetMetadata(nullptr);
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CImiPtr<CImiImage> image = LoadBytes("raw.dng", dng);
        ASSERT_TRUE(image);
        c.change(*image);
        const std::string path = dir.FilePath("saved.dng");
        ASSERT_EQ(image->Save(path.c_str()), S_OK);
        const std::vector<std::uint8_t> saved = TestSupport::ReadFileBytes(path);
        const std::vector<TestSupport::TiffDirectoryText> after = TestSupport::ReadTiffDirectoryTexts(saved);
        ASSERT_EQ(after.size(), 2u);
        // Compares the full image's directory alone, since IFD0 is the one that the changes are
        // allowed to touch.
        EXPECT_EQ(after[1].entries, before[1].entries);
        const TestSupport::TiffDecoding decoded = TestSupport::DecodeTiffDirectories(saved);
        // Entries that look right may still point to the wrong place, so the pictures are decoded
        // too. No message may come up, the widths must be 8 and 64, and the full image must yield
        // pixels.
        EXPECT_EQ(decoded.messages, Strings());
        ASSERT_EQ(decoded.directories.size(), 2u);
        EXPECT_EQ(decoded.directories[0].width, 8u);
        EXPECT_EQ(decoded.directories[1].width, 64u);
        EXPECT_FALSE(decoded.directories[1].rgba.empty());
        EXPECT_EQ(ValuesOf(TestSupport::ReadExiv2Metadata(saved).exif, "Exif.Image.Artist"), c.artist);
    }
}

TEST_F(ImageSave, EveryFormatSavesAndTheSourceStaysAsItWas)
{
    for (const char* format : {"jpg", "tif", "png"}) {
        SCOPED_TRACE(format);
        const Exiv2Metadata m = TestSupport::CameraLikeMetadata();
        // The jpg case falls through to the last branch, so a format added to the list needs a
        // branch of its own here.
        const std::vector<std::uint8_t> original = std::string(format) == "tif"   ? TestSupport::MakeTiffWithMetadata(m)
                                                   : std::string(format) == "png" ? TestSupport::MakePngWithMetadata(m)
                                                                                  : TestSupport::MakeJpegWithMetadata(m);
        const std::string source = dir.Write(std::string("source.") + format, original);
        CImiPtr<CImiImage> image = Load(source);
        ASSERT_TRUE(image);
        image->GetMetadata()->SetValue(Id("/Exif/Image/Model"), Ascii("Z-9"));
        image->GetMetadata()->SetValue(Id("/Iptc/Application/City"), Ascii("Port"));
        const Exiv2Contents saved = SaveAndRead(*image, (std::string("saved.") + format).c_str());
        EXPECT_EQ(ValuesOf(saved.exif, "Exif.Image.Model"), Strings{"Z-9"});
        EXPECT_EQ(ValuesOf(saved.iptc, "Iptc.Application2.City"), Strings{"Port"});
        EXPECT_EQ(saved.xmp.size(), 8u);
        // exiv2 rewrites TIFF data in the buffer it was opened over: the private buffer keeps it from the file.
        EXPECT_EQ(TestSupport::ReadFileBytes(source), original);

        // The new file loads again, with the edits.
        CImiPtr<CImiImage> reloaded = Load(dir.FilePath(std::string("saved.") + format));
        ASSERT_TRUE(reloaded);
        EXPECT_EQ(TextOf(*reloaded->GetMetadata(), "/Exif/Image/Model"), "Z-9");
        CImiBitmap bitmap;
        EXPECT_EQ(reloaded->DecodeImage(bitmap), S_OK);
        // Both the metadata and the picture have to survive the save: 32 is the width of the
        // fixture's picture, decoded from the new file.
        EXPECT_EQ(bitmap.GetWidth(), 32u);
    }
}

TEST_F(ImageSave, ATypeThatExiv2CannotWriteLeavesAnEmptyFile)
{
    const std::vector<std::uint8_t> mrw = TestSupport::MakeMrw(TestSupport::MakeTiff(8, 8, {1, 2, 3}));
    CImiPtr<CImiImage> image = LoadBytes("picture.mrw", mrw);
    ASSERT_TRUE(image);
    const std::string output = dir.FilePath("saved.mrw");
    // Loading such a file works, and it is the save that fails. The output has been created by
    // then, so callers must go by the result code and not by whether a file exists.
    EXPECT_EQ(image->Save(output.c_str()), IMI_E_WRITEUNSUPPORTED);
    ASSERT_TRUE(std::filesystem::exists(output));
    EXPECT_EQ(std::filesystem::file_size(output), 0u);
}

TEST_F(ImageSave, ClearingLeavesNoExifIptcOrXmp)
{
    CImiPtr<CImiImage> image = LoadBytes("camera.jpg", TestSupport::MakeJpegWithMetadata(TestSupport::CameraLikeMetadata()));
    ASSERT_TRUE(image);
    image->ClearMetadata();
    // The collection itself stays until the clear command detaches it.
    EXPECT_GT(image->GetMetadata()->GetItemCount(kFamilyExif), 0);
    image->SetMetadata(nullptr);
    const Exiv2Contents cleared = SaveAndRead(*image);
    EXPECT_TRUE(cleared.exif.empty());
    EXPECT_TRUE(cleared.iptc.empty());
    EXPECT_TRUE(cleared.xmp.empty());
    EXPECT_TRUE(cleared.thumbnail.empty());

    // Without metadata attached, clearing does nothing and the save writes what exiv2 read.
    CImiPtr<CImiImage> detached = Load(dir.FilePath("camera.jpg"));
    ASSERT_TRUE(detached);
    detached->SetMetadata(nullptr);
    detached->ClearMetadata();
    const Exiv2Contents kept = SaveAndRead(*detached, "kept.jpg");
    EXPECT_EQ(ValuesOf(kept.exif, "Exif.Image.Model"), Strings{"OX-400"});
    EXPECT_EQ(kept.xmp.size(), 8u);
}

TEST_F(ImageSave, RefusedOntoTheOpenedFileAndReportsFailuresOfTheNewOne)
{
    const std::vector<std::uint8_t> original = TestSupport::MakeJpegWithMetadata(TestSupport::CameraLikeMetadata());
    const std::string source = dir.Write("camera.jpg", original);
    // A hard link shares no path with the source and has nothing to resolve, so comparing names
    // would miss it. The refusal has to rest on the identity of the file.
    ASSERT_EQ(::link(source.c_str(), dir.FilePath("hardlink.jpg").c_str()), 0);
    ASSERT_EQ(::symlink(source.c_str(), dir.FilePath("symlink.jpg").c_str()), 0);
    // The folder serves twice: as a target that is no file, and as a step in the roundabout path
    // to the source, which resolves only if the folder exists.
    std::filesystem::create_directory(dir.FilePath("folder"));
    CImiPtr<CImiImage> image = Load(source);
    ASSERT_TRUE(image);
    image->GetMetadata()->SetValue(Id("/Exif/Image/Model"), Ascii("Z-9"));

    struct Case {
        std::string path;
        HRESULT expected;
    };
    const Case cases[] = {
        // The same file under any name: saving would empty the file that was opened.
        {source, HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION)},
        {dir.FilePath("hardlink.jpg"), HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION)},
        {dir.FilePath("symlink.jpg"), HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION)},
        {dir.Path() + "/folder/../camera.jpg", HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION)},
        {dir.FilePath("missing/saved.jpg"), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)},
        {dir.FilePath("folder"), HRESULT_FROM_WIN32(ERROR_FILE_INVALID)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(image->Save(c.path.c_str()), c.expected);
        // Read after each refusal, because the harm would be done on opening the target for
        // writing, whatever code the save returned afterwards.
        EXPECT_EQ(TestSupport::ReadFileBytes(source), original);
    }
    // A full device: the write's failure is the save's.
    if (const auto device = TestSupport::MakeDeviceNode(dir.FilePath("full"), TestSupport::DeviceKind::Full)) {
        EXPECT_TRUE(FAILED(image->Save(device->c_str())));
    }

    // The image is still whole: a save elsewhere works.
    const Exiv2Contents saved = SaveAndRead(*image);
    EXPECT_EQ(ValuesOf(saved.exif, "Exif.Image.Model"), Strings{"Z-9"});
}

TEST_F(ImageSave, FocalLengthIn35mmFilm)
{
    struct Case {
        const char* focal;  // null: none
        double factor;
        bool result;
        const char* expected;  // the 35-mm focal length afterwards
    };
    // The product is cut to a whole number: 35 x 1.5 = 52.5 gives 52. A factor of 0.000001 gives
    // 0.000035, which would be 0 and is refused, as is 4000000000 x 2, beyond the 4294967295 that
    // 32 bits can hold.
    const Case cases[] = {
        {"350/10", 1.5, true, "52"},
        {"350/10", 1.6, true, "56"},
        {"350/10", 0.0, false, "<none>"},
        {"350/10", 0.000001, false, "<none>"},
        {nullptr, 1.5, false, "<none>"},
        // An infinite focal length, and a product that no 32-bit number holds.
        {"35/0", 1.5, false, "<none>"},
        {"4000000000/1", 2.0, false, "<none>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.focal ? c.focal : "none") << " x " << c.factor);
        Exiv2Metadata m;
        m.exif = {{"Exif.Image.Model", "OX-400", ""}};
        // A null focal length leaves the tag out of the file altogether, which is a different case
        // from a value of zero.
        if (c.focal)
            m.exif.push_back({"Exif.Photo.FocalLength", c.focal, ""});
        CImiPtr<CImiImage> image = LoadBytes("focal.jpg", TestSupport::MakeJpegWithMetadata(m));
        ASSERT_TRUE(image);
        EXPECT_EQ(image->SetFocalLengthIn35mmFilm(c.factor), c.result);
        // A refusal must leave no tag behind, so the text is checked in both outcomes and not just
        // the returned flag.
        EXPECT_EQ(TextOf(*image->GetMetadata(), "/Exif/Photo/FocalLengthIn35mmFilm"), c.expected);
    }
    CImiPtr<CImiImage> unloaded = CImiImage::CreateInstance();
    // An image that was never opened has no metadata to work on: the answer is false, not a crash.
    EXPECT_FALSE(unloaded->SetFocalLengthIn35mmFilm(1.5));
}

TEST_F(ImageSave, ConversionsBetweenTheFamilies)
{
    Exiv2Metadata m;
    m.exif = {{"Exif.Image.Model", "OX-400", ""}};
    m.iptc = {{"Iptc.Application2.Keywords", "harbour", ""}};
    // The families share no fact to begin with: the city is in Xmp alone and the model in Exif
    // alone. A value found in the target family can therefore come only from the conversion.
    m.xmp = {{"Xmp.photoshop.City", "Lakeside", ""}, {"Xmp.tiff.Make", "Ostrevan", ""}};
    const std::string source = dir.Write("convert.jpg", TestSupport::MakeJpegWithMetadata(m));

    struct Case {
        const char* name;
        HRESULT (CImiImage::*convert)();
        bool exif;  // the key to look for is an Exif key, else Iptc or Xmp by its prefix
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        {"Exif to Xmp", &CImiImage::CopyExifToXmp, false, "Xmp.tiff.Model", "OX-400"},
        {"Xmp to Exif", &CImiImage::CopyXmpToExif, true, "Exif.Image.Make", "Ostrevan"},
        {"Iptc to Xmp", &CImiImage::CopyIptcToXmp, false, "Xmp.dc.subject", "harbour"},
        {"Xmp to Iptc", &CImiImage::CopyXmpToIptc, false, "Iptc.Application2.City", "Lakeside"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CImiPtr<CImiImage> image = Load(source);
        ASSERT_TRUE(image);
        // Calls the conversion through the member pointer, where the outer parentheses are
        // required because a call binds tighter than the operator. It changes the image in memory,
        // and its effect is judged after a save.
        EXPECT_EQ(((*image).*c.convert)(), S_OK);
        const Exiv2Contents saved = SaveAndRead(*image);
        const auto& entries = c.exif ? saved.exif : std::string(c.key).starts_with("Xmp") ? saved.xmp : saved.iptc;
        EXPECT_EQ(ValuesOf(entries, c.key), Strings{c.value});
    }
    CImiPtr<CImiImage> unopened = CImiImage::CreateInstance();
    // The conversions need an opened image and answer with a code of their own when there is none.
    EXPECT_EQ(unopened->CopyExifToXmp(), IMI_E_NOTOPEN);
}

}  // namespace
}  // namespace IMILib::ImageTesting
