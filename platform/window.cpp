/*
 * Models a tree of windows in memory and answers a subset of the Win32 window API on it, including
 * the behaviour of the common control classes. SendMessageA is a direct call: a message goes to
 * the subclasses, then to the window's handler, and what neither consumes ends in DefaultProc,
 * which keeps the control state. A handle is the address of a Window and counts only while that
 * address is in the live set, so code looks it up again after a call that may have run a handler.
 * Modal dialogs are driven by a queue of responders that must be filled before the dialog opens.
 * The state is global and has no locks, so calls must not overlap between threads.
 */
#include "platform/window.h"

#include "platform/strutil.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <memory>
#include <unordered_set>

namespace {

// One struct serves all classes; the class-specific fields below simply stay at their defaults
// elsewhere. A Window lives from CreateWindowObject to DestroyWindow, and the Window pointers
// inside it own nothing.
struct Window
{
    CStringA className;
    CStringA text;
    // The WS_VISIBLE and WS_DISABLED bits in here go stale after ShowWindow or EnableWindow;
    // visible and enabled hold the truth.
    DWORD style = 0;
    DWORD exStyle = 0;
    int id = 0;
    RECT rect;
    Window* parent = nullptr;
    // In creation order, which carries meaning: it decides radio groups, the first tab stop and
    // the automatic buddy.
    std::vector<Window*> children;
    bool enabled = true;
    bool visible = false;
    IMessageHandler* handler = nullptr;
    // Oldest first; SendMessageA walks it from the back, so the newest subclass sees a message
    // first.
    std::vector<IMessageHandler*> subclasses;

    // Dialogs.
    // Tells this window from a later one made at the same address after it was freed.
    std::uint64_t serial = 0;

    bool isDialog = false;
    // Set by EndDialog to stop the modal loop; the window itself lives on until that loop destroys
    // it.
    bool ended = false;
    INT_PTR dialogResult = 0;

    // Buttons.
    int check = BST_UNCHECKED;
    LPARAM image = 0;
    // Edits.
    int selStart = -1, selEnd = -1;
    // Combo and list boxes.
    std::vector<ComboItem> items;
    int curSel = -1;
    // Date-time pickers.
    SYSTEMTIME time{};
    // False is the picker's "no date" state, which can be entered only with DTS_SHOWNONE.
    bool timeValid = true;
    CStringA format;
    // Up-down controls.
    int low = 0, high = 100, pos = 0;
    Window* buddy = nullptr;
    // Tab controls.
    std::vector<CStringA> tabs;
    int tabSel = -1;
};

// A function-local static is built on first use, so it is ready even if another static initialiser
// creates a window.
std::unordered_set<Window*>& LiveWindows()
{
    static std::unordered_set<Window*> live;
    return live;
}

// Looks up the address without reading through it, so a stale handle may be passed in. It cannot
// tell a freed window from a new one at the same address; where that matters, compare serial as
// well.
Window* FromHandle(HWND handle)
{
    auto* w = static_cast<Window*>(handle);
    return w && LiveWindows().count(w) ? w : nullptr;
}

HWND ToHandle(Window* w) { return static_cast<HWND>(w); }

// Null or a live window: DestroyWindow clears it when the focused window goes.
Window* g_focus = nullptr;
// Innermost dialog last.
std::vector<Window*> g_modalStack;
std::deque<ModalResponder> g_responders;

bool IsClass(const Window* w, const char* name)
{
    return CompareNoCase(w->className, name) == 0;
}

// Gives a name that differs only in case the spelling of its constant, because CreateWindowObject
// compares class names with ==. An unknown name is kept as it came.
CStringA CanonicalClassName(const char* name)
{
    static const char* const known[] = {kClassButton,   kClassEdit,         kClassStatic,
                                        kClassComboBox, kClassListBox,      kClassDateTimePick,
                                        kClassUpDown,   kClassTabControl,   kClassDialog};
    for (const char* k : known) {
        if (CompareNoCase(name, k) == 0)
            return k;
    }
    return name;
}

// Sends WM_COMMAND with the id in the low word and the code in the high word. The parent's handler
// runs before this returns and may destroy w, so make the call the last use of w.
void Notify(Window* w, UINT code)
{
    if (w->parent)
        SendMessageA(ToHandle(w->parent), WM_COMMAND, MAKEWPARAM(static_cast<UINT>(w->id), code),
                     reinterpret_cast<LPARAM>(ToHandle(w)));
}

// Returns the parent's answer, or 0 without a parent. Callers with a larger notification pass its
// embedded header, from which the receiver gets back to the whole struct.
LRESULT NotifyHeader(Window* w, UINT code, NMHDR* header)
{
    if (!w->parent)
        return 0;
    header->hwndFrom = ToHandle(w);
    header->idFrom = static_cast<UINT_PTR>(w->id);
    header->code = code;
    return SendMessageA(ToHandle(w->parent), WM_NOTIFY, static_cast<WPARAM>(w->id), reinterpret_cast<LPARAM>(header));
}

SYSTEMTIME CurrentLocalTime()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    SYSTEMTIME st{};
    // std::tm counts years from 1900 and months from 0. The milliseconds stay 0.
    st.wYear = static_cast<WORD>(local.tm_year + 1900);
    st.wMonth = static_cast<WORD>(local.tm_mon + 1);
    st.wDay = static_cast<WORD>(local.tm_mday);
    st.wDayOfWeek = static_cast<WORD>(local.tm_wday);
    st.wHour = static_cast<WORD>(local.tm_hour);
    st.wMinute = static_cast<WORD>(local.tm_min);
    st.wSecond = static_cast<WORD>(local.tm_sec);
    return st;
}

