// The host program's batch commands over camera-like JPEGs, each against exiv2's command-line
// tool doing the same work on its own copies in the same round, and the host's peak memory for
// two batch sizes; then the same commands over camera-size files, with each program's peak
// memory.
//
//   bench_commands [files (549)] [rounds (3)] [files for the memory row (2000)]
//                  [20 MB JPEGs (64)] [60 MB TIFFs (16)] [rounds of the camera-size rows (3)]
//                  [XMP-heavy JPEGs (549)]
//
// The images are made here: a few camera-like JPEGs (1600 x 1200 pixels, 60 Exif tags with a
// Canon or a Nikon maker note, Iptc, Xmp, a JPEG thumbnail), copied round robin. Every program
// runs as a child process with its output thrown away; a round times each command and its
// reference once, on fresh copies where the command changes the images, and each row prints the
// median of its rounds' ratios. Build it optimised (build/release); VARNOLIX_THREADS reaches the
// host as it is set, BENCH_HOST=PATH measures another build's host, and BENCH_KEEP_MASTERS=DIR
// copies the generated images into DIR, for profiling. A count of 0 for the camera-size files
// leaves their rows out. The XMP-heavy rows run the same commands over camera-like JPEGs with
// several KB of XMP each, as editors write it (0 leaves them out).
#include "support/exiv2fixtures.h"
#include "support/images.h"
#include "support/tempdir.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using TestSupport::Exiv2Datum;
using TestSupport::Exiv2Metadata;
namespace fs = std::filesystem;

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

ChildRun Checked(const std::string& program, const std::vector<std::string>& arguments, const std::string& what)
{
    const ChildRun run = RunChild(program, arguments);
    if (run.status != 0) {
        std::fprintf(stderr, "%s failed with status %d\n", what.c_str(), run.status);
        std::exit(1);
    }
    return run;
}

std::vector<std::string> Joined(std::vector<std::string> head, const std::vector<std::string>& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// A smooth picture with a little grain, which compresses about as a photograph does.
TestSupport::TestPixels PhotoPixels(int width, int height, unsigned seed)
{
    TestSupport::TestPixels pixels{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 3)};
    unsigned state = seed * 2654435761u + 1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            state = state * 1103515245u + 12345u;
            const int grain = static_cast<int>((state >> 16) & 15) - 8;
            std::uint8_t* p = &pixels.rgb[(static_cast<std::size_t>(y) * width + x) * 3];
            p[0] = static_cast<std::uint8_t>(std::clamp(40 + x * 180 / width + grain, 0, 255));
            p[1] = static_cast<std::uint8_t>(std::clamp(60 + y * 150 / height + grain, 0, 255));
            p[2] = static_cast<std::uint8_t>(std::clamp(200 - (x + y) * 120 / (width + height) + grain, 0, 255));
        }
    }
    return pixels;
}

// n bytes as exiv2 reads an undefined value, the first four a version no decoder knows.
std::string ByteDump(int n, unsigned seed)
{
    std::string text = "57 57 57 57";
    for (int i = 4; i < n; ++i)
        text.append(" ").append(std::to_string((i * 131 + seed * 17 + (i >> 3)) & 0xFF));
    return text;
}

void SetDatum(Exiv2Metadata& m, const std::string& key, const std::string& value)
{
    for (Exiv2Datum& datum : m.exif) {
        if (datum.key == key) {
            datum.value = value;
            return;
        }
    }
    m.exif.push_back({key, value, ""});
}

