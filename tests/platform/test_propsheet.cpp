// The property sheet stand-in: pages from their structure, the page callback, lazy page dialogs.
#include "platform/modload.h"
#include "platform/propsheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The style bits are there to be removed: a page has to end up as an enabled child window without
// a caption. The size is in dialog units.
const DlgTemplate kPageTemplate{700, "Template caption", 100, 80, WS_POPUP | WS_CAPTION | WS_DISABLED, {}};
// Only number 700 exists, so asking for 701 is the case of a missing template.
const ModuleResource kResources[] = {{RT_DIALOG, 700, &kPageTemplate, sizeof kPageTemplate}};

// The page callback and the dialog procedure are plain functions without access to the fixture, so
// they record into globals that SetUp resets.
std::vector<UINT> g_calls;
// What the callback answers to PSPCB_CREATE; 0 refuses the page.
UINT g_createAnswer = 1;
std::vector<UINT> g_messages;

UINT RecordingCallback(HWND, UINT message, PROPSHEETPAGEA*)
{
    g_calls.push_back(message);
    return message == PSPCB_CREATE ? g_createAnswer : 1;
}

// Returns FALSE to everything but WM_INITDIALOG, so a WM_NOTIFY sent on Apply meets no objection.
INT_PTR RecordingProc(HWND, UINT message, WPARAM, LPARAM)
{
    g_messages.push_back(message);
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

class PropertySheetTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SetModuleResources(program_, kResources));
        g_calls.clear();
        g_messages.clear();
        g_createAnswer = 1;
    }
    // Takes the table away again, so the next test starts from its own SetUp.
    void TearDown() override { SetModuleResources(program_, {}); }

    // Fills in title, callback and reference counter whatever the flags are; the flags decide
    // which of them count. With PSP_DEFAULT, for example, the title comes from the template and
    // not from here.
    PROPSHEETPAGEA Page(DWORD flags, UINT templateId = 700)
    {
        PROPSHEETPAGEA page{};
        page.dwSize = sizeof page;
        page.dwFlags = flags;
        page.hInstance = program_;
        page.pszTemplate = MAKEINTRESOURCEA(templateId);
        page.pszTitle = "Title";
        page.pfnDlgProc = &RecordingProc;
        page.pfnCallback = &RecordingCallback;
        page.pcRefParent = &references_;
        return page;
    }

    HMODULE program_ = GetModuleHandleA(nullptr);
    // Pages hold a pointer to this counter, so they have to be gone before the fixture is.
    UINT references_ = 0;
};

