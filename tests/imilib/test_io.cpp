/*
 * Checks the stream classes from the bottom up: a stream over a memory buffer first, then views
 * into it, the two scope guards, a file held in memory, and a file written directly. Most tests
 * walk a table of cases and build a fresh stream per row, so no row depends on the one before it.
 * The memory tests use a buffer whose bytes equal their offsets, so a value read also tells where
 * it was read. The file tests work in a temporary folder and compare the bytes on disk with what
 * the streams report. Failures are expected as returned codes, and the position, size or open
 * state is checked afterwards as well.
 */
#include "imilib/io.h"

#include "imilib/helpers.h"
#include "imilib/results.h"
#include "support/devices.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <array>
#include <ctime>
#include <filesystem>
#include <numeric>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace IMILib {
namespace {

using TestSupport::ReadFileBytes;
using TestSupport::TempDir;

// Windows error numbers wrapped as HRESULT, the form in which the streams return their failures.
constexpr HRESULT kFileNotFound = HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
// Expected alike for an empty file, a folder and a fifo, so the code alone does not tell these
// apart.
constexpr HRESULT kFileInvalid = HRESULT_FROM_WIN32(ERROR_FILE_INVALID);

// A 10-byte buffer 0, 1, ..., 9 under an open stream.
struct TenBytes
{
    // Declared before io, whose initializer takes the address and size of this array. Members are
    // initialized in declaration order, and the stream works on these bytes in place, so the array
    // has to live as long as io is used.
    std::array<std::uint8_t, 10> bytes{};
    CImiMemIo io{bytes.data(), static_cast<std::uint32_t>(bytes.size())};