// Camera variant v: a Canon with its number arrays, or a Nikon with the byte blocks that make
// maker-note dumps long.
Exiv2Metadata CameraMetadata(int v)
{
    Exiv2Metadata m = TestSupport::CameraLikeMetadata();
    SetDatum(m, "Exif.Photo.PixelXDimension", "1600");
    SetDatum(m, "Exif.Photo.PixelYDimension", "1200");
    std::string settings;
    for (int i = 0; i < 49; ++i)
        settings.append(i ? " " : "").append(std::to_string((i * 7 + v) % 300));
    if (v % 2 == 0) {
        SetDatum(m, "Exif.Image.Make", "Canon");
        SetDatum(m, "Exif.Image.Model", "Canon EOS " + std::to_string(80 + v) + "D");
        m.exif.push_back({"Exif.Canon.CameraSettings", settings, "Short"});
        m.exif.push_back({"Exif.Canon.FocalLength", "2 35 36 24", "Short"});
        m.exif.push_back({"Exif.Canon.ShotInfo", settings.substr(0, settings.size() / 2), "Short"});
        m.exif.push_back({"Exif.Canon.ImageType", "Canon EOS " + std::to_string(80 + v) + "D", ""});
        m.exif.push_back({"Exif.Canon.FirmwareVersion", "Firmware Version 1.0.2", ""});
        m.exif.push_back({"Exif.Canon.OwnerName", "A. Photographer", ""});
        m.exif.push_back({"Exif.Canon.SerialNumber", std::to_string(123456 + v), "Long"});
        m.exif.push_back({"Exif.Canon.ModelID", "2147484776", "Long"});
        m.exif.push_back({"Exif.Canon.0x0099", ByteDump(1200, v), "Undefined"});
    } else {
        SetDatum(m, "Exif.Image.Make", "NIKON CORPORATION");
        SetDatum(m, "Exif.Image.Model", "NIKON D7" + std::to_string(v) + "00");
        m.exif.push_back({"Exif.Nikon3.Version", "48 50 49 48", "Undefined"});
        m.exif.push_back({"Exif.Nikon3.ISOSpeed", "0 200", "Short"});
        m.exif.push_back({"Exif.Nikon3.ColorMode", "COLOR", ""});
        m.exif.push_back({"Exif.Nikon3.Quality", "FINE", ""});
        m.exif.push_back({"Exif.Nikon3.WhiteBalance", "AUTO", ""});
        m.exif.push_back({"Exif.Nikon3.Focus", "AF-S", ""});
        m.exif.push_back({"Exif.Nikon3.0x0091", ByteDump(4800 + 100 * v, v), "Undefined"});
        m.exif.push_back({"Exif.Nikon3.0x008c", ByteDump(580, v + 1), "Undefined"});
        m.exif.push_back({"Exif.Nikon3.0x0097", ByteDump(1200, v + 2), "Undefined"});
        m.exif.push_back({"Exif.Nikon3.0x0098", ByteDump(33, v + 3), "Undefined"});
        m.exif.push_back({"Exif.Nikon3.0x00a8", ByteDump(48, v + 4), "Undefined"});
        m.exif.push_back({"Exif.Nikon3.0x0023", ByteDump(58, v + 5), "Undefined"});
        m.exif.push_back({"Exif.Nikon3.0x00b7", ByteDump(30, v + 6), "Undefined"});
        m.exif.push_back({"Exif.Nikon3.SerialNumber", std::to_string(3000000 + v), ""});
    }
    return m;
}

