#include "exchange/excelexchange.h"

#include "catalogue/rows.h"
#include "exchange/db/odbccommand.h"
#include "exchange/db/odbcdatabase.h"
#include "exchange/db/odbcrecordset.h"
#include "imilib/image.h"
#include "imilib/metadata.h"
#include "imilib/registry.h"
#include "imilib/regserver.h"
#include "platform/eventlog.h"
#include "platform/tempfile.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <utility>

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

bool PathIsTaken(const CStringA& path)
{
    std::error_code error;
    const auto status = std::filesystem::symlink_status(path, error);
    return std::filesystem::exists(status) || (error && error != std::errc::no_such_file_or_directory);
}

// A free name beside path with the same extension, which the driver goes by: "book.xls" gives
// "book.~1.xls". Empty when none of the names tried is free.
CStringA NewFileBeside(const CStringA& path)
{
    const std::filesystem::path target(path);
    const std::filesystem::path folder = target.parent_path();
    const std::string stem = target.stem().string();
    const std::string extension = target.extension().string();
    for (int n = 1; n <= 1000; ++n) {
        const std::filesystem::path candidate = folder / (stem + ".~" + std::to_string(n) + extension);
        if (!PathIsTaken(candidate.string()))
            return candidate.string();
    }
    return CStringA();
}

void ShowMessage(const CStringA& text, const char* caption, UINT type)
{
    MessageBoxA(nullptr, text.c_str(), caption, type);
}

