// Clear and import change metadata only. Every directory of a TIFF beyond the first (the next
// pages, SubIFDs with a reduced or the full image) comes through byte for byte and decodes as
// before; a cleared JPEG keeps none of its XMP segments; content of a type that no supported
// extension names fails its file with nothing written; a cut CRW reads within its bytes.
#include "test_module_fixture.h"

#include "support/exiv2fixtures.h"
#include "support/images.h"
#include "support/tiffdirs.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace ModuleTesting;
using TestSupport::Exiv2Metadata;
using TestSupport::TiffDirectorySpec;

// A subfileType of -1 leaves the NewSubfileType tag out; other values are written as they stand,
// where TIFF defines 1 as a reduced-resolution image and 2 as a page of a document. Noisy pixels
// make a swapped or shifted image show up in the pixel comparison.
TiffDirectorySpec Directory(int width, int height, int subfileType)
{
    TiffDirectorySpec spec;
    spec.pixels = TestSupport::NoisyPixels(width, height);
    spec.subfileType = subfileType;
    return spec;
}

// Takes the spec by value and returns the changed copy. The shapes put the artist in IFD0 alone:
// it gives a clear something to remove and an import something to replace, while the directories
// behind it must stay as they are.
TiffDirectorySpec WithArtist(TiffDirectorySpec spec)
{
    spec.artist = "Ann Example";
    return spec;
}

// The chain lists the linked directories in order, with IFD0 first. SubIFDs are not links of the
// chain; they hang in the subImages of the directory that owns them.
struct TiffShape
{
    const char* name;
    std::vector<TiffDirectorySpec> chain;
};

std::vector<TiffShape> TiffShapes()
{
    TiffDirectorySpec reduced = WithArtist(Directory(32, 24, 0));
    // Here IFD0 holds the full image and the SubIFD the small one. The DNG below turns this round,
    // so a rewrite that keeps just the main image of IFD0 would lose the real picture there.
    reduced.subImages = {Directory(16, 12, 1)};
    // A DNG: a small preview in IFD0, the full image in a SubIFD.
    TiffDirectorySpec dng = WithArtist(Directory(8, 6, 1));
    dng.make = "Ostrevan Optics";
    dng.dngVersion = true;
    dng.subImages = {Directory(64, 48, 0)};
    return {
        {"one page", {WithArtist(Directory(32, 24, -1))}},
        // Pages without NewSubfileType, as many writers leave them.
        {"two pages", {WithArtist(Directory(32, 24, -1)), Directory(16, 12, -1)}},
        {"two pages marked as pages", {WithArtist(Directory(32, 24, 2)), Directory(16, 12, 2)}},
        {"a reduced-resolution SubIFD", {reduced}},
        {"a DNG", {dng}},
    };
}

// The line of IFD0's strips in a directory text.
std::string StripLine(const std::string& entries)
{
    // The leading newline ties the match to the start of a line, so 0111 inside a value does not
    // count. For "0100 a\n0111 b\n" the match is at 6, the next newline at 13, and substr(7, 6)
    // gives "0111 b". Without a closing newline the count is huge and substr stops at the end of
    // the text; without a match the result is empty.
    const std::size_t at = entries.find("\n0111 ");
    return at == std::string::npos ? std::string() : entries.substr(at + 1, entries.find('\n', at + 1) - at - 1);
}

// Pass ASCII text: the bytes are unsigned and the characters may be signed, so a character above
// 0x7F might not compare equal to its own byte.
std::size_t Occurrences(const std::vector<std::uint8_t>& bytes, std::string_view what)
{
    std::size_t n = 0;
    // The search goes on one byte after the last match, not behind it, so overlapping matches
    // count too. The increment is safe because the loop body runs just when a match was found
    // before the end.
    for (auto it = bytes.begin(); (it = std::search(it, bytes.end(), what.begin(), what.end())) != bytes.end(); ++it)
        ++n;
    return n;
}

