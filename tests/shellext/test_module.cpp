// The module's entry points, class object and registration.
#include "test_module_fixture.h"

#include "platform/regstore.h"
#include "shellext/resources.h"
#include "support/devices.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <sstream>
#include <tuple>

namespace {

using namespace ModuleTesting;

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The lines of after that before lacks, in order; after must keep every line of before.
std::vector<std::string> AddedLines(const std::string& before, const std::string& after)
{
    const std::vector<std::string> old = Lines(before);
    std::vector<std::string> added;
    std::size_t kept = 0;
    for (const std::string& line : Lines(after)) {
        if (kept < old.size() && line == old[kept])
            ++kept;
        else
            added.push_back(line);
    }
    EXPECT_EQ(kept, old.size()) << "a line of the registry went missing";
    return added;
}

std::string Hives()
{
    return RegExportText(HKEY_CLASSES_ROOT, "") + RegExportText(HKEY_LOCAL_MACHINE, "");
}

class RegistrationTest : public ModuleTest
{
protected:
    const std::string clsid_ = GuidToString(CLSID_VarnolixShlExt);
    const std::string libid_ = GuidToString(LIBID_VarnolixLib);
    const std::string iid_ = GuidToString(IID_IVarnolixShlExt);
    const std::string module_ = GetModuleFileNameA(AttachModule());
};

TEST_F(RegistrationTest, RegistersExactlyTheScriptTheTypeLibraryAndTheApproval)
{
    const std::string classes = "[HKEY_CLASSES_ROOT\\CLSID\\" + clsid_;
    const std::string typeLib = "[HKEY_CLASSES_ROOT\\TypeLib\\" + libid_;
    const std::string itf = "[HKEY_CLASSES_ROOT\\Interface\\" + iid_;
    const std::string proxy = "@=\"{00020424-0000-0000-C000-000000000046}\"";
    const std::vector<std::string> expectedClasses = {
        "[HKEY_CLASSES_ROOT\\*\\ShellEx\\ContextMenuHandlers\\" + clsid_ + "]",
        "[HKEY_CLASSES_ROOT\\*\\ShellEx\\PropertySheetHandlers\\" + clsid_ + "]",
        classes + "]",
        "@=\"VarnolixShlExt Class\"",
        classes + "\\InprocServer32]",
        "@=\"" + module_ + "\"",
        "\"ThreadingModel\"=\"Apartment\"",
        classes + "\\ProgID]",
        "@=\"Varnolix.VarnolixShlExt.1\"",
        classes + "\\Programmable]",
        classes + "\\TypeLib]",
        "@=\"" + libid_ + "\"",
        classes + "\\VersionIndependentProgID]",
        "@=\"Varnolix.VarnolixShlExt\"",
        itf + "]",
        "@=\"IVarnolixShlExt\"",
        itf + "\\ProxyStubClsid]",
        proxy,
        itf + "\\ProxyStubClsid32]",
        proxy,
        itf + "\\TypeLib]",
        "@=\"" + libid_ + "\"",
        "\"Version\"=\"1.0\"",
        typeLib + "]",
        typeLib + "\\1.0]",
        "@=\"Varnolix 1.0 Type Library\"",
        typeLib + "\\1.0\\409]",
        typeLib + "\\1.0\\409\\win64]",
        "@=\"" + module_ + "\"",
        typeLib + "\\1.0\\FLAGS]",
        "@=\"0\"",
        typeLib + "\\1.0\\HELPDIR]",
        "@=\"" + module_.substr(0, module_.rfind('/')) + "\"",
        "[HKEY_CLASSES_ROOT\\Varnolix.VarnolixShlExt]",
        "@=\"VarnolixShlExt Class\"",
        "[HKEY_CLASSES_ROOT\\Varnolix.VarnolixShlExt\\CLSID]",
        "@=\"" + clsid_ + "\"",
        "[HKEY_CLASSES_ROOT\\Varnolix.VarnolixShlExt\\CurVer]",
        "@=\"Varnolix.VarnolixShlExt.1\"",
        "[HKEY_CLASSES_ROOT\\Varnolix.VarnolixShlExt.1]",
        "@=\"VarnolixShlExt Class\"",
        "[HKEY_CLASSES_ROOT\\Varnolix.VarnolixShlExt.1\\CLSID]",
        "@=\"" + clsid_ + "\"",
    };
    const std::string beforeClasses = RegExportText(HKEY_CLASSES_ROOT, "");
    const std::string beforeMachine = RegExportText(HKEY_LOCAL_MACHINE, "");

    ASSERT_EQ(DllRegisterServer(), S_OK);
    EXPECT_EQ(AddedLines(beforeClasses, RegExportText(HKEY_CLASSES_ROOT, "")), expectedClasses);
    EXPECT_EQ(AddedLines(beforeMachine, RegExportText(HKEY_LOCAL_MACHINE, "")),
              std::vector<std::string>{"\"" + clsid_ + "\"=\"VarnolixPro\""});
    EXPECT_EQ(RegReadString(HKEY_LOCAL_MACHINE, kApprovedExtensionsKey, clsid_.c_str()), "VarnolixPro");

    // Registering again changes nothing; unregistering leaves the shared keys as they were.
    const std::string registered = Hives();
    ASSERT_EQ(DllRegisterServer(), S_OK);
    EXPECT_EQ(Hives(), registered);
    ASSERT_EQ(DllUnregisterServer(), S_OK);
    EXPECT_EQ(RegExportText(HKEY_CLASSES_ROOT, ""), beforeClasses);
    EXPECT_EQ(RegExportText(HKEY_LOCAL_MACHINE, ""), beforeMachine);
    for (const char* shared : {"CLSID", "*\\ShellEx\\PropertySheetHandlers", "*\\ShellEx\\ContextMenuHandlers",
                               "TypeLib", "Interface"})
        EXPECT_TRUE(RegKeyExists(HKEY_CLASSES_ROOT, shared)) << shared;
}

TEST_F(RegistrationTest, ForceRemoveKeysLoseWhatAnEarlierVersionLeftInThem)
{
    const std::string key = "CLSID\\" + clsid_;
    for (const std::string& stale : {key + "\\Stale", key + "\\Programmable\\Old"}) {
        HKEY created = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, stale.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &created,
                                  nullptr),
                  ERROR_SUCCESS);
        RegCloseKey(created);
    }
    ASSERT_EQ(DllRegisterServer(), S_OK);
    EXPECT_FALSE(RegKeyExists(HKEY_CLASSES_ROOT, (key + "\\Stale").c_str()));
    EXPECT_FALSE(RegKeyExists(HKEY_CLASSES_ROOT, (key + "\\Programmable\\Old").c_str()));
    EXPECT_TRUE(RegKeyExists(HKEY_CLASSES_ROOT, (key + "\\Programmable").c_str()));
}