bool IsValidSystemTime(const SYSTEMTIME& st)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month has to be checked before it indexes days below.
    if (st.wYear < 1601 || st.wYear > 30827 || st.wMonth < 1 || st.wMonth > 12 || st.wDay < 1)
        return false;
    // Gregorian rule: 2000 is a leap year through the 400 test, so 29 February passes; 1900 fails
    // both halves and the limit stays 28. wDayOfWeek is not checked.
    const bool leap = (st.wYear % 4 == 0 && st.wYear % 100 != 0) || st.wYear % 400 == 0;
    const int limit = days[st.wMonth - 1] + (st.wMonth == 2 && leap ? 1 : 0);
    return st.wDay <= limit && st.wHour < 24 && st.wMinute < 60 && st.wSecond < 60 && st.wMilliseconds < 1000;
}

// Radio buttons of one group: the run of auto radio buttons around w among its siblings.
void CheckRadioInGroup(Window* w)
{
    // Without a parent there are no siblings to clear.
    if (!w->parent) {
        w->check = BST_CHECKED;
        return;
    }
    auto& siblings = w->parent->children;
    auto it = std::find(siblings.begin(), siblings.end(), w);
    auto isRadio = [](const Window* s) {
        return IsClass(s, kClassButton) && (s->style & BS_TYPEMASK) == BS_AUTORADIOBUTTON;
    };
    // Back up to the button that opens the group, then go forward until the next WS_GROUP or the
    // first sibling that is no auto radio button. With A (WS_GROUP), B, C (WS_GROUP) and a click
    // on B, the walk starts at A, clears it, checks B and stops before C.
    auto first = it;
    while (first != siblings.begin() && !((*first)->style & WS_GROUP) && isRadio(*(first - 1)))
        --first;
    for (auto i = first; i != siblings.end() && isRadio(*i); ++i) {
        if (i != first && ((*i)->style & WS_GROUP))
            break;
        (*i)->check = (*i == w) ? BST_CHECKED : BST_UNCHECKED;
    }
}

void SetBuddyNumber(Window* updown)
{
    // The number goes through SetWindowTextA, so an edit used as buddy sends EN_CHANGE to its
    // parent as for any other text.
    if (updown->buddy && (updown->style & UDS_SETBUDDYINT))
        SetWindowTextA(ToHandle(updown->buddy), std::to_string(updown->pos));
}

int ComboInsertIndex(const Window* w, const CStringA& text)
{
    if (!(w->style & CBS_SORT))
        return static_cast<int>(w->items.size());
    // The <= steps past equal texts, so duplicates keep their order of insertion: "b" added to a,
    // B, c skips a and B and lands at index 2.
    int i = 0;
    while (i < static_cast<int>(w->items.size()) && CompareNoCase(w->items[static_cast<std::size_t>(i)].text, text) <= 0)
        ++i;
    return i;
}

