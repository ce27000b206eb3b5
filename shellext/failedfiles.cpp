/*
 * Turns failures into messages and codes: boxes for failed files and for an unreadable settings
 * store, and an HRESULT for an image that did not open, taken from the first check that fails.
 */
#include "shellext/failedfiles.h"

#include "imilib/image.h"
#include "platform/eventlog.h"
#include "platform/failurereport.h"
#include "shellext/shlext.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <string>

void ShowFailedFilesMessage(HWND owner, const FailedFiles& failed, std::size_t total)
{
    // Two 20-digit counts give 20 + 4 + 20 + 30 = 74 characters, which fit with the terminator.
    char text[96];
    std::snprintf(text, sizeof text, "%zu of %zu files could not be processed.", failed.size(), total);
    MessageBoxA(owner, text, kMessageCaption, MB_OK | MB_ICONEXCLAMATION);
    for (const auto& [path, result] : failed)
        ReportFailedFile(path, result);
}

HRESULT ImageOpenFailure(const CStringA& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return HResultFromErrno(errno);
    if (!S_ISREG(info.st_mode))
        return HRESULT_FROM_WIN32(ERROR_FILE_INVALID);
    const IMILib::CImiPtr<IMILib::CImiImage> image = IMILib::CImiImage::CreateInstance();
    const HRESULT opened = image->Open(path.c_str());
    // The image may open this time; E_FAIL then keeps the result a failure.
    return FAILED(opened) ? opened : E_FAIL;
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
