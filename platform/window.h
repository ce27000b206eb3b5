// A headless window model: windows with an id, a class, a text, a style, an enabled and a visible
// state, messages delivered at once, dialogs built from templates held as data, and the standard
// controls with the notification rules the system relies on. A modal dialog is answered by a
// queue of responders that script what a person would do.
#pragma once

#include "platform/strings.h"
#include "platform/wintypes.h"

#include <functional>
#include <vector>

// Receives the messages of one window; returns true when it handled the message (result set).
class IMessageHandler
{
public:
    virtual bool HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) = 0;

protected:
    ~IMessageHandler() = default;
};

// Control classes the model implements.
inline constexpr const char* kClassButton = "Button";
inline constexpr const char* kClassEdit = "Edit";
inline constexpr const char* kClassStatic = "Static";
inline constexpr const char* kClassComboBox = "ComboBox";
inline constexpr const char* kClassListBox = "ListBox";
inline constexpr const char* kClassDateTimePick = "SysDateTimePick32";
inline constexpr const char* kClassUpDown = "msctls_updown32";
inline constexpr const char* kClassTabControl = "SysTabControl32";
inline constexpr const char* kClassDialog = "#32770";

struct DlgItemTemplate
{
    int id;  // -1 for none
    const char* className;
    const char* text;
    int x, y, cx, cy;  // dialog units
    DWORD style;
    DWORD exStyle = 0;
};

struct DlgTemplate
{
    UINT id;
    const char* caption;
    int cx, cy;  // dialog units
    DWORD style;
    std::vector<DlgItemTemplate> items;
};

// Dialog units to pixels for the shell dialog font of 8 points.
int DialogUnitsToPixelsX(int units);
int DialogUnitsToPixelsY(int units);

HWND CreateWindowExA(DWORD exStyle, const char* className, const char* text, DWORD style, int x, int y,
                     int width, int height, HWND parent, int id, IMessageHandler* handler = nullptr);
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

// Stops a handler from receiving further messages of the window (an object going away first).
void DetachWindowHandler(HWND window, IMessageHandler* handler);

// Handlers put in front of a window's own processing (a control kit's subclassing).
void SubclassWindow(HWND window, IMessageHandler* handler);
void UnsubclassWindow(HWND window, IMessageHandler* handler);

HWND GetParent(HWND window);
HWND SetParent(HWND window, HWND parent);
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND window);
std::vector<HWND> GetChildWindows(HWND window);
CStringA GetClassNameA(HWND window);
DWORD GetWindowStyle(HWND window);
void SetWindowStyle(HWND window, DWORD style);
DWORD GetWindowExStyle(HWND window);

BOOL SetWindowTextA(HWND window, const CStringA& text);
CStringA GetWindowTextA(HWND window);
BOOL SetDlgItemTextA(HWND dialog, int id, const CStringA& text);
CStringA GetDlgItemTextA(HWND dialog, int id);

BOOL EnableWindow(HWND window, BOOL enable);
BOOL IsWindowEnabled(HWND window);
BOOL ShowWindow(HWND window, int command);
BOOL IsWindowVisible(HWND window);  // the window's own visible flag

BOOL GetWindowRect(HWND window, RECT* rect);  // in its parent's client coordinates
BOOL GetClientRect(HWND window, RECT* rect);
BOOL MoveWindow(HWND window, int x, int y, int width, int height);
// Centres window over its parent (or a 1920 x 1080 work area when it has none).
BOOL CenterWindow(HWND window);

HWND SetFocus(HWND window);
HWND GetFocus();

// Dialogs. The handler receives WM_INITDIALOG and everything after it.
HWND CreateDialogIndirectParamA(const DlgTemplate& dlgTemplate, HWND parent, IMessageHandler* handler,
                                LPARAM initParam);
INT_PTR DialogBoxIndirectParamA(const DlgTemplate& dlgTemplate, HWND parent, IMessageHandler* handler,
                                LPARAM initParam);
BOOL EndDialog(HWND dialog, INT_PTR result);

// The innermost modal dialog that runs, or null.
HWND GetModalDialog();

// What a person does in a modal dialog: each responder acts on the dialog once; the dialog takes
// responders until it ends. A dialog that finds the queue empty is cancelled (Escape).
using ModalResponder = std::function<void(HWND dialog)>;
void PushModalResponder(ModalResponder responder);
void ClearModalResponders();
std::size_t PendingModalResponders();

// Actions of a person, with the notifications that they cause. ClickTab and GetTabTexts also work
// on a kit's tab strip, which answers TCM_SETCURFOCUS, TCM_GETITEMCOUNT and TCM_GETITEMA.
void TypeText(HWND edit, const CStringA& text);          // sets the text; EN_CHANGE
void ClickButton(HWND button);                            // BM_CLICK
void ChooseComboItem(HWND combo, int index);              // selects; CBN_SELCHANGE
void PickDateTime(HWND picker, const SYSTEMTIME* time);   // null clears; DTN_DATETIMECHANGE
void ClickTab(HWND tab, int index);                       // TCN_SELCHANGING, select, TCN_SELCHANGE
void ResizeWindow(HWND window, int width, int height);    // WM_GETMINMAXINFO limits, then WM_SIZE

// Control state as tests and the host read it.
struct ComboItem
{
    CStringA text;
    LPARAM data;
};
std::vector<ComboItem> GetComboItems(HWND combo);
std::vector<CStringA> GetListBoxItems(HWND listBox);
std::vector<CStringA> GetTabTexts(HWND tab);
int GetEditSelection(HWND edit, int* end);  // start of the selection, -1 when none was set
CStringA GetPickerFormat(HWND picker);
LPARAM GetButtonImage(HWND button);
