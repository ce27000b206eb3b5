// HTML Help. The viewer is the program that VARNOLIX_HELP_VIEWER names, started with the help
// file as its one argument from an argument vector, never through a shell.
#pragma once

#include "platform/wintypes.h"

constexpr UINT HH_DISPLAY_TOPIC = 0x0000;
constexpr UINT HH_DISPLAY_TOC = 0x0001;
constexpr UINT HH_DISPLAY_INDEX = 0x0002;
constexpr UINT HH_DISPLAY_SEARCH = 0x0003;

// The viewer's window when the viewer was started on the file; null when no viewer is set up, the
// file is not an existing regular file, or the viewer cannot be started. Each call is logged as a
// HelpRequest event (platform/eventlog.h).
HWND HtmlHelpA(HWND caller, LPCSTR file, UINT command, DWORD_PTR data);
