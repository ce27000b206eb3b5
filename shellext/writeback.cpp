#include "shellext/writeback.h"

#include "imilib/image.h"
#include "platform/replacefile.h"
#include "platform/trash.h"

namespace {

bool IsLoadedState(const FileStatus& status, const ImageFileState& loaded)
{
    return status.size == loaded.size && status.lastWriteTime.dwLowDateTime == loaded.lastWriteTime.dwLowDateTime
           && status.lastWriteTime.dwHighDateTime == loaded.lastWriteTime.dwHighDateTime;
}

// S_OK while the file is still the one that was loaded.
HRESULT CheckUnchanged(const CStringA& path, const ImageFileState& loaded)
{
    FileStatus status;
    if (const HRESULT hr = GetFileStatus(path, &status); FAILED(hr))
        return hr;
    return IsLoadedState(status, loaded) ? S_OK : HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION);
}

}  // namespace

WriteBackResult WriteBackImage(const CStringA& imagePath, const ImageFileState& loaded, const ImageSaveFunction& save,
                               bool allowUndo, CPendingFolderFlushes* folders)
{
    FileReplacementRules rules;
    rules.mustExist = true;
    rules.flushData = true;
    rules.flushFolder = true;
    rules.folders = folders;
    CFileReplacement replacement(rules);
    HRESULT hr = replacement.Open(imagePath);
    if (FAILED(hr))
        return {hr, false};
    if (!IsLoadedState(replacement.GetReplacedStatus(), loaded))
        return {HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION), false};
    const CStringA& target = replacement.GetTargetPath();

    if (FAILED(hr = replacement.CreateTemporary(kTempFilePrefix)))
        return {hr, false};
    {
        IMILib::CImiStreamFileIo file(replacement.GetTemporaryPath(), replacement.GetDescriptor());
        hr = save(file);
    }
    if (FAILED(hr))
        return {hr, false};

    // One flush puts data, owner and mode on the device before the rename can.
    if (FAILED(hr = replacement.Finish()))
        return {hr, true};
    CStringA trashed;
    if (allowUndo && FAILED(hr = CopyFileToTrash(target, &trashed)))
        return {hr, true};
    // Another program may have rewritten the image since it was loaded: its file wins.
    if (FAILED(hr = CheckUnchanged(target, loaded)) || FAILED(hr = replacement.PutInPlace())) {
        // The old image is still in place: its copy in the trash would only mislead.
        // The failure to tell is the write-back's; a copy left in the trash harms no image.
        if (allowUndo)
            (void)RemoveTrashedFile(trashed);
        return {hr, true};
    }
    return {S_OK, true};
}

HRESULT WriteBackSavedImage(IMILib::CImiPtr<IMILib::CImiImage>& image, const CStringA& imagePath, bool allowUndo,
                            CPendingFolderFlushes* folders)
{
    if (!image)
        return E_POINTER;
    IMILib::CImiImage* saving = image.Get();
    const WriteBackResult written = WriteBackImage(
        imagePath, LoadedFileState(saving->GetFile()),
        [saving](IMILib::CImiStreamFileIo& file) { return saving->Save(file); },
        allowUndo, folders);
    if (written.saved)
        image = nullptr;
    return written.result;
}
