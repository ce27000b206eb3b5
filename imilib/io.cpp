#include "imilib/io.h"

#include "imilib/exiv2adapter.h"
#include "imilib/helpers.h"
#include "imilib/results.h"
#include "platform/faults.h"
#include "platform/fileread.h"
#include "platform/tempfile.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace IMILib {

namespace {

HRESULT LastErrno()
{
    return HResultFromErrno(errno);
}

int CloseFd(int fd)
{
    // Linux releases the descriptor even when close reports EINTR: never retry.
    return ::close(fd) == 0 || errno == EINTR ? 0 : errno;
}

}  // namespace

// --- CImiMemIo ---

CImiMemIo::CImiMemIo(void* data, std::uint32_t size) : m_data(static_cast<std::uint8_t*>(data)), m_size(size)
{
}

CImiMemIo::~CImiMemIo()
{
    if (IsOpen())
        CImiMemIo::Close();
}

HRESULT CImiMemIo::Open(std::uint32_t mode)
{
    if (IsOpen())
        return IMI_E_ALREADYOPEN;
    if (!m_data || m_size == 0)
        return IMI_E_NOBUFFER;
    m_mode = mode;
    m_position = 0;
    m_open = 1;
    return S_OK;
}

HRESULT CImiMemIo::Close()
{
    Detach();
    return S_OK;
}

void CImiMemIo::Detach()
{
    m_data = nullptr;
    m_size = 0;
    m_position = 0;
    m_open = 0;
}

namespace {

std::uint32_t SeekTarget(std::uint32_t offset, int origin, std::uint32_t position, std::uint32_t size)
{
    switch (origin) {
    case 0: return offset;
    case 1: return position + offset;
    case 2: return size + offset;
    default: return 0;
    }
}

}  // namespace

HRESULT CImiMemIo::Seek(std::uint32_t offset, int origin)
{
    const std::uint32_t target = SeekTarget(offset, origin, m_position, m_size);
    if (target > m_size)
        return IMI_E_OUTOFRANGE;
    m_position = target;
    return S_OK;
}

bool CImiMemIo::IsInRange(std::uint32_t count, int origin) const
{
    return SeekTarget(count, origin, m_position, m_size) <= m_size;
}

HRESULT CImiMemIo::SetPosition(std::uint32_t position)
{
    if (position > m_size)
        return IMI_E_OUTOFRANGE;
    m_position = position;
    return S_OK;
}

std::uint8_t* CImiMemIo::Take(std::uint32_t count, bool advance)
{
    if (!HasRoom(count))
        return nullptr;
    std::uint8_t* p = m_data + m_position;
    if (advance)
        m_position += count;
    return p;
}

HRESULT CImiMemIo::ReadByte(std::uint8_t& out, bool advance)
{
    const std::uint8_t* p = Take(1, advance);
    if (!p)
        return IMI_E_OUTOFRANGE;
    out = *p;
    return S_OK;
}

HRESULT CImiMemIo::ReadShort(std::uint16_t& out, std::uint32_t byteOrder, bool advance)
{
    const std::uint8_t* p = Take(2, advance);
    if (!p)
        return IMI_E_OUTOFRANGE;
    out = GetUInt16(reinterpret_cast<const std::uint16_t*>(p), byteOrder);
    return S_OK;
}

HRESULT CImiMemIo::ReadLong(std::uint32_t& out, std::uint32_t byteOrder, bool advance)
{
    const std::uint8_t* p = Take(4, advance);
    if (!p)
        return IMI_E_OUTOFRANGE;
    out = GetUInt32(reinterpret_cast<const std::uint32_t*>(p), byteOrder);
    return S_OK;
}

HRESULT CImiMemIo::ReadBytes(void* destination, std::uint32_t count, bool advance)
{
    const std::uint8_t* p = Take(count, advance);
    if (!p)
        return IMI_E_OUTOFRANGE;
    if (count)
        std::memcpy(destination, p, count);
    return S_OK;
}

HRESULT CImiMemIo::WriteByte(std::uint8_t value, bool advance)
{
    std::uint8_t* p = Take(1, advance);
    if (!p)
        return IMI_E_OUTOFRANGE;
    *p = value;
    return S_OK;
}

HRESULT CImiMemIo::WriteShort(std::uint16_t value, std::uint32_t byteOrder, bool advance)
{
    std::uint8_t* p = Take(2, advance);
    if (!p)
        return IMI_E_OUTOFRANGE;
    PutUInt16(reinterpret_cast<std::uint16_t*>(p), value, byteOrder);
    return S_OK;
}

