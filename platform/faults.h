// A seam for tests: makes the next call of one of the platform's file operations fail, or runs
// something at that moment, so the code above it can be driven through each failure and race
// without being changed.
#pragma once

#include <cstddef>
#include <functional>

enum class FileFault {
    CreateTemporary,  // CFileReplacement::CreateTemporary
    SetOwner,         // CFileReplacement::Finish, the owner and group
    SetMode,          // CFileReplacement::Finish, the permission bits
    Flush,            // CFileReplacement::Finish and FlushFile, the data
    Close,            // CFileReplacement::Finish, closing the temporary file
    Replace,          // CFileReplacement::PutInPlace, before its last check and the rename
    Trash,            // CopyFileToTrash
    Read,             // ReadFileAt
};

// The next call at that point fails with the errno value given (each injection fails one call).
void InjectFileFault(FileFault point, int error);
// The next call at that point first runs action (each injection runs once), standing for another
// program that acts just then; an injected failure at the same point still applies after it.
void InjectFileAction(FileFault point, std::function<void()> action);
void ClearFileFaults();
// For the operations themselves: runs an action due there, then gives 0, or the errno value to
// fail with now.
int TakeFileFault(FileFault point);

// What was flushed to the device: a file's data, or a folder's names.
enum class FlushKind {
    File,
    Folder,
};
// Every flush of the platform's file operations, of the trash and of the image files written for
// a rewrite is counted here, from any thread, so tests can tell what a rewrite costs.
void CountFlush(FlushKind kind);
std::size_t GetFlushCount(FlushKind kind);
void ResetFlushCounts();
