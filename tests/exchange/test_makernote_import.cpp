// Imports keep an image's maker note its own: records of another maker's maker-note groups are
// passed over, and so is a Make that would hand the maker note to another maker's reader.
#include "catalogue/exiv2_groups.h"
#include "exchange/excelexchange.h"
#include "exchange/textexchange.h"
#include "exchange/xmlexchange.h"
#include "exchange_roundtrip.h"
#include "imilib/varint.h"
#include "support/odbc_env.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ExchangeTest {
namespace {

// The standard tags below Make all differ from those in NikonMetadata, so a transfer from one file
// to the other shows in each of them.
TestSupport::Exiv2Metadata CanonMetadata()
{
    TestSupport::Exiv2Metadata m;
    m.exif = {
        {"Exif.Image.Make", "Canon", ""},
        {"Exif.Image.Model", "Canon EOS 5D", ""},
        {"Exif.Image.Artist", "C. Shooter", ""},
        {"Exif.Photo.ExposureTime", "1/60", ""},
        {"Exif.Photo.ISOSpeedRatings", "400", ""},
        // Numbers that the Nikon maker note uses for other tags.
        {"Exif.Canon.ImageType", "IMG:EOS 5D JPEG", ""},
        {"Exif.Canon.FirmwareVersion", "Firmware 1.1.1", ""},
        {"Exif.Canon.OwnerName", "C. Owner", ""},
        {"Exif.Canon.SerialNumber", "1234567", ""},
        {"Exif.CanonCs.Macro", "2", ""},
        {"Exif.CanonSi.ISOSpeed", "160", ""},
    };
    return m;
}

// The two parameters produce a second file of the same maker whose maker note differs in just
// these values, which gives an import between the two something to set.
TestSupport::Exiv2Metadata NikonMetadata(const char* quality = "FINE", const char* serial = "4001234")
{
    TestSupport::Exiv2Metadata m;
    m.exif = {
        {"Exif.Image.Make", "NIKON CORPORATION", ""},
        {"Exif.Image.Model", "NIKON D70", ""},
        {"Exif.Image.Artist", "N. Shooter", ""},
        {"Exif.Photo.ExposureTime", "1/125", ""},
        {"Exif.Photo.ISOSpeedRatings", "200", ""},
        {"Exif.Nikon3.Version", "48 50 49 48", ""},
        {"Exif.Nikon3.ISOSpeed", "0 200", ""},
        {"Exif.Nikon3.ColorMode", "COLOR", ""},
        {"Exif.Nikon3.Quality", quality, ""},
        {"Exif.Nikon3.WhiteBalance", "AUTO", ""},
        {"Exif.Nikon3.Sharpening", "AUTO", ""},
        {"Exif.Nikon3.Focus", "AF-S", ""},
        {"Exif.Nikon3.FlashDevice", "SB-800", ""},
        {"Exif.Nikon3.SerialNumber", serial, ""},
        {"Exif.Nikon3.WhiteBalanceBias", "-3", "SLong"},
        {"Exif.Nikon3.ShutterCount", "1520", ""},
    };
    return m;
}

// What exiv2 reads of the maker note: every datum of its groups, and with withBytes the maker
// note's bytes.
std::vector<std::string> MakerNoteData(const TestSupport::Exiv2Contents& contents, bool withBytes = true)
{
    std::vector<std::string> data = Exiv2Data(contents.exif);
    // Drops every datum that is neither in a Nikon or Canon group nor, with withBytes, the maker
    // note itself. Both makers' groups are kept whatever the image is, so Canon data turning up in
    // a Nikon file makes a comparison fail rather than vanish. With withBytes false the MakerNote
    // datum is dropped, for files whose notes agree in values but not in layout.
    std::erase_if(data, [withBytes](const std::string& datum) {
        return datum.rfind("Exif.Nikon", 0) != 0 && datum.rfind("Exif.Canon", 0) != 0 &&
               (!withBytes || datum.rfind("Exif.Photo.MakerNote ", 0) != 0);
    });
    return data;
}

// The value alone, without type and count. A missing key gives a text that no fixture uses, so the
// failed expectation shows what happened instead of dereferencing null.
std::string ValueOf(const TestSupport::Exiv2Contents& contents, const char* key)
{
    const TestSupport::Exiv2Entry* entry = TestSupport::FindEntry(contents.exif, key);
    return entry ? entry->value : "<missing>";
}

struct ExchangeFormat
{
    const char* name;
    ExportFunction exportFile;
    ImportFunction importFile;
    // Appended to the whole image path, so nikon.jpg is exported as nikon.jpg.xml beside it.
    const char* extension;
};

const ExchangeFormat kFormats[] = {
    {"XML", ExportXmlFile, ImportXmlFile, ".xml"},
    {"text", ExportTextFile, ImportTextFile, ".txt"},
    {"workbook", ExportExcelFile, ImportExcelFile, ".xls"},
};

class MakerNoteImportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The workbook goes through the SQLite3 driver, which this machine has.
        TestSupport::OdbcTestFolder();
        // The profile is set through a free function and outlives the fixture, which is why
        // TearDown puts the default back for the tests that follow.
        SetExcelWorkbookProfile({"ODBC;Driver=SQLite3;Database=%s", "Varnolix"});
    }
    void TearDown() override { SetExcelWorkbookProfile(DefaultExcelWorkbookProfile()); }

    // Exports source, imports the document into target, saves target as saved and gives exiv2's
    // reading of it.
    TestSupport::Exiv2Contents Transfer(const ExchangeFormat& format, const std::string& source,
                                        const std::string& target, const char* saved)
    {
        // The saved name is part of the document's name, so transfers from one source to different
        // results do not share a document: canon.jpg saved as XML.jpg goes through
        // canon.jpg-XML.jpg.xml.
        const std::string document = source + "-" + saved + format.extension;
        CImiPtr<CImiImage> exported = LoadImage(source);
        // EXPECT and not ASSERT, because GoogleTest's fatal assertions return without a value and
        // cannot stand in a function that returns one.
        EXPECT_EQ(format.exportFile(exported.Get(), document.c_str()), S_OK);
        CImiPtr<CImiImage> imported = LoadImage(target);
        // S_OK is required, so this helper suits only documents that set at least one item. An
        // import expected to set nothing has to be written out, as the own-export test does.
        EXPECT_EQ(format.importFile(imported.Get(), document.c_str()), S_OK);
        // Saved under another name: the target file stays as it was and can serve the next format.
        const std::string path = dir.FilePath(saved);
        EXPECT_EQ(imported->Save(path.c_str()), S_OK);
        return TestSupport::ReadExiv2Metadata(TestSupport::ReadFileBytes(path));
    }

    // The file loaded and saved once more, as the next edit of it would.
    TestSupport::Exiv2Contents SavedAgain(const char* name)
    {
        CImiPtr<CImiImage> image = LoadImage(dir.FilePath(name));
        // The prefix keeps the first save on disk untouched.
        const std::string path = dir.FilePath(std::string("again-") + name);
        EXPECT_EQ(image->Save(path.c_str()), S_OK);
        return TestSupport::ReadExiv2Metadata(TestSupport::ReadFileBytes(path));
    }

    // As a member, the registry exists before the test body loads an image and is destroyed after
    // the images local to it.
    CTagsRegistry registry;
    TestSupport::TempDir dir;
};

