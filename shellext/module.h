// The module object and the five functions that the module exports: its entry routine, its class
// object, whether it can be unloaded, and its registration.
#pragma once

#include "platform/com.h"

// Initialised by DllMain with the object map, the module's instance and the type library.
extern CComModule g_module;

// The key of the shell's approved extensions under HKEY_LOCAL_MACHINE, and the class's data there.
inline constexpr const char* kApprovedExtensionsKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Shell Extensions\\Approved";
inline constexpr const char* kApprovedExtensionData = "VarnolixPro";

#define VARNOLIX_EXPORT extern "C" __attribute__((visibility("default")))

VARNOLIX_EXPORT BOOL DllMain(HINSTANCE instance, DWORD reason, void* reserved);
VARNOLIX_EXPORT HRESULT DllCanUnloadNow();
VARNOLIX_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object);
VARNOLIX_EXPORT HRESULT DllRegisterServer();
VARNOLIX_EXPORT HRESULT DllUnregisterServer();

// The type library's registry keys written (or removed) as its registration does.
HRESULT RegisterTypeLibrary(bool doRegister);