// Last stop of a message that no handler consumed. The first switch holds for all classes; after
// it the class decides, and a message the class does not know gives 0.
LRESULT DefaultProc(Window* w, UINT message, WPARAM wParam, LPARAM lParam)
{
    const HWND handle = ToHandle(w);
    switch (message) {
    case WM_SETTEXT:
        // Stored before the notification, so a parent that reads the text in EN_CHANGE gets the
        // new one.
        w->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        if (IsClass(w, kClassEdit))
            Notify(w, EN_CHANGE);  // a text set by the program notifies too
        return TRUE;
    case WM_CLOSE:
        // Closing a dialog becomes a click on Cancel, sent through SendMessageA so that the
        // dialog's handler decides what happens. Other windows ignore WM_CLOSE here.
        if (w->isDialog)
            SendMessageA(handle, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return 0;
    default:
        break;
    }

    if (IsClass(w, kClassEdit)) {
        if (message == EM_SETSEL) {
            // Both ends are kept as given, without clamping to the text. The cast through a signed
            // type brings a -1 in wParam back as -1.
            w->selStart = static_cast<int>(static_cast<std::intptr_t>(wParam));
            w->selEnd = static_cast<int>(lParam);
        }
        return 0;
    }
    if (IsClass(w, kClassButton)) {
        switch (message) {
        case BM_GETCHECK: return w->check;
        case BM_SETCHECK: w->check = static_cast<int>(wParam); return 0;
        case BM_SETIMAGE: {
            // The previous image goes back to the caller; nothing is released here.
            const LRESULT old = w->image;
            w->image = lParam;
            return old;
        }
        case BM_CLICK: {
            if (!w->enabled)
                return 0;
            // The check state changes before BN_CLICKED goes out, so the parent reads the new one.
            // Three-state boxes cycle 0, 1, 2, 0; types not listed, such as a plain push button,
            // only notify.
            const DWORD type = w->style & BS_TYPEMASK;
            if (type == BS_AUTOCHECKBOX)
                w->check = w->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
            else if (type == BS_AUTO3STATE)
                w->check = (w->check + 1) % 3;
            else if (type == BS_AUTORADIOBUTTON)
                CheckRadioInGroup(w);
            Notify(w, BN_CLICKED);
            return 0;
        }
        default: return 0;
        }
    }
    // Both classes share the item list and the cases below; they part only on insertion, where a
    // list box always appends.
    if (IsClass(w, kClassComboBox) || IsClass(w, kClassListBox)) {
        const bool combo = IsClass(w, kClassComboBox);
        const int count = static_cast<int>(w->items.size());
        // A caller's -1 arrives as a huge unsigned wParam; the signed cast restores it, so the
        // range checks catch it.
        const int index = static_cast<int>(static_cast<std::intptr_t>(wParam));
        switch (message) {
        case CB_ADDSTRING:
        case LB_ADDSTRING: {
            const CStringA text = lParam ? reinterpret_cast<const char*>(lParam) : "";
            const int at = combo ? ComboInsertIndex(w, text) : count;
            w->items.insert(w->items.begin() + at, ComboItem{text, 0});
            return at;
        }
        case CB_DELETESTRING:
            if (index < 0 || index >= count)
                return CB_ERR;
            w->items.erase(w->items.begin() + index);
            if (w->curSel == index)
                w->curSel = -1;
            // count was taken before the erase, so this is the number of items left: 2 after
            // deleting one of 3.
            return count - 1;
        case CB_RESETCONTENT:
        case LB_RESETCONTENT:
            w->items.clear();
            w->curSel = -1;
            return 0;
        case CB_GETCOUNT:
        case LB_GETCOUNT: return count;
        case CB_GETCURSEL: return w->curSel;
        case CB_SETCURSEL:
            // An index out of range, -1 included, clears the selection and still reports CB_ERR.
            // The parent is not notified here; ChooseComboItem does that.
            if (index < 0 || index >= count) {
                w->curSel = -1;
                return CB_ERR;
            }
            w->curSel = index;
            return index;
        case CB_GETITEMDATA:
            return index >= 0 && index < count ? w->items[static_cast<std::size_t>(index)].data : CB_ERR;
        case CB_SETITEMDATA:
            if (index < 0 || index >= count)
                return CB_ERR;
            w->items[static_cast<std::size_t>(index)].data = lParam;
            return 0;
        case CB_GETLBTEXT:
        case LB_GETTEXT:
            // lParam is a CStringA* here: the model has no fixed-size buffers.
            if (index < 0 || index >= count || !lParam)
                return CB_ERR;
            *reinterpret_cast<CStringA*>(lParam) = w->items[static_cast<std::size_t>(index)].text;
            // The length in characters, without a terminator.
            return static_cast<LRESULT>(w->items[static_cast<std::size_t>(index)].text.size());
        default: return 0;
        }
    }
    if (IsClass(w, kClassDateTimePick)) {
        switch (message) {
        case DTM_GETSYSTEMTIME:
            // In the "no date" state the caller's struct is left untouched, so the return value
            // must be checked before using it.
            if (!w->timeValid)
                return GDT_NONE;
            if (lParam)
                *reinterpret_cast<SYSTEMTIME*>(lParam) = w->time;
            return GDT_VALID;
        case DTM_SETSYSTEMTIME:
            if (wParam == GDT_NONE) {
                if (!(w->style & DTS_SHOWNONE))
                    return FALSE;
                // Only the flag changes; w->time keeps the last date.
                w->timeValid = false;
                return TRUE;
            }
            // A refused date leaves the old value and state in place. The null test must precede
            // the validation, which reads through lParam.
            if (wParam != GDT_VALID || !lParam || !IsValidSystemTime(*reinterpret_cast<SYSTEMTIME*>(lParam)))
                return FALSE;
            w->time = *reinterpret_cast<SYSTEMTIME*>(lParam);
            w->timeValid = true;
            return TRUE;
        case DTM_SETFORMATA:
            w->format = lParam ? reinterpret_cast<const char*>(lParam) : "";
            return TRUE;
        default: return 0;
        }
    }
    if (IsClass(w, kClassUpDown)) {
        switch (message) {
        case UDM_SETRANGE32:
            w->low = static_cast<int>(static_cast<std::intptr_t>(wParam));
            w->high = static_cast<int>(lParam);
            return 0;
        case UDM_SETPOS32: {
            const int old = w->pos;
            // The range may be given upside down, while std::clamp needs low <= high. With low 10,
            // high 0 and a request for 15 the bounds become 0 and 10, and the position 10.
            w->pos = std::clamp(static_cast<int>(lParam), std::min(w->low, w->high), std::max(w->low, w->high));
            SetBuddyNumber(w);
            return old;
        }
        case UDM_GETPOS32:
            // The buddy's text wins over pos, since the text may have been changed without going
            // through the control. atoi reads "12abc" as 12 and text without a leading number as
            // 0; the range is not applied to the result.
            if (w->buddy && LiveWindows().count(w->buddy))
                return std::atoi(w->buddy->text.c_str());
            return w->pos;
        default: return 0;
        }
    }
    if (IsClass(w, kClassTabControl)) {
        const int count = static_cast<int>(w->tabs.size());
        const int index = static_cast<int>(static_cast<std::intptr_t>(wParam));
        switch (message) {
        case TCM_INSERTITEMA: {
            const auto* item = reinterpret_cast<const TCITEMA*>(lParam);
            const CStringA text = item && (item->mask & TCIF_TEXT) && item->pszText ? item->pszText : "";
            // An index past the end appends, and a negative one inserts at the front.
            const int at = std::clamp(index, 0, count);
            w->tabs.insert(w->tabs.begin() + at, text);
            // The first tab becomes the selected one. Later insertions at or before the selection
            // move it along: with A, B and B selected (1), a tab inserted at 0 makes it 2, still
            // B.
            if (w->tabSel < 0)
                w->tabSel = 0;
            else if (at <= w->tabSel)
                ++w->tabSel;
            return at;
        }
        case TCM_GETITEMCOUNT: return count;
        case TCM_GETCURSEL: return w->tabSel;
        case TCM_SETCURSEL: {
            const int old = w->tabSel;
            // A bad index leaves the selection alone, unlike CB_SETCURSEL. No notification is
            // sent; ClickTab adds those.
            if (index < 0 || index >= count)
                return -1;
            w->tabSel = index;
            return old;
        }
        case TCM_DELETEALLITEMS:
            w->tabs.clear();
            w->tabSel = -1;
            return TRUE;
        default: return 0;
        }
    }
    return 0;
}

// Builds and registers the window without sending it a message, so the caller chooses when a
// handler first hears of it. The parent must be null or live.
Window* CreateWindowObject(DWORD exStyle, const char* className, const char* text, DWORD style, RECT rect,
                           Window* parent, int id, IMessageHandler* handler)
{
    auto owned = std::make_unique<Window>();
    Window* w = owned.get();
    w->className = CanonicalClassName(className ? className : "");
    w->text = text ? text : "";
    w->style = style;
    w->exStyle = exStyle;
    w->id = id;
    w->rect = rect;
    w->parent = parent;
    w->enabled = !(style & WS_DISABLED);
    w->visible = (style & WS_VISIBLE) != 0;
    w->handler = handler;
    w->isDialog = w->className == kClassDialog;
    if (w->className == kClassDateTimePick)
        w->time = CurrentLocalTime();
    // The buddy is the sibling created just before, so this has to run before w joins the
    // children; afterwards back() would be w itself.
    if (w->className == kClassUpDown && (style & UDS_AUTOBUDDY) && parent && !parent->children.empty())
        w->buddy = parent->children.back();
    static std::uint64_t s_nextSerial = 0;
    // Starts at 1 and is never reused, which leaves 0 free to mean "no window".
    w->serial = ++s_nextSerial;
    // From here the live set holds the window, and DestroyWindow is what deletes it.
    LiveWindows().insert(owned.release());
    if (parent)
        parent->children.push_back(w);
    return w;
}

}  // namespace