// The tests share one order of calls: write the file, queue the answer of the open dialog if the
// command imports, build the menu, clear the recorded events, invoke, then check the one message
// box. Clearing right before Invoke keeps events of the setup out of that count.
class ImageDataCommandTest : public CommandModuleTest
{
protected:
    // The module's export of a camera JPEG with a thumbnail, in the form of the export offset.
    std::string CameraExport(UINT exportOffset)
    {
        // A second call writes the same camera.jpg again and exports beside it, so the XML and the
        // text export of one test describe the same metadata and lie next to each other as
        // camera.jpg.xml and camera.jpg.txt.
        const std::string source = dir_.Write("camera.jpg", TestSupport::MakeJpegWithMetadata(TestSupport::CameraLikeMetadata()));
        CComPtr<IContextMenu> menu = MenuFor({source});
        // An EXPECT, because googletest's ASSERT macros return without a value and do not compile
        // in a function that returns a string. After a failed export the returned path may name no
        // file.
        EXPECT_EQ(Invoke(menu.Get(), exportOffset), S_OK);
        ClearPlatformEvents();
        return source + (exportOffset == kCommandExportXml ? ".xml" : ".txt");
    }

    void ExpectOneMessage(const std::string& text, UINT icon) const
    {
        const std::vector<PlatformEvent> boxes = MessageBoxes();
        // Guards the boxes[0] below. A failing ASSERT leaves just this helper, and the calling
        // test goes on with its next check.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, text);
        EXPECT_EQ(boxes[0].style, MB_OK | icon);
    }
};

TEST_F(ImageDataCommandTest, ClearAndImportLeaveEveryTiffDirectoryBeyondTheFirst)
{
    const std::string xml = CameraExport(kCommandExportXml);
    const std::string text = CameraExport(kCommandExportText);
    struct Operation
    {
        const char* name;
        UINT offset;
        // Empty for a command that asks for no file; the loop then queues no answer.
        std::string exchange;  // the import's answer
        const char* message;
    };
    const Operation operations[] = {
        {"clear", kCommandClear, "", kClearCompletedMessage},
        {"import of a JPEG's XML export", kCommandImportXml, xml, kImportCompletedMessage},
        {"import of a JPEG's text export", kCommandImportText, text, kImportCompletedMessage},
    };
    for (const TiffShape& shape : TiffShapes()) {
        for (const Operation& operation : operations) {
            SCOPED_TRACE(std::string(shape.name) + ", " + operation.name);
            // Written anew in each round, since the operation before has changed the file of the
            // same name.
            const std::string image = dir_.Write("image.tif", TestSupport::MakeTiffDirectories(shape.chain));
            const std::vector<std::uint8_t> before = TestSupport::ReadFileBytes(image);
            const std::vector<TestSupport::TiffDirectoryText> textsBefore = TestSupport::ReadTiffDirectoryTexts(before);
            const TestSupport::TiffDecoding decodedBefore = TestSupport::DecodeTiffDirectories(before);
            // The fixture has to decode without a complaint before the operation, or the
            // comparison afterwards would prove nothing. The streamed messages[0] is evaluated on
            // failure alone, when the list has an element.
            ASSERT_TRUE(decodedBefore.messages.empty()) << decodedBefore.messages[0];
            // The directory texts and libtiff's decoding must agree on the number of directories,
            // so that both comparisons below cover the same set.
            ASSERT_EQ(textsBefore.size(), decodedBefore.directories.size());

            if (!operation.exchange.empty())
                QueueOpenFileAnswer(operation.exchange);
            CComPtr<IContextMenu> menu = MenuFor({image});
            ClearPlatformEvents();
            EXPECT_EQ(Invoke(menu.Get(), operation.offset), S_OK);
            ExpectOneMessage(operation.message, MB_ICONINFORMATION);

            const std::vector<std::uint8_t> after = TestSupport::ReadFileBytes(image);
            // A file left untouched would pass the comparisons of directories and pixels below, so
            // the change itself is checked first.
            EXPECT_NE(after, before) << "nothing was written";
            const std::vector<TestSupport::TiffDirectoryText> textsAfter = TestSupport::ReadTiffDirectoryTexts(after);
            ASSERT_EQ(textsAfter.size(), textsBefore.size());
            // IFD0's other entries are meant to change, the artist among them, so its text cannot
            // be compared as a whole. The directories from index 1 on are compared entry by entry.
            EXPECT_EQ(StripLine(textsAfter[0].entries), StripLine(textsBefore[0].entries)) << "IFD0's image data";
            for (std::size_t i = 1; i < textsBefore.size(); ++i) {
                EXPECT_EQ(textsAfter[i].name, textsBefore[i].name);
                EXPECT_EQ(textsAfter[i].entries, textsBefore[i].entries) << textsBefore[i].name;
            }
            // libtiff reads every directory as before, without a word about a missing field.
            const TestSupport::TiffDecoding decodedAfter = TestSupport::DecodeTiffDirectories(after);
            // Compared with an empty vector rather than tested with empty(), so a failure prints
            // the messages.
            EXPECT_EQ(decodedAfter.messages, std::vector<std::string>());
            ASSERT_EQ(decodedAfter.directories.size(), decodedBefore.directories.size());
            for (std::size_t i = 0; i < decodedBefore.directories.size(); ++i) {
                SCOPED_TRACE(decodedBefore.directories[i].name);
                EXPECT_EQ(decodedAfter.directories[i].width, decodedBefore.directories[i].width);
                EXPECT_EQ(decodedAfter.directories[i].height, decodedBefore.directories[i].height);
                // Two failed decodings would both give empty pixels and compare equal; this check
                // rules that out.
                EXPECT_FALSE(decodedAfter.directories[i].rgba.empty());
                // EXPECT_TRUE on the comparison keeps the pixel arrays out of the failure text,
                // which EXPECT_EQ would print.
                EXPECT_TRUE(decodedAfter.directories[i].rgba == decodedBefore.directories[i].rgba) << "pixels differ";
            }

            const TestSupport::Exiv2Contents contents = TestSupport::ReadExiv2Metadata(after);
            const std::vector<std::string> artist = TestSupport::ValuesOf(contents.exif, "Exif.Image.Artist");
            // The import brings the artist of the camera JPEG, which replaces the "Ann Example" of
            // the fixture. This shows that the operation did its work on IFD0 and did not just
            // spare the rest.
            if (operation.offset == kCommandClear)
                EXPECT_TRUE(artist.empty());
            else
                EXPECT_EQ(artist, std::vector<std::string>{"A. Photographer"});
        }
    }
}