    // Byte n holds the value n, and the stream starts out open. EXPECT is used because the ASSERT
    // macros of GoogleTest return from the function, which a constructor does not allow.
    TenBytes()
    {
        std::iota(bytes.begin(), bytes.end(), std::uint8_t{0});
        EXPECT_EQ(io.Open(0), S_OK);
    }
};

// Picks the call a table row makes, so reads, writes, seeks and range checks share one table and
// one pair of checks.
enum class Op { Seek, SetPosition, IsInRange, ReadByte, ReadShort, ReadLong, ReadBytes, WriteBytes, GetPointer };

// A refused call must leave the position where it was, and a successful one must move it by
// exactly the amount asked for, or not at all without the advance flag.
TEST(CImiMemIoTest, BoundsOfEveryAccess)
{
    struct Case
    {
        const char* name;
        std::uint32_t start;
        Op op;
        std::uint32_t arg;  // offset, position or count
        // For the first two, 0 counts from the start, 1 from the position and 2 from the end.
        int origin;         // Seek and IsInRange; for the others the advance flag
        HRESULT expected;   // IsInRange: S_OK for true, S_FALSE for false
        std::uint32_t end;  // position afterwards
    };
    // Offsets are unsigned, so a step back is written as its two's complement. 0xFFFFFFFE is -2
    // and takes position 5 to 3; 0xFFFFFFFA is -6 and would take it to -1, which is refused. The
    // position may equal the size, 10: there a read of zero bytes succeeds and a read of one byte
    // fails.
    const Case cases[] = {
        {"seek to the end", 0, Op::Seek, 10, 0, S_OK, 10},
        {"seek past the end", 3, Op::Seek, 11, 0, IMI_E_OUTOFRANGE, 3},
        {"seek -1 from the end", 0, Op::Seek, 0xFFFFFFFF, 2, S_OK, 9},
        {"seek +1 from the end", 4, Op::Seek, 1, 2, IMI_E_OUTOFRANGE, 4},
        {"seek back from the position", 5, Op::Seek, 0xFFFFFFFE, 1, S_OK, 3},
        {"seek back before the start", 5, Op::Seek, 0xFFFFFFFA, 1, IMI_E_OUTOFRANGE, 5},
        {"seek forward from the position", 5, Op::Seek, 5, 1, S_OK, 10},
        {"seek with another origin goes to 0", 7, Op::Seek, 3, 9, S_OK, 0},
        {"set position at the end", 0, Op::SetPosition, 10, 0, S_OK, 10},
        {"set position past the end", 2, Op::SetPosition, 11, 0, IMI_E_OUTOFRANGE, 2},
        {"in range: back from the end", 0, Op::IsInRange, 0xFFFFFFFF, 2, S_OK, 0},
        {"in range: past the end", 6, Op::IsInRange, 5, 1, S_FALSE, 6},
        {"byte at the last position", 9, Op::ReadByte, 0, 1, S_OK, 10},
        {"byte at the end", 10, Op::ReadByte, 0, 1, IMI_E_OUTOFRANGE, 10},
        {"short across the end", 9, Op::ReadShort, 0, 1, IMI_E_OUTOFRANGE, 9},
        {"long across the end", 7, Op::ReadLong, 0, 1, IMI_E_OUTOFRANGE, 7},
        {"long up to the end", 6, Op::ReadLong, 0, 1, S_OK, 10},
        {"long without advance", 6, Op::ReadLong, 0, 0, S_OK, 6},
        {"no bytes at the end", 10, Op::ReadBytes, 0, 1, S_OK, 10},
        {"all bytes", 0, Op::ReadBytes, 10, 1, S_OK, 10},
        {"one byte too many", 1, Op::ReadBytes, 10, 1, IMI_E_OUTOFRANGE, 1},
        // position + count wraps to 3 or 0 in 32 bits: must not pass as in range
        {"read count wrapping to 3", 4, Op::ReadBytes, 0xFFFFFFFF, 1, IMI_E_OUTOFRANGE, 4},
        {"read count wrapping to 0", 8, Op::ReadBytes, 0xFFFFFFF8, 1, IMI_E_OUTOFRANGE, 8},
        {"write count wrapping to 0", 9, Op::WriteBytes, 0xFFFFFFF7, 1, IMI_E_OUTOFRANGE, 9},
        {"pointer with a wrapping count", 1, Op::GetPointer, 0xFFFFFFFF, 1, IMI_E_OUTOFRANGE, 1},
        {"pointer to the last four", 6, Op::GetPointer, 4, 1, S_OK, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New for each row, so that neither a moved position nor written bytes carry over.
        TenBytes t;
        ASSERT_EQ(t.io.SetPosition(c.start), S_OK);
        // Read by the access calls only; Seek and IsInRange take the same field as their origin.
        const bool advance = c.origin != 0;
        // Has room for the largest count that succeeds, 10. The rows with huge counts rely on the
        // stream refusing before it copies anything.
        std::array<std::uint8_t, 16> scratch{};
        std::uint8_t b = 0;
        std::uint16_t s = 0;
        std::uint32_t l = 0;
        // No row expects this code, so an operation without a case in the switch would fail its
        // row.
        HRESULT hr = E_UNEXPECTED;
        switch (c.op) {
        case Op::Seek: hr = t.io.Seek(c.arg, c.origin); break;
        case Op::SetPosition: hr = t.io.SetPosition(c.arg); break;
        // The yes or no answer is turned into a code so that it fits the expected column.
        case Op::IsInRange: hr = t.io.IsInRange(c.arg, c.origin) ? S_OK : S_FALSE; break;
        case Op::ReadByte: hr = t.io.ReadByte(b, advance); break;
        case Op::ReadShort: hr = t.io.ReadShort(s, 1, advance); break;
        case Op::ReadLong: hr = t.io.ReadLong(l, 1, advance); break;
        case Op::ReadBytes: hr = t.io.ReadBytes(scratch.data(), c.arg, advance); break;
        case Op::WriteBytes: hr = t.io.WriteBytes(scratch.data(), c.arg, advance); break;
        // GetPointer reports failure as null, which is mapped to the code the other calls return
        // for the same cause.
        case Op::GetPointer: hr = t.io.GetPointer(c.arg, advance) ? S_OK : IMI_E_OUTOFRANGE; break;
        }
        EXPECT_EQ(hr, c.expected);
        EXPECT_EQ(t.io.Tell(), c.end);
    }
}

TEST(CImiMemIoTest, ReadsAtThePositionAndPointsIntoTheBuffer)
{
    TenBytes t;
    ASSERT_EQ(t.io.SetPosition(6), S_OK);
    std::uint32_t value = 0;
    ASSERT_EQ(t.io.ReadLong(value, 1, true), S_OK);
    // Bytes 6, 7, 8, 9 in little-endian order: the first one stored is the lowest.
    EXPECT_EQ(value, 0x09080706u);
    ASSERT_EQ(t.io.Seek(2, 0), S_OK);
    // Without advance the position stays at 2, so the ReadBytes below starts at the same byte and
    // ends at 2 + 3 = 5.
    EXPECT_EQ(t.io.GetPointer(3, false), t.bytes.data() + 2);
    std::array<std::uint8_t, 3> copy{};
    ASSERT_EQ(t.io.ReadBytes(copy.data(), 3, true), S_OK);
    EXPECT_EQ(copy, (std::array<std::uint8_t, 3>{2, 3, 4}));
    EXPECT_EQ(t.io.Tell(), 5u);
}

// Reads the same four bytes in each order, then writes the values back and expects the original
// bytes, so reading and writing must agree on what an order value means.
TEST(CImiMemIoTest, ByteOrder)
{
    struct Case
    {
        std::uint32_t byteOrder;
        std::uint16_t shortValue;
        std::uint32_t longValue;
    };
    // Only 2 means big-endian.
    const Case cases[] = {
        {2, 0x1234, 0x12345678},
        {1, 0x3412, 0x78563412},
        {0, 0x3412, 0x78563412},
        {3, 0x3412, 0x78563412},
    };
    const std::array<std::uint8_t, 4> stored = {0x12, 0x34, 0x56, 0x78};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.byteOrder);
        // A copy per case, because the writes below change the buffer the stream works on.
        std::array<std::uint8_t, 4> bytes = stored;
        CImiMemIo io(bytes.data(), 4);
        ASSERT_EQ(io.Open(0), S_OK);
        std::uint16_t s = 0;
        std::uint32_t l = 0;
        // Both reads leave the position at 0, so the short sees 12 34 and the long sees all four
        // bytes. The WriteLong below relies on this too, as it starts at 0 without a seek.
        ASSERT_EQ(io.ReadShort(s, c.byteOrder, false), S_OK);
        ASSERT_EQ(io.ReadLong(l, c.byteOrder, false), S_OK);
        EXPECT_EQ(s, c.shortValue);
        EXPECT_EQ(l, c.longValue);

        // Cleared first, so the comparison can only succeed through the bytes written.
        bytes.fill(0);
        ASSERT_EQ(io.WriteLong(c.longValue, c.byteOrder, true), S_OK);
        EXPECT_EQ(bytes, stored);
        bytes.fill(0);
        // WriteLong has advanced to the end, 4. From 2 the short just fits, and the two zeros
        // before it show that nothing else was touched.
        ASSERT_EQ(io.SetPosition(2), S_OK);
        ASSERT_EQ(io.WriteShort(c.shortValue, c.byteOrder, true), S_OK);
        EXPECT_EQ(bytes, (std::array<std::uint8_t, 4>{0, 0, 0x12, 0x34}));
        EXPECT_EQ(io.Tell(), 4u);
    }
}