// Horizontal dialog units are quarters and vertical ones eighths of a character cell, here 6 by 13
// pixels. Division truncates: 50 units across give 75 pixels, 14 units down give 22 (from 22.75).
int DialogUnitsToPixelsX(int units) { return units * 6 / 4; }
int DialogUnitsToPixelsY(int units) { return units * 13 / 8; }

HWND CreateWindowExA(DWORD exStyle, const char* className, const char* text, DWORD style, int x, int y,
                     int width, int height, HWND parent, int id, IMessageHandler* handler)
{
    Window* parentWindow = FromHandle(parent);
    // A stale parent is an error; only a null one asks for a top-level window.
    if (parent && !parentWindow)
        return nullptr;
    Window* w = CreateWindowObject(exStyle, className, text, style, RECT{x, y, x + width, y + height}, parentWindow,
                                   id, handler);
    SendMessageA(ToHandle(w), WM_CREATE, 0, 0);
    // The handler may have destroyed the window during WM_CREATE, so the handle is looked up
    // again. The handler's result for that message is not used.
    return FromHandle(ToHandle(w)) ? ToHandle(w) : nullptr;
}

// The window hears WM_DESTROY before its children and WM_NCDESTROY after they are gone. Either
// message can run a handler that destroys this same window; the repeated lookups then end the work
// with TRUE instead of touching freed memory.
BOOL DestroyWindow(HWND handle)
{
    Window* w = FromHandle(handle);
    if (!w)
        return FALSE;
    SendMessageA(handle, WM_DESTROY, 0, 0);
    // The handle is tested first because w->children may only be read while w lives. Each nested
    // call unlinks its child, so the list shrinks until it is empty.
    while (FromHandle(handle) && !w->children.empty())
        DestroyWindow(ToHandle(w->children.back()));
    if (!FromHandle(handle))
        return TRUE;
    SendMessageA(handle, WM_NCDESTROY, 0, 0);
    if (!FromHandle(handle))
        return TRUE;
    // Before the delete, each list or pointer that may still name w has to be cleared: siblings,
    // buddies, focus and modal stack. A new Window pointer kept elsewhere needs a step here too.
    if (w->parent) {
        auto& siblings = w->parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), w), siblings.end());
    }
    for (Window* other : LiveWindows()) {
        if (other->buddy == w)
            other->buddy = nullptr;
    }
    if (g_focus == w)
        g_focus = nullptr;
    g_modalStack.erase(std::remove(g_modalStack.begin(), g_modalStack.end(), w), g_modalStack.end());
    LiveWindows().erase(w);
    delete w;
    return TRUE;
}

