// The shell-extension class: one COM object per use of the shell (a context menu, a property
// sheet), registered for all files. It keeps the selected image files, inserts the export,
// import and clear commands into the context menu, runs them on every file, and adds the page.
#pragma once

#include "imilib/image.h"
#include "imilib/registry.h"
#include "platform/com.h"
#include "platform/modload.h"
#include "platform/poslist.h"
#include "platform/shell.h"
#include "platform/strings.h"

#include <array>
#include <memory>
#include <string_view>

class CExchangeDocument;
class CPendingFolderFlushes;

// The dual interface of the class; it has no members of its own.
class IVarnolixShlExt : public IDispatch
{
protected:
    ~IVarnolixShlExt() = default;
};

// The selection of the latest Initialize in the process, as full paths in selection order.
extern CAtlList<CStringA> g_selectedFiles;

inline constexpr std::array<std::string_view, 22> kSupportedExtensions = {
    ".jpg", ".jpeg", ".tif", ".tiff", ".png", ".dng", ".nef", ".pef", ".crw", ".jp2", ".psd",
    ".cr2", ".mrw",  ".arw", ".sr2",  ".orf", ".raf", ".rw2", ".pgf", ".sp2", ".raw", ".exv",
};
// Whether the path ends in one of the supported extensions, A-Z compared without case.
bool HasSupportedExtension(std::string_view path);

// Command offsets of the context menu.
enum : UINT {
    kCommandExportXml = 0,
    kCommandExportText = 1,
    kCommandImportXml = 2,
    kCommandImportText = 3,
    kCommandClear = 4,
    kCommandCount = 5,
};

inline constexpr const char* kMessageCaption = "Varnolix Pro";
inline constexpr const char* kExportMenuText = "Export Exif/Iptc Info";
inline constexpr const char* kImportMenuText = "Import Exif/Iptc Info";
inline constexpr const char* kClearMenuText = "Clear Exif/Iptc/Xmp Info";
inline constexpr const char* kXmlMenuText = "XML";
inline constexpr const char* kTextMenuText = "CSV";
inline constexpr const char* kExportCompletedMessage =
    "Export completed. The resulting  files have the same names as the source images, but their "
    "extensions are different from those of the source images.";
inline constexpr const char* kImportCompletedMessage = "Import completed.";
inline constexpr const char* kClearCompletedMessage = "Exif/Iptc/Xmp data has been cleared successfully.";
// The import's message for a chosen file that holds no document of the command's form.
CStringA BadExchangeFileMessage(const CStringA& path);

class CVarnolixShlExt : public CComObjectRootEx,
                        public IDispatchImpl<IVarnolixShlExt>,
                        public IShellExtInit,
                        public IContextMenu,
                        public IShellPropSheetExt
{
public:
    // Loads the menu bitmap and builds the object's registry (which can throw its E_FAIL or
    // std::bad_alloc; the class factory turns both into result codes).
    CVarnolixShlExt();

    // The object map's functions: one new object asked for iid, and the registration script.
    static HRESULT CreateInstance(REFIID iid, void** object);
    static HRESULT UpdateRegistry(bool doRegister);

    HRESULT InternalQueryInterface(REFIID iid, void** object);

    // IShellExtInit
    HRESULT Initialize(LPCITEMIDLIST folder, IDataObject* data, HKEY programKey) override;
    // IContextMenu
    HRESULT QueryContextMenu(HMENU menu, UINT index, UINT firstCommand, UINT lastCommand, UINT flags) override;
    HRESULT InvokeCommand(CMINVOKECOMMANDINFO* info) override;
    HRESULT GetCommandString(UINT_PTR command, UINT type, UINT* reserved, LPSTR name, UINT size) override;
    // IShellPropSheetExt
    HRESULT AddPages(LPFNADDPROPSHEETPAGE addPage, LPARAM parameter) override;
    HRESULT ReplacePage(UINT pageId, LPFNADDPROPSHEETPAGE replaceWith, LPARAM parameter) override;

    // Saves a command's image of one file through a temporary file over path, with the object's
    // allow-undo switch; the image is let go whenever the save itself succeeded. Each file of a
    // command has an image of its own, for the workers treat several at once: the object holds
    // no current image.
    [[nodiscard]] HRESULT ReplaceFileWithSavedImage(IMILib::CImiPtr<IMILib::CImiImage>& image, CStringA path,
                                                    CPendingFolderFlushes* folders) const;

    // The selection this object was initialised with, which its commands and page work on.
    const CAtlList<CStringA>& GetSelection() const { return m_selection; }
    const CStringA& GetImportPath() const { return m_importPath; }
    const CStringA& GetExportPath() const { return m_exportPath; }

protected:
    ~CVarnolixShlExt() = default;

private:
    struct BitmapDeleter
    {
        void operator()(HBITMAP bitmap) const { DeleteObject(bitmap); }
    };
    using BitmapPtr = std::unique_ptr<BitmapData, BitmapDeleter>;

    HRESULT RunCommand(UINT offset, const CMINVOKECOMMANDINFO& info);
    // Opens, loads and treats one file with an image of its own (an import applies document);
    // the file's failure, or S_OK. An export names its file in exportPath; a rewrite notes its
    // folder in folders. Reads the object only, so that workers may treat files at once.
    HRESULT ProcessFile(UINT offset, const CStringA& path, const CExchangeDocument* document, CStringA& exportPath,
                        CPendingFolderFlushes& folders) const;
    // The import's open dialog; false when it was cancelled.
    bool ChooseImportFile(UINT offset, HWND owner);
    void ShowCompletionMessage(const CMINVOKECOMMANDINFO& info, bool fileChosen) const;
    void InsertMenuItemWithBitmap(HMENU menu, UINT position, UINT_PTR item, const char* text, UINT flags) const;
    void AppendMenuItemWithBitmap(HMENU menu, UINT id, UINT position, const char* text) const;

    BitmapPtr m_menuBitmap;
    IMILib::CTagsRegistry m_registry;
    CStringA m_importPath;
    CStringA m_exportPath;
    DWORD m_allowUndo;
    CAtlList<CStringA> m_selection;
};