// Camera variant v as an editor leaves it: several KB of XMP (keywords, a keyword hierarchy,
// captions in four languages, the editor's develop settings and history) beside the camera's
// Exif.
Exiv2Metadata XmpHeavyMetadata(int v)
{
    Exiv2Metadata m = CameraMetadata(v);
    const std::string n = std::to_string(v);
    for (int i = 0; i < 60; ++i)
        m.xmp.push_back({"Xmp.dc.subject", "keyword " + std::to_string(i * 7 + v), "XmpBag"});
    for (int i = 0; i < 20; ++i)
        m.xmp.push_back({"Xmp.lr.hierarchicalSubject", "places|harbour|pier " + std::to_string(i + v), "XmpBag"});
    for (const char* lang : {"x-default", "en-GB", "de-DE", "fr-FR"}) {
        m.xmp.push_back({"Xmp.dc.description",
                         std::string("lang=") + lang + " Boats leaving the harbour at seven, " + n +
                             ", with the pier and the lighthouse in the morning mist behind them",
                         ""});
    }
    m.xmp.push_back({"Xmp.dc.rights", "lang=x-default (c) 2025 A. Photographer, all rights reserved", ""});
    for (const char* key : {"City", "State", "Country", "Headline", "Credit", "Source", "Instructions"})
        m.xmp.push_back({std::string("Xmp.photoshop.") + key, std::string(key) + " of picture " + n, ""});
    m.xmp.push_back({"Xmp.xmp.CreatorTool", "Ostrevan Develop 12.1", ""});
    m.xmp.push_back({"Xmp.xmp.CreateDate", "2025-01-02T03:04:05", ""});
    m.xmp.push_back({"Xmp.xmp.ModifyDate", "2025-01-03T10:11:12+01:00", ""});
    m.xmp.push_back({"Xmp.xmp.Rating", "4", ""});
    m.xmp.push_back({"Xmp.xmpMM.DocumentID", "xmp.did:8f3c2a9e-" + n, ""});
    m.xmp.push_back({"Xmp.xmpMM.InstanceID", "xmp.iid:7b1d0e4f-" + n, ""});
    m.xmp.push_back({"Xmp.xmpMM.OriginalDocumentID", "0F1E2D3C4B5A69788796A5B4C3D2E1F" + n, ""});
    for (int i = 0; i < 80; ++i)
        m.xmp.push_back({"Xmp.crs.Setting" + std::to_string(i), std::to_string((i * 37 + v) % 200 - 100), ""});
    return m;
}

// The values that both imports set: one list gives the host's exchange documents (through an
// image that holds just these) and exiv2's command file.
const Exiv2Datum kImportedData[] = {
    {"Exif.Image.Artist", "B. Editor", "Ascii"},
    {"Exif.Image.Copyright", "(c) 2025 Ostrevan", "Ascii"},
    {"Exif.Image.ImageDescription", "Boats in the morning", "Ascii"},
    {"Exif.Image.Software", "Varnolix batch", "Ascii"},
    {"Exif.Image.DateTime", "2025:01:02 03:04:05", "Ascii"},
    {"Exif.Photo.DateTimeOriginal", "2025:01:02 03:04:05", "Ascii"},
    {"Exif.Photo.ExposureTime", "1/250", "Rational"},
    {"Exif.Photo.FNumber", "56/10", "Rational"},
    {"Exif.Photo.ISOSpeedRatings", "400", "Short"},
    {"Iptc.Application2.Caption", "Boats leaving at seven", "String"},
    {"Iptc.Application2.City", "Harbourtown", "String"},
    {"Iptc.Application2.ObjectName", "Morning", "String"},
    {"Iptc.Application2.Byline", "B. Editor", "String"},
};

void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

void RemoveWithSuffix(const std::vector<std::string>& paths, const char* suffix)
{
    for (const std::string& path : paths)
        ::unlink((path + suffix).c_str());
}

// Fresh copies of the masters under dir, round robin; their paths.
std::vector<std::string> FreshCopies(const fs::path& dir, const std::vector<std::string>& masters, std::size_t files)
{
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < files; ++i) {
        const std::string& master = masters[i % masters.size()];
        const fs::path path = dir / ("camera" + std::to_string(i) + fs::path(master).extension().string());
        fs::copy_file(master, path);
        paths.push_back(path.string());
    }
    return paths;
}

// A copy of a generated image in BENCH_KEEP_MASTERS, when it names a folder, for profiling.
void KeepMaster(const std::string& master)
{
    if (const char* keep = std::getenv("BENCH_KEEP_MASTERS"))
        fs::copy_file(master, fs::path(keep) / fs::path(master).filename(), fs::copy_options::overwrite_existing);
}

struct Row
{
    Row(const char* command, const char* reference, const char* goal)
        : command(command), reference(reference), goal(goal)
    {
    }

