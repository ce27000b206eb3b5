// The context menu: the items QueryContextMenu inserts, and the calls it answers with E_NOTIMPL.
#include "test_module_fixture.h"

namespace {

using namespace ModuleTesting;

// One menu item as the shell sees it.
struct Item
{
    std::string text;  // "-" for a separator
    UINT id;           // 0 for separators, 0xFFFFFFFF for submenus
    bool bitmap;
    std::vector<Item> submenu;

    // Compares member by member, and through the vector also the nested submenus, so one
    // comparison covers a whole menu tree.
    bool operator==(const Item&) const = default;
};

// Lets a failed comparison print the items readably. It calls itself for the children, so submenus
// appear nested inside their parent.
std::ostream& operator<<(std::ostream& out, const Item& item)
{
    out << "{\"" << item.text << "\" " << item.id << (item.bitmap ? " bitmap" : "");
    for (const Item& child : item.submenu)
        out << " " << child;
    return out << "}";
}

// Turns a menu into plain items, descending into submenus. With a null expectedBitmap the check
// for one shared bitmap is skipped, but each item still records whether it has a bitmap.
std::vector<Item> ReadMenu(HMENU menu, HBITMAP expectedBitmap)
{
    std::vector<Item> items;
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
        MenuItemData data;
        EXPECT_TRUE(GetMenuItemData(menu, position, &data));
        EXPECT_EQ(data.checkedBitmap, nullptr);
        if (data.uncheckedBitmap && expectedBitmap) {
            EXPECT_EQ(data.uncheckedBitmap, expectedBitmap) << "one bitmap beside every item";
        }
        // Separators are reduced to "-" and 0, so whatever text or identifier they carry does not
        // affect comparisons. For a submenu GetMenuItemID gives 0xFFFFFFFF.
        Item item{data.IsSeparator() ? "-" : data.text, data.IsSeparator() ? 0 : GetMenuItemID(menu, position),
                  data.uncheckedBitmap != nullptr, {}};
        if (data.IsPopup())
            item.submenu = ReadMenu(data.submenu, expectedBitmap);
        items.push_back(item);
    }
    return items;
}

class MenuTest : public ModuleTest
{
protected:
    void SetUp() override
    {
        ModuleTest::SetUp();
        // Two bytes are no complete picture, yet the tests below get all their menu items: the
        // menu does not depend on readable metadata.
        dir_.Write("a.jpg", {0xFF, 0xD8});
        object_ = CreateObject();
        ASSERT_EQ(InitializeWith(object_.Get(), {Path("a.jpg")}), S_OK);
        ASSERT_EQ(object_.QueryInterface(IID_IContextMenu, menuHandler_), S_OK);
        // Stands for the shell's own menu, three entries that the handler has to leave in place
        // around its items.
        menu_ = CreatePopupMenu();
        AppendMenuA(menu_, MF_STRING, 1, "Open");
        AppendMenuA(menu_, MF_SEPARATOR, 0, nullptr);
        AppendMenuA(menu_, MF_STRING, 2, "Properties");
    }
    void TearDown() override
    {
        DestroyMenu(menu_);
        ModuleTest::TearDown();
    }

    CComPtr<IShellExtInit> object_;
    CComPtr<IContextMenu> menuHandler_;
    HMENU menu_ = nullptr;
};

// The menu as it must read when the handler has inserted nothing.
const std::vector<Item> kShellItems = {{"Open", 1, false, {}}, {"-", 0, false, {}}, {"Properties", 2, false, {}}};

TEST_F(MenuTest, InsertsTheTwoSubmenusAndTheClearCommandAtTheShellsPosition)
{
    constexpr UINT kSubmenu = 0xFFFFFFFF;
    // Inserting at position 1 puts the six new entries before the shell's own separator, which
    // moves from index 1 to 7. That is why two separators stand together near the end. The
    // commands take 100 to 104 in order; separators and submenus use up no identifier.
    const std::vector<Item> expected = {
        {"Open", 1, false, {}},
        {"-", 0, false, {}},
        {"Export Exif/Iptc Info",
         kSubmenu,
         true,
         {{"XML", 100, true, {}}, {"-", 0, false, {}}, {"CSV", 101, true, {}}}},
        {"Import Exif/Iptc Info",
         kSubmenu,
         true,
         {{"XML", 102, true, {}}, {"-", 0, false, {}}, {"CSV", 103, true, {}}}},
        {"-", 0, false, {}},
        {"Clear Exif/Iptc/Xmp Info", 104, true, {}},
        {"-", 0, false, {}},
        {"-", 0, false, {}},
        {"Properties", 2, false, {}},
    };
    const HRESULT hr = menuHandler_->QueryContextMenu(menu_, 1, 100, 200, CMF_NORMAL);
    // The code of a successful result is the highest identifier offset used plus one, here 104 -
    // 100 + 1 = 5, and not the number of entries inserted.
    EXPECT_EQ(hr, MAKE_HRESULT(SEVERITY_SUCCESS, 0, 5));

    MenuItemData first;
    // Index 2 is the export submenu. Its bitmap serves as the reference that the other items must
    // share.
    ASSERT_TRUE(GetMenuItemData(menu_, 2, &first));
    BitmapInfo info{};
    ASSERT_TRUE(GetBitmapInfo(first.uncheckedBitmap, &info));
    EXPECT_EQ(info.width, 16);
    EXPECT_EQ(info.height, 16);
    EXPECT_EQ(info.bitsPerPixel, 8);
    EXPECT_EQ(ReadMenu(menu_, first.uncheckedBitmap), expected);
}