// exiv2 holds four directories of an IFD chain: a rewrite that has to lay the file out anew
// would lose the fifth page. Such a file is not rewritten.
TEST_F(ImageDataCommandTest, ATiffWhosePagesARewriteWouldLoseIsLeftAsItIs)
{
    std::vector<TiffDirectorySpec> pages = {WithArtist(Directory(32, 24, -1))};
    // One page with the artist and four more make five, one beyond the four that exiv2 holds. The
    // widths run from 16 to 19, so no two of the added pages are alike.
    for (int i = 0; i < 4; ++i)
        pages.push_back(Directory(16 + i, 12, -1));
    const std::vector<std::uint8_t> bytes = TestSupport::MakeTiffDirectories(pages);
    ASSERT_EQ(TestSupport::ReadTiffDirectoryTexts(bytes).size(), 5u);
    const std::string xml = CameraExport(kCommandExportXml);
    const struct
    {
        const char* name;
        UINT offset;
        std::string exchange;
    } commands[] = {{"clear", kCommandClear, ""}, {"XML import", kCommandImportXml, xml}};
    for (const auto& command : commands) {
        SCOPED_TRACE(command.name);
        const std::string image = dir_.Write("pages.tif", bytes);
        if (!command.exchange.empty())
            QueueOpenFileAnswer(command.exchange);
        CComPtr<IContextMenu> menu = MenuFor({image});
        ClearPlatformEvents();
        EXPECT_EQ(Invoke(menu.Get(), command.offset), E_FAIL);
        ExpectOneMessage("1 of 1 files could not be processed.", MB_ICONEXCLAMATION);
        // The refusal must leave no trace: the same bytes in the file, and no temporary file
        // beside it from a rewrite that was begun and given up.
        EXPECT_EQ(TestSupport::ReadFileBytes(image), bytes);
        EXPECT_TRUE(TestSupport::TemporaryFilesIn(dir_.Path()).empty());
    }
}

