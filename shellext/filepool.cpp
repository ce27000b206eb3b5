#include "shellext/filepool.h"

#include "imilib/exiv2adapter.h"
#include "imilib/regserver.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <system_error>
#include <thread>

unsigned GetBatchWorkerCount()
{
    if (const char* named = std::getenv("VARNOLIX_THREADS"); named && *named) {
        unsigned count = 0;
        const char* end = named + std::strlen(named);
        const std::from_chars_result read = std::from_chars(named, end, count);
        if (read.ec == std::errc() && read.ptr == end && count >= 1)
            return std::min(count, kMaxBatchWorkers);
        if (read.ec == std::errc::result_out_of_range)
            return kMaxBatchWorkers;
    }
    return std::clamp(std::thread::hardware_concurrency(), 1u, kMaxBatchWorkers);
}

CFilePool::CFilePool(unsigned workers) : m_workers(std::clamp(workers, 1u, kMaxBatchWorkers)) {}

FileBatchResults CFilePool::Run(std::size_t count, const std::function<HRESULT(std::size_t)>& processFile) const
{
    FileBatchResults batch;
    batch.results.assign(count, S_OK);
    IMILib::CTagsRegistryReadLock registryUnchanged;

    std::size_t workers = std::min<std::size_t>(m_workers, count);
    if (workers > 1 && FAILED(IMILib::Exiv2InitXmpToolkit()))
        workers = 1;

    std::atomic<std::size_t> next{0};
    auto work = [&]() noexcept {
        for (std::size_t index; (index = next.fetch_add(1, std::memory_order_relaxed)) < count;)
            batch.results[index] = CallGuarded([&] { return processFile(index); });
    };

    std::vector<std::thread> threads;
    try {
        threads.reserve(workers > 0 ? workers - 1 : 0);
        for (std::size_t i = 1; i < workers; ++i)
            threads.emplace_back(work);
    } catch (const std::exception&) {
        // Fewer threads than asked for treat the same files: the calling thread works on.
    }
    work();
    for (std::thread& thread : threads)
        thread.join();

    batch.failed = static_cast<std::size_t>(std::count_if(batch.results.begin(), batch.results.end(), FAILED));
    return batch;
}