TEST_F(MakerNoteImportTest, AnotherMakersExportLeavesTheMakerNoteAndSetsTheStandardTags)
{
    const std::string canon = dir.Write("canon.jpg", TestSupport::MakeJpegWithMetadata(CanonMetadata()));
    const std::vector<std::uint8_t> nikonBytes = TestSupport::MakeJpegWithMetadata(NikonMetadata());
    const std::string nikon = dir.Write("nikon.jpg", nikonBytes);
    const TestSupport::Exiv2Contents before = TestSupport::ReadExiv2Metadata(nikonBytes);
    // Eleven Nikon3 entries of the fixture and the MakerNote datum itself. The check guards
    // against a fixture that exiv2 wrote without its maker note, with which the comparisons below
    // would pass on nothing.
    ASSERT_EQ(MakerNoteData(before).size(), 12u);

    for (const ExchangeFormat& format : kFormats) {
        SCOPED_TRACE(format.name);
        const std::string saved = std::string(format.name) + ".jpg";
        const TestSupport::Exiv2Contents after = Transfer(format, canon, nikon, saved.c_str());
        // Compared with the bytes, so even a rewrite of the maker note that keeps all its values
        // would be noticed.
        EXPECT_EQ(MakerNoteData(after), MakerNoteData(before));
        // Only Make is held back among the standard tags: the file ends with Nikon's Make beside
        // Canon's Model, artist, exposure time and ISO speed.
        EXPECT_EQ(ValueOf(after, "Exif.Image.Make"), "NIKON CORPORATION");
        EXPECT_EQ(ValueOf(after, "Exif.Image.Model"), "Canon EOS 5D");
        EXPECT_EQ(ValueOf(after, "Exif.Image.Artist"), "C. Shooter");
        EXPECT_EQ(ValueOf(after, "Exif.Photo.ExposureTime"), "1/60");
        EXPECT_EQ(ValueOf(after, "Exif.Photo.ISOSpeedRatings"), "400");
        // exiv2 reads the maker note by the Make: the next save would drop a misread one.
        EXPECT_EQ(MakerNoteData(SavedAgain(saved.c_str())), MakerNoteData(before));
    }
}