// A JPEG's thumbnail records (/Exif/Thumbnail) apply to a JPEG that holds a thumbnail; into one
// without, they would make an IFD1 that holds no image.
TEST_F(ImageDataCommandTest, ThumbnailRecordsReachOnlyAJpegThatHoldsAThumbnail)
{
    const std::string xml = CameraExport(kCommandExportXml);
    const std::string text = CameraExport(kCommandExportText);
    // Without thumbnail records in the exports, the case without a thumbnail would pass for want
    // of anything to import.
    for (const std::string& exchange : {xml, text})
        ASSERT_GT(Occurrences(TestSupport::ReadFileBytes(exchange), "/Exif/Thumbnail/"), 0u) << exchange;
    Exiv2Metadata withThumbnail;
    withThumbnail.exif = {{"Exif.Image.Artist", "Ann Example", ""}};
    withThumbnail.thumbnail = TestSupport::FixtureThumbnail::Jpeg;
    Exiv2Metadata without;
    without.exif = {{"Exif.Image.Artist", "Ann Example", ""}};
    const struct
    {
        const char* name;
        Exiv2Metadata metadata;
        // Whether the target holds a thumbnail before the import, and so whether it must hold one
        // afterwards.
        bool thumbnail;
    } images[] = {{"with a thumbnail", withThumbnail, true}, {"without a thumbnail", without, false}};
    for (const auto& image : images) {
        for (const std::string& exchange : {xml, text}) {
            SCOPED_TRACE(std::string(image.name) + ", " + exchange);
            const std::string path = dir_.Write("target.jpg", TestSupport::MakeJpegWithMetadata(image.metadata));
            QueueOpenFileAnswer(exchange);
            CComPtr<IContextMenu> menu = MenuFor({path});
            ClearPlatformEvents();
            // The loop variable is a copy of one of the two paths; they differ in their extension,
            // so comparing with xml picks the matching import command.
            EXPECT_EQ(Invoke(menu.Get(), exchange == xml ? kCommandImportXml : kCommandImportText), S_OK);
            ExpectOneMessage(kImportCompletedMessage, MB_ICONINFORMATION);
            const TestSupport::Exiv2Contents contents = TestSupport::ReadExiv2Metadata(TestSupport::ReadFileBytes(path));
            std::vector<std::string> thumbnailKeys;
            for (const TestSupport::Exiv2Entry& entry : contents.exif) {
                // rfind with position 0 tries the match at the start alone, which makes it a
                // prefix test. Exiv2 names the entries of IFD1 with this prefix.
                if (entry.key.rfind("Exif.Thumbnail.", 0) == 0)
                    thumbnailKeys.push_back(entry.key);
            }
            // Holds for both targets: leaving out the thumbnail records must not stop the other
            // records of the same import.
            EXPECT_EQ(TestSupport::ValuesOf(contents.exif, "Exif.Image.Artist"), std::vector<std::string>{"A. Photographer"});
            if (image.thumbnail) {
                EXPECT_EQ(contents.thumbnailExtension, ".jpg");
                EXPECT_FALSE(thumbnailKeys.empty());
            } else {
                EXPECT_EQ(contents.thumbnailExtension, "");
                // Even a single thumbnail entry would create an IFD1 without an image, so the list
                // must be empty; comparing the vectors prints the keys left over.
                EXPECT_EQ(thumbnailKeys, std::vector<std::string>());
            }
        }
    }
}

// Content that exiv2 takes for a type outside the supported set, under a supported name.
struct ForeignContent
{
    const char* name;
    std::vector<std::uint8_t> bytes;
};

