/*
 * Starts an external viewer on a help file and returns the address of its process record as the
 * window handle. HtmlHelpA logs the request whether or not that worked. The records sit in one
 * list under a mutex, and ended viewers are collected when a later one has started.
 */
#include "platform/help.h"

#include "platform/eventlog.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <vector>

extern char** environ;

namespace {

// A started viewer stands for its window.
struct HelpViewer
{
    pid_t process;
};

std::mutex g_viewerMutex;
std::vector<std::unique_ptr<HelpViewer>> g_viewers;

// Collects viewers that have ended, so none is left a zombie.
void ReapViewers()
{
    std::erase_if(g_viewers, [](const std::unique_ptr<HelpViewer>& viewer) {
        int status;
        // waitpid gives 0 while the viewer runs; any other result drops the record, and the handle
        // returned for it is no longer valid.
        return ::waitpid(viewer->process, &status, WNOHANG) != 0;
    });
}

HWND StartViewer(LPCSTR file)
{
    const char* viewer = std::getenv("VARNOLIX_HELP_VIEWER");
    struct stat info;
    if (!viewer || !*viewer || !file || ::stat(file, &info) != 0 || !S_ISREG(info.st_mode))
        return nullptr;
    // An absolute path can never be taken for one of the viewer's options.
    CStringA path = file;
    // Run from /tmp, "-x.chm" becomes "/tmp/-x.chm".
    if (path[0] != '/') {
        std::unique_ptr<char, decltype(&std::free)> folder(::getcwd(nullptr, 0), &std::free);
        if (!folder)
            return nullptr;
        path = CStringA(folder.get()) + "/" + path;
    }
    // Copied because the argument vector needs writable char pointers, which getenv's text should
    // not supply.
    CStringA program = viewer;
    char* arguments[] = {program.data(), path.data(), nullptr};
    pid_t process;
    if (::posix_spawnp(&process, viewer, nullptr, nullptr, arguments, environ) != 0)
        return nullptr;
    std::lock_guard<std::mutex> lock(g_viewerMutex);
    ReapViewers();
    // Each record has its own allocation, so its address, the handle, stays the same when the
    // vector grows.
    g_viewers.push_back(std::make_unique<HelpViewer>(HelpViewer{process}));
    return g_viewers.back().get();
}

}  // namespace

HWND HtmlHelpA(HWND caller, LPCSTR file, UINT command, DWORD_PTR data)
{
    HWND window = StartViewer(file);
    LogPlatformEvent({PlatformEventKind::HelpRequest, caller, file ? file : "", "", "", command, window ? 1 : 0});
    return window;
}
