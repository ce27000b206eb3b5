// The property page frame: AddPages, the page structure and callback, the page procedure.
#include "test_module_fixture.h"

#include "platform/propsheet.h"
#include "platform/regstore.h"
#include "shellext/help.h"
#include "shellext/proppage.h"

namespace {

using namespace ModuleTesting;

// How many pages of the module are alive, counted through the page callback.
int g_livePages = 0;

UINT CountingCallback(HWND window, UINT message, PROPSHEETPAGEA* page)
{
    if (message == PSPCB_ADDREF)
        ++g_livePages;
    if (message == PSPCB_RELEASE)
        --g_livePages;
    return PropPageCallback(window, message, page);
}

const CAtlList<CStringA>& PageSelection(HPROPSHEETPAGE page)
{
    return *reinterpret_cast<const CAtlList<CStringA>*>(GetPropertySheetPageStructure(page)->lParam);
}

class PageTest : public ModuleTest
{
protected:
    void SetUp() override
    {
        ModuleTest::SetUp();
        for (const char* name : {"a.jpg", "b.tif"})
            files_.push_back(dir_.Write(name, {0xFF, 0xD8}));
        object_ = CreateObject();
        ASSERT_EQ(InitializeWith(object_.Get(), files_), S_OK);
        ASSERT_EQ(object_.QueryInterface(IID_IShellPropSheetExt, sheetHandler_), S_OK);
    }

    std::vector<std::string> files_;
    CComPtr<IShellExtInit> object_;
    CComPtr<IShellPropSheetExt> sheetHandler_;
};

TEST_F(PageTest, AddsOnePageDescribedByItsStructure)
{
    CPropertySheet sheet("a.jpg Properties");
    ASSERT_EQ(sheetHandler_->AddPages(&CPropertySheet::AddPage, sheet.Parameter()), S_OK);
    ASSERT_EQ(sheet.GetPageCount(), 1);
    const PROPSHEETPAGEA* page = GetPropertySheetPageStructure(sheet.GetPage(0));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->dwSize, sizeof(PROPSHEETPAGEA));
    EXPECT_EQ(page->dwFlags, 0xACu);
    EXPECT_EQ(page->hInstance, AttachModule());
    EXPECT_EQ(page->pszTemplate, MAKEINTRESOURCEA(203));
    EXPECT_EQ(page->pszIcon, MAKEINTRESOURCEA(201));
    EXPECT_STREQ(page->pszTitle, "Varnolix Pro");
    EXPECT_EQ(page->pfnDlgProc, &PropPageDlgProc);
    EXPECT_EQ(page->pfnCallback, &PropPageCallback);
    EXPECT_EQ(page->pcRefParent, nullptr);
    EXPECT_EQ(sheet.GetPageTitle(0), "Varnolix Pro");
    EXPECT_EQ(ToVector(PageSelection(sheet.GetPage(0))), files_) << "the page keeps a copy of the selection";
}

TEST_F(PageTest, PageKeepsTheSelectionItWasMadeFor)
{
    CPropertySheet sheet("Properties");
    ASSERT_EQ(sheetHandler_->AddPages(&CPropertySheet::AddPage, sheet.Parameter()), S_OK);
    // Another selection in the process before the page initialises.
    CComPtr<IShellExtInit> other = CreateObject();
    ASSERT_EQ(InitializeWith(other.Get(), {dir_.Write("z.png", {0x89})}), S_OK);
    object_.Release();
    sheetHandler_.Release();
    ASSERT_NE(sheet.Create(), nullptr);
    EXPECT_EQ(ToVector(PageSelection(sheet.GetPage(0))), files_);
}

TEST_F(PageTest, PageIsAnEmptyFrameThatRecordsTheSheetSize)
{
    g_pageWidth = g_pageHeight = -1;
    CPropertySheet sheet("Properties");
    ASSERT_EQ(sheetHandler_->AddPages(&CPropertySheet::AddPage, sheet.Parameter()), S_OK);
    HWND window = sheet.Create();
    ASSERT_NE(window, nullptr);
    HWND page = GetPropertySheetPageWindow(sheet.GetPage(0));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(GetParent(page), window);
    EXPECT_TRUE(IsWindowVisible(page));
    EXPECT_TRUE(IsWindowEnabled(page));
    // The frame holds nothing of its own; the main dialog, when one is made, is its one child.
    const std::vector<HWND> children = GetChildWindows(page);
    EXPECT_LE(children.size(), 1u);
    for (HWND child : children)
        EXPECT_EQ(GetClassNameA(child), kClassDialog);

    RECT pageRect{};
    RECT client{};
    GetClientRect(page, &pageRect);
    GetClientRect(window, &client);
    EXPECT_EQ(pageRect.Width(), DialogUnitsToPixelsX(200));
    EXPECT_EQ(pageRect.Height(), DialogUnitsToPixelsY(250));
    EXPECT_EQ(g_pageWidth, client.Width());
    EXPECT_EQ(g_pageHeight, client.Height());

    // Every message records the size again.
    MoveWindow(window, 0, 0, 500, 600);
    SendMessageA(page, WM_USER, 0, 0);
    EXPECT_EQ(g_pageWidth, 500);
    EXPECT_EQ(g_pageHeight, 600);
}

