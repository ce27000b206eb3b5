/*
 * Exercises three shell services: a data object that carries file paths, popup menus, and an
 * open-file dialog answered from a queue. Paths go into the data object at creation and come out
 * through GetData, a locked memory block and DragQueryFileA, after which the medium is released.
 * Menus are changed and then read back item by item. Dialog answers must be queued before the call
 * that takes them, and each run is logged as an event; queue and log are shared, so the fixture
 * clears both around each test.
 */
#include "platform/shell.h"

#include "platform/eventlog.h"

#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// The one format the data object offers. The index -1 asks for the whole content, and a case below
// that changes one of these fields must be refused.
FORMATETC FileDropFormat()
{
    return {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

// The paths of a data object, read the way a shell extension reads them.
std::vector<CStringA> DroppedPaths(IDataObject* data)
{
    FORMATETC format = FileDropFormat();
    STGMEDIUM medium{};
    std::vector<CStringA> paths;
    // Without a medium there is nothing to release. A caller cannot tell this from a drop of no
    // files, since both give an empty list.
    if (data->GetData(&format, &medium) != S_OK)
        return paths;
    // The handle has to be locked to reach the data, and the lock fails when the memory was
    // discarded. The medium is released in that case as well.
    auto drop = static_cast<HDROP>(GlobalLock(medium.hGlobal));
    if (drop) {
        // The index 0xFFFFFFFF asks for the number of files instead of a path.
        const UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < count; ++i) {
            // With no buffer the call returns the length without the terminator. The string is
            // made that long, and the second call is given one more byte for the terminator.
            CStringA path(DragQueryFileA(drop, i, nullptr, 0), '\0');
            DragQueryFileA(drop, i, path.data(), static_cast<UINT>(path.size() + 1));
            paths.push_back(path);
        }
        GlobalUnlock(medium.hGlobal);
    }
    ReleaseStgMedium(&medium);
    return paths;
}

TEST(FileDrop, HandsOverEveryPathWhole)
{
    // The second path is 6 + 300 + 4 = 310 characters, more than a classic 260-byte path buffer,
    // so a fixed buffer anywhere on the way would cut it.
    const std::vector<CStringA> paths = {"/pics/A.JPG", "/pics/" + CStringA(300, 'x') + ".tif", "/pics/with space.png"};
    CComPtr<IDataObject> data;
    ASSERT_EQ(CreateFileDropDataObject(paths, &data), S_OK);
    EXPECT_EQ(DroppedPaths(data.Get()), paths);

    FORMATETC format = FileDropFormat();
    STGMEDIUM medium{};
    ASSERT_EQ(data->GetData(&format, &medium), S_OK);
    auto drop = static_cast<HDROP>(GlobalLock(medium.hGlobal));
    // Eight bytes hold seven characters and the terminator, so "/pics/A.JPG" is cut to "/pics/A"
    // and the result is 7, the number copied.
    char small[8];
    EXPECT_EQ(DragQueryFileA(drop, 0, small, sizeof small), 7u);
    EXPECT_STREQ(small, "/pics/A");
    // Three files have the indexes 0 to 2, so 3 gives nothing. A buffer of size 0 also gives 0,
    // unlike a null buffer, which asks for the length.
    EXPECT_EQ(DragQueryFileA(drop, 3, small, sizeof small), 0u);
    EXPECT_EQ(DragQueryFileA(drop, 0, small, 0), 0u);
    GlobalUnlock(medium.hGlobal);
    ReleaseStgMedium(&medium);

    CComPtr<IDataObject> empty;
    ASSERT_EQ(CreateFileDropDataObject({}, &empty), S_OK);
    EXPECT_TRUE(DroppedPaths(empty.Get()).empty());
}

TEST(FileDrop, AsksForWhatItHoldsAndNothingElse)
{
    CComPtr<IDataObject> data;
    ASSERT_EQ(CreateFileDropDataObject({"/a.jpg"}, &data), S_OK);
    struct Case
    {
        const char* what;
        FORMATETC format;
        HRESULT expected;
    };
    const Case cases[] = {
        {"file drop", FileDropFormat(), S_OK},
        {"text", {1, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}, DV_E_FORMATETC},
        {"another medium", {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, 4}, DV_E_TYMED},
        {"another aspect", {CF_HDROP, nullptr, 4, -1, TYMED_HGLOBAL}, DV_E_DVASPECT},
        {"an index", {CF_HDROP, nullptr, DVASPECT_CONTENT, 0, TYMED_HGLOBAL}, DV_E_LINDEX},
    };
    for (const Case& c : cases) {
        // The calls take a pointer that is not const, so each case works on a copy of its format.
        FORMATETC format = c.format;
        // Zeroed, so that releasing it after a refused GetData has nothing to free.
        STGMEDIUM medium{};
        EXPECT_EQ(data->QueryGetData(&format), c.expected) << c.what;
        EXPECT_EQ(data->GetData(&format, &medium), c.expected) << c.what;
        ReleaseStgMedium(&medium);
    }
    CComPtr<IUnknown> unknown;
    EXPECT_EQ(data.QueryInterface(IID_IUnknown, unknown), S_OK);
    CComPtr<IShellExtInit> notThis;
    EXPECT_EQ(data.QueryInterface(IID_IShellExtInit, notThis), E_NOINTERFACE);
}

TEST(FileDrop, StandsInForSelectionsThatGoWrong)
{
    FORMATETC format = FileDropFormat();
    STGMEDIUM medium{};
    CComPtr<IDataObject> noDrop;
    // The path is given but the format is not offered, as with a selection that holds no files.
    ASSERT_EQ(CreateFileDropDataObject({"/a.jpg"}, &noDrop, {.offersFileDrop = false}), S_OK);
    EXPECT_EQ(noDrop->GetData(&format, &medium), DV_E_FORMATETC);

    CComPtr<IDataObject> lost;
    // Here GetData succeeds and only the lock fails, so a reader has to check the pointer and not
    // just the result.
    ASSERT_EQ(CreateFileDropDataObject({"/a.jpg"}, &lost, {.memoryDiscarded = true}), S_OK);
    ASSERT_EQ(lost->GetData(&format, &medium), S_OK);
    EXPECT_EQ(GlobalLock(medium.hGlobal), nullptr);
    ReleaseStgMedium(&medium);
}

struct MenuTest : ::testing::Test
{
    HMENU menu = CreatePopupMenu();
    ~MenuTest() override { DestroyMenu(menu); }

    // A missing item is reported with its position and an empty one is returned, so the test goes
    // on to its other checks.
    static MenuItemData Item(HMENU owner, int position)
    {
        MenuItemData item;
        EXPECT_TRUE(GetMenuItemData(owner, position, &item)) << position;
        return item;
    }
};

TEST_F(MenuTest, ItemsGoInByPositionOrBeforeACommand)
{
    ASSERT_TRUE(AppendMenuA(menu, MF_STRING, 10, "Open"));
    ASSERT_TRUE(AppendMenuA(menu, MF_STRING, 11, "Print"));
    // The order grows step by step: Open, Print; then the separator goes to position 1; then 99,
    // past the end, appends Last; then command 11 is found and Before Print goes in front of it.
    ASSERT_TRUE(InsertMenuA(menu, 1, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr));
    ASSERT_TRUE(InsertMenuA(menu, 99, MF_BYPOSITION | MF_STRING, 12, "Last"));
    ASSERT_TRUE(InsertMenuA(menu, 11, MF_BYCOMMAND | MF_STRING | MF_GRAYED, 13, "Before Print"));
    // No item has command 77, so nothing is added and the count stays at 5.
    EXPECT_FALSE(InsertMenuA(menu, 77, MF_BYCOMMAND | MF_STRING, 14, "Nowhere"));

    ASSERT_EQ(GetMenuItemCount(menu), 5);
    const char* texts[] = {"Open", "", "Before Print", "Print", "Last"};
    const UINT ids[] = {10, 0, 13, 11, 12};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Item(menu, i).text, texts[i]) << i;
        EXPECT_EQ(GetMenuItemID(menu, i), ids[i]) << i;
    }
    EXPECT_TRUE(Item(menu, 1).IsSeparator());
    EXPECT_EQ(Item(menu, 2).flags, MF_STRING | MF_GRAYED);
    // The last position is 4. The same value marks a position that has no item and, further below,
    // an item that opens a submenu.
    EXPECT_EQ(GetMenuItemID(menu, 5), 0xFFFFFFFFu);
    MenuItemData none;
    EXPECT_FALSE(GetMenuItemData(menu, 5, &none));
}

