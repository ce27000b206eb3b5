#include "exchange/excelexchange.h"

#include "exchange/db/odbccommand.h"
#include "exchange/db/odbcdatabase.h"
#include "exchange/db/odbcrecordset.h"
#include "exchange/exchangefile.h"
#include "exchange/exchangerecords.h"
#include "exchange/recordimport.h"
#include "imilib/image.h"
#include "imilib/metadata.h"
#include "imilib/regserver.h"
#include "platform/eventlog.h"
#include "platform/replacefile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

using namespace IMILib;

namespace {

constexpr char kCreateTable[] = "CREATE TABLE Varnolix (Tag TEXT, ValueOfTag TEXT)";
// Bound parameters rather than texts pasted into the statement: a path such as "Creator's
// Contact Info" or a crafted value cannot change what the statement does.
constexpr char kInsertRow[] = "INSERT INTO Varnolix (Tag, ValueOfTag) VALUES (?, ?)";

constexpr char kExportOpenFailure[] = "Error! Can not Open MSExel File";
constexpr char kTableExists[] = "The table Varnolix already exists in the Excel file.";

ExcelWorkbookProfile& CurrentProfile()
{
    static ExcelWorkbookProfile profile = DefaultExcelWorkbookProfile();
    return profile;
}

// The path goes into the connection string as it stands, where ";" would end the attribute and
// let the rest add attributes of its own (even a driver library), and braces would change how
// the value is quoted.
bool IsAcceptedPath(const char* path)
{
    return path && *path && std::string_view(path).find_first_of(";{}") == std::string_view::npos;
}

CStringA ConnectString(const char* path)
{
    CStringA connect = GetExcelWorkbookProfile().connectTemplate;
    const std::size_t at = connect.find("%s");
    if (at != CStringA::npos)
        connect.replace(at, 2, path);
    return connect;
}

// Whether the file at path is a scratch workbook that an export is writing now: that export
// holds a lock on it. Anything else at that name (one left by an export that ended, a link, a
// folder) is only in the way.
bool IsScratchInUse(const CStringA& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool inUse = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return inUse;
}

// The new workbook that an export writes beside its target, under a free name with the
// target's extension, which the driver goes by ("book.xls" gives "book.~1.xls"). This export
// alone made the file, and holds a lock on it until the file is removed or has taken the
// target's place, so that a second export into the same workbook meanwhile fails instead of
// writing into it or deleting it. The replacement (platform/replacefile.h) removes it on every
// failure and puts it in the target's place.
class CScratchWorkbook
{
public:
    CScratchWorkbook() = default;
    ~CScratchWorkbook()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    CScratchWorkbook(const CScratchWorkbook&) = delete;
    CScratchWorkbook& operator=(const CScratchWorkbook&) = delete;

    // Makes the workbook beside the replacement's target, private while it is written when it
    // replaces one, and hands it to the replacement. S_OK;
    // HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION) while another export writes into the same
    // workbook; IMI_E_WORKBOOKOPEN when no name is free; else the code of the failed create.
    HRESULT Create(CFileReplacement& replacement)
    {
        const std::filesystem::path targetPath(replacement.GetTargetPath());
        const std::filesystem::path folder = targetPath.parent_path();
        const std::string stem = targetPath.stem().string();
        const std::string extension = targetPath.extension().string();
        // A new one gets the mode the driver gives the files it makes.
        const mode_t mode = replacement.ReplacesFile() ? 0600 : 0644;
        for (int n = 1; n <= 1000; ++n) {
            const CStringA candidate = (folder / (stem + ".~" + std::to_string(n) + extension)).string();
            const int fd = ::open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
            if (fd >= 0) {
                m_fd = fd;
                m_path = candidate;
                if (const HRESULT hr = replacement.AdoptTemporary(m_path, m_fd); FAILED(hr)) {
                    (void)RemoveFile(m_path);
                    return hr;
                }
                return Lock();
            }
            if (errno != EEXIST)
                return HResultFromErrno(errno);
            if (IsScratchInUse(candidate))
                return HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION);
        }
        return IMI_E_WORKBOOKOPEN;
    }

    const CStringA& GetPath() const { return m_path; }

private:
    // Another export that tests the new file holds it for a moment only; the replacement removes
    // the file when the lock cannot be had.
    HRESULT Lock()
    {
        for (int attempt = 0; attempt < 200; ++attempt) {
            if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0)
                return S_OK;
            if (errno != EWOULDBLOCK && errno != EINTR)
                return HResultFromErrno(errno);
            ::usleep(1000);
        }
        return HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION);
    }

    CStringA m_path;
    int m_fd = -1;
};

