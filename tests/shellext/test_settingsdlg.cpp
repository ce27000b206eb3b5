/*
 * Checks that the settings page shows an array of switch values as check boxes and that Apply
 * writes the boxes' states back into the same array.
 */
#include "shellext/settingsdlg.h"

#include "shellext/uires.h"

#include <gtest/gtest.h>

namespace {

TEST(SettingsDlgPageTest, LoadsClampedSwitchesAndSavesBoxStates)
{
    // 5 and -1 lie outside the states 0 to 2; once the page is created, the caller's own array
    // holds 0 for both.
    std::int32_t switches[CSettingsDlgPage::kSwitchCount] = {5, 1, 2, -1, 0, 1};
    CSettingsDlgPage page(switches);
    ASSERT_TRUE(page.Create(nullptr));
    EXPECT_EQ(switches[0], 0);
    EXPECT_EQ(switches[3], 0);
    EXPECT_EQ(SendMessageA(page.GetDlgItem(uires::IDC_SWITCH0), BM_GETCHECK), BST_UNCHECKED);
    EXPECT_EQ(SendMessageA(page.GetDlgItem(uires::IDC_SWITCH2), BM_GETCHECK), BST_INDETERMINATE);
    EXPECT_EQ(SendMessageA(page.GetDlgItem(uires::IDC_SWITCH5), BM_GETCHECK), BST_CHECKED);

    const struct {
        UINT id;
        int state;
        int index;
    } cases[] = {{uires::IDC_SWITCH0, BST_UNCHECKED, 0},
                 {uires::IDC_SWITCH3, BST_CHECKED, 3},
                 {uires::IDC_SWITCH4, BST_INDETERMINATE, 4}};
    for (const auto& c : cases)
        SendMessageA(page.GetDlgItem(static_cast<int>(c.id)), BM_SETCHECK, static_cast<WPARAM>(c.state));
    // After Apply, switch 3 has gone from 0 to 1 and switch 4 from 0 to 2.
    EXPECT_TRUE(page.Apply());
    for (const auto& c : cases)
        EXPECT_EQ(switches[c.index], c.state) << c.id;
    page.DestroyWindow();
}

}  // namespace
