#include "exchange/exchangefile.h"

#include "platform/tempfile.h"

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

CStringA FolderOf(const CStringA& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == CStringA::npos)
        return ".";
    return slash == 0 ? CStringA("/") : path.substr(0, slash);
}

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

CExchangeFileWriter::CExchangeFileWriter(const char* path) : m_path(path ? path : "")
{
    if (!path)
        m_result = E_POINTER;
}

CExchangeFileWriter::~CExchangeFileWriter()
{
    m_file.reset();
    if (!m_temporaryPath.empty())
        RemoveFile(m_temporaryPath);
}

HRESULT CExchangeFileWriter::Create()
{
    if (FAILED(m_result) || m_file)
        return m_result;
    if (m_path.empty())
        return m_result = HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    // A link stays a link: the file it leads to is the one written.
    CStringA target;
    if (FAILED(m_result = ResolveFileLinks(m_path, &target)))
        return m_result;
    const HRESULT found = GetFileStatus(target, &m_replaced);
    if (SUCCEEDED(found)) {
        // Checked by its name alone: opening a FIFO to write would wait for a reader for ever.
        if (FAILED(m_result = CheckReplaceableFile(target)))
            return m_result;
        m_replaces = true;
    } else if (found != HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)) {
        return m_result = found;
    }
    m_path = std::move(target);

    // A new file is made as creating it would make it. One that replaces another stays private
    // until it has that one's owner and mode, which may be narrower than a new file's.
    const unsigned mode = m_replaces ? 0600 : 0666;
    if (FAILED(m_result = CreateTemporaryFileWithMode(FolderOf(m_path), kTempFilePrefix, mode, &m_temporaryPath)))
        return m_result;
    m_file = std::make_unique<IMILib::CImiStreamFileIo>(m_temporaryPath);
    // Deliberately not flushed: an exchange file replaces no image, and exporting many is faster.
    m_file->SetFlushOnClose(false);
    return m_result = m_file->Open(IMILib::kIoModeWrite);
}

void CExchangeFileWriter::Write(const void* data, std::size_t size)
{
    // The text export writes one line at a time: lines go to the file in pieces of 64 KiB.
    constexpr std::size_t kPieceSize = 64 * 1024;
    if (m_pending.size() + size > kPieceSize)
        Flush();
    if (FAILED(m_result) || !m_file)
        return;
    if (size >= kPieceSize)
        m_result = m_file->WriteBytes(data, size);
    else
        m_pending.append(static_cast<const char*>(data), size);
}

void CExchangeFileWriter::Flush()
{
    if (SUCCEEDED(m_result) && m_file && !m_pending.empty())
        m_result = m_file->WriteBytes(m_pending.data(), m_pending.size());
    m_pending.clear();
}

HRESULT CExchangeFileWriter::Close()
{
    if (!m_file)
        return m_result;
    Flush();
    const HRESULT closed = m_file->Close();
    m_file.reset();
    if (SUCCEEDED(m_result))
        m_result = closed;
    if (FAILED(m_result))
        return Discard(m_result);

    if (m_replaces) {
        // The file keeps the owner and group it had when it was rewritten in place (a new file in
        // another's name might lock its owner out); the owner first, since changing it may clear
        // set-user and set-group bits that the mode restores.
        HRESULT hr = SetFileOwner(m_temporaryPath, m_replaced.owner, m_replaced.group);
        if (FAILED(hr) || FAILED(hr = SetFileMode(m_temporaryPath, m_replaced.mode)))
            return Discard(hr);
    }
    if (const HRESULT hr = RenameFileOver(m_temporaryPath, m_path); FAILED(hr))
        return Discard(hr);
    m_temporaryPath.clear();
    return m_result = S_OK;
}

HRESULT CExchangeFileWriter::Discard(HRESULT failure)
{
    m_file.reset();
    if (!m_temporaryPath.empty()) {
        RemoveFile(m_temporaryPath);
        m_temporaryPath.clear();
    }
    return m_result = failure;
}

HRESULT WriteExchangeFile(const char* path, const CStringA& bytes)
{
    CExchangeFileWriter file(path);
    file.Create();
    file.Write(bytes);
    return file.Close();
}
