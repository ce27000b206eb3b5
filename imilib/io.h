// The small stream classes of the metadata layer: a bounded cursor over a byte buffer, the
// private copy of a whole file that the image reads through, and the sequential file that saving
// writes.
// Plain classes (no reference count, no class descriptor); results are 32-bit result codes.
#pragma once

#include "platform/oledate.h"
#include "platform/result.h"
#include "platform/strings.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace IMILib {

// Mode bit of CImiBaseIo::Open: write; any mode without it reads.
constexpr std::uint32_t kIoModeWrite = 2;
// Mode bit of CImiMemFileIo::Open: of a JPEG, only what its metadata needs is read.
constexpr std::uint32_t kIoModeMetadata = 4;
// How much of a file an image reads: all of it, or only what its metadata needs (kIoModeMetadata).
// An image read for its metadata loads, exports and saves as one read whole; it cannot decode its
// picture.
enum class ImiReadExtent {
    WholeFile,
    Metadata,
};
// OpenSubRange's "current position" and "up to the end".
constexpr std::uint32_t kIoCurrentPosition = 0xFFFFFFFF;
constexpr std::uint32_t kIoToEnd = 0xFFFFFFFF;

class CImiStreamFileIo;

class CImiBaseIo
{
public:
    virtual ~CImiBaseIo() = default;
    virtual HRESULT Open(std::uint32_t mode) = 0;
    // Releases what Open took; a file that was written reports whether its data arrived.
    virtual HRESULT Close() = 0;
    virtual bool IsOpen() const = 0;

protected:
    CImiBaseIo() = default;
    CImiBaseIo(const CImiBaseIo&) = delete;
    CImiBaseIo& operator=(const CImiBaseIo&) = delete;
};

// Byte order arguments are those of imilib/helpers.h: 2 big-endian, any other little-endian.
class CImiMemIo : public CImiBaseIo
{
public:
    // The buffer is not copied and must outlive the stream's use of it.
    CImiMemIo(void* data, std::uint32_t size);
    ~CImiMemIo() override;

    HRESULT Open(std::uint32_t mode) override;
    HRESULT Close() override;
    bool IsOpen() const override { return m_open != 0; }

    // origin 0: from the start, 1: from the position, 2: from the end, other: to 0. The sum
    // is taken modulo 2^32, so an offset given as a negative 32-bit number moves back.
    HRESULT Seek(std::uint32_t offset, int origin);
    // Whether Seek with these arguments would succeed.
    bool IsInRange(std::uint32_t count, int origin) const;
    std::uint32_t Tell() const { return m_position; }
    HRESULT SetPosition(std::uint32_t position);
    std::uint32_t GetSize() const { return m_size; }

    HRESULT ReadByte(std::uint8_t& out, bool advance);
    HRESULT ReadShort(std::uint16_t& out, std::uint32_t byteOrder, bool advance);
    HRESULT ReadLong(std::uint32_t& out, std::uint32_t byteOrder, bool advance);
    HRESULT ReadBytes(void* destination, std::uint32_t count, bool advance);

    // Writes ignore the mode: use them only over a writable buffer.
    HRESULT WriteByte(std::uint8_t value, bool advance);
    HRESULT WriteShort(std::uint16_t value, std::uint32_t byteOrder, bool advance);
    HRESULT WriteLong(std::uint32_t value, std::uint32_t byteOrder, bool advance);
    HRESULT WriteBytes(const void* source, std::uint32_t count, bool advance);

    // The address of the byte at the position when count bytes are left there, else null.
    std::uint8_t* GetPointer(std::uint32_t count, bool advance);
    // Points the closed stream view at [from, from + length) of this buffer (no copy) and
    // opens it with this stream's mode.
    HRESULT OpenSubRange(CImiMemIo& view, std::uint32_t from, std::uint32_t length);

protected:
    // Leaves the stream closed and without a buffer.
    void Detach();

    std::uint8_t* m_data = nullptr;
    std::uint32_t m_size = 0;
    std::uint32_t m_position = 0;
    std::uint32_t m_mode = 0;
    std::uint32_t m_open = 0;

private:
    // Whether count bytes are left at the position.
    bool HasRoom(std::uint32_t count) const { return count <= m_size - m_position; }
    std::uint8_t* Take(std::uint32_t count, bool advance);
};

// A CImiMemIo over a private copy of a file, read at Open: the whole file, or of a JPEG opened for
// its metadata only the bytes before its compressed image; either is followed by kExiv2ZeroPadding
// zero bytes that are not part of its size. exiv2 may scribble on the buffer
// without the file changing, and another program may shorten or rewrite the file meanwhile
// without the buffer changing (a mapping would fault). With the write bit, Close writes the buffer
// back over the file.
class CImiMemFileIo : public CImiMemIo
{
public:
    explicit CImiMemFileIo(const CStringA& path);
    ~CImiMemFileIo() override;

    // A relative path is taken from the current folder.
    void SetPath(const CStringA& path);
    const CStringA& GetPath() const { return m_path; }

