/*
 * Checks a registry store that answers Win32-style Reg calls and keeps its keys in a text file.
 * RegistryTest gives a test its own store through ScopedRegistry, and the tests then act through
 * the Reg calls and look at the results as return codes, export text or the bytes of the file. To
 * prove that something survives a reload, a test copies those bytes to a second path and points
 * VARNOLIX_REGISTRY at it, which makes the store read afresh. Other tests write the file by hand
 * to see what the parser takes or refuses. The last suite needs no store, as it looks only at how
 * the path is chosen.
 */
#include "platform/regstore.h"

#include "support/childprocess.h"
#include "support/environment.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using TestSupport::ScopedEnv;
using TestSupport::ScopedRegistry;

namespace {

using TestSupport::CreateKey;

// This key is among the seeded ones, so tests may open it without making it first. Its parents
// matter too: the write protection test deletes the tree at CurrentVersion to reach it from above.
constexpr const char* kApproved = "Software\\Microsoft\\Windows\\CurrentVersion\\Shell Extensions\\Approved";

// A failed stat for whatever reason counts as absent, and a directory at the path would count as
// present.
bool FileExists(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

// A null name sets the default value of the key. The size passed includes the ending zero, so
// "default" goes in as 8 bytes, which the size test relies on.
LONG SetString(HKEY key, const char* name, const CStringA& text, DWORD type = REG_SZ)
{
    return RegSetValueExA(key, name, 0, type, reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>(text.size() + 1));
}

// The size is that of a DWORD, four bytes. A REG_DWORD given two bytes is refused, as the size
// test shows.
LONG SetDword(HKEY key, const char* name, DWORD value)
{
    return RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

// gtest builds a new fixture for each test, so keys made in one test are not there in the next.
// The member also outlives the locals of the test body, so a ScopedEnv there is undone before the
// registry goes.
struct RegistryTest : ::testing::Test
{
    ScopedRegistry registry;
};

// The order is the point: the reads come first and must leave no file behind, then a single
// created key must bring the file into being.
TEST_F(RegistryTest, SeededKeysAreThereAndTheFileIsWrittenOnlyByAChange)
{
    EXPECT_TRUE(RegKeyExists(HKEY_LOCAL_MACHINE, kApproved));
    EXPECT_TRUE(RegKeyExists(HKEY_CLASSES_ROOT, "CLSID"));
    EXPECT_TRUE(RegKeyExists(HKEY_CLASSES_ROOT, "*\\ShellEx\\ContextMenuHandlers"));
    EXPECT_TRUE(RegKeyExists(HKEY_CLASSES_ROOT, "*\\ShellEx\\PropertySheetHandlers"));
    EXPECT_FALSE(RegKeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\Ostrevan"));
    // This has to stand before CreateKey. The lookups above, found or not, must not have written
    // the seeded keys out.
    EXPECT_FALSE(FileExists(registry.FilePath()));

    ASSERT_EQ(CreateKey(HKEY_CURRENT_USER, "Software\\Ostrevan"), ERROR_SUCCESS);
    EXPECT_TRUE(FileExists(registry.FilePath()));
    EXPECT_EQ(RegistryStorePath(), registry.FilePath());
}

// Makes a key and a value, then reaches both again with other spellings. The first spelling must
// be the one that stays in the export.
TEST_F(RegistryTest, NamesCompareWithoutCaseAndKeepTheCaseTheyWereMadeWith)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Ostrevan\\Varnolix Pro", 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(SetString(key, "PathToInstallFolder", "/opt/varnolix"), ERROR_SUCCESS);
    // This finds the value set just above and replaces its data. The name keeps its first
    // spelling, so the export below has one line, "PathToInstallFolder", with the second path.
    EXPECT_EQ(SetString(key, "PATHTOINSTALLFOLDER", "/opt/other"), ERROR_SUCCESS);
    RegCloseKey(key);

    DWORD disposition = 0;
    // The path differs from the first call only in case, so nothing is made and the disposition
    // reports an existing key. KEY_READ is therefore enough here.
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "software\\OSTREVAN\\varnolix pro", 0, nullptr, 0, KEY_READ,
                              nullptr, &key, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    RegCloseKey(key);
    EXPECT_EQ(RegReadString(HKEY_LOCAL_MACHINE, "Software\\ostrevan\\VARNOLIX PRO", "pathtoinstallfolder"),
              "/opt/other");
    // "Software" was seeded with that case; the levels made here keep theirs.
    EXPECT_EQ(RegExportText(HKEY_LOCAL_MACHINE, "software\\ostrevan"),
              "[HKEY_LOCAL_MACHINE\\Software\\Ostrevan]\n"
              "[HKEY_LOCAL_MACHINE\\Software\\Ostrevan\\Varnolix Pro]\n"
              "\"PathToInstallFolder\"=\"/opt/other\"\n");
}

// Covers both directions of the size parameter: what is stored for a given byte count, and what a
// query reports for a buffer that is absent, too small or just right.
TEST_F(RegistryTest, ValuesFollowTheSizeRulesOfTheWin32Calls)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Test", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(SetString(key, nullptr, "default"), ERROR_SUCCESS);
    ASSERT_EQ(SetDword(key, "Number", 0xCAFEF00D), ERROR_SUCCESS);
    // A string is kept up to its first zero byte, however many bytes were given.
    const char cut[] = "ab\0cd";
    // The array is 6 bytes: a, b, zero, c, d and the ending zero. The value reads back as "ab".
    ASSERT_EQ(RegSetValueExA(key, "Cut", 0, REG_SZ, reinterpret_cast<const BYTE*>(cut), sizeof cut), ERROR_SUCCESS);
    // Three bytes with no ending zero are accepted, and the value still reads back as "xyz".
    ASSERT_EQ(RegSetValueExA(key, "Unended", 0, REG_SZ, reinterpret_cast<const BYTE*>("xyz"), 3), ERROR_SUCCESS);

    DWORD type = 0;
    DWORD size = 0;
    // An empty name means the default value, just as a null one does. With no data buffer the call
    // succeeds and reports the size needed: 7 letters and the zero make 8.
    EXPECT_EQ(RegQueryValueExA(key, "", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, 8u);
    char text[8];
    // One byte too few gives ERROR_MORE_DATA and puts the needed 8 into size. The next call uses
    // size as that left it, so it fits without being set again.
    size = 7;
    EXPECT_EQ(RegQueryValueExA(key, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 8u);
    EXPECT_EQ(RegQueryValueExA(key, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size), ERROR_SUCCESS);
    EXPECT_STREQ(text, "default");
    EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, "Software\\Test", "Cut"), "ab");
    EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, "Software\\Test", "Unended"), "xyz");

