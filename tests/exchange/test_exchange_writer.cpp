// The exchange files' writer gathers small writes: the file gets every byte in order, and a
// failure of any piece, however late it reaches the file, is what Close reports.
#include "exchange/exchangefile.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

namespace {

TEST(ExchangeWriterTest, PiecesOfEverySizeArriveInOrder)
{
    TestSupport::TempDir dir;
    // Lines, a piece larger than the writer gathers, and lines again.
    std::vector<std::string> pieces;
    for (int i = 0; i < 3000; ++i)
        pieces.push_back("\"/Exif/Image/Tag" + std::to_string(i) + "\", \"value " + std::to_string(i * 7) + "\"\r\n");
    pieces.push_back(std::string(200 * 1024, 'x'));
    pieces.push_back("");
    for (int i = 0; i < 10; ++i)
        pieces.push_back(std::string(static_cast<std::size_t>(1000 * i + 1), static_cast<char>('a' + i)));

    const std::string path = dir.FilePath("out.txt");
    CExchangeFileWriter writer(path.c_str());
    ASSERT_EQ(writer.Create(), S_OK);
    std::string expected;
    for (const std::string& piece : pieces) {
        writer.Write(piece);
        expected += piece;
    }
    EXPECT_EQ(writer.Close(), S_OK);
    const std::vector<std::uint8_t> written = TestSupport::ReadFileBytes(path);
    EXPECT_EQ(std::string(written.begin(), written.end()), expected);
}

// Under a file-size limit a piece fails however late it reaches the file; SIGXFSZ is ignored,
// as the host ignores it.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

TEST(ExchangeWriterTest, AFailedPieceIsReportedByCloseAndReplacesNothing)
{
    TestSupport::TempDir dir;
    const std::string path = dir.FilePath("image.jpg.txt");
    const std::string line = "\"/Exif/Image/Model\", \"OX-400\"\r\n";
    {
        CExchangeFileWriter writer(path.c_str());
        ASSERT_EQ(writer.Create(), S_OK);
        writer.Write(line);
        ASSERT_EQ(writer.Close(), S_OK);
    }
    for (const std::size_t lines : {std::size_t{3000}, std::size_t{100000}}) {
        HRESULT closed = S_OK;
        {
            FileSizeLimit limit(64 * 1024);
            CExchangeFileWriter writer(path.c_str());
            ASSERT_EQ(writer.Create(), S_OK);
            for (std::size_t i = 0; i < lines; ++i)
                writer.Write(line);
            closed = writer.Close();
        }
        EXPECT_TRUE(FAILED(closed)) << lines << " lines";
        const std::vector<std::uint8_t> kept = TestSupport::ReadFileBytes(path);
        EXPECT_EQ(std::string(kept.begin(), kept.end()), line) << lines << " lines";
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()), 1)
            << "a temporary file stayed";
    }
}

}  // namespace
