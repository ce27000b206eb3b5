/*
 * Drives ShowHelpFile with different registry values and viewer settings and compares the logged
 * platform events with an expected list. The path runs from the folder in the registry, through
 * the file name appended to it, to a request to the viewer that an environment variable names. A
 * failed request is followed by an error message, and an unusable folder value leads to the
 * message alone. The result is false only in the test where the registry key itself is absent;
 * where the key exists it is true, even if the message was shown. Events accumulate in a shared
 * log, so it has to be emptied before each call that is checked.
 */
#include "shellext/help.h"

#include "platform/eventlog.h"
#include "platform/regstore.h"

#include "support/environment.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <optional>

using TestSupport::ScopedEnv;

namespace {

struct HelpTest : ::testing::Test
{
    TestSupport::ScopedRegistry registry;
    TestSupport::TempDir install;
    // Built from install, so it must stay declared after it: members are initialised in the order
    // of declaration.
    std::string helpFile = install.FilePath("VarnolixPro.chm");

    HelpTest()
    {
        // The unnamed stream is closed at the end of this statement, so the file is complete on
        // disk before a test body runs.
        std::ofstream(helpFile) << "help";
        ClearPlatformEvents();
        ClearMessageBoxResponders();
    }
    ~HelpTest() override { ClearPlatformEvents(); }

    // Creates the key whatever the type is. REG_NONE then writes no value, which gives the case of
    // a key without a folder, as opposed to no key at all.
    static void SetFolder(DWORD type, const CStringA& text)
    {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kHelpKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        if (type == REG_DWORD) {
            const DWORD number = 1;
            RegSetValueExA(key, kHelpFolderValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4);
        } else if (type != REG_NONE) {
            // The size includes the terminating zero, as the registry functions expect for string
            // data.
            RegSetValueExA(key, kHelpFolderValue, 0, type, reinterpret_cast<const BYTE*>(text.c_str()),
                           static_cast<DWORD>(text.size() + 1));
        }
        RegCloseKey(key);
    }
};

const PlatformEvent kMissingMessage{PlatformEventKind::MessageBox, nullptr, "VarnolixPro.chm not found!", "Error", "",
                                    MB_ICONHAND, IDOK};

// The size is asserted first, so a wrong number of events ends the check before the loop could
// index past the end of expected.
void ExpectEvents(const std::vector<PlatformEvent>& expected, const char* what)
{
    const std::vector<PlatformEvent> events = GetPlatformEvents();
    ASSERT_EQ(events.size(), expected.size()) << what;
    for (std::size_t i = 0; i < events.size(); ++i)
        EXPECT_EQ(FormatPlatformEvent(events[i]), FormatPlatformEvent(expected[i])) << what << " " << i;
}

TEST_F(HelpTest, WithoutTheKeyNothingIsShown)
{
    // The viewer here is the command that just succeeds, so the silence can come only from the
    // absent key.
    ScopedEnv viewer("VARNOLIX_HELP_VIEWER", "true");
    EXPECT_FALSE(ShowHelpFile());
    ExpectEvents({}, "no key");
}

TEST_F(HelpTest, TheFileIsFoundThroughTheRegistryValueOrTheMessageSaysSo)
{
    CStringA longFolder = install.Path();
    // Each level adds a slash and 80 letters, 324 characters in all, which takes the path beyond
    // the 260 of MAX_PATH while each name stays short enough for the file system. The levels are
    // made one at a time because mkdir creates no parents.
    for (int level = 0; level < 4; ++level) {
        longFolder += "/" + std::string(80, static_cast<char>('a' + level));
        ASSERT_EQ(::mkdir(longFolder.c_str(), 0755), 0);
    }
    std::ofstream(longFolder + "/VarnolixPro.chm") << "help";
    // Only the path and the outcome differ between requests; the outcome goes into the last field
    // as 1 or 0.
    auto request = [](const CStringA& path, bool shown) {
        return PlatformEvent{PlatformEventKind::HelpRequest, nullptr, path, "", "", 2, shown ? 1 : 0};
    };
    struct Case
    {
        const char* what;
        DWORD type;
        CStringA folder;
        const char* viewer;
        std::vector<PlatformEvent> expected;
    };
    const Case cases[] = {
        {"the value missing", REG_NONE, "", "true", {kMissingMessage}},
        {"the value not a string", REG_DWORD, "", "true", {kMissingMessage}},
        {"the file with a viewer", REG_SZ, install.Path(), "true", {request(helpFile, true)}},
        {"a folder ending in a slash", REG_SZ, install.Path() + "/", "true", {request(helpFile, true)}},
        {"a folder longer than any buffer", REG_SZ, longFolder, "true",
         {request(longFolder + "/VarnolixPro.chm", true)}},
        {"an expandable string taken as it stands", REG_EXPAND_SZ, "%ProgramFiles%", "true",
         {request("%ProgramFiles%/VarnolixPro.chm", false), kMissingMessage}},
        {"the file without a viewer", REG_SZ, install.Path(), nullptr, {request(helpFile, false), kMissingMessage}},
        {"a viewer that cannot start", REG_SZ, install.Path(), "/nonexistent/viewer",
         {request(helpFile, false), kMissingMessage}},
        {"a folder without the file", REG_SZ, install.FilePath("empty"), "true",
         {request(install.FilePath("empty") + "/VarnolixPro.chm", false), kMissingMessage}},
    };
    for (const Case& c : cases) {
        ClearPlatformEvents();
        // Without this the value of the previous case would survive, and a case that writes none
        // would find the old folder.
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, kHelpKey);
        SetFolder(c.type, c.folder);
        ScopedEnv viewer("VARNOLIX_HELP_VIEWER", c.viewer);
        EXPECT_TRUE(ShowHelpFile()) << c.what;
        ExpectEvents(c.expected, c.what);
    }
}

// The store's file can hold a zero inside a value, which the Win32 calls never store.
TEST_F(HelpTest, AFolderValueWithAZeroInsideCountsAsMissing)
{
    // The text before the zero is the real install folder, which holds the help file. Code that
    // stopped reading at the zero would therefore send a request to the viewer, and the expected
    // single message would not match.
    const std::string text = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Ostrevan\\Varnolix Pro]\n\"PathToInstallFolder\"=\""
                             + install.Path() + "\\x00/elsewhere\"\n";
    TestSupport::WriteFileBytes(registry.FilePath(), std::vector<std::uint8_t>(text.begin(), text.end()));
    ScopedEnv viewer("VARNOLIX_HELP_VIEWER", "true");
    EXPECT_TRUE(ShowHelpFile());
    ExpectEvents({kMissingMessage}, "a zero inside the folder");
}

}  // namespace
