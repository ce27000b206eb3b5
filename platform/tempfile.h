// The file operations of a safe rewrite: a temporary file beside the target, its permission bits,
// flushing it to disk, and the rename that puts it in the target's place in one step.
// Each returns S_OK or the errno as an HRESULT (HResultFromErrno); each has a fault seam
// (platform/faults.h).
#pragma once

#include "platform/result.h"
#include "platform/strings.h"

// Creates an empty file "<folder>/<prefix>XXXXXX.tmp" with a unique name (mode 0600) and gives
// its path. An empty folder is the current folder.
HRESULT CreateTemporaryFile(const CStringA& folder, const CStringA& prefix, CStringA* path);
// The permission bits (mode & 07777) of the file a path names, following links.
HRESULT GetFileMode(const CStringA& path, unsigned* mode);
HRESULT SetFileMode(const CStringA& path, unsigned mode);
// Writes the file's data through to the disk.
HRESULT FlushFile(const CStringA& path);
// Renames source over target (same file system), then flushes the folder so the new name lasts.
HRESULT ReplaceFileWith(const CStringA& source, const CStringA& target);
// Whether a rewrite may put a new file in the place of the one at path (links followed): S_OK for
// a regular file that has a write permission bit and that this user may write;
// HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED) for a read-only one (root included, who could write it
// anyway), HRESULT_FROM_WIN32(ERROR_FILE_INVALID) for anything but a regular file, else the code
// of the error that stat gives.
HRESULT CheckReplaceableFile(const CStringA& path);
// Deletes the file; S_OK when it is already gone.
HRESULT RemoveFile(const CStringA& path);
