// The dialog framework over the headless window model: a window wrapper, dialog classes with
// message maps, dialog data exchange and the dialog-resizing mix-in.
#pragma once

#include "platform/eventlog.h"
#include "platform/window.h"

#include <cfloat>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace ATL {

// A thin wrapper that does not own its window: there is no destructor, copies share the same
// handle, and only DestroyWindow ends the window. The calls go to free functions, and the leading
// :: is needed because a member of the same name would otherwise hide the function.
class CWindow
{
public:
    HWND m_hWnd = nullptr;

    CWindow(HWND window = nullptr) : m_hWnd(window) {}
    CWindow& operator=(HWND window)
    {
        m_hWnd = window;
        return *this;
    }
    operator HWND() const { return m_hWnd; }

    // The former handle is simply overwritten; its window is not destroyed.
    void Attach(HWND window) { m_hWnd = window; }
    // Gives the handle away and leaves the wrapper empty, while the window lives on.
    HWND Detach()
    {
        HWND window = m_hWnd;
        m_hWnd = nullptr;
        return window;
    }
    BOOL IsWindow() const { return ::IsWindow(m_hWnd); }
    HWND GetDlgItem(int id) const { return ::GetDlgItem(m_hWnd, id); }
    HWND GetParent() const { return ::GetParent(m_hWnd); }
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return ::SendMessageA(m_hWnd, message, wParam, lParam);
    }
    BOOL SetWindowText(const CStringA& text) const { return ::SetWindowTextA(m_hWnd, text); }
    CStringA GetWindowText() const { return ::GetWindowTextA(m_hWnd); }
    BOOL ShowWindow(int command) const { return ::ShowWindow(m_hWnd, command); }
    BOOL EnableWindow(BOOL enable = TRUE) const { return ::EnableWindow(m_hWnd, enable); }
    HWND SetFocus() const { return ::SetFocus(m_hWnd); }
    BOOL GetClientRect(RECT* rect) const { return ::GetClientRect(m_hWnd, rect); }
    BOOL GetWindowRect(RECT* rect) const { return ::GetWindowRect(m_hWnd, rect); }
    BOOL MoveWindow(const RECT& rect) const
    {
        // The free function takes a width and a height, where the rectangle holds its right and
        // bottom edges.
        return ::MoveWindow(m_hWnd, rect.left, rect.top, rect.Width(), rect.Height());
    }
    BOOL CenterWindow() const { return ::CenterWindow(m_hWnd); }
    BOOL DestroyWindow()
    {
        // The handle is cleared whether or not the call succeeds. Other wrappers of the same
        // window keep their now stale handle.
        const BOOL done = ::DestroyWindow(m_hWnd);
        m_hWnd = nullptr;
        return done;
    }
    DWORD GetStyle() const { return ::GetWindowStyle(m_hWnd); }
    // Bits are removed before others are added, so a bit named in both ends up set: style 0x7 with
    // remove 0x3 and add 0x1 gives 0x5.
    void ModifyStyle(DWORD remove, DWORD add) const
    {
        ::SetWindowStyle(m_hWnd, (::GetWindowStyle(m_hWnd) & ~remove) | add);
    }
};

// Sends command and notify messages back to the control that sent them, as OCM_BASE + message.
inline bool ReflectNotifications(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    HWND child = nullptr;
    // A command from a menu or an accelerator has no control and comes with lParam 0, so there is
    // nothing to send it back to.
    if (message == WM_COMMAND && lParam != 0)
        child = reinterpret_cast<HWND>(lParam);
    else if (message == WM_NOTIFY && lParam != 0)
        child = reinterpret_cast<const NMHDR*>(lParam)->hwndFrom;
    if (!child || !::IsWindow(child))
        return false;
    // The answer is true once the message was sent, even if the control did nothing with it;
    // result is whatever the control returned.
    result = ::SendMessageA(child, OCM_BASE + message, wParam, lParam);
    return true;
}