// Each way a registration can fail leaves the registry as it was: no approval of a class that is
// not there, no class without its approval or type library.
TEST_F(RegistrationTest, FailedRegistrationLeavesNothingBehind)
{
    struct Case
    {
        const char* what;
        HKEY root;
        const char* protectedKey;  // write-protected; null: the approval key is deleted
        HRESULT expected;
    };
    const Case cases[] = {
        {"approval key write-protected", HKEY_LOCAL_MACHINE, kApprovedExtensionsKey, E_ACCESSDENIED},
        {"approval key missing", HKEY_LOCAL_MACHINE, nullptr, E_ACCESSDENIED},
        {"class key refused after the approval", HKEY_CLASSES_ROOT, "CLSID", E_ACCESSDENIED},
        {"handler list refused", HKEY_CLASSES_ROOT, "*\\ShellEx\\ContextMenuHandlers", E_ACCESSDENIED},
        {"type library refused after the classes", HKEY_CLASSES_ROOT, "TypeLib", E_ACCESSDENIED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestSupport::ScopedRegistry fresh;
        if (c.protectedKey)
            ASSERT_EQ(RegSetKeyWriteProtected(c.root, c.protectedKey, true), ERROR_SUCCESS);
        else
            ASSERT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, kApprovedExtensionsKey), ERROR_SUCCESS);
        const std::string before = Hives();
        EXPECT_EQ(DllRegisterServer(), c.expected);
        EXPECT_EQ(Hives(), before);
    }
}

