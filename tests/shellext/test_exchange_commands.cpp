// The import and export commands against exchange files that are not what they should be: a
// chosen file that holds no exchange document is refused once, before any image is touched; a
// document that sets nothing leaves every image alone; an export target that would block fails
// at once.
#include "test_module_fixture.h"

#include "exchange/xmlexchange.h"
#include "support/childprocess.h"
#include "support/exiv2fixtures.h"
#include "support/filestate.h"
#include "support/texts.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using TestSupport::FileState;
using TestSupport::StateOf;

using namespace ModuleTesting;
using TestSupport::Exiv2Metadata;
using TestSupport::Utf16;

// The make and the headline are shared while the model differs, so a test image can be told from
// the others by its model alone. Exif and IPTC data are both set, so both kinds are at stake when
// an image is touched.
Exiv2Metadata ImageMetadata(const std::string& model)
{
    Exiv2Metadata m;
    m.exif = {{"Exif.Image.Make", "Ostrevan Optics", ""}, {"Exif.Image.Model", model, ""}};
    m.iptc = {{"Iptc.Application2.Headline", "Harbour", ""}};
    return m;
}

std::vector<std::uint8_t> Bytes(const std::string& text)
{
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

// The inverse of Bytes. It copies byte by byte, so zero bytes, as in UTF-16 text, survive the
// trip.
std::string Text(const std::vector<std::uint8_t>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// Elements nested depth deep.
std::string Chain(int depth)
{
    // All opening tags come before all closing ones: Chain(2) gives "<n><n></n></n>", and Chain(0)
    // gives an empty string.
    std::string chain;
    for (int i = 0; i < depth; ++i)
        chain += "<n>";
    for (int i = 0; i < depth; ++i)
        chain += "</n>";
    return chain;
}

// What another program would notice of an image file: its bytes, its inode and its times.
class ExchangeCommandTest : public CommandModuleTest
{
protected:
    void SetUp() override
    {
        CommandModuleTest::SetUp();
        // The order matters: AnExportOverAFifoFailsAtOnce picks images by index, 0 for the JPEG, 1
        // for the TIFF and 2 for the PNG.
        images_ = {
            dir_.Write("a.jpg", TestSupport::MakeJpegWithMetadata(ImageMetadata("OX-400"))),
            dir_.Write("b.tif", TestSupport::MakeTiffWithMetadata(ImageMetadata("OX-500"))),
            dir_.Write("c.png", TestSupport::MakePngWithMetadata(ImageMetadata("OX-600"))),
        };
    }

    // The module's own export of an image of its own, in the form of the export offset.
    std::string Exported(UINT exportOffset)
    {
        // The source is not one of images_, so exporting it leaves the states that the tests
        // compare alone. A second call writes source.jpg anew.
        const std::string source = dir_.Write("source.jpg", TestSupport::MakeJpegWithMetadata(ImageMetadata("ZZ-9")));
        CComPtr<IContextMenu> menu = MenuFor({source});
        // This has to be EXPECT, as an ASSERT cannot be used in a function that returns a value.
        // After a failed export the function still goes on to read the file.
        EXPECT_EQ(Invoke(menu.Get(), exportOffset), S_OK);
        ClearPlatformEvents();
        // The export's name is the image's full name with the suffix added, such as
        // source.jpg.xml. Any offset other than kCommandExportXml is taken as the text form.
        return Text(TestSupport::ReadFileBytes(source + (exportOffset == kCommandExportXml ? ".xml" : ".txt")));
    }

    std::vector<FileState> States() const
    {
        // One state per image in the order of images_, so two results can be compared as whole
        // vectors.
        std::vector<FileState> states;
        for (const std::string& image : images_)
            states.push_back(StateOf(image));
        return states;
    }

    // The one message of the command, or a failure.
    void ExpectOneMessage(const std::string& text, UINT icon) const
    {
        // The count is asserted because boxes[0] is read next. A failed ASSERT leaves only this
        // helper, and the calling test goes on.
        const std::vector<PlatformEvent> boxes = MessageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, text);
        EXPECT_EQ(boxes[0].caption, "Varnolix Pro");
        EXPECT_EQ(boxes[0].style, MB_OK | icon);
        EXPECT_EQ(boxes[0].owner, owner_);
    }

    std::vector<std::string> images_;
};

TEST_F(ExchangeCommandTest, AFileThatIsNoExchangeDocumentIsRefusedBeforeAnyImage)
{
    // Both exports are valid documents. Most cases below are cut, re-encoded or swapped from them,
    // so the refusal comes from what was done to them and not from made-up content.
    const std::string xml = Exported(kCommandExportXml);
    const std::string text = Exported(kCommandExportText);
    struct Case
    {
        const char* what;
        UINT offset;
        std::string content;
    };
    // The nesting counts include the two outer elements: 2 + 255 gives 257, and 2 + 99,998 gives
    // 100,000. The last two swapped cases are sound documents that reach the wrong import.
    const Case cases[] = {
        {"an empty file to the XML import", kCommandImportXml, ""},
        {"an empty file to the text import", kCommandImportText, ""},
        {"a truncated XML document", kCommandImportXml, xml.substr(0, xml.size() / 2)},
        {"a text document cut off in its header", kCommandImportText, text.substr(0, 30)},
        {"an XML document of another root", kCommandImportXml,
         "<?xml version=\"1.0\"?><Export><ExifInfo>" + xml.substr(xml.find("<Property>"))},
        {"a UTF-16 XML document", kCommandImportXml, Utf16(xml)},
        {"a UTF-16 text document", kCommandImportText, Utf16(text)},
        {"an XML document given to the text import", kCommandImportText, xml},
        {"a text document given to the XML import", kCommandImportXml, text},
        {"an XML document nested 257 deep", kCommandImportXml, "<ExifExport><ExifInfo>" + Chain(255) + "</ExifInfo></ExifExport>"},
        {"an XML document nested 100,000 deep", kCommandImportXml,
         "<ExifExport><ExifInfo>" + Chain(99998) + "</ExifInfo></ExifExport>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same name serves every case, and its extension belongs to neither form, so only the
        // content and the command differ between cases.
        const std::string chosen = dir_.Write("chosen.dat", Bytes(c.content));
        const std::vector<FileState> before = States();
        // Each case gets a new menu object, so nothing an earlier refusal left in the object can
        // affect it.
        CComPtr<IContextMenu> menu = MenuFor(images_);
        // The answer is queued before the command runs, as the import asks for its file while it
        // is invoked. Clearing the events afterwards drops what was recorded so far but has to
        // leave this answer in place.
        QueueOpenFileAnswer(chosen);
        ClearPlatformEvents();

        EXPECT_EQ(Invoke(menu.Get(), c.offset), E_FAIL);
        // Three images are selected, yet there is one message and it names the document. Failures
        // of single images are reported as a count instead, as in the FIFO test below.
        ExpectOneMessage("The file " + chosen + " is not a valid exchange file.", MB_ICONEXCLAMATION);
        EXPECT_EQ(FileDialogs().size(), 1u) << "the file is chosen once";
        EXPECT_TRUE(States() == before) << "an image was touched";
    }
}

TEST_F(ExchangeCommandTest, AFileThatCannotBeReadIsRefusedBeforeAnyImage)
{
    // The content is a valid export, so being unreadable is the only ground for refusing it.
    const std::string chosen = dir_.Write("locked.xml", Bytes(Exported(kCommandExportXml)));
    ASSERT_EQ(::chmod(chosen.c_str(), 0), 0);
    const std::vector<FileState> before = States();
    CComPtr<IContextMenu> menu = MenuFor(images_);
    QueueOpenFileAnswer(chosen);
    ClearPlatformEvents();
    const std::string expected = "The file " + chosen + " is not a valid exchange file.";

    // Only someone else than root is kept out by the mode.
    if (::geteuid() == 0) {
        // The folder lets the other user see the file, as the dialog needs.
        ASSERT_EQ(::chmod(dir_.Path().c_str(), 0755), 0);
        // Giving up root cannot be undone, so it happens in a child process. Events recorded there
        // stay in the child's memory, so the child checks them itself and reports by exit status:
        // 0 is success, 2 a failed change of user, 3 a wrong result and 4 a wrong message.
        const TestSupport::ChildEnd end = TestSupport::RunInChild([&] {
            // The group goes first: once setuid has given up root, the process may no longer
            // change its group.
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                return 2;
            if (Invoke(menu.Get(), kCommandImportXml) != E_FAIL)
                return 3;
            const std::vector<PlatformEvent> boxes = MessageBoxes();
            return boxes.size() == 1 && boxes[0].text == expected && boxes[0].style == (MB_OK | MB_ICONEXCLAMATION)
                       ? 0
                       : 4;
        });
        EXPECT_EQ(end.status, 0);
    } else {
        // Without root the command can run in the test process itself, so the caption and the
        // owner are checked here as well.
        EXPECT_EQ(Invoke(menu.Get(), kCommandImportXml), E_FAIL);
        ExpectOneMessage(expected, MB_ICONEXCLAMATION);
    }
    EXPECT_TRUE(States() == before) << "an image was touched";
}

TEST_F(ExchangeCommandTest, ADocumentThatSetsNothingLeavesEveryImageAlone)
{
    struct Case
    {
        const char* what;
        UINT offset;
        std::string content;
    };
    // These documents are well formed for their import, and only their records come to nothing. So
    // "<ExifExport />" is accepted here, while an empty file is refused in the first test.
    // ExifVersion holds four bytes, so the five characters 02301 cannot be its value.
    const Case cases[] = {
        {"XML records of tags that do not exist", kCommandImportXml,
         "<ExifExport><ExifInfo><Property><tag>/Exif/Image/NoSuchTag</tag><type>ascii</type><count>1</count>"
         "<Value>x</Value></Property></ExifInfo><IptcInfo /></ExifExport>"},
        {"XML records that are all passed over", kCommandImportXml,
         "<ExifExport><FileInfo><Property><tag>/File/Main/FileName</tag><type>ascii</type><count>1</count>"
         "<Value>x.jpg</Value></Property></FileInfo><ExifInfo><Property><tag>/Exif/Photo/ExifVersion</tag>"
         "<type>undefined</type><count>4</count><Value>02301</Value></Property></ExifInfo></ExifExport>"},
        {"an XML document without sections", kCommandImportXml, "<ExifExport />"},
        {"text lines that name no tag or do not parse", kCommandImportText,
         "\"/Exif/Image/NoSuchTag\", \"x\"\r\n\"/Exif/Photo/ExifVersion\", \"02301\"\r\n"},
        // Saving writes no XMP, nor read-only or internal tags.
        {"text lines of XMP alone", kCommandImportText,
         "\"/Xmp/Dublin Core Schema/Source\", \"scan\"\r\n\"/Xmp/Dublin Core Schema/Creator\", \"Doe\"\r\n"},
        {"text lines of read-only and internal tags", kCommandImportText,
         "\"/Exif/Image/SamplesPerPixel\", \"3\"\r\n\"/Exif/Image/ExifIFD\", \"8\"\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string chosen = dir_.Write("nothing.dat", Bytes(c.content));
        const std::vector<FileState> before = States();
        CComPtr<IContextMenu> menu = MenuFor(images_);
        QueueOpenFileAnswer(chosen);
        ClearPlatformEvents();

        // Setting nothing still counts as success, with the same completion message as an import
        // that changed something.
        EXPECT_EQ(Invoke(menu.Get(), c.offset), S_OK);
        ExpectOneMessage(kImportCompletedMessage, MB_ICONINFORMATION);
        EXPECT_TRUE(States() == before) << "an image was written back";
    }
}

// Every kind of value that an import could write back otherwise than it was: an image's own
// export, in either form, leaves every byte of it as it was. So does the text export of an image
// without metadata, which holds the header and File lines alone.
TEST_F(ExchangeCommandTest, AnImagesOwnExportImportedIntoItLeavesItAsItWas)
{
    Exiv2Metadata windows;
    // Many values have an equal but different spelling that an import must not put in their place:
    // 4/300 equals 1/75, -2/6 equals -1/3 and 3050/100 equals 61/2. 0/0 and 1/-3 have no ordinary
    // form at all. The blanks inside and after the comment text have to stay too.
    windows.exif = {
        {"Exif.Image.Make", "Ostrevan Optics", ""},
        {"Exif.Image.ImageWidth", "640", "Short"},  // SHORT under a LONG tag
        {"Exif.Image.XResolution", "483328/65536", ""},
        {"Exif.Image.YResolution", "4/300", ""},
        {"Exif.Image.Artist", "\xC2\xA9 Jos\xC3\xA9", ""},  // UTF-8
        {"Exif.Image.Copyright", "Caf\xE9 \x80", ""},        // Windows-1252
        {"Exif.Photo.ExposureBiasValue", "-2/6", ""},
        {"Exif.Photo.ComponentsConfiguration", "1 2 3 0", ""},
        {"Exif.Photo.FileSource", "3", ""},
        {"Exif.Photo.SceneType", "1", ""},
        {"Exif.Photo.CFAPattern", "2 0 2 0 0 1 1 2", ""},
        {"Exif.Photo.UserComment", "charset=Ascii Morning  light ", ""},
        {"Exif.GPSInfo.GPSLatitudeRef", "N", ""},
        {"Exif.GPSInfo.GPSLatitude", "43/1 28/1 645599999/100000000", ""},
        {"Exif.GPSInfo.GPSLongitude", "11/1 5299/100 0/1", ""},
        {"Exif.GPSInfo.GPSTimeStamp", "10/1 20/1 3050/100", ""},
        {"Exif.GPSInfo.GPSAltitude", "12345/100", ""},
        {"Exif.Photo.ExposureTime", "0/0", ""},
        {"Exif.Photo.BrightnessValue", "1/-3", ""},
        {"Exif.Photo.ExifVersion", "48 50 51 48", ""},
    };
    // The byte E9 alone is not valid UTF-8, and no character set is declared here. The three
    // keywords are separate datasets of one tag and must stay three, in this order.
    windows.iptc = {
        {"Iptc.Application2.Headline", "Caf\xE9", ""},
        {"Iptc.Application2.Keywords", "k1", ""},
        {"Iptc.Application2.Keywords", "k2", ""},
        {"Iptc.Application2.Keywords", "k3", ""},
    };
    Exiv2Metadata unicode;
    // The euro sign exists in Windows-1252 but the Greek omega does not, so passing this comment
    // through that code page would lose a character.
    unicode.exif = {
        {"Exif.Image.Make", "Ostrevan Optics", ""},
        {"Exif.Photo.UserComment", "charset=Unicode caf\xC3\xA9 \xC3\xBC \xE2\x82\xAC \xCE\xA9", ""},
    };
    // The escape sequence declares the IPTC texts to be UTF-8. The snowman and the Japanese
    // characters have no Windows-1252 form.
    unicode.iptc = {
        {"Iptc.Envelope.CharacterSet", "\x1b%G", ""},
        {"Iptc.Application2.Caption", "Z\xC3\xBCrich \xE2\x98\x83 \xE6\x9D\xB1\xE4\xBA\xAC", ""},
        {"Iptc.Application2.Keywords", "\xE6\x9D\xB1", ""},
        {"Iptc.Application2.Keywords", "Z\xC3\xBCrich", ""},
    };
    Exiv2Metadata sparse;  // empty texts, datasets of one tag among others
    sparse.exif = {
        {"Exif.Image.Artist", "", ""},
        {"Exif.Image.Software", "   ", ""},
        {"Exif.Photo.UserComment", "charset=Ascii ", ""},
        {"Exif.Photo.DateTimeOriginal", "0000:00:00 00:00:00", ""},
        {"Exif.Photo.ISOSpeedRatings", "100 200", ""},
    };
    // The keywords are interleaved with other tags, and k1 occurs twice. An import that grouped
    // datasets by tag or dropped duplicates would change the bytes.
    sparse.iptc = {
        {"Iptc.Application2.Keywords", "k1", ""},
        {"Iptc.Application2.Headline", "", ""},
        {"Iptc.Application2.Keywords", "k1", ""},
        {"Iptc.Application2.DateCreated", "2020-01-02", ""},
        {"Iptc.Application2.Keywords", "", ""},
    };
    Exiv2Metadata nikon;  // a maker note
    nikon.exif = {
        {"Exif.Image.Make", "NIKON CORPORATION", ""},
        {"Exif.Image.Model", "NIKON D70", ""},
        {"Exif.Nikon3.Quality", "FINE ", ""},
        {"Exif.Nikon3.AutoBracketRelease", "1", "Short"},
        {"Exif.Nikon3.WhiteBalanceBias", "-3", "SLong"},
    };
    Exiv2Metadata lookalike;  // Unicode whose Windows-1252 bytes would read as UTF-8
    // The text is the two characters U+00C3 and U+00A9. In Windows-1252 they become the bytes C3
    // A9, which read as UTF-8 are the single character U+00E9, so guessing the encoding from the
    // bytes would alter the comment.
    lookalike.exif = {{"Exif.Photo.UserComment", "charset=Unicode \xC3\x83\xC2\xA9", ""}};
    // The windows set is stored in a JPEG and a TIFF, the unicode set in a JPEG and a PNG, so the
    // same values also pass through different containers.
    const std::vector<std::string> images = {
        dir_.Write("windows.jpg", TestSupport::MakeJpegWithMetadata(windows)),
        dir_.Write("nikon.jpg", TestSupport::MakeJpegWithMetadata(nikon)),
        dir_.Write("sparse.jpg", TestSupport::MakeJpegWithMetadata(sparse)),
        dir_.Write("lookalike.jpg", TestSupport::MakeJpegWithMetadata(lookalike)),
        dir_.Write("windows.tif", TestSupport::MakeTiffWithMetadata(windows)),
        dir_.Write("unicode.jpg", TestSupport::MakeJpegWithMetadata(unicode)),
        dir_.Write("unicode.png", TestSupport::MakePngWithMetadata(unicode)),
        dir_.Write("empty.jpg", TestSupport::MakeJpegWithMetadata({})),
    };
    const struct
    {
        UINT exportOffset;
        UINT importOffset;
        const char* extension;
    } forms[] = {{kCommandExportXml, kCommandImportXml, ".xml"}, {kCommandExportText, kCommandImportText, ".txt"}};
    for (const std::string& image : images) {
        for (const auto& form : forms) {
            SCOPED_TRACE(image + form.extension);
            CComPtr<IContextMenu> menu = MenuFor({image});
            // Without the export there is no file to import, so a failure here ends the whole
            // test.
            ASSERT_EQ(Invoke(menu.Get(), form.exportOffset), S_OK);
            // The state is taken after the export, so the comparison covers the import alone.
            const FileState before = StateOf(image);
            QueueOpenFileAnswer(image + form.extension);
            ClearPlatformEvents();

            EXPECT_EQ(Invoke(menu.Get(), form.importOffset), S_OK);
            ExpectOneMessage(kImportCompletedMessage, MB_ICONINFORMATION);
            EXPECT_TRUE(StateOf(image) == before) << "the image was written back";
        }
    }
}

TEST_F(ExchangeCommandTest, AnExportOverAFifoFailsAtOnce)
{
    // Opening a FIFO for writing normally waits until someone reads from it, and nobody does here.
    // Each form meets one FIFO: the JPEG's name for XML and the TIFF's for text.
    ASSERT_EQ(::mkfifo((images_[0] + ".xml").c_str(), 0666), 0);
    ASSERT_EQ(::mkfifo((images_[1] + ".txt").c_str(), 0666), 0);
    CComPtr<IContextMenu> menu = MenuFor(images_);
    for (UINT offset : {kCommandExportXml, kCommandExportText}) {
        SCOPED_TRACE(offset);
        ClearPlatformEvents();
        // In a child process, an export that hangs cannot hang the test run with it. The exit
        // status tells a wrong result, 1, from a wrong message, 2.
        const TestSupport::ChildEnd end = TestSupport::RunInChild(
            [&] {
                if (Invoke(menu.Get(), offset) != E_FAIL)
                    return 1;
                const std::vector<PlatformEvent> boxes = MessageBoxes();
                // One of three: the export whose target is the FIFO fails, and the other two
                // images are still processed.
                return boxes.size() == 1 && boxes[0].text == "1 of 3 files could not be processed." &&
                               boxes[0].style == (MB_OK | MB_ICONEXCLAMATION)
                           ? 0
                           : 2;
            },
            10);
        EXPECT_EQ(end.signal, 0) << "the export blocked";
        EXPECT_EQ(end.status, 0);
        EXPECT_LT(end.seconds, 5.0);
    }
    struct stat info {};
    // The failed export must leave the FIFO itself at that name, not a regular file put in its
    // place. lstat looks at the entry without following a link.
    ASSERT_EQ(::lstat((images_[0] + ".xml").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    // The child wrote these files, but they are on disk and so visible here. The TIFF's XML and
    // the PNG's text come after the JPEG or the FIFO in the selection.
    EXPECT_EQ(::access((images_[1] + ".xml").c_str(), F_OK), 0) << "the other images were exported";
    EXPECT_EQ(::access((images_[2] + ".txt").c_str(), F_OK), 0);
}

}  // namespace
