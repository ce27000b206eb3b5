#include "shellext/failedfiles.h"

#include "platform/eventlog.h"
#include "shellext/shlext.h"

#include <cstdio>

void ShowFailedFilesMessage(HWND owner, std::size_t failed, std::size_t total)
{
    char text[96];
    std::snprintf(text, sizeof text, "%zu of %zu files could not be processed.", failed, total);
    MessageBoxA(owner, text, kMessageCaption, MB_OK | MB_ICONEXCLAMATION);
}
