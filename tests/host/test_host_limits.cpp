// The host under a file-size limit: a write past the limit fails like any other failed write.
#include "support/childprocess.h"
#include "support/environment.h"
#include "support/exiv2fixtures.h"
#include "support/images.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <string>
#include <vector>

namespace {

using TestSupport::Exiv2Metadata;

using HostRun = TestSupport::ProgramRun;

// Runs the host in folder with the arguments and a file-size limit of its own.
HostRun RunHostWithFileSizeLimit(const std::vector<std::string>& arguments, const std::string& folder,
                                 rlim_t limit)
{
    return TestSupport::RunProgram(VARNOLIX_HOST_PATH, arguments, folder, [limit] {
        // The signal as a shell leaves it: what the host does with it is its own.
        std::signal(SIGXFSZ, SIG_DFL);
        struct rlimit fileSize;
        ::getrlimit(RLIMIT_FSIZE, &fileSize);
        fileSize.rlim_cur = limit;
        return ::setrlimit(RLIMIT_FSIZE, &fileSize) == 0;
    });
}

Exiv2Metadata Metadata(const std::string& model)
{
    Exiv2Metadata m;
    m.exif = {{"Exif.Image.Make", "Ostrevan Optics", ""}, {"Exif.Image.Model", model, ""}};
    m.iptc = {{"Iptc.Application2.Headline", "Harbour", ""}};
    return m;
}

class HostLimitTest : public testing::Test
{
protected:
    TestSupport::ScopedRegistry registry_;
    TestSupport::TempDir dir_;
    TestSupport::ScopedEnv dataHome_{"XDG_DATA_HOME", dir_.FilePath("data").c_str()};
};

// Past the limit the kernel sends SIGXFSZ, whose default ends the host with the temporary file
// full-size beside the image; ignored, the write fails with EFBIG and the file counts as failed.
TEST_F(HostLimitTest, AnImageThatWouldPassTheFileSizeLimitIsLeftAsItWasAndTheOthersAreWritten)
{
    constexpr rlim_t kLimit = 16 * 1024;
    const std::vector<std::uint8_t> large =
        TestSupport::AddExiv2Metadata(TestSupport::MakeJpeg(TestSupport::NoisyPixels(128, 128)), Metadata("OX-400"));
    const std::vector<std::uint8_t> small = TestSupport::MakeJpegWithMetadata(Metadata("OX-500"));
    ASSERT_GT(large.size(), 2 * kLimit);
    ASSERT_LT(small.size(), kLimit / 2);
    const std::string source = dir_.Write("source.jpg", TestSupport::MakeJpegWithMetadata(Metadata("ZZ-9")));
    // An exchange file made without the limit, for the import.
    {
        const HostRun exported = RunHostWithFileSizeLimit({"export-xml", "source.jpg"}, dir_.Path(), RLIM_INFINITY);
        ASSERT_EQ(exported.status, 0) << exported.out;
    }
    struct Case
    {
        std::vector<std::string> arguments;
    };
    const Case cases[] = {
        {{"clear", "large.jpg", "small.jpg"}},
        {{"import-xml", "--from", "source.jpg.xml", "large.jpg", "small.jpg"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[0]);
        const std::string largePath = dir_.Write("large.jpg", large);
        const std::string smallPath = dir_.Write("small.jpg", small);

        const HostRun run = RunHostWithFileSizeLimit(c.arguments, dir_.Path(), kLimit);
        EXPECT_EQ(run.signal, 0) << "ended by a signal";
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.out.find("1 of 2 files could not be processed."), std::string::npos) << run.out;
        EXPECT_EQ(TestSupport::ReadFileBytes(largePath), large);
        EXPECT_NE(TestSupport::ReadFileBytes(smallPath), small) << "the file within the limit was written";
        EXPECT_TRUE(TestSupport::TemporaryFilesIn(dir_.Path()).empty());
    }
}

}  // namespace
