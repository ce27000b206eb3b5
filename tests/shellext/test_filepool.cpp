// The worker pool of a command's files: every file once, results in the files' order, failures
// counted, exceptions turned into result codes, the worker count from VARNOLIX_THREADS, the
// bytes held at once kept within the memory budget, and the registry left as it is while a batch
// runs.
#include "imilib/registry.h"
#include "imilib/regserver.h"
#include "shellext/filepool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <new>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// Sets or removes VARNOLIX_THREADS for one scope and puts the old state back.
class ScopedThreadsVariable
{
public:
    explicit ScopedThreadsVariable(const char* value)
    {
        if (const char* old = std::getenv("VARNOLIX_THREADS"))
            m_old = old;
        if (value)
            ::setenv("VARNOLIX_THREADS", value, 1);
        else
            ::unsetenv("VARNOLIX_THREADS");
    }
    ~ScopedThreadsVariable()
    {
        if (m_old)
            ::setenv("VARNOLIX_THREADS", m_old->c_str(), 1);
        else
            ::unsetenv("VARNOLIX_THREADS");
    }

private:
    std::optional<std::string> m_old;
};

// A result code of its own for each index, failures for every third.
HRESULT CodeFor(std::size_t index)
{
    return index % 3 == 2 ? static_cast<HRESULT>(0x80070000u | static_cast<unsigned>(index)) : static_cast<HRESULT>(index);
}

TEST(FilePoolTest, EveryFileOnceAndResultsInTheFilesOrder)
{
    for (const unsigned workers : {1u, 2u, 4u, 8u}) {
        for (const std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{3}, std::size_t{200}}) {
            std::vector<std::atomic<int>> calls(count);
            const FileBatchResults batch = CFilePool(workers).Run(count, [&](std::size_t index) {
                calls[index].fetch_add(1);
                // Uneven work, so that later files finish before earlier ones.
                if (index % 7 == 0)
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
                return CodeFor(index);
            });
            ASSERT_EQ(batch.results.size(), count);
            std::size_t failures = 0;
            for (std::size_t i = 0; i < count; ++i) {
                EXPECT_EQ(calls[i].load(), 1) << workers << " workers, file " << i;
                EXPECT_EQ(batch.results[i], CodeFor(i)) << workers << " workers, file " << i;
                failures += FAILED(CodeFor(i)) ? 1 : 0;
            }
            EXPECT_EQ(batch.failed, failures) << workers << " workers, " << count << " files";
        }
    }
}

TEST(FilePoolTest, OneWorkerTreatsTheFilesInOrderOnTheCallingThread)
{
    std::vector<std::size_t> order;
    std::set<std::thread::id> threads;
    CFilePool(1).Run(50, [&](std::size_t index) {
        order.push_back(index);
        threads.insert(std::this_thread::get_id());
        return S_OK;
    });
    std::vector<std::size_t> expected(50);
    for (std::size_t i = 0; i < expected.size(); ++i)
        expected[i] = i;
    EXPECT_EQ(order, expected);
    EXPECT_EQ(threads, std::set<std::thread::id>{std::this_thread::get_id()});
}

TEST(FilePoolTest, SeveralWorkersTreatFilesAtTheSameTime)
{
    // Each of the first files waits until a second file is being treated.
    std::mutex mutex;
    std::condition_variable changed;
    int active = 0;
    int mostAtOnce = 0;
    std::set<std::thread::id> threads;
    CFilePool(4).Run(8, [&](std::size_t) {
        std::unique_lock<std::mutex> lock(mutex);
        threads.insert(std::this_thread::get_id());
        ++active;
        mostAtOnce = std::max(mostAtOnce, active);
        changed.notify_all();
        changed.wait_for(lock, std::chrono::seconds(5), [&] { return mostAtOnce >= 2; });
        --active;
        return S_OK;
    });
    EXPECT_GE(mostAtOnce, 2);
    EXPECT_GE(threads.size(), 2u);
    EXPECT_LE(threads.size(), 4u);
}

