// A seam for tests: makes the next call of one of the platform's file operations fail, so the
// code above it can be driven through each failure without being changed.
#pragma once

enum class FileFault {
    CreateTemporary,  // CreateTemporaryFile
    SetMode,          // SetFileMode
    Flush,            // FlushFile
    Replace,          // ReplaceFileWith
    Trash,            // CopyFileToTrash
};

// The next call at that point fails with the errno value given (each injection fails one call).
void InjectFileFault(FileFault point, int error);
void ClearFileFaults();
// For the operations themselves: 0, or the errno value to fail with now.
int TakeFileFault(FileFault point);