// T provides: static const DlgTemplate& GetDialogTemplate(), and ProcessWindowMessage.
template <class T, class TBase = CWindow>
class CDialogImpl : public TBase, public IMessageHandler
{
public:
    // The derived class supplies its message map here. A nonzero return means handled, with the
    // answer in result; HandleMessage calls it with map 0.
    virtual BOOL ProcessWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                      DWORD mapId = 0) = 0;
    // Detaching comes before destroying because DestroyWindow sends messages, and at this stage
    // ProcessWindowMessage is a pure virtual function again.
    virtual ~CDialogImpl()
    {
        // The derived part is gone: the window must not reach this object any more.
        if (::IsWindow(this->m_hWnd)) {
            ::DetachWindowHandler(this->m_hWnd, this);
            ::DestroyWindow(this->m_hWnd);
        }
    }
    // m_hWnd is already null when this runs, hence the window as argument. HandleMessage touches
    // no member after the call.
    virtual void OnFinalMessage(HWND) {}

    INT_PTR DoModal(HWND parent, LPARAM initParam = 0)
    {
        // Set before the dialog exists, so that code run for WM_INITDIALOG can already rely on it.
        m_modal = true;
        const INT_PTR result = ::DialogBoxIndirectParamA(T::GetDialogTemplate(), parent, this, initParam);
        // Cleared here as well as on WM_NCDESTROY, so that no handle outlives the modal run.
        this->m_hWnd = nullptr;
        return result;
    }

    // Returns while the dialog is still open. The window is given this object as its handler, so
    // the object has to stay alive as long as the window does.
    HWND Create(HWND parent, LPARAM initParam = 0)
    {
        m_modal = false;
        return ::CreateDialogIndirectParamA(T::GetDialogTemplate(), parent, this, initParam);
    }

    BOOL EndDialog(int result) { return ::EndDialog(this->m_hWnd, result); }

    bool HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        // The handle is stored before the map runs, so that an init handler can already reach its
        // controls through the wrapper. Until then m_hWnd is not set by this class.
        if (message == WM_INITDIALOG)
            this->m_hWnd = window;
        const BOOL handled = ProcessWindowMessage(window, message, wParam, lParam, result, 0);
        // The map sees this last message while m_hWnd is still set. Only then is the handle
        // cleared and OnFinalMessage called, and the message counts as handled whatever the map
        // said.
        if (message == WM_NCDESTROY) {
            this->m_hWnd = nullptr;
            OnFinalMessage(window);
            return true;
        }
        return handled != FALSE;
    }

protected:
    bool m_modal = false;
};

}  // namespace ATL

namespace WTL {

enum _XDataType { ddxDataNull = 0, ddxDataText, ddxDataInt, ddxDataFloat, ddxDataDouble };

// What a failed validation reports.
struct _XData
{
    // Tells which member of the union may be read: DDX_UInt fills intData under ddxDataInt,
    // DDX_Float fills floatData under ddxDataDouble.
    _XDataType nDataType = ddxDataNull;
    struct IntRange
    {
        long nVal, nMin, nMax;
    };
    struct FloatRange
    {
        double nVal, nMin, nMax;
    };
    union {
        IntRange intData;
        FloatRange floatData;
    };
    // Starts the union with intData as its active member, so a fresh object holds zeros and not
    // random bytes.
    _XData() : intData{0, 0, 0} {}
};

// The direction of an exchange: loading goes from the variable to the control, saving from the
// control to the variable.
constexpr bool DDX_LOAD = false;
constexpr bool DDX_SAVE = true;

// T may provide OnDataExchangeError(UINT id, BOOL save) and
// OnDataValidateError(UINT id, BOOL save, _XData& data).
template <class T>
class CWinDataExchange
{
public:
    // The default answers to a failed exchange: a beep and the focus into the control.
    void OnDataExchangeError(UINT id, BOOL /*save*/)
    {
        ::MessageBeep(0xFFFFFFFFu);
        ::SetFocus(Self().GetDlgItem(static_cast<int>(id)));
    }
    // The exchange functions call this through Self(), so a function of the same name in T takes
    // its place without being virtual. This default ignores the range in data.
    void OnDataValidateError(UINT id, BOOL /*save*/, _XData& /*data*/)
    {
        ::MessageBeep(0xFFFFFFFFu);
        ::SetFocus(Self().GetDlgItem(static_cast<int>(id)));
    }