TEST(FilePoolTest, ExceptionsBecomeTheFilesResults)
{
    struct Case
    {
        const char* what;
        void (*thrower)();
        HRESULT expected;
    };
    const Case cases[] = {
        {"bad_alloc", [] { throw std::bad_alloc(); }, E_OUTOFMEMORY},
        {"result exception", [] { throw CResultException(E_ACCESSDENIED); }, E_ACCESSDENIED},
        {"runtime_error", [] { throw std::runtime_error("broken"); }, E_FAIL},
        {"not an exception class", [] { throw 42; }, E_FAIL},
    };
    for (const unsigned workers : {1u, 4u}) {
        const FileBatchResults batch = CFilePool(workers).Run(std::size(cases) * 2, [&](std::size_t index) -> HRESULT {
            // Even files throw, odd ones succeed: a throwing file stops no other.
            if (index % 2 == 0)
                cases[index / 2].thrower();
            return S_FALSE;
        });
        ASSERT_EQ(batch.results.size(), std::size(cases) * 2);
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            EXPECT_EQ(batch.results[2 * i], cases[i].expected) << cases[i].what << ", " << workers << " workers";
            EXPECT_EQ(batch.results[2 * i + 1], S_FALSE) << cases[i].what << ", " << workers << " workers";
        }
        EXPECT_EQ(batch.failed, std::size(cases));
    }
}

TEST(FilePoolTest, FilesAreTakenOnlyWhileTheirBytesStayWithinTheBudget)
{
    constexpr std::uint64_t kBudget = 100;
    struct Case
    {
        const char* name;
        std::vector<std::uint64_t> bytes;
        int together;  // files that fit together, so that some must have been treated at once
    };
    const Case cases[] = {
        {"small files", std::vector<std::uint64_t>(40, 10), 2},
        {"three fit", std::vector<std::uint64_t>(24, 30), 2},
        {"one at a time", std::vector<std::uint64_t>(12, 60), 1},
        {"exactly the budget", {50, 50, 50, 50, 100, 100, 25, 25, 25, 25}, 2},
        {"over the budget, alone", {10, 150, 10, 10, 400, 20, 20, 101, 5}, 2},
        {"nothing held", std::vector<std::uint64_t>(30, 0), 2},
    };
    for (const unsigned workers : {1u, 3u, 8u}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(workers) + " workers");
            std::mutex mutex;
            std::condition_variable changed;
            std::uint64_t held = 0;
            int active = 0;
            int mostAtOnce = 0;
            std::vector<std::size_t> measured;
            bool overBudget = false;
            const FileBatchResults batch = CFilePool(workers, kBudget).Run(
                c.bytes.size(),
                [&](std::size_t index) {
                    std::unique_lock<std::mutex> lock(mutex);
                    held += c.bytes[index];
                    ++active;
                    mostAtOnce = std::max(mostAtOnce, active);
                    if (held > kBudget && active > 1)
                        overBudget = true;
                    changed.notify_all();
                    // Stay a while, so that files that fit beside this one are taken meanwhile.
                    changed.wait_for(lock, std::chrono::milliseconds(10), [&] { return active >= c.together + 1; });
                    held -= c.bytes[index];
                    --active;
                    return CodeFor(index);
                },
                [&](std::size_t index) {
                    const std::lock_guard<std::mutex> lock(mutex);
                    measured.push_back(index);
                    return c.bytes[index];
                });
            EXPECT_FALSE(overBudget);
            for (std::size_t i = 0; i < c.bytes.size(); ++i)
                EXPECT_EQ(batch.results[i], CodeFor(i)) << "file " << i;
            // Each file measured once, in the files' order.
            std::vector<std::size_t> inOrder(c.bytes.size());
            for (std::size_t i = 0; i < inOrder.size(); ++i)
                inOrder[i] = i;
            EXPECT_EQ(measured, inOrder);
            if (workers > 1 && c.together > 1) {
                EXPECT_GE(mostAtOnce, 2);
            }
            if (workers == 1 || c.together == 1) {
                EXPECT_EQ(mostAtOnce, 1);
            }
        }
    }
}