    // Only a non-empty regular file under 4 GiB opens. A file that ends before its size gives
    // HRESULT_FROM_WIN32(ERROR_HANDLE_EOF), one whose size or write time change while it is read
    // HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION): the buffer never holds bytes of two files.
    // With kIoModeMetadata and without the write bit, a JPEG is read only up to its first scan
    // marker: every segment that exiv2 reads or rewrites, not the compressed image, which exiv2
    // only copies. A JPEG whose segments take any other form, and every other file, is read whole.
    HRESULT Open(std::uint32_t mode) override;
    HRESULT Close() override;

    // The size of the file as it was read; GetSize is what the buffer holds of it.
    std::uint32_t GetFileSize() const { return m_fileSize; }
    bool HoldsWholeFile() const { return m_size == m_fileSize; }
    // Appends the file's bytes after those that the buffer holds to out, read from the file that
    // was opened: HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION) when its size or write time are no
    // longer those it was read with, ERROR_HANDLE_EOF when it ends early. Nothing to do when the
    // buffer holds the whole file.
    HRESULT CopyRestTo(CImiStreamFileIo& out) const;
    // The bytes that CopyRestTo holds at once.
    static constexpr std::size_t kCopyRestChunk = 1024 * 1024;

    // Taken from the path text alone; the file need not be open.
    CStringA GetFileName() const;
    // Up to and including the last "/"; empty when none.
    CStringA GetFileLocation() const;
    // The file name's text after its last "."; empty when none (or only a leading one).
    CStringA GetFileExtension() const;

    // UTC times of the file as it was read, like GetSize its size then; all zero when it is not
    // open or the file system does not keep that time (creation times are not kept everywhere).
    FILETIME GetCreationTime() const { return m_creationTime; }
    FILETIME GetLastAccessTime() const { return m_lastAccessTime; }
    FILETIME GetLastWriteTime() const { return m_lastWriteTime; }

private:
    void ForgetFile();

    CStringA m_path;
    // Held with the write bit, for the write back, and while the buffer holds part of the file,
    // for the rest.
    int m_fd = -1;
    bool m_writeBack = false;
    std::uint32_t m_fileSize = 0;
    // The write time exactly as read, to tell the same file from a rewritten one.
    std::int64_t m_writeSeconds = 0;
    std::int64_t m_writeNanoseconds = 0;
    std::unique_ptr<std::uint8_t[]> m_buffer;
    FILETIME m_creationTime{};
    FILETIME m_lastAccessTime{};
    FILETIME m_lastWriteTime{};
};

// A file written sequentially from its start.
class CImiStreamFileIo : public CImiBaseIo
{
public:
    explicit CImiStreamFileIo(const CStringA& path);
    // Open for writing into the file at path through fd, which its caller made and keeps: Close
    // neither flushes nor closes it (the write-back's temporary file).
    CImiStreamFileIo(const CStringA& path, int fd);
    ~CImiStreamFileIo() override;

    // With the write bit the file is created or emptied; otherwise an existing regular file
    // is opened for reading.
    HRESULT Open(std::uint32_t mode) override;
    // After writing, flushes the data to the device first (unless told not to): a late write
    // failure (a full disk) comes back here instead of passing as a complete file.
    HRESULT Close() override;
    bool IsOpen() const override { return m_fd >= 0; }
    // An image saved for the write-back is renamed over the original, so it must be on the
    // device first; a file that replaces nothing, or that its caller flushes itself once its
    // owner and mode are set, needs no flush here.
    void SetFlushOnClose(bool flush) { m_flushOnClose = flush; }

    HRESULT WriteBytes(const void* source, std::size_t count);
    HRESULT WriteByte(std::uint8_t value);
    HRESULT WriteShort(std::uint16_t value, std::uint32_t byteOrder);
    HRESULT WriteLong(std::uint32_t value, std::uint32_t byteOrder);
    const CStringA& GetPath() const { return m_path; }

private:
    CStringA m_path;
    int m_fd = -1;
    bool m_writing = false;
    bool m_flushOnClose = true;
    bool m_ownsFd = true;
};

// Puts the stream's position back when it goes out of scope.
class CImiIoStateSaver
{
public:
    explicit CImiIoStateSaver(CImiMemIo* stream);
    virtual ~CImiIoStateSaver();
    CImiIoStateSaver(const CImiIoStateSaver&) = delete;
    CImiIoStateSaver& operator=(const CImiIoStateSaver&) = delete;

private:
    CImiMemIo* m_stream;
    std::uint32_t m_position = 0;
};

// Closes the stream, when it is open, as it goes out of scope.
class CImiIoCloser
{
public:
    explicit CImiIoCloser(CImiBaseIo* stream) : m_stream(stream) {}
    virtual ~CImiIoCloser();
    CImiIoCloser(const CImiIoCloser&) = delete;
    CImiIoCloser& operator=(const CImiIoCloser&) = delete;

private:
    CImiBaseIo* m_stream;
};

}  // namespace IMILib
