// The shell's side of the module as the host plays it: load the module, ask its class object for
// an object, hand it a selection, insert its items into a context menu and invoke one of them.
// Only the module's exports and COM interfaces are used, as the shell uses them.
#pragma once

#include "platform/com.h"
#include "platform/shell.h"
#include "platform/strings.h"
#include "platform/wintypes.h"

#include <span>
#include <vector>

class CShellHost
{
public:
    // The shell's own items around the module's, and the identifiers it gives the module.
    static constexpr UINT kFirstCommand = 100;
    static constexpr UINT kLastCommand = 0x7FFF;

    CShellHost() = default;
    CShellHost(const CShellHost&) = delete;
    CShellHost& operator=(const CShellHost&) = delete;
    ~CShellHost();

    // False (with the loader's reason in error) when the module cannot be loaded.
    bool Load(const CStringA& modulePath, CStringA* error);
    HRESULT Register();
    HRESULT Unregister();

    // One object of the module's class, initialised with a file drop of the paths.
    HRESULT Select(const std::vector<CStringA>& paths);
    // The shell's context menu with the module's items inserted; the result of QueryContextMenu.
    HRESULT BuildMenu();
    HMENU GetMenu() const { return m_menu; }
    // The command offset of the item reached by the texts (a submenu's text, then its item's);
    // false when the menu has no such item.
    bool FindCommand(std::span<const char* const> texts, UINT* offset) const;
    // InvokeCommand with the offset, owned by the shell's window.
    HRESULT Invoke(UINT offset);
    // The selected object's property-sheet interface (the caller releases it).
    HRESULT QueryPropertySheetExt(IShellPropSheetExt** out) const;

    // The menu as lines: position, text or separator, submenu, command offset, bitmap.
    static CStringA FormatMenu(HMENU menu, UINT firstCommand, UINT lastCommand, int indent = 0);

private:
    void ReleaseObjects();

    HMODULE m_module = nullptr;
    IClassFactory* m_factory = nullptr;
    IShellExtInit* m_init = nullptr;
    IContextMenu* m_contextMenu = nullptr;
    HMENU m_menu = nullptr;
    HWND m_window = nullptr;
};

// "path" made absolute against the current folder; an absolute path is kept as it is.
CStringA MakeAbsolutePath(const CStringA& path);
// The code as "0x8007000E".
CStringA FormatResult(HRESULT hr);

// The module's texts are in its code page, Windows-1252; the host prints UTF-8.
CStringA ModuleTextToUtf8(const CStringA& text);
// The same, but where one of the paths occurs in the text it is kept as its bytes: a name from
// the file system is already what the terminal shows, whatever the module's code page.
CStringA ModuleTextToUtf8(const CStringA& text, const std::vector<CStringA>& paths);
// A command-line text for the module: UTF-8 converted to its code page (a character it lacks
// becomes '?'); a text that is not UTF-8 is taken as the module's own bytes.
CStringA Utf8ToModuleText(const CStringA& text);