    BOOL DDX_Text(UINT id, CStringA& text, BOOL save)
    {
        HWND control = Self().GetDlgItem(static_cast<int>(id));
        if (save)
            text = ::GetWindowTextA(control);
        else
            ::SetWindowTextA(control, text);
        return TRUE;
    }

    BOOL DDX_Control_Handle(UINT id, HWND& window, BOOL /*save*/)
    {
        // The handle is looked up only when it is null, in both directions. One kept from an
        // earlier window must be set to null before it can be found again.
        if (!window)
            window = Self().GetDlgItem(static_cast<int>(id));
        return TRUE;
    }

    // An unsigned whole number; with validate, within min and max.
    BOOL DDX_UInt(UINT id, UINT& value, BOOL save, bool validate = false, UINT min = 0, UINT max = 0)
    {
        HWND control = Self().GetDlgItem(static_cast<int>(id));
        if (!save) {
            ::SetWindowTextA(control, std::to_string(value));
        } else {
            const CStringA text = ::GetWindowTextA(control);
            UINT parsed = 0;
            if (!ParseUnsigned(text, parsed)) {
                value = 0;  // a failed number leaves 0 behind
                Self().OnDataExchangeError(id, save);
                return FALSE;
            }
            value = parsed;
        }
        // The range is checked in both directions, after the value has moved. With 1 to 100
        // allowed, saving "250" leaves 250 in value and returns FALSE; loading 250 shows it first
        // and then reports it.
        if (validate && (value < min || value > max)) {
            _XData data;
            data.nDataType = ddxDataInt;
            data.intData = {static_cast<long>(value), static_cast<long>(min), static_cast<long>(max)};
            Self().OnDataValidateError(id, save, data);
            return FALSE;
        }
        return TRUE;
    }

    BOOL DDX_Float(UINT id, double& value, BOOL save, bool validate = false, double min = 0, double max = 0,
                   int precision = DBL_DIG)
    {
        HWND control = Self().GetDlgItem(static_cast<int>(id));
        if (!save) {
            char buffer[64];
            // The precision counts significant digits, not decimals: with 3, the value 2.71828
            // appears as "2.72".
            std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
            ::SetWindowTextA(control, buffer);
        } else {
            const CStringA text = ::GetWindowTextA(control);
            double parsed = 0;
            // Unlike in DDX_UInt, a text that is no number leaves value as it was.
            if (!ParseDouble(text, parsed)) {
                Self().OnDataExchangeError(id, save);
                return FALSE;
            }
            value = parsed;
        }
        if (validate && (value < min || value > max)) {
            _XData data;
            data.nDataType = ddxDataDouble;
            data.floatData = {value, min, max};
            Self().OnDataValidateError(id, save, data);
            return FALSE;
        }
        return TRUE;
    }

    // The state is the button's own check value, so a three-state box can also give
    // BST_INDETERMINATE, which is 2.
    BOOL DDX_Check(UINT id, int& state, BOOL save)
    {
        HWND control = Self().GetDlgItem(static_cast<int>(id));
        if (save)
            state = static_cast<int>(::SendMessageA(control, BM_GETCHECK, 0, 0));
        else
            ::SendMessageA(control, BM_SETCHECK, static_cast<WPARAM>(state), 0);
        return TRUE;
    }

    // The group of radio buttons that starts at firstId and runs over the following ids.
    BOOL DDX_Radio(UINT firstId, int& index, BOOL save)
    {
        // Stays -1 when no button is checked. On loading, an index of -1 clears the whole group.
        if (save)
            index = -1;
        int i = 0;
        // The ids must follow one another without a gap, as the first missing id ends the group.
        // With buttons 100 to 102 and 101 checked, index becomes 1.
        for (HWND button = Self().GetDlgItem(static_cast<int>(firstId)); button;
             button = Self().GetDlgItem(static_cast<int>(firstId) + (++i))) {
            if ((::GetWindowStyle(button) & BS_TYPEMASK) != BS_AUTORADIOBUTTON &&
                (::GetWindowStyle(button) & BS_TYPEMASK) != BS_RADIOBUTTON)
                break;
            // The first button may carry WS_GROUP itself, since that style marks the start of a
            // group; on a later button it means that the next group begins.
            if (i > 0 && (::GetWindowStyle(button) & WS_GROUP))
                break;
            if (save) {
                // The loop goes on after a hit, so if several buttons are checked the last one
                // wins.
                if (::SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED)
                    index = i;
            } else {
                ::SendMessageA(button, BM_SETCHECK, i == index ? BST_CHECKED : BST_UNCHECKED, 0);
            }
        }
        return TRUE;
    }