// The registry node of a tag that the exchange writes: a tag node that is no internal offset.
CTagsRegNodeTag* FindExportNode(TagId id)
{
    CTagsRegistry* registry = CTagsRegistry::GetInstance();
    CTagsRegNode* node = registry ? registry->GetTagNode(id) : nullptr;
    if (!node || !IsKindOfClass(node, CTagsRegNodeTag::s_classDescriptor))
        return nullptr;
    auto* tag = static_cast<CTagsRegNodeTag*>(node);
    return (tag->GetFlags() & catalogue::kInternal) ? nullptr : tag;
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

    // path and value stay bound until the next Insert.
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

// Empties the scratch texts of a row when it is done.
class CRowTexts
{
public:
    CRowTexts(CStringA& path, CStringA& value) : path(path), value(value) {}
    ~CRowTexts()
    {
        path.clear();
        value.clear();
    }
    CRowTexts(const CRowTexts&) = delete;
    CRowTexts& operator=(const CRowTexts&) = delete;

    CStringA& path;
    CStringA& value;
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
    const CStringA target(path);
    const CStringA newFile = NewFileBeside(target);
    if (newFile.empty()) {
        ShowMessage(kExportOpenFailure, caption, MB_ICONINFORMATION);
        return IMI_E_WORKBOOKOPEN;
    }

    HRESULT hr = S_OK;
    {
        COdbcSystem system;
        system.Initialize();
        COdbcDatabase database(&system);
        if (!database.Open(nullptr, ConnectString(newFile.c_str()).c_str(), "", "", 0)) {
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
        hr = ReplaceFileWith(newFile, target);
        if (FAILED(hr))
            ShowMessage(kExportOpenFailure, caption, MB_ICONINFORMATION);
    }
    if (FAILED(hr))
        RemoveFile(newFile);
    return hr;
}

// Pairs the rows of each tag with the items of that tag in one collection, in order: the k-th row
// of a tag sets the k-th item, and rows beyond the items add new ones, so a repeatable tag keeps
// each of its values instead of collapsing to one.
class CRowPairing
{
public:
    explicit CRowPairing(CImiMetadata& metadata) : m_metadata(metadata) {}

    // False, with nothing changed, when the text does not parse; the row still uses up its item.
    bool Apply(CTagsRegNodeTag& node, TagId id, const CStringA& text)
    {
        Cursor& cursor = m_cursors[id];
        POSITION pos = nullptr;
        if (!cursor.beyondItems) {
            pos = m_metadata.FindItem(id, cursor.last);
            if (pos)
                cursor.last = pos;
            else
                cursor.beyondItems = true;
        }
        CImiVarPtr parsed;
        if (!node.ParseValue(parsed, text))
            return false;
        if (pos)
            m_metadata.GetItemAt(pos).CopyValueFrom(parsed);
        else
            m_metadata.AddItem(id, parsed);
        return true;
    }

private:
    struct Cursor
    {
        POSITION last = nullptr;
        bool beyondItems = false;
    };

    CImiMetadata& m_metadata;
    std::unordered_map<TagId, Cursor> m_cursors;
};

// Gives every changed item of copy to the item of the same tag and rank in target (the k-th item
// of a tag to the k-th), so that each value of a repeatable tag goes back where it was read;
// changed items beyond target's items of their tag are appended.
void MergeByRank(CImiMetadata& target, const CImiMetadata& copy)
{
    struct Cursor
    {
        POSITION last = nullptr;
        bool beyondItems = false;
    };
    std::unordered_map<TagId, Cursor> cursors;
    for (POSITION pos = copy.GetFirstItemPosition(); pos; copy.GetNextItemPosition(pos)) {
        const CImiMetadataItem& item = copy.GetItemAt(pos);
        Cursor& cursor = cursors[item.GetTagId()];
        POSITION paired = nullptr;
        if (!cursor.beyondItems) {
            paired = target.FindItem(item.GetTagId(), cursor.last);
            if (paired)
                cursor.last = paired;
            else
                cursor.beyondItems = true;
        }
        if (!item.IsChanged())
            continue;
        if (paired)
            target.GetItemAt(paired).CopyValueFrom(item.GetValue());
        else
            target.AddItemClone(item.GetTagId(), item.GetValue().Get());
    }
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
    for (POSITION pos = GetFirstItemPosition(key); pos; GetNextItemPosition(pos, key)) {
        const CImiMetadataItem& item = GetItemAt(pos);
        if (!item.HasValue())
            continue;
        CTagsRegNodeTag* node = FindExportNode(item.GetTagId());
        if (!node)
            continue;
        CRowTexts row(m_workText[0], m_workText[1]);
        CTagsRegistryServer::GetNodePath(row.path, node);
        if (node->FormatValue(item.GetValue(), row.value))
            inserter.Insert(row.path, row.value);
    }
    return inserter.GetFailedCount();
}

std::uint32_t CImiMetadata::ExportSqlTags(IDbDatabase* database, const std::vector<TagId>& tagIds, std::uint16_t key)
{
    CRowInserter inserter(database);
    for (TagId id : tagIds) {
        const CImiMetadataItem& item = GetOrAddItem(id);
        if (!item.BelongsTo(key))
            continue;
        CTagsRegNodeTag* node = FindExportNode(id);
        if (!node)
            continue;
        CRowTexts row(m_workText[0], m_workText[1]);
        CTagsRegistryServer::GetNodePath(row.path, node);
        // A chosen tag without value still gets its row, with an empty value.
        if (!node->FormatValue(item.GetValue(), row.value))
            row.value.clear();
        inserter.Insert(row.path, row.value);
    }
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
        return IMI_E_WORKBOOKNOMETADATA;
    const CStringA shownPath(path ? path : "");
    if (!IsAcceptedPath(path)) {
        ShowMessage("The file " + shownPath + " cannot be opened.", "Varnolix", MB_OK);
        return E_INVALIDARG;
    }

    std::vector<std::pair<CStringA, CStringA>> rows;
    bool skipped = false;
    {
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
            else if (tag.find("/Exif/") != CStringA::npos || tag.find("/Iptc/") != CStringA::npos)
                rows.emplace_back(std::move(tag), std::move(value));
            // A failed fetch ends the table; the rows after it are not read.
            if (!recordset.MoveNext())
                skipped = true;
        }
        recordset.Close();
        database.Close();
        system.Terminate();
    }

    CTagsRegistryServer* server = CTagsRegistryServer::GetInstance();
    if (!server)
        return skipped ? S_FALSE : S_OK;
    CImiMetadata copy(*metadata);
    copy.SetChangedFlags(0);
    CRowPairing pairing(copy);
    for (const auto& [tag, value] : rows) {
        CTagsRegNodeTag* node = server->FindTagByPath(tag.c_str());
        if (!node)
            continue;
        // The family test of the text alone would also keep Xmp rows, whose schemas "Exif" and
        // "Iptc" put those names into their paths.
        const TagId id = server->GetIdByPath(tag.c_str());
        const std::uint32_t family = GetTagIdFamily(id);
        if (family == kFamilyExif || family == kFamilyIptc)
            pairing.Apply(*node, id, value);
    }
    MergeByRank(*metadata, copy);
    return skipped ? S_FALSE : S_OK;
}
