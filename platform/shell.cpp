/*
 * Provides Windows shell and dialog calls on POSIX in three independent parts. File drop builds a
 * CF_HDROP block of paths in a data object and reads such a block back. Menus are heap objects
 * whose pointers serve as handles, checked against a set of live ones under g_menuMutex. The
 * open-file dialog shows nothing: it takes its answers from a queue filled beforehand, checks them
 * as the request's flags ask, and logs what a person would have seen.
 */
#include "platform/shell.h"

#include "platform/window.h"

#include "platform/eventlog.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_set>

HWND GetActiveWindow()
{
    // The innermost modal dialog is the window that has the focus of a person.
    return GetModalDialog();
}

HWND GetDesktopWindow()
{
    return nullptr;
}

BOOL PathIsDirectoryA(LPCSTR path)
{
    // stat follows links, so a link to a folder counts as one. A null path gives FALSE.
    struct stat info;
    return path && ::stat(path, &info) == 0 && S_ISDIR(info.st_mode) ? TRUE : FALSE;
}

// ---- File drop --------------------------------------------------------------------------------

UINT DragQueryFileA(HDROP drop, UINT index, LPSTR file, UINT size)
{
    // The walk below reads single bytes, so a list of wide characters is answered as if it were
    // empty.
    if (!drop || drop->fWide)
        return 0;
    // pFiles is a byte offset from the start of the block, not a pointer. The paths follow one
    // another, each with its own zero, and an empty string ends the list: "/a" and "/bc" lie there
    // as /a, 0, /bc, 0, 0.
    const char* at = reinterpret_cast<const char*>(drop) + drop->pFiles;
    UINT count = 0;
    while (*at) {
        const std::size_t length = std::strlen(at);
        if (count == index) {
            // Without a buffer the answer is the length less the terminator, so a caller must
            // reserve one byte more.
            if (!file)
                return static_cast<UINT>(length);
            if (size == 0)
                return 0;
            // Keeps one byte for the terminator: a path of 10 characters in a buffer of 4 is cut
            // to 3, and 3 is returned.
            const std::size_t copied = length < size ? length : size - 1;
            std::memcpy(file, at, copied);
            file[copied] = '\0';
            return static_cast<UINT>(copied);
        }
        ++count;
        at += length + 1;
    }
    // Index 0xFFFFFFFF asks for the number of files: no path matches it, so the walk reaches the
    // end with the full count. Any other index that gets here is past the end and gives 0.
    return index == 0xFFFFFFFF ? count : 0;
}

namespace {

// A success code other than S_OK: it is positive, so SUCCEEDED holds, and it tells the caller that
// the format returned is equivalent to the one asked about.
constexpr HRESULT DATA_S_SAMEFORMATETC = MakeHResult(0x00040130);

// Offers a list of paths in one format, CF_HDROP in global memory. It is made with a count of
// zero, so its creator must call AddRef before handing it out. GetData builds a new block on each
// call, which lets a receiver free its block without touching the paths held here.
class CFileDropDataObject final : public IDataObject
{
public:
    CFileDropDataObject(std::vector<CStringA> paths, FileDropOptions options)
        : m_paths(std::move(paths)), m_options(options)
    {
    }

    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IDataObject) {
            *object = static_cast<IDataObject*>(this);
            // The pointer handed out carries its own reference, which the caller gives back with
            // Release.
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++m_refCount; }
    ULONG Release() override
    {
        // Kept in a local because the member is gone once the object has deleted itself.
        const ULONG count = --m_refCount;
        if (count == 0)
            delete this;
        return count;
    }