HRESULT CImiMemIo::WriteLong(std::uint32_t value, std::uint32_t byteOrder, bool advance)
{
    std::uint8_t* p = Take(4, advance);
    if (!p)
        return IMI_E_OUTOFRANGE;
    PutUInt32(reinterpret_cast<std::uint32_t*>(p), value, byteOrder);
    return S_OK;
}

HRESULT CImiMemIo::WriteBytes(const void* source, std::uint32_t count, bool advance)
{
    std::uint8_t* p = Take(count, advance);
    if (!p)
        return IMI_E_OUTOFRANGE;
    if (count)
        std::memcpy(p, source, count);
    return S_OK;
}

std::uint8_t* CImiMemIo::GetPointer(std::uint32_t count, bool advance)
{
    return Take(count, advance);
}

HRESULT CImiMemIo::OpenSubRange(CImiMemIo& view, std::uint32_t from, std::uint32_t length)
{
    // Re-pointing an open view would leave its cursor past its new end.
    if (view.IsOpen())
        return IMI_E_ALREADYOPEN;
    if (from == kIoCurrentPosition)
        from = m_position;
    if (from >= m_size)
        return IMI_E_OUTOFRANGE;
    if (length == kIoToEnd)
        length = m_size - from;
    if (length > m_size - from)
        return IMI_E_OUTOFRANGE;
    view.m_data = m_data + from;
    view.m_size = length;
    view.m_position = 0;
    return view.Open(m_mode);
}

// --- CImiMemFileIo ---

CImiMemFileIo::CImiMemFileIo(const CStringA& path) : CImiMemIo(nullptr, 0)
{
    SetPath(path);
}

CImiMemFileIo::~CImiMemFileIo()
{
    CImiMemFileIo::Close();
}

