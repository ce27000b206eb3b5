#include "shellext/failedfiles.h"

#include "platform/eventlog.h"
#include "shellext/shlext.h"

#include <cstdio>
#include <string>

void ShowFailedFilesMessage(HWND owner, std::size_t failed, std::size_t total)
{
    char text[96];
    std::snprintf(text, sizeof text, "%zu of %zu files could not be processed.", failed, total);
    MessageBoxA(owner, text, kMessageCaption, MB_OK | MB_ICONEXCLAMATION);
}

CStringA UnreadableStoreMessage(const RegStoreFault& fault)
{
    CStringA text = "The settings in " + fault.path + " cannot be read";
    if (fault.line)
        text += " (line " + std::to_string(fault.line) + " is not valid)";
    return text + ". No file was changed.";
}

void ShowUnreadableStoreMessage(HWND owner)
{
    const RegStoreFault fault = RegFindStoreFault().value_or(RegStoreFault{RegistryStorePath(), 0});
    MessageBoxA(owner, UnreadableStoreMessage(fault).c_str(), kMessageCaption, MB_OK | MB_ICONEXCLAMATION);
}
