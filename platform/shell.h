// The shell's side of a shell extension: the selection as a file-drop data object, menus as data,
// the common open-file dialog answered from a queue, and the windows that own dialogs.
#pragma once

#include "platform/com.h"
#include "platform/strings.h"
#include "platform/wintypes.h"

#include <vector>

// ---- Windows ----------------------------------------------------------------------------------

// The active window is the innermost modal dialog (null when none runs); the desktop is null.
HWND GetActiveWindow();
HWND GetDesktopWindow();

BOOL PathIsDirectoryA(LPCSTR path);

// ---- File drop --------------------------------------------------------------------------------

// The head of a CF_HDROP block; the 8-bit paths follow at pFiles, each ended by a zero byte,
// the list by one more.
struct DROPFILES
{
    DWORD pFiles;
    POINT pt;
    BOOL fNC;
    BOOL fWide;
};
// A locked CF_HDROP block: static_cast<HDROP>(GlobalLock(medium.hGlobal)).
using HDROP = DROPFILES*;

// index 0xFFFFFFFF: the number of paths. Otherwise the length of path index without its zero
// byte when file is null, else copies as much of it as fits in size bytes (zero-ended) and gives
// the number of characters copied. 0 for an index past the last path.
UINT DragQueryFileA(HDROP drop, UINT index, LPSTR file, UINT size);

struct FileDropOptions
{
    bool offersFileDrop = true;   // false: the object has no CF_HDROP data (DV_E_FORMATETC)
    bool memoryDiscarded = false; // true: the medium's block cannot be locked
};

// A data object holding paths as CF_HDROP in global memory, as the shell hands a selection over.
[[nodiscard]] HRESULT CreateFileDropDataObject(const std::vector<CStringA>& paths, IDataObject** object,
                                               FileDropOptions options = {});

// ---- Menus ------------------------------------------------------------------------------------

constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_BITMAP = 0x0004;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_OWNERDRAW = 0x0100;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;

HMENU CreateMenu();
HMENU CreatePopupMenu();
// Destroys the menu with every submenu inserted into it.
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);

// Inserts before the item at position (MF_BYPOSITION; a position past the end appends) or before
// the item with that command id (MF_BYCOMMAND, searched through submenus). With MF_POPUP, item is
// an HMENU, which the menu then owns. The text is copied.
BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR item, LPCSTR text);
BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR item, LPCSTR text);
// The images shown beside an item when it is unchecked and checked (null: none).
BOOL SetMenuItemBitmaps(HMENU menu, UINT position, UINT flags, HBITMAP unchecked, HBITMAP checked);

// -1 for a handle that names no menu.
int GetMenuItemCount(HMENU menu);
// The item's command id; 0xFFFFFFFF for a submenu item or a position past the end.
UINT GetMenuItemID(HMENU menu, int position);
HMENU GetSubMenu(HMENU menu, int position);

struct MenuItemData
{
    UINT flags = 0;  // MF_SEPARATOR, MF_POPUP or MF_STRING with the state bits
    UINT id = 0;
    CStringA text;
    HMENU submenu = nullptr;
    HBITMAP uncheckedBitmap = nullptr;
    HBITMAP checkedBitmap = nullptr;

    bool IsSeparator() const { return (flags & MF_SEPARATOR) != 0; }
    bool IsPopup() const { return (flags & MF_POPUP) != 0; }
};
BOOL GetMenuItemData(HMENU menu, int position, MenuItemData* item);

// ---- Open-file dialog -------------------------------------------------------------------------

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_ENABLEHOOK = 0x00000020;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_EXPLORER = 0x00080000;
constexpr DWORD OFN_ENABLESIZING = 0x00800000;

constexpr DWORD CDERR_STRUCTSIZE = 0x0001;
constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;

using LPOFNHOOKPROC = UINT_PTR (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

struct OPENFILENAMEA
{
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    LPCSTR lpstrFilter;  // pairs of zero-ended texts, ended by one more zero
    LPSTR lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex;
    LPSTR lpstrFile;
    DWORD nMaxFile;
    LPSTR lpstrFileTitle;
    DWORD nMaxFileTitle;
    LPCSTR lpstrInitialDir;
    LPCSTR lpstrTitle;  // null: "Open"
    DWORD Flags;
    WORD nFileOffset;
    WORD nFileExtension;
    LPCSTR lpstrDefExt;
    LPARAM lCustData;
    LPOFNHOOKPROC lpfnHook;
    LPCSTR lpTemplateName;
};

// The dialog takes the next queued answer as what a person chose. A relative answer is taken from
// the initial folder (else the current one); a name without extension gets lpstrDefExt. With
// OFN_FILEMUSTEXIST (or OFN_PATHMUSTEXIST) an answer naming no file (folder) is refused the way
// the dialog refuses it, with its own message box, and the next answer is taken. No answer left
// means the person cancelled. The run is logged as one FileDialog event.
BOOL GetOpenFileNameA(OPENFILENAMEA* request);
// Why the last GetOpenFileNameA gave FALSE: 0 when cancelled.
DWORD CommDlgExtendedError();
// The same dialog giving the chosen path whole, whatever its length (lpstrFile is not used).
BOOL GetOpenFileNameString(const OPENFILENAMEA& request, CStringA* path);

void QueueOpenFileAnswer(const CStringA& path);
void QueueOpenFileCancel();
void ClearOpenFileAnswers();
