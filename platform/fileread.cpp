/*
 * Reads with pread, which leaves the descriptor's own file position alone, and turns errors into
 * an HRESULT.
 */
#include "platform/fileread.h"

#include "platform/faults.h"

#include <cerrno>

#include <sys/types.h>
#include <unistd.h>

HRESULT ReadFileAt(int fd, void* buffer, std::size_t count, std::uint64_t offset, std::size_t* read)
{
    if (!read)
        return E_POINTER;
    *read = 0;
    if (const int error = TakeFileFault(FileFault::Read))
        return HResultFromErrno(error);
    ssize_t got = 0;
    do
        got = ::pread(fd, buffer, count, static_cast<off_t>(offset));
    while (got < 0 && errno == EINTR);
    if (got < 0)
        return HResultFromErrno(errno);
    *read = static_cast<std::size_t>(got);
    // The count may fall short of what was asked, so a caller that needs more reads again from
    // offset plus *read.
    return S_OK;
}