// A plain literal converts to a view that ends at its first NUL. Content with zero bytes inside
// needs a view with an explicit length, as the GIF has: 6 signature bytes, 7 more and the
// semicolon make 14.
std::vector<std::uint8_t> Bytes(std::string_view text)
{
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

std::vector<ForeignContent> ForeignContents()
{
    // The first four bytes are the box's big-endian length, which counts the length field itself:
    // six groups of four bytes make 24. Adding a brand means raising it.
    std::vector<std::uint8_t> iso = {0, 0, 0, 24, 'f', 't', 'y', 'p', 'h', 'e', 'i', 'c', 0, 0, 0, 0,
                                     'm', 'i', 'f', '1', 'h', 'e', 'i', 'c'};
    // A box of 8 bytes is a bare header, its length and type with no content.
    iso.insert(iso.end(), {0, 0, 0, 8, 'f', 'r', 'e', 'e'});
    std::vector<std::uint8_t> webp = Bytes("RIFF");
    // RIFF lengths are little-endian and count what follows the field: 8 for "WEBPVP8L", 4 for the
    // chunk length, 13 of chunk data and 1 pad byte make 26. The pad byte brings the odd chunk to
    // an even length and is not part of the 13.
    webp.insert(webp.end(), {26, 0, 0, 0});
    for (const char c : std::string_view("WEBPVP8L"))
        webp.push_back(static_cast<std::uint8_t>(c));
    webp.insert(webp.end(), {13, 0, 0, 0, 0x2f, 0, 0, 0, 0x10, 0x07, 0x10, 0x11, 0x11, 0x88, 0x88, 0xfe, 0x07, 0});
    return {
        {"EPS", Bytes("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 8 8\n%%EndComments\nshowpage\n%%EOF\n")},
        {"ISO media", iso},
        {"WebP", webp},
        {"GIF", Bytes(std::string_view("GIF89a\x01\x00\x01\x00\x00\x00\x00;", 14))},
        {"BMP", TestSupport::MakeBmp(TestSupport::SolidPixels(4, 4, {1, 2, 3}))},
        {"an XMP sidecar", Bytes("<?xpacket begin=\"\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
                                 "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"></x:xmpmeta>\n<?xpacket end=\"w\"?>")},
    };
}

TEST_F(ImageDataCommandTest, ContentOfAnotherTypeUnderASupportedNameFailsWithNothingWritten)
{
    const std::string xml = CameraExport(kCommandExportXml);
    const std::string text = CameraExport(kCommandExportText);
    struct Command
    {
        const char* name;
        UINT offset;
        std::string exchange;
    };
    const Command commands[] = {
        {"clear", kCommandClear, ""},
        {"XML import", kCommandImportXml, xml},
        {"text import", kCommandImportText, text},
        {"XML export", kCommandExportXml, ""},
        {"text export", kCommandExportText, ""},
    };
    for (const ForeignContent& content : ForeignContents()) {
        for (const Command& command : commands) {
            SCOPED_TRACE(std::string(content.name) + ", " + command.name);
            // A folder of its own for each round, apart from dir_ where the exports lie, so that
            // the listing at the end can demand picture.jpg and nothing else.
            TestSupport::TempDir folder;
            const std::string image = folder.Write("picture.jpg", content.bytes);
            if (!command.exchange.empty())
                QueueOpenFileAnswer(command.exchange);
            CComPtr<IContextMenu> menu = MenuFor({image});
            ClearPlatformEvents();
            EXPECT_EQ(Invoke(menu.Get(), command.offset), E_FAIL);
            ExpectOneMessage("1 of 1 files could not be processed.", MB_ICONEXCLAMATION);
            EXPECT_EQ(TestSupport::ReadFileBytes(image), content.bytes);
            // Catches an export file written before the failure as well as a temporary file left
            // behind.
            EXPECT_EQ(TestSupport::FilesIn(folder.Path()), std::vector<std::string>{"picture.jpg"});
        }
    }
}

// The XMP segments of a JPEG, as {signature, packet}: exiv2 writes the first standard one itself.
std::vector<std::uint8_t> WithApp1(const std::vector<std::uint8_t>& jpeg, const std::string& payload)
{
    // The first two bytes are the start-of-image marker, which must stay in front. The new segment
    // goes right behind it, before the segments already there, so in nested calls the outer
    // payload comes first in the file.
    std::vector<std::uint8_t> out(jpeg.begin(), jpeg.begin() + 2);
    // A JPEG segment length counts its own two bytes but not the marker, and is stored high byte
    // first: a payload of 300 bytes gives 302, written as 01 2E. Two bytes hold at most 65535, so
    // a payload may have up to 65533 bytes.
    const std::size_t length = payload.size() + 2;
    out.insert(out.end(), {0xFF, 0xE1, static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length)});
    out.insert(out.end(), payload.begin(), payload.end());
    out.insert(out.end(), jpeg.begin() + 2, jpeg.end());
    return out;
}