// Before, a store that was no file said "access denied", and one holding a 20,000-level key took
// minutes to be registered into.
TEST_F(RegistrationTest, AStoreThatCannotBeReadFailsTheRegistrationAsSuchAtOnce)
{
    const std::string fifo = Path("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string deep = Path("deep");
    std::string line = "[HKEY_CLASSES_ROOT";
    for (int level = 0; level < 20000; ++level)
        line += "\\k";
    line += "]\n";
    TestSupport::WriteFileBytes(deep, std::vector<std::uint8_t>(line.begin(), line.end()));
    std::vector<std::string> stores = {fifo, deep};
    // A device made in the test's own folder, where root may make one.
    if (const std::optional<std::string> device = TestSupport::MakeDeviceNode(Path("null"), TestSupport::DeviceKind::Null))
        stores.push_back(*device);
    for (const std::string& store : stores) {
        SCOPED_TRACE(store);
        TestSupport::ScopedEnv useIt("VARNOLIX_REGISTRY", store.c_str());
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(DllRegisterServer(), HRESULT_FROM_WIN32(ERROR_BADDB));
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 1.0);
    }
    EXPECT_EQ(TestSupport::ReadFileBytes(deep), std::vector<std::uint8_t>(line.begin(), line.end()));
}

TEST_F(RegistrationTest, UnregistrationGoesOnWithoutTheApprovalKey)
{
    ASSERT_EQ(DllRegisterServer(), S_OK);
    ASSERT_EQ(RegSetKeyWriteProtected(HKEY_LOCAL_MACHINE, kApprovedExtensionsKey, true), ERROR_SUCCESS);
    EXPECT_EQ(DllUnregisterServer(), S_OK);
    EXPECT_FALSE(RegKeyExists(HKEY_CLASSES_ROOT, ("CLSID\\" + clsid_).c_str()));
    EXPECT_FALSE(RegKeyExists(HKEY_CLASSES_ROOT, "Varnolix.VarnolixShlExt"));
}

// ---- Class object -----------------------------------------------------------------------------

