// The host program's "export-xml" over camera JPEGs (60 Exif tags, Iptc, Xmp, a thumbnail), as a
// person runs it from the command line, against "exiv2 -q -pa" over the same files in the same
// run; and the host's peak memory for 100 and for 1,000 files in one command.
//
//   bench_export [files (1000)] [rounds (5)]
//
// Both programs run as child processes with their output thrown away; a round times one run of
// each over all files, and the medians of the rounds are compared. Build it optimised.
#include "support/exiv2fixtures.h"
#include "support/tempdir.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct ChildRun
{
    double seconds = 0;
    long peakRssKiB = 0;
    int status = -1;
};

// Runs program with arguments, its output to /dev/null; its time and peak resident size.
ChildRun RunChild(const std::string& program, const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    std::string path = program;
    argv.push_back(path.data());
    std::vector<std::string> copies = arguments;
    for (std::string& argument : copies)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    ChildRun run;
    const Clock::time_point start = Clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    run.peakRssKiB = usage.ru_maxrss;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

double Median(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

ChildRun Checked(const std::string& program, const std::vector<std::string>& arguments, const char* what)
{
    const ChildRun run = RunChild(program, arguments);
    if (run.status != 0) {
        std::fprintf(stderr, "%s failed with status %d\n", what, run.status);
        std::exit(1);
    }
    return run;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::size_t files = argc > 1 ? static_cast<std::size_t>(std::max(100, std::atoi(argv[1]))) : 1000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const std::string host = VARNOLIX_HOST_PATH;

    TestSupport::TempDir dir;
    // The host registers nothing, but it reads the store: one of its own.
    ::setenv("VARNOLIX_REGISTRY", dir.FilePath("registry").c_str(), 1);
    const std::vector<std::uint8_t> camera =
        TestSupport::MakeJpegWithMetadata(TestSupport::CameraLikeMetadata(), 640, 480);
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < files; ++i)
        paths.push_back(dir.Write("camera" + std::to_string(i) + ".jpg", camera));

    std::vector<std::string> exportAll = {"export-xml"};
    exportAll.insert(exportAll.end(), paths.begin(), paths.end());
    std::vector<std::string> printAll = {"-q", "-pa"};
    printAll.insert(printAll.end(), paths.begin(), paths.end());
    const std::vector<std::string> exportHundred(exportAll.begin(), exportAll.begin() + 101);

    // Warm the page cache and check both programs work before anything is measured.
    Checked(host, exportAll, "varnolix_host export-xml");
    Checked("exiv2", printAll, "exiv2 -q -pa");

    std::vector<double> hostTimes;
    std::vector<double> exiv2Times;
    std::vector<double> ratios;
    long hostPeak = 0;
    long hostPeakHundred = 0;
    long exiv2Peak = 0;
    for (int round = 0; round < rounds; ++round) {
        const ChildRun exported = Checked(host, exportAll, "varnolix_host export-xml");
        const ChildRun printed = Checked("exiv2", printAll, "exiv2 -q -pa");
        const ChildRun hundred = Checked(host, exportHundred, "varnolix_host export-xml (100 files)");
        hostTimes.push_back(exported.seconds);
        exiv2Times.push_back(printed.seconds);
        ratios.push_back(exported.seconds / printed.seconds);
        hostPeak = std::max(hostPeak, exported.peakRssKiB);
        exiv2Peak = std::max(exiv2Peak, printed.peakRssKiB);
        hostPeakHundred = std::max(hostPeakHundred, hundred.peakRssKiB);
    }

    const double perFile = 1e3 / static_cast<double>(files);
    std::printf("export-xml over %zu camera JPEGs (640 x 480, 60 Exif tags, Iptc, Xmp, thumbnail), %d rounds\n",
                files, rounds);
    std::printf("  varnolix_host export-xml   %8.3f s  (%.3f ms per file)\n", Median(hostTimes),
                Median(hostTimes) * perFile);
    std::printf("  exiv2 -q -pa               %8.3f s  (%.3f ms per file)\n", Median(exiv2Times),
                Median(exiv2Times) * perFile);
    std::printf("  ratio host / exiv2         %8.2f  (median of the rounds; goal at most 1.5)\n", Median(ratios));
    std::printf("peak resident size of one command\n");
    std::printf("  varnolix_host, 100 files   %8ld KiB\n", hostPeakHundred);
    std::printf("  varnolix_host, %zu files  %8ld KiB  (%+.1f%% against 100; goal within 10%%)\n", files, hostPeak,
                100.0 * static_cast<double>(hostPeak - hostPeakHundred) / static_cast<double>(hostPeakHundred));
    std::printf("  exiv2 -q -pa, %zu files   %8ld KiB\n", files, exiv2Peak);
    return 0;
}
