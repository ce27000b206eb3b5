// Opening and loading camera JPEGs (60 Exif tags, Iptc, Xmp, a 160 x 120 thumbnail) through the
// registry and CImiImage, against exiv2 alone reading and walking the same files in the same run;
// and the memory that loading 100 and 1,000 files one after the other takes at its peak.
//
//   bench_load [files (1000)] [rounds (7)]
#include "imilib/image.h"
#include "imilib/registry.h"
#include "support/exiv2fixtures.h"
#include "support/tempdir.h"

#include <exiv2/exiv2.hpp>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// What a reader does with exiv2 alone: open, read, and touch every datum's key, type, count and
// bytes, the thumbnail's bytes, and every Xmp property's text.
std::size_t ReadWithExiv2(const std::string& path, std::vector<std::uint8_t>& buffer)
{
    std::size_t sum = 0;
    Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(path);
    image->readMetadata();
    for (const Exiv2::Exifdatum& datum : image->exifData()) {
        buffer.resize(static_cast<std::size_t>(datum.size()));
        sum += static_cast<std::size_t>(datum.copy(buffer.data(), Exiv2::littleEndian));
        sum += datum.groupName().size() + datum.tag() + static_cast<std::size_t>(datum.typeId() + datum.count());
    }
    const Exiv2::ExifThumbC thumbnail(image->exifData());
    sum += static_cast<std::size_t>(thumbnail.copy().size_) + std::string(thumbnail.extension()).size();
    for (const Exiv2::Iptcdatum& datum : image->iptcData()) {
        buffer.resize(static_cast<std::size_t>(datum.size()));
        sum += static_cast<std::size_t>(datum.copy(buffer.data(), Exiv2::littleEndian));
        sum += datum.record() + datum.tag() + static_cast<std::size_t>(datum.typeId() + datum.count());
    }
    for (const Exiv2::Xmpdatum& datum : image->xmpData())
        sum += datum.groupName().size() + datum.tagName().size() + datum.value().toString().size();
    return sum;
}

// With decodeThumbnail, also what the batch edit asks for: the thumbnail decoded.
std::size_t LoadWithImage(const IMILib::CTagsRegistry& registry, const std::string& path, bool decodeThumbnail)
{
    IMILib::CImiPtr<IMILib::CImiImage> image;
    registry.OpenImageFile(image, path.c_str());
    if (!image || FAILED(image->Load()) || (decodeThumbnail && !image->GetThumbnail())) {
        std::fprintf(stderr, "cannot load %s\n", path.c_str());
        std::exit(1);
    }
    return static_cast<std::size_t>(image->GetMetadata()->GetItemCount());
}

std::size_t HeapInUse()
{
    return mallinfo2().uordblks;
}

long PeakRssKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

struct MemoryPass
{
    long peakRss = 0;           // the process's peak resident size after the pass, KiB
    std::size_t peakHeap = 0;   // the most heap in use while an image was loaded
    std::size_t heapAfter = 0;  // heap in use after the last image was released
};

MemoryPass LoadFiles(const IMILib::CTagsRegistry& registry, const std::vector<std::string>& paths, std::size_t count)
{
    MemoryPass pass;
    for (std::size_t i = 0; i < count; ++i) {
        IMILib::CImiPtr<IMILib::CImiImage> image;
        registry.OpenImageFile(image, paths[i].c_str());
        if (!image || FAILED(image->Load()))
            std::exit(1);
        pass.peakHeap = std::max(pass.peakHeap, HeapInUse());
    }
    pass.heapAfter = HeapInUse();
    pass.peakRss = PeakRssKiB();
    return pass;
}

double Median(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    const std::size_t files = argc > 1 ? static_cast<std::size_t>(std::max(100, std::atoi(argv[1]))) : 1000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
    Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);

    TestSupport::TempDir dir;
    const std::vector<std::uint8_t> camera =
        TestSupport::MakeJpegWithMetadata(TestSupport::CameraLikeMetadata(), 640, 480);
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < files; ++i)
        paths.push_back(dir.Write("camera" + std::to_string(i) + ".jpg", camera));

    IMILib::CTagsRegistry registry;
    std::vector<std::uint8_t> buffer;
    volatile std::size_t sink = 0;  // keeps the walks from being optimised away

    // Memory first, before the timing rounds raise the peak: one file to warm up, then 100 files,
    // then 1,000, each image released before the next is opened.
    sink = sink + LoadWithImage(registry, paths[0], true);
    const MemoryPass hundred = LoadFiles(registry, paths, 100);
    const MemoryPass thousand = LoadFiles(registry, paths, std::min<std::size_t>(files, 1000));

    const auto perFile = [files](Clock::time_point start) {
        return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / static_cast<double>(files);
    };
    std::vector<double> exiv2Times;
    std::vector<double> imageTimes;
    std::vector<double> thumbnailTimes;
    std::vector<double> ratios;
    std::vector<double> thumbnailRatios;
    std::size_t items = 0;
    for (int round = 0; round < rounds; ++round) {
        Clock::time_point start = Clock::now();
        for (const std::string& path : paths)
            sink = sink + ReadWithExiv2(path, buffer);
        const double exiv2 = perFile(start);

        start = Clock::now();
        for (const std::string& path : paths)
            items = LoadWithImage(registry, path, false);
        const double image = perFile(start);

        start = Clock::now();
        for (const std::string& path : paths)
            sink = sink + LoadWithImage(registry, path, true);
        const double thumbnail = perFile(start);

        exiv2Times.push_back(exiv2);
        imageTimes.push_back(image);
        thumbnailTimes.push_back(thumbnail);
        ratios.push_back(image / exiv2);
        thumbnailRatios.push_back(thumbnail / exiv2);
    }

    std::printf("load: %zu camera JPEGs of %zu bytes, %zu items each, %d rounds\n", files, camera.size(), items,
                rounds);
    std::printf("per file (median): exiv2 alone %.1f us, open and load %.1f us, ratio %.2f (goal: at most 1.3)\n",
                Median(exiv2Times), Median(imageTimes), Median(ratios));
    std::printf("  and with the thumbnail decoded as well: %.1f us, ratio %.2f\n", Median(thumbnailTimes),
                Median(thumbnailRatios));
    std::printf("peak RSS: %ld KiB after 100 files, %ld KiB after 1,000 files (goal: the same)\n", hundred.peakRss,
                thousand.peakRss);
    std::printf("heap: at most %zu bytes in use while loading 100 files, %zu while loading 1,000; "
                "%zu and %zu after the last release\n",
                hundred.peakHeap, thousand.peakHeap, hundred.heapAfter, thousand.heapAfter);
    return 0;
}