TEST_F(ModuleTest, ClassObjectIsServedForTheClassOnly)
{
    void* object = &object;
    EXPECT_EQ(DllGetClassObject(IID_IContextMenu, IID_IClassFactory, &object), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(DllGetClassObject(CLSID_VarnolixShlExt, IID_IClassFactory, nullptr), E_POINTER);

    CComPtr<IClassFactory> first = GetFactory();
    CComPtr<IClassFactory> second = GetFactory();
    ASSERT_TRUE(first);
    EXPECT_EQ(first.Get(), second.Get()) << "one factory per module";
    CComPtr<IUnknown> unknown;
    EXPECT_EQ(DllGetClassObject(CLSID_VarnolixShlExt, IID_IUnknown, unknown.ReceiveVoid()), S_OK);
    object = &object;
    EXPECT_EQ(DllGetClassObject(CLSID_VarnolixShlExt, IID_IShellExtInit, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
}

TEST_F(ModuleTest, FactoryRefusesAggregation)
{
    CComPtr<IClassFactory> factory = GetFactory();
    CComPtr<IShellExtInit> outer = CreateObject();
    void* object = &object;
    EXPECT_EQ(factory->CreateInstance(static_cast<IUnknown*>(outer.Get()), IID_IUnknown, &object),
              CLASS_E_NOAGGREGATION);
    EXPECT_EQ(object, nullptr);
}

TEST_F(ModuleTest, ObjectAnswersItsFiveInterfacesWithOneIdentity)
{
    CComPtr<IUnknown> identity = CreateObject<IUnknown>(IID_IUnknown);
    ASSERT_TRUE(identity);
    for (const IID* iid : {&IID_IVarnolixShlExt, &IID_IDispatch, &IID_IShellExtInit, &IID_IContextMenu,
                           &IID_IShellPropSheetExt, &IID_IUnknown}) {
        SCOPED_TRACE(GuidToString(*iid));
        CComPtr<IUnknown> itf;
        ASSERT_EQ(identity->QueryInterface(*iid, itf.ReceiveVoid()), S_OK);
        CComPtr<IUnknown> back;
        ASSERT_EQ(itf->QueryInterface(IID_IUnknown, back.ReceiveVoid()), S_OK);
        EXPECT_EQ(back.Get(), identity.Get());
    }
    for (const IID* iid : {&IID_IContextMenu2, &IID_IContextMenu3, &IID_IClassFactory, &IID_IDataObject}) {
        void* object = &object;
        EXPECT_EQ(identity->QueryInterface(*iid, &object), E_NOINTERFACE) << GuidToString(*iid);
        EXPECT_EQ(object, nullptr);
    }
    CComPtr<IDispatch> dispatch;
    ASSERT_EQ(identity->QueryInterface(IID_IDispatch, dispatch.ReceiveVoid()), S_OK);
    UINT count = 7;
    EXPECT_EQ(dispatch->GetTypeInfoCount(&count), S_OK);
    EXPECT_EQ(count, 0u);
}

TEST_F(ModuleTest, CanUnloadOnlyWithoutObjectsAndLocks)
{
    CComPtr<IClassFactory> factory = GetFactory();
    ASSERT_EQ(DllCanUnloadNow(), S_OK) << "a factory alone keeps nothing alive";
    {
        CComPtr<IShellExtInit> object = CreateObject();
        CComPtr<IContextMenu> menu;
        ASSERT_EQ(object.QueryInterface(IID_IContextMenu, menu), S_OK);
        EXPECT_EQ(DllCanUnloadNow(), S_FALSE);
        object.Release();
        EXPECT_EQ(DllCanUnloadNow(), S_FALSE) << "the menu interface still holds the object";
    }
    EXPECT_EQ(DllCanUnloadNow(), S_OK);

    EXPECT_EQ(factory->LockServer(TRUE), S_OK);
    EXPECT_EQ(DllCanUnloadNow(), S_FALSE);
    EXPECT_EQ(factory->LockServer(TRUE), S_OK);
    EXPECT_EQ(factory->LockServer(FALSE), S_OK);
    EXPECT_EQ(DllCanUnloadNow(), S_FALSE);
    EXPECT_EQ(factory->LockServer(FALSE), S_OK);
    EXPECT_EQ(DllCanUnloadNow(), S_OK);
}

TEST_F(ModuleTest, ObjectStartsWithItsMembersAndItsOwnRegistry)
{
    CComPtr<IShellExtInit> object = CreateObject();
    ASSERT_TRUE(object);
    EXPECT_TRUE(ObjectOf(object.Get())->GetSelection().IsEmpty());
    EXPECT_EQ(ObjectOf(object.Get())->GetImportPath(), "");
    EXPECT_EQ(ObjectOf(object.Get())->GetExportPath(), "");
    EXPECT_NE(IMILib::CTagsRegistry::GetInstance(), nullptr) << "the object built its registry";
}

// ---- Resources --------------------------------------------------------------------------------

TEST_F(ModuleTest, ResourcesHoldTheMenuBitmapIconTemplatesScriptsAndTypeLibrary)
{
    HINSTANCE module = AttachModule();
    HBITMAP bitmap = LoadBitmapA(module, resources::IDB_MENU);
    ASSERT_NE(bitmap, nullptr);
    BitmapInfo info{};
    ASSERT_TRUE(GetBitmapInfo(bitmap, &info));
    EXPECT_EQ(info.width, 16);
    EXPECT_EQ(info.height, 16);
    EXPECT_EQ(info.bitsPerPixel, 8);
    DeleteObject(bitmap);

    const ModuleResource* icon = FindModuleResource(module, RT_ICON, resources::IDI_VARNOLIX);
    ASSERT_NE(icon, nullptr);
    std::vector<std::tuple<int, int, int>> images;
    for (const resources::IconImage& image : static_cast<const resources::IconResource*>(icon->data)->images) {
        images.emplace_back(image.width, image.height, image.bitsPerPixel);
        const std::size_t colours = image.bitsPerPixel == 8 ? 256 : 0;
        EXPECT_EQ(image.dib.size(), 40 + colours * 4 + static_cast<std::size_t>(image.width * image.bitsPerPixel / 8)
                                                           * image.height);
    }
    EXPECT_EQ(images, (std::vector<std::tuple<int, int, int>>{{32, 32, 32}, {32, 32, 8}, {16, 16, 32}, {16, 16, 8}}));

    for (UINT dialog : {203u, 243u})
        EXPECT_NE(FindModuleResource(module, RT_DIALOG, dialog), nullptr) << dialog;
    EXPECT_NE(resources::FindRegistryScript(module, resources::IDR_VARNOLIX), nullptr);
    EXPECT_NE(resources::FindRegistryScript(module, resources::IDR_VARNOLIXSHLEXT), nullptr);
    const resources::TypeLibraryResource* library = resources::FindTypeLibrary(module, resources::IDTL_VARNOLIX);
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(*library->libid, LIBID_VarnolixLib);
    EXPECT_EQ(library->locale, 0x409u);
    EXPECT_STREQ(library->helpString, "Varnolix 1.0 Type Library");
}

// ---- The built module, loaded as the shell loads it -------------------------------------------

std::string DefinedDynamicSymbols(const std::string& path)
{
    // nm's complaints, if any, go to the test's own error output.
    const std::string command = "nm -D --defined-only --format=just-symbols '" + path + "'";
    std::unique_ptr<FILE, decltype(&pclose)> pipe(popen(command.c_str(), "r"), &pclose);
    std::string out;
    if (!pipe)
        return out;
    char buffer[4096];
    while (std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe.get()))
        out.append(buffer, got);
    return out;
}

TEST_F(ModuleTest, BuiltModuleExportsItsFiveEntryPointsOnlyAndServesTheClass)
{
    const std::string path = VARNOLIX_MODULE_PATH;
    EXPECT_EQ(DefinedDynamicSymbols(path),
              "DllCanUnloadNow\nDllGetClassObject\nDllMain\nDllRegisterServer\nDllUnregisterServer\n");

    HMODULE module = LoadLibraryA(path.c_str());
    ASSERT_NE(module, nullptr) << GetLastLoadError();
    using GetClassObject = HRESULT (*)(REFCLSID, REFIID, void**);
    using NoArguments = HRESULT (*)();
    auto getClassObject = reinterpret_cast<GetClassObject>(GetProcAddress(module, "DllGetClassObject"));
    auto canUnloadNow = reinterpret_cast<NoArguments>(GetProcAddress(module, "DllCanUnloadNow"));
    auto registerServer = reinterpret_cast<NoArguments>(GetProcAddress(module, "DllRegisterServer"));
    auto unregisterServer = reinterpret_cast<NoArguments>(GetProcAddress(module, "DllUnregisterServer"));
    ASSERT_TRUE(getClassObject && canUnloadNow && registerServer && unregisterServer);
    EXPECT_EQ(GetProcAddress(module, "g_module"), nullptr);

    ASSERT_EQ(registerServer(), S_OK);
    EXPECT_EQ(RegReadString(HKEY_CLASSES_ROOT, ("CLSID\\" + GuidToString(CLSID_VarnolixShlExt) + "\\InprocServer32").c_str(),
                            nullptr),
              GetModuleFileNameA(module));
    {
        CComPtr<IClassFactory> factory;
        ASSERT_EQ(getClassObject(CLSID_VarnolixShlExt, IID_IClassFactory, factory.ReceiveVoid()), S_OK);
        CComPtr<IContextMenu> menu;
        ASSERT_EQ(factory->CreateInstance(nullptr, IID_IContextMenu, menu.ReceiveVoid()), S_OK);
        EXPECT_EQ(canUnloadNow(), S_FALSE);
        void* object = &object;
        EXPECT_EQ(menu->QueryInterface(IID_IContextMenu2, &object), E_NOINTERFACE);
        menu.Release();
        EXPECT_EQ(canUnloadNow(), S_OK);
    }
    EXPECT_EQ(unregisterServer(), S_OK);
    EXPECT_FALSE(RegKeyExists(HKEY_CLASSES_ROOT, "Varnolix.VarnolixShlExt"));
    EXPECT_TRUE(FreeLibrary(module));
}

}  // namespace
