#include "shellext/shlext.h"

#include "exchange/textexchange.h"
#include "exchange/xmlexchange.h"
#include "platform/eventlog.h"
#include "platform/filelock.h"
#include "platform/propsheet.h"
#include "platform/switches.h"
#include "platform/tempfile.h"
#include "shellext/failedfiles.h"
#include "shellext/filepool.h"
#include "shellext/guids.h"
#include "shellext/module.h"
#include "shellext/proppage.h"
#include "shellext/resources.h"
#include "shellext/writeback.h"

#include <sys/stat.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

using IMILib::CImiImage;
using IMILib::CImiPtr;

CAtlList<CStringA> g_selectedFiles;

namespace {

char FoldAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The medium of a data object, locked while it is read and released on every way out.
class CLockedMedium
{
public:
    CLockedMedium() = default;
    CLockedMedium(const CLockedMedium&) = delete;
    CLockedMedium& operator=(const CLockedMedium&) = delete;
    ~CLockedMedium()
    {
        if (m_bytes)
            GlobalUnlock(m_medium.hGlobal);
        ReleaseStgMedium(&m_medium);
    }
    STGMEDIUM* Medium() { return &m_medium; }
    void* Lock() { return m_bytes = GlobalLock(m_medium.hGlobal); }

private:
    STGMEDIUM m_medium{TYMED_NULL, nullptr, nullptr};
    void* m_bytes = nullptr;
};

bool IsImportCommand(UINT offset)
{
    return offset == kCommandImportXml || offset == kCommandImportText;
}

bool RewritesImages(UINT offset)
{
    return IsImportCommand(offset) || offset == kCommandClear;
}

// The open dialog's filter: pairs of zero-ended texts, ended by one more zero.
constexpr char kXmlFilter[] = "XML Files (*.xml)\0*.xml\0All Files (*.*)\0*.*\0";
constexpr char kTextFilter[] = "Text Files (*.txt)\0*.txt\0All Files (*.*)\0*.*\0";
constexpr DWORD kOpenDialogFlags =
    OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_EXPLORER | OFN_ENABLEHOOK | OFN_ENABLESIZING;

// The framework's hook of the explorer-style dialog; it leaves every message to the dialog.
UINT_PTR OpenDialogHook(HWND, UINT, WPARAM, LPARAM)
{
    return 0;
}

// The export file named last in the files' order, offered by the workers in any order.
class CLastExportPath
{
public:
    void Offer(std::size_t index, CStringA path)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_set || index > m_index) {
            m_index = index;
            m_path = std::move(path);
            m_set = true;
        }
    }
    // Both once the batch has ended.
    bool IsSet() const { return m_set; }
    CStringA Take() { return std::move(m_path); }

private:
    std::mutex m_mutex;
    bool m_set = false;
    std::size_t m_index = 0;
    CStringA m_path;
};

// The first file of a batch that threw ends it: no file is begun after it, and its code is the
// command's, as when the files run one after the other and the exception leaves the loop.
class CBatchStop
{
public:
    bool IsStopped() const { return m_stopped.load(std::memory_order_acquire); }
    // The code of the first file that threw, in the files' order.
    HRESULT Stop(std::size_t index, HRESULT code)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!IsStopped() || index < m_index) {
            m_index = index;
            m_code = code;
        }
        m_stopped.store(true, std::memory_order_release);
        return code;
    }
    // Whether a file before index threw: a run in list order would not have reached index.
    bool StoppedBefore(std::size_t index)
    {
        if (!IsStopped())
            return false;
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_index < index;
    }
    // Once the batch has ended.
    HRESULT Code() const { return m_code; }

private:
    std::mutex m_mutex;
    std::atomic<bool> m_stopped{false};
    std::size_t m_index = 0;
    HRESULT m_code = S_OK;
};

// The files of a selection by device and inode, through links.
class CSelectedFileIdentities
{
public:
    // False for a file already taken; a path that names no file stays in, to fail as it would.
    bool IsFirst(const CStringA& path)
    {
        struct stat info {};
        if (::stat(path.c_str(), &info) != 0)
            return true;
        return m_taken.emplace(info.st_dev, info.st_ino).second;
    }

private:
    std::set<std::pair<dev_t, ino_t>> m_taken;
};

}  // namespace

