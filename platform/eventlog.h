// What the headless platform shows a person: message boxes, beeps, help requests and file
// dialogs. Each lands in one process-wide event log that tests read and the host prints. A message
// box is answered by the next queued responder, or by its default button when none is queued.
#pragma once

#include "platform/strings.h"
#include "platform/wintypes.h"

#include <functional>
#include <vector>

constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_RETRYCANCEL = 0x0005;
constexpr UINT MB_ICONHAND = 0x0010;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONASTERISK = 0x0040;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_DEFBUTTON1 = 0x0000;
constexpr UINT MB_DEFBUTTON2 = 0x0100;
constexpr UINT MB_DEFBUTTON3 = 0x0200;
constexpr UINT MB_TYPEMASK = 0x000F;
constexpr UINT MB_ICONMASK = 0x00F0;
constexpr UINT MB_DEFMASK = 0x0F00;

enum class PlatformEventKind { MessageBox, Beep, HelpRequest, FileDialog };

struct PlatformEvent
{
    PlatformEventKind kind;
    HWND owner = nullptr;
    CStringA text;     // message text; help file path; the chosen file ("" when cancelled)
    CStringA caption;  // message caption; file dialog title
    CStringA detail;   // a file dialog's filters as "name|pattern|name|pattern"
    UINT style = 0;    // message box type; beep type; help command; file dialog flags
    int answer = 0;    // the button pressed; 1 when the help viewer or a file was chosen, else 0
};

// Logs the box and returns the answer; a null caption is Windows' default, "Error".
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
BOOL MessageBeep(UINT type);

// A responder sees the box (answer not yet set) and returns the button a person would press.
using MessageBoxResponder = std::function<int(const PlatformEvent& box)>;
void QueueMessageBoxResponder(MessageBoxResponder responder);
void QueueMessageBoxAnswer(int button);
void ClearMessageBoxResponders();

// For the stand-ins that show something (help viewer, file dialogs).
void LogPlatformEvent(const PlatformEvent& event);
std::vector<PlatformEvent> GetPlatformEvents();
void ClearPlatformEvents();
// Called with each event as it is logged (the host prints them); an empty function removes it.
using PlatformEventListener = std::function<void(const PlatformEvent& event)>;
void SetPlatformEventListener(PlatformEventListener listener);

// One line (or the message's own lines) as the host prints the event.
CStringA FormatPlatformEvent(const PlatformEvent& event);