TEST_F(MenuTest, ASubmenuBelongsToItsItemAndGoesWithTheMenu)
{
    HMENU submenu = CreatePopupMenu();
    ASSERT_TRUE(AppendMenuA(submenu, MF_STRING, 20, "XML"));
    ASSERT_TRUE(AppendMenuA(submenu, MF_SEPARATOR, 0, nullptr));
    ASSERT_TRUE(AppendMenuA(submenu, MF_STRING, 21, "CSV"));
    // With MF_POPUP the id argument carries the submenu's handle. From here on the submenu belongs
    // to menu and must not be destroyed on its own.
    ASSERT_TRUE(InsertMenuA(menu, 0, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(submenu), "Export"));
    // A menu cannot hold itself.
    EXPECT_FALSE(InsertMenuA(submenu, 0, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(menu), "Loop"));

    const MenuItemData item = Item(menu, 0);
    EXPECT_TRUE(item.IsPopup());
    EXPECT_EQ(item.text, "Export");
    EXPECT_EQ(GetSubMenu(menu, 0), submenu);
    EXPECT_EQ(GetMenuItemID(menu, 0), 0xFFFFFFFFu);
    EXPECT_EQ(GetMenuItemCount(submenu), 3);

    // By command, an item is found inside the submenu.
    auto bitmap = reinterpret_cast<HBITMAP>(std::uintptr_t{0x1234});
    // Command 21 is not in menu itself but at position 2 of the submenu, after XML and the
    // separator. The handle is just a number here, stored and read back.
    ASSERT_TRUE(SetMenuItemBitmaps(menu, 21, MF_BYCOMMAND, bitmap, nullptr));
    EXPECT_EQ(Item(submenu, 2).uncheckedBitmap, bitmap);
    ASSERT_TRUE(SetMenuItemBitmaps(menu, 0, MF_BYPOSITION, bitmap, bitmap));
    EXPECT_EQ(Item(menu, 0).checkedBitmap, bitmap);
    EXPECT_FALSE(SetMenuItemBitmaps(menu, 3, MF_BYPOSITION, bitmap, nullptr));

    // Destroying the menu takes the submenu with it. A handle that is no longer valid gives false
    // or -1 in the calls after this.
    ASSERT_TRUE(DestroyMenu(menu));
    EXPECT_FALSE(IsMenu(submenu));
    EXPECT_EQ(GetMenuItemCount(menu), -1);
    EXPECT_FALSE(DestroyMenu(menu));
    // The fixture's destructor destroys menu, so it is given a live one again.
    menu = CreatePopupMenu();
}