TEST(CImiMemIoTest, OpenAndClose)
{
    std::array<std::uint8_t, 4> bytes{};
    CImiMemIo io(bytes.data(), 4);
    EXPECT_FALSE(io.IsOpen());
    ASSERT_EQ(io.Open(0), S_OK);
    EXPECT_TRUE(io.IsOpen());
    // A second Open is refused and does not count as a nested one: the single Close below is
    // enough to close the stream.
    EXPECT_EQ(io.Open(0), IMI_E_ALREADYOPEN);
    EXPECT_EQ(io.Close(), S_OK);
    EXPECT_FALSE(io.IsOpen());
    EXPECT_EQ(io.GetSize(), 0u);
    // Closing forgets the buffer.
    EXPECT_EQ(io.Open(0), IMI_E_NOBUFFER);

    // A null pointer and a zero size each count as having no buffer, whatever the other argument
    // is.
    CImiMemIo noData(nullptr, 4);
    EXPECT_EQ(noData.Open(0), IMI_E_NOBUFFER);
    CImiMemIo noSize(bytes.data(), 0);
    EXPECT_EQ(noSize.Open(0), IMI_E_NOBUFFER);
}

// Opens a second stream over part of the first. The start may be given or taken from the position,
// and the length may be given or run to the end.
TEST(CImiMemIoTest, SubRanges)
{
    struct Case
    {
        const char* name;
        std::uint32_t position;
        std::uint32_t from;
        std::uint32_t length;
        HRESULT expected;
        std::uint32_t viewSize;
        // Equals the offset at which the view starts, since the buffer counts up from 0.
        std::uint8_t firstByte;
    };
    // In the first row the view starts at position 4 and gets 10 - 4 = 6 bytes. A start at the end
    // is out of range even with length 0, whereas an empty range that starts inside is refused for
    // having no buffer.
    const Case cases[] = {
        {"rest from the position", 4, kIoCurrentPosition, kIoToEnd, S_OK, 6, 4},
        {"from the position, given length", 4, kIoCurrentPosition, 3, S_OK, 3, 4},
        {"given start up to the end", 0, 2, kIoToEnd, S_OK, 8, 2},
        {"exactly to the end", 0, 2, 8, S_OK, 8, 2},
        {"one past the end", 0, 2, 9, IMI_E_OUTOFRANGE, 0, 0},
        {"start at the end", 0, 10, 0, IMI_E_OUTOFRANGE, 0, 0},
        {"position at the end", 10, kIoCurrentPosition, kIoToEnd, IMI_E_OUTOFRANGE, 0, 0},
        {"empty range inside", 0, 9, 0, IMI_E_NOBUFFER, 0, 0},
        // from + length wraps to 1: must not pass
        {"length wrapping around", 0, 3, 0xFFFFFFFE, IMI_E_OUTOFRANGE, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TenBytes t;
        ASSERT_EQ(t.io.SetPosition(c.position), S_OK);
        // Built without a buffer and left closed; OpenSubRange supplies the bytes and opens it.
        CImiMemIo view(nullptr, 0);
        EXPECT_EQ(t.io.OpenSubRange(view, c.from, c.length), c.expected);
        if (c.expected != S_OK)
            continue;
        EXPECT_TRUE(view.IsOpen());
        EXPECT_EQ(view.GetSize(), c.viewSize);
        EXPECT_EQ(view.Tell(), 0u);
        // A value the buffer does not contain, so a read that stores nothing cannot match.
        std::uint8_t first = 0xFF;
        EXPECT_EQ(view.ReadByte(first, false), S_OK);
        EXPECT_EQ(first, c.firstByte);
        // Taking a view leaves the parent's position alone, even when the view starts there.
        EXPECT_EQ(t.io.Tell(), c.position);
    }
}

TEST(CImiMemIoTest, SubRangeSharesTheBufferAndRefusesAnOpenView)
{
    TenBytes t;
    CImiMemIo view(nullptr, 0);
    ASSERT_EQ(t.io.OpenSubRange(view, 5, 2), S_OK);
    ASSERT_EQ(view.WriteByte(0xAB, true), S_OK);
    // The view's offset 0 is the parent's offset 5, and the write reaches the shared array at
    // once.
    EXPECT_EQ(t.bytes[5], 0xAB);
    // Moves the view off its initial position, so the checks after the refused call can show that
    // both size and position were kept.
    ASSERT_EQ(view.SetPosition(2), S_OK);

    EXPECT_EQ(t.io.OpenSubRange(view, 0, 1), IMI_E_ALREADYOPEN);
    EXPECT_EQ(view.GetSize(), 2u);
    EXPECT_EQ(view.Tell(), 2u);
}

TEST(CImiIoGuardTest, StateSaverRestoresThePosition)
{
    TenBytes t;
    ASSERT_EQ(t.io.SetPosition(3), S_OK);
    {
        CImiIoStateSaver saver(&t.io);
        ASSERT_EQ(t.io.Seek(8, 0), S_OK);
    }
    EXPECT_EQ(t.io.Tell(), 3u);
    // A null stream is accepted: both construction and destruction must cope with it.
    CImiIoStateSaver nothing(nullptr);
}

TEST(CImiIoGuardTest, CloserClosesAnOpenStream)
{
    TenBytes t;
    {
        CImiIoCloser closer(&t.io);
    }
    EXPECT_FALSE(t.io.IsOpen());
    {
        // The stream is already closed here, and the guard must leave it so without trouble.
        CImiIoCloser closer(&t.io);
    }
    EXPECT_FALSE(t.io.IsOpen());
}

// Runs in a fresh current folder and puts the old one back.
class CurrentFolder
{
public:
    // The old folder is stored in the initializer list, before the body changes it. The current
    // folder belongs to the whole process, so a test that left it changed would affect later ones.
    explicit CurrentFolder(const std::string& path) : m_old(std::filesystem::current_path())
    {
        std::filesystem::current_path(path);
    }
    ~CurrentFolder() { std::filesystem::current_path(m_old); }

private:
    std::filesystem::path m_old;
};

TEST(CImiMemFileIoTest, PathForms)
{
    TempDir dir;
    // Declared after dir and thus destroyed first, so the process has left the temporary folder
    // before dir ends.
    CurrentFolder here(dir.Path());
    const std::string cwd = dir.Path();
    struct Case
    {
        std::string given;
        std::string path;
        std::string name;
        std::string location;
        std::string extension;
    };
    // In each row the path equals the location followed by the name. A dot gives an extension only
    // with text on both sides of it within the name, so "photo." and ".hidden" have none. None of
    // these files needs to exist, as the stream is not opened.
    const Case cases[] = {
        {"/pictures/a.b/photo.JPG", "/pictures/a.b/photo.JPG", "photo.JPG", "/pictures/a.b/", "JPG"},
        // The extension comes from the file name, not from a folder with a dot.
        {"/pictures/a.b/photo", "/pictures/a.b/photo", "photo", "/pictures/a.b/", ""},
        {"/photo.jpg", "/photo.jpg", "photo.jpg", "/", "jpg"},
        {"/pictures/archive.tar.gz", "/pictures/archive.tar.gz", "archive.tar.gz", "/pictures/", "gz"},
        {"/pictures/photo.", "/pictures/photo.", "photo.", "/pictures/", ""},
        {"/pictures/.hidden", "/pictures/.hidden", ".hidden", "/pictures/", ""},
        {"/pictures/", "/pictures/", "", "/pictures/", ""},
        {"photo.jpg", cwd + "/photo.jpg", "photo.jpg", cwd + "/", "jpg"},
        {"sub/photo.tif", cwd + "/sub/photo.tif", "photo.tif", cwd + "/sub/", "tif"},
        // A backslash and a colon are plain characters of a name.
        {"C:\\Work\\photo.jpg", cwd + "/C:\\Work\\photo.jpg", "C:\\Work\\photo.jpg", cwd + "/", "jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        CImiMemFileIo file(c.given);
        EXPECT_EQ(file.GetPath(), c.path);
        EXPECT_EQ(file.GetFileName(), c.name);
        EXPECT_EQ(file.GetFileLocation(), c.location);
        EXPECT_EQ(file.GetFileExtension(), c.extension);
    }
}

TEST(CImiMemFileIoTest, RelativePathInTheRootFolder)
{
    // The root folder already ends in a slash, so joining must not produce "//photo.jpg".
    CurrentFolder root("/");
    CImiMemFileIo file("photo.jpg");
    EXPECT_EQ(file.GetPath(), "/photo.jpg");
}

TEST(CImiMemFileIoTest, ReadsAWholeFile)
{
    TempDir dir;
    const std::vector<std::uint8_t> content = {'I', 'I', 42, 0, 8, 0, 0, 0, 0xFE};
    CImiMemFileIo file(dir.Write("photo.tif", content));
    ASSERT_EQ(file.Open(0), S_OK);
    EXPECT_TRUE(file.IsOpen());
    EXPECT_EQ(file.GetSize(), content.size());
    std::vector<std::uint8_t> read(content.size());
    ASSERT_EQ(file.ReadBytes(read.data(), static_cast<std::uint32_t>(read.size()), true), S_OK);
    EXPECT_EQ(read, content);
    EXPECT_EQ(file.Open(0), IMI_E_ALREADYOPEN);

    EXPECT_EQ(file.Close(), S_OK);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.GetSize(), 0u);
    // Unlike the plain memory stream, this one can be opened again after Close, because it still
    // has its path to load from.
    EXPECT_EQ(file.Open(0), S_OK);
}

TEST(CImiMemFileIoTest, ReadBufferIsPrivate)
{
    TempDir dir;
    const std::vector<std::uint8_t> content = {1, 2, 3, 4};
    const std::string path = dir.Write("photo.jpg", content);
    {
        CImiMemFileIo file(path);
        ASSERT_EQ(file.Open(0), S_OK);
        // Writing is accepted without the write bit, but changes only the copy in memory. The
        // inner scope ends the stream before the file is compared, so its destructor is covered as
        // well.
        ASSERT_EQ(file.WriteLong(0xFFFFFFFF, 1, false), S_OK);
        std::uint32_t value = 0;
        ASSERT_EQ(file.ReadLong(value, 1, false), S_OK);
        EXPECT_EQ(value, 0xFFFFFFFFu);
    }
    EXPECT_EQ(ReadFileBytes(path), content);
}

TEST(CImiMemFileIoTest, WithTheWriteBitCloseWritesTheBufferBack)
{
    TempDir dir;
    const std::string path = dir.Write("photo.jpg", {1, 2, 3, 4});
    CImiMemFileIo file(path);
    ASSERT_EQ(file.Open(kIoModeWrite), S_OK);
    ASSERT_EQ(file.WriteShort(0xABCD, kBigEndian, false), S_OK);
    // The file keeps its old bytes until Close.
    EXPECT_EQ(ReadFileBytes(path), (std::vector<std::uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(file.Close(), S_OK);
    EXPECT_EQ(ReadFileBytes(path), (std::vector<std::uint8_t>{0xAB, 0xCD, 3, 4}));
    // Closed, nothing more is written.
    EXPECT_EQ(file.Close(), S_OK);
    {
        CImiMemFileIo again(path);
        ASSERT_EQ(again.Open(kIoModeWrite), S_OK);
        // No Close follows: the destructor has to write the buffer back when the scope ends.
        ASSERT_EQ(again.WriteByte(9, false), S_OK);
    }
    EXPECT_EQ(ReadFileBytes(path), (std::vector<std::uint8_t>{9, 0xCD, 3, 4}));
}

TEST(CImiMemFileIoTest, OnlyAnExistingRegularFileOpens)
{
    TempDir dir;
    const std::string empty = dir.Write("empty.jpg", {});
    const std::string missing = dir.FilePath("missing.jpg");
    const std::string folder = dir.FilePath("folder.jpg");
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    const std::string fifo = dir.FilePath("fifo.jpg");
    // A plain blocking open of a fifo for reading waits for a writer, and none comes here, so a
    // stream that opened it that way would hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case
    {
        const char* name;
        std::string path;
        std::uint32_t mode;
        HRESULT expected;
    };
    // The last row goes through a regular file as if it were a folder, which gives a different
    // code from a name that is simply missing.
    const Case cases[] = {
        {"empty", empty, 0, kFileInvalid},
        {"missing", missing, 0, kFileNotFound},
        {"missing, for writing", missing, kIoModeWrite, kFileNotFound},
        {"directory", folder, 0, kFileInvalid},
        {"directory, for writing", folder, kIoModeWrite, kFileInvalid},
        {"fifo", fifo, 0, kFileInvalid},
        {"inside a file", dir.FilePath("empty.jpg/photo.jpg"), 0, HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CImiMemFileIo file(c.path);
        EXPECT_EQ(file.Open(c.mode), c.expected);
        EXPECT_FALSE(file.IsOpen());
        EXPECT_EQ(file.GetSize(), 0u);
        // Closing a stream that never opened succeeds, also after a failed Open for writing.
        EXPECT_EQ(file.Close(), S_OK);
    }
    // Reading never creates a file.
    EXPECT_FALSE(std::filesystem::exists(missing));
    // The failed attempts have not added anything to the empty file either.
    EXPECT_EQ(std::filesystem::file_size(empty), 0u);
}

// Sizes are 32 bits wide, and 4 GiB is the first size that does not fit: cut to 32 bits it would
// be 0. The file must be refused as too large.
TEST(CImiMemFileIoTest, FileOf4GiBFailsToOpen)
{
    TempDir dir;
    const std::string path = dir.FilePath("huge.tif");
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    // Sparse: no 4 GiB are written.
    const bool sized = ::ftruncate(fd, off_t{1} << 32) == 0;
    ::close(fd);
    if (!sized)
        GTEST_SKIP() << "the file system refuses a 4 GiB file";
    CImiMemFileIo file(path);
    EXPECT_EQ(file.Open(0), HRESULT_FROM_WIN32(ERROR_FILE_TOO_LARGE));
    EXPECT_FALSE(file.IsOpen());
}

// Joins the two halves into one count of 100 ns units, so that times can be compared as numbers.
// The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
std::uint64_t Units(const FILETIME& time)
{
    return std::uint64_t{time.dwHighDateTime} << 32 | time.dwLowDateTime;
}

// The three times are zero until Open, describe the file while it is open, and are zero again
// after Close.
TEST(CImiMemFileIoTest, FileTimes)
{
    TempDir dir;
    // Taken before the file is written, as the lower bound for its creation time and for an access
    // made by the test.
    const std::time_t before = std::time(nullptr);
    const std::string path = dir.Write("photo.jpg", {1, 2, 3});
    // 2021-03-04 05:06:07.5 UTC last access, 2020-01-02 03:04:05 UTC last write
    const timespec times[2] = {{1614834367, 500000000}, {1577934245, 0}};
    // The array order is fixed by the call: access time first, then modification time.
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);

    CImiMemFileIo file(path);
    EXPECT_EQ(Units(file.GetLastWriteTime()), 0u);
    EXPECT_EQ(Units(file.GetLastAccessTime()), 0u);
    EXPECT_EQ(Units(file.GetCreationTime()), 0u);
    ASSERT_EQ(file.Open(0), S_OK);
    // Reading the file is an access, which the file system may note (relatime).
    const std::uint64_t accessed = Units(file.GetLastAccessTime());
    // Either the time set above is still there, half second included, or the access was noted
    // during the test. The one second of slack allows for file times slightly behind std::time.
    if (accessed != Units(FileTimeFromUnixTime(1614834367, 500000000))) {
        EXPECT_GE(accessed, Units(FileTimeFromUnixTime(before - 1, 0)));
    }
    EXPECT_EQ(Units(file.GetLastWriteTime()), Units(FileTimeFromUnixTime(1577934245, 0)));
    const COleDateTime written(file.GetLastWriteTime());
    EXPECT_EQ(written.Format(), "2020-01-02 03:04:05");
    // The birth time where the file system keeps one (never the change time), else zero.
    const std::uint64_t created = Units(file.GetCreationTime());
    // Zero means that no birth time is known, so the range is checked only for a real value.
    if (created != 0) {
        EXPECT_GE(created, Units(FileTimeFromUnixTime(before - 1, 0)));
        EXPECT_LE(created, Units(FileTimeFromUnixTime(std::time(nullptr) + 1, 0)));
    }
    file.Close();
    EXPECT_EQ(Units(file.GetLastWriteTime()), 0u);
}

TEST(CImiStreamFileIoTest, WritesFromTheStart)
{
    TempDir dir;
    // Longer than the output and filled with another value. The final comparison expects 15 bytes
    // in all, so the old content must be gone, not just overwritten at the front.
    const std::string path = dir.Write("out.jpg", std::vector<std::uint8_t>(100, 0x55));
    CImiStreamFileIo out(path);
    EXPECT_FALSE(out.IsOpen());
    ASSERT_EQ(out.Open(kIoModeWrite), S_OK);
    EXPECT_TRUE(out.IsOpen());
    EXPECT_EQ(out.Open(kIoModeWrite), IMI_E_ALREADYOPEN);
    const std::uint8_t block[] = {0xFF, 0xD8};
    ASSERT_EQ(out.WriteBytes(block, sizeof block), S_OK);
    ASSERT_EQ(out.WriteByte(0x01), S_OK);
    ASSERT_EQ(out.WriteShort(0x1234, kBigEndian), S_OK);
    // As with the memory stream, orders 1 and 0 both store the low byte first: 0x1234 becomes 34
    // 12.
    ASSERT_EQ(out.WriteShort(0x1234, 1), S_OK);
    ASSERT_EQ(out.WriteLong(0x12345678, kBigEndian), S_OK);
    ASSERT_EQ(out.WriteLong(0x12345678, 0), S_OK);
    EXPECT_EQ(out.Close(), S_OK);
    EXPECT_FALSE(out.IsOpen());
    EXPECT_EQ(out.Close(), S_OK);
    EXPECT_EQ(ReadFileBytes(path), (std::vector<std::uint8_t>{0xFF, 0xD8, 0x01, 0x12, 0x34, 0x34, 0x12, 0x12, 0x34,
                                                              0x56, 0x78, 0x78, 0x56, 0x34, 0x12}));
}

TEST(CImiStreamFileIoTest, FailuresComeBackAsCodes)
{
    TempDir dir;
    const std::string missing = dir.FilePath("missing.jpg");
    CImiStreamFileIo reader(missing);
    EXPECT_EQ(reader.Open(0), kFileNotFound);
    EXPECT_FALSE(std::filesystem::exists(missing));

    CImiStreamFileIo folder(dir.Path());
    EXPECT_EQ(folder.Open(0), kFileInvalid);
    // The same object is opened again after a failure. It must report the folder once more, not
    // that it is already open.
    EXPECT_EQ(folder.Open(kIoModeWrite), kFileInvalid);

    CImiStreamFileIo nowhere(dir.FilePath("no/such/folder.jpg"));
    EXPECT_EQ(nowhere.Open(kIoModeWrite), kFileNotFound);
    const std::uint8_t byte = 0;
    // After the failed Open there is no file to write to, and WriteBytes says so by a code of its
    // own.
    EXPECT_EQ(nowhere.WriteBytes(&byte, 1), HRESULT_FROM_WIN32(ERROR_INVALID_HANDLE));

    // A full device, made in the test's own folder where the test may make one.
    if (const auto device = TestSupport::MakeDeviceNode(dir.FilePath("full"), TestSupport::DeviceKind::Full)) {
        CImiStreamFileIo full(*device);
        if (full.Open(kIoModeWrite) == S_OK) {
            // Even a single byte must fail in the write itself, not be held back until Close.
            // Where the device cannot be made or opened, this check does not run.
            EXPECT_EQ(full.WriteBytes(&byte, 1), HRESULT_FROM_WIN32(ERROR_DISK_FULL));
        }
    }
}

}  // namespace
}  // namespace IMILib
