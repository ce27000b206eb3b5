#include "platform/faults.h"

#include <deque>
#include <mutex>
#include <utility>

namespace {

std::mutex g_faultMutex;
std::deque<std::pair<FileFault, int>> g_faults;

}  // namespace

void InjectFileFault(FileFault point, int error)
{
    std::lock_guard<std::mutex> lock(g_faultMutex);
    g_faults.emplace_back(point, error);
}

void ClearFileFaults()
{
    std::lock_guard<std::mutex> lock(g_faultMutex);
    g_faults.clear();
}

int TakeFileFault(FileFault point)
{
    std::lock_guard<std::mutex> lock(g_faultMutex);
    for (auto it = g_faults.begin(); it != g_faults.end(); ++it) {
        if (it->first == point) {
            const int error = it->second;
            g_faults.erase(it);
            return error;
        }
    }
    return 0;
}
