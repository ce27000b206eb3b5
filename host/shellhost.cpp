/*
 * Plays the part of the shell for a module that offers shell extensions: it loads the library,
 * creates its object for a set of files, and builds, prints and invokes its context menu. Load
 * comes first, then Select, which creates the object that BuildMenu and QueryPropertySheetExt ask
 * for further interfaces; FindCommand and Invoke need the menu built. Each Select drops what the
 * one before had created. The text helpers convert between the module's code page 1252 and the
 * UTF-8 used outside it.
 */
#include "host/shellhost.h"

#include "platform/codepage.h"
#include "platform/modload.h"
#include "platform/window.h"
#include "shellext/guids.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using DllGetClassObjectFunction = HRESULT (*)(REFCLSID clsid, REFIID iid, void** object);
using DllServerFunction = HRESULT (*)();
using DllCanUnloadNowFunction = HRESULT (*)();

// The shell's own items of a file's context menu; the module's go between them.
constexpr UINT kOpenCommand = 1;
constexpr UINT kPropertiesCommand = 2;
// Position 1 lies between "Open" at 0 and "Properties", which the module's items push down.
constexpr UINT kModuleItemsIndex = 1;

// Takes the pointer by reference and clears it, so a second call does nothing. ReleaseObjects
// relies on this, as it runs at each Select and again in the destructor.
template <class T>
void ReleaseInterface(T*& object)
{
    if (object)
        object->Release();
    object = nullptr;
}

}  // namespace

// Works on the text alone: the file need not exist and ".." is kept. If the current folder cannot
// be read, the path comes back as it was.
CStringA MakeAbsolutePath(const CStringA& path)
{
    if (!path.empty() && path[0] == '/')
        return path;
    // With a null buffer getcwd allocates the result itself, so it has to be given back with free.
    std::unique_ptr<char, decltype(&std::free)> folder(::getcwd(nullptr, 0), &std::free);
    if (!folder)
        return path;
    CStringA absolute = folder.get();
    // In the root folder getcwd gives "/", and a second slash would make "//a.jpg".
    if (absolute.empty() || absolute.back() != '/')
        absolute += '/';
    return absolute + path;
}

CStringA FormatResult(HRESULT hr)
{
    // "0x" and eight digits with the terminator take 11 bytes.
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(hr));
    return text;
}

CStringA ModuleTextToUtf8(const CStringA& text)
{
    return Utf16ToUtf8(Cp1252ToUtf16(text));
}

// Converts text that has file paths in it. The paths are copied byte for byte, since they are the
// file system's bytes and not in the module's code page; the stretches between them are converted.
CStringA ModuleTextToUtf8(const CStringA& text, const std::vector<CStringA>& paths)
{
    CStringA out;
    std::size_t converted = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // The longest path wins: with "/a/b" and "/a/b.jpg" both listed, the second is taken
        // whole. An empty path cannot match, so each round moves forward.
        std::size_t longest = 0;
        for (const CStringA& path : paths)
            if (path.size() > longest && text.compare(pos, path.size(), path) == 0)
                longest = path.size();
        if (longest == 0) {
            ++pos;
            continue;
        }
        out += ModuleTextToUtf8(text.substr(converted, pos - converted));
        out += text.substr(pos, longest);
        pos += longest;
        converted = pos;
    }
    return out + ModuleTextToUtf8(text.substr(converted));
}

CStringA Utf8ToModuleText(const CStringA& text)
{
    // Bytes that are not valid UTF-8 are passed on unchanged, as there is nothing to decode them
    // from.
    return IsValidUtf8(text) ? Utf16ToCp1252(Utf8ToUtf16(text)) : text;
}

CShellHost::~CShellHost()
{
    // The objects go first: while they live the module may refuse to unload, and releasing them
    // after FreeLibrary would call code that is gone.
    ReleaseObjects();
    if (m_module) {
        // The shell frees a module only when it says it can go.
        auto canUnload = reinterpret_cast<DllCanUnloadNowFunction>(GetProcAddress(m_module, "DllCanUnloadNow"));
        if (!canUnload || canUnload() == S_OK)
            FreeLibrary(m_module);
    }
}

// Afterwards m_init is null, so BuildMenu and QueryPropertySheetExt answer E_UNEXPECTED until
// Select has made a new object.
void CShellHost::ReleaseObjects()
{
    if (m_menu)
        DestroyMenu(m_menu);
    m_menu = nullptr;
    if (m_window)
        DestroyWindow(m_window);
    m_window = nullptr;
    ReleaseInterface(m_contextMenu);
    ReleaseInterface(m_init);
    ReleaseInterface(m_factory);
}

bool CShellHost::Load(const CStringA& modulePath, CStringA* error)
{
    m_module = LoadLibraryA(modulePath.c_str());
    if (!m_module && error)
        *error = GetLastLoadError();
    return m_module != nullptr;
}

HRESULT CShellHost::Register()
{
    auto entry = reinterpret_cast<DllServerFunction>(GetProcAddress(m_module, "DllRegisterServer"));
    return entry ? entry() : E_NOTIMPL;
}

HRESULT CShellHost::Unregister()
{
    auto entry = reinterpret_cast<DllServerFunction>(GetProcAddress(m_module, "DllUnregisterServer"));
    return entry ? entry() : E_NOTIMPL;
}