    const char* command;
    const char* reference;
    const char* goal;
    std::vector<double> hostSeconds;
    std::vector<double> referenceSeconds;
    std::vector<double> ratios;

    void Add(double host, double reference)
    {
        hostSeconds.push_back(host);
        referenceSeconds.push_back(reference);
        ratios.push_back(host / reference);
    }
};


// Noisy pixels, which neither JPEG nor anything else squeezes: a file of about bytes whatever
// the encoder makes of noise.
std::vector<std::uint8_t> CameraSizeJpeg(std::size_t bytes, const Exiv2Metadata& metadata)
{
    constexpr int kQuality = 92;
    const std::size_t sample = TestSupport::MakeJpeg(TestSupport::NoisyPixels(256, 256), kQuality).size();
    const double pixels = static_cast<double>(bytes) / static_cast<double>(sample) * 256.0 * 256.0;
    const int width = static_cast<int>(std::sqrt(pixels * 4 / 3)) / 16 * 16;
    const int height = static_cast<int>(pixels / width) / 16 * 16;
    return TestSupport::AddExiv2Metadata(TestSupport::MakeJpeg(TestSupport::NoisyPixels(width, height), kQuality),
                                         metadata);
}

// Uncompressed RGB: three bytes a pixel.
std::vector<std::uint8_t> CameraSizeTiff(std::size_t bytes, const Exiv2Metadata& metadata)
{
    const int width = 4000;
    const int height = static_cast<int>(bytes / 3 / width);
    return TestSupport::AddExiv2Metadata(TestSupport::MakeTiff(TestSupport::NoisyPixels(width, height)), metadata);
}

struct MeasuredRow
{
    const char* command;
    const char* reference;
    const char* goal;
    std::vector<double> hostSeconds;
    std::vector<double> referenceSeconds;
    std::vector<double> ratios;
    long hostPeakKiB = 0;
    long referencePeakKiB = 0;
};

