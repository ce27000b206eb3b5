/*
 * Opens the property page's dialog on generated image files and checks what a user would see: the
 * tabs, the rows under them and the placing of the controls. A test writes a file with chosen
 * metadata, calls Open, switches with ClickTab and reads the strip and the list back as text. A
 * property row is its name, a tab character and its value, while a category row is a name alone.
 * The list shows the selected tab only, so rows have to be read again after each switch.
 */
#include "test_maindlg_fixture.h"

#include "support/images.h"

using TestSupport::Exiv2Metadata;

namespace {

// Counts the list box's resets: a tab change that rebuilds the list resets it.
class CResetCounter : public IMessageHandler
{
public:
    // Returning false leaves the message to the list box, so the list goes on working normally
    // while its resets are counted.
    bool HandleMessage(HWND, UINT message, WPARAM, LPARAM, LRESULT&) override
    {
        resets += message == LB_RESETCONTENT ? 1 : 0;
        return false;
    }
    int resets = 0;
};

// Holds no IPTC entry on purpose for the tab checks: a family without items must not get a tab, so
// the strip goes from Exif straight to Xmp.
Exiv2Metadata ExifAndXmp()
{
    Exiv2Metadata m;
    m.exif = {{"Exif.Image.Make", "Maker", ""},
              {"Exif.Image.Artist", "Ann", ""},
              {"Exif.Photo.ExposureTime", "1/125", ""},
              {"Exif.GPSInfo.GPSAltitude", "100/1", ""}};
    m.xmp = {{"Xmp.dc.title", "lang=x-default Harbour", "LangAlt"}, {"Xmp.xmp.Rating", "4", ""}};
    return m;
}

TEST_F(MainDlgTest, OneTabPerFamilyPresentInTheOrderOfTheItems)
{
    Open({WriteJpeg("a.jpg", ExifAndXmp())});

    EXPECT_EQ(Tabs(), (std::vector<CStringA>{"File", "Exif", "Xmp"}));
    EXPECT_EQ(SelectedTab(), 0);
    // Asserted, not expected, since the next line indexes the first row.
    ASSERT_FALSE(Rows().empty());
    EXPECT_EQ(Rows()[0], "Main");
    EXPECT_TRUE(HasRow("FileName\ta.jpg"));
    EXPECT_EQ(GetFocus(), List());

    ClickTab(Strip(), 2);
    EXPECT_EQ(SelectedTab(), 2);
    // Two schemas, each a category with its rows; nothing of the other families.
    EXPECT_TRUE(HasRow("Dublin Core Schema"));
    EXPECT_TRUE(HasRow("Xmp"));
    // Two category rows plus the title and the rating.
    EXPECT_EQ(Rows().size(), 4u);
    EXPECT_EQ(CountRowsNamed("FileName"), 0);

    ClickTab(Strip(), 1);
    EXPECT_EQ(Rows()[0], "Image");
    EXPECT_TRUE(HasRow("Artist\tAnn"));
    EXPECT_TRUE(HasRow("Gps"));
}

TEST_F(MainDlgTest, FileWithoutMetadataShowsOnlyTheFileTab)
{
    Open({folder.Write("bare.jpg", TestSupport::MakeJpeg(16, 16, {10, 20, 30}))});

    EXPECT_EQ(Tabs(), (std::vector<CStringA>{"File"}));
    const std::vector<CStringA> rows = Rows();
    ASSERT_EQ(rows.size(), 9u);  // "Main" and the eight items that loading fills
    EXPECT_EQ(rows[0], "Main");
    EXPECT_EQ(rows[1], "FilePath\t" + folder.FilePath("bare.jpg"));
    EXPECT_EQ(rows[2], "FileName\tbare.jpg");
    EXPECT_EQ(CountRowsNamed("FileOSType"), 0);
}

TEST_F(MainDlgTest, ControlsArePlacedFromThePageSize)
{
    // On the page of 360 by 420 the button covers 2 to 335 across and 305 to 330 down, and the
    // list runs from 30 to 303, ending 2 above the button. The page has no parent and sits at 0,
    // 0, so window rectangles can be compared with page coordinates directly.
    Open({WriteJpeg("a.jpg", ExifAndXmp())});

    struct Case
    {
        HWND control;
        const char* className;
        const char* text;
        RECT place;
        DWORD style;
        DWORD exStyle;
    } const cases[] = {
        {Strip(), "DotNetButtonTabCtrl", "", {0, 5, 200, 27}, 0x56000000, 0},
        {EditButton(), "Button", "Edit Exif/Iptc", {2, kPageHeight - 115, kPageWidth - 25, kPageHeight - 90}, 0x50000000,
         0},
        {List(), "ListBox", "", {2, 30, kPageWidth - 25, kPageHeight - 117}, 0x503101A0, WS_EX_STATICEDGE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        ASSERT_NE(c.control, nullptr);
        EXPECT_EQ(GetClassNameA(c.control), c.className);
        EXPECT_EQ(GetWindowTextA(c.control), c.text);
        RECT place{};
        GetWindowRect(c.control, &place);
        EXPECT_EQ(place.left, c.place.left);
        EXPECT_EQ(place.top, c.place.top);
        EXPECT_EQ(place.right, c.place.right);
        EXPECT_EQ(place.bottom, c.place.bottom);
        EXPECT_EQ(GetWindowStyle(c.control), c.style);
        EXPECT_EQ(GetWindowExStyle(c.control), c.exStyle);
    }
    EXPECT_EQ(GetParent(dialog->m_hWnd), page);
    EXPECT_TRUE(IsWindowVisible(dialog->m_hWnd));
}

TEST_F(MainDlgTest, OffsetTagsAndUndisplayableItemsGetNoRow)
{
    Exiv2Metadata m = ExifAndXmp();
    // The thumbnail makes the stored file carry its offset tag as well, next to the offsets of the
    // Exif and GPS groups.
    m.thumbnail = TestSupport::FixtureThumbnail::Jpeg;
    // A tag that neither the catalogue nor exiv2 knows by name, and one that only exiv2 knows.
    m.exif.push_back({"Exif.Image.0xfe00", "7", "Short"});
    m.exif.push_back({"Exif.Photo.LensModel", "Zoom 24-70", ""});
    const std::string file = WriteJpeg("a.jpg", m);
    const TestSupport::Exiv2Contents stored = TestSupport::ReadExiv2Metadata(TestSupport::ReadFileBytes(file));
    // Proves that the file really holds these tags. Otherwise their absence from the list could
    // just mean that they were never written.
    for (const char* key : {"Exif.Image.ExifTag", "Exif.Image.GPSTag", "Exif.Thumbnail.JPEGInterchangeFormat",
                            "Exif.Image.0xfe00"})
        ASSERT_NE(TestSupport::FindEntry(stored.exif, key), nullptr) << key;
    Open({file});

    // The offsets and the unnamed tag get no row; their groups show with the other rows.
    ClickTab(Strip(), 1);
    // The whole list is compared, so an extra row, a changed order or an empty category would fail
    // too. The values are the formatted ones: the stored 100/1 shows as 100.00 m.
    EXPECT_EQ(Rows(), (std::vector<CStringA>{"Image", "Make\tMaker", "Artist\tAnn", "Photo", "ExposureTime\t1/125 sec",
                                             "Lens Model\tZoom 24-70", "Gps", "Altitude\t100.00 m", "Thumbnail",
                                             "Compression\tJPEG (old-style)"}));
}

TEST_F(MainDlgTest, XmpPropertyOfAnUnknownSchemaMakesNoTab)
{
    Exiv2Metadata m;
    // exiv2 knows the Lightroom schema; the catalogue does not.
    m.xmp = {{"Xmp.lr.hierarchicalSubject", "Places|Harbour", "XmpBag"},
             {"Xmp.dc.title", "lang=x-default Harbour", "LangAlt"}};
    Open({WriteJpeg("a.jpg", m)});

    // The unknown schema's item belongs to no family: it neither gets a tab of its own nor
    // lands in a family's list.
    EXPECT_EQ(Tabs(), (std::vector<CStringA>{"File", "Xmp"}));
    ClickTab(Strip(), 1);
    // The category and its title row; a row for the Lightroom item would make it more.
    EXPECT_EQ(Rows().size(), 2u);
    EXPECT_EQ(Rows()[0], "Dublin Core Schema");
}

TEST_F(MainDlgTest, SelectingTheSelectedTabChangesNothingAnotherReplacesAllRows)
{
    Open({WriteJpeg("a.jpg", ExifAndXmp())});
    CResetCounter counter;
    // Attached after Open, so the first filling of the list is not counted. The counter lives on
    // the stack while the list lasts until the teardown, so it must be detached before the test
    // returns.
    SubclassWindow(List(), &counter);
    const std::vector<CStringA> fileRows = Rows();

    ClickTab(Strip(), 0);
    EXPECT_EQ(counter.resets, 0);
    EXPECT_EQ(Rows(), fileRows);

    ClickTab(Strip(), 1);
    // Exactly one reset: the list is emptied once and filled once for a change of tab.
    EXPECT_EQ(counter.resets, 1);
    EXPECT_EQ(CountRowsNamed("FileName"), 0);
    EXPECT_EQ(CountRowsNamed("Artist"), 1);

    ClickTab(Strip(), 0);
    EXPECT_EQ(Rows(), fileRows);
    UnsubclassWindow(List(), &counter);
}

TEST_F(MainDlgTest, RepeatedTagGivesOneRowPerItem)
{
    Exiv2Metadata m;
    m.iptc = {{"Iptc.Application2.Keywords", "sea", ""},
              {"Iptc.Application2.Keywords", "boat", ""},
              {"Iptc.Application2.Keywords", "sky", ""}};
    Open({WriteJpeg("a.jpg", m)});

    ASSERT_EQ(Tabs(), (std::vector<CStringA>{"File", "Iptc"}));
    ClickTab(Strip(), 1);
    const std::vector<CStringA> rows = Rows();
    // One category row and three keyword rows; equal names are not merged into one row.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], "Application");
    // Compares the text before the tab character with that of the first keyword row, so the test
    // does not depend on how the name is spelled.
    for (std::size_t i = 1; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].substr(0, rows[i].find('\t')), rows[1].substr(0, rows[1].find('\t')));
    // The first and the last keyword stand in the order in which they were stored.
    EXPECT_NE(rows[1].find("sea"), CStringA::npos);
    EXPECT_NE(rows[3].find("sky"), CStringA::npos);
}

TEST_F(MainDlgTest, FirstFileThatDoesNotOpenShowsButtonOnlyAndEditDoesNothing)
{
    // The first case has a readable second file, which shows that the dialog does not fall back to
    // a later one when the first fails.
    struct Case
    {
        const char* name;
        std::vector<std::string> files;
    } const cases[] = {
        {"missing file", {folder.FilePath("gone.jpg"), WriteJpeg("b.jpg", ExifAndXmp())}},
        {"not an image", {folder.Write("text.jpg", {'h', 'e', 'l', 'l', 'o'})}},
        {"no file", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.files);
        EXPECT_TRUE(Tabs().empty());
        EXPECT_EQ(SelectedTab(), -1);
        EXPECT_TRUE(Rows().empty());
        EXPECT_TRUE(IsWindowVisible(EditButton()));

        // The edit dialog never opens: a responder would be taken by it.
        PushModalResponder([](HWND) { ADD_FAILURE() << "a dialog was shown"; });
        EXPECT_EQ(PressEdit(), 0);
        // The responder is meant to be left over. It has to be removed here, or the teardown would
        // report it as a step never reached.
        ClearModalResponders();
        dialog.reset();
    }
}

TEST_F(MainDlgTest, DialogGoesWithThePage)
{
    Open({WriteJpeg("a.jpg", ExifAndXmp())});
    // Both handles are fetched while the page still exists, because List() finds the control
    // through the dialog's window.
    HWND window = dialog->m_hWnd;
    HWND list = List();
    DestroyWindow(page);
    // The teardown destroys page again; clearing it keeps that call from using a handle that is
    // already gone.
    page = nullptr;
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(IsWindow(list));
    // The dialog object outlives its window without touching it again.
    dialog.reset();
}

}  // namespace
