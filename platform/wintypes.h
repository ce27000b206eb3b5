// The Windows scalar types, messages and styles that the headless window model speaks.
#pragma once

#include "platform/result.h"

#include <cstdint>

using HWND = void*;
using HINSTANCE = void*;
using BOOL = int;
using UINT = std::uint32_t;
using WORD = std::uint16_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using DWORD_PTR = std::uintptr_t;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

// Right and bottom are exclusive edges: left 10 and right 30 give a width of 20. Nothing orders
// the edges, so swapped ones give a negative size.
struct RECT
{
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

struct POINT
{
    int x = 0, y = 0;
};

struct SIZE
{
    int cx = 0, cy = 0;
};

// The common head of WM_NOTIFY data. A receiver reads code first and only then casts the pointer
// to the larger structure that the code implies.
struct NMHDR
{
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;
};

struct MINMAXINFO
{
    POINT ptReserved, ptMaxSize, ptMaxPosition, ptMinTrackSize, ptMaxTrackSize;
};

// The zero defaults are a blank and not a date, since month and day count from 1. wDayOfWeek
// counts from 0 for Sunday.
struct SYSTEMTIME
{
    WORD wYear = 0, wMonth = 0, wDayOfWeek = 0, wDay = 0, wHour = 0, wMinute = 0, wSecond = 0,
         wMilliseconds = 0;
};

struct NMDATETIMECHANGE
{
    // Must stay the first member, because lParam of WM_NOTIFY is read as an NMHDR pointer before
    // the notification is known.
    NMHDR nmhdr;
    DWORD dwFlags;
    SYSTEMTIME st;
};

// Packs a control id in the low half and a notification code in the high half, as WM_COMMAND
// carries them. Id 5 with EN_CHANGE, 0x0300, gives 0x03000005. Masking both halves keeps a wide
// value from spilling into its neighbour.
constexpr WPARAM MAKEWPARAM(UINT low, UINT high) { return (low & 0xFFFF) | ((high & 0xFFFF) << 16); }
constexpr UINT LOWORD(UINT_PTR v) { return static_cast<UINT>(v & 0xFFFF); }
// The mask after the shift matters where UINT_PTR has 64 bits, since the upper 32 would otherwise
// remain. 0x03000005 gives 0x0300.
constexpr UINT HIWORD(UINT_PTR v) { return static_cast<UINT>((v >> 16) & 0xFFFF); }

// Dialog results.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Messages.
enum : UINT {
    WM_CREATE = 0x0001,
    WM_DESTROY = 0x0002,
    WM_SIZE = 0x0005,
    WM_ACTIVATE = 0x0006,
    WM_SETFOCUS = 0x0007,
    WM_SETTEXT = 0x000C,
    WM_GETTEXT = 0x000D,
    WM_GETTEXTLENGTH = 0x000E,
    WM_CLOSE = 0x0010,
    WM_GETMINMAXINFO = 0x0024,
    WM_DRAWITEM = 0x002B,
    WM_MEASUREITEM = 0x002C,
    WM_NOTIFY = 0x004E,
    WM_NCDESTROY = 0x0082,
    WM_INITDIALOG = 0x0110,
    WM_COMMAND = 0x0111,
    WM_USER = 0x0400,
    OCM_BASE = 0x2000,  // reflected messages: OCM_BASE + the original message
    EM_SETSEL = 0x00B1,
    BM_GETCHECK = 0x00F0,
    BM_SETCHECK = 0x00F1,
    BM_CLICK = 0x00F5,
    BM_SETIMAGE = 0x00F7,
    CB_ADDSTRING = 0x0143,
    CB_DELETESTRING = 0x0144,
    CB_GETCOUNT = 0x0146,
    CB_GETCURSEL = 0x0147,
    CB_GETLBTEXT = 0x0148,
    CB_RESETCONTENT = 0x014B,
    CB_SETCURSEL = 0x014E,
    CB_GETITEMDATA = 0x0150,
    CB_SETITEMDATA = 0x0151,
    LB_ADDSTRING = 0x0180,
    LB_RESETCONTENT = 0x0184,
    LB_GETTEXT = 0x0189,
    LB_GETCOUNT = 0x018B,
    UDM_SETRANGE32 = WM_USER + 111,
    UDM_GETRANGE32 = WM_USER + 112,
    UDM_SETPOS32 = WM_USER + 113,
    UDM_GETPOS32 = WM_USER + 114,
    DTM_GETSYSTEMTIME = 0x1001,
    DTM_SETSYSTEMTIME = 0x1002,
    DTM_SETFORMATA = 0x1005,
    TCM_GETITEMCOUNT = 0x1304,
    TCM_GETITEMA = 0x1305,
    TCM_DELETEALLITEMS = 0x1309,
    TCM_GETCURSEL = 0x130B,
    TCM_SETCURSEL = 0x130C,
    TCM_INSERTITEMA = 0x1307,
    TCM_SETCURFOCUS = 0x1330,
};

// Notification codes.
constexpr UINT BN_CLICKED = 0;
constexpr UINT EN_CHANGE = 0x0300;
constexpr UINT CBN_SELCHANGE = 1;
// Common-control codes are negative numbers held in an unsigned type: -551 becomes 0xFFFFFDD9.
// They need all 32 bits, so they travel in NMHDR::code and not in the 16-bit half of a WM_COMMAND
// parameter.
constexpr UINT TCN_SELCHANGE = static_cast<UINT>(-551);
constexpr UINT TCN_SELCHANGING = static_cast<UINT>(-552);
constexpr UINT DTN_DATETIMECHANGE = static_cast<UINT>(-759);
constexpr UINT PSN_APPLY = static_cast<UINT>(-202);
constexpr UINT PSN_HELP = static_cast<UINT>(-205);

constexpr LRESULT CB_ERR = -1;
constexpr DWORD GDT_ERROR = static_cast<DWORD>(-1);
// Success is zero, so a reply must be compared with GDT_VALID and not tested for truth.
constexpr DWORD GDT_VALID = 0;
constexpr DWORD GDT_NONE = 1;

// BM_SETIMAGE image types.
constexpr WPARAM IMAGE_BITMAP = 0;
constexpr WPARAM IMAGE_ICON = 1;

constexpr int BST_UNCHECKED = 0;
constexpr int BST_CHECKED = 1;
constexpr int BST_INDETERMINATE = 2;

constexpr int SW_HIDE = 0;
constexpr int SW_SHOW = 5;

// Window styles.
constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
// Two bits, one of which is WS_BORDER. A caption is present only when style & WS_CAPTION equals
// WS_CAPTION, because a window with just a border also gives a nonzero result.
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_EX_STATICEDGE = 0x00020000;
constexpr DWORD WS_EX_DLGMODALFRAME = 0x00000001;

// The low 16 bits of a style belong to the window class, so equal values differ in meaning: 0x40
// is DS_SETFONT on a dialog, BS_ICON on a button and ES_AUTOVSCROLL on an edit.
constexpr DWORD DS_ABSALIGN = 0x01;
constexpr DWORD DS_SETFONT = 0x40;
constexpr DWORD DS_MODALFRAME = 0x80;
constexpr DWORD DS_FIXEDSYS = 0x0008;
constexpr DWORD DS_CONTROL = 0x0400;
constexpr DWORD DS_CENTER = 0x0800;

// Button styles.
constexpr DWORD BS_PUSHBUTTON = 0x0;
constexpr DWORD BS_DEFPUSHBUTTON = 0x1;
constexpr DWORD BS_CHECKBOX = 0x2;
constexpr DWORD BS_AUTOCHECKBOX = 0x3;
constexpr DWORD BS_RADIOBUTTON = 0x4;
constexpr DWORD BS_3STATE = 0x5;
constexpr DWORD BS_AUTO3STATE = 0x6;
constexpr DWORD BS_GROUPBOX = 0x7;
constexpr DWORD BS_AUTORADIOBUTTON = 0x9;
// The button types are numbers and not flags: BS_AUTOCHECKBOX, 3, contains the bit of BS_CHECKBOX,
// 2. Mask the style first and compare the result, as in 0x50010003 & 0xF, which is 3.
constexpr DWORD BS_TYPEMASK = 0xF;
constexpr DWORD BS_ICON = 0x40;

// Edit styles.
constexpr DWORD ES_MULTILINE = 0x0004;
constexpr DWORD ES_AUTOVSCROLL = 0x0040;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr DWORD ES_READONLY = 0x0800;
constexpr DWORD ES_WANTRETURN = 0x1000;
constexpr DWORD ES_NUMBER = 0x2000;

// Combo box styles.
constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
constexpr DWORD CBS_SORT = 0x0100;

// List box styles.
constexpr DWORD LBS_USETABSTOPS = 0x0080;
constexpr DWORD LBS_OWNERDRAWVARIABLE = 0x0020;
constexpr DWORD LBS_NOINTEGRALHEIGHT = 0x0100;

// Date-time picker styles.
constexpr DWORD DTS_UPDOWN = 0x0001;
constexpr DWORD DTS_SHOWNONE = 0x0002;
constexpr DWORD DTS_SHORTDATEFORMAT = 0x0000;
constexpr DWORD DTS_RIGHTALIGN = 0x0020;
constexpr DWORD DTS_TIMEFORMAT = 0x0009;

// Up-down styles.
constexpr DWORD UDS_SETBUDDYINT = 0x0002;
constexpr DWORD UDS_ALIGNRIGHT = 0x0004;
constexpr DWORD UDS_AUTOBUDDY = 0x0010;
constexpr DWORD UDS_ARROWKEYS = 0x0020;

// Tab control item.
constexpr UINT TCIF_TEXT = 0x0001;
struct TCITEMA
{
    UINT mask = 0;
    DWORD dwState = 0, dwStateMask = 0;
    const char* pszText = nullptr;
    int cchTextMax = 0;
    int iImage = -1;
    LPARAM lParam = 0;
};

// ---- Types of the COM, registry, shell and module stand-ins ----------------------------------

using BYTE = std::uint8_t;
using LONG = std::int32_t;
using LPCSTR = const char*;
using LPSTR = char*;
using HMODULE = HINSTANCE;

// Handles of the stand-ins; each names an object that the platform layer keeps.
struct RegistryKeyHandle;
using HKEY = RegistryKeyHandle*;
// Left incomplete, so code that sees only this header can pass the handle but not look inside.
// Distinct struct types also let the compiler tell these handles apart, unlike the void pointers
// HWND and HINSTANCE.
struct MenuData;
using HMENU = MenuData*;
struct BitmapData;
using HBITMAP = BitmapData*;
struct GlobalBlock;
using HGLOBAL = GlobalBlock*;
struct PropertySheetPageData;
using HPROPSHEETPAGE = PropertySheetPageData*;

// A resource or command given by number travels as a "string" pointer whose value is below 0x10000.
inline LPCSTR MAKEINTRESOURCEA(std::uintptr_t id) { return reinterpret_cast<LPCSTR>(id & 0xFFFF); }
// Looks only at the bits above the low 16: number 205 counts as a resource id, and so does a null
// pointer, so test for null first where the two differ.
inline bool IS_INTRESOURCE(LPCSTR text) { return (reinterpret_cast<std::uintptr_t>(text) >> 16) == 0; }
