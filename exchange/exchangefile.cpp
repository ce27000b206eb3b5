#include "exchange/exchangefile.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Closes the descriptor on every way out of the read.
class CFdCloser
{
public:
    explicit CFdCloser(int fd) : m_fd(fd) {}
    ~CFdCloser() { ::close(m_fd); }
    CFdCloser(const CFdCloser&) = delete;
    CFdCloser& operator=(const CFdCloser&) = delete;

private:
    int m_fd;
};

}  // namespace

HRESULT ReadExchangeFile(const char* path, CStringA& out)
{
    if (!path)
        return E_POINTER;
    // Non-blocking, so that opening a FIFO returns at once and the type test below refuses it.
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return HResultFromErrno(errno);
    CFdCloser closer(fd);

    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return HResultFromErrno(errno);
    if (!S_ISREG(st.st_mode))
        return HRESULT_FROM_WIN32(ERROR_FILE_INVALID);

    CStringA bytes;
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    char chunk[4096];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return HResultFromErrno(errno);
        }
        if (got == 0)
            break;
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    out = std::move(bytes);
    return S_OK;
}

CExchangeFileWriter::CExchangeFileWriter(const char* path) : m_file(path ? path : "")
{
    // An exchange file is written beside the image and replaces nothing of it.
    m_file.SetFlushOnClose(false);
    if (!path)
        m_result = E_POINTER;
}

HRESULT CExchangeFileWriter::Create()
{
    if (SUCCEEDED(m_result))
        m_result = m_file.Open(IMILib::kIoModeWrite);
    return m_result;
}

void CExchangeFileWriter::Write(const void* data, std::size_t size)
{
    // The text export writes one line at a time: lines go to the file in pieces of 64 KiB.
    constexpr std::size_t kPieceSize = 64 * 1024;
    if (m_pending.size() + size > kPieceSize)
        Flush();
    if (FAILED(m_result))
        return;
    if (size >= kPieceSize)
        m_result = m_file.WriteBytes(data, size);
    else
        m_pending.append(static_cast<const char*>(data), size);
}

void CExchangeFileWriter::Flush()
{
    if (SUCCEEDED(m_result) && !m_pending.empty())
        m_result = m_file.WriteBytes(m_pending.data(), m_pending.size());
    m_pending.clear();
}

HRESULT CExchangeFileWriter::Close()
{
    Flush();
    const HRESULT closed = m_file.Close();
    if (SUCCEEDED(m_result))
        m_result = closed;
    return m_result;
}

HRESULT WriteExchangeFile(const char* path, const CStringA& bytes)
{
    CExchangeFileWriter file(path);
    file.Create();
    file.Write(bytes);
    return file.Close();
}