    HRESULT GetData(FORMATETC* format, STGMEDIUM* medium) override
    {
        if (!format || !medium)
            return E_INVALIDARG;
        *medium = {};
        // Both calls apply the same tests, so a format that QueryGetData accepts is not refused
        // here for its fields.
        if (const HRESULT hr = QueryGetData(format); hr != S_OK)
            return hr;
        // One byte for the zero that ends the list, then each path with its own terminator. For
        // "/a" and "/bc" that is 1 + 3 + 4 = 8 bytes after the header.
        std::size_t size = sizeof(DROPFILES) + 1;
        for (const CStringA& path : m_paths)
            size += path.size() + 1;
        // GHND asks for zeroed memory, and the code relies on it twice: fWide stays FALSE, and the
        // last byte already ends the list. With no paths the block is a header and that zero,
        // which DragQueryFileA counts as 0 files.
        HGLOBAL block = GlobalAlloc(GHND, size);
        if (!block)
            return E_OUTOFMEMORY;
        auto* head = static_cast<DROPFILES*>(GlobalLock(block));
        head->pFiles = sizeof(DROPFILES);
        char* at = reinterpret_cast<char*>(head) + sizeof(DROPFILES);
        for (const CStringA& path : m_paths) {
            std::memcpy(at, path.c_str(), path.size() + 1);
            at += path.size() + 1;
        }
        GlobalUnlock(block);
        // Comes after the unlock because a locked block cannot be discarded. GetData still returns
        // S_OK, so the receiver learns of the loss only when it uses the block.
        if (m_options.memoryDiscarded)
            GlobalDiscard(block);
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = block;
        // Null means that the receiver owns the block and frees it, as ReleaseStgMedium does.
        medium->pUnkForRelease = nullptr;
        return S_OK;
    }
    HRESULT GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT QueryGetData(FORMATETC* format) override
    {
        if (!format)
            return E_INVALIDARG;
        // With offersFileDrop off, even CF_HDROP is refused, so the object looks like one that
        // carries no files.
        if (format->cfFormat != CF_HDROP || !m_options.offersFileDrop)
            return DV_E_FORMATETC;
        // tymed is a set of bits: a caller that also accepts other media passes as long as global
        // memory is among them.
        if (!(format->tymed & TYMED_HGLOBAL))
            return DV_E_TYMED;
        if (format->dwAspect != DVASPECT_CONTENT)
            return DV_E_DVASPECT;
        // -1 asks for the whole of the data; there are no numbered pieces to ask for.
        if (format->lindex != -1)
            return DV_E_LINDEX;
        return S_OK;
    }
    HRESULT GetCanonicalFormatEtc(FORMATETC* in, FORMATETC* out) override
    {
        if (!in || !out)
            return E_INVALIDARG;
        *out = *in;
        // The data does not depend on a target device, so the canonical form names none.
        out->ptd = nullptr;
        return DATA_S_SAMEFORMATETC;
    }
    HRESULT SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT EnumFormatEtc(DWORD, IEnumFORMATETC** formats) override
    {
        // Cleared although the call fails, so a caller that ignores the result does not use a
        // stray pointer.
        if (formats)
            *formats = nullptr;
        return E_NOTIMPL;
    }
    HRESULT DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

private:
    // Private, so that Release is the way to destroy the object and nobody can delete it or put it
    // on the stack.
    ~CFileDropDataObject() = default;

    std::vector<CStringA> m_paths;
    FileDropOptions m_options;
    std::uint32_t m_refCount = 0;
};

}  // namespace

HRESULT CreateFileDropDataObject(const std::vector<CStringA>& paths, IDataObject** object, FileDropOptions options)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    auto* created = new (std::nothrow) CFileDropDataObject(paths, options);
    if (!created)
        return E_OUTOFMEMORY;
    // This first reference belongs to the caller.
    created->AddRef();
    *object = created;
    return S_OK;
}

// ---- Menus ------------------------------------------------------------------------------------

struct MenuData
{
    // Items in the order of their positions. A submenu named here is destroyed together with this
    // menu.
    std::vector<MenuItemData> items;
};

namespace {

// Guards g_menus and the contents of the menus. The public functions take it once; IsLive,
// Contains, FindCommand, Locate and Destroy expect it to be held, since locking it again in the
// same thread would hang. NewMenu takes it itself.
std::mutex g_menuMutex;
// A handle is looked up here by its value before it is dereferenced, so one that is not in the set
// is refused without touching its memory.
std::unordered_set<HMENU> g_menus;

// The flags kept with an item. MF_BYPOSITION is left out because it says how to read the position
// argument, not what the item is.
constexpr UINT kKindAndState = MF_SEPARATOR | MF_POPUP | MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_BITMAP | MF_OWNERDRAW;

bool IsLive(HMENU menu)
{
    return menu && g_menus.count(menu);
}

// Looks for a menu in a whole tree, the tree's root included. InsertMenuA uses it to keep menus
// free of cycles, without which this search, FindCommand and Destroy could not rely on coming to
// an end.
bool Contains(HMENU tree, HMENU wanted)
{
    if (tree == wanted)
        return true;
    for (const MenuItemData& item : tree->items)
        if (item.submenu && IsLive(item.submenu) && Contains(item.submenu, wanted))
            return true;
    return false;
}

// The menu and index of the item with that command id, searched through submenus.
bool FindCommand(HMENU menu, UINT id, HMENU& owner, std::size_t& index)
{
    // Goes depth first in position order, so the first match wins. An item with a submenu is
    // searched but never matched itself. Submenus destroyed on their own are skipped, as their
    // handles may still stand in the item. The outputs are written only on a match.
    for (std::size_t i = 0; i < menu->items.size(); ++i) {
        const MenuItemData& item = menu->items[i];
        if (item.submenu) {
            if (IsLive(item.submenu) && FindCommand(item.submenu, id, owner, index))
                return true;
        } else if (!item.IsSeparator() && item.id == id) {
            owner = menu;
            index = i;
            return true;
        }
    }
    return false;
}

bool Locate(HMENU menu, UINT position, UINT flags, HMENU& owner, std::size_t& index)
{
    // By position only this menu's own items count; by command the owner may be a submenu at any
    // depth.
    if (flags & MF_BYPOSITION) {
        if (position >= menu->items.size())
            return false;
        owner = menu;
        index = position;
        return true;
    }
    return FindCommand(menu, position, owner, index);
}

void Destroy(HMENU menu)
{
    // Erased before the descent, so a submenu reached a second time, or one already destroyed on
    // its own, ends here and is not deleted twice.
    if (!g_menus.erase(menu))
        return;
    for (const MenuItemData& item : menu->items)
        if (item.submenu)
            Destroy(item.submenu);
    delete menu;
}

HMENU NewMenu()
{
    auto* menu = new (std::nothrow) MenuData;
    if (menu) {
        std::lock_guard<std::mutex> lock(g_menuMutex);
        // Registered before the handle is given out, since the other menu calls refuse a handle
        // that is not in the set.
        g_menus.insert(menu);
    }
    return menu;
}

}  // namespace