TEST_F(MakerNoteImportTest, TheMakersOwnExportsStillSetItsMakerNote)
{
    const std::vector<std::uint8_t> nikonBytes = TestSupport::MakeJpegWithMetadata(NikonMetadata());
    const std::string nikon = dir.Write("nikon.jpg", nikonBytes);
    // Differs from nikon.jpg in Quality (NORMAL against FINE) and in SerialNumber (4009999 against
    // 4001234). Those two are what the transfer at the end of the loop has to carry over.
    const std::string other =
        dir.Write("other.jpg", TestSupport::MakeJpegWithMetadata(NikonMetadata("NORMAL", "4009999")));
    const TestSupport::Exiv2Contents before = TestSupport::ReadExiv2Metadata(nikonBytes);

    for (const ExchangeFormat& format : kFormats) {
        SCOPED_TRACE(format.name);
        // Its own export gives every maker-note item back as it holds it: nothing is set.
        const std::string document = nikon + format.extension;
        CImiPtr<CImiImage> exported = LoadImage(nikon);
        ASSERT_EQ(format.exportFile(exported.Get(), document.c_str()), S_OK);
        CImiPtr<CImiImage> imported = LoadImage(nikon);
        // Written out instead of calling Transfer, which demands S_OK. The unchanged image is
        // still saved below, to show that the save too leaves the maker note as it was.
        ASSERT_EQ(format.importFile(imported.Get(), document.c_str()), S_FALSE);
        // The group's id is made from the Exif family and exiv2's number for Nikon3, so the
        // expectation on the changed items can be put to this group by itself.
        const std::uint16_t nikon3 =
            static_cast<std::uint16_t>(MakeGroupId(kFamilyExif, catalogue::Exiv2GroupNumber("Nikon3")));
        const std::vector<std::string> changed = ChangedItems(*imported->GetMetadata(), nikon3);
        EXPECT_EQ(changed, std::vector<std::string>{});
        const std::string saved = dir.FilePath(std::string("own-") + format.name + ".jpg");
        ASSERT_EQ(imported->Save(saved.c_str()), S_OK);
        const TestSupport::Exiv2Contents after = TestSupport::ReadExiv2Metadata(TestSupport::ReadFileBytes(saved));
        EXPECT_EQ(MakerNoteData(after), MakerNoteData(before));
        EXPECT_EQ(ValueOf(after, "Exif.Image.Make"), "NIKON CORPORATION");

        // Another file of the same maker takes the values of its maker note (exiv2 keeps the
        // other's layout, so the bytes differ).
        const TestSupport::Exiv2Contents taken =
            Transfer(format, nikon, other, (std::string("other-") + format.name + ".jpg").c_str());
        EXPECT_EQ(MakerNoteData(taken, false), MakerNoteData(before, false));
    }
}

// The rule on a collection, through both documents that carry records by path.
struct RuleCase
{
    const char* name;
    // A null text stands for a value of raw bytes, which the test adds through SomeBytes instead
    // of parsing a text.
    std::vector<std::pair<const char*, const char*>> loaded;   // path and text of the image's items
    std::vector<std::pair<const char*, const char*>> records;  // path and text of the document's
    // Listed in the order of the collection, not of the document: items the image already had come
    // before added ones. In the Nikon case below Quality therefore precedes Artist, although its
    // record comes later. An empty list also means that the import must return S_FALSE.
    std::vector<std::string> changed;
};