    DWORD number = 0;
    // Size goes in as the room available, and after the calls above it holds 8, so it must be set
    // to the 4 bytes of number.
    size = sizeof number;
    EXPECT_EQ(RegQueryValueExA(key, "number", nullptr, &type, reinterpret_cast<BYTE*>(&number), &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(number, 0xCAFEF00Du);
    EXPECT_EQ(RegReadDword(HKEY_CURRENT_USER, "Software\\Test", "Number"), 0xCAFEF00Du);
    // The typed readers do not convert. Asking for a DWORD where a string is stored, or the
    // reverse, gives no value, as a missing value would.
    EXPECT_EQ(RegReadDword(HKEY_CURRENT_USER, "Software\\Test", "Cut"), std::nullopt);
    EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, "Software\\Test", "Number"), std::nullopt);

    EXPECT_EQ(RegQueryValueExA(key, "Missing", nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
    // Type 3 is refused outright, while the next call has a type the store takes but two bytes of
    // data instead of four. Both give the same error.
    EXPECT_EQ(RegSetValueExA(key, "Binary", 0, 3, reinterpret_cast<const BYTE*>("x"), 1), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegSetValueExA(key, "Short", 0, REG_DWORD, reinterpret_cast<const BYTE*>("xy"), 2),
              ERROR_INVALID_PARAMETER);
    // Deletion ignores case as well. The second call, with the original spelling, proves that the
    // value is gone.
    EXPECT_EQ(RegDeleteValueA(key, "CUT"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValueA(key, "Cut"), ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);
}

// Access is fixed when the handle is opened: a read handle can't write, and a handle opened for
// setting values can't query. The key itself would allow both.
TEST_F(RegistryTest, AHandleCanDoOnlyWhatItWasOpenedFor)
{
    ASSERT_EQ(CreateKey(HKEY_CURRENT_USER, "Software\\Test"), ERROR_SUCCESS);
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Test", 0, KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_EQ(SetDword(key, "Number", 1), ERROR_ACCESS_DENIED);
    HKEY sub = nullptr;
    // Creating a subkey counts as a write to the parent handle, even though only KEY_READ is asked
    // for on the new key.
    EXPECT_EQ(RegCreateKeyExA(key, "Sub", 0, nullptr, 0, KEY_READ, nullptr, &sub, nullptr), ERROR_ACCESS_DENIED);
    RegCloseKey(key);

    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Test", 0, KEY_SET_VALUE, &key), ERROR_SUCCESS);
    EXPECT_EQ(SetDword(key, "Number", 1), ERROR_SUCCESS);
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExA(key, "Number", nullptr, nullptr, nullptr, &size), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    // RegCloseKey gets the handle by value, so key still holds the closed handle. Closing it again
    // must be reported as an error.
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
}

// Protection belongs to the key, not to a handle. The handle opened here with full access before
// the flag is set must be refused while it is on and work again once it is off.
TEST_F(RegistryTest, AWriteProtectedKeyRefusesEveryChangeAndStillReads)
{
    HKEY approved = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kApproved, 0, KEY_ALL_ACCESS, &approved), ERROR_SUCCESS);
    // This value and the subkey below give the delete cases something real to remove, so that a
    // refusal can't be confused with a missing target.
    ASSERT_EQ(SetString(approved, "{old}", "Old"), ERROR_SUCCESS);
    ASSERT_EQ(CreateKey(approved, "Child"), ERROR_SUCCESS);
    ASSERT_EQ(RegSetKeyWriteProtected(HKEY_LOCAL_MACHINE, kApproved, true), ERROR_SUCCESS);
    // Taken after the protection is set and before any case runs, so it serves as the reference
    // for all of them.
    const CStringA before = RegExportText(HKEY_LOCAL_MACHINE, "Software");

    // One attempted change, kept as a callable so that a single loop can check the result and the
    // tree after it.
    struct Case
    {
        const char* what;
        std::function<LONG()> change;
    };
    // The cases reach the protected key by opening it, by a handle from before, by path, and from
    // a parent. They share the approved handle by reference, so it must stay open until the loop
    // is done.
    const Case cases[] = {
        {"open for setting values",
         [] {
             HKEY key = nullptr;
             return RegOpenKeyExA(HKEY_LOCAL_MACHINE, kApproved, 0, KEY_SET_VALUE, &key);
         }},
        {"open through create with write access",
         [] {
             HKEY key = nullptr;
             return RegCreateKeyExA(HKEY_LOCAL_MACHINE, kApproved, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr);
         }},
        {"set a value through a handle opened before", [&] { return SetString(approved, "{new}", "New"); }},
        {"delete a value", [&] { return RegDeleteValueA(approved, "{old}"); }},
        {"create a subkey", [] { return CreateKey(HKEY_LOCAL_MACHINE, (CStringA(kApproved) + "\\New").c_str()); }},
        {"delete a subkey", [&] { return RegDeleteKeyA(approved, "Child"); }},
        {"delete the key", [] { return RegDeleteTreeA(HKEY_LOCAL_MACHINE, kApproved); }},
        {"delete a tree holding it",
         [] { return RegDeleteTreeA(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion"); }},
        {"empty the key", [&] { return RegDeleteTreeA(approved, nullptr); }},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.change(), ERROR_ACCESS_DENIED) << c.what;
        // The error code alone would not show a change half made. Deleting CurrentVersion, for
        // instance, must not remove other branches before it meets the protected key.
        EXPECT_EQ(RegExportText(HKEY_LOCAL_MACHINE, "Software"), before) << c.what;
    }

    HKEY reader = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kApproved, 0, KEY_READ, &reader), ERROR_SUCCESS);
    RegCloseKey(reader);
    EXPECT_EQ(RegReadString(HKEY_LOCAL_MACHINE, kApproved, "{old}"), "Old");
    // A key beside it is not protected.
    EXPECT_EQ(CreateKey(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Other"), ERROR_SUCCESS);

    ASSERT_EQ(RegSetKeyWriteProtected(HKEY_LOCAL_MACHINE, kApproved, false), ERROR_SUCCESS);
    // The same handle that was refused in the loop now succeeds without being opened again.
    EXPECT_EQ(SetString(approved, "{new}", "New"), ERROR_SUCCESS);
    RegCloseKey(approved);
}

// Fills a key with names and texts that collide with the marks of the file format, then compares
// the tree before and after a reload from a byte copy.
TEST_F(RegistryTest, TheFileFormKeepsEveryNameValueAndFlagThroughAReload)
{
    // It holds brackets, quotes, an equals sign and something that already looks like a percent
    // escape. There is no backslash, since in a path that would start another level.
    const CStringA awkwardKey = "Key [with] \"quotes\" %20 = \xE9t\xE9";
    // This serves as a value text and as a value name. Neither is a path, so a backslash is
    // allowed here, next to a line break, a tab and bytes outside printable ASCII.
    const CStringA awkwardText = "back\\slash \"quoted\" line\nbreak\ttab %PATH% \xE9 \x7F end";
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, ("Odd\\" + awkwardKey).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(SetString(key, nullptr, awkwardText), ERROR_SUCCESS);
    // The default value and a value named @ are set to different texts, so a file form that mixed
    // up the two would show in the reads below.
    ASSERT_EQ(SetString(key, "@", "a value named @"), ERROR_SUCCESS);
    ASSERT_EQ(SetString(key, "Empty", ""), ERROR_SUCCESS);
    ASSERT_EQ(SetString(key, "Expand", "%SystemRoot%\\x", REG_EXPAND_SZ), ERROR_SUCCESS);
    ASSERT_EQ(SetDword(key, "All bits", 0xFFFFFFFF), ERROR_SUCCESS);
    ASSERT_EQ(SetString(key, awkwardText.c_str(), "named oddly"), ERROR_SUCCESS);
    RegCloseKey(key);
    // The flag comes last because it would refuse the values set above. It also goes into the
    // file, so the copy taken next carries it.
    ASSERT_EQ(RegSetKeyWriteProtected(HKEY_CLASSES_ROOT, "Odd", true), ERROR_SUCCESS);
    const CStringA written = RegExportText(HKEY_CLASSES_ROOT, "");

    // Another file with the same bytes: the store reads it afresh.
    TestSupport::TempDir other;
    const std::string copy = other.FilePath("copy");
    TestSupport::WriteFileBytes(copy, TestSupport::ReadFileBytes(registry.FilePath()));
    ScopedEnv useCopy("VARNOLIX_REGISTRY", copy.c_str());
    // Equal exports cover the whole hive at once. The single reads that follow make sure that the
    // lookups by name find the same data.
    EXPECT_EQ(RegExportText(HKEY_CLASSES_ROOT, ""), written);
    const CStringA path = "Odd\\" + awkwardKey;
    EXPECT_EQ(RegReadString(HKEY_CLASSES_ROOT, path.c_str(), nullptr), awkwardText);
    EXPECT_EQ(RegReadString(HKEY_CLASSES_ROOT, path.c_str(), "@"), "a value named @");
    EXPECT_EQ(RegReadString(HKEY_CLASSES_ROOT, path.c_str(), "Empty"), "");
    EXPECT_EQ(RegReadString(HKEY_CLASSES_ROOT, path.c_str(), awkwardText.c_str()), "named oddly");
    EXPECT_EQ(RegReadDword(HKEY_CLASSES_ROOT, path.c_str(), "All bits"), 0xFFFFFFFFu);
    DWORD type = 0;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_EQ(RegQueryValueExA(key, "Expand", nullptr, &type, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_EXPAND_SZ);
    RegCloseKey(key);
    // The refusal proves that the write protection came back from the file with the keys.
    EXPECT_EQ(CreateKey(HKEY_CLASSES_ROOT, "Odd\\New"), ERROR_ACCESS_DENIED);
}

// The first call leaves the store with a key of its own in memory and on disk. The file is then
// replaced without any Reg call, and the next lookup must answer from the new text.
TEST_F(RegistryTest, AFileChangedByAnotherProgramIsReadBeforeTheNextCall)
{
    ASSERT_EQ(CreateKey(HKEY_CURRENT_USER, "Software\\Mine"), ERROR_SUCCESS);
    const std::string text = "# written elsewhere\n[HKEY_CURRENT_USER\\Software\\Theirs]\n\"Switch0\"=dword:00000001\n";
    TestSupport::WriteFileBytes(registry.FilePath(), std::vector<std::uint8_t>(text.begin(), text.end()));
    // Mine was in the old file only, so finding it here would mean an answer from stale memory.
    EXPECT_FALSE(RegKeyExists(HKEY_CURRENT_USER, "Software\\Mine"));
    EXPECT_EQ(RegReadDword(HKEY_CURRENT_USER, "Software\\Theirs", "Switch0"), 1u);
    // A file that exists is taken as it is: nothing is seeded into it.
    EXPECT_FALSE(RegKeyExists(HKEY_CLASSES_ROOT, "CLSID"));
}

// An error in the file must not be treated as an empty store, because the next change would then
// wipe out what the user has there.
TEST_F(RegistryTest, AnUnreadableFileFailsEveryCallAndIsNeverOverwritten)
{
    struct Case
    {
        const char* text;
    };
    // The texts fail in different ways: an unknown hive, a value with no key above it, a quoted
    // name not followed by an equals sign, a dword of three digits, a bad percent escape, and a
    // line of no known form.
    const Case cases[] = {
        {"[HKEY_NOWHERE\\Key]\n"},
        {"\"Value\"=\"before any key\"\n"},
        {"[HKEY_CURRENT_USER\\Key]\n\"Unended=\"x\n"},
        {"[HKEY_CURRENT_USER\\Key]\n\"N\"=dword:123\n"},
        {"[HKEY_CURRENT_USER\\Bad%zz]\n"},
        {"[HKEY_CURRENT_USER\\Key]\nnonsense\n"},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> bytes(c.text, c.text + std::strlen(c.text));
        TestSupport::WriteFileBytes(registry.FilePath(), bytes);
        HKEY key = nullptr;
        // Even opening the hive itself fails, so the fault is reported before any key is looked
        // up.
        EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "", 0, KEY_READ, &key), ERROR_BADDB) << c.text;
        EXPECT_EQ(CreateKey(HKEY_CURRENT_USER, "Software\\New"), ERROR_BADDB) << c.text;
        // Comparing after CreateKey is what matters, as that is the call that would have written
        // the file.
        EXPECT_EQ(TestSupport::ReadFileBytes(registry.FilePath()), bytes) << c.text;
    }
}

// The folder "missing" is never made, so the file can't be written. The caller gets the error, and
// the new key must not linger in memory as if it had been stored.
TEST_F(RegistryTest, AChangeThatCannotBeWrittenIsUndone)
{
    TestSupport::TempDir folder;
    const std::string unreachable = folder.FilePath("missing/registry");
    ScopedEnv useIt("VARNOLIX_REGISTRY", unreachable.c_str());
    EXPECT_EQ(CreateKey(HKEY_CURRENT_USER, "Software\\Lost"), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(RegKeyExists(HKEY_CURRENT_USER, "Software\\Lost"));
    // The seeded keys are still there, so undoing the change took back no more than the change
    // itself.
    EXPECT_TRUE(RegKeyExists(HKEY_CLASSES_ROOT, "CLSID"));
}

// RegDeleteKeyA refuses a key that has subkeys, while RegDeleteTreeA takes the whole branch. With
// a null subkey the tree call empties the key but leaves it in place.
TEST_F(RegistryTest, DeletingFollowsTheRulesOfKeyAndTree)
{
    ASSERT_EQ(CreateKey(HKEY_CURRENT_USER, "Software\\Tree\\Branch\\Leaf"), ERROR_SUCCESS);
    HKEY leaf = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Tree\\Branch\\Leaf", 0, KEY_ALL_ACCESS, &leaf),
              ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Tree\\Branch"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Tree"), ERROR_SUCCESS);
    EXPECT_FALSE(RegKeyExists(HKEY_CURRENT_USER, "Software\\Tree"));
    EXPECT_EQ(RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Tree"), ERROR_FILE_NOT_FOUND);
    // The handle outlives its key. A write through it reports the deletion and must not bring the
    // key back; the handle still has to be closed.
    EXPECT_EQ(SetDword(leaf, "Number", 1), ERROR_KEY_DELETED);
    RegCloseKey(leaf);

    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Full", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(SetDword(key, "Number", 1), ERROR_SUCCESS);
    ASSERT_EQ(CreateKey(key, "Sub"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteTreeA(key, nullptr), ERROR_SUCCESS);
    // Only the header line is left: the value and the subkey are both gone, and the key remains.
    EXPECT_EQ(RegExportText(HKEY_CURRENT_USER, "Software\\Full"), "[HKEY_CURRENT_USER\\Software\\Full]\n");
    RegCloseKey(key);
    // With Sub removed the key has no subkeys, so the plain delete that failed for Branch succeeds
    // here.
    EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Full"), ERROR_SUCCESS);
    EXPECT_FALSE(RegKeyExists(HKEY_CURRENT_USER, "Software\\Full"));
}

// Both lists are made out of alphabetical order, so the two orderings can be told apart: keys come
// back sorted, values as they were added.
TEST_F(RegistryTest, KeysEnumerateInNameOrderAndValuesInTheOrderMade)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\List", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    for (const char* name : {"beta", "Alpha", "gamma"})
        ASSERT_EQ(CreateKey(key, name), ERROR_SUCCESS);
    for (const char* name : {"z", "a", "m"})
        ASSERT_EQ(SetDword(key, name, 0), ERROR_SUCCESS);

    std::vector<std::string> keys;
    char name[16];
    for (DWORD i = 0;; ++i) {
        // Size is room on the way in and name length, without the zero, on the way out, so it is
        // set anew each time. Otherwise "beta" would leave 4, and "gamma", which needs 6, would
        // fail.
        DWORD size = sizeof name;
        const LONG status = RegEnumKeyExA(key, i, name, &size, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_NO_MORE_ITEMS)
            break;
        ASSERT_EQ(status, ERROR_SUCCESS);
        EXPECT_EQ(size, std::strlen(name));
        keys.push_back(name);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"Alpha", "beta", "gamma"}));