BOOL IsWindow(HWND handle) { return FromHandle(handle) != nullptr; }

LRESULT SendMessageA(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* w = FromHandle(handle);
    if (!w)
        return 0;
    LRESULT result = 0;
    // A copy, because a handler may subclass or unsubclass during the walk and so invalidate the
    // iterators. Such a change takes effect with the next message.
    const std::vector<IMessageHandler*> subclasses = w->subclasses;
    for (auto it = subclasses.rbegin(); it != subclasses.rend(); ++it) {
        // True means consumed, and result is the answer. After false the handle is checked again,
        // since the handler may have destroyed the window and w would dangle.
        if ((*it)->HandleMessage(handle, message, wParam, lParam, result))
            return result;
        if (!FromHandle(handle))
            return 0;
    }
    // Read only now, so a handler that a subclass has just detached is not called.
    if (w->handler) {
        if (w->handler->HandleMessage(handle, message, wParam, lParam, result))
            return result;
        if (!FromHandle(handle))
            return 0;
    }
    return DefaultProc(w, message, wParam, lParam);
}

// Windows keep raw handler pointers, so a handler that dies before its window has to be taken out
// first. This removes it in both roles, as main handler and as subclass.
void DetachWindowHandler(HWND handle, IMessageHandler* handler)
{
    if (Window* w = FromHandle(handle)) {
        if (w->handler == handler)
            w->handler = nullptr;
        w->subclasses.erase(std::remove(w->subclasses.begin(), w->subclasses.end(), handler), w->subclasses.end());
    }
}

void SubclassWindow(HWND handle, IMessageHandler* handler)
{
    // Duplicates are kept: a handler added twice is called twice, and UnsubclassWindow removes
    // both entries at once.
    if (Window* w = FromHandle(handle))
        w->subclasses.push_back(handler);
}

void UnsubclassWindow(HWND handle, IMessageHandler* handler)
{
    if (Window* w = FromHandle(handle))
        w->subclasses.erase(std::remove(w->subclasses.begin(), w->subclasses.end(), handler), w->subclasses.end());
}

HWND GetParent(HWND handle)
{
    Window* w = FromHandle(handle);
    return w ? ToHandle(w->parent) : nullptr;
}

// A null parent makes the window top-level. The window goes to the end of the new parent's
// children, even if that is the old parent, and its rectangle is not converted. Null is returned
// both on failure and when there was no parent before.
HWND SetParent(HWND handle, HWND parent)
{
    Window* w = FromHandle(handle);
    Window* p = FromHandle(parent);
    if (!w || (parent && !p))
        return nullptr;
    Window* old = w->parent;
    if (old) {
        auto& siblings = old->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), w), siblings.end());
    }
    w->parent = p;
    if (p)
        p->children.push_back(w);
    return ToHandle(old);
}

HWND GetDlgItem(HWND dialog, int id)
{
    Window* w = FromHandle(dialog);
    if (!w)
        return nullptr;
    // Direct children only; with duplicate ids the earliest in the list wins.
    for (Window* child : w->children) {
        if (child->id == id)
            return ToHandle(child);
    }
    return nullptr;
}

int GetDlgCtrlID(HWND handle)
{
    Window* w = FromHandle(handle);
    return w ? w->id : 0;
}

std::vector<HWND> GetChildWindows(HWND handle)
{
    // A copy, so the caller may destroy windows while going through it.
    std::vector<HWND> out;
    if (Window* w = FromHandle(handle)) {
        for (Window* child : w->children)
            out.push_back(ToHandle(child));
    }
    return out;
}

CStringA GetClassNameA(HWND handle)
{
    Window* w = FromHandle(handle);
    return w ? w->className : CStringA();
}

DWORD GetWindowStyle(HWND handle)
{
    Window* w = FromHandle(handle);
    if (!w)
        return 0;
    // Rebuilds the two state bits from the flags: a window created with WS_VISIBLE and then hidden
    // still has the bit in w->style but not in the result.
    DWORD style = w->style & ~(WS_VISIBLE | WS_DISABLED);
    if (w->visible)
        style |= WS_VISIBLE;
    if (!w->enabled)
        style |= WS_DISABLED;
    return style;
}

