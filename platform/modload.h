// Loading modules (shared libraries opened with dlopen, entered through DllMain), their full
// paths, and the resources they carry as data (bitmaps, icons, dialog templates, scripts).
#pragma once

#include "platform/strings.h"
#include "platform/wintypes.h"

#include <cstddef>
#include <span>

constexpr DWORD DLL_PROCESS_DETACH = 0;
constexpr DWORD DLL_PROCESS_ATTACH = 1;
constexpr DWORD DLL_THREAD_ATTACH = 2;
constexpr DWORD DLL_THREAD_DETACH = 3;

using DllMainFunction = BOOL (*)(HINSTANCE instance, DWORD reason, void* reserved);

// Opens the module (its static objects are built), then calls its DllMain, when it has one, with
// DLL_PROCESS_ATTACH. Loading the same module again only counts. Null when the file cannot be
// opened or DllMain answers FALSE (the module is then detached and closed again).
HMODULE LoadLibraryA(LPCSTR path);
// Undoes one load; the last one calls DllMain with DLL_PROCESS_DETACH and closes the module.
BOOL FreeLibrary(HMODULE module);
// What the last failed LoadLibraryA reported.
CStringA GetLastLoadError();
void* GetProcAddress(HMODULE module, LPCSTR name);
// The module's full path, whole ("" for a handle that names no module).
CStringA GetModuleFileNameA(HMODULE module);
// Null: the program itself. Otherwise a loaded module whose path or file name is name.
HMODULE GetModuleHandleA(LPCSTR name);
BOOL DisableThreadLibraryCalls(HMODULE module);

// ---- Resources --------------------------------------------------------------------------------

inline constexpr const char* RT_BITMAP = "BITMAP";
inline constexpr const char* RT_ICON = "ICON";
inline constexpr const char* RT_DIALOG = "DIALOG";
inline constexpr const char* RT_REGISTRY = "REGISTRY";
inline constexpr const char* RT_TYPELIB = "TYPELIB";

struct ModuleResource
{
    const char* type;
    UINT id;
    const void* data;
    std::size_t size;
};

// A module names its resource table (static data of its own) for its handle, usually in DllMain.
// The table is forgotten when the module is freed.
BOOL SetModuleResources(HMODULE module, std::span<const ModuleResource> resources);
const ModuleResource* FindModuleResource(HMODULE module, const char* type, UINT id);

// ---- Bitmaps ----------------------------------------------------------------------------------

// A bitmap from a "BITMAP" resource, which holds a device-independent bitmap as Windows keeps
// bitmap resources: BITMAPINFOHEADER (40 bytes, uncompressed), colour table, pixel rows.
// Null when the resource is missing or malformed.
HBITMAP LoadBitmapA(HINSTANCE module, UINT resourceId);
BOOL DeleteObject(HBITMAP bitmap);

struct BitmapInfo
{
    int width;
    int height;
    int bitsPerPixel;
};
// FALSE for a handle that names no live bitmap.
BOOL GetBitmapInfo(HBITMAP bitmap, BitmapInfo* info);