    std::vector<std::string> values;
    for (DWORD i = 0;; ++i) {
        DWORD size = sizeof name;
        const LONG status = RegEnumValueA(key, i, name, &size, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_NO_MORE_ITEMS)
            break;
        ASSERT_EQ(status, ERROR_SUCCESS);
        values.push_back(name);
    }
    EXPECT_EQ(values, (std::vector<std::string>{"z", "a", "m"}));

    // "Alpha" has 5 letters and needs 6 bytes with its zero, so 5 is one too few.
    DWORD small = 5;
    EXPECT_EQ(RegEnumKeyExA(key, 0, name, &small, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
    RegCloseKey(key);
}

// A backslash at the start, doubled in the middle or left at the end each makes one level with an
// empty name. Opening and creating must refuse it alike.
TEST_F(RegistryTest, PathsWithEmptyNamesAreRefused)
{
    for (const char* path : {"\\Software", "Software\\\\Test", "Software\\"}) {
        HKEY key = nullptr;
        EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &key), ERROR_BAD_PATHNAME) << path;
        EXPECT_EQ(CreateKey(HKEY_CURRENT_USER, path), ERROR_BAD_PATHNAME) << path;
    }
}

// A key path of that many levels, each named k.
std::string DeepPath(std::size_t levels)
{
    // The first level is already in place, so the loop starts at 1. DeepPath(3) gives k\k\k.
    std::string path = "k";
    for (std::size_t i = 1; i < levels; ++i)
        path += "\\k";
    return path;
}