bool HasSupportedExtension(std::string_view path)
{
    for (std::string_view extension : kSupportedExtensions) {
        const std::string_view tail = path.size() > extension.size() ? path.substr(path.size() - extension.size()) : path;
        if (tail.size() != extension.size())
            continue;
        bool equal = true;
        for (std::size_t i = 0; i < tail.size() && equal; ++i)
            equal = FoldAscii(tail[i]) == FoldAscii(extension[i]);
        if (equal)
            return true;
    }
    return false;
}

CStringA BadExchangeFileMessage(const CStringA& path)
{
    return "The file " + path + " is not a valid exchange file.";
}

// ---- Object -----------------------------------------------------------------------------------

CVarnolixShlExt::CVarnolixShlExt()
    : m_menuBitmap(LoadBitmapA(g_module.GetResourceInstance(), resources::IDB_MENU)),
      m_allowUndo(ReadSwitch(0))
{
}

HRESULT CVarnolixShlExt::CreateInstance(REFIID iid, void** object)
{
    return CComObject<CVarnolixShlExt>::CreateInstance(g_module, iid, object);
}

HRESULT CVarnolixShlExt::UpdateRegistry(bool doRegister)
{
    const resources::RegistryScriptResource* script =
        resources::FindRegistryScript(g_module.GetResourceInstance(), resources::IDR_VARNOLIXSHLEXT);
    if (!script)
        return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    const std::pair<CStringA, CStringA> replacements[] = {
        {"CLSID", GuidToString(CLSID_VarnolixShlExt)},
        {"LIBID", GuidToString(LIBID_VarnolixLib)},
    };
    return g_module.UpdateRegistryFromScript(HKEY_CLASSES_ROOT, script->keys, doRegister, replacements);
}

HRESULT CVarnolixShlExt::InternalQueryInterface(REFIID iid, void** object)
{
    using Self = CVarnolixShlExt;
    static constexpr ComInterfaceEntry<Self> kInterfaceMap[] = {
        {&IID_IVarnolixShlExt, &ComInterfaceOf<Self, IVarnolixShlExt>},
        {&IID_IDispatch, &ComInterfaceOf<Self, IDispatch>},
        {&IID_IShellExtInit, &ComInterfaceOf<Self, IShellExtInit>},
        {&IID_IContextMenu, &ComInterfaceOf<Self, IContextMenu>},
        {&IID_IShellPropSheetExt, &ComInterfaceOf<Self, IShellPropSheetExt>},
    };
    return QueryInterfaceFromMap<Self>(this, kInterfaceMap, iid, object);
}

// ---- Selection --------------------------------------------------------------------------------

HRESULT CVarnolixShlExt::Initialize(LPCITEMIDLIST /*folder*/, IDataObject* data, HKEY /*programKey*/)
{
    g_selectedFiles.RemoveAll();
    m_selection.RemoveAll();
    if (!data)
        return E_INVALIDARG;
    const HRESULT read = CallGuarded([&] {
        FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        CLockedMedium medium;
        if (FAILED(data->GetData(&format, medium.Medium())))
            return E_INVALIDARG;
        auto drop = static_cast<HDROP>(medium.Lock());
        if (!drop)
            return E_INVALIDARG;
        const UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
        CSelectedFileIdentities taken;
        for (UINT i = 0; i < count; ++i) {
            // Each path is taken whole: a path cut short could name another file.
            const UINT length = DragQueryFileA(drop, i, nullptr, 0);
            if (length == 0)
                continue;
            CStringA path(length, '\0');
            path.resize(DragQueryFileA(drop, i, path.data(), length + 1));
            if (path.empty() || PathIsDirectoryA(path.c_str()))
                continue;
            // A file named twice, or beside a link to it, is treated once, under its first name:
            // a date shift would apply once per name, and two workers would rewrite one file.
            if (HasSupportedExtension(path) && taken.IsFirst(path))
                m_selection.AddTail(std::move(path));
        }
        g_selectedFiles = m_selection;
        return S_OK;
    });
    // No part of a selection that could not be read whole is kept.
    if (FAILED(read)) {
        g_selectedFiles.RemoveAll();
        m_selection.RemoveAll();
        return read;
    }
    return m_selection.IsEmpty() ? E_FAIL : S_OK;
}