// The workbook replaces its target as the exchange files do, and its folder is flushed after the
// rename.
FileReplacementRules WorkbookRules()
{
    FileReplacementRules rules;
    rules.flushFolder = true;
    return rules;
}

void ShowMessage(const CStringA& text, const char* caption, UINT type)
{
    MessageBoxA(nullptr, text.c_str(), caption, type);
}

// Inserts rows through one prepared statement and counts those that did not arrive.
class CRowInserter
{
public:
    // Only the ODBC connection can make the statement; with anything else every row fails.
    explicit CRowInserter(IDbDatabase* database)
    {
        if (auto* odbc = dynamic_cast<COdbcDatabase*>(database)) {
            m_command.emplace(odbc);
            if (!m_command->Create(kInsertRow, kDbForwardReadOnly, kDbCommandPrepared))
                m_command.reset();
        }
    }

    // The texts are read while the statement runs; the next Insert binds its own.
    void Insert(const CStringA& path, const CStringA& value)
    {
        if (!m_command || !m_command->SetParam(0, path.data(), static_cast<std::uint32_t>(path.size())) ||
            !m_command->SetParam(1, value.data(), static_cast<std::uint32_t>(value.size())) ||
            !m_command->Execute(nullptr))
            ++m_failed;
    }

    std::uint32_t GetFailedCount() const { return m_failed; }

private:
    std::optional<COdbcCommand> m_command;
    std::uint32_t m_failed = 0;
};

// Connects to a new workbook beside path, creates its table, lets writeRows insert the rows
// (giving the number that failed), and puts the workbook in path's place when all arrived.
template <class WriteRows>
HRESULT ExportWorkbook(CImiImage* image, const char* path, const char* caption, WriteRows&& writeRows)
{
    if (!IsAcceptedPath(path)) {
        ShowMessage(kExportOpenFailure, caption, MB_ICONINFORMATION);
        return E_INVALIDARG;
    }
    // Declared first, so that the replacement has removed a workbook it did not put in place
    // before the lock on it goes.
    CScratchWorkbook newFile;
    CFileReplacement replacement(WorkbookRules());
    HRESULT hr = replacement.Open(path);
    if (SUCCEEDED(hr))
        hr = newFile.Create(replacement);
    if (FAILED(hr)) {
        ShowMessage(kExportOpenFailure, caption, MB_ICONINFORMATION);
        return hr;
    }

    {
        COdbcSystem system;
        system.Initialize();
        COdbcDatabase database(&system);
        if (!database.Open(nullptr, ConnectString(newFile.GetPath().c_str()).c_str(), "", "", 0)) {
            ShowMessage(kExportOpenFailure, caption, MB_ICONINFORMATION);
            hr = IMI_E_WORKBOOKOPEN;
        } else if (!database.ExecuteSQL(kCreateTable, kDbForwardReadOnly, 0, nullptr)) {
            ShowMessage(kTableExists, "Varnolix", MB_OK);
            hr = IMI_E_WORKBOOKTABLE;
        } else {
            CImiPtr<CImiMetadata> metadata = image ? image->GetMetadata() : nullptr;
            std::uint32_t failed = 0;
            if (metadata) {
                for (std::uint16_t family : {kFamilyFile, kFamilyExif, kFamilyIptc, kFamilyXmp})
                    failed += writeRows(*metadata, &database, family);
            }
            if (failed != 0) {
                ShowMessage(kExportOpenFailure, caption, MB_ICONINFORMATION);
                hr = IMI_E_WORKBOOKROWS;
            }
        }
        // The driver finishes the workbook when the connection closes.
        database.Close();
        system.Terminate();
    }

    if (SUCCEEDED(hr)) {
        hr = replacement.Finish();
        if (SUCCEEDED(hr))
            hr = replacement.PutInPlace();
        if (FAILED(hr))
            ShowMessage(kExportOpenFailure, caption, MB_ICONINFORMATION);
    }
    return hr;
}

}  // namespace

ExcelWorkbookProfile DefaultExcelWorkbookProfile()
{
    return {"ODBC;Provider=MSDASQL;Driver={Microsoft Excel Driver (*.xls)};ReadOnly=false;DBQ=%s;IMEX=1",
            "[Varnolix$]"};
}

const ExcelWorkbookProfile& GetExcelWorkbookProfile()
{
    return CurrentProfile();
}

void SetExcelWorkbookProfile(const ExcelWorkbookProfile& profile)
{
    CurrentProfile() = profile;
}

