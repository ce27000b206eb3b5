/*
 * Passes each failed file to one process-wide listener, copied under a mutex but called after its
 * release, so that the listener may itself call SetFailedFileListener.
 */
#include "platform/failurereport.h"

#include <mutex>
#include <utility>

namespace {

std::mutex g_listenerMutex;
FailedFileListener g_listener;

}  // namespace

void SetFailedFileListener(FailedFileListener listener)
{
    std::lock_guard<std::mutex> lock(g_listenerMutex);
    g_listener = std::move(listener);
}

void ReportFailedFile(const CStringA& path, HRESULT result)
{
    FailedFileListener listener;
    {
        std::lock_guard<std::mutex> lock(g_listenerMutex);
        listener = g_listener;
    }
    if (listener)
        listener(path, result);
}
