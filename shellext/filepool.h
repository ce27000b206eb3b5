// The files of one command on a few worker threads. Each worker treats whole files, one at a
// time; the results come back in the files' order, as a run on the calling thread gives them.
#pragma once

#include "platform/result.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// At most this many workers, whatever the hardware offers.
inline constexpr unsigned kMaxBatchWorkers = 8;
// The bytes that a batch's workers may hold at once: camera files of tens or hundreds of MB
// would otherwise take several GB on eight workers.
inline constexpr std::uint64_t kBatchMemoryBudget = std::uint64_t{256} << 20;

// The workers of a batch: VARNOLIX_THREADS when it holds a whole number from 1 up (at most
// kMaxBatchWorkers), else the hardware's threads, at most kMaxBatchWorkers. 1 runs every file
// on the calling thread.
unsigned GetBatchWorkerCount();

struct FileBatchResults
{
    std::vector<HRESULT> results;  // one per file, in the files' order
    std::size_t failed = 0;        // how many results are failures
};

class CFilePool
{
public:
    explicit CFilePool(unsigned workers = GetBatchWorkerCount(), std::uint64_t memoryBudget = kBatchMemoryBudget);

    unsigned GetWorkerCount() const { return m_workers; }
    std::uint64_t GetMemoryBudget() const { return m_memoryBudget; }

    // Calls processFile(index) once for each index from 0 to count - 1 and gathers its results.
    // The calling thread is one of the workers; with one worker it treats the files alone, in
    // order. An exception that processFile lets out becomes that file's result (CallGuarded):
    // E_OUTOFMEMORY for std::bad_alloc, the code of a CResultException, E_FAIL for anything
    // else. While it runs, the registry stays as it is (CTagsRegistryReadLock); exiv2's XMP
    // toolkit is started before the first worker, and without it the calling thread treats every
    // file.
    // With fileBytes (the most memory that treating file index holds; it must not throw), files
    // are still taken in their order, but the next one only while the files being treated and it
    // hold no more than the memory budget together; a file over the budget is treated alone.
    FileBatchResults Run(std::size_t count, const std::function<HRESULT(std::size_t)>& processFile,
                         const std::function<std::uint64_t(std::size_t)>& fileBytes = {}) const;

    // Called by processFile once it knows that its file holds fewer bytes than fileBytes said (a
    // JPEG read only up to its compressed image): from now on the file counts for bytes, and the
    // pool may take more files beside it. Larger counts, and calls outside a Run with fileBytes,
    // change nothing.
    static void LowerHeldBytes(std::uint64_t bytes) noexcept;

private:
    unsigned m_workers;
    std::uint64_t m_memoryBudget;
};