TEST_F(MenuTest, InsertsNothingWhenTheShellWantsTheDefaultOnlyOrGivesTooFewIdentifiers)
{
    struct Case
    {
        const char* what;
        UINT first;
        UINT last;
        UINT flags;
        HRESULT result;
    };
    // Five identifiers are needed, so 100 to 103 is one short and 100 to 104 just fits. The range
    // at the top has only three, but 0xFFFFFFFD + 4 wraps round to 1 in 32 bits, so a check that
    // adds to the first identifier would wrongly let it pass.
    const Case cases[] = {
        {"default verb only", 100, 200, CMF_DEFAULTONLY, 0},
        {"default verb only with other flags", 100, 200, CMF_DEFAULTONLY | CMF_EXPLORE, 0},
        {"four identifiers", 100, 103, CMF_NORMAL, 0},
        {"an empty range", 100, 99, CMF_NORMAL, 0},
        {"a range at the top of the numbers", 0xFFFFFFFD, 0xFFFFFFFF, CMF_NORMAL, 0},
        {"exactly five identifiers", 100, 104, CMF_NORMAL, 5},
        {"verbs only still gets the items", 100, 200, CMF_VERBSONLY, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new menu, since items inserted by an earlier case would upset the
        // count.
        HMENU menu = CreatePopupMenu();
        AppendMenuA(menu, MF_STRING, 1, "Open");
        AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuA(menu, MF_STRING, 2, "Properties");
        EXPECT_EQ(menuHandler_->QueryContextMenu(menu, 1, c.first, c.last, c.flags), c.result);
        // Six entries come on top of the three: two submenus, the clear command and three
        // separators.
        EXPECT_EQ(GetMenuItemCount(menu), c.result ? 9 : 3);
        if (!c.result) {
            EXPECT_EQ(ReadMenu(menu, nullptr), kShellItems);
        }
        DestroyMenu(menu);
    }
}

TEST_F(MenuTest, ItemsGoAtTheEndOfAnEmptyOrShortMenu)
{
    HMENU empty = CreatePopupMenu();
    // With identifiers 1 to 5 the last command gets 1 + 4 = 5. The leading separator is inserted
    // even though nothing stands above it.
    EXPECT_EQ(menuHandler_->QueryContextMenu(empty, 0, 1, 5, CMF_NORMAL), 5);
    const std::vector<Item> items = ReadMenu(empty, nullptr);
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(items.front().text, "-");
    EXPECT_EQ(items[4], (Item{"Clear Exif/Iptc/Xmp Info", 5, true, {}}));
    DestroyMenu(empty);

    // Position 50 lies past the three items, so the block follows "Properties": its separator is
    // at index 3 and the export submenu at 4.
    EXPECT_EQ(menuHandler_->QueryContextMenu(menu_, 50, 100, 200, CMF_NORMAL), 5);
    EXPECT_EQ(GetMenuItemCount(menu_), 9);
    EXPECT_EQ(ReadMenu(menu_, nullptr)[3].text, "-") << "a position past the end appends";
    EXPECT_EQ(ReadMenu(menu_, nullptr)[4].text, "Export Exif/Iptc Info");
}

TEST_F(MenuTest, CommandStringsAndPageReplacementAreNotImplemented)
{
    // Filled beforehand so that a call which wrote to the buffer despite its error result would
    // show up in the comparison below.
    char name[64] = "untouched";
    for (UINT type : {GCS_VERBA, GCS_HELPTEXTA, GCS_VALIDATEA}) {
        // Offsets 0 and 4 are the first and the last of the five commands.
        EXPECT_EQ(menuHandler_->GetCommandString(0, type, nullptr, name, sizeof name), E_NOTIMPL);
        EXPECT_EQ(menuHandler_->GetCommandString(4, type, nullptr, name, sizeof name), E_NOTIMPL);
    }
    EXPECT_STREQ(name, "untouched");
    CComPtr<IShellPropSheetExt> sheet;
    ASSERT_EQ(object_.QueryInterface(IID_IShellPropSheetExt, sheet), S_OK);
    EXPECT_EQ(sheet->ReplacePage(0, nullptr, 0), E_NOTIMPL);
}

}  // namespace