// A small undefined value for items whose presence matters and whose content does not. The length
// comes from the array, so the bytes can be changed freely.
CImiVarPtr SomeBytes()
{
    static constexpr std::uint8_t kBytes[] = {0x30, 0x31, 0x30, 0x30};
    CImiPtr<CImiVarUndefined> value = CImiVarUndefined::CreateInstance();
    value->SetData(kBytes, sizeof kBytes);
    return value;
}

// Takes each property's type from the tag's node, so every path must name a tag of the registry.
// All records go into ExifInfo, which limits the rule cases to Exif paths, and the texts are not
// escaped.
std::string XmlDocument(const std::vector<std::pair<const char*, const char*>>& records)
{
    std::string exif;
    for (const auto& [path, text] : records) {
        const std::string type = CImiVarType(static_cast<std::uint16_t>(NodeOf(path)->GetType())).GetName();
        exif += "<Property><tag>" + std::string(path) + "</tag><type>" + type + "</type><count>1</count><Value>" +
                text + "</Value></Property>";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<ExifExport><ExifInfo>" + exif +
           "</ExifInfo></ExifExport>\n";
}

// Only the record lines, with no header line in front; the import is expected to read such a
// document as well.
std::string TextDocument(const std::vector<std::pair<const char*, const char*>>& records)
{
    std::string text;
    for (const auto& [path, value] : records)
        text += "\"" + std::string(path) + "\", \"" + value + "\"\r\n";
    return text;
}

TEST(MakerNoteRuleTest, RecordsApplyOnlyToTheImagesOwnMakerNote)
{
    CTagsRegistry registry;
    TestSupport::TempDir dir;
    // Several cases turn on what the image holds before the import. Without a maker note, the
    // Canon record is passed over even though the same document then sets Make to Canon. An image
    // with Nikon2 data refuses the Nikon3 record, though the maker is the same. A Make record of
    // NIKON is refused beside NIKON CORPORATION, so the Make is held to its exact text and not
    // just to its maker. Undecoded maker-note bytes are enough to hold the Make.
    const RuleCase cases[] = {
        {"a Canon image takes Canon records, of groups it lacks too",
         {{"/Exif/Image/Make", "Canon"}, {"/Exif/CanonMN/OwnerName", "A"}},
         {{"/Exif/CanonMN/OwnerName", "B"}, {"/Exif/CanonCS/Macro", "1"}},
         {"/Exif/CanonMN/OwnerName=B", "/Exif/CanonCS/Macro=1"}},
        {"a Nikon image passes over Canon records",
         {{"/Exif/Image/Make", "NIKON CORPORATION"}, {"/Exif/Nikon3MN/Quality", "FINE"}},
         {{"/Exif/CanonMN/OwnerName", "B"}, {"/Exif/Image/Artist", "X"}, {"/Exif/Nikon3MN/Quality", "BASIC"}},
         {"/Exif/Nikon3MN/Quality=BASIC", "/Exif/Image/Artist=X"}},
        {"an image without maker note takes no maker-note record, and any Make",
         {{"/Exif/Image/Make", "Ostrevan"}},
         {{"/Exif/CanonMN/OwnerName", "B"}, {"/Exif/Image/Make", "Canon"}},
         {"/Exif/Image/Make=Canon"}},
        {"Nikon's forms number their tags apart",
         {{"/Exif/Image/Make", "NIKON"}, {"/Exif/Nikon2MN/Quality", "3"}},
         {{"/Exif/Nikon3MN/Quality", "FINE"}, {"/Exif/Nikon2MN/Quality", "2"}},
         {"/Exif/Nikon2MN/Quality=2"}},
        {"a maker note keeps its Make",
         {{"/Exif/Image/Make", "NIKON CORPORATION"}, {"/Exif/Nikon3MN/Quality", "FINE"}},
         {{"/Exif/Image/Make", "Canon"}, {"/Exif/Image/Make", "NIKON"}, {"/Exif/Image/Model", "M"}},
         {"/Exif/Image/Model=M"}},
        {"the same Make sets nothing",
         {{"/Exif/Image/Make", "NIKON CORPORATION"}, {"/Exif/Nikon3MN/Quality", "FINE"}},
         {{"/Exif/Image/Make", "NIKON CORPORATION"}},
         {}},
        {"a maker note that did not decode keeps its Make",
         {{"/Exif/Image/Make", "Ostrevan"}, {"/Exif/Photo/MakerNote", nullptr}},
         {{"/Exif/Image/Make", "Canon"}, {"/Exif/CanonMN/OwnerName", "B"}},
         {}},
        {"a maker note without Make takes none",
         {{"/Exif/Nikon3MN/Quality", "FINE"}},
         {{"/Exif/Image/Make", "NIKON CORPORATION"}},
         {}},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool xml : {true, false}) {
            SCOPED_TRACE(xml ? "XML" : "text");
            // Built anew for each form, since the first import changes the collection and its
            // flags would count in the second.
            CImiPtr<CImiMetadata> metadata = CImiMetadata::CreateInstance();
            for (const auto& [path, text] : c.loaded) {
                // Loaded items must end up unmarked, because the result is read from the changed
                // flags. The raw-bytes branch clears its flag itself.
                if (text)
                    AddLoaded(*metadata, path, text);
                else  // bytes that no text of the tag makes
                    metadata->AddItem(IdOf(path), SomeBytes()).SetChanged(0);
            }
            // The image has a collection but no file behind it: the rule is tested on the items
            // alone, and nothing is saved.
            CImiPtr<CImiImage> image = CImiImage::CreateInstance();
            image->SetMetadata(metadata);
            // S_FALSE: the document was read and set nothing.
            const HRESULT expected = c.changed.empty() ? S_FALSE : S_OK;
            if (xml) {
                ASSERT_EQ(ImportXmlFile(image.Get(), WriteText(dir, "rule.xml", XmlDocument(c.records)).c_str()),
                          expected);
            } else {
                ASSERT_EQ(ImportTextFile(image.Get(), WriteText(dir, "rule.txt", TextDocument(c.records)).c_str()),
                          expected);
            }
            // Reads the local collection and does not ask the image for it, so the test relies on
            // the import working on this very object.
            EXPECT_EQ(ChangedItems(*metadata), c.changed);
        }
    }
}