HMENU CreateMenu()
{
    return NewMenu();
}

HMENU CreatePopupMenu()
{
    return NewMenu();
}

BOOL DestroyMenu(HMENU menu)
{
    std::lock_guard<std::mutex> lock(g_menuMutex);
    if (!IsLive(menu))
        return FALSE;
    Destroy(menu);
    return TRUE;
}

BOOL IsMenu(HMENU menu)
{
    std::lock_guard<std::mutex> lock(g_menuMutex);
    return IsLive(menu) ? TRUE : FALSE;
}

BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR item, LPCSTR text)
{
    std::lock_guard<std::mutex> lock(g_menuMutex);
    if (!IsLive(menu))
        return FALSE;
    MenuItemData entry;
    entry.flags = flags & kKindAndState;
    if (flags & MF_POPUP) {
        HMENU submenu = reinterpret_cast<HMENU>(item);
        // Refuses a dead submenu and one that would close a cycle. If A holds B, inserting A into
        // B finds B inside A and fails; inserting a menu into itself fails likewise.
        if (!IsLive(submenu) || Contains(submenu, menu))
            return FALSE;
        entry.submenu = submenu;
        // The value GetMenuItemID returns for a popup too, so a submenu never looks like a
        // command.
        entry.id = 0xFFFFFFFF;
    } else {
        entry.id = static_cast<UINT>(item);
    }
    // For separators, bitmaps and owner-drawn items the text argument is not a string to show, so
    // it is not read as one.
    if (!(flags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW)) && text)
        entry.text = text;

    // The default is the end of this menu. A position past the end keeps it; a command id moves
    // owner and index to the item found, perhaps in a submenu, and the new item goes in front of
    // it.
    HMENU owner = menu;
    std::size_t index = menu->items.size();
    if (flags & MF_BYPOSITION) {
        if (position < menu->items.size())
            index = position;
    } else if (!FindCommand(menu, position, owner, index)) {
        return FALSE;
    }
    owner->items.insert(owner->items.begin() + static_cast<std::ptrdiff_t>(index), std::move(entry));
    return TRUE;
}

BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR item, LPCSTR text)
{
    // 0xFFFFFFFF is past the end of the menu and so appends. Without MF_BYPOSITION it would be
    // looked up as a command id.
    return InsertMenuA(menu, 0xFFFFFFFF, (flags & ~MF_BYPOSITION) | MF_BYPOSITION, item, text);
}

BOOL SetMenuItemBitmaps(HMENU menu, UINT position, UINT flags, HBITMAP unchecked, HBITMAP checked)
{
    std::lock_guard<std::mutex> lock(g_menuMutex);
    HMENU owner;
    std::size_t index;
    if (!IsLive(menu) || !Locate(menu, position, flags, owner, index))
        return FALSE;
    // Only the handles are stored; Destroy makes no call to free the bitmaps.
    owner->items[index].uncheckedBitmap = unchecked;
    owner->items[index].checkedBitmap = checked;
    return TRUE;
}