TEST_F(PageTest, ApplyWritesNothingAndSucceeds)
{
    const std::vector<std::uint8_t> before = TestSupport::ReadFileBytes(files_[0]);
    CPropertySheet sheet("Properties");
    ASSERT_EQ(sheetHandler_->AddPages(&CPropertySheet::AddPage, sheet.Parameter()), S_OK);
    ASSERT_NE(sheet.Create(), nullptr);
    EXPECT_TRUE(sheet.Apply());
    EXPECT_EQ(TestSupport::ReadFileBytes(files_[0]), before);
    EXPECT_TRUE(GetPlatformEvents().empty());
    EXPECT_EQ(OnPropPageApply(), TRUE);
}

TEST_F(PageTest, HelpShowsTheHelpFileOrSaysItIsMissing)
{
    CPropertySheet sheet("Properties");
    ASSERT_EQ(sheetHandler_->AddPages(&CPropertySheet::AddPage, sheet.Parameter()), S_OK);
    ASSERT_NE(sheet.Create(), nullptr);

    // No key: nothing is shown.
    EXPECT_TRUE(sheet.Help());
    EXPECT_TRUE(GetPlatformEvents().empty());

    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kHelpKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_TRUE(sheet.Help());
    const std::vector<PlatformEvent> boxes = MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "VarnolixPro.chm not found!");
    EXPECT_EQ(boxes[0].style & MB_ICONMASK, MB_ICONHAND);
}

TEST_F(PageTest, PageAndItsSelectionGoWithTheSheet)
{
    g_livePages = 0;
    {
        CPropertySheet sheet("Properties");
        ASSERT_EQ(sheetHandler_->AddPages(&CPropertySheet::AddPage, sheet.Parameter()), S_OK);
        // The module's own structure with a callback that counts, over the module's callback.
        PROPSHEETPAGEA counted = *GetPropertySheetPageStructure(sheet.GetPage(0));
        counted.pfnCallback = &CountingCallback;
        counted.lParam = reinterpret_cast<LPARAM>(new CAtlList<CStringA>(PageSelection(sheet.GetPage(0))));
        ASSERT_TRUE(CPropertySheet::AddPage(CreatePropertySheetPageA(&counted), sheet.Parameter()));
        EXPECT_EQ(g_livePages, 1);
        ASSERT_NE(sheet.Create(), nullptr);
        ASSERT_TRUE(sheet.SelectPage(1));
    }
    EXPECT_EQ(g_livePages, 0) << "released with the sheet; the selection copies are freed (leak check)";
}

TEST_F(PageTest, AddsNoPageWhenThereIsNothingToShowOrTheSheetRefuses)
{
    struct Case
    {
        const char* what;
        bool emptySelection;
        bool failCreation;
        std::size_t pageLimit;
    };
    const Case cases[] = {
        {"empty selection", true, false, kMaxPropSheetPages},
        {"the page cannot be made", false, true, kMaxPropSheetPages},
        {"the sheet is full", false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CComPtr<IShellExtInit> object = CreateObject();
        if (c.emptySelection)
            EXPECT_EQ(InitializeWith(object.Get(), {Path("none.gif")}), E_FAIL);
        else
            ASSERT_EQ(InitializeWith(object.Get(), files_), S_OK);
        CComPtr<IShellPropSheetExt> handler;
        ASSERT_EQ(object.QueryInterface(IID_IShellPropSheetExt, handler), S_OK);
        if (c.failCreation)
            FailNextPropertySheetPageCreation();
        CPropertySheet sheet("Properties", c.pageLimit);
        EXPECT_EQ(handler->AddPages(&CPropertySheet::AddPage, sheet.Parameter()), S_OK);
        EXPECT_EQ(sheet.GetPageCount(), 0);
    }
}

TEST_F(PageTest, PageProcedureAnswersAsTheSheetExpects)
{
    struct Case
    {
        const char* what;
        UINT message;
        UINT code;
        INT_PTR answer;
    };
    const Case cases[] = {
        {"apply", WM_NOTIFY, PSN_APPLY, TRUE},
        {"help without a help key", WM_NOTIFY, PSN_HELP, FALSE},
        {"another notification", WM_NOTIFY, TCN_SELCHANGE, FALSE},
        {"a command", WM_COMMAND, 0, FALSE},
        {"destruction", WM_DESTROY, 0, FALSE},
    };
    HWND sheet = CreateWindowExA(0, kClassDialog, "sheet", WS_POPUP, 0, 0, 321, 456, nullptr, 0);
    HWND page = CreateWindowExA(0, kClassDialog, "page", WS_CHILD, 7, 27, 300, 400, sheet, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_pageWidth = g_pageHeight = 0;
        PSHNOTIFY notify{{sheet, 0, c.code}, 0};
        EXPECT_EQ(PropPageDlgProc(page, c.message, 0, reinterpret_cast<LPARAM>(&notify)), c.answer);
        EXPECT_EQ(g_pageWidth, 321);
        EXPECT_EQ(g_pageHeight, 456);
    }
    EXPECT_EQ(PropPageDlgProc(page, WM_NOTIFY, 0, 0), FALSE) << "a notification without its header";
    EXPECT_EQ(OnPropPageInitDialog(page, 0), 0);
    EXPECT_TRUE(GetPlatformEvents().empty());
    DestroyWindow(sheet);
}

}  // namespace