// ---- Context menu -----------------------------------------------------------------------------

void CVarnolixShlExt::InsertMenuItemWithBitmap(HMENU menu, UINT position, UINT_PTR item, const char* text,
                                               UINT flags) const
{
    InsertMenuA(menu, position, flags, item, text);
    if (m_menuBitmap)
        SetMenuItemBitmaps(menu, position, MF_BYPOSITION, m_menuBitmap.get(), nullptr);
}

void CVarnolixShlExt::AppendMenuItemWithBitmap(HMENU menu, UINT id, UINT position, const char* text) const
{
    AppendMenuA(menu, MF_STRING, id, text);
    if (m_menuBitmap)
        SetMenuItemBitmaps(menu, position, MF_BYPOSITION, m_menuBitmap.get(), nullptr);
}

HRESULT CVarnolixShlExt::QueryContextMenu(HMENU menu, UINT index, UINT firstCommand, UINT lastCommand, UINT flags)
{
    if (flags & CMF_DEFAULTONLY)
        return MAKE_HRESULT(SEVERITY_SUCCESS, 0, 0);
    // The five commands need five identifiers from the shell's range.
    if (firstCommand > lastCommand || lastCommand - firstCommand < kCommandCount - 1)
        return MAKE_HRESULT(SEVERITY_SUCCESS, 0, 0);

    UINT position = index;
    InsertMenuA(menu, position++, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
    struct Submenu
    {
        const char* text;
        UINT xmlCommand;
        UINT textCommand;
    };
    for (const Submenu& submenu : {Submenu{kExportMenuText, kCommandExportXml, kCommandExportText},
                                   Submenu{kImportMenuText, kCommandImportXml, kCommandImportText}}) {
        HMENU popup = CreatePopupMenu();
        AppendMenuItemWithBitmap(popup, firstCommand + submenu.xmlCommand, 0, kXmlMenuText);
        AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
        AppendMenuItemWithBitmap(popup, firstCommand + submenu.textCommand, 2, kTextMenuText);
        InsertMenuItemWithBitmap(menu, position++, reinterpret_cast<UINT_PTR>(popup), submenu.text,
                                 MF_BYPOSITION | MF_POPUP);
    }
    InsertMenuA(menu, position++, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
    InsertMenuItemWithBitmap(menu, position++, firstCommand + kCommandClear, kClearMenuText, MF_BYPOSITION | MF_STRING);
    InsertMenuA(menu, position++, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
    return MAKE_HRESULT(SEVERITY_SUCCESS, 0, kCommandClear + 1);
}

HRESULT CVarnolixShlExt::GetCommandString(UINT_PTR, UINT, UINT*, LPSTR, UINT)
{
    return E_NOTIMPL;
}

HRESULT CVarnolixShlExt::InvokeCommand(CMINVOKECOMMANDINFO* info)
{
    if (!info)
        return E_INVALIDARG;
    // A verb is a command offset only below 0x10000; anything else is a verb text.
    const auto verb = reinterpret_cast<std::uintptr_t>(info->lpVerb);
    if (verb > 0xFFFF)
        return E_INVALIDARG;
    const auto offset = static_cast<UINT>(verb);
    if (offset >= kCommandCount)
        return E_INVALIDARG;
    return CallGuarded([&] { return RunCommand(offset, *info); });
}

HRESULT CVarnolixShlExt::RunCommand(UINT offset, const CMINVOKECOMMANDINFO& info)
{
    // The allow-undo switch as the rewrite begins. A store that cannot be read stops it before the
    // first image: taken as off, the switch would lose the trash copy that the user asked for.
    if (RewritesImages(offset) && !m_selection.IsEmpty()) {
        DWORD allowUndo = 0;
        if (ReadSwitchFromStore(0, allowUndo) != ERROR_SUCCESS) {
            ShowUnreadableStoreMessage(info.hwnd);
            return E_FAIL;
        }
        m_allowUndo = allowUndo;
    }

    bool fileChosen = false;
    std::unique_ptr<CExchangeDocument> document;
    if (IsImportCommand(offset)) {
        // One exchange file for every image, chosen before any is touched.
        if (m_selection.IsEmpty() || !ChooseImportFile(offset, info.hwnd))
            return S_OK;
        fileChosen = true;
        // Read and checked once: a file that is no exchange document is the file's fault, not
        // the images'. The workers only read it.
        if (offset == kCommandImportXml)
            document = std::make_unique<CXmlExchangeDocument>();
        else
            document = std::make_unique<CTextExchangeDocument>();
        if (FAILED(document->Load(m_importPath.c_str()))) {
            MessageBoxA(info.hwnd, BadExchangeFileMessage(m_importPath).c_str(), kMessageCaption,
                        MB_OK | MB_ICONEXCLAMATION);
            return E_FAIL;
        }
    }

    std::vector<const CStringA*> paths;
    paths.reserve(m_selection.GetCount());
    for (POSITION at = m_selection.GetHeadPosition(); at;)
        paths.push_back(&m_selection.GetNext(at));

    // With undo allowed each old image goes into the one trash, whose names are handed out in
    // the order the files come: such a batch keeps to this thread.
    const CFilePool pool(m_allowUndo != 0 ? 1 : GetBatchWorkerCount());
    // Each rewritten file is on the device before its rename; the folders follow once each.
    CPendingFolderFlushes folders;
    CBatchStop stop;
    CLastExportPath lastExport;
    const FileBatchResults batch = pool.Run(paths.size(), [&](std::size_t index) -> HRESULT {
        if (stop.IsStopped())
            return E_ABORT;
        CStringA exportPath;
        HRESULT result;
        try {
            result = ProcessFile(offset, *paths[index], document.get(), exportPath, folders);
        } catch (...) {
            result = stop.Stop(index, ResultOfCaughtException());
        }
        if (!exportPath.empty() && !stop.StoppedBefore(index))
            lastExport.Offer(index, std::move(exportPath));
        return result;
    }, [&](std::size_t index) noexcept -> std::uint64_t {
        // A file that cannot be looked at fails to open: it holds nothing.
        FileStatus status;
        if (FAILED(GetFileStatus(*paths[index], &status)))
            return 0;
        return IMILib::ImageMemoryBound(status.size, offset != kCommandExportXml && offset != kCommandExportText);
    });
    // The renames have happened: a folder that cannot be flushed undoes none of them.
    (void)folders.FlushAll();

    // What the files' run in list order leaves: the name of the last export that was tried.
    if (lastExport.IsSet())
        m_exportPath = lastExport.Take();
    // A file that ran out of memory, or met an error no file should meet, ends the command at
    // once, without a message.
    if (stop.IsStopped())
        return stop.Code();
    if (batch.failed) {
        FailedFiles failed;
        for (std::size_t i = 0; i < paths.size(); ++i)
            if (FAILED(batch.results[i]))
                failed.emplace_back(*paths[i], batch.results[i]);
        ShowFailedFilesMessage(info.hwnd, failed, m_selection.GetCount());
        return E_FAIL;
    }
    ShowCompletionMessage(info, fileChosen);
    return S_OK;
}

bool CVarnolixShlExt::ChooseImportFile(UINT offset, HWND owner)
{
    const bool xml = offset == kCommandImportXml;
    OPENFILENAMEA request{};
    request.lStructSize = sizeof request;
    request.hwndOwner = owner ? owner : GetActiveWindow();
    request.lpstrFilter = xml ? kXmlFilter : kTextFilter;
    request.Flags = kOpenDialogFlags;
    request.lpstrDefExt = xml ? "xml" : "txt";
    request.lpfnHook = &OpenDialogHook;
    CStringA chosen;
    if (!GetOpenFileNameString(request, &chosen))
        return false;
    m_importPath = std::move(chosen);
    return true;
}

HRESULT CVarnolixShlExt::ProcessFile(UINT offset, const CStringA& path, const CExchangeDocument* document,
                                     CStringA& exportPath, CPendingFolderFlushes& folders) const
{
    // A file that is rewritten stays this process's from before it is read until after its rename.
    CFileLock lock;
    if (offset != kCommandExportXml && offset != kCommandExportText) {
        if (const HRESULT locked = lock.Lock(path); FAILED(locked))
            return locked;
    }
    CImiPtr<CImiImage> image;
    // No command looks at the picture: of a JPEG only its metadata is read, also for a rewrite.
    m_registry.OpenImageFile(image, path.c_str(), IMILib::ImiReadExtent::Metadata);
    if (!image)
        return ImageOpenFailure(path);
    // Of a JPEG only the head was read: the batch counts the file for that, exiv2's new head
    // and the piece of its compressed image being copied, not for the whole file.
    if (const IMILib::CImiMemFileIo& file = image->GetFile(); !file.HoldsWholeFile()) {
        const bool rewrites = offset != kCommandExportXml && offset != kCommandExportText;
        CFilePool::LowerHeldBytes(IMILib::ImageMemoryBound(file.GetSize(), rewrites)
                                  + (rewrites ? IMILib::CImiMemFileIo::kCopyRestChunk : 0));
    }
    if (const HRESULT loaded = image->Load(); FAILED(loaded))
        return loaded;
    const CStringA imagePath = image->GetFile().GetPath();
    switch (offset) {
    case kCommandExportXml:
        exportPath = imagePath + ".xml";
        return ExportXmlFile(image.Get(), exportPath.c_str());
    case kCommandExportText:
        exportPath = imagePath + ".txt";
        return ExportTextFile(image.Get(), exportPath.c_str());
    case kCommandImportXml:
    case kCommandImportText: {
        const HRESULT applied = document ? document->ApplyTo(image.Get()) : E_POINTER;
        if (FAILED(applied))
            return applied;
        // A document that set nothing of this image leaves its file as it is.
        if (applied == S_FALSE)
            return S_OK;
        return ReplaceFileWithSavedImage(image, imagePath, &folders);
    }
    case kCommandClear:
        image->ClearMetadata();
        // Without its collection the image saves as exiv2 holds it: cleared.
        image->SetMetadata(nullptr);
        return ReplaceFileWithSavedImage(image, imagePath, &folders);
    default:
        return E_INVALIDARG;
    }
}

void CVarnolixShlExt::ShowCompletionMessage(const CMINVOKECOMMANDINFO& info, bool fileChosen) const
{
    const auto offset = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(info.lpVerb));
    const char* text = nullptr;
    if (offset == kCommandExportXml || offset == kCommandExportText)
        text = kExportCompletedMessage;
    else if (IsImportCommand(offset))
        text = fileChosen ? kImportCompletedMessage : nullptr;
    else if (offset == kCommandClear)
        text = kClearCompletedMessage;
    if (text)
        MessageBoxA(info.hwnd, text, kMessageCaption, MB_OK | MB_ICONINFORMATION);
}

HRESULT CVarnolixShlExt::ReplaceFileWithSavedImage(CImiPtr<CImiImage>& image, CStringA path,
                                                   CPendingFolderFlushes* folders) const
{
    return WriteBackSavedImage(image, path, m_allowUndo != 0, folders);
}

// ---- Property page ----------------------------------------------------------------------------

HRESULT CVarnolixShlExt::AddPages(LPFNADDPROPSHEETPAGE addPage, LPARAM parameter)
{
    if (!addPage)
        return E_INVALIDARG;
    if (m_selection.IsEmpty())
        return S_OK;
    std::unique_ptr<CAtlList<CStringA>> selection;
    const HRESULT copied = CallGuarded([&] {
        selection = std::make_unique<CAtlList<CStringA>>(m_selection);
        return S_OK;
    });
    if (FAILED(copied))
        return copied;
    const PROPSHEETPAGEA structure = MakePropPageStructure(g_module.GetResourceInstance(), selection.get());
    HPROPSHEETPAGE page = CreatePropertySheetPageA(&structure);
    if (!page)
        return S_OK;
    // From here the page owns the copy, and its release callback frees it.
    selection.release();
    if (!addPage(page, parameter))
        DestroyPropertySheetPage(page);
    return S_OK;
}

HRESULT CVarnolixShlExt::ReplacePage(UINT, LPFNADDPROPSHEETPAGE, LPARAM)
{
    return E_NOTIMPL;
}
