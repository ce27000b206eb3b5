#include "shellext/module.h"

#include "imilib/exiv2adapter.h"
#include "platform/modload.h"
#include "platform/paths.h"
#include "platform/regstore.h"
#include "shellext/guids.h"
#include "shellext/resources.h"
#include "shellext/shlext.h"

#include <utility>

CComModule g_module;

namespace {

constexpr ComObjectMapEntry kObjectMap[] = {
    {&CLSID_VarnolixShlExt, &CVarnolixShlExt::CreateInstance, &CVarnolixShlExt::UpdateRegistry},
};

LONG WriteApprovedValue()
{
    HKEY key = nullptr;
    LONG status = RegOpenKeyExA(HKEY_LOCAL_MACHINE, kApprovedExtensionsKey, 0, KEY_SET_VALUE, &key);
    if (status != ERROR_SUCCESS)
        return status;
    const CStringA name = GuidToString(CLSID_VarnolixShlExt);
    status = RegSetValueExA(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(kApprovedExtensionData),
                            static_cast<DWORD>(sizeof "VarnolixPro"));
    RegCloseKey(key);
    return status;
}

void RemoveApprovedValue()
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kApprovedExtensionsKey, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS)
        return;
    RegDeleteValueA(key, GuidToString(CLSID_VarnolixShlExt).c_str());
    RegCloseKey(key);
}

}  // namespace

HRESULT RegisterTypeLibrary(bool doRegister)
{
    const resources::TypeLibraryResource* library =
        resources::FindTypeLibrary(g_module.GetResourceInstance(), resources::IDTL_VARNOLIX);
    if (!library)
        return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    const std::pair<CStringA, CStringA> replacements[] = {
        {"LIBID", GuidToString(*library->libid)},
        {"IID", GuidToString(*library->interfaceId)},
        {"MODULEFOLDER", FolderOfPath(g_module.GetModulePath())},
    };
    return g_module.UpdateRegistryFromScript(HKEY_CLASSES_ROOT, library->registration, doRegister, replacements);
}

VARNOLIX_EXPORT BOOL DllMain(HINSTANCE instance, DWORD reason, void* /*reserved*/)
{
    if (reason == DLL_PROCESS_ATTACH) {
        // A module that could not make its table offers no class (CLASS_E_CLASSNOTAVAILABLE).
        (void)g_module.Init(kObjectMap, instance, &LIBID_VarnolixLib);
        SetModuleResources(instance, resources::ModuleResources());
        DisableThreadLibraryCalls(instance);
    } else if (reason == DLL_PROCESS_DETACH) {
        g_module.Term();
        // exiv2's XMP toolkit keeps process-wide tables until it is terminated; unloading the
        // module unloads exiv2 with it, and they would be lost instead of freed. A later use in
        // the process initialises the toolkit again.
        IMILib::Exiv2ReleaseXmpToolkit();
    }
    return TRUE;
}

VARNOLIX_EXPORT HRESULT DllCanUnloadNow()
{
    return g_module.GetLockCount() == 0 ? S_OK : S_FALSE;
}

VARNOLIX_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    return CallGuarded([&] { return g_module.GetClassObject(clsid, iid, object); });
}

VARNOLIX_EXPORT HRESULT DllRegisterServer()
{
    return CallGuarded([] {
        // Without the right to approve the extension nothing is registered; a store that cannot
        // be read says so instead.
        if (const LONG status = WriteApprovedValue(); status != ERROR_SUCCESS)
            return status == ERROR_BADDB ? HRESULT_FROM_WIN32(ERROR_BADDB) : E_ACCESSDENIED;
        const HRESULT hr = CallGuarded([] {
            HRESULT classes = g_module.RegisterServer();
            if (FAILED(classes))
                return classes;
            const HRESULT library = RegisterTypeLibrary(true);
            // The failure to tell is the type library's, not that of taking the classes back.
            if (FAILED(library))
                (void)g_module.UnregisterServer();
            return library;
        });
        // A registration that failed leaves no approval of a class that is not there.
        if (FAILED(hr))
            RemoveApprovedValue();
        return hr;
    });
}

VARNOLIX_EXPORT HRESULT DllUnregisterServer()
{
    return CallGuarded([] {
        RemoveApprovedValue();
        const HRESULT classes = g_module.UnregisterServer();
        const HRESULT library = RegisterTypeLibrary(false);
        return FAILED(classes) ? classes : library;
    });
}