struct OpenDialogTest : ::testing::Test
{
    TestSupport::TempDir folder;
    std::string existing = folder.FilePath("chosen.xml");
    // The dialog writes its path here, and the request keeps a pointer to it, so both are members
    // and live as long as the test.
    char file[260] = "";
    OPENFILENAMEA request{};

    OpenDialogTest()
    {
        std::ofstream(existing) << "<x/>";
        ClearOpenFileAnswers();
        ClearPlatformEvents();
        request.lStructSize = sizeof request;
        // Pairs of a description and a pattern, each ended by a null. The literal's own terminator
        // adds the second null that ends the list.
        request.lpstrFilter = "XML Files (*.xml)\0*.xml\0All Files (*.*)\0*.*\0";
        request.lpstrFile = file;
        request.nMaxFile = sizeof file;
        request.lpstrDefExt = "xml";
        request.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_EXPLORER | OFN_ENABLEHOOK
                        | OFN_ENABLESIZING;
    }
    ~OpenDialogTest() override
    {
        ClearOpenFileAnswers();
        ClearPlatformEvents();
    }
};

TEST_F(OpenDialogTest, GivesTheQueuedAnswerAndLogsTheRun)
{
    QueueOpenFileAnswer(existing.c_str());
    ASSERT_TRUE(GetOpenFileNameA(&request));
    EXPECT_EQ(CStringA(file), existing);
    // The name begins after the folder and one slash. The extension's offset points past the dot,
    // so the text from there is "xml".
    EXPECT_EQ(request.nFileOffset, folder.Path().size() + 1);
    EXPECT_STREQ(file + request.nFileExtension, "xml");

    const std::vector<PlatformEvent> events = GetPlatformEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, PlatformEventKind::FileDialog);
    EXPECT_EQ(events[0].caption, "Open");
    // In the log, bars stand where the filter has nulls between its parts.
    EXPECT_EQ(events[0].detail, "XML Files (*.xml)|*.xml|All Files (*.*)|*.*");
    EXPECT_EQ(events[0].text, existing);
    EXPECT_EQ(events[0].answer, 1);
}

