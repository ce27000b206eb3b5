// Whole files on the worker pool as the commands treat them: open, load, then export, import and
// save, or clear and save, over 30 generated images of which four fail. Every output file, every
// result and the failure count are those of a run on the calling thread alone. The worker count is
// the pool's default, so VARNOLIX_THREADS chooses it (the ThreadSanitizer run uses 4). Then the
// module's own five commands over the same images, with one worker and with eight.
#include "test_module_fixture.h"

#include "exchange/textexchange.h"
#include "exchange/xmlexchange.h"
#include "imilib/image.h"
#include "imilib/registry.h"
#include "platform/faults.h"
#include "shellext/filepool.h"
#include "support/environment.h"
#include "support/exiv2fixtures.h"
#include "support/images.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <map>
#include <new>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace IMILib;
using TestSupport::Exiv2Datum;
using TestSupport::Exiv2Metadata;
using Bytes = std::vector<std::uint8_t>;

enum class Command { ExportXml, ExportText, ImportXml, ImportText, Clear };

// File i's metadata: the camera's, with its own model and artist, a long byte dump, a Canon maker
// note on every other file, and XMP properties that the catalogue lacks, in an order of the file's own.
Exiv2Metadata MetadataOf(int i)
{
    Exiv2Metadata m = TestSupport::CameraLikeMetadata();
    const std::string n = std::to_string(i);
    for (Exiv2Datum& datum : m.exif) {
        if (datum.key == "Exif.Image.Model")
            datum.value = "Model " + n;
    }
    m.exif.push_back({"Exif.Image.Artist", "Photographer " + n, ""});
    if (i % 2 == 0) {
        for (Exiv2Datum& datum : m.exif) {
            if (datum.key == "Exif.Image.Make")
                datum.value = "Canon";
        }
        m.exif.push_back({"Exif.Canon.ImageType", "Canon EOS " + n, ""});
        m.exif.push_back({"Exif.Canon.FirmwareVersion", "Firmware 1.0." + n, ""});
        m.exif.push_back({"Exif.Canon.0x0095", "1 2 3 250 251", "Undefined"});
    }
    // A dump of bytes as long as a maker note's.
    std::string dump;
    for (int b = 0; b < 600 + 37 * i; ++b)
        dump += (b ? " " : "") + std::to_string((b * 31 + i) & 0xFF);
    m.exif.push_back({"Exif.Photo.OECF", dump, "Undefined"});
    const char* unlisted[] = {"extraAlpha", "extraBeta", "extraGamma"};
    for (int k = 0; k < 3; ++k)
        m.xmp.push_back({std::string("Xmp.dc.") + unlisted[(i + k) % 3] + n.substr(0, i % 2), "value " + n, ""});
    for (int k = 0; k < i % 4; ++k)
        m.iptc.push_back({"Iptc.Application2.Keywords", "keyword " + std::to_string(k), ""});
    return m;
}

