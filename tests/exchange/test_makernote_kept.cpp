// Maker notes that exiv2 writes in ways of its own stay as exiv2 keeps them, through an edit of
// an unrelated tag and through an import of the file's own export: an Olympus type-2 note (which
// exiv2 would build anew with a header that it then cannot read), a Nikon type-3 note whose
// preview directory exiv2 cannot read, and a Canon note that exiv2 does not read at all (a count
// of 4352 entries), also through a change of the same size. The notes are made as bytes, as the
// cameras lay them out.
#include "exchange/textexchange.h"
#include "exchange/xmlexchange.h"
#include "exchange_roundtrip.h"
#include "exchange_support.h"
#include "imilib/results.h"
#include "imilib/vartext.h"
#include "support/makernotes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ExchangeTest {
namespace {

using Bytes = std::vector<std::uint8_t>;
using TestSupport::NoteEntry;

Bytes Text(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

// Offsets from the note's start; the five sub-directories as IFD pointers.
Bytes OlympusType2Note()
{
    std::vector<NoteEntry> entries = {TestSupport::UndefinedEntry(0x0000, Text("0100")),
                                      TestSupport::UndefinedEntry(0x0209, Bytes(32, 'C'))};
    const std::uint16_t tags[] = {0x2010, 0x2020, 0x2030, 0x2040, 0x2050};
    for (int i = 0; i < 5; ++i) {
        std::vector<NoteEntry> directory = {
            TestSupport::UndefinedEntry(0x0000, Text("0100")),
            TestSupport::AsciiEntry(static_cast<std::uint16_t>(0x0f00 + i), "Part " + std::to_string(i)),
            TestSupport::ShortEntry(static_cast<std::uint16_t>(0x0f10 + i), {1, 2, 3})};
        if (i == 0)
            directory.push_back(TestSupport::AsciiEntry(0x0100, "E-M1"));  // CameraType
        entries.push_back(TestSupport::DirectoryEntry(tags[i], 13, directory));
    }
    return TestSupport::MakerNoteBytes({'O', 'L', 'Y', 'M', 'P', 'U', 'S', 0, 'I', 'I', 3, 0}, entries);
}

// Offsets from the TIFF header after "Nikon\0"; the preview directory points past the note.
Bytes NikonType3Note()
{
    const NoteEntry preview{0x0011, 4, 1, {0xF0, 0xFF, 0, 0}, {}};
    return TestSupport::MakerNoteBytes(
        {'N', 'i', 'k', 'o', 'n', 0, 2, 0x10, 0, 0, 'I', 'I', 0x2a, 0, 8, 0, 0, 0},
        {TestSupport::UndefinedEntry(0x0001, Text("0210")), TestSupport::ShortEntry(0x0002, {0, 200}),
         TestSupport::AsciiEntry(0x0004, "FINE"), preview, TestSupport::AsciiEntry(0x001d, "4001234")},
        10);
}

// 0x1100 entries by its count, which exiv2 takes for a damaged directory.
Bytes CanonUnreadNote()
{
    Bytes note = {0x00, 0x11};
    for (int i = 0; i < 60; ++i)
        note.push_back(static_cast<std::uint8_t>(i * 7));
    return note;
}

struct NoteCase
{
    const char* name;
    const char* make;
    Bytes note;
    std::size_t decoded;  // maker-note data that exiv2 reads from it
};

std::vector<NoteCase> NoteCases()
{
    return {
        {"Olympus type 2", "OLYMPUS CORPORATION", OlympusType2Note(), 23},
        {"Nikon type 3", "NIKON CORPORATION", NikonType3Note(), 5},
        {"Canon unread", "Canon", CanonUnreadNote(), 0},
    };
}

bool IsMakerNoteKey(const std::string& key)
{
    for (const char* prefix : {"Exif.Olympus", "Exif.Nikon", "Exif.Canon"}) {
        if (key.rfind(prefix, 0) == 0)
            return true;
    }
    return false;
}

// exiv2's reading of the note: each datum of the maker's groups, the byte order it found, and
// the note's bytes when it read no data from them.
std::vector<std::string> NoteData(const Bytes& file)
{
    const TestSupport::Exiv2Contents contents = TestSupport::ReadExiv2Metadata(file);
    std::vector<std::string> data;
    bool decoded = false;
    for (const TestSupport::Exiv2Entry& entry : contents.exif) {
        if (IsMakerNoteKey(entry.key) || entry.key == "Exif.MakerNote.ByteOrder") {
            data.push_back(entry.key + " " + entry.type + " " + std::to_string(entry.count) + " " + entry.value);
            decoded = decoded || IsMakerNoteKey(entry.key);
        }
    }
    if (!decoded) {
        const TestSupport::Exiv2Entry* note = TestSupport::FindEntry(contents.exif, "Exif.Photo.MakerNote");
        data.push_back(note ? note->value : "no maker note");
    }
    return data;
}

std::size_t DecodedCount(const std::vector<std::string>& data)
{
    std::size_t n = 0;
    for (const std::string& datum : data)
        n += IsMakerNoteKey(datum.substr(0, datum.find(' '))) ? 1 : 0;
    return n;
}

// An image of the extension's format: ".jpg", ".tif" or ".exv".
Bytes ImageWith(const NoteCase& c, const std::string& extension, const char* artist = nullptr)
{
    TestSupport::Exiv2Metadata m;
    m.exif = {{"Exif.Image.Make", c.make, ""},
              {"Exif.Image.Model", "Model 1", ""},
              {"Exif.Photo.ExposureTime", "1/60", ""},
              {"Exif.Photo.MakerNote", TestSupport::BytesText(c.note), "Undefined"}};
    if (artist)
        m.exif.push_back({"Exif.Image.Artist", artist, ""});
    if (extension == ".exv")
        return TestSupport::AddExiv2Metadata({0xff, 0x01, 'E', 'x', 'i', 'v', '2', 0xff, 0xd9}, m);
    return extension == ".tif" ? TestSupport::MakeTiffWithMetadata(m) : TestSupport::MakeJpegWithMetadata(m);
}

class MakerNoteKeptTest : public ::testing::Test
{
protected:
    // Another image, of one unrelated tag, exported beside it as XML and text; gives its path.
    std::string OtherImageExported(const char* artist)
    {
        TestSupport::Exiv2Metadata other;
        other.exif = {{"Exif.Image.Artist", artist, ""}};
        const std::string source = dir.Write("other.jpg", TestSupport::MakeJpegWithMetadata(other));
        CImiPtr<CImiImage> image = LoadImage(source);
        EXPECT_TRUE(image);
        if (image) {
            EXPECT_EQ(ExportXmlFile(image.Get(), (source + ".xml").c_str()), S_OK);
            EXPECT_EQ(ExportTextFile(image.Get(), (source + ".txt").c_str()), S_OK);
        }
        return source;
    }

    CTagsRegistry registry;
    TestSupport::TempDir dir;
};

TEST_F(MakerNoteKeptTest, EditsAndImportsKeepEveryEntry)
{
    const std::string source = OtherImageExported("B. Editor");
    if (HasFailure())
        return;

    struct Step
    {
        const char* name;
        ImportFunction importFile;
        const char* document;  // the image's own export when empty, else the other image's
        const char* extension;
    };
    const Step steps[] = {
        {"edit of the artist", nullptr, "", ""},
        {"XML import of another export", ImportXmlFile, "other", ".xml"},
        {"text import of another export", ImportTextFile, "other", ".txt"},
        {"XML import of its own export", ImportXmlFile, "", ".xml"},
        {"text import of its own export", ImportTextFile, "", ".txt"},
    };
    for (const NoteCase& c : NoteCases()) {
        for (bool tiff : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (tiff ? " in a TIFF" : " in a JPEG"));
            const Bytes original = ImageWith(c, tiff ? ".tif" : ".jpg");
            const std::vector<std::string> before = NoteData(original);
            ASSERT_EQ(DecodedCount(before), c.decoded) << ::testing::PrintToString(before);
            for (const Step& step : steps) {
                SCOPED_TRACE(step.name);
                const std::string file = dir.Write(std::string("image") + (tiff ? ".tif" : ".jpg"), original);
                CImiPtr<CImiImage> image = LoadImage(file);
                ASSERT_TRUE(image);
                if (!step.importFile) {
                    image->GetMetadata()->SetValue(IdOf("/Exif/Image/Artist"), CImiVarPtr(new CImiVarAscii("B. Editor", 0)));
                } else if (*step.document) {
                    EXPECT_EQ(step.importFile(image.Get(), (source + step.extension).c_str()), S_OK);
                } else {
                    // Its own export sets every record again: nothing changes, and the command
                    // leaves the file as it is.
                    const std::string document = file + step.extension;
                    ASSERT_EQ((step.importFile == ImportXmlFile ? ExportXmlFile : ExportTextFile)(image.Get(), document.c_str()),
                              S_OK);
                    image = LoadImage(file);
                    ASSERT_TRUE(image);
                    EXPECT_EQ(step.importFile(image.Get(), document.c_str()), S_FALSE);
                    continue;
                }
                const std::string saved = dir.FilePath("saved");
                ASSERT_EQ(image->Save(saved.c_str()), S_OK);
                const Bytes written = TestSupport::ReadFileBytes(saved);
                EXPECT_EQ(NoteData(written), before);
                {
                    EXPECT_EQ(TestSupport::ValuesOf(TestSupport::ReadExiv2Metadata(written).exif, "Exif.Image.Artist"),
                              std::vector<std::string>{"B. Editor"});
                }
            }
        }
    }
}

std::vector<std::string> KeysOf(const Bytes& file)
{
    std::vector<std::string> keys;
    for (const TestSupport::Exiv2Entry& entry : TestSupport::ReadExiv2Metadata(file).exif)
        keys.push_back(entry.key);
    return keys;
}

// A value changed to one of the same size lets exiv2 update the Exif data in place, where it
// would write the Canon note that it did not read with no bytes.
TEST_F(MakerNoteKeptTest, ASameSizeChangeKeepsEveryEntry)
{
    const std::string source = OtherImageExported("Ann");
    if (HasFailure())
        return;

    struct Step
    {
        const char* name;
        ImportFunction importFile;  // null: an edit
        const char* extension;
    };
    const Step steps[] = {
        {"edit of the artist", nullptr, ""},
        {"XML import", ImportXmlFile, ".xml"},
        {"text import", ImportTextFile, ".txt"},
    };
    for (const NoteCase& c : NoteCases()) {
        for (const std::string extension : {".jpg", ".tif", ".exv"}) {
            SCOPED_TRACE(c.name + (" in " + extension));
            const Bytes original = ImageWith(c, extension, "Bob");
            const std::vector<std::string> before = NoteData(original);
            ASSERT_EQ(DecodedCount(before), c.decoded) << ::testing::PrintToString(before);
            for (const Step& step : steps) {
                SCOPED_TRACE(step.name);
                const std::string file = dir.Write("image" + extension, original);
                CImiPtr<CImiImage> image = LoadImage(file);
                ASSERT_TRUE(image);
                if (step.importFile)
                    EXPECT_EQ(step.importFile(image.Get(), (source + step.extension).c_str()), S_OK);
                else
                    image->GetMetadata()->SetValue(IdOf("/Exif/Image/Artist"), CImiVarPtr(new CImiVarAscii("Ann", 0)));
                const std::string saved = dir.FilePath("saved");
                ASSERT_EQ(image->Save(saved.c_str()), S_OK);
                const Bytes written = TestSupport::ReadFileBytes(saved);
                EXPECT_EQ(NoteData(written), before);
                EXPECT_EQ(KeysOf(written), KeysOf(original));
                EXPECT_EQ(TestSupport::ValuesOf(TestSupport::ReadExiv2Metadata(written).exif, "Exif.Image.Artist"),
                          std::vector<std::string>{"Ann"});
            }
        }
    }
}

// A change inside the Olympus note makes exiv2 build it anew, with the header that it then cannot
// read: the save fails rather than write the file without the note.
TEST_F(MakerNoteKeptTest, ASaveThatLosesTheNoteFails)
{
    const std::string file = dir.Write("olympus.jpg", ImageWith(NoteCases()[0], ".jpg"));
    CImiPtr<CImiImage> image = LoadImage(file);
    ASSERT_TRUE(image);
    // Longer than the value it replaces: exiv2 lays the Exif data out anew.
    image->GetMetadata()->SetValue(IdOf("/Exif/OlympusEqMN/CameraType"),
                                   CImiVarPtr(new CImiVarAscii("E-M1 Mark III", 0)));
    EXPECT_EQ(image->Save(dir.FilePath("saved").c_str()), IMI_E_WRITEMETADATA);
}

}  // namespace
}  // namespace ExchangeTest