    static bool ParseUnsigned(const CStringA& text, UINT& out)
    {
        std::size_t i = 0;
        while (i < text.size() && text[i] == ' ')
            ++i;
        std::size_t end = text.size();
        while (end > i && text[end - 1] == ' ')
            --end;
        // An empty text or one of blanks only is no number; out is written only on success.
        if (i == end)
            return false;
        unsigned long long value = 0;
        for (std::size_t j = i; j < end; ++j) {
            if (text[j] < '0' || text[j] > '9')
                return false;
            value = value * 10 + static_cast<unsigned>(text[j] - '0');
            // Checked after every digit, so the 64-bit sum cannot overflow however long the text
            // is: "4294967295" passes and "4294967296" fails.
            if (value > 0xFFFFFFFFull)
                return false;
        }
        out = static_cast<UINT>(value);
        return true;
    }

    // One decimal number with blanks or tabs around it, read from at most 31 characters; a
    // result of 0 counts only when the number is written with a leading "0".
    static bool ParseDouble(const CStringA& text, double& out)
    {
        const std::string limited = text.substr(0, 31);
        std::size_t i = 0;
        while (i < limited.size() && (limited[i] == ' ' || limited[i] == '\t'))
            ++i;
        const char* begin = limited.c_str() + i;
        // The check stops at the first blank, because what follows the number is judged after
        // strtod: in "2.5 mm" the "m" is refused there.
        for (const char* c = begin; *c && *c != ' ' && *c != '\t'; ++c) {
            if (!std::strchr("0123456789+-.eE", *c))
                return false;  // no "inf", "nan" or hexadecimal forms
        }
        char* end = nullptr;
        const double value = std::strtod(begin, &end);
        if (end == begin)
            return false;
        while (*end == ' ' || *end == '\t')
            ++end;
        // Anything left over fails, such as the "e" of "1e", where strtod reads only the 1. The
        // comparison of value with itself is true only for a NaN.
        if (*end != '\0' || value != value)
            return false;
        // So "0" and "0.0" are accepted, while "-0" and ".0" are not.
        if (value == 0 && *begin != '0')
            return false;
        out = value;
        return true;
    }

private:
    // The cast holds only if T derives from CWinDataExchange<T>, which also lets T's own handlers
    // be found at compile time.
    T& Self() { return static_cast<T&>(*this); }
};

constexpr DWORD DLSZ_SIZE_X = 0x00000001;
constexpr DWORD DLSZ_SIZE_Y = 0x00000002;
constexpr DWORD DLSZ_MOVE_X = 0x00000004;
constexpr DWORD DLSZ_MOVE_Y = 0x00000008;
constexpr DWORD DLSZ_REPAINT = 0x00000010;

// One row of T's table: a control and the DLSZ flags, joined with |, that say how it follows the
// dialog's size.
struct _AtlDlgResizeMap
{
    int m_nCtlID;
    DWORD m_dwResizeFlags;
};

// The id of the size gripper that the mix-in adds.
constexpr int ATL_IDW_SIZE_GRIP = 0xE817;

// T provides: static const std::vector<_AtlDlgResizeMap>& GetDlgResizeMap().
template <class T>
class CDialogResize
{
public:
    // Call it once the window and its controls exist and stand at their designed places, for
    // example on WM_INITDIALOG: the sizes measured here are the base for every later layout.
    void DlgResize_Init(bool addGripper = true, bool useMinTrackSize = true, DWORD forceStyle = WS_CLIPCHILDREN)
    {
        T& self = static_cast<T&>(*this);
        self.ModifyStyle(0, forceStyle);
        RECT client{};
        self.GetClientRect(&client);
        m_initialSize = SIZE{client.Width(), client.Height()};
        m_useMinTrackSize = useMinTrackSize;
        if (useMinTrackSize) {
            RECT window{};
            // The whole window is measured, not the client area, because ptMinTrackSize includes
            // the frame. The dialog can then not be dragged smaller than it started.
            self.GetWindowRect(&window);
            m_minTrackSize = POINT{window.Width(), window.Height()};
        }
        // A control that already has the gripper's id is left alone, so a second call adds no
        // second gripper.
        if (addGripper && !::GetDlgItem(self.m_hWnd, ATL_IDW_SIZE_GRIP)) {
            const int side = 14;
            m_gripper = ::CreateWindowExA(0, "ScrollBar", "", WS_CHILD | WS_VISIBLE, client.right - side,
                                          client.bottom - side, side, side, self.m_hWnd, ATL_IDW_SIZE_GRIP);
        }
        // Cleared first, so that another call measures the controls afresh instead of listing them
        // twice.
        m_controls.clear();
        for (const _AtlDlgResizeMap& entry : T::GetDlgResizeMap()) {
            HWND control = ::GetDlgItem(self.m_hWnd, entry.m_nCtlID);
            RECT rect{};
            // Ids without a control are left out of the list, so T's table may name controls that
            // this dialog lacks.
            if (control && ::GetWindowRect(control, &rect))
                m_controls.push_back(Placed{entry, rect});
        }
    }