TEST_F(PropertySheetTest, PagesLiveFromCreationToReleaseWithTheirCallbackAndReferenceCount)
{
    const PROPSHEETPAGEA structure = Page(PSP_USECALLBACK | PSP_USEREFPARENT | PSP_USETITLE);
    PROPSHEETPAGEA wrongSize = structure;
    // dwSize tells which structure the caller has; one byte less is refused.
    wrongSize.dwSize -= 1;
    EXPECT_EQ(CreatePropertySheetPageA(&wrongSize), nullptr);
    EXPECT_EQ(CreatePropertySheetPageA(nullptr), nullptr);
    {
        CPropertySheet sheet("Sheet");
        ASSERT_TRUE(CPropertySheet::AddPage(CreatePropertySheetPageA(&structure), sheet.Parameter()));
        ASSERT_TRUE(CPropertySheet::AddPage(CreatePropertySheetPageA(&structure), sheet.Parameter()));
        EXPECT_EQ(references_, 2u);
        // Exactly two entries: the two failed creations above reached no callback, and no dialog
        // is made before the sheet is.
        EXPECT_EQ(g_calls, (std::vector<UINT>{PSPCB_ADDREF, PSPCB_ADDREF}));
        EXPECT_EQ(sheet.GetPageTitle(0), "Title");

        ASSERT_NE(sheet.Create(), nullptr);
        EXPECT_EQ(g_calls.back(), PSPCB_CREATE);
        EXPECT_NE(GetPropertySheetPageWindow(sheet.GetPage(0)), nullptr);
        EXPECT_EQ(GetPropertySheetPageWindow(sheet.GetPage(1)), nullptr) << "made at its first selection";
        // The count goes from 2 to 3 here and back to 2 when the refused page is destroyed by its
        // maker.
        HPROPSHEETPAGE refused = CreatePropertySheetPageA(&structure);
        EXPECT_FALSE(CPropertySheet::AddPage(refused, sheet.Parameter())) << "a shown sheet takes no more pages";
        EXPECT_EQ(references_, 3u);
        EXPECT_TRUE(DestroyPropertySheetPage(refused)) << "a refused page stays its maker's";
        EXPECT_FALSE(DestroyPropertySheetPage(nullptr));
        EXPECT_EQ(references_, 2u);

        // The first selection of page 1 makes its dialog and hides that of page 0.
        ASSERT_TRUE(sheet.SelectPage(1));
        HWND first = GetPropertySheetPageWindow(sheet.GetPage(0));
        HWND second = GetPropertySheetPageWindow(sheet.GetPage(1));
        EXPECT_FALSE(IsWindowVisible(first));
        EXPECT_TRUE(IsWindowVisible(second));
        EXPECT_TRUE(IsWindowEnabled(second)) << "the template's disabled bit is taken off";
        EXPECT_EQ(GetWindowStyle(second) & (WS_POPUP | WS_CAPTION), 0u);
        EXPECT_NE(GetWindowStyle(second) & WS_CHILD, 0u);
        EXPECT_EQ(GetParent(second), sheet.GetWindow());
        RECT client{};
        GetClientRect(sheet.GetWindow(), &client);
        // The client area is the template's size in pixels plus the margins on both sides; the
        // height adds the tab row and the button row.
        EXPECT_EQ(client.Width(), DialogUnitsToPixelsX(100) + 2 * kSheetMarginX);
        EXPECT_EQ(client.Height(), DialogUnitsToPixelsY(80) + kSheetTabRowHeight + kSheetButtonRowHeight);
        EXPECT_FALSE(sheet.SelectPage(2));
    }
    // Leaving the block destroyed the sheet and its two pages. With the refused page that makes
    // three releases in all.
    EXPECT_EQ(references_, 0u);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), PSPCB_RELEASE), 3);
}

TEST_F(PropertySheetTest, PageWithoutItsDialogIsNotShown)
{
    struct Case
    {
        const char* what;
        UINT templateId;
        UINT createAnswer;
    };
    const Case cases[] = {{"the callback refuses", 700, 0}, {"no such template", 701, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Has to be set before Create, which asks the callback for the first page.
        g_createAnswer = c.createAnswer;
        g_messages.clear();
        const PROPSHEETPAGEA structure = Page(PSP_USECALLBACK, c.templateId);
        CPropertySheet sheet("Sheet");
        ASSERT_TRUE(CPropertySheet::AddPage(CreatePropertySheetPageA(&structure), sheet.Parameter()));
        // The sheet itself still comes up; only the page stays without a window, and its dialog
        // procedure hears nothing.
        ASSERT_NE(sheet.Create(), nullptr);
        EXPECT_EQ(GetPropertySheetPageWindow(sheet.GetPage(0)), nullptr);
        EXPECT_TRUE(g_messages.empty());
        EXPECT_FALSE(sheet.Help());
        EXPECT_TRUE(sheet.Apply()) << "nothing to ask";
    }
}

TEST_F(PropertySheetTest, ApplyAndHelpReachThePagesDialogProcedure)
{
    const PROPSHEETPAGEA withoutHelp = Page(PSP_DEFAULT);
    CPropertySheet sheet("Sheet");
    ASSERT_TRUE(CPropertySheet::AddPage(CreatePropertySheetPageA(&withoutHelp), sheet.Parameter()));
    ASSERT_NE(sheet.Create(), nullptr);
    EXPECT_EQ(sheet.GetPageTitle(0), "Template caption");
    ASSERT_EQ(g_messages.front(), WM_INITDIALOG);
    // Drops the messages from creation, so the last check sees just what Apply and Help sent: one
    // WM_NOTIFY, and nothing for Help.
    g_messages.clear();
    EXPECT_TRUE(sheet.Apply());
    EXPECT_FALSE(sheet.Help()) << "a page without PSP_HASHELP has no Help button";
    EXPECT_EQ(g_messages, std::vector<UINT>{WM_NOTIFY});
}

}  // namespace