void CImiMemFileIo::SetPath(const CStringA& path)
{
    if (!path.empty() && path.front() == '/') {
        m_path = path;
        return;
    }
    std::unique_ptr<char, decltype(&std::free)> cwd(::getcwd(nullptr, 0), &std::free);
    if (!cwd) {
        // getcwd fails once the current folder is removed: the path stays as given.
        m_path = path;
        return;
    }
    CStringA folder(cwd.get());
    while (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    m_path = folder + '/' + path;
}

namespace {

// A buffer of size bytes followed by kExiv2ZeroPadding zero bytes: exiv2 reads it, and the zero
// bytes end a text that the file cuts off. Null when memory runs out.
std::unique_ptr<std::uint8_t[]> NewPaddedBuffer(std::size_t size)
{
    std::unique_ptr<std::uint8_t[]> buffer(new (std::nothrow) std::uint8_t[size + kExiv2ZeroPadding]);
    if (buffer)
        std::memset(buffer.get() + size, 0, kExiv2ZeroPadding);
    return buffer;
}

// Reads [from, to) of the file into buffer + from. A file that ends sooner was shortened after its
// size was taken: ERROR_HANDLE_EOF.
HRESULT ReadFileRange(int fd, std::uint8_t* buffer, std::size_t from, std::size_t to)
{
    while (from < to) {
        std::size_t got = 0;
        const HRESULT hr = ReadFileAt(fd, buffer + from, to - from, from, &got);
        if (FAILED(hr))
            return hr;
        if (got == 0)
            return HRESULT_FROM_WIN32(ERROR_HANDLE_EOF);
        from += got;
    }
    return S_OK;
}

bool SameTime(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

HRESULT WriteWholeFile(int fd, const std::uint8_t* buffer, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t written = ::pwrite(fd, buffer + done, size - done, static_cast<off_t>(done));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return LastErrno();
        }
        if (written == 0)
            return HRESULT_FROM_WIN32(ERROR_WRITE_FAULT);
        done += static_cast<std::size_t>(written);
    }
    return S_OK;
}

// How far into a JPEG exiv2 reads: each segment whole up to its first scan marker. What follows
// (the compressed image) it neither reads nor changes; a rewrite copies it as it is.
struct JpegHead
{
    enum Kind { NeedMore, Found, Whole } kind;
    std::size_t bytes;  // NeedMore: the bytes to hold before asking again; Found: the head's length
};

// The markers that exiv2 reads a segment length after (SOFn with DHT, JPG and DAC, APPn, DQT,
// DRI, COM); any other before the first scan, or bytes between segments that exiv2 would pass
// over, leave the whole file to be read, as exiv2 would walk it otherwise.
bool IsJpegSegmentMarker(std::uint8_t marker)
{
    return (marker >= 0xC0 && marker <= 0xCF) || (marker >= 0xE0 && marker <= 0xEF) || marker == 0xDB
           || marker == 0xDD || marker == 0xFE;
}

JpegHead MeasureJpegHead(const std::uint8_t* data, std::size_t held, std::size_t fileSize)
{
    // Whether the first end bytes can be looked at; when not, the answer is in result.
    JpegHead result{JpegHead::Whole, 0};
    auto reach = [&](std::size_t end) {
        if (end <= held)
            return true;
        result = end > fileSize ? JpegHead{JpegHead::Whole, 0} : JpegHead{JpegHead::NeedMore, end};
        return false;
    };
    if (!reach(2))
        return result;
    if (data[0] != 0xFF || data[1] != 0xD8)
        return {JpegHead::Whole, 0};
    std::size_t at = 2;
    for (;;) {
        // A marker: 0xFF, any number of 0xFF fill bytes, its code.
        if (!reach(at + 2))
            return result;
        if (data[at] != 0xFF)
            return {JpegHead::Whole, 0};
        std::size_t code = at + 1;
        while (data[code] == 0xFF) {
            ++code;
            if (!reach(code + 1))
                return result;
        }
        const std::uint8_t marker = data[code];
        if (marker == 0xDA)
            return {JpegHead::Found, code + 1};
        if (!IsJpegSegmentMarker(marker))
            return {JpegHead::Whole, 0};
        if (!reach(code + 3))
            return result;
        const std::size_t length = (static_cast<std::size_t>(data[code + 1]) << 8) | data[code + 2];
        if (length < 2 || code + 1 + length > fileSize)
            return {JpegHead::Whole, 0};
        at = code + 1 + length;
    }
}

constexpr std::size_t kJpegFirstRead = 64 * 1024;

// Reads the file's head that MeasureJpegHead asks for, growing the buffer as it asks; the whole
// file when it is no JPEG of the usual form. size is the bytes read.
HRESULT ReadJpegHead(int fd, std::size_t fileSize, std::unique_ptr<std::uint8_t[]>& buffer, std::size_t& size)
{
    size = 0;
    std::size_t want = std::min(fileSize, kJpegFirstRead);
    for (;;) {
        std::unique_ptr<std::uint8_t[]> grown = NewPaddedBuffer(want);
        if (!grown)
            return E_OUTOFMEMORY;
        if (size)
            std::memcpy(grown.get(), buffer.get(), size);
        buffer = std::move(grown);
        if (const HRESULT hr = ReadFileRange(fd, buffer.get(), size, want); FAILED(hr))
            return hr;
        size = want;
        if (size == fileSize)
            return S_OK;
        const JpegHead head = MeasureJpegHead(buffer.get(), size, fileSize);
        switch (head.kind) {
        case JpegHead::Found:
            if (head.bytes <= size)
                return S_OK;
            want = head.bytes;
            break;
        case JpegHead::NeedMore:
            // Whole segments at a time, and at least twice the buffer: few rounds for big ones.
            want = std::min(fileSize, std::max(head.bytes + kJpegFirstRead, 2 * size));
            break;
        case JpegHead::Whole:
            want = fileSize;
            break;
        }
    }
}

}  // namespace

