/*
 * Translates between errno values, Windows error numbers and HRESULTs, and turns a caught
 * exception into an HRESULT. HResultFromErrno chains two steps: ENOENT becomes 2, then 0x80070002.
 * The way back loses detail, since several errno values share one Windows error.
 */
#include "platform/result.h"

#include <cerrno>
#include <new>

DWORD Win32ErrorFromErrno(int error)
{
    switch (error) {
    case 0: return ERROR_SUCCESS;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case EACCES:
    case EPERM:
    case EROFS: return ERROR_ACCESS_DENIED;
    case EBADF: return ERROR_INVALID_HANDLE;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case EBUSY:
    case ETXTBSY: return ERROR_SHARING_VIOLATION;
    case EEXIST: return ERROR_FILE_EXISTS;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case ENOSPC:
    case EDQUOT: return ERROR_DISK_FULL;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case EFBIG:
    case EOVERFLOW: return ERROR_FILE_TOO_LARGE;
    case EISDIR: return ERROR_FILE_INVALID;
    case EIO: return ERROR_IO_DEVICE;
    case ECANCELED: return ERROR_CANCELLED;
    // An unlisted errno must still be nonzero here, or HResultFromErrno would report a failure as
    // S_OK.
    default: return ERROR_INVALID_PARAMETER;
    }
}

HRESULT HResultFromErrno(int error)
{
    return HRESULT_FROM_WIN32(Win32ErrorFromErrno(error));
}

// Where errno values share an error, the first listed above comes back: EPERM and EROFS both
// return as EACCES, and EOVERFLOW as EFBIG.
int ErrnoFromWin32Error(DWORD error)
{
    switch (error) {
    case ERROR_SUCCESS: return 0;
    case ERROR_FILE_NOT_FOUND: return ENOENT;
    case ERROR_PATH_NOT_FOUND: return ENOTDIR;
    case ERROR_TOO_MANY_OPEN_FILES: return EMFILE;
    case ERROR_ACCESS_DENIED: return EACCES;
    case ERROR_INVALID_HANDLE: return EBADF;
    case ERROR_NOT_ENOUGH_MEMORY: return ENOMEM;
    case ERROR_SHARING_VIOLATION: return EBUSY;
    case ERROR_FILE_EXISTS: return EEXIST;
    case ERROR_INVALID_PARAMETER: return EINVAL;
    case ERROR_DISK_FULL: return ENOSPC;
    case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
    case ERROR_FILE_TOO_LARGE: return EFBIG;
    case ERROR_FILE_INVALID: return EISDIR;
    case ERROR_IO_DEVICE: return EIO;
    case ERROR_CANCELLED: return ECANCELED;
    // Zero already means success and errno values are positive, so -1 cannot be mistaken for
    // either; ERROR_WRITE_FAULT ends here.
    default: return -1;
    }
}

HRESULT ResultOfCaughtException() noexcept
{
    try {
        // Rethrows the exception in flight so that its type can be matched below; with none in
        // flight, a bare throw ends the program.
        throw;
    } catch (const CResultException& failure) {
        return failure.Code();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}
