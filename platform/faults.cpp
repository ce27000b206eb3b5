/*
 * Holds the failures and actions queued for named points of the file operations, and counts
 * flushes. An operation asks through TakeFileFault, which runs the oldest action for its point and
 * then takes the oldest failure for it. One mutex guards both queues, while the flush counters are
 * independent atomics.
 */
#include "platform/faults.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <utility>

namespace {

std::mutex g_faultMutex;
std::deque<std::pair<FileFault, int>> g_faults;
std::deque<std::pair<FileFault, std::function<void()>>> g_actions;
std::atomic<std::size_t> g_fileFlushes{0};
std::atomic<std::size_t> g_folderFlushes{0};

std::atomic<std::size_t>& FlushCounter(FlushKind kind)
{
    return kind == FlushKind::Folder ? g_folderFlushes : g_fileFlushes;
}

std::function<void()> TakeAction(FileFault point)
{
    std::lock_guard<std::mutex> lock(g_faultMutex);
    for (auto it = g_actions.begin(); it != g_actions.end(); ++it) {
        if (it->first == point) {
            // Moved out first, because the erase destroys the element.
            std::function<void()> action = std::move(it->second);
            g_actions.erase(it);
            return action;
        }
    }
    return {};
}

}  // namespace

void InjectFileFault(FileFault point, int error)
{
    std::lock_guard<std::mutex> lock(g_faultMutex);
    g_faults.emplace_back(point, error);
}

void InjectFileAction(FileFault point, std::function<void()> action)
{
    std::lock_guard<std::mutex> lock(g_faultMutex);
    g_actions.emplace_back(point, std::move(action));
}

void ClearFileFaults()
{
    std::lock_guard<std::mutex> lock(g_faultMutex);
    g_faults.clear();
    g_actions.clear();
}

int TakeFileFault(FileFault point)
{
    // Run outside the lock: the action may itself reach the platform's file operations.
    if (const std::function<void()> action = TakeAction(point))
        action();
    // Locked only after the action has run, so a failure that the action injects for this point
    // can already apply to this call.
    std::lock_guard<std::mutex> lock(g_faultMutex);
    // Entries for other points keep their place: with Read, Flush, Read queued, a call for Flush
    // leaves both Reads.
    for (auto it = g_faults.begin(); it != g_faults.end(); ++it) {
        if (it->first == point) {
            const int error = it->second;
            g_faults.erase(it);
            return error;
        }
    }
    return 0;
}

void CountFlush(FlushKind kind)
{
    // Relaxed order keeps the total exact but orders no other memory between threads.
    FlushCounter(kind).fetch_add(1, std::memory_order_relaxed);
}

std::size_t GetFlushCount(FlushKind kind)
{
    return FlushCounter(kind).load(std::memory_order_relaxed);
}

void ResetFlushCounts()
{
    g_fileFlushes.store(0, std::memory_order_relaxed);
    g_folderFlushes.store(0, std::memory_order_relaxed);
}
