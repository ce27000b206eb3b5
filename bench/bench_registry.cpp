// Building one complete registry object, the cost of every shell object the host makes,
// against a plain copy of as many node records into a vector.
#include "imilib/registry.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// What a tag node holds, as a flat record.
struct NodeRecord
{
    // The record holds its texts as pointers, so copying one moves a few words of memory and no
    // characters.
    std::uint32_t number;
    const char* name;
    std::uint32_t type, flags, min, max;
    const char* description;
};

struct TreeCounts
{
    std::size_t containers = 0;
    std::size_t tags = 0;
    std::size_t labels = 0;
};

// Walks depth first. A container counts itself before its children, so the root and groups without
// rows are part of the total too.
void Count(IMILib::CTagsRegNode* node, TreeCounts& counts)
{
    using namespace IMILib;
    if (IsOfClass(node, CTagsRegNodeContainer::s_classDescriptor)) {
        ++counts.containers;
        auto* container = static_cast<CTagsRegNodeContainer*>(node);
        for (std::size_t i = 0; i < container->GetChildCount(); ++i)
            Count(container->GetChildAt(i), counts);
    } else {
        ++counts.tags;
        // An enumeration has already been counted as a tag; its labels are kept apart and do not
        // enter the node total that sizes the copy.
        if (IsOfClass(node, CTagsRegNodeEnum::s_classDescriptor))
            counts.labels += static_cast<CTagsRegNodeEnum*>(node)->GetLabelCount();
    }
}

// Needs runs of at least 1, since the result is read from the middle of the sorted times; main
// clamps its argument for this. With 201 runs element 100 is taken, with 100 times on either side;
// with 4 runs it is element 2, the upper of the two middle ones.
template <class Work>
double MedianMicroseconds(int runs, Work&& work)
{
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(runs));
    for (int i = 0; i < runs; ++i) {
        const Clock::time_point start = Clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
    return times[static_cast<std::size_t>(runs / 2)];
}

}  // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 201;

    TreeCounts counts;
    {
        // The registry stays in scope while the tree is walked and is released before anything is
        // timed.
        IMILib::CTagsRegistry registry;
        Count(IMILib::CTagsRegistryServer::GetInstance()->GetRoot(), counts);
    }
    const std::size_t nodes = counts.containers + counts.tags;

    // Warm up the allocator and the caches once.
    { IMILib::CTagsRegistry warmUp; }
    // The temporary dies inside the lambda, so each time covers tearing the registry down as well
    // as building it.
    const double build = MedianMicroseconds(runs, [] { IMILib::CTagsRegistry registry; });

    const std::vector<NodeRecord> source(nodes, NodeRecord{1, "name", 2, 0, 0, 0, "description"});
    volatile std::uint32_t sink = 0;  // keeps the copy from being optimised away
    const double copy = MedianMicroseconds(runs, [&] {
        std::vector<NodeRecord> copied(source);
        sink = sink + copied.back().number;
    });

    std::printf("registry build: %zu nodes (%zu containers, %zu tags), %zu labels\n", nodes, counts.containers,
                counts.tags, counts.labels);
    std::printf("median of %d runs: build %.1f us, copy of %zu records %.2f us, ratio %.0f (goal: build < 1000 us)\n",
                runs, build, nodes, copy, copy > 0 ? build / copy : 0.0);
    return 0;
}