HRESULT CImiMemFileIo::Open(std::uint32_t mode)
{
    if (IsOpen())
        return IMI_E_ALREADYOPEN;
    const bool write = (mode & kIoModeWrite) != 0;
    const bool metadataOnly = !write && (mode & kIoModeMetadata) != 0;
    // A link is followed only as the kernel's protected-symlinks rule allows, whatever the
    // machine's setting; a link put at the name it leads to meanwhile is not followed either.
    CStringA file;
    if (const HRESULT hr = ResolveFileLinks(m_path, &file); FAILED(hr))
        return hr;
    // Never O_CREAT: a read must not make a file. O_NONBLOCK keeps a FIFO from blocking the
    // open; it is refused below with every other file that is not a regular one.
    const int fd = ::open(file.c_str(), (write ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0)
        return LastErrno();

    struct stat before {};
    HRESULT hr = S_OK;
    if (::fstat(fd, &before) != 0)
        hr = LastErrno();
    else if (!S_ISREG(before.st_mode) || before.st_size == 0)
        hr = HRESULT_FROM_WIN32(ERROR_FILE_INVALID);
    else if (static_cast<std::uint64_t>(before.st_size) > 0xFFFFFFFFu)
        hr = HRESULT_FROM_WIN32(ERROR_FILE_TOO_LARGE);
    const auto fileSize = static_cast<std::size_t>(SUCCEEDED(hr) ? before.st_size : 0);
    std::unique_ptr<std::uint8_t[]> buffer;
    std::size_t size = 0;
    if (SUCCEEDED(hr) && metadataOnly) {
        hr = ReadJpegHead(fd, fileSize, buffer, size);
    } else if (SUCCEEDED(hr)) {
        buffer = NewPaddedBuffer(fileSize);
        hr = buffer ? ReadFileRange(fd, buffer.get(), 0, fileSize) : E_OUTOFMEMORY;
        size = fileSize;
    }
    // A file that grew, or was rewritten, while it was read gave bytes of two files.
    struct stat after {};
    if (SUCCEEDED(hr) && ::fstat(fd, &after) != 0)
        hr = LastErrno();
    else if (SUCCEEDED(hr) && (after.st_size != before.st_size || !SameTime(after.st_mtim, before.st_mtim)))
        hr = HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION);
    if (FAILED(hr)) {
        CloseFd(fd);
        return hr;
    }

    struct statx birth {};
    if (::statx(fd, "", AT_EMPTY_PATH, STATX_BTIME, &birth) == 0 && (birth.stx_mask & STATX_BTIME))
        m_creationTime = FileTimeFromUnixTime(birth.stx_btime.tv_sec, birth.stx_btime.tv_nsec);
    m_lastAccessTime = FileTimeFromUnixTime(after.st_atim.tv_sec, after.st_atim.tv_nsec);
    m_lastWriteTime = FileTimeFromUnixTime(after.st_mtim.tv_sec, after.st_mtim.tv_nsec);
    m_writeSeconds = after.st_mtim.tv_sec;
    m_writeNanoseconds = after.st_mtim.tv_nsec;
    if (write || size < fileSize) {
        m_fd = fd;
        m_writeBack = write;
    } else {
        CloseFd(fd);
    }
    m_buffer = std::move(buffer);
    m_data = m_buffer.get();
    m_size = static_cast<std::uint32_t>(size);
    m_fileSize = static_cast<std::uint32_t>(fileSize);
    hr = CImiMemIo::Open(mode);
    if (FAILED(hr))
        ForgetFile();
    return hr;
}

HRESULT CImiMemFileIo::CopyRestTo(CImiStreamFileIo& out) const
{
    if (!IsOpen())
        return IMI_E_NOTOPEN;
    if (HoldsWholeFile())
        return S_OK;
    // The rest must come from the file whose head the buffer holds, unchanged since.
    auto unchanged = [this]() {
        struct stat now {};
        if (::fstat(m_fd, &now) != 0)
            return LastErrno();
        const bool same = static_cast<std::uint64_t>(now.st_size) == m_fileSize && now.st_mtim.tv_sec == m_writeSeconds
                          && now.st_mtim.tv_nsec == m_writeNanoseconds;
        return same ? S_OK : HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION);
    };
    HRESULT hr = unchanged();
    if (FAILED(hr))
        return hr;
    std::unique_ptr<std::uint8_t[]> chunk(new (std::nothrow) std::uint8_t[kCopyRestChunk]);
    if (!chunk)
        return E_OUTOFMEMORY;
    for (std::size_t at = m_size; at < m_fileSize;) {
        std::size_t got = 0;
        if (FAILED(hr = ReadFileAt(m_fd, chunk.get(), std::min<std::size_t>(kCopyRestChunk, m_fileSize - at), at, &got)))
            return hr;
        if (got == 0)
            return HRESULT_FROM_WIN32(ERROR_HANDLE_EOF);
        if (FAILED(hr = out.WriteBytes(chunk.get(), got)))
            return hr;
        at += got;
    }
    // A change while the rest was copied mixes two files.
    return unchanged();
}

HRESULT CImiMemFileIo::Close()
{
    HRESULT hr = S_OK;
    if (m_fd >= 0) {
        if (IsOpen() && m_writeBack)
            hr = WriteWholeFile(m_fd, m_buffer.get(), m_size);
        const int closeError = CloseFd(m_fd);
        if (SUCCEEDED(hr) && closeError)
            hr = HResultFromErrno(closeError);
        m_fd = -1;
    }
    ForgetFile();
    return hr;
}

void CImiMemFileIo::ForgetFile()
{
    if (m_fd >= 0) {
        CloseFd(m_fd);
        m_fd = -1;
    }
    m_writeBack = false;
    m_fileSize = 0;
    m_writeSeconds = 0;
    m_writeNanoseconds = 0;
    Detach();
    m_buffer.reset();
    m_creationTime = {};
    m_lastAccessTime = {};
    m_lastWriteTime = {};
}

