// The main dialog as the page makes it inside a property sheet.
#include "test_module_fixture.h"

#include "imilib/registry.h"
#include "platform/propsheet.h"
#include "shellext/proppage.h"
#include "shellext/uires.h"

#include "support/exiv2fixtures.h"
#include "support/images.h"

using namespace ModuleTesting;

namespace {

class MainDlgPageTest : public ModuleTest
{
protected:
    // The one child of the sheet's first page.
    static HWND MainDialogOf(const CPropertySheet& sheet)
    {
        HWND page = GetPropertySheetPageWindow(sheet.GetPage(0));
        const std::vector<HWND> children = page ? GetChildWindows(page) : std::vector<HWND>();
        return children.size() == 1 ? children[0] : nullptr;
    }

    static HWND StripOf(HWND dialog)
    {
        for (HWND child : GetChildWindows(dialog)) {
            if (GetClassNameA(child) == "DotNetButtonTabCtrl")
                return child;
        }
        return nullptr;
    }
};

TEST_F(MainDlgPageTest, PageShowsTheFirstSelectedFileAndTakesItsDialogAlong)
{
    TestSupport::Exiv2Metadata m;
    m.exif = {{"Exif.Image.Artist", "Ann", ""}};
    const std::string first = dir_.Write("a.jpg", TestSupport::MakeJpegWithMetadata(m));
    const std::string second = dir_.Write("b.jpg", TestSupport::MakeJpegWithMetadata({}));
    CComPtr<IShellExtInit> object = CreateObject();
    ASSERT_EQ(InitializeWith(object.Get(), {first, second}), S_OK);
    CComPtr<IShellPropSheetExt> handler;
    ASSERT_EQ(object.QueryInterface(IID_IShellPropSheetExt, handler), S_OK);

    HWND dialog = nullptr;
    {
        CPropertySheet sheet("Properties");
        ASSERT_EQ(handler->AddPages(&CPropertySheet::AddPage, sheet.Parameter()), S_OK);
        HWND window = sheet.Create();
        ASSERT_NE(window, nullptr);
        dialog = MainDialogOf(sheet);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(GetClassNameA(dialog), kClassDialog);
        EXPECT_TRUE(IsWindowVisible(dialog));

        EXPECT_EQ(GetTabTexts(StripOf(dialog)), (std::vector<CStringA>{"File", "Exif"}));
        const std::vector<CStringA> rows = GetListBoxItems(GetDlgItem(dialog, uires::IDC_MAIN_PROPERTY_LIST));
        EXPECT_NE(std::find(rows.begin(), rows.end(), "FileName\ta.jpg"), rows.end());
        // The controls are placed from the sheet's size that the page recorded.
        RECT client{};
        RECT button{};
        GetClientRect(window, &client);
        GetWindowRect(GetDlgItem(dialog, uires::IDC_MAIN_EDIT), &button);
        EXPECT_EQ(button.right, client.Width() - 25);
        EXPECT_EQ(button.bottom, client.Height() - 90);
    }
    EXPECT_FALSE(IsWindow(dialog));
    // Destroying the sheet took the dialog object along: with the shell's object gone too, no
    // registry is left.
    handler.Release();
    object.Release();
    EXPECT_EQ(IMILib::CTagsRegistry::GetInstance(), nullptr);
}

// A file that cannot be read shows no tab and no row: content that exiv2 takes for a type of no
// supported extension, and a cut CRW, which is read within its bytes (AddressSanitizer watches).
TEST_F(MainDlgPageTest, PageOfAFileThatCannotBeReadShowsNothing)
{
    const std::string eps = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 8 8\n%%EOF\n";
    const struct
    {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool readable;
    } cases[] = {
        {"eps.jpg", std::vector<std::uint8_t>(eps.begin(), eps.end()), false},
        {"cut.crw", TestSupport::MakeCutCrw(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir_.Write(c.name, c.bytes);
        CComPtr<IShellExtInit> object = CreateObject();
        ASSERT_EQ(InitializeWith(object.Get(), {path}), S_OK);
        CComPtr<IShellPropSheetExt> handler;
        ASSERT_EQ(object.QueryInterface(IID_IShellPropSheetExt, handler), S_OK);
        CPropertySheet sheet("Properties");
        ASSERT_EQ(handler->AddPages(&CPropertySheet::AddPage, sheet.Parameter()), S_OK);
        ASSERT_NE(sheet.Create(), nullptr);
        HWND dialog = MainDialogOf(sheet);
        ASSERT_NE(dialog, nullptr);
        const std::vector<CStringA> tabs = GetTabTexts(StripOf(dialog));
        if (c.readable) {
            EXPECT_FALSE(tabs.empty());
        } else {
            EXPECT_TRUE(tabs.empty());
            EXPECT_TRUE(GetListBoxItems(GetDlgItem(dialog, 236)).empty());
        }
    }
}

}  // namespace
