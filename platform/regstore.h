// The registry: a tree of keys under HKEY_CLASSES_ROOT, HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE
// with string and DWORD values, kept in one text file.
//
// Key and value names compare case-insensitively (A-Z folded) and keep the case they were made
// with. The file is named by VARNOLIX_REGISTRY, else $XDG_CONFIG_HOME/varnolix/registry (with
// $HOME/.config in place of an unset XDG_CONFIG_HOME). Every change is written through to it at
// once, and a file changed by another process is read again before the next call. A store whose
// file does not exist yet starts with the keys that Windows always has (CLSID, the "*" handler
// lists, the approved shell extensions key, ...). A file that cannot be read, or anything but a
// regular file (a FIFO, a device, a folder), makes every call fail with ERROR_BADDB and is never
// overwritten nor waited on; so does a key path deeper than 512 levels or a key name longer than
// 255 characters, which the calls refuse to make (ERROR_BAD_PATHNAME). The file is rewritten
// through a temporary file beside it; named through symbolic links, the file they lead to is
// rewritten and the links stay. It keeps its owner, group and mode (when the system refuses them,
// nothing is written and the change fails); a new store is made readable by its user alone (0600).
// Every change reads the file again, applies itself and writes the file under an exclusive
// advisory lock (flock) on it, so changes of several processes at once all land.
#pragma once

#include "platform/strings.h"
#include "platform/wintypes.h"

#include <cstddef>
#include <cstdint>
#include <optional>

using REGSAM = DWORD;

constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_DWORD = 4;

constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr REGSAM KEY_NOTIFY = 0x0010;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_WRITE = 0x20006;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// Windows errors that only the registry reports.
constexpr DWORD ERROR_BAD_PATHNAME = 161;
constexpr DWORD ERROR_MORE_DATA = 234;
constexpr DWORD ERROR_NO_MORE_ITEMS = 259;
constexpr DWORD ERROR_BADDB = 1009;
constexpr DWORD ERROR_KEY_DELETED = 1018;

inline const HKEY HKEY_CLASSES_ROOT = reinterpret_cast<HKEY>(std::uintptr_t{0x80000000});
inline const HKEY HKEY_CURRENT_USER = reinterpret_cast<HKEY>(std::uintptr_t{0x80000001});
inline const HKEY HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(std::uintptr_t{0x80000002});

// The Win32 calls, with their rules: a subkey path is names joined by "\"; a null or empty value
// name is the key's default value; strings are stored up to their first zero byte and read back
// with one; keys are enumerated in name order, values in the order they were made.
LONG RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD options, REGSAM access, HKEY* result);
LONG RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD reserved, LPSTR keyClass, DWORD options,
                     REGSAM access, const void* security, HKEY* result, DWORD* disposition);
LONG RegCloseKey(HKEY key);
LONG RegSetValueExA(HKEY key, LPCSTR valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
LONG RegQueryValueExA(HKEY key, LPCSTR valueName, DWORD* reserved, DWORD* type, BYTE* data, DWORD* size);
LONG RegDeleteValueA(HKEY key, LPCSTR valueName);
// Deletes a subkey that has no subkeys of its own (ERROR_ACCESS_DENIED otherwise).
LONG RegDeleteKeyA(HKEY key, LPCSTR subKey);
// Deletes the subkey with everything under it; with a null subkey, empties the key itself.
LONG RegDeleteTreeA(HKEY key, LPCSTR subKey);
LONG RegEnumKeyExA(HKEY key, DWORD index, LPSTR name, DWORD* nameSize, DWORD* reserved, LPSTR keyClass,
                   DWORD* classSize, void* lastWriteTime);
LONG RegEnumValueA(HKEY key, DWORD index, LPSTR name, DWORD* nameSize, DWORD* reserved, DWORD* type,
                   BYTE* data, DWORD* dataSize);

// A write-protected key refuses every change to itself: its values, creating or deleting its
// subkeys, its own deletion, and being opened with write access (ERROR_ACCESS_DENIED). Tests use
// it to stand for a key that the user has no right to change. The flag is kept in the file.
LONG RegSetKeyWriteProtected(HKEY root, LPCSTR subKey, bool writeProtected);

// Reading helpers for the system's settings and for tests.
bool RegKeyExists(HKEY root, LPCSTR subKey);
// REG_SZ or REG_EXPAND_SZ data (taken literally); nothing when missing or of another type.
std::optional<CStringA> RegReadString(HKEY root, LPCSTR subKey, LPCSTR valueName);
std::optional<DWORD> RegReadDword(HKEY root, LPCSTR subKey, LPCSTR valueName);
// The subtree in the store's file form ("" when the key is missing); a root with an empty subkey
// gives the whole hive.
CStringA RegExportText(HKEY root, LPCSTR subKey);

// The file the store is kept in, as the environment names it now.
CStringA RegistryStorePath();

// Why the store cannot be read: the file as the environment names it, and the first line of it
// that is not valid (0 when the file as a whole cannot be read, or is not a regular file).
struct RegStoreFault
{
    CStringA path;
    std::size_t line = 0;
};
// Nothing when the store can be read (a store whose file does not exist yet can).
std::optional<RegStoreFault> RegFindStoreFault();
