/*
 * Runs registration scripts, given as constant tables of keys and values, against a registry and
 * compares the result as exported text. The fixture fills in the replacements for module path,
 * class and library first, because the scripts refer to them by placeholder. A script is
 * registered and then unregistered, and snapshots taken around these calls show what was added,
 * removed or left alone. Other tests put foreign keys, odd texts or write protection in the way,
 * to check what survives and that a failed registration leaves nothing behind.
 */
#include "platform/registrar.h"

#include "support/environment.h"

#include <gtest/gtest.h>

namespace {

using TestSupport::CreateKey;

constexpr const char* kClsid = "{6B29FC40-CA47-1067-B31D-00DD010662DA}";
constexpr const char* kLibid = "{11111111-2222-3333-4444-555555555555}";

// A script of the shape a shell extension registers: ProgIDs, the class key with ForceRemove,
// and handler entries inside shared NoRemove keys.
constexpr RegScriptValue kInprocValues[] = {RegStringValue("ThreadingModel", "Apartment")};
// An entry holds key name, marker, default value, named values and subkeys, in that order. The
// tables are built from the innermost key outwards, since each one has to be declared before its
// parent can refer to it.
constexpr RegScriptKey kClassKeys[] = {
    {"ProgID", RegKeyMarker::None, "Test.Thing.1"},
    {"VersionIndependentProgID", RegKeyMarker::None, "Test.Thing"},
    {"Programmable", RegKeyMarker::ForceRemove},
    {"InprocServer32", RegKeyMarker::None, "%MODULE%", kInprocValues},
    {"TypeLib", RegKeyMarker::None, "%LIBID%"},
};
// ForceRemove empties the class key before it is written, so nothing from an earlier registration
// stays in it.
constexpr RegScriptKey kClsidKeys[] = {{"%CLSID%", RegKeyMarker::ForceRemove, "Thing Class", {}, kClassKeys}};
// A name alone: the key is created without a default value. Both handler lists below share this
// table.
constexpr RegScriptKey kHandler[] = {{"%CLSID%"}};
constexpr RegScriptKey kShellExKeys[] = {
    {"PropertySheetHandlers", RegKeyMarker::NoRemove, nullptr, {}, kHandler},
    {"ContextMenuHandlers", RegKeyMarker::NoRemove, nullptr, {}, kHandler},
};
constexpr RegScriptKey kStarKeys[] = {{"ShellEx", RegKeyMarker::NoRemove, nullptr, {}, kShellExKeys}};
constexpr RegScriptKey kVersionedKeys[] = {{"CLSID", RegKeyMarker::None, "%CLSID%"}};
constexpr RegScriptKey kProgIdKeys[] = {
    {"CLSID", RegKeyMarker::None, "%CLSID%"},
    {"CurVer", RegKeyMarker::None, "Test.Thing.1"},
};
// The ProgID keys belong to this class alone and go with everything under them. "CLSID" and "*"
// are shared with other classes, so they carry NoRemove.
constexpr RegScriptKey kScript[] = {
    {"Test.Thing.1", RegKeyMarker::None, "Thing Class", {}, kVersionedKeys},
    {"Test.Thing", RegKeyMarker::None, "Thing Class", {}, kProgIdKeys},
    {"CLSID", RegKeyMarker::NoRemove, nullptr, {}, kClsidKeys},
    {"*", RegKeyMarker::NoRemove, nullptr, {}, kStarKeys},
};

// Opens an existing key only; a missing one comes back as the error status.
LONG SetString(HKEY root, const CStringA& path, const char* name, const CStringA& text)
{
    HKEY key = nullptr;
    LONG status = RegOpenKeyExA(root, path.c_str(), 0, KEY_SET_VALUE, &key);
    if (status != ERROR_SUCCESS)
        return status;
    // The size of a REG_SZ value counts the terminating zero, hence size() + 1.
    status = RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                            static_cast<DWORD>(text.size() + 1));
    RegCloseKey(key);
    return status;
}

