#include "shellext/writeback.h"

#include "imilib/image.h"
#include "platform/tempfile.h"
#include "platform/trash.h"

namespace {

CStringA FolderOf(const CStringA& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == CStringA::npos)
        return "";
    return slash == 0 ? CStringA("/") : path.substr(0, slash);
}

HRESULT RenameIntoPlace(const CStringA& temporaryPath, const CStringA& target, CPendingFolderFlushes* folders)
{
    if (!folders)
        return ReplaceFileWith(temporaryPath, target);
    const HRESULT hr = RenameFileOver(temporaryPath, target);
    if (SUCCEEDED(hr))
        folders->Note(target);
    return hr;
}

// Removes the temporary file on every way out, unless it has become the image.
class CTemporaryFile
{
public:
    CTemporaryFile() = default;
    CTemporaryFile(const CTemporaryFile&) = delete;
    CTemporaryFile& operator=(const CTemporaryFile&) = delete;
    ~CTemporaryFile()
    {
        if (!m_path.empty())
            RemoveFile(m_path);
    }
    CStringA* Out() { return &m_path; }
    const CStringA& Path() const { return m_path; }
    void Release() { m_path.clear(); }

private:
    CStringA m_path;
};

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
    // A link stays a link: the file it leads to is the one replaced.
    CStringA target;
    HRESULT hr = ResolveFileLinks(imagePath, &target);
    if (FAILED(hr) || FAILED(hr = CheckReplaceableFile(target)))
        return {hr, false};
    FileStatus old;
    if (FAILED(hr = GetFileStatus(target, &old)))
        return {hr, false};
    if (!IsLoadedState(old, loaded))
        return {HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION), false};

    CTemporaryFile temporary;
    hr = CreateTemporaryFile(FolderOf(target), kTempFilePrefix, temporary.Out());
    if (FAILED(hr))
        return {hr, false};
    hr = save(temporary.Path());
    if (FAILED(hr))
        return {hr, false};

    // The owner first: changing it may clear set-user and set-group bits that the mode restores.
    // Then one flush puts data, owner and mode on the device before the rename can.
    if (FAILED(hr = SetFileOwner(temporary.Path(), old.owner, old.group))
        || FAILED(hr = SetFileMode(temporary.Path(), old.mode)) || FAILED(hr = FlushFile(temporary.Path())))
        return {hr, true};
    CStringA trashed;
    if (allowUndo && FAILED(hr = CopyFileToTrash(target, &trashed)))
        return {hr, true};
    // Another program may have rewritten the image since it was loaded: its file wins.
    if (FAILED(hr = CheckUnchanged(target, loaded)) || FAILED(hr = RenameIntoPlace(temporary.Path(), target, folders))) {
        // The old image is still in place: its copy in the trash would only mislead.
        // The failure to tell is the write-back's; a copy left in the trash harms no image.
        if (allowUndo)
            (void)RemoveTrashedFile(trashed);
        return {hr, true};
    }
    temporary.Release();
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
        [saving](const CStringA& tempPath) { return saving->Save(tempPath.c_str(), IMILib::ImiSaveFlush::ByCaller); },
        allowUndo, folders);
    if (written.saved)
        image = nullptr;
    return written.result;
}
