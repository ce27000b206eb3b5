#include "platform/switches.h"

#include "platform/regstore.h"

#include "support/environment.h"

#include <gtest/gtest.h>

namespace {

TEST(Switches, AreDwordValuesOfTheUsersKeyAndZeroOtherwise)
{
    TestSupport::ScopedRegistry registry;
    std::int32_t block[kSwitchCount] = {9, 9, 9, 9, 9, 9};
    ReadSwitchBlock(block);
    for (std::int32_t value : block)
        EXPECT_EQ(value, 0);

    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kSwitchesKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const DWORD one = 1;
    const DWORD three = 3;
    const DWORD minusOne = 0xFFFFFFFF;
    RegSetValueExA(key, "Switch0", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), 4);
    RegSetValueExA(key, "switch3", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&three), 4);
    RegSetValueExA(key, "Switch5", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&minusOne), 4);
    RegSetValueExA(key, "Switch1", 0, REG_SZ, reinterpret_cast<const BYTE*>("1"), 2);
    RegSetValueExA(key, "Switch6", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), 4);
    RegCloseKey(key);

    ReadSwitchBlock(block);
    const std::int32_t expected[kSwitchCount] = {1, 0, 0, 3, 0, -1};
    for (int i = 0; i < kSwitchCount; ++i)
        EXPECT_EQ(block[i], expected[i]) << i;
    EXPECT_EQ(ReadSwitch(0), 1u);
    EXPECT_EQ(ReadSwitch(6), 0u);
    EXPECT_EQ(ReadSwitch(-1), 0u);
}

}  // namespace
