/*
 * Keeps one process-wide record of what would have been shown to a person, and answers message
 * boxes without a screen. A box takes the oldest queued responder, or else its default button, and
 * is then logged with its answer through LogPlatformEvent, as a beep is. One mutex guards the
 * events, the responders and the listener together.
 */
#include "platform/eventlog.h"

#include <cstdio>
#include <deque>
#include <mutex>

namespace {

struct EventLog
{
    std::mutex mutex;
    std::vector<PlatformEvent> events;
    std::deque<MessageBoxResponder> responders;
    PlatformEventListener listener;
};

// Built on first use, so code that logs during another file's static initialisation already finds
// it. C++ makes that first construction thread-safe.
EventLog& TheLog()
{
    static EventLog log;
    return log;
}

struct ButtonSet
{
    int count;
    int ids[3];
};

// Lists the buttons from first to last, the order that the MB_DEFBUTTON values count in. A type
// with no case of its own, MB_OK among them, gets the single OK button.
ButtonSet ButtonsOf(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {2, {IDOK, IDCANCEL}};
    case MB_ABORTRETRYIGNORE: return {3, {IDABORT, IDRETRY, IDIGNORE}};
    case MB_YESNOCANCEL: return {3, {IDYES, IDNO, IDCANCEL}};
    case MB_YESNO: return {2, {IDYES, IDNO}};
    case MB_RETRYCANCEL: return {2, {IDRETRY, IDCANCEL}};
    default: return {1, {IDOK}};
    }
}

int DefaultButton(UINT type)
{
    const ButtonSet buttons = ButtonsOf(type);
    // The default-button bits become a zero-based index: MB_YESNO with MB_DEFBUTTON2 gives 0x0100
    // >> 8 = 1, so the answer is IDNO.
    const int index = static_cast<int>((type & MB_DEFMASK) >> 8);
    // An index past the last button falls back to the first: MB_DEFBUTTON3 gives 2, MB_OKCANCEL
    // has 2 buttons, so the answer is IDOK.
    return buttons.ids[index < buttons.count ? index : 0];
}

const char* ButtonName(int id)
{
    switch (id) {
    case IDOK: return "OK";
    case IDCANCEL: return "Cancel";
    case IDABORT: return "Abort";
    case IDRETRY: return "Retry";
    case IDIGNORE: return "Ignore";
    case IDYES: return "Yes";
    case IDNO: return "No";
    default: return "?";
    }
}

const char* IconName(UINT type)
{
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return " [error]";
    case MB_ICONQUESTION: return " [question]";
    case MB_ICONEXCLAMATION: return " [warning]";
    case MB_ICONASTERISK: return " [information]";
    default: return "";
    }
}

}  // namespace

void LogPlatformEvent(const PlatformEvent& event)
{
    PlatformEventListener listener;
    {
        std::lock_guard<std::mutex> lock(TheLog().mutex);
        TheLog().events.push_back(event);
        // Copied so that it can be called after the lock is gone: a listener that reads or clears
        // the log would otherwise deadlock on this non-recursive mutex. A listener replaced
        // meanwhile may still receive this one event.
        listener = TheLog().listener;
    }
    if (listener)
        listener(event);
}

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    PlatformEvent box{PlatformEventKind::MessageBox, owner, text ? text : "", caption ? caption : "Error", "", type, 0};
    MessageBoxResponder responder;
    {
        std::lock_guard<std::mutex> lock(TheLog().mutex);
        if (!TheLog().responders.empty()) {
            // Taken off the queue before it runs, so it answers one box only, and a responder that
            // opens a box itself gets the next one in the queue.
            responder = std::move(TheLog().responders.front());
            TheLog().responders.pop_front();
        }
    }
    // An empty function counts as no responder, though it has used up its place in the queue.
    box.answer = responder ? responder(box) : DefaultButton(type);
    // Logged after the answer is known, so a box opened by the responder comes earlier in the log
    // than this one.
    LogPlatformEvent(box);
    return box.answer;
}

BOOL MessageBeep(UINT type)
{
    LogPlatformEvent({PlatformEventKind::Beep, nullptr, "", "", "", type, 0});
    return TRUE;
}

void QueueMessageBoxResponder(MessageBoxResponder responder)
{
    std::lock_guard<std::mutex> lock(TheLog().mutex);
    TheLog().responders.push_back(std::move(responder));
}

void QueueMessageBoxAnswer(int button)
{
    QueueMessageBoxResponder([button](const PlatformEvent&) { return button; });
}

void ClearMessageBoxResponders()
{
    std::lock_guard<std::mutex> lock(TheLog().mutex);
    TheLog().responders.clear();
}

std::vector<PlatformEvent> GetPlatformEvents()
{
    std::lock_guard<std::mutex> lock(TheLog().mutex);
    // The copy is made under the lock, so the caller can walk it while other threads go on
    // logging.
    return TheLog().events;
}

void ClearPlatformEvents()
{
    std::lock_guard<std::mutex> lock(TheLog().mutex);
    TheLog().events.clear();
}

void SetPlatformEventListener(PlatformEventListener listener)
{
    std::lock_guard<std::mutex> lock(TheLog().mutex);
    TheLog().listener = std::move(listener);
}

CStringA FormatPlatformEvent(const PlatformEvent& event)
{
    switch (event.kind) {
    case PlatformEventKind::MessageBox:
        return "message box \"" + event.caption + "\"" + IconName(event.style) + ": " + event.text + " -> "
               + ButtonName(event.answer);
    case PlatformEventKind::Beep: {
        char type[16];
        std::snprintf(type, sizeof type, "0x%X", event.style);
        // A style of 0 prints as plain "beep"; MB_ICONHAND prints as "beep 0x10".
        return event.style ? CStringA("beep ") + type : CStringA("beep");
    }
    case PlatformEventKind::HelpRequest:
        return "help \"" + event.text + "\" -> " + (event.answer ? "viewer started" : "no viewer");
    case PlatformEventKind::FileDialog:
        return "file dialog \"" + event.caption + "\" (" + event.detail + ") -> "
               + (event.answer ? event.text : CStringA("cancelled"));
    }
    return "";
}