// A fixed past time of last write and of last access, so that reading a file changes neither.
void SetFileTimes(const std::string& path)
{
    const std::time_t now = std::time(nullptr);
    const timespec times[2] = {{now - 3600, 0}, {now - 7200, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

// The 30 images: JPEG, TIFF and PNG, four of which fail to load (no image, cut short, empty,
// named but missing). Their times lie in the past, so that reading them changes none.
constexpr int kBatchFiles = 30;

std::vector<std::string> WriteBatchImages(const TestSupport::TempDir& dir)
{
    std::vector<std::string> paths;
    for (int i = 0; i < kBatchFiles; ++i) {
        const std::string name = "image" + std::to_string(i);
        Bytes bytes;
        std::string extension = ".jpg";
        if (i == 7) {
            const std::string text = "not an image at all";
            bytes.assign(text.begin(), text.end());
        } else if (i == 13) {
            bytes = TestSupport::MakeJpegWithMetadata(MetadataOf(i));
            bytes.resize(100);  // cut inside its metadata
        } else if (i == 19) {
            // empty
        } else if (i % 5 == 1) {
            extension = ".tif";
            bytes = TestSupport::MakeTiffWithMetadata(MetadataOf(i));
        } else if (i % 5 == 3) {
            extension = ".png";
            bytes = TestSupport::MakePngWithMetadata(MetadataOf(i));
        } else {
            bytes = TestSupport::MakeJpegWithMetadata(MetadataOf(i));
        }
        const std::string path = dir.FilePath(name + extension);
        paths.push_back(path);
        if (i == 25)
            continue;  // named but missing
        dir.Write(name + extension, bytes);
        SetFileTimes(path);
    }
    return paths;
}

class FileBatchTest : public ::testing::Test
{
protected:
    static constexpr int kFiles = kBatchFiles;

    void SetUp() override
    {
        m_paths = WriteBatchImages(m_dir);

        // The import documents: exports of two files, with a tag of the other family each.
        ASSERT_TRUE(SUCCEEDED(Treat(Command::ExportXml, 4)));
        ASSERT_TRUE(SUCCEEDED(Treat(Command::ExportText, 6)));
        m_importXml = m_dir.FilePath("import.xml");
        m_importText = m_dir.FilePath("import.txt");
        ASSERT_EQ(::rename(OutputOf(Command::ExportXml, 4).c_str(), m_importXml.c_str()), 0);
        ASSERT_EQ(::rename(OutputOf(Command::ExportText, 6).c_str(), m_importText.c_str()), 0);
        // Read once, before the batch, as the command reads it.
        ASSERT_EQ(m_xmlDocument.Load(m_importXml.c_str()), S_OK);
        ASSERT_EQ(m_textDocument.Load(m_importText.c_str()), S_OK);
    }

    std::string OutputOf(Command command, std::size_t index) const
    {
        const std::string& path = m_paths[index];
        switch (command) {
        case Command::ExportXml: return path + ".xml";
        case Command::ExportText: return path + ".txt";
        default: return path + ".new";
        }
    }

    // One file as a command treats it, with an image of the worker's own.
    HRESULT Treat(Command command, std::size_t index) const
    {
        CTagsRegistry* registry = CTagsRegistry::GetInstance();
        if (!registry)
            return E_UNEXPECTED;
        CImiPtr<CImiImage> image;
        registry->OpenImageFile(image, m_paths[index].c_str());
        if (!image)
            return E_FAIL;
        HRESULT hr = image->Load();
        if (FAILED(hr))
            return hr;
        const std::string output = OutputOf(command, index);
        switch (command) {
        case Command::ExportXml:
            return ExportXmlFile(image.Get(), output.c_str());
        case Command::ExportText:
            return ExportTextFile(image.Get(), output.c_str());
        case Command::ImportXml:
            hr = m_xmlDocument.ApplyTo(image.Get());
            break;
        case Command::ImportText:
            hr = m_textDocument.ApplyTo(image.Get());
            break;
        case Command::Clear:
            image->ClearMetadata();
            image->SetMetadata(nullptr);
            break;
        }
        // A document that sets nothing leaves the image as it is.
        return FAILED(hr) || hr == S_FALSE ? hr : image->Save(output.c_str());
    }

    struct BatchOutcome
    {
        FileBatchResults batch;
        std::vector<std::optional<Bytes>> outputs;  // none where no file was written
    };

    BatchOutcome RunBatch(Command command, const CFilePool& pool) const
    {
        BatchOutcome outcome;
        outcome.batch = pool.Run(m_paths.size(), [&](std::size_t index) { return Treat(command, index); });
        for (std::size_t i = 0; i < m_paths.size(); ++i) {
            const std::string output = OutputOf(command, i);
            struct stat info {};
            if (::stat(output.c_str(), &info) == 0) {
                outcome.outputs.push_back(TestSupport::ReadFileBytes(output));
                ::unlink(output.c_str());
            } else {
                outcome.outputs.push_back(std::nullopt);
            }
        }
        return outcome;
    }

    TestSupport::TempDir m_dir;
    CTagsRegistry m_registry;
    std::vector<std::string> m_paths;
    std::string m_importXml;
    std::string m_importText;
    CXmlExchangeDocument m_xmlDocument;
    CTextExchangeDocument m_textDocument;
};

TEST_F(FileBatchTest, WorkersGiveWhatTheCallingThreadAloneGives)
{
    const CFilePool pool;
    struct Case
    {
        Command command;
        const char* name;
    };
    const Case cases[] = {
        {Command::ExportXml, "export-xml"}, {Command::ExportText, "export-csv"}, {Command::ImportXml, "import-xml"},
        {Command::ImportText, "import-csv"}, {Command::Clear, "clear"},
    };
    for (const Case& c : cases) {
        const BatchOutcome alone = RunBatch(c.command, CFilePool(1));
        const BatchOutcome workers = RunBatch(c.command, pool);
        // The four broken files fail, each the same way; every other file gives its output.
        EXPECT_EQ(alone.batch.failed, 4u) << c.name;
        EXPECT_EQ(workers.batch.failed, alone.batch.failed) << c.name;
        EXPECT_EQ(workers.batch.results, alone.batch.results) << c.name;
        for (std::size_t i = 0; i < m_paths.size(); ++i) {
            EXPECT_EQ(alone.outputs[i].has_value(), alone.batch.results[i] == S_OK) << c.name << " file " << i;
            EXPECT_TRUE(workers.outputs[i] == alone.outputs[i]) << c.name << " file " << i << " differs with "
                                                                << pool.GetWorkerCount() << " workers";
        }
    }
}

TEST_F(FileBatchTest, OutputsHoldWhatTheFilesHold)
{
    // The batch's outputs are the commands' own: a maker-note dump as bytes, the file's model.
    const BatchOutcome exported = RunBatch(Command::ExportText, CFilePool());
    ASSERT_TRUE(exported.outputs[10].has_value());
    const std::string text(exported.outputs[10]->begin(), exported.outputs[10]->end());
    EXPECT_NE(text.find("\"Model 10\""), std::string::npos);
    EXPECT_NE(text.find("/Exif/"), std::string::npos);
    EXPECT_NE(text.find("\"/Exif/CanonMN/ImageType\", \"Canon EOS 10\""), std::string::npos);
    // 10 is 0x0A, written as a blank and its digit.
    EXPECT_NE(text.find("\"/Exif/Photo/OECF\", \" A 29 48"), std::string::npos);

    const BatchOutcome cleared = RunBatch(Command::Clear, CFilePool());
    ASSERT_TRUE(cleared.outputs[0].has_value());
    const TestSupport::Exiv2Contents contents = TestSupport::ReadExiv2Metadata(*cleared.outputs[0]);
    EXPECT_TRUE(contents.exif.empty());
    EXPECT_TRUE(contents.iptc.empty());
    EXPECT_TRUE(contents.xmp.empty());
}

// The five commands through the module as the shell invokes them, each once with
// VARNOLIX_THREADS=1 and once with 8, on the same images (fresh copies where a command rewrites
// them): the same result code, the same message, one file dialog for an import, and every file
// the same byte for byte.
class FileBatchCommandTest : public ModuleTesting::CommandModuleTest
{
protected:
    void SetUp() override
    {
        CommandModuleTest::SetUp();
        m_masters = WriteBatchImages(m_masterDir);
        m_paths = WriteBatchImages(m_batchDir);

        // The import documents: the module's exports of two of the images.
        const struct
        {
            UINT offset;
            std::size_t image;
            const char* suffix;
            std::string* document;
        } documents[] = {
            {kCommandExportXml, 4, ".xml", &m_importXml},
            {kCommandExportText, 6, ".txt", &m_importText},
        };
        for (const auto& d : documents) {
            ASSERT_EQ(Invoke(MenuFor({m_paths[d.image]}).Get(), d.offset), S_OK);
            *d.document = m_documentDir.FilePath(std::string("import") + d.suffix);
            ASSERT_EQ(::rename((m_paths[d.image] + d.suffix).c_str(), d.document->c_str()), 0);
        }
        ModuleTesting::ClearPlatformState();
    }

    // The command on a new object for paths; the object's export path afterwards in exportPath.
    HRESULT InvokeOn(const std::vector<std::string>& paths, UINT offset, CStringA* exportPath = nullptr)
    {
        CComPtr<IContextMenu> menu = MenuFor(paths);
        const HRESULT hr = Invoke(menu.Get(), offset);
        CComPtr<IShellExtInit> object;
        EXPECT_EQ(menu.QueryInterface(IID_IShellExtInit, object), S_OK);
        if (exportPath && object)
            *exportPath = ModuleTesting::ObjectOf(object.Get())->GetExportPath();
        return hr;
    }

    // Puts back the images as they were made (the missing one stays missing).
    void RestoreImages()
    {
        for (std::size_t i = 0; i < m_paths.size(); ++i) {
            std::filesystem::remove(m_paths[i]);
            if (std::filesystem::exists(m_masters[i]))
                std::filesystem::copy_file(m_masters[i], m_paths[i]);
        }
    }

    struct CommandRun
    {
        HRESULT result = S_OK;
        std::vector<std::string> shown;  // each message box and file dialog, as one line
        std::vector<std::optional<Bytes>> files;  // each image and the file written beside it
        std::vector<std::string> folder;  // the batch folder's names afterwards
        CStringA exportPath;
    };

    CommandRun Run(UINT offset, const char* threads)
    {
        const bool rewrites = offset != kCommandExportXml && offset != kCommandExportText;
        if (rewrites)
            RestoreImages();
        if (offset == kCommandImportXml)
            QueueOpenFileAnswer(m_importXml);
        if (offset == kCommandImportText)
            QueueOpenFileAnswer(m_importText);
        ClearPlatformEvents();

        CommandRun run;
        {
            TestSupport::ScopedEnv workers("VARNOLIX_THREADS", threads);
            run.result = InvokeOn(m_paths, offset, &run.exportPath);
        }
        for (const PlatformEvent& event : GetPlatformEvents()) {
            run.shown.push_back(std::to_string(static_cast<int>(event.kind)) + "|" + event.text + "|" + event.caption
                                + "|" + event.detail + "|" + std::to_string(event.style) + "|"
                                + std::to_string(event.owner == owner_));
        }
        for (const std::string& path : m_paths) {
            for (const char* suffix : {"", ".xml", ".txt"}) {
                const std::string file = path + suffix;
                run.files.push_back(std::filesystem::exists(file) ? std::optional<Bytes>(TestSupport::ReadFileBytes(file))
                                                                  : std::nullopt);
                if (*suffix)
                    std::filesystem::remove(file);
            }
        }
        for (const auto& entry : std::filesystem::directory_iterator(m_batchDir.Path()))
            run.folder.push_back(entry.path().filename().string());
        std::sort(run.folder.begin(), run.folder.end());
        return run;
    }

    TestSupport::TempDir m_masterDir;
    TestSupport::TempDir m_batchDir;
    TestSupport::TempDir m_documentDir;
    std::vector<std::string> m_masters;
    std::vector<std::string> m_paths;
    std::string m_importXml;
    std::string m_importText;
};

TEST_F(FileBatchCommandTest, EightWorkersGiveWhatOneGives)
{
    struct Case
    {
        UINT offset;
        const char* name;
        std::size_t dialogs;
    };
    const Case cases[] = {
        {kCommandExportXml, "export-xml", 0}, {kCommandExportText, "export-csv", 0},
        {kCommandImportXml, "import-xml", 1}, {kCommandImportText, "import-csv", 1},
        {kCommandClear, "clear", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CommandRun alone = Run(c.offset, "1");
        const CommandRun eight = Run(c.offset, "8");

        // The four broken files fail alike: one message counts them, after the dialog if any.
        EXPECT_EQ(alone.result, E_FAIL);
        ASSERT_EQ(alone.shown.size(), c.dialogs + 1);
        EXPECT_NE(alone.shown.back().find("|4 of 30 files could not be processed.|Varnolix Pro|"), std::string::npos)
            << alone.shown.back();
        EXPECT_EQ(eight.result, alone.result);
        EXPECT_EQ(eight.shown, alone.shown);
        EXPECT_EQ(eight.exportPath, alone.exportPath);
        EXPECT_EQ(eight.folder, alone.folder) << "the same files, and no temporary file left";

        ASSERT_EQ(eight.files.size(), alone.files.size());
        std::size_t written = 0;
        for (std::size_t i = 0; i < alone.files.size(); ++i) {
            EXPECT_TRUE(eight.files[i] == alone.files[i]) << m_paths[i / 3] << " (file " << i % 3 << ") differs";
            written += i % 3 != 0 && alone.files[i] ? 1 : 0;
        }
        if (c.offset == kCommandImportXml) {
            ASSERT_TRUE(alone.files[0].has_value());
            const TestSupport::Exiv2Contents imported = TestSupport::ReadExiv2Metadata(*alone.files[0]);
            EXPECT_EQ(TestSupport::ValuesOf(imported.exif, "Exif.Image.Model"), std::vector<std::string>{"Model 4"});
        }
        if (c.offset == kCommandExportXml || c.offset == kCommandExportText) {
            EXPECT_EQ(written, 26u);
            EXPECT_EQ(alone.exportPath, m_paths.back() + (c.offset == kCommandExportXml ? ".xml" : ".txt"));
        }
    }
    // The rewrites changed the images: clear left none of the metadata in a JPEG.
    const TestSupport::Exiv2Contents cleared = TestSupport::ReadExiv2Metadata(TestSupport::ReadFileBytes(m_paths[0]));
    EXPECT_TRUE(cleared.exif.empty());
    EXPECT_TRUE(cleared.iptc.empty());
    EXPECT_TRUE(cleared.xmp.empty());
}

TEST_F(FileBatchCommandTest, RunningOutOfMemoryEndsTheCommandAtOnceWithoutAMessage)
{
    // The third file's write-back runs out of memory before it makes its temporary file.
    struct Case
    {
        const char* threads;
        bool exact;  // one worker: the files before it are cleared, the later ones untouched
    };
    for (const Case& c : {Case{"1", true}, Case{"8", false}}) {
        SCOPED_TRACE(std::string("VARNOLIX_THREADS=") + c.threads);
        RestoreImages();
        const std::vector<std::string> paths(m_paths.begin(), m_paths.begin() + 6);
        InjectFileAction(FileFault::CreateTemporary, [] {});
        InjectFileAction(FileFault::CreateTemporary, [] {});
        InjectFileAction(FileFault::CreateTemporary, [] { throw std::bad_alloc(); });
        ClearPlatformEvents();
        HRESULT result;
        {
            TestSupport::ScopedEnv workers("VARNOLIX_THREADS", c.threads);
            result = InvokeOn(paths, kCommandClear);
        }
        ClearFileFaults();
        EXPECT_EQ(result, E_OUTOFMEMORY);
        EXPECT_TRUE(GetPlatformEvents().empty()) << "no message";
        std::size_t cleared = 0;
        for (std::size_t i = 0; i < paths.size(); ++i) {
            const bool untouched = TestSupport::ReadFileBytes(paths[i]) == TestSupport::ReadFileBytes(m_masters[i]);
            cleared += untouched ? 0 : 1;
            if (c.exact) {
                EXPECT_EQ(untouched, i >= 2) << paths[i];
            }
        }
        EXPECT_GE(cleared, 2u);
        EXPECT_LE(cleared, paths.size() - 1);
        EXPECT_TRUE(TestSupport::TemporaryFilesIn(m_batchDir.Path()).empty()) << "a temporary file was left";
    }
}

}  // namespace