struct RegistrarTest : ::testing::Test
{
    TestSupport::ScopedRegistry registry;
    CRegistrar registrar;

    // The path is a parameter so that a derived fixture can supply a difficult one; the default
    // serves the tests that use this fixture directly.
    explicit RegistrarTest(const char* modulePath = "/opt/varnolix/thing.so")
    {
        registrar.AddReplacement("MODULE", modulePath);
        registrar.AddReplacement("CLSID", kClsid);
        registrar.AddReplacement("LIBID", kLibid);
    }
    // The whole classes root as one text, so a comparison also notices changes in places a test
    // does not name.
    static CStringA Hive() { return RegExportText(HKEY_CLASSES_ROOT, ""); }
};

TEST_F(RegistrarTest, RegistersTheScriptAndUnregistersAllButTheSharedKeys)
{
    // Another class lives in the shared keys and must survive.
    ASSERT_EQ(CreateKey(HKEY_CLASSES_ROOT, "CLSID\\{other}"), ERROR_SUCCESS);
    ASSERT_EQ(CreateKey(HKEY_CLASSES_ROOT, "*\\ShellEx\\ContextMenuHandlers\\{other}"), ERROR_SUCCESS);
    const CStringA before = Hive();

    ASSERT_EQ(registrar.Register(HKEY_CLASSES_ROOT, kScript), S_OK);
    const CStringA classKey = CStringA("[HKEY_CLASSES_ROOT\\CLSID\\") + kClsid;
    // The export lists subkeys by name and not in script order, so InprocServer32 comes first.
    // Programmable has no default value and therefore no "@" line.
    EXPECT_EQ(RegExportText(HKEY_CLASSES_ROOT, (CStringA("CLSID\\") + kClsid).c_str()),
              classKey + "]\n@=\"Thing Class\"\n"
              + classKey + "\\InprocServer32]\n@=\"/opt/varnolix/thing.so\"\n\"ThreadingModel\"=\"Apartment\"\n"
              + classKey + "\\ProgID]\n@=\"Test.Thing.1\"\n"
              + classKey + "\\Programmable]\n"
              + classKey + "\\TypeLib]\n@=\"" + kLibid + "\"\n"
              + classKey + "\\VersionIndependentProgID]\n@=\"Test.Thing\"\n");
    EXPECT_EQ(RegExportText(HKEY_CLASSES_ROOT, "Test.Thing"),
              CStringA("[HKEY_CLASSES_ROOT\\Test.Thing]\n@=\"Thing Class\"\n"
                       "[HKEY_CLASSES_ROOT\\Test.Thing\\CLSID]\n@=\"")
                  + kClsid + "\"\n[HKEY_CLASSES_ROOT\\Test.Thing\\CurVer]\n@=\"Test.Thing.1\"\n");
    EXPECT_EQ(RegReadString(HKEY_CLASSES_ROOT, "Test.Thing.1\\CLSID", nullptr), kClsid);
    EXPECT_TRUE(RegKeyExists(HKEY_CLASSES_ROOT, (CStringA("*\\ShellEx\\PropertySheetHandlers\\") + kClsid).c_str()));
    EXPECT_TRUE(RegKeyExists(HKEY_CLASSES_ROOT, (CStringA("*\\ShellEx\\ContextMenuHandlers\\") + kClsid).c_str()));

    // Registering again changes nothing.
    const CStringA registered = Hive();
    ASSERT_EQ(registrar.Register(HKEY_CLASSES_ROOT, kScript), S_OK);
    EXPECT_EQ(Hive(), registered);

    ASSERT_EQ(registrar.Unregister(HKEY_CLASSES_ROOT, kScript), S_OK);
    // Equal to the snapshot: the script's keys are gone and both {other} keys are still there.
    EXPECT_EQ(Hive(), before);
    // Unregistering what is not there is no failure.
    EXPECT_EQ(registrar.Unregister(HKEY_CLASSES_ROOT, kScript), S_OK);
}