TEST_F(OpenDialogTest, AnEmptyQueueOrACancelIsAPersonWhoCancelled)
{
    EXPECT_FALSE(GetOpenFileNameA(&request));
    // Zero tells a cancelled dialog from one that failed; both return false.
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    QueueOpenFileCancel();
    QueueOpenFileAnswer(existing.c_str());
    EXPECT_FALSE(GetOpenFileNameA(&request));
    const std::vector<PlatformEvent> events = GetPlatformEvents();
    // Both runs are logged, the one with an empty queue and the one with a queued cancel.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].answer, 0);
    EXPECT_EQ(FormatPlatformEvent(events[1]),
              "file dialog \"Open\" (XML Files (*.xml)|*.xml|All Files (*.*)|*.*) -> cancelled");
    // The answer after the cancel waits for the next dialog.
    EXPECT_TRUE(GetOpenFileNameA(&request));
}

TEST_F(OpenDialogTest, AMissingFileIsRefusedAndTheNextAnswerTaken)
{
    QueueOpenFileAnswer(folder.FilePath("missing.xml").c_str());
    QueueOpenFileAnswer(folder.FilePath("nowhere/chosen.xml").c_str());
    QueueOpenFileAnswer(folder.FilePath("chosen").c_str());  // the default extension completes it
    ASSERT_TRUE(GetOpenFileNameA(&request));
    EXPECT_EQ(CStringA(file), existing);
    const std::vector<PlatformEvent> events = GetPlatformEvents();
    // One call used up all three answers: each refusal logs a message box, and only the accepted
    // answer logs the dialog itself.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, PlatformEventKind::MessageBox);
    EXPECT_EQ(events[0].text, folder.FilePath("missing.xml") + "\nFile not found.\nCheck the file name and try again.");
    EXPECT_EQ(events[1].kind, PlatformEventKind::MessageBox);
    // The message starts with the path and a line break, so the reason begins one character after
    // the path's length.
    EXPECT_EQ(events[1].text.find("Path does not exist."), folder.FilePath("nowhere/chosen.xml").size() + 1);
    EXPECT_EQ(events[2].kind, PlatformEventKind::FileDialog);

    // Without the flag the dialog takes any name.
    request.Flags = OFN_EXPLORER;
    QueueOpenFileAnswer(folder.FilePath("missing.xml").c_str());
    EXPECT_TRUE(GetOpenFileNameA(&request));
}

TEST_F(OpenDialogTest, ARelativeAnswerIsTakenFromTheInitialFolder)
{
    request.lpstrInitialDir = folder.Path().c_str();
    QueueOpenFileAnswer("chosen.xml");
    ASSERT_TRUE(GetOpenFileNameA(&request));
    EXPECT_EQ(CStringA(file), existing);
}

TEST_F(OpenDialogTest, ALongAnswerComesWholeOrNotAtAll)
{
    // The folder name and the file name each fit the usual limit of 255 characters, but together,
    // 200 + 1 + 104, they already exceed the request's 260 bytes.
    const std::string folderPath = folder.FilePath(std::string(200, 'd'));
    ASSERT_EQ(::mkdir(folderPath.c_str(), 0700), 0);
    const std::string longPath = folderPath + "/" + std::string(100, 'f') + ".xml";
    std::ofstream(longPath) << "<x/>";

    QueueOpenFileAnswer(longPath.c_str());
    EXPECT_FALSE(GetOpenFileNameA(&request));
    // The error code marks this as a failure and not a cancel, so a caller can tell that a path
    // was chosen but did not fit.
    EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);

    QueueOpenFileAnswer(longPath.c_str());
    CStringA chosen;
    // The path comes back in a string, so the size of the request's buffer does not limit it.
    ASSERT_TRUE(GetOpenFileNameString(request, &chosen));
    EXPECT_EQ(chosen, longPath);
}

TEST(Windows, NoWindowIsActiveWhileNoDialogRuns)
{
    EXPECT_EQ(GetActiveWindow(), nullptr);
    EXPECT_EQ(GetDesktopWindow(), nullptr);
}

}  // namespace
