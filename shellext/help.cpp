#include "shellext/help.h"

#include "platform/eventlog.h"
#include "platform/help.h"
#include "platform/regstore.h"
#include "platform/strings.h"

#include <optional>

namespace {

// The value's text whole, REG_EXPAND_SZ taken literally; nothing when it is missing, no string or
// holds a zero before its end.
std::optional<CStringA> ReadFolderValue(HKEY key)
{
    DWORD type = REG_NONE;
    DWORD size = 0;
    if (RegQueryValueExA(key, kHelpFolderValue, nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return std::nullopt;
    if ((type != REG_SZ && type != REG_EXPAND_SZ) || size == 0)
        return std::nullopt;
    CStringA text(size, '\0');
    if (RegQueryValueExA(key, kHelpFolderValue, nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size)
            != ERROR_SUCCESS
        || size == 0 || text[size - 1] != '\0')
        return std::nullopt;
    text.resize(size - 1);
    // A zero inside would end the path there, naming another file.
    if (text.find('\0') != CStringA::npos)
        return std::nullopt;
    return text;
}

}  // namespace

BOOL ShowHelpFile()
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kHelpKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return FALSE;
    HWND viewer = nullptr;
    if (std::optional<CStringA> folder = ReadFolderValue(key)) {
        CStringA path = *folder;
        if (path.empty() || path.back() != '/')
            path += '/';
        path += kHelpFileName;
        viewer = HtmlHelpA(nullptr, path.c_str(), HH_DISPLAY_INDEX, 0);
    }
    if (!viewer)
        MessageBoxA(nullptr, kHelpMissingMessage, nullptr, MB_ICONHAND);
    RegCloseKey(key);
    return TRUE;
}