// Each batch command over files copies of the masters against exiv2's tool, both on fresh copies
// every round; the medians and each program's largest peak resident size.
void MeasureCameraSizeRows(const std::string& host, const fs::path& root, const std::vector<std::string>& masters,
                           std::size_t files, int rounds, const std::string& xmlDocument,
                           const std::string& textDocument, const std::string& commandFile, const char* what,
                           const char* exportGoal, const char* changeGoal)
{
    struct Command
    {
        MeasuredRow row;
        std::vector<std::string> hostArguments;
        std::vector<std::string> referenceArguments;
    };
    Command commands[] = {
        {{"export-xml", "exiv2 -q -pa", exportGoal, {}, {}, {}}, {"export-xml"}, {"-q", "-pa"}},
        {{"export-csv", "exiv2 -q -pa", exportGoal, {}, {}, {}}, {"export-csv"}, {"-q", "-pa"}},
        {{"clear", "exiv2 -q -d a rm", changeGoal, {}, {}, {}}, {"clear"}, {"-q", "-d", "a", "rm"}},
        {{"import-xml", "exiv2 -q -m (same sets)", changeGoal, {}, {}, {}}, {"import-xml", "--from", xmlDocument},
         {"-q", "-m", commandFile}},
        {{"import-csv", "exiv2 -q -m (same sets)", changeGoal, {}, {}, {}}, {"import-csv", "--from", textDocument},
         {"-q", "-m", commandFile}},
    };
    std::uintmax_t masterBytes = 0;
    for (const std::string& master : masters)
        masterBytes += fs::file_size(master);
    // The exports read the same copies every round, each time without their exports; the
    // first run of each program warms the page cache.
    const std::vector<std::string> read = FreshCopies(root / "read", masters, files);
    Checked(host, Joined({"export-xml"}, read), "varnolix_host export-xml");
    Checked("exiv2", Joined({"-q", "-pa"}, read), "exiv2 -q -pa");
    for (int round = 0; round < rounds; ++round) {
        for (Command& c : commands) {
            const bool exports = c.hostArguments[0].rfind("export-", 0) == 0;
            RemoveWithSuffix(read, ".xml");
            RemoveWithSuffix(read, ".txt");
            const std::vector<std::string> mine = exports ? read : FreshCopies(root / "host", masters, files);
            const std::vector<std::string> theirs = exports ? read : FreshCopies(root / "reference", masters, files);
            ::sync();
            const ChildRun hostRun = Checked(host, Joined(c.hostArguments, mine), c.row.command);
            const ChildRun referenceRun = Checked("exiv2", Joined(c.referenceArguments, theirs), c.row.reference);
            c.row.hostSeconds.push_back(hostRun.seconds);
            c.row.referenceSeconds.push_back(referenceRun.seconds);
            c.row.ratios.push_back(hostRun.seconds / referenceRun.seconds);
            c.row.hostPeakKiB = std::max(c.row.hostPeakKiB, hostRun.peakRssKiB);
            c.row.referencePeakKiB = std::max(c.row.referencePeakKiB, referenceRun.peakRssKiB);
        }
    }
    fs::remove_all(root / "read");
    fs::remove_all(root / "host");
    fs::remove_all(root / "reference");
    std::printf("%zu x %s (%.1f MB each), %d rounds, medians; peak resident size of each program\n", files, what,
                static_cast<double>(masterBytes) / static_cast<double>(masters.size()) / 1e6, rounds);
    std::printf("  %-12s %9s  %-24s %9s  %7s  %-14s %10s %10s\n", "command", "host s", "reference", "ref. s", "ratio",
                "goal", "host MiB", "ref. MiB");
    for (const Command& c : commands) {
        std::printf("  %-12s %9.3f  %-24s %9.3f  %7.2f  %-14s %10.1f %10.1f\n", c.row.command,
                    Median(c.row.hostSeconds), c.row.reference, Median(c.row.referenceSeconds), Median(c.row.ratios),
                    c.row.goal, static_cast<double>(c.row.hostPeakKiB) / 1024.0,
                    static_cast<double>(c.row.referencePeakKiB) / 1024.0);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const std::size_t files = argc > 1 ? static_cast<std::size_t>(std::max(10, std::atoi(argv[1]))) : 549;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const std::size_t memoryFiles = argc > 3 ? static_cast<std::size_t>(std::max(10, std::atoi(argv[3]))) : 2000;
    const std::size_t bigJpegs = argc > 4 ? static_cast<std::size_t>(std::max(0, std::atoi(argv[4]))) : 64;
    const std::size_t bigTiffs = argc > 5 ? static_cast<std::size_t>(std::max(0, std::atoi(argv[5]))) : 16;
    const int bigRounds = argc > 6 ? std::max(1, std::atoi(argv[6])) : 3;
    const std::size_t xmpFiles = argc > 7 ? static_cast<std::size_t>(std::max(0, std::atoi(argv[7]))) : 549;
    // BENCH_HOST names another build's host, to measure it against the same references.
    const char* otherHost = std::getenv("BENCH_HOST");
    const std::string host = otherHost && *otherHost ? otherHost : VARNOLIX_HOST_PATH;

    TestSupport::TempDir dir;
    const fs::path root = dir.Path();
    // The host registers nothing, but it reads the store: one of its own.
    ::setenv("VARNOLIX_REGISTRY", dir.FilePath("registry").c_str(), 1);

    std::vector<std::string> masters;
    std::uintmax_t masterBytes = 0;
    for (int v = 0; v < 4; ++v) {
        const std::vector<std::uint8_t> jpeg =
            TestSupport::AddExiv2Metadata(TestSupport::MakeJpeg(PhotoPixels(1600, 1200, v), 92), CameraMetadata(v));
        masters.push_back(dir.Write("master" + std::to_string(v) + ".jpg", jpeg));
        masterBytes += jpeg.size();
    }

    // The import documents: the host's own exports of an image holding only the imported data.
    Exiv2Metadata imported;
    std::string commands;
    for (const Exiv2Datum& datum : kImportedData) {
        (datum.key.rfind("Iptc.", 0) == 0 ? imported.iptc : imported.exif).push_back(datum);
        commands += "set " + datum.key + " " + datum.type + " " + datum.value + "\n";
    }
    const std::string source = dir.Write("source.jpg", TestSupport::MakeJpegWithMetadata(imported, 64, 48));
    Checked(host, {"export-xml", source}, "varnolix_host export-xml of the import source");
    Checked(host, {"export-csv", source}, "varnolix_host export-csv of the import source");
    const std::string xmlDocument = source + ".xml";
    const std::string textDocument = source + ".txt";
    const std::string commandFile = dir.FilePath("commands.txt");
    WriteText(commandFile, commands);

    const std::vector<std::string> exported = FreshCopies(root / "export", masters, files);
    for (const std::string& master : masters)
        KeepMaster(master);
    // The memory row's larger batch: links to the same images, each name with its own exports.
    fs::create_directories(root / "memory");
    std::vector<std::string> many;
    for (std::size_t i = 0; i < memoryFiles; ++i) {
        const fs::path path = root / "memory" / ("camera" + std::to_string(i) + ".jpg");
        fs::create_hard_link(masters[i % masters.size()], path);
        many.push_back(path.string());
    }

    // Warm the page cache and check that every program works before anything is measured.
    Checked(host, Joined({"export-xml"}, exported), "varnolix_host export-xml");
    Checked("exiv2", Joined({"-q", "-pa"}, exported), "exiv2 -q -pa");
    Checked(host, Joined({"export-xml"}, many), "varnolix_host export-xml (memory batch)");

    Row exportNew{"export-xml, no .xml yet", "exiv2 -q -pa", "<= 0.5"};
    Row exportOver{"export-xml over existing .xml", "exiv2 -q -pa", "<= 0.6"};
    Row exportText{"export-csv", "exiv2 -q -pa", "<= 0.5"};
    Row clear{"clear", "exiv2 -q -d a rm", "<= 1.5"};
    Row importXml{"import-xml", "exiv2 -q -m (same sets)", "<= 1.5"};
    Row importText{"import-csv", "exiv2 -q -m (same sets)", "-"};
    long peakSmall = 0;
    long peakLarge = 0;

    for (int round = 0; round < rounds; ++round) {
        RemoveWithSuffix(exported, ".xml");
        const double first = Checked(host, Joined({"export-xml"}, exported), "export-xml").seconds;
        const double printed = Checked("exiv2", Joined({"-q", "-pa"}, exported), "exiv2 -q -pa").seconds;
        exportNew.Add(first, printed);
        const ChildRun over = Checked(host, Joined({"export-xml"}, exported), "export-xml over .xml");
        exportOver.Add(over.seconds, Checked("exiv2", Joined({"-q", "-pa"}, exported), "exiv2 -q -pa").seconds);
        peakSmall = std::max(peakSmall, over.peakRssKiB);
        RemoveWithSuffix(exported, ".txt");
        const double text = Checked(host, Joined({"export-csv"}, exported), "export-csv").seconds;
        exportText.Add(text, Checked("exiv2", Joined({"-q", "-pa"}, exported), "exiv2 -q -pa").seconds);

        struct Changing
        {
            Row& row;
            std::vector<std::string> hostArguments;
            std::vector<std::string> referenceArguments;
        };
        const Changing changing[] = {
            {clear, {"clear"}, {"-q", "-d", "a", "rm"}},
            {importXml, {"import-xml", "--from", xmlDocument}, {"-q", "-m", commandFile}},
            {importText, {"import-csv", "--from", textDocument}, {"-q", "-m", commandFile}},
        };
        for (const Changing& c : changing) {
            const std::vector<std::string> mine = FreshCopies(root / "host", masters, files);
            const std::vector<std::string> theirs = FreshCopies(root / "reference", masters, files);
            ::sync();
            const double hostSeconds = Checked(host, Joined(c.hostArguments, mine), c.row.command).seconds;
            const double referenceSeconds = Checked("exiv2", Joined(c.referenceArguments, theirs), c.row.reference).seconds;
            c.row.Add(hostSeconds, referenceSeconds);
        }

        peakLarge = std::max(peakLarge, Checked(host, Joined({"export-xml"}, many), "export-xml (memory batch)").peakRssKiB);
    }

    const char* threads = std::getenv("VARNOLIX_THREADS");
    std::printf("machine: %u hardware threads; VARNOLIX_THREADS %s\n", std::thread::hardware_concurrency(),
                threads ? threads : "not set");
    std::printf("%zu camera-like JPEGs (1600 x 1200, %ju KB on average; Exif with a Canon or Nikon maker note, Iptc, "
                "Xmp, thumbnail), %d rounds, medians\n",
                files, masterBytes / masters.size() / 1024, rounds);
    std::printf("  %-32s %9s  %-26s %9s  %7s  %s\n", "command", "host s", "reference", "ref. s", "ratio", "goal");
    for (const Row* row : {&exportNew, &exportOver, &exportText, &clear, &importXml, &importText}) {
        std::printf("  %-32s %9.3f  %-26s %9.3f  %7.2f  %s\n", row->command, Median(row->hostSeconds), row->reference,
                    Median(row->referenceSeconds), Median(row->ratios), row->goal);
    }
    std::printf("peak resident size of the host's export-xml\n");
    std::printf("  %5zu files  %8ld KiB\n", files, peakSmall);
    std::printf("  %5zu files  %8ld KiB  (%+.1f%% against %zu files; goal within 10%% and under 64 MB)\n", memoryFiles,
                peakLarge, 100.0 * static_cast<double>(peakLarge - peakSmall) / static_cast<double>(peakSmall), files);

    if (xmpFiles > 0) {
        std::vector<std::string> heavy;
        for (int v = 0; v < 4; ++v) {
            heavy.push_back(dir.Write("xmp" + std::to_string(v) + ".jpg",
                                      TestSupport::AddExiv2Metadata(TestSupport::MakeJpeg(PhotoPixels(1600, 1200, v), 92),
                                                                    XmpHeavyMetadata(v))));
        }
        MeasureCameraSizeRows(host, root, heavy, xmpFiles, rounds, xmlDocument, textDocument, commandFile,
                              "XMP-heavy JPEG", "<= 0.5", "<= 1.5");
        for (const std::string& path : heavy)
            fs::remove(path);
    }

    // Camera-size files: a 20 MB JPEG and a 60 MB TIFF, each with the camera's metadata.
    fs::remove_all(root / "export");
    fs::remove_all(root / "memory");
    const std::string budget = "under 256 MiB + one file";
    if (bigJpegs > 0) {
        const std::vector<std::string> big = {
            dir.Write("big.jpg", CameraSizeJpeg(20'000'000, CameraMetadata(0)))};
        KeepMaster(big[0]);
        const std::string jpegChangeGoal = "<= 1.0, " + budget;
        MeasureCameraSizeRows(host, root, big, bigJpegs, bigRounds, xmlDocument, textDocument, commandFile,
                              "camera-size JPEG", "<= 0.5, < 32 MiB", jpegChangeGoal.c_str());
        fs::remove(big[0]);
    }
    if (bigTiffs > 0) {
        const std::vector<std::string> big = {
            dir.Write("big.tif", CameraSizeTiff(60'000'000, CameraMetadata(1)))};
        KeepMaster(big[0]);
        MeasureCameraSizeRows(host, root, big, bigTiffs, bigRounds, xmlDocument, textDocument, commandFile,
                              "camera-size TIFF", budget.c_str(), budget.c_str());
        fs::remove(big[0]);
    }
    return 0;
}