void SetWindowStyle(HWND handle, DWORD style)
{
    if (Window* w = FromHandle(handle)) {
        w->style = style;
        // The flags must follow the new style, or GetWindowStyle would go on reporting the old
        // state.
        w->visible = (style & WS_VISIBLE) != 0;
        w->enabled = !(style & WS_DISABLED);
    }
}

DWORD GetWindowExStyle(HWND handle)
{
    Window* w = FromHandle(handle);
    return w ? w->exStyle : 0;
}

BOOL SetWindowTextA(HWND handle, const CStringA& text)
{
    if (!FromHandle(handle))
        return FALSE;
    // Sent as a message so that handlers can see or replace it; the result is theirs if one
    // consumes it.
    return static_cast<BOOL>(SendMessageA(handle, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str())));
}

CStringA GetWindowTextA(HWND handle)
{
    Window* w = FromHandle(handle);
    if (!w)
        return CStringA();
    // A combo box shows its selected item, so its own text field is ignored here; with no
    // selection the result is empty.
    if (IsClass(w, kClassComboBox))
        return w->curSel >= 0 ? w->items[static_cast<std::size_t>(w->curSel)].text : CStringA();
    return w->text;
}

BOOL SetDlgItemTextA(HWND dialog, int id, const CStringA& text)
{
    // An unknown id gives a null handle, which SetWindowTextA answers with FALSE.
    return SetWindowTextA(GetDlgItem(dialog, id), text);
}

CStringA GetDlgItemTextA(HWND dialog, int id)
{
    return GetWindowTextA(GetDlgItem(dialog, id));
}

BOOL EnableWindow(HWND handle, BOOL enable)
{
    Window* w = FromHandle(handle);
    if (!w)
        return FALSE;
    // As in Win32, the result is the previous state the other way round: TRUE if the window was
    // disabled before.
    const BOOL wasDisabled = !w->enabled;
    w->enabled = enable != FALSE;
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND handle)
{
    Window* w = FromHandle(handle);
    // Looks at this window's flag alone; a disabled parent does not count.
    return w && w->enabled;
}

BOOL ShowWindow(HWND handle, int command)
{
    Window* w = FromHandle(handle);
    if (!w)
        return FALSE;
    const BOOL wasVisible = w->visible;
    // Any command but SW_HIDE shows the window; there is no minimised or maximised state.
    w->visible = command != SW_HIDE;
    return wasVisible;
}

BOOL IsWindowVisible(HWND handle)
{
    Window* w = FromHandle(handle);
    return w && w->visible;
}

BOOL GetWindowRect(HWND handle, RECT* rect)
{
    Window* w = FromHandle(handle);
    if (!w || !rect)
        return FALSE;
    *rect = w->rect;
    return TRUE;
}

BOOL GetClientRect(HWND handle, RECT* rect)
{
    Window* w = FromHandle(handle);
    if (!w || !rect)
        return FALSE;
    *rect = RECT{0, 0, w->rect.Width(), w->rect.Height()};
    return TRUE;
}

BOOL MoveWindow(HWND handle, int x, int y, int width, int height)
{
    Window* w = FromHandle(handle);
    if (!w)
        return FALSE;
    // WM_SIZE goes out only when the size differs, with the width in the low word and the height
    // in the high word: 300 by 200 is 0x00C8012C. The rectangle is stored first, so the handler
    // already reads the new size.
    const bool resized = width != w->rect.Width() || height != w->rect.Height();
    w->rect = RECT{x, y, x + width, y + height};
    if (resized)
        SendMessageA(handle, WM_SIZE, 0, static_cast<LPARAM>((width & 0xFFFF) | ((height & 0xFFFF) << 16)));
    return TRUE;
}

BOOL CenterWindow(HWND handle)
{
    Window* w = FromHandle(handle);
    if (!w)
        return FALSE;
    // Stands in for the screen when there is no visible parent; a 400 by 300 window then lands at
    // 760, 390.
    RECT area{0, 0, 1920, 1080};
    if (w->parent && w->parent->visible)
        area = RECT{0, 0, w->parent->rect.Width(), w->parent->rect.Height()};
    const int width = w->rect.Width();
    const int height = w->rect.Height();
    int x = area.left + (area.Width() - width) / 2;
    int y = area.top + (area.Height() - height) / 2;
    // A top-level window larger than the area would get a negative origin; the clamp puts it at
    // the top left instead. With a parent, negative offsets are allowed.
    if (!w->parent) {
        x = std::clamp(x, area.left, std::max(area.left, area.right - width));
        y = std::clamp(y, area.top, std::max(area.top, area.bottom - height));
    }
    w->rect = RECT{x, y, x + width, y + height};
    return TRUE;
}

HWND SetFocus(HWND handle)
{
    Window* old = g_focus;
    Window* w = FromHandle(handle);
    if (handle && !w)
        return nullptr;
    // Set before the message, so a handler that calls GetFocus sees the new window and may move
    // the focus on. The window losing the focus gets no message.
    g_focus = w;
    if (w)
        SendMessageA(handle, WM_SETFOCUS, reinterpret_cast<WPARAM>(ToHandle(old)), 0);
    return ToHandle(old);
}

HWND GetFocus() { return ToHandle(g_focus); }