TEST_F(RegistrarTest, ForceRemoveClearsWhatAnEarlierRegistrationLeftAndOtherKeysKeepIt)
{
    const CStringA classPath = CStringA("CLSID\\") + kClsid;
    // The first two leftovers lie under the ForceRemove class key and must go on registration. The
    // third lies under Test.Thing, which has no marker, so registration leaves it alone.
    ASSERT_EQ(CreateKey(HKEY_CLASSES_ROOT, classPath + "\\Stale"), ERROR_SUCCESS);
    ASSERT_EQ(CreateKey(HKEY_CLASSES_ROOT, classPath + "\\Programmable\\Old"), ERROR_SUCCESS);
    ASSERT_EQ(CreateKey(HKEY_CLASSES_ROOT, "Test.Thing\\Extra"), ERROR_SUCCESS);

    ASSERT_EQ(registrar.Register(HKEY_CLASSES_ROOT, kScript), S_OK);
    EXPECT_FALSE(RegKeyExists(HKEY_CLASSES_ROOT, (classPath + "\\Stale").c_str()));
    EXPECT_FALSE(RegKeyExists(HKEY_CLASSES_ROOT, (classPath + "\\Programmable\\Old").c_str()));
    EXPECT_TRUE(RegKeyExists(HKEY_CLASSES_ROOT, "Test.Thing\\Extra"));

    // Unregistration takes a key that is not NoRemove with everything under it.
    ASSERT_EQ(registrar.Unregister(HKEY_CLASSES_ROOT, kScript), S_OK);
    EXPECT_FALSE(RegKeyExists(HKEY_CLASSES_ROOT, "Test.Thing"));
}

// Holds quotes, braces, a line break and the text %CLSID%, which is itself a known placeholder. It
// has to arrive unchanged, so inserted text must not be searched for placeholders again.
struct AwkwardModulePath : RegistrarTest
{
    static constexpr const char* kPath = "/tmp/it's \"odd\" }{ = %CLSID% \\ s 'x'\n/thing.so";
    AwkwardModulePath() : RegistrarTest(kPath) {}
};

TEST_F(AwkwardModulePath, ComesInAsOneValueWhateverItHolds)
{
    ASSERT_EQ(registrar.Register(HKEY_CLASSES_ROOT, kScript), S_OK);
    const CStringA inproc = CStringA("CLSID\\") + kClsid + "\\InprocServer32";
    EXPECT_EQ(RegReadString(HKEY_CLASSES_ROOT, inproc.c_str(), nullptr), kPath);
    EXPECT_EQ(RegReadString(HKEY_CLASSES_ROOT, inproc.c_str(), "ThreadingModel"), "Apartment");
}

// Each script puts a good key ahead of the bad one, so if "First" has been written by the time the
// error shows, it must be taken back.
TEST_F(RegistrarTest, AScriptThatCannotBeWrittenIsUndoneAndReportsWhy)
{
    struct Case
    {
        const char* what;
        const char* keyName;
        const char* text;
        HRESULT expected;
    };
    const Case cases[] = {
        {"a replacement that would make a path", "%BAD%", "x", E_INVALIDARG},
        {"an unknown placeholder in a value", "Key", "%NOWHERE%", E_INVALIDARG},
        {"an unended placeholder", "Key", "50%", E_INVALIDARG},
    };
    // Used as a key name, this would turn one key into the path a\b, so it is refused there.
    registrar.AddReplacement("BAD", "a\\b");
    const CStringA before = Hive();
    for (const Case& c : cases) {
        const RegScriptKey inner[] = {{c.keyName, RegKeyMarker::None, c.text}};
        const RegScriptKey script[] = {{"First", RegKeyMarker::None, "written first"},
                                       {"Outer", RegKeyMarker::None, nullptr, {}, inner}};
        EXPECT_EQ(registrar.Register(HKEY_CLASSES_ROOT, script), c.expected) << c.what;
        EXPECT_EQ(Hive(), before) << c.what;
    }

    // "%%" is one "%".
    const RegScriptKey percent[] = {{"Percent", RegKeyMarker::None, "100%% %MODULE%"}};
    ASSERT_EQ(registrar.Register(HKEY_CLASSES_ROOT, percent), S_OK);
    // "100%%" gives "100%", and the placeholder after it is still replaced.
    EXPECT_EQ(RegReadString(HKEY_CLASSES_ROOT, "Percent", nullptr), "100% /opt/varnolix/thing.so");
}

