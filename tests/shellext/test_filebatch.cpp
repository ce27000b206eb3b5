// Whole files on the worker pool as the commands treat them: open, load, then export, import and
// save, or clear and save, over 30 generated images of which four fail. Every output file, every
// result and the failure count are those of a run on the calling thread alone. The worker count is
// the pool's default, so VARNOLIX_THREADS chooses it (the ThreadSanitizer run uses 4).
#include "exchange/textexchange.h"
#include "exchange/xmlexchange.h"
#include "imilib/image.h"
#include "imilib/registry.h"
#include "shellext/filepool.h"
#include "support/exiv2fixtures.h"
#include "support/images.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <map>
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

class FileBatchTest : public ::testing::Test
{
protected:
    static constexpr int kFiles = 30;

    void SetUp() override
    {
        for (int i = 0; i < kFiles; ++i) {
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
            const std::string path = m_dir.FilePath(name + extension);
            m_paths.push_back(path);
            if (i == 25)
                continue;  // named but missing
            m_dir.Write(name + extension, bytes);
            SetFileTimes(path);
        }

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

}  // namespace
