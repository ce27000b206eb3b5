// The host end to end against exchange files that are not what they should be: one message for a
// chosen file that holds no exchange document, with every image as it was; no crash on a document
// nested deep; an export over a FIFO that returns at once.
#include "support/childprocess.h"
#include "support/environment.h"
#include "support/exiv2fixtures.h"
#include "support/filestate.h"
#include "support/tempdir.h"
#include "support/texts.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

using TestSupport::FileState;
using TestSupport::StateOf;
using TestSupport::Exiv2Metadata;

Exiv2Metadata ImageMetadata(const std::string& model)
{
    Exiv2Metadata m;
    m.exif = {{"Exif.Image.Make", "Ostrevan Optics", ""}, {"Exif.Image.Model", model, ""}};
    m.iptc = {{"Iptc.Application2.Headline", "Harbour", ""}};
    return m;
}

std::vector<std::uint8_t> Bytes(const std::string& text)
{
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

class HostExchangeTest : public testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* name : {"a.jpg", "b.jpg"})
            images_.push_back(dir_.Write(name, TestSupport::MakeJpegWithMetadata(ImageMetadata(name))));
    }

    // The host, stopped by timeout(1) should it ever block.
    TestSupport::ProgramRun Run(const std::vector<std::string>& arguments) const
    {
        std::vector<std::string> withTimeout = {"20", VARNOLIX_HOST_PATH};
        withTimeout.insert(withTimeout.end(), arguments.begin(), arguments.end());
        return TestSupport::RunProgram("/usr/bin/timeout", withTimeout, dir_.Path());
    }

    std::vector<FileState> States() const
    {
        std::vector<FileState> states;
        for (const std::string& image : images_)
            states.push_back(StateOf(image));
        return states;
    }

    TestSupport::ScopedRegistry registry_;
    TestSupport::TempDir dir_;
    TestSupport::ScopedEnv dataHome_{"XDG_DATA_HOME", dir_.FilePath("data").c_str()};
    std::vector<std::string> images_;
};

TEST_F(HostExchangeTest, AFileThatIsNoExchangeDocumentGetsOneMessageAndNoImageChanges)
{
    ASSERT_EQ(Run({"export-xml", "a.jpg"}).status, 0);
    ASSERT_EQ(Run({"export-csv", "a.jpg"}).status, 0);
    const std::vector<std::uint8_t> xmlBytes = TestSupport::ReadFileBytes(dir_.FilePath("a.jpg.xml"));
    const std::string xml(xmlBytes.begin(), xmlBytes.end());
    std::string deep = "<ExifExport>";
    for (int i = 0; i < 100000; ++i)
        deep += "<n>";
    const std::string utf16 = TestSupport::Utf16(xml);
    struct Case
    {
        const char* what;
        const char* verb;
        std::string content;
    };
    const Case cases[] = {
        {"an empty file", "import-xml", ""},
        {"an empty text file", "import-csv", ""},
        {"a truncated document", "import-xml", xml.substr(0, xml.size() / 3)},
        {"a document of another root", "import-xml", "<ExifImport><ExifInfo /></ExifImport>"},
        {"a UTF-16 document", "import-xml", utf16},
        {"an XML document given to the text import", "import-csv", xml},
        {"a document nested 100,000 levels deep", "import-xml", deep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir_.Write("chosen.dat", Bytes(c.content));
        const std::vector<FileState> before = States();
        const TestSupport::ProgramRun run = Run({c.verb, "--from", "chosen.dat", "a.jpg", "b.jpg"});
        EXPECT_EQ(run.status, 1) << run.err;
        const std::string message = "message box \"Varnolix Pro\" [warning]: The file " + dir_.FilePath("chosen.dat") +
                                    " is not a valid exchange file. -> OK\n";
        EXPECT_NE(run.out.find(message), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("could not be processed"), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("Import completed."), std::string::npos) << run.out;
        EXPECT_TRUE(States() == before) << "an image changed";
    }
}

TEST_F(HostExchangeTest, AnExportCutShortByAFileSizeLimitLeavesTheEarlierExport)
{
    Exiv2Metadata large = ImageMetadata("OX-400");
    large.exif.push_back({"Exif.Image.Artist", std::string(20000, 'a'), ""});
    dir_.Write("large.jpg", TestSupport::MakeJpegWithMetadata(large));
    for (const char* suffix : {".xml", ".txt"}) {
        SCOPED_TRACE(suffix);
        const std::vector<std::uint8_t> earlier = Bytes("an earlier export\n" + std::string(2000, '#'));
        const std::string exported = dir_.Write(std::string("large.jpg") + suffix, earlier);
        const std::string verb = std::string(suffix) == ".xml" ? "export-xml" : "export-csv";
        const TestSupport::ProgramRun run = TestSupport::RunProgram(
            "/usr/bin/timeout", {"20", "/usr/bin/prlimit", "--fsize=4096", VARNOLIX_HOST_PATH, verb, "large.jpg"},
            dir_.Path());
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_EQ(run.out, "message box \"Varnolix Pro\" [warning]: 1 of 1 files could not be processed. -> OK\n");
        EXPECT_EQ(TestSupport::ReadFileBytes(exported), earlier);
        EXPECT_EQ(TestSupport::TemporaryFilesIn(dir_.Path()), std::vector<std::string>()) << "left behind";
    }
}

TEST_F(HostExchangeTest, AnExportOverAFifoReturnsAtOnceWithTheFailureMessage)
{
    ASSERT_EQ(::mkfifo(dir_.FilePath("a.jpg.xml").c_str(), 0666), 0);
    const TestSupport::ProgramRun run = Run({"export-xml", "a.jpg", "b.jpg"});
    EXPECT_EQ(run.status, 1) << "124 would be the timeout: " << run.err;
    EXPECT_EQ(run.out, "message box \"Varnolix Pro\" [warning]: 1 of 2 files could not be processed. -> OK\n");
    struct stat info {};
    ASSERT_EQ(::lstat(dir_.FilePath("a.jpg.xml").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(::access(dir_.FilePath("b.jpg.xml").c_str(), F_OK), 0);
}

}  // namespace
