#include "platform/trash.h"

#include "platform/faults.h"
#include "platform/paths.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

namespace {

CStringA HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    const struct passwd* user = ::getpwuid(::getuid());
    return user ? user->pw_dir : "";
}

// The Path key holds the location URL-escaped (RFC 2396), "/" kept.
CStringA EscapePath(const CStringA& path)
{
    static const char kHex[] = "0123456789ABCDEF";
    CStringA escaped;
    for (char c : path) {
        const auto u = static_cast<unsigned char>(c);
        const bool plain = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || c == '/'
                           || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            escaped += c;
        } else {
            escaped += '%';
            escaped += kHex[u >> 4];
            escaped += kHex[u & 0xF];
        }
    }
    return escaped;
}

// The file's absolute path through its folder as the system resolves it, without "." or ".."
// levels and links, so that a restore puts it back where it was. errno on failure.
int ResolvedPath(const CStringA& path, CStringA& out)
{
    const std::size_t slash = path.rfind('/');
    const CStringA folder = slash == CStringA::npos ? CStringA(".") : slash == 0 ? CStringA("/") : path.substr(0, slash);
    std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(folder.c_str(), nullptr), &std::free);
    if (!resolved)
        return errno;
    out = resolved.get();
    if (out.back() != '/')
        out += '/';
    out += path.substr(slash == CStringA::npos ? 0 : slash + 1);
    return 0;
}

// The name of the copy for one attempt: the file's own name, then name.2, name.3 and so on. A
// name too long for its .trashinfo to be a file name (255 bytes) is cut, keeping its extension,
// and ends in "~N" for the attempt instead, so that the cut names stay apart.
CStringA TrashName(const CStringA& name, unsigned attempt)
{
    constexpr std::size_t kRoom = 255 - (sizeof ".trashinfo" - 1);
    CStringA plain = attempt == 1 ? name : name + "." + std::to_string(attempt);
    if (plain.size() <= kRoom)
        return plain;
    const CStringA unique = "~" + std::to_string(attempt);
    const std::size_t dot = name.rfind('.');
    CStringA extension = dot != CStringA::npos && dot > 0 ? name.substr(dot) : CStringA();
    if (extension.size() + unique.size() >= kRoom)
        extension.clear();
    std::size_t keep = kRoom - unique.size() - extension.size();
    // Not inside a UTF-8 sequence.
    while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80)
        --keep;
    return name.substr(0, keep) + unique + extension;
}

bool WriteAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Copies everything from one descriptor to the other and flushes the copy; errno on failure.
int CopyContents(int from, int to)
{
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(from, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            break;
        if (!WriteAll(to, buffer, static_cast<std::size_t>(n)))
            return errno;
    }
    CountFlush(FlushKind::File);
    return ::fsync(to) == 0 ? 0 : errno;
}

class CDescriptor
{
public:
    explicit CDescriptor(int fd = -1) : m_fd(fd) {}
    CDescriptor(const CDescriptor&) = delete;
    CDescriptor& operator=(const CDescriptor&) = delete;
    ~CDescriptor() { Close(); }
    int Get() const { return m_fd; }
    void Reset(int fd)
    {
        Close();
        m_fd = fd;
    }
    int Close()
    {
        const int result = m_fd >= 0 ? ::close(m_fd) : 0;
        m_fd = -1;
        return result;
    }

private:
    int m_fd;
};

}  // namespace

CStringA GetTrashFolder()
{
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/')
        return CStringA(data) + "/Trash";
    return HomeFolder() + "/.local/share/Trash";
}

HRESULT CopyFileToTrash(const CStringA& path, CStringA* trashedPath)
{
    if (trashedPath)
        trashedPath->clear();
    if (const int error = TakeFileFault(FileFault::Trash))
        return HResultFromErrno(error);

    // O_NONBLOCK: a FIFO is refused below instead of blocking the open.
    CDescriptor source(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat info;
    if (source.Get() < 0 || ::fstat(source.Get(), &info) != 0)
        return HResultFromErrno(errno);
    if (!S_ISREG(info.st_mode))
        return HResultFromErrno(EISDIR);

    const CStringA trash = GetTrashFolder();
    const CStringA filesFolder = trash + "/files";
    const CStringA infoFolder = trash + "/info";
    MakeParentFolders(trash, 0700);
    for (const CStringA& folder : {trash, filesFolder, infoFolder})
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            return HResultFromErrno(errno);

    CStringA absolute;
    if (const int error = ResolvedPath(path, absolute))
        return HResultFromErrno(error);
    const CStringA name = absolute.substr(absolute.rfind('/') + 1);

    // The .trashinfo is made first with O_EXCL: it reserves the name against other programs.
    CStringA trashName;
    CStringA infoPath;
    CDescriptor infoFile;
    for (unsigned attempt = 1;; ++attempt) {
        trashName = TrashName(name, attempt);
        infoPath = infoFolder + "/" + trashName + ".trashinfo";
        infoFile.Reset(::open(infoPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
        if (infoFile.Get() < 0) {
            if (errno == EEXIST && attempt < 10000)
                continue;
            return HResultFromErrno(errno);
        }
        // lstat, not access: a dangling link holds the name too.
        struct stat taken;
        if (::lstat((filesFolder + "/" + trashName).c_str(), &taken) == 0) {
            infoFile.Close();
            ::unlink(infoPath.c_str());
            continue;
        }
        break;
    }

    const CStringA copyPath = filesFolder + "/" + trashName;
    bool copyCreated = false;
    // Removes only what this call made: a name taken meanwhile belongs to someone else.
    auto fail = [&](int error) {
        if (copyCreated)
            ::unlink(copyPath.c_str());
        ::unlink(infoPath.c_str());
        return HResultFromErrno(error ? error : EIO);
    };

    const std::time_t now = std::time(nullptr);
    struct tm local;
    char date[32];
    if (!::localtime_r(&now, &local) || !std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &local))
        return fail(EINVAL);
    const CStringA entry = "[Trash Info]\nPath=" + EscapePath(absolute) + "\nDeletionDate=" + date + "\n";
    if (!WriteAll(infoFile.Get(), entry.data(), entry.size()))
        return fail(errno);
    CountFlush(FlushKind::File);
    if (::fsync(infoFile.Get()) != 0)
        return fail(errno);
    if (infoFile.Close() != 0)
        return fail(errno);

    CDescriptor copy(::open(copyPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (copy.Get() < 0)
        return fail(errno);
    copyCreated = true;
    if (const int error = CopyContents(source.Get(), copy.Get()))
        return fail(error);
    if (::fchmod(copy.Get(), info.st_mode & 07777) != 0 || copy.Close() != 0)
        return fail(errno);
    if (trashedPath)
        *trashedPath = copyPath;
    return S_OK;
}

HRESULT RemoveTrashedFile(const CStringA& trashedPath)
{
    const CStringA filesFolder = GetTrashFolder() + "/files/";
    if (trashedPath.compare(0, filesFolder.size(), filesFolder) != 0 || trashedPath.size() == filesFolder.size()
        || trashedPath.find('/', filesFolder.size()) != CStringA::npos)
        return E_INVALIDARG;
    const CStringA infoPath = GetTrashFolder() + "/info/" + trashedPath.substr(filesFolder.size()) + ".trashinfo";
    const int fileResult = ::unlink(trashedPath.c_str());
    const int fileError = errno;
    ::unlink(infoPath.c_str());
    return fileResult == 0 ? S_OK : HResultFromErrno(fileError);
}