HRESULT CShellHost::QueryPropertySheetExt(IShellPropSheetExt** out) const
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (!m_init)
        return E_UNEXPECTED;
    // On success the caller owns a reference and must release it. Before that *out is null, so a
    // caller can test the pointer after an early failure.
    return m_init->QueryInterface(IID_IShellPropSheetExt, reinterpret_cast<void**>(out));
}

HRESULT CShellHost::Select(const std::vector<CStringA>& paths)
{
    ReleaseObjects();
    auto getClassObject = reinterpret_cast<DllGetClassObjectFunction>(GetProcAddress(m_module, "DllGetClassObject"));
    if (!getClassObject)
        return E_NOTIMPL;
    // Asks the module's own entry point for the class factory, so the class need not be
    // registered.
    HRESULT hr = getClassObject(CLSID_VarnolixShlExt, IID_IClassFactory, reinterpret_cast<void**>(&m_factory));
    if (FAILED(hr))
        return hr;
    hr = m_factory->CreateInstance(nullptr, IID_IShellExtInit, reinterpret_cast<void**>(&m_init));
    if (FAILED(hr))
        return hr;

    std::vector<CStringA> absolute;
    absolute.reserve(paths.size());
    for (const CStringA& path : paths)
        absolute.push_back(MakeAbsolutePath(path));
    IDataObject* data = nullptr;
    hr = CreateFileDropDataObject(absolute, &data);
    if (FAILED(hr))
        return hr;
    hr = m_init->Initialize(nullptr, data, nullptr);
    // Drops the host's own reference whether or not Initialize succeeded; a module that keeps the
    // data has to hold its own.
    data->Release();
    return hr;
}

HRESULT CShellHost::BuildMenu()
{
    if (!m_init)
        return E_UNEXPECTED;
    // The interface is kept until the next Select, while the menu is built afresh on each call.
    if (!m_contextMenu) {
        const HRESULT hr = m_init->QueryInterface(IID_IContextMenu, reinterpret_cast<void**>(&m_contextMenu));
        if (FAILED(hr))
            return hr;
    }
    if (m_menu)
        DestroyMenu(m_menu);
    m_menu = CreatePopupMenu();
    AppendMenuA(m_menu, MF_STRING, kOpenCommand, "Open");
    AppendMenuA(m_menu, MF_STRING, kPropertiesCommand, "Properties");
    return m_contextMenu->QueryContextMenu(m_menu, kModuleItemsIndex, kFirstCommand, kLastCommand, CMF_NORMAL);
}

// Follows texts down the menu, one level for each text. The last must be a command within the
// module's id range, so the host's own "Open" is not found; those before it must be submenus. An
// empty list finds nothing.
bool CShellHost::FindCommand(std::span<const char* const> texts, UINT* offset) const
{
    HMENU menu = m_menu;
    for (std::size_t level = 0; level < texts.size(); ++level) {
        const int count = GetMenuItemCount(menu);
        bool found = false;
        for (int position = 0; position < count && !found; ++position) {
            MenuItemData item;
            if (!GetMenuItemData(menu, position, &item) || item.IsSeparator() || item.text != texts[level])
                continue;
            const bool last = level + 1 == texts.size();
            if (last && !item.IsPopup() && item.id >= kFirstCommand && item.id <= kLastCommand) {
                *offset = item.id - kFirstCommand;
                return true;
            }
            if (!last && item.IsPopup()) {
                // Only the first submenu with this text is entered; there is no going back to
                // another of the same name.
                menu = item.submenu;
                found = true;
            }
        }
        if (!found)
            return false;
    }
    return false;
}

HRESULT CShellHost::Invoke(UINT offset)
{
    if (!m_contextMenu)
        return E_UNEXPECTED;
    if (!m_window)
        m_window = CreateWindowExA(0, "ShellWindow", "Varnolix host", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 640, 480,
                                   nullptr, 0);
    CMINVOKECOMMANDINFO info{};
    info.cbSize = sizeof info;
    info.hwnd = m_window;
    // The module expects the offset from its first id, as FindCommand returns it, packed into the
    // pointer in place of a verb's name.
    info.lpVerb = MAKEINTRESOURCEA(offset);
    info.nShow = SW_SHOW;
    return m_contextMenu->InvokeCommand(&info);
}

CStringA CShellHost::FormatMenu(HMENU menu, UINT firstCommand, UINT lastCommand, int indent)
{
    CStringA lines;
    const int count = GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        MenuItemData item;
        if (!GetMenuItemData(menu, position, &item))
            continue;
        char head[32];
        // The empty string padded to indent makes the margin: position 3 at indent 4 gives four
        // spaces, " 3" and two more spaces. Submenus recurse with 4 added.
        std::snprintf(head, sizeof head, "%*s%2d  ", indent, "", position);
        lines += head;
        if (item.IsSeparator()) {
            lines += "----------\n";
            continue;
        }
        lines += "\"" + item.text + "\"";
        CStringA details;
        if (item.IsPopup()) {
            details = "submenu";
        } else if (item.id >= firstCommand && item.id <= lastCommand) {
            details = "offset " + std::to_string(item.id - firstCommand);
        } else {
            details = "shell command " + std::to_string(item.id);
        }
        if (item.uncheckedBitmap)
            details += ", bitmap";
        lines += "  (" + details + ")\n";
        if (item.IsPopup())
            lines += FormatMenu(item.submenu, firstCommand, lastCommand, indent + 4);
    }
    return lines;
}