// No ending zero is added, so the result can be compared directly with what is read back from a
// file.
std::vector<std::uint8_t> Bytes(const std::string& text)
{
    return {text.begin(), text.end()};
}

// Writes whole files by hand and checks which line is blamed, counting from 1. Cases on either
// side of the limits show that 512 levels and 255 characters still read.
TEST_F(RegistryTest, AnUnreadableFileNamesItsFirstLineThatIsNotValid)
{
    struct Case
    {
        const char* what;
        std::string text;
        std::size_t line;  // 0: the file reads
    };
    const std::string head = "# settings\n[HKEY_CURRENT_USER\\Software\\Ostrevan]\n\"good\"=\"x\"\n";
    const Case cases[] = {
        {"a bad escape", head + "\"bad\"=\"\\q\"\n\"after\"=\"y\"\n", 4},
        {"lines ended by CR LF", "[HKEY_CURRENT_USER\\A]\r\n\r\n\"N\"=dword:1\r\n", 3},
        {"no hive", "\n\n[HKEY_NOWHERE\\Key]\n", 3},
        {"512 levels", "[HKEY_CURRENT_USER\\" + DeepPath(512) + "]\n", 0},
        {"513 levels", head + "[HKEY_CURRENT_USER\\" + DeepPath(513) + "]\n", 4},
        {"a name of 255 characters", "[HKEY_CURRENT_USER\\" + std::string(255, 'n') + "]\n", 0},
        {"a name of 256 characters", "[HKEY_CURRENT_USER\\a\\" + std::string(256, 'n') + "\\b]\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestSupport::WriteFileBytes(registry.FilePath(), Bytes(c.text));
        const std::optional<RegStoreFault> fault = RegFindStoreFault();
        ASSERT_EQ(fault.has_value(), c.line != 0);
        if (fault) {
            EXPECT_EQ(fault->path, registry.FilePath());
            EXPECT_EQ(fault->line, c.line);
            EXPECT_EQ(CreateKey(HKEY_CURRENT_USER, "Software\\New"), ERROR_BADDB);
            EXPECT_EQ(TestSupport::ReadFileBytes(registry.FilePath()), Bytes(c.text));
        }
    }
    ::unlink(registry.FilePath().c_str());
    EXPECT_FALSE(RegFindStoreFault()) << "a store that does not exist yet can be read";
}

// The limit is on the name, not on its escaped form.
TEST_F(RegistryTest, NamesOfManyEscapedCharactersCountAsTheirCharacters)
{
    // Each %41 is one letter A, so the 256 rounds make 768 characters in the file but a name of
    // 256, one over the limit.
    std::string escaped;
    for (int i = 0; i < 256; ++i)
        escaped += "%41";
    TestSupport::WriteFileBytes(registry.FilePath(), Bytes("[HKEY_CURRENT_USER\\" + escaped + "]\n"));
    ASSERT_TRUE(RegFindStoreFault());
    EXPECT_EQ(RegFindStoreFault()->line, 1u);
    // Dropping the first three characters removes one whole escape. That leaves 255 letters, which
    // is allowed although the escaped text is far longer than that.
    TestSupport::WriteFileBytes(registry.FilePath(), Bytes("[HKEY_CURRENT_USER\\" + escaped.substr(3) + "]\n"));
    EXPECT_FALSE(RegFindStoreFault());
    EXPECT_TRUE(RegKeyExists(HKEY_CURRENT_USER, std::string(255, 'A').c_str()));
}

// In a child that an alarm ends: before, such a line crashed every call (the tree was freed by
// recursion) and a 20,000-level key took minutes to be written.
TEST_F(RegistryTest, VeryDeepKeyLinesAreRefusedAtOnce)
{
    // The path of 200,000 levels is 399,999 characters long. Both counts are far over the limit of
    // 512, so the line must be refused without building a tree from it.
    for (const std::size_t levels : {std::size_t{200000}, std::size_t{20000}}) {
        SCOPED_TRACE(levels);
        const std::string text = "[HKEY_CURRENT_USER\\Software]\n[HKEY_CURRENT_USER\\" + DeepPath(levels) + "]\n";
        TestSupport::WriteFileBytes(registry.FilePath(), Bytes(text));
        const TestSupport::ChildEnd end = TestSupport::RunInChild(
            [] {
                const std::optional<RegStoreFault> fault = RegFindStoreFault();
                const bool refused = fault && fault->line == 2 && !RegKeyExists(HKEY_CURRENT_USER, "k")
                                     && CreateKey(HKEY_CURRENT_USER, "Software\\New") == ERROR_BADDB;
                return refused ? 0 : 1;
            },
            10);
        EXPECT_EQ(end.signal, 0);
        EXPECT_EQ(end.status, 0);
        // Ending without a crash is not enough: refusing the line must also be quick.
        EXPECT_LT(end.seconds, 1.0);
        EXPECT_EQ(TestSupport::ReadFileBytes(registry.FilePath()), Bytes(text));
    }
}

// The limits that the parser enforces must hold for creation too. Otherwise a program could write
// a file that the store then refuses to read.
TEST_F(RegistryTest, KeysDeeperOrLongerThanTheRegistryAllowsAreNeverMade)
{
    struct Case
    {
        const char* what;
        std::string path;
        LONG expected;
    };
    // The first case also makes the 512 levels that the rest of the test opens, reloads and
    // deletes.
    const Case cases[] = {
        {"512 levels", DeepPath(512), ERROR_SUCCESS},
        {"513 levels", DeepPath(513), ERROR_BAD_PATHNAME},
        {"a name of 255 characters", "Software\\" + std::string(255, 'n'), ERROR_SUCCESS},
        {"a name of 256 characters", "Software\\" + std::string(256, 'n'), ERROR_BAD_PATHNAME},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CreateKey(HKEY_CURRENT_USER, c.path.c_str()), c.expected) << c.what;

    // Below an open key, its own levels count too.
    HKEY deep = nullptr;
    // At 510 levels there is room for two more: x\y reaches 512 and is made, while x\y\z would be
    // the 513th and is refused.
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, DeepPath(510).c_str(), 0, KEY_ALL_ACCESS, &deep), ERROR_SUCCESS);
    EXPECT_EQ(CreateKey(deep, "x\\y"), ERROR_SUCCESS);
    EXPECT_EQ(CreateKey(deep, "x\\y\\z"), ERROR_BAD_PATHNAME);
    RegCloseKey(deep);

    // What was made reads back from the file.
    TestSupport::TempDir other;
    const std::string copy = other.FilePath("copy");
    TestSupport::WriteFileBytes(copy, TestSupport::ReadFileBytes(registry.FilePath()));
    ScopedEnv useCopy("VARNOLIX_REGISTRY", copy.c_str());
    EXPECT_FALSE(RegFindStoreFault());
    EXPECT_TRUE(RegKeyExists(HKEY_CURRENT_USER, DeepPath(512).c_str()));
    EXPECT_TRUE(RegKeyExists(HKEY_CURRENT_USER, ("Software\\" + std::string(255, 'n')).c_str()));
    // VARNOLIX_REGISTRY now names the copy, so this deletes from the reloaded tree. It has to take
    // down all 512 levels along with the x\y branch.
    EXPECT_EQ(RegDeleteTreeA(HKEY_CURRENT_USER, "k"), ERROR_SUCCESS);
    EXPECT_FALSE(RegKeyExists(HKEY_CURRENT_USER, "k"));
}

