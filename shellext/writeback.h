// The write-back of a changed image, shared by the shell object and the property page.
//
// The image is saved into a temporary file "IMI....tmp" beside the file it names and then takes
// that file's place in one rename, by the rules of platform/replacefile.h: links followed as the
// kernel's protected-symlinks rule allows (they stay links), only an existing, writable regular
// file replaced, the old file's owner, group and permission bits kept, the data flushed (once,
// after those are set) before the rename and the folder after it, or, in a batch, once per folder
// when the batch ends. With undo allowed a copy of the old file goes into the trash first. The
// image is replaced only while it is the file that was loaded (same size and last write time):
// what another program wrote meanwhile is left as it wrote it. The image path names the complete
// old or the complete new image at every moment, and on every failure the old image stays as it
// was and the temporary file is removed. Our processes take turns on one image when the caller
// holds a CFileLock (platform/filelock.h) on it from before it was loaded.
#pragma once

#include "imilib/io.h"
#include "imilib/refcounted.h"
#include "platform/oledate.h"
#include "platform/result.h"
#include "platform/strings.h"
#include "platform/tempfile.h"

#include <cstdint>
#include <functional>

namespace IMILib {
class CImiImage;
}

// Writes the whole changed image into the (new, empty) temporary file, through the descriptor
// that made it: CImiImage::Save. The write-back flushes and closes it.
using ImageSaveFunction = std::function<HRESULT(IMILib::CImiStreamFileIo& file)>;

// The image's file as it was when it was loaded.
struct ImageFileState
{
    std::uint64_t size;
    FILETIME lastWriteTime;  // UTC
};

// The state of the file that an opened image read.
inline ImageFileState LoadedFileState(const IMILib::CImiMemFileIo& file)
{
    return {file.GetFileSize(), file.GetLastWriteTime()};
}

struct WriteBackResult
{
    HRESULT result;  // S_OK exactly when the image was replaced, else the failure's code
    bool saved;      // the save itself succeeded: the caller lets its image go and a page reloads
};

// Fails with HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION) when the file is no longer in the loaded
// state, ERROR_ACCESS_DENIED when it is read-only, ERROR_FILE_INVALID when it is no regular file.
// With folders, the folder of the replaced file is noted there instead of flushed at once.
[[nodiscard]] WriteBackResult WriteBackImage(const CStringA& imagePath, const ImageFileState& loaded,
                                             const ImageSaveFunction& save, bool allowUndo,
                                             CPendingFolderFlushes* folders = nullptr);

// The write-back of an opened and changed image over imagePath, for the context menu's commands
// and the property page alike: CImiImage::Save into the temporary file, which the write-back
// flushes. E_POINTER without an image; the image is let go whenever the save itself succeeded.
[[nodiscard]] HRESULT WriteBackSavedImage(IMILib::CImiPtr<IMILib::CImiImage>& image, const CStringA& imagePath,
                                          bool allowUndo, CPendingFolderFlushes* folders);
