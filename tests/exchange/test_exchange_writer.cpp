// The exchange files' writer gathers small writes: the file gets every byte in order, and a
// failure of any piece, however late it reaches the file, is what Close reports.
#include "exchange/exchangefile.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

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

TEST(ExchangeWriterTest, AFailedPieceIsReportedByClose)
{
    for (const std::size_t lines : {std::size_t{1}, std::size_t{100000}}) {
        CExchangeFileWriter writer("/dev/full");
        ASSERT_EQ(writer.Create(), S_OK);
        for (std::size_t i = 0; i < lines; ++i)
            writer.Write("\"/Exif/Image/Model\", \"OX-400\"\r\n");
        EXPECT_EQ(writer.Close(), HRESULT_FROM_WIN32(ERROR_DISK_FULL)) << lines << " lines";
    }
}

TEST(ExchangeWriterTest, WritesWithoutAFileFail)
{
    CExchangeFileWriter writer(nullptr);
    EXPECT_EQ(writer.Create(), E_POINTER);
    writer.Write("text");
    EXPECT_EQ(writer.Close(), E_POINTER);

    TestSupport::TempDir dir;
    CExchangeFileWriter unopened(dir.FilePath("never.txt").c_str());
    unopened.Write("text");
    EXPECT_TRUE(FAILED(unopened.Close()));
}

}  // namespace