TEST(MakerNoteRuleTest, OnlyDataWithAValueShowTheMakerNote)
{
    CTagsRegistry registry;
    TestSupport::TempDir dir;
    // Both halves import the same single record. Only the collection differs, so the change from
    // S_FALSE to S_OK comes from the item that the image holds.
    const std::string document = TextDocument({{"/Exif/Nikon3MN/Quality", "FINE"}});

    // An item without value (a chosen-tags export adds such items) is no datum.
    CImiPtr<CImiMetadata> metadata = CImiMetadata::CreateInstance();
    // Creates the item without giving it a value. If its mere presence counted as a maker note,
    // the Quality record would be taken and the import would return S_OK.
    metadata->GetOrAddItem(IdOf("/Exif/Nikon3MN/SerialNumber"));
    CImiPtr<CImiImage> image = CImiImage::CreateInstance();
    image->SetMetadata(metadata);
    ASSERT_EQ(ImportTextFile(image.Get(), WriteText(dir, "a.txt", document).c_str()), S_FALSE);
    EXPECT_EQ(ChangedItems(*metadata), std::vector<std::string>{});

    // A datum of one of the maker's groups that the catalogue lacks (exiv2's NikonVr) is.
    metadata->Clear();
    // The id is put together from family, group number and tag number because the catalogue has no
    // path for this group that IdOf could look up.
    const TagId vrVersion = MakeTagId(kFamilyExif, catalogue::Exiv2GroupNumber("NikonVr"), 0x0000);
    // Now the item has a value, and one Nikon group lets in records of another: the NikonVr datum
    // is enough for the Nikon3 Quality to be added. Its own flag is cleared so that only the
    // imported item appears in the list below.
    metadata->AddItem(vrVersion, SomeBytes()).SetChanged(0);
    ASSERT_EQ(ImportTextFile(image.Get(), WriteText(dir, "b.txt", document).c_str()), S_OK);
    EXPECT_EQ(ChangedItems(*metadata), std::vector<std::string>{"/Exif/Nikon3MN/Quality=FINE"});
}

}  // namespace
}  // namespace ExchangeTest