// In the file, %5C is a backslash inside a name and a bare backslash parts two levels. The
// difference must survive parsing, writing and parsing again.
TEST_F(RegistryTest, ABackslashEscapedInAKeyNameStaysOneKey)
{
    TestSupport::WriteFileBytes(registry.FilePath(),
                                Bytes("[HKEY_CURRENT_USER\\Software\\x%5Cy]\n\"v\"=dword:00000001\n"));
    // Run once on the hand-written file after a change and once on the copy. It expects New to
    // exist, so it can't be called before that key is created. An ASSERT failing in here leaves
    // only the lambda.
    auto expectOneKey = [] {
        HKEY software = nullptr;
        ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &software), ERROR_SUCCESS);
        std::vector<std::string> names;
        char name[64];
        for (DWORD i = 0;; ++i) {
            DWORD size = sizeof name;
            // Any status but success ends the loop, so an unexpected error shows up as names
            // missing from the list below.
            if (RegEnumKeyExA(software, i, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
                break;
            names.push_back(name);
        }
        RegCloseKey(software);
        EXPECT_EQ(names, (std::vector<std::string>{"New", "x\\y"}));
        // If the name had been split at its backslash, there would be a key x with y below it.
        EXPECT_FALSE(RegKeyExists(HKEY_CURRENT_USER, "Software\\x"));
    };
    // Creating a key makes the store write the file out again, so the name must go through the
    // writer and not just sit in the text written above.
    ASSERT_EQ(CreateKey(HKEY_CURRENT_USER, "Software\\New"), ERROR_SUCCESS);
    expectOneKey();
    const std::vector<std::uint8_t> stored = TestSupport::ReadFileBytes(registry.FilePath());
    const std::string text(stored.begin(), stored.end());
    // Searches for the section within the file, as the rewritten text also holds the new key.
    EXPECT_NE(text.find("[HKEY_CURRENT_USER\\Software\\x%5Cy]\n\"v\"=dword:00000001\n"), std::string::npos) << text;

    TestSupport::TempDir other;
    const std::string copy = other.FilePath("copy");
    TestSupport::WriteFileBytes(copy, stored);
    ScopedEnv useCopy("VARNOLIX_REGISTRY", copy.c_str());
    expectOneKey();
}

