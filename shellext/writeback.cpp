#include "shellext/writeback.h"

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

}  // namespace

WriteBackResult WriteBackImage(const CStringA& imagePath, const ImageSaveFunction& save, bool allowUndo)
{
    unsigned mode = 0;
    HRESULT hr = GetFileMode(imagePath, &mode);
    if (FAILED(hr))
        return {hr, false};

    CTemporaryFile temporary;
    hr = CreateTemporaryFile(FolderOf(imagePath), kTempFilePrefix, temporary.Out());
    if (FAILED(hr))
        return {hr, false};
    hr = save(temporary.Path());
    if (FAILED(hr))
        return {hr, false};

    if (FAILED(hr = SetFileMode(temporary.Path(), mode)) || FAILED(hr = FlushFile(temporary.Path())))
        return {hr, true};
    CStringA trashed;
    if (allowUndo && FAILED(hr = CopyFileToTrash(imagePath, &trashed)))
        return {hr, true};
    if (FAILED(hr = ReplaceFileWith(temporary.Path(), imagePath))) {
        // The old image is still in place: its copy in the trash would only mislead.
        if (allowUndo)
            RemoveTrashedFile(trashed);
        return {hr, true};
    }
    temporary.Release();
    return {S_OK, true};
}
