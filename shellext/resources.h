// The module's resources held as data: the menu bitmap, the page icon, the registration scripts,
// the type library and the dialog templates, named to the platform by one table in DllMain.
#pragma once

#include "platform/com.h"
#include "platform/modload.h"
#include "platform/registrar.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace resources {

enum : UINT {
    IDR_VARNOLIX = 101,          // AppID script; nothing runs it
    IDR_VARNOLIXSHLEXT = 102,    // the class's registration script
    IDB_MENU = 201,              // 16 x 16, 8 bits per pixel, beside the menu items
    IDI_VARNOLIX = 201,          // the page's icon
    IDTL_VARNOLIX = 1,           // the type library
};

// A "REGISTRY" resource: a script run by the platform's registrar.
struct RegistryScriptResource
{
    std::span<const RegScriptKey> keys;
};

// One image of an "ICON" resource, a device-independent bitmap as a bitmap resource holds it.
struct IconImage
{
    int width;
    int height;
    int bitsPerPixel;
    std::span<const std::uint8_t> dib;
};
struct IconResource
{
    std::span<const IconImage> images;
};

// The "TYPELIB" resource. Registering it writes only the keys that the system's type-library
// registration writes (TypeLib\{LIBID}\1.0 and Interface\{IID}); nothing reads the library.
struct TypeLibraryResource
{
    const GUID* libid;
    WORD majorVersion;
    WORD minorVersion;
    DWORD locale;
    const char* name;
    const char* helpString;
    const char* interfaceName;
    const IID* interfaceId;
    std::span<const RegScriptKey> registration;  // under HKEY_CLASSES_ROOT
};

std::span<const ModuleResource> ModuleResources();

const RegistryScriptResource& VarnolixShlExtScript();
const TypeLibraryResource& TypeLibrary();
const IconResource& PageIcon();

// Finds the module's registry script or type library among the module's resources.
const RegistryScriptResource* FindRegistryScript(HINSTANCE module, UINT id);
const TypeLibraryResource* FindTypeLibrary(HINSTANCE module, UINT id);

}  // namespace resources