// ---- Rows of CImiMetadata ----

namespace IMILib {

std::uint32_t CImiMetadata::ExportSql(IDbDatabase* database, std::uint16_t key)
{
    CRowInserter inserter(database);
    ForEachExchangeItem(*this, key, [&](CTagsRegNodeTag& node, const CImiMetadataItem& item) {
        CScratchClearer clearer(m_workText, 2);
        CStringA& path = m_workText[0];
        CStringA& valueText = m_workText[1];
        CTagsRegistryServer::GetNodePath(path, &node);
        if (node.FormatValue(item.GetValue(), valueText))
            inserter.Insert(path, valueText);
    });
    return inserter.GetFailedCount();
}

std::uint32_t CImiMetadata::ExportSqlTags(IDbDatabase* database, const std::vector<TagId>& tagIds, std::uint16_t key)
{
    CRowInserter inserter(database);
    ForEachChosenExchangeItem(*this, tagIds, key, [&](CTagsRegNodeTag& node, const CImiMetadataItem& item) {
        CScratchClearer clearer(m_workText, 2);
        CStringA& path = m_workText[0];
        CStringA& valueText = m_workText[1];
        CTagsRegistryServer::GetNodePath(path, &node);
        // A chosen tag without value still gets its row, with an empty value.
        if (!node.FormatValue(item.GetValue(), valueText))
            valueText.clear();
        inserter.Insert(path, valueText);
    });
    return inserter.GetFailedCount();
}

}  // namespace IMILib

// ---- The workbook ----

HRESULT ExportExcelFile(CImiImage* image, const char* path)
{
    return ExportWorkbook(image, path, "Varnolix Pro", [](CImiMetadata& metadata, IDbDatabase* database, std::uint16_t family) {
        return metadata.ExportSql(database, family);
    });
}

HRESULT ExportExcelFileTags(CImiImage* image, const char* path, std::vector<TagId> tagIds)
{
    return ExportWorkbook(image, path, "Varnolix", [&tagIds](CImiMetadata& metadata, IDbDatabase* database, std::uint16_t family) {
        return metadata.ExportSqlTags(database, tagIds, family);
    });
}

HRESULT ImportExcelFile(CImiImage* image, const char* path)
{
    CImiPtr<CImiMetadata> metadata = image ? image->GetMetadata() : nullptr;
    if (!metadata)
        return IMI_E_NOMETADATA;
    const CStringA shownPath(path ? path : "");
    if (!IsAcceptedPath(path)) {
        ShowMessage("The file " + shownPath + " cannot be opened.", "Varnolix", MB_OK);
        return E_INVALIDARG;
    }

    std::vector<ImportRecord> rows;
    bool skipped = false;
    {
        // The driver would make an empty workbook where it finds none (through a dangling link
        // too), and leave it behind.
        std::error_code error;
        if (!std::filesystem::exists(std::filesystem::path(path), error)) {
            ShowMessage("The file " + shownPath + " cannot be opened.", "Varnolix", MB_OK);
            return IMI_E_WORKBOOKOPEN;
        }
        COdbcSystem system;
        system.Initialize();
        COdbcDatabase database(&system);
        if (!database.Open(nullptr, ConnectString(path).c_str(), "", "", 0)) {
            ShowMessage("The file " + shownPath + " cannot be opened.", "Varnolix", MB_OK);
            return IMI_E_WORKBOOKOPEN;
        }
        COdbcRecordset recordset(&database);
        const CStringA query = "SELECT * FROM " + GetExcelWorkbookProfile().selectTable;
        if (!recordset.Open(query.c_str(), kDbForwardReadOnly, 0)) {
            ShowMessage("Invalid format file " + shownPath, "Varnolix", MB_OK);
            return IMI_E_WORKBOOKTABLE;
        }
        while (!recordset.IsEOF()) {
            CStringA tag;
            CStringA value;
            // A field cut to its buffer or of another kind would apply a wrong value.
            if (!recordset.GetField(0, tag) || !recordset.GetField(1, value))
                skipped = true;
            else
                rows.push_back({std::move(tag), std::move(value)});
            // A failed fetch ends the table; the rows after it are not read.
            if (!recordset.MoveNext())
                skipped = true;
        }
        recordset.Close();
        database.Close();
        system.Terminate();
    }

    const HRESULT hr = ImportIntoImage(image, [&](CImiMetadata& working) { CRecordImport(working, image).ApplyAll(rows); });
    return skipped ? S_FALSE : hr;
}