int GetMenuItemCount(HMENU menu)
{
    std::lock_guard<std::mutex> lock(g_menuMutex);
    // -1 keeps a handle that is not live apart from a live menu without items, which gives 0.
    return IsLive(menu) ? static_cast<int>(menu->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position)
{
    std::lock_guard<std::mutex> lock(g_menuMutex);
    // The sign is tested first, because a negative position would turn into a huge one in the
    // cast.
    if (!IsLive(menu) || position < 0 || static_cast<std::size_t>(position) >= menu->items.size())
        return 0xFFFFFFFF;
    const MenuItemData& item = menu->items[static_cast<std::size_t>(position)];
    return item.IsPopup() ? 0xFFFFFFFF : item.id;
}

HMENU GetSubMenu(HMENU menu, int position)
{
    std::lock_guard<std::mutex> lock(g_menuMutex);
    if (!IsLive(menu) || position < 0 || static_cast<std::size_t>(position) >= menu->items.size())
        return nullptr;
    return menu->items[static_cast<std::size_t>(position)].submenu;
}

BOOL GetMenuItemData(HMENU menu, int position, MenuItemData* item)
{
    // The item is copied under the lock, so the caller can read the copy after another thread has
    // changed the menu.
    std::lock_guard<std::mutex> lock(g_menuMutex);
    if (!item || !IsLive(menu) || position < 0 || static_cast<std::size_t>(position) >= menu->items.size())
        return FALSE;
    *item = menu->items[static_cast<std::size_t>(position)];
    return TRUE;
}

// ---- Open-file dialog -------------------------------------------------------------------------

namespace {

// Guards the queue and the last error. It is held only for single accesses, never for a whole
// dialog run.
std::mutex g_dialogMutex;
// Answers in the order they will be given; an entry without a value stands for a cancel.
std::deque<std::optional<CStringA>> g_openAnswers;
DWORD g_dialogError = 0;

// The next answer; none (cancel) when the queue is empty.
std::optional<CStringA> NextAnswer()
{
    std::lock_guard<std::mutex> lock(g_dialogMutex);
    if (g_openAnswers.empty())
        return std::nullopt;
    std::optional<CStringA> answer = std::move(g_openAnswers.front());
    g_openAnswers.pop_front();
    return answer;
}

// Joins a filter list, whose strings each end in a zero and whose end is an empty string, into one
// line for the log: "Text", "*.txt" becomes "Text|*.txt". A null filter gives an empty text.
CStringA FilterText(LPCSTR filter)
{
    CStringA text;
    for (const char* at = filter; at && *at; at += std::strlen(at) + 1) {
        if (!text.empty())
            text += '|';
        text += at;
    }
    return text;
}

CStringA CurrentFolder()
{
    // Given no buffer, getcwd allocates one with malloc, so it must go back through free.
    std::unique_ptr<char, decltype(&std::free)> folder(::getcwd(nullptr, 0), &std::free);
    return folder ? CStringA(folder.get()) : CStringA(".");
}

bool IsRegularFile(const CStringA& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The dialog's own refusal, as the real dialog shows it over itself.
void Refuse(const OPENFILENAMEA& request, const CStringA& title, const CStringA& path, const char* reason)
{
    // Logs a message box that was answered with OK; nothing waits for a person.
    LogPlatformEvent({PlatformEventKind::MessageBox, request.hwndOwner, path + "\n" + reason, title, "",
                      MB_OK | MB_ICONEXCLAMATION, IDOK});
}

}  // namespace

// Each pass takes one answer from the queue. A refused one is logged and the next is tried, as a
// person would type again, so the loop ends with an accepted path or with a cancel, which an empty
// queue also means. The dialog's own event is logged once, after the refusals.
BOOL GetOpenFileNameString(const OPENFILENAMEA& request, CStringA* path)
{
    if (path)
        path->clear();
    const CStringA title = request.lpstrTitle ? request.lpstrTitle : "Open";
    PlatformEvent run{PlatformEventKind::FileDialog, request.hwndOwner, "", title, FilterText(request.lpstrFilter),
                      request.Flags, 0};
    for (;;) {
        std::optional<CStringA> answer = NextAnswer();
        if (!answer) {
            LogPlatformEvent(run);
            return FALSE;
        }
        CStringA chosen = *answer;
        // An answer that is not absolute is taken from the initial folder, or from the current one
        // if none is given: "a.txt" with "/data" becomes "/data/a.txt".
        if (chosen.empty() || chosen[0] != '/') {
            const CStringA folder =
                request.lpstrInitialDir && request.lpstrInitialDir[0] ? request.lpstrInitialDir : CurrentFolder();
            chosen = folder + (folder.back() == '/' ? "" : "/") + chosen;
        }
        // The path now has at least one slash, so rfind finds it and the name begins right after.
        const std::size_t nameStart = chosen.rfind('/') + 1;
        // The search starts at the name, so a dot in a folder does not count: "/a.b/report" with
        // "txt" becomes "/a.b/report.txt". This precedes the checks, which must see the final
        // name.
        if (request.lpstrDefExt && request.lpstrDefExt[0] && chosen.find('.', nameStart) == CStringA::npos)
            chosen += CStringA(".") + request.lpstrDefExt;
        // The folder is the part before the last slash: "/data/a.txt" has nameStart 6 and gives
        // "/data". For "/a.txt" nameStart is 1, and one character is kept so that the root stays
        // "/".
        if ((request.Flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST))
            && !PathIsDirectoryA(chosen.substr(0, nameStart > 1 ? nameStart - 1 : 1).c_str())) {
            Refuse(request, title, chosen, "Path does not exist.\nCheck the path and try again.");
            continue;
        }
        if ((request.Flags & OFN_FILEMUSTEXIST) && !IsRegularFile(chosen)) {
            Refuse(request, title, chosen, "File not found.\nCheck the file name and try again.");
            continue;
        }
        run.text = chosen;
        run.answer = 1;
        LogPlatformEvent(run);
        if (path)
            *path = std::move(chosen);
        return TRUE;
    }
}

BOOL GetOpenFileNameA(OPENFILENAMEA* request)
{
    // Locks only for the assignment, because NextAnswer takes the same mutex while the dialog
    // runs.
    auto setError = [](DWORD error) {
        std::lock_guard<std::mutex> lock(g_dialogMutex);
        g_dialogError = error;
    };
    if (!request || request->lStructSize != sizeof(OPENFILENAMEA)) {
        setError(CDERR_STRUCTSIZE);
        return FALSE;
    }
    // Cleared before the run, so FALSE with an error of 0 tells the caller that the dialog was
    // cancelled.
    setError(0);
    CStringA chosen;
    if (!GetOpenFileNameString(*request, &chosen))
        return FALSE;
    // The terminator needs room too: "/data/a.txt" has 11 characters, so an nMaxFile of 11 is too
    // small and 12 fits.
    if (!request->lpstrFile || request->nMaxFile <= chosen.size()) {
        // As the dialog does: the size needed goes into the first two bytes of the buffer.
        if (request->lpstrFile && request->nMaxFile >= 2) {
            // Held at 0xFFFF, the largest size that the two bytes can carry.
            const auto needed = static_cast<WORD>(chosen.size() + 1 > 0xFFFF ? 0xFFFF : chosen.size() + 1);
            std::memcpy(request->lpstrFile, &needed, sizeof needed);
        }
        setError(FNERR_BUFFERTOOSMALL);
        return FALSE;
    }
    std::memcpy(request->lpstrFile, chosen.c_str(), chosen.size() + 1);
    const std::size_t nameStart = chosen.rfind('/') + 1;
    const std::size_t dot = chosen.find_last_of('.');
    request->nFileOffset = static_cast<WORD>(nameStart);
    // Index of the first character after the dot, or of the terminator if the name has none. For
    // "/data/a.txt" the dot is at 7 and the result is 8; in "/a.b/c" the dot at 2 lies before the
    // name at 5, so it is 6.
    request->nFileExtension =
        static_cast<WORD>(dot != CStringA::npos && dot >= nameStart ? dot + 1 : chosen.size());
    // The title is optional: if it does not fit with its terminator, the buffer is left untouched
    // and the call still succeeds.
    if (request->lpstrFileTitle && request->nMaxFileTitle > chosen.size() - nameStart)
        std::memcpy(request->lpstrFileTitle, chosen.c_str() + nameStart, chosen.size() - nameStart + 1);
    return TRUE;
}

DWORD CommDlgExtendedError()
{
    // One value for the whole process: the next GetOpenFileNameA call, from whichever thread,
    // overwrites it.
    std::lock_guard<std::mutex> lock(g_dialogMutex);
    return g_dialogError;
}

void QueueOpenFileAnswer(const CStringA& path)
{
    std::lock_guard<std::mutex> lock(g_dialogMutex);
    // Goes to the back of the queue. The path is not checked here but when a dialog takes it.
    g_openAnswers.emplace_back(path);
}

void QueueOpenFileCancel()
{
    std::lock_guard<std::mutex> lock(g_dialogMutex);
    g_openAnswers.emplace_back(std::nullopt);
}

void ClearOpenFileAnswers()
{
    std::lock_guard<std::mutex> lock(g_dialogMutex);
    // Later dialogs are cancelled until an answer is queued again; the last error is kept.
    g_openAnswers.clear();
}