    // The resizing part of a message map: WM_SIZE and WM_GETMINMAXINFO.
    bool ProcessDlgResizeMessage(UINT message, WPARAM /*wParam*/, LPARAM lParam, LRESULT& result)
    {
        T& self = static_cast<T&>(*this);
        if (message == WM_GETMINMAXINFO) {
            // With no minimum kept, the message counts as not handled and result stays untouched.
            if (!m_useMinTrackSize)
                return false;
            auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
            info->ptMinTrackSize = m_minTrackSize;
            result = 0;
            return true;
        }
        if (message == WM_SIZE) {
            RECT client{};
            self.GetClientRect(&client);
            // Growth is counted from the first size, not from the last WM_SIZE, so repeated
            // resizing does not add up errors and going back to the first size restores the first
            // layout.
            const int dx = client.Width() - m_initialSize.cx;
            const int dy = client.Height() - m_initialSize.cy;
            for (const Placed& placed : m_controls) {
                // The control is looked up again each time, as it may have been destroyed since
                // DlgResize_Init.
                HWND control = ::GetDlgItem(self.m_hWnd, placed.entry.m_nCtlID);
                if (!control)
                    continue;
                RECT rect = placed.initial;
                const DWORD flags = placed.entry.m_dwResizeFlags;
                // Example: the client grew from 300 to 340, so dx is 40. A control spanning 10 to
                // 90 becomes 10 to 130 with DLSZ_SIZE_X and 50 to 130 with DLSZ_MOVE_X.
                if (flags & DLSZ_SIZE_X)
                    rect.right += dx;
                if (flags & DLSZ_SIZE_Y)
                    rect.bottom += dy;
                if (flags & DLSZ_MOVE_X) {
                    rect.left += dx;
                    rect.right += dx;
                }
                if (flags & DLSZ_MOVE_Y) {
                    rect.top += dy;
                    rect.bottom += dy;
                }
                ::MoveWindow(control, rect.left, rect.top, rect.Width(), rect.Height());
            }
            // The gripper is not in the list of controls: it keeps its own size and is set into
            // the bottom right corner of the client area.
            if (m_gripper && ::IsWindow(m_gripper)) {
                RECT grip{};
                ::GetWindowRect(m_gripper, &grip);
                ::MoveWindow(m_gripper, client.right - grip.Width(), client.bottom - grip.Height(), grip.Width(),
                             grip.Height());
            }
            result = 0;
            return true;
        }
        return false;
    }

    bool HasGripper() const { return m_gripper != nullptr; }

private:
    // A table row with the control's rectangle as measured by DlgResize_Init. It is never updated,
    // since each layout starts from it.
    struct Placed
    {
        _AtlDlgResizeMap entry;
        RECT initial;
    };
    SIZE m_initialSize;
    POINT m_minTrackSize;
    bool m_useMinTrackSize = false;
    // Set only for a gripper created by DlgResize_Init. One that the dialog brought along is not
    // recorded, so it is not moved here and HasGripper does not count it.
    HWND m_gripper = nullptr;
    std::vector<Placed> m_controls;
};

}  // namespace WTL