TEST_F(RegistrarTest, AWriteProtectedSharedKeyFailsTheRegistrationWithNothingLeft)
{
    ASSERT_EQ(RegSetKeyWriteProtected(HKEY_CLASSES_ROOT, "CLSID", true), ERROR_SUCCESS);
    // Taken after the protection is set, so whatever that call did is part of the snapshot.
    const CStringA before = Hive();
    // The two ProgID keys come before "CLSID" in the script, and the comparison below shows that
    // they do not stay behind.
    EXPECT_EQ(registrar.Register(HKEY_CLASSES_ROOT, kScript), E_ACCESSDENIED);
    EXPECT_EQ(Hive(), before);
}

TEST_F(RegistrarTest, UnregistrationGoesOnPastAKeyItCannotDelete)
{
    ASSERT_EQ(registrar.Register(HKEY_CLASSES_ROOT, kScript), S_OK);
    ASSERT_EQ(RegSetKeyWriteProtected(HKEY_CLASSES_ROOT, "Test.Thing.1", true), ERROR_SUCCESS);
    // The protected key is the first in the script. The error is reported, yet the keys after it
    // are still removed.
    EXPECT_EQ(registrar.Unregister(HKEY_CLASSES_ROOT, kScript), E_ACCESSDENIED);
    EXPECT_TRUE(RegKeyExists(HKEY_CLASSES_ROOT, "Test.Thing.1"));
    EXPECT_FALSE(RegKeyExists(HKEY_CLASSES_ROOT, "Test.Thing"));
    EXPECT_FALSE(RegKeyExists(HKEY_CLASSES_ROOT, (CStringA("CLSID\\") + kClsid).c_str()));
}

TEST_F(RegistrarTest, NamedValuesOfAKeptKeyGoAndItsOtherValuesStay)
{
    ASSERT_EQ(CreateKey(HKEY_LOCAL_MACHINE, "Software\\Shared"), ERROR_SUCCESS);
    ASSERT_EQ(SetString(HKEY_LOCAL_MACHINE, "Software\\Shared", "Theirs", "kept"), ERROR_SUCCESS);
    // These tables are constexpr and refer to one another, which needs addresses fixed at compile
    // time, hence static. The first value's name is a placeholder, so names are replaced as well
    // as texts.
    static constexpr RegScriptValue values[] = {RegStringValue("%CLSID%", "Mine"), RegDwordValue("Count", 7)};
    static constexpr RegScriptKey shared[] = {{"Shared", RegKeyMarker::NoRemove, nullptr, values}};
    static constexpr RegScriptKey script[] = {{"Software", RegKeyMarker::NoRemove, nullptr, {}, shared}};

    ASSERT_EQ(registrar.Register(HKEY_LOCAL_MACHINE, script), S_OK);
    EXPECT_EQ(RegReadString(HKEY_LOCAL_MACHINE, "Software\\Shared", kClsid), "Mine");
    EXPECT_EQ(RegReadDword(HKEY_LOCAL_MACHINE, "Software\\Shared", "Count"), 7u);

    ASSERT_EQ(registrar.Unregister(HKEY_LOCAL_MACHINE, script), S_OK);
    // nullopt means that the value is gone. The key carries NoRemove, so only the values named in
    // the script are taken out and "Theirs" keeps its text.
    EXPECT_EQ(RegReadString(HKEY_LOCAL_MACHINE, "Software\\Shared", kClsid), std::nullopt);
    EXPECT_EQ(RegReadDword(HKEY_LOCAL_MACHINE, "Software\\Shared", "Count"), std::nullopt);
    EXPECT_EQ(RegReadString(HKEY_LOCAL_MACHINE, "Software\\Shared", "Theirs"), "kept");
}

}  // namespace