// A file that turns out to hold less than its measure (a JPEG read up to its compressed image)
// counts for what it holds from then on: more files are taken beside it, still within the budget.
TEST(FilePoolTest, AFileThatHoldsLessThanItsMeasureLetsMoreFilesBeTaken)
{
    constexpr std::uint64_t kBudget = 100;
    struct Case
    {
        const char* name;
        std::uint64_t measured;
        std::uint64_t lowered;  // what each file holds once it knows
        int together;           // files that fit together once lowered
    };
    const Case cases[] = {
        {"lowered", 60, 20, 3},
        {"over the budget: still alone", 150, 30, 1},
        {"a larger count changes nothing", 60, 90, 1},
        {"the same count", 60, 60, 1},
    };
    // Outside a batch there is nothing to lower.
    CFilePool::LowerHeldBytes(0);
    for (const unsigned workers : {1u, 4u, 8u}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(workers) + " workers");
            std::mutex mutex;
            std::condition_variable changed;
            std::uint64_t held = 0;
            int active = 0;
            int mostAtOnce = 0;
            bool overBudget = false;
            const FileBatchResults batch = CFilePool(workers, kBudget).Run(
                12,
                [&](std::size_t index) {
                    std::unique_lock<std::mutex> lock(mutex);
                    // Before the pool hears of it, the file still holds its measure.
                    const std::uint64_t holds = std::min(c.measured, c.lowered);
                    held += holds;
                    ++active;
                    lock.unlock();
                    CFilePool::LowerHeldBytes(c.lowered);
                    lock.lock();
                    mostAtOnce = std::max(mostAtOnce, active);
                    if (held > kBudget && active > 1)
                        overBudget = true;
                    changed.notify_all();
                    changed.wait_for(lock, std::chrono::milliseconds(10), [&] { return active >= c.together + 1; });
                    held -= holds;
                    --active;
                    return CodeFor(index);
                },
                [&](std::size_t) { return c.measured; });
            EXPECT_FALSE(overBudget);
            for (std::size_t i = 0; i < batch.results.size(); ++i)
                EXPECT_EQ(batch.results[i], CodeFor(i)) << "file " << i;
            if (workers > 1 && c.together > 1) {
                EXPECT_GE(mostAtOnce, 2);
            }
            if (workers == 1 || c.together == 1) {
                EXPECT_EQ(mostAtOnce, 1);
            }
        }
    }
}

TEST(FilePoolTest, WorkerCountFromTheVariable)
{
    const unsigned hardware = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxBatchWorkers);
    struct Case
    {
        const char* value;  // null: not set
        unsigned expected;
    };
    const Case cases[] = {
        {nullptr, hardware}, {"1", 1},        {"4", 4},        {"8", 8},        {"9", 8},
        {"64", 8},           {"99999999999999999999", 8},      {"0", hardware}, {"", hardware},
        {"-2", hardware},    {"4 ", hardware}, {"two", hardware}, {"3x", hardware},
    };
    for (const Case& c : cases) {
        ScopedThreadsVariable variable(c.value);
        EXPECT_EQ(GetBatchWorkerCount(), c.expected) << (c.value ? c.value : "(not set)");
        EXPECT_EQ(CFilePool().GetWorkerCount(), c.expected) << (c.value ? c.value : "(not set)");
    }
    EXPECT_EQ(CFilePool(0).GetWorkerCount(), 1u);
    EXPECT_EQ(CFilePool(100).GetWorkerCount(), kMaxBatchWorkers);
}

TEST(FilePoolTest, ARegistryBuiltMeanwhileWaitsForTheBatch)
{
    IMILib::CTagsRegistry current;
    std::atomic<bool> built{false};
    std::thread builder;
    bool builtDuringBatch = true;
    CFilePool(2).Run(1, [&](std::size_t) {
        builder = std::thread([&] {
            IMILib::CTagsRegistry other;
            built = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        builtDuringBatch = built.load();
        // The current registry is the one that was current when the batch began.
        EXPECT_EQ(IMILib::CTagsRegistry::GetInstance(), &current);
        return S_OK;
    });
    builder.join();
    EXPECT_FALSE(builtDuringBatch);
    EXPECT_TRUE(built.load());
    EXPECT_EQ(IMILib::CTagsRegistry::GetInstance(), &current);
}

TEST(FilePoolTest, ARegistryOutsideABatchIsBuiltAtOnceOnAnyThread)
{
    // The change lock nests: a registry builds its own server under it.
    IMILib::CTagsRegistry* const before = IMILib::CTagsRegistry::GetInstance();
    std::thread builder([] {
        IMILib::CTagsRegistry registry;
        EXPECT_EQ(IMILib::CTagsRegistry::GetInstance(), &registry);
        EXPECT_NE(IMILib::CTagsRegistryServer::GetInstance(), nullptr);
    });
    builder.join();
    EXPECT_EQ(IMILib::CTagsRegistry::GetInstance(), before);
}

}  // namespace