// Uses TEST without the fixture because every case sets VARNOLIX_REGISTRY itself, along with the
// two variables that the path can fall back on.
TEST(RegistryStorePath, ComesFromTheEnvironment)
{
    struct Case
    {
        const char* registry;
        const char* configHome;
        const char* home;
        const char* expected;
    };
    // The order of choice is VARNOLIX_REGISTRY, then XDG_CONFIG_HOME, then .config under HOME. In
    // the last row XDG_CONFIG_HOME is a relative path, so it is passed over and HOME decides.
    const Case cases[] = {
        {"/tmp/reg", "/xdg", "/home/u", "/tmp/reg"},
        {nullptr, "/xdg", "/home/u", "/xdg/varnolix/registry"},
        {"", "/xdg", "/home/u", "/xdg/varnolix/registry"},
        {nullptr, nullptr, "/home/u", "/home/u/.config/varnolix/registry"},
        {nullptr, "relative", "/home/u", "/home/u/.config/varnolix/registry"},
    };
    for (const Case& c : cases) {
        // The three guards live for one round of the loop, so one case can't leak its variables
        // into the next.
        ScopedEnv registry("VARNOLIX_REGISTRY", c.registry);
        ScopedEnv config("XDG_CONFIG_HOME", c.configHome);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(RegistryStorePath(), c.expected);
    }
}

}  // namespace
