// A repeated dataset edited in the batch: the field stands for the whole tag in every file.
#include "test_maindlg_fixture.h"

#include "shellext/uires.h"

using TestSupport::Exiv2Contents;
using TestSupport::Exiv2Metadata;
using TestSupport::ReadExiv2Metadata;
using TestSupport::ReadFileBytes;
using TestSupport::ValuesOf;

namespace {

constexpr int kBylineEdit = uires::IDC_IPTC_BYLINE;

// Checks that a write replaces the tag as a whole. Changing only the first item would leave "Solo"
// and "Second" in twice.jpg, and clearing only the first would leave "Second".
TEST_F(MainDlgTest, WrittenOrClearedFieldReplacesEveryItemOfItsTag)
{
    struct Case
    {
        const char* typed;
        std::vector<std::string> bylines;  // in every file afterwards
    } const cases[] = {
        {"Solo", {"Solo"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Bylines and keywords are interleaved, so the items of one tag do not sit next to each
        // other and must be found by their key.
        Exiv2Metadata twice;
        twice.exif = {{"Exif.Image.Artist", "Ann", ""}};
        twice.iptc = {{"Iptc.Application2.Byline", "First", ""},
                      {"Iptc.Application2.Keywords", "k1", ""},
                      {"Iptc.Application2.Byline", "Second", ""},
                      {"Iptc.Application2.Keywords", "k2", ""},
                      {"Iptc.Application2.Keywords", "k3", ""}};
        // The copy keeps the artist, and only the IPTC part differs: one byline and another
        // keyword.
        Exiv2Metadata once = twice;
        once.iptc = {{"Iptc.Application2.Byline", "Only", ""}, {"Iptc.Application2.Keywords", "k9", ""}};
        const std::vector<std::string> files = {WriteJpeg("twice.jpg", twice), WriteJpeg("once.jpg", once)};

        Open(files);
        PushModalResponder([&](HWND d) {
            EXPECT_EQ(GetWindowTextA(FindControl(d, kBylineEdit)), "First");  // the first item is edited
            TypeText(FindControl(d, kBylineEdit), c.typed);
            ClickButton(GetDlgItem(d, IDOK));
        });
        EXPECT_EQ(PressEdit(), S_OK);

        const Exiv2Contents first = ReadExiv2Metadata(ReadFileBytes(files[0]));
        const Exiv2Contents second = ReadExiv2Metadata(ReadFileBytes(files[1]));
        EXPECT_EQ(ValuesOf(first.iptc, "Iptc.Application2.Byline"), c.bylines);
        EXPECT_EQ(ValuesOf(second.iptc, "Iptc.Application2.Byline"), c.bylines);
        // A tag the dialog did not write keeps all its items.
        EXPECT_EQ(ValuesOf(first.iptc, "Iptc.Application2.Keywords"), (std::vector<std::string>{"k1", "k2", "k3"}));
        // The keywords differ between the files, so a batch that copied untouched tags from one
        // file to the other would fail here.
        EXPECT_EQ(ValuesOf(second.iptc, "Iptc.Application2.Keywords"), (std::vector<std::string>{"k9"}));
        EXPECT_EQ(ValuesOf(first.exif, "Exif.Image.Artist"), (std::vector<std::string>{"Ann"}));
        // The page lists what was written.
        ClickTab(Strip(), 2);
        // The page is on once.jpg, the last file: one row after "Solo", none after the empty text.
        EXPECT_EQ(CountRowsNamed("Byline"), static_cast<int>(c.bylines.size()));
        dialog.reset();
    }
}

}  // namespace