CStringA CImiMemFileIo::GetFileName() const
{
    const int slash = FindLastOf(m_path.c_str(), "/");
    return slash < 0 ? m_path : m_path.substr(static_cast<std::size_t>(slash) + 1);
}

CStringA CImiMemFileIo::GetFileLocation() const
{
    const int slash = FindLastOf(m_path.c_str(), "/");
    return slash < 0 ? CStringA() : m_path.substr(0, static_cast<std::size_t>(slash) + 1);
}

CStringA CImiMemFileIo::GetFileExtension() const
{
    CStringA extension;
    return IMILib::GetFileExtension(extension, GetFileName());
}

// --- CImiStreamFileIo ---

CImiStreamFileIo::CImiStreamFileIo(const CStringA& path) : m_path(path)
{
}

CImiStreamFileIo::CImiStreamFileIo(const CStringA& path, int fd)
    : m_path(path), m_fd(fd), m_writing(fd >= 0), m_flushOnClose(false), m_ownsFd(false)
{
}

CImiStreamFileIo::~CImiStreamFileIo()
{
    CImiStreamFileIo::Close();
}

HRESULT CImiStreamFileIo::Open(std::uint32_t mode)
{
    // A second Open would lose the first file's descriptor.
    if (IsOpen())
        return IMI_E_ALREADYOPEN;
    const bool write = (mode & kIoModeWrite) != 0;
    const int fd = write ? ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666)
                         : ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return LastErrno();
    if (!write) {
        struct stat st {};
        const HRESULT hr = ::fstat(fd, &st) != 0 ? LastErrno()
                           : S_ISREG(st.st_mode) ? S_OK
                                                 : HRESULT_FROM_WIN32(ERROR_FILE_INVALID);
        if (FAILED(hr)) {
            CloseFd(fd);
            return hr;
        }
    }
    m_fd = fd;
    m_writing = write;
    return S_OK;
}

HRESULT CImiStreamFileIo::Close()
{
    if (m_fd < 0)
        return S_OK;
    if (!m_ownsFd) {
        m_fd = -1;
        m_writing = false;
        return S_OK;
    }
    int error = 0;
    if (m_writing && m_flushOnClose) {
        CountFlush(FlushKind::File);
        // EINVAL and EROFS: a device or pipe that has nothing to flush.
        if (::fsync(m_fd) != 0 && errno != EINVAL && errno != EROFS)
            error = errno;
    }
    const int closeError = CloseFd(m_fd);
    if (!error)
        error = closeError;
    m_fd = -1;
    m_writing = false;
    return error ? HResultFromErrno(error) : S_OK;
}

HRESULT CImiStreamFileIo::WriteBytes(const void* source, std::size_t count)
{
    if (m_fd < 0)
        return HRESULT_FROM_WIN32(ERROR_INVALID_HANDLE);
    const auto* p = static_cast<const std::uint8_t*>(source);
    while (count > 0) {
        const ssize_t written = ::write(m_fd, p, count);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return LastErrno();
        }
        if (written == 0)
            return HRESULT_FROM_WIN32(ERROR_WRITE_FAULT);
        p += written;
        count -= static_cast<std::size_t>(written);
    }
    return S_OK;
}

HRESULT CImiStreamFileIo::WriteByte(std::uint8_t value)
{
    return WriteBytes(&value, 1);
}

HRESULT CImiStreamFileIo::WriteShort(std::uint16_t value, std::uint32_t byteOrder)
{
    std::uint16_t bytes = 0;
    PutUInt16(&bytes, value, byteOrder);
    return WriteBytes(&bytes, sizeof bytes);
}

HRESULT CImiStreamFileIo::WriteLong(std::uint32_t value, std::uint32_t byteOrder)
{
    std::uint32_t bytes = 0;
    PutUInt32(&bytes, value, byteOrder);
    return WriteBytes(&bytes, sizeof bytes);
}

// --- Guards ---

CImiIoStateSaver::CImiIoStateSaver(CImiMemIo* stream) : m_stream(stream)
{
    if (m_stream)
        m_position = m_stream->Tell();
}

CImiIoStateSaver::~CImiIoStateSaver()
{
    if (m_stream)
        m_stream->SetPosition(m_position);
    m_stream = nullptr;
}

CImiIoCloser::~CImiIoCloser()
{
    if (m_stream && m_stream->IsOpen())
        m_stream->Close();
}

}  // namespace IMILib