TEST_F(ImageDataCommandTest, ClearLeavesNoXmpSegmentInAJpeg)
{
    // Both signatures end with a NUL that belongs to them. The explicit lengths, 28 + 1 and 34 +
    // 1, keep it in the view; a plain literal would lose it.
    constexpr std::string_view kStandard("http://ns.adobe.com/xap/1.0/\0", 29);
    constexpr std::string_view kExtended("http://ns.adobe.com/xmp/extension/\0", 35);
    const std::string packet = "<?xpacket begin=\"\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>"
                               "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
                               "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><rdf:Description "
                               "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" dc:creator=\"Ann Example\"/>"
                               "</rdf:RDF></x:xmpmeta><?xpacket end=\"w\"?>";
    // An extended part: a GUID of 32 digits, the full length and the part's offset, then its bytes.
    const std::string extended = std::string(kExtended) + std::string(32, 'A') + std::string("\0\0\0\x40\0\0\0\0", 8) +
                                 "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><!-- Rue de la Paix 48.8686 2.3309 -->";
    Exiv2Metadata m;
    // The same name stands in the Exif data and in the added standard packet, so the search for it
    // after the clear covers both places.
    m.exif = {{"Exif.Image.Artist", "Ann Example", ""}};
    // Makes exiv2 write a standard packet of its own into the base file. The segments added to it
    // are therefore the second or third XMP segment.
    m.xmp = {{"Xmp.dc.title", "lang=x-default Harbour", "LangAlt"}};
    const std::vector<std::uint8_t> base = TestSupport::MakeJpegWithMetadata(m);
    const struct
    {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"a standard and an extended segment", WithApp1(base, extended)},
        {"two standard packets", WithApp1(base, std::string(kStandard) + packet)},
        {"a standard packet, a second one and an extended part",
         WithApp1(WithApp1(base, std::string(kStandard) + packet), extended)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string image = dir_.Write("xmp.jpg", c.bytes);
        // Makes sure that exiv2's own packet and the added segments are really in the file; the
        // three cases hold 2, 2 and 3 signatures.
        ASSERT_GE(Occurrences(c.bytes, kStandard) + Occurrences(c.bytes, kExtended), 2u);
        CComPtr<IContextMenu> menu = MenuFor({image});
        ClearPlatformEvents();
        EXPECT_EQ(Invoke(menu.Get(), kCommandClear), S_OK);
        ExpectOneMessage(kClearCompletedMessage, MB_ICONINFORMATION);
        const std::vector<std::uint8_t> after = TestSupport::ReadFileBytes(image);
        EXPECT_EQ(Occurrences(after, kStandard), 0u);
        EXPECT_EQ(Occurrences(after, kExtended), 0u);
        // This text comes from the extended part alone, so it would reveal a part whose bytes
        // stayed behind after its signature was gone.
        EXPECT_EQ(Occurrences(after, "Rue de la Paix"), 0u);
        EXPECT_EQ(Occurrences(after, "Ann Example"), 0u);
        // The compressed image is the same: from the first scan on, the bytes are as they were.
        const std::vector<std::uint8_t> scan = {0xFF, 0xDA};
        const auto scanBefore = std::search(c.bytes.begin(), c.bytes.end(), scan.begin(), scan.end());
        const auto scanAfter = std::search(after.begin(), after.end(), scan.begin(), scan.end());
        // Without a scan in the new file there would be nothing to compare, so the test stops here
        // with a clear cause.
        ASSERT_NE(scanAfter, after.end());
        // The form with four iterators compares the lengths too, so a file cut short or with bytes
        // added at its end fails as well.
        EXPECT_TRUE(std::equal(scanBefore, c.bytes.end(), scanAfter, after.end()));
    }
}

TEST_F(ImageDataCommandTest, ACutCrwIsReadWithinItsBytes)
{
    // Under AddressSanitizer a read past the file's bytes ends the test.
    const std::string image = dir_.Write("cut.crw", TestSupport::MakeCutCrw());
    // Pins the size of the fixture: if it grew, the file might no longer be cut where the test
    // needs it.
    ASSERT_EQ(TestSupport::ReadFileBytes(image).size(), 74u);
    // The file is written once for the three commands. The clear comes last, as it is the one that
    // may rewrite the image; the exports before it read the cut file as it was made.
    for (const UINT offset : {kCommandExportXml, kCommandExportText, kCommandClear}) {
        SCOPED_TRACE(offset);
        CComPtr<IContextMenu> menu = MenuFor({image});
        ClearPlatformEvents();
        (void)Invoke(menu.Get(), offset);  // what it says is not the point; that it reads no further is
        // Success or failure, the command must come to its end and report once. The text and the
        // icon are left open.
        EXPECT_EQ(MessageBoxes().size(), 1u);
    }
}

}  // namespace