HWND CreateDialogIndirectParamA(const DlgTemplate& dlgTemplate, HWND parent, IMessageHandler* handler,
                                LPARAM initParam)
{
    Window* parentWindow = FromHandle(parent);
    if (parent && !parentWindow)
        return nullptr;
    const RECT rect{0, 0, DialogUnitsToPixelsX(dlgTemplate.cx), DialogUnitsToPixelsY(dlgTemplate.cy)};
    // Created without its handler, so notifications from the controls under construction do not
    // reach it; WM_INITDIALOG is the first message it gets, with the controls in place.
    Window* dialog = CreateWindowObject(0, kClassDialog, dlgTemplate.caption, dlgTemplate.style, rect, parentWindow,
                                        0, nullptr);
    const HWND dialogHandle = ToHandle(dialog);
    for (const DlgItemTemplate& item : dlgTemplate.items) {
        CreateWindowExA(item.exStyle, item.className, item.text, item.style | WS_CHILD,
                        DialogUnitsToPixelsX(item.x), DialogUnitsToPixelsY(item.y), DialogUnitsToPixelsX(item.cx),
                        DialogUnitsToPixelsY(item.cy), dialogHandle, item.id);
    }
    dialog->handler = handler;
    HWND firstTabStop = nullptr;
    for (Window* child : dialog->children) {
        // Controls that are disabled or hidden cannot take the initial focus.
        if ((child->style & WS_TABSTOP) && child->enabled && child->visible) {
            firstTabStop = ToHandle(child);
            break;
        }
    }
    const LRESULT setFocus =
        SendMessageA(dialogHandle, WM_INITDIALOG, reinterpret_cast<WPARAM>(firstTabStop), initParam);
    if (!FromHandle(dialogHandle))
        return nullptr;
    // A nonzero answer to WM_INITDIALOG asks for the default focus; zero means the handler has
    // dealt with it. The control may be gone by now, hence the lookup.
    if (setFocus && firstTabStop && FromHandle(firstTabStop))
        SetFocus(firstTabStop);
    return dialogHandle;
}

// Runs the dialog to its end and returns EndDialog's result, IDCANCEL if a responder destroyed the
// dialog, or -1 if it could not be created or did not survive WM_INITDIALOG. If the handler ends
// it during WM_INITDIALOG, no responder is used up.
INT_PTR DialogBoxIndirectParamA(const DlgTemplate& dlgTemplate, HWND parent, IMessageHandler* handler,
                                LPARAM initParam)
{
    Window* parentWindow = FromHandle(parent);
    // Remembered so that a parent that was already disabled stays so afterwards.
    const bool parentWasEnabled = parentWindow && parentWindow->enabled;
    DlgTemplate visibleTemplate = dlgTemplate;
    visibleTemplate.style |= WS_VISIBLE;
    HWND dialog = CreateDialogIndirectParamA(visibleTemplate, parent, handler, initParam);
    if (!dialog)
        return -1;
    Window* w = FromHandle(dialog);
    const std::uint64_t serial = w->serial;
    const std::uint64_t parentSerial = parentWindow ? parentWindow->serial : 0;
    // The window at an address is still the one of that serial: a responder may destroy it.
    auto alive = [](HWND handle, std::uint64_t wanted) {
        Window* window = FromHandle(handle);
        return window && window->serial == wanted;
    };
    if (parentWindow)
        parentWindow->enabled = false;
    g_modalStack.push_back(w);
    // One responder per turn; if it leaves the dialog open, the next one gets the same dialog.
    // alive comes first because w may be freed.
    while (alive(dialog, serial) && !w->ended) {
        if (g_responders.empty()) {
            // Nobody is there to answer: the dialog is cancelled as Escape would.
            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            // The handler may ignore Cancel; ending the dialog here keeps the call from waiting
            // for an answer that cannot come.
            if (alive(dialog, serial) && !w->ended)
                EndDialog(dialog, IDCANCEL);
            break;
        }
        // Taken off the queue before it runs: it may open a nested dialog, whose own loop must
        // find the next responder at the front.
        ModalResponder responder = std::move(g_responders.front());
        g_responders.pop_front();
        responder(dialog);
    }
    INT_PTR result = IDCANCEL;
    if (alive(dialog, serial)) {
        // Has to be read before DestroyWindow frees w.
        result = w->dialogResult;
        g_modalStack.erase(std::remove(g_modalStack.begin(), g_modalStack.end(), w), g_modalStack.end());
        DestroyWindow(dialog);
    }
    if (parentWindow && alive(parent, parentSerial))
        parentWindow->enabled = parentWasEnabled;
    return result;
}

BOOL EndDialog(HWND dialog, INT_PTR result)
{
    Window* w = FromHandle(dialog);
    if (!w)
        return FALSE;
    // Only marks and hides the dialog; its modal loop destroys it. A dialog made with
    // CreateDialogIndirectParamA stays until DestroyWindow.
    w->ended = true;
    w->dialogResult = result;
    w->visible = false;
    return TRUE;
}

HWND GetModalDialog()
{
    return g_modalStack.empty() ? nullptr : ToHandle(g_modalStack.back());
}

