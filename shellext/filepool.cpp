/*
 * Spreads a batch's files over a few threads and gathers one result per file by index. Without
 * byte counts the workers draw indices from an atomic counter. With them, they take files in order
 * under a mutex that also guards the sum of bytes held, and wait on a condition variable until the
 * next file fits. A thread-local pointer ties the file a worker is treating to that sum, so that
 * processFile can give bytes back early through LowerHeldBytes.
 */
#include "shellext/filepool.h"

#include "imilib/exiv2adapter.h"
#include "imilib/regserver.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

// What the file that this thread treats counts for in its pool's budget.
struct HeldBytes
{
    std::mutex* mutex;
    std::condition_variable* released;
    std::uint64_t* held;  // the pool's sum, under mutex
    std::uint64_t bytes;  // this file's part of it, under mutex
};

// Set only around processFile in a run with fileBytes, so a call from another thread finds null
// and changes nothing.
thread_local HeldBytes* t_heldBytes = nullptr;

}  // namespace

void CFilePool::LowerHeldBytes(std::uint64_t bytes) noexcept
{
    HeldBytes* file = t_heldBytes;
    if (!file)
        return;
    {
        const std::lock_guard<std::mutex> lock(*file->mutex);
        // The count can only fall: a larger one would push the sum past what the waiting check
        // admitted, and the unsigned difference below would wrap.
        if (bytes >= file->bytes)
            return;
        *file->held -= file->bytes - bytes;
        file->bytes = bytes;
    }
    file->released->notify_all();
}

unsigned GetBatchWorkerCount()
{
    if (const char* named = std::getenv("VARNOLIX_THREADS"); named && *named) {
        unsigned count = 0;
        const char* end = named + std::strlen(named);
        // The whole text must be a number: "3" gives 3 and "12" gives 8, while "0", "-1" and "3x"
        // fall through to the hardware's count. A number too large for unsigned still counts as a
        // wish for many workers.
        const std::from_chars_result read = std::from_chars(named, end, count);
        if (read.ec == std::errc() && read.ptr == end && count >= 1)
            return std::min(count, kMaxBatchWorkers);
        if (read.ec == std::errc::result_out_of_range)
            return kMaxBatchWorkers;
    }
    // hardware_concurrency may return 0 when the count is unknown; the lower bound makes that 1.
    return std::clamp(std::thread::hardware_concurrency(), 1u, kMaxBatchWorkers);
}

CFilePool::CFilePool(unsigned workers, std::uint64_t memoryBudget)
    : m_workers(std::clamp(workers, 1u, kMaxBatchWorkers)), m_memoryBudget(memoryBudget)
{
}

FileBatchResults CFilePool::Run(std::size_t count, const std::function<HRESULT(std::size_t)>& processFile,
                                const std::function<std::uint64_t(std::size_t)>& fileBytes) const
{
    FileBatchResults batch;
    batch.results.assign(count, S_OK);
    IMILib::CTagsRegistryReadLock registryUnchanged;

    std::size_t workers = std::min<std::size_t>(m_workers, count);
    if (workers > 1 && FAILED(IMILib::Exiv2InitXmpToolkit()))
        workers = 1;

    std::atomic<std::size_t> next{0};
    auto work = [&]() noexcept {
        // Relaxed order is enough: the counter only hands out distinct indices, and the joins
        // below make the results visible to the caller.
        for (std::size_t index; (index = next.fetch_add(1, std::memory_order_relaxed)) < count;)
            batch.results[index] = CallGuarded([&] { return processFile(index); });
    };

    // The files' bytes are measured one at a time, in order, each when it is the next to take.
    std::mutex heldMutex;
    std::condition_variable released;
    std::size_t nextToTake = 0;
    std::uint64_t held = 0;
    std::uint64_t nextBytes = 0;
    bool nextMeasured = false;
    auto workWithinBudget = [&]() noexcept {
        for (;;) {
            std::size_t index = 0;
            std::uint64_t bytes = 0;
            {
                std::unique_lock<std::mutex> lock(heldMutex);
                for (;;) {
                    if (nextToTake >= count)
                        return;
                    // Measured once per file, however often the workers wake and look again.
                    if (!nextMeasured) {
                        nextBytes = fileBytes(nextToTake);
                        nextMeasured = true;
                    }
                    // With a budget of 256 MB and 200 held, a file of 50 fits and one of 60 waits.
                    // An empty pool takes a file of any size, or an oversized one would wait
                    // forever; the min keeps the difference from wrapping while such a file is
                    // held.
                    if (held == 0 || nextBytes <= m_memoryBudget - std::min(held, m_memoryBudget))
                        break;
                    released.wait(lock);
                }
                index = nextToTake++;
                bytes = nextBytes;
                nextMeasured = false;
                held += bytes;
            }
            // Another worker may take the file after this one while this one is treated.
            released.notify_all();
            HeldBytes file{&heldMutex, &released, &held, bytes};
            t_heldBytes = &file;
            batch.results[index] = CallGuarded([&] { return processFile(index); });
            t_heldBytes = nullptr;
            {
                const std::lock_guard<std::mutex> lock(heldMutex);
                // Not the local bytes: a file taken at 100 MB and lowered to 10 has already given
                // back 90.
                held -= file.bytes;
            }
            released.notify_all();
        }
    };

    std::vector<std::thread> threads;
    // An exception must not leave here while started threads are unjoined, since destroying a
    // joinable std::thread ends the process.
    try {
        threads.reserve(workers > 0 ? workers - 1 : 0);
        for (std::size_t i = 1; i < workers; ++i) {
            if (fileBytes)
                threads.emplace_back(workWithinBudget);
            else
                threads.emplace_back(work);
        }
    } catch (const std::exception&) {
        // Fewer threads than asked for treat the same files: the calling thread works on.
    }
    if (fileBytes)
        workWithinBudget();
    else
        work();
    // The workers use this function's locals by reference, so they must end before the results are
    // counted and the locals go.
    for (std::thread& thread : threads)
        thread.join();

    batch.failed = static_cast<std::size_t>(std::count_if(batch.results.begin(), batch.results.end(), FAILED));
    return batch;
}
