#include "imilib/io.h"

#include "imilib/helpers.h"
#include "imilib/results.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/mman.h>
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

HRESULT CImiMemFileIo::Open(std::uint32_t mode)
{
    if (IsOpen())
        return IMI_E_ALREADYOPEN;
    const bool write = (mode & kIoModeWrite) != 0;
    // Never O_CREAT: a read must not make a file. O_NONBLOCK keeps a FIFO from blocking the
    // open; it is refused below with every other file that is not a regular one.
    const int fd = ::open(m_path.c_str(), (write ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return LastErrno();

    struct stat st {};
    HRESULT hr = S_OK;
    if (::fstat(fd, &st) != 0)
        hr = LastErrno();
    else if (!S_ISREG(st.st_mode) || st.st_size == 0)
        hr = HRESULT_FROM_WIN32(ERROR_FILE_INVALID);
    else if (static_cast<std::uint64_t>(st.st_size) > 0xFFFFFFFFu)
        hr = HRESULT_FROM_WIN32(ERROR_FILE_TOO_LARGE);
    void* view = MAP_FAILED;
    if (SUCCEEDED(hr)) {
        // Private and writable for reading: exiv2 writes into the buffer of TIFF-based
        // images as it parses them, which must neither fault nor reach the file.
        view = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ | PROT_WRITE,
                      write ? MAP_SHARED : MAP_PRIVATE, fd, 0);
        if (view == MAP_FAILED)
            hr = LastErrno();
    }
    if (FAILED(hr)) {
        CloseFd(fd);
        return hr;
    }

    m_fd = fd;
    m_view = view;
    m_viewSize = static_cast<std::size_t>(st.st_size);
    m_data = static_cast<std::uint8_t*>(view);
    m_size = static_cast<std::uint32_t>(st.st_size);
    hr = CImiMemIo::Open(mode);
    if (FAILED(hr))
        Close();
    return hr;
}

HRESULT CImiMemFileIo::Close()
{
    int error = 0;
    if (m_view) {
        if (::munmap(m_view, m_viewSize) != 0)
            error = errno;
        m_view = nullptr;
        m_viewSize = 0;
    }
    if (m_fd >= 0) {
        const int closeError = CloseFd(m_fd);
        if (!error)
            error = closeError;
        m_fd = -1;
    }
    Detach();
    return error ? HResultFromErrno(error) : S_OK;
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

FILETIME CImiMemFileIo::GetCreationTime() const
{
    struct statx st {};
    if (m_fd < 0 || ::statx(m_fd, "", AT_EMPTY_PATH, STATX_BTIME, &st) != 0 || !(st.stx_mask & STATX_BTIME))
        return FILETIME{0, 0};
    return FileTimeFromUnixTime(st.stx_btime.tv_sec, st.stx_btime.tv_nsec);
}

FILETIME CImiMemFileIo::GetLastAccessTime() const
{
    struct stat st {};
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0)
        return FILETIME{0, 0};
    return FileTimeFromUnixTime(st.st_atim.tv_sec, st.st_atim.tv_nsec);
}

FILETIME CImiMemFileIo::GetLastWriteTime() const
{
    struct stat st {};
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0)
        return FILETIME{0, 0};
    return FileTimeFromUnixTime(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
}

// --- CImiStreamFileIo ---

CImiStreamFileIo::CImiStreamFileIo(const CStringA& path) : m_path(path)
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
    int error = 0;
    // EINVAL and EROFS: a device or pipe that has nothing to flush.
    if (m_writing && m_flushOnClose && ::fsync(m_fd) != 0 && errno != EINVAL && errno != EROFS)
        error = errno;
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