// Answers are used first in, first out, so for nested dialogs push the outer one's responder
// first.
void PushModalResponder(ModalResponder responder) { g_responders.push_back(std::move(responder)); }
void ClearModalResponders() { g_responders.clear(); }
std::size_t PendingModalResponders() { return g_responders.size(); }

// Replaces the whole text; an edit then notifies its parent with EN_CHANGE.
void TypeText(HWND edit, const CStringA& text) { SetWindowTextA(edit, text); }

void ClickButton(HWND button) { SendMessageA(button, BM_CLICK, 0, 0); }

void ChooseComboItem(HWND combo, int index)
{
    Window* w = FromHandle(combo);
    if (!w || !w->enabled)
        return;
    SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    // CB_SETCURSEL is silent, so the notification a user's choice would cause is sent here.
    Notify(w, CBN_SELCHANGE);
}

// A null time stands for choosing "no date". The value passes through DTM_SETSYSTEMTIME and its
// checks, and the parent hears of it only if it was accepted.
void PickDateTime(HWND picker, const SYSTEMTIME* time)
{
    Window* w = FromHandle(picker);
    if (!w || !w->enabled)
        return;
    const bool accepted = time ? SendMessageA(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(time))
                               : SendMessageA(picker, DTM_SETSYSTEMTIME, GDT_NONE, 0);
    if (!accepted || !FromHandle(picker))
        return;
    NMDATETIMECHANGE change{};
    change.dwFlags = time ? GDT_VALID : GDT_NONE;
    if (time)
        change.st = *time;
    NotifyHeader(w, DTN_DATETIMECHANGE, &change.nmhdr);
}

void ClickTab(HWND tab, int index)
{
    Window* w = FromHandle(tab);
    if (w && !IsClass(w, kClassTabControl)) {
        SendMessageA(tab, TCM_SETCURFOCUS, static_cast<WPARAM>(index), 0);  // a kit's tab strip
        return;
    }
    if (!w || index < 0 || index >= static_cast<int>(w->tabs.size()) || index == w->tabSel)
        return;
    NMHDR header{};
    // The parent is asked while tabSel still names the old tab; a nonzero answer keeps it.
    if (NotifyHeader(w, TCN_SELCHANGING, &header) != 0 || !FromHandle(tab))
        return;  // the parent refused the change
    // Changed before TCN_SELCHANGE, so the parent reads the new index in its handler.
    w->tabSel = index;
    NotifyHeader(w, TCN_SELCHANGE, &header);
}

void ResizeWindow(HWND handle, int width, int height)
{
    Window* w = FromHandle(handle);
    if (!w)
        return;
    MINMAXINFO info{};
    // Defaults for a window that does not answer WM_GETMINMAXINFO: no minimum and at most 32768
    // each way.
    info.ptMaxTrackSize = POINT{1 << 15, 1 << 15};
    SendMessageA(handle, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    if (!FromHandle(handle))
        return;
    // The minimum wins over a smaller maximum, which also keeps the bounds of std::clamp in order:
    // with minimum 300 and maximum 200, a width of 250 becomes 300.
    width = std::clamp(width, info.ptMinTrackSize.x, std::max(info.ptMinTrackSize.x, info.ptMaxTrackSize.x));
    height = std::clamp(height, info.ptMinTrackSize.y, std::max(info.ptMinTrackSize.y, info.ptMaxTrackSize.y));
    MoveWindow(handle, w->rect.left, w->rect.top, width, height);
}

std::vector<ComboItem> GetComboItems(HWND combo)
{
    Window* w = FromHandle(combo);
    return w ? w->items : std::vector<ComboItem>();
}

std::vector<CStringA> GetListBoxItems(HWND listBox)
{
    std::vector<CStringA> out;
    if (Window* w = FromHandle(listBox)) {
        for (const ComboItem& item : w->items)
            out.push_back(item.text);
    }
    return out;
}

std::vector<CStringA> GetTabTexts(HWND tab)
{
    Window* w = FromHandle(tab);
    if (w && !IsClass(w, kClassTabControl)) {
        // A kit's tab strip keeps its tabs itself and answers the tab control's messages.
        std::vector<CStringA> texts;
        const int count = static_cast<int>(SendMessageA(tab, TCM_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            TCITEMA item;
            item.mask = TCIF_TEXT;
            SendMessageA(tab, TCM_GETITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
            // Copied at once, so the strip's string has to stay valid only until the next message.
            texts.push_back(item.pszText ? item.pszText : "");
        }
        return texts;
    }
    return w ? w->tabs : std::vector<CStringA>();
}

// A result of -1 means either a bad handle or a selection never set. With a bad handle, end is not
// written.
int GetEditSelection(HWND edit, int* end)
{
    Window* w = FromHandle(edit);
    if (!w)
        return -1;
    if (end)
        *end = w->selEnd;
    return w->selStart;
}

CStringA GetPickerFormat(HWND picker)
{
    Window* w = FromHandle(picker);
    return w ? w->format : CStringA();
}

LPARAM GetButtonImage(HWND button)
{
    Window* w = FromHandle(button);
    return w ? w->image : 0;
}
