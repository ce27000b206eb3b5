// What the Excel exchange tests share: the registry, items made from a tag path and a text, a
// fixture for workbooks through the SQLite3 driver, and the rows of a workbook's table read back
// through the database layer.
#pragma once

#include "exchange/db/odbccommand.h"
#include "exchange/db/odbcdatabase.h"
#include "exchange/db/odbcrecordset.h"
#include "exchange/excelexchange.h"
#include "imilib/image.h"
#include "imilib/metadata.h"
#include "imilib/registry.h"
#include "imilib/regserver.h"
#include "platform/eventlog.h"
#include "support/tempdir.h"
#include "test_db_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using ExcelRow = std::pair<std::string, std::string>;
using ExcelRows = std::vector<ExcelRow>;

struct ShownMessage
{
    std::string text;
    std::string caption;
    UINT style;

    bool operator==(const ShownMessage&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const ShownMessage& m)
{
    return out << '"' << m.text << "\" / \"" << m.caption << "\" / " << m.style;
}

// The message boxes logged so far, each of which must have had no owner window.
inline std::vector<ShownMessage> ShownMessages()
{
    std::vector<ShownMessage> shown;
    for (const PlatformEvent& event : GetPlatformEvents()) {
        if (event.kind == PlatformEventKind::MessageBox) {
            EXPECT_EQ(event.owner, nullptr);
            shown.push_back({event.text, event.caption, event.style});
        }
    }
    return shown;
}

// One registry for a whole test suite (building the catalogue is the slow part), made and
// destroyed by the suite, before the registry's own statics go at exit.
class ExcelRegistryEnvironment
{
public:
    static void Build() { Registry() = std::make_unique<IMILib::CTagsRegistry>(); }
    static void Destroy() { Registry().reset(); }

    static IMILib::TagId IdOf(const std::string& path)
    {
        const IMILib::TagId id = IMILib::CTagsRegistryServer::GetInstance()->GetIdByPath(path.c_str());
        EXPECT_NE(id, 0u) << path;
        return id;
    }

    // Appends an item of the tag that path names, with text parsed as that tag's value.
    static void Add(IMILib::CImiMetadata& metadata, const std::string& path, const std::string& text)
    {
        IMILib::CTagsRegNodeTag* node = IMILib::CTagsRegistryServer::GetInstance()->FindTagByPath(path.c_str());
        ASSERT_NE(node, nullptr) << path;
        IMILib::CImiVarPtr value;
        ASSERT_TRUE(node->ParseValue(value, text)) << path << " = " << text;
        metadata.AddItem(IdOf(path), value);
    }

    // The full value texts of the items of a tag, in order ("<none>" for an item without value).
    static std::vector<std::string> Texts(const IMILib::CImiMetadata& metadata, const std::string& path)
    {
        const IMILib::TagId id = IdOf(path);
        auto* node = static_cast<IMILib::CTagsRegNodeTag*>(IMILib::CTagsRegistry::GetInstance()->GetTagNode(id));
        std::vector<std::string> texts;
        for (POSITION pos = metadata.FindItem(id); pos; pos = metadata.FindItem(id, pos)) {
            CStringA text;
            texts.push_back(node->FormatValue(metadata.GetItemAt(pos).GetValue(), text) ? text : "<none>");
        }
        return texts;
    }

private:
    static std::unique_ptr<IMILib::CTagsRegistry>& Registry()
    {
        static std::unique_ptr<IMILib::CTagsRegistry> registry;
        return registry;
    }
};

// Workbooks written and read through the SQLite3 driver (the profile pointed at it for each
// test), with the suite's registry.
class ExcelSqliteTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ExcelRegistryEnvironment::Build(); }
    static void TearDownTestSuite() { ExcelRegistryEnvironment::Destroy(); }

    void SetUp() override
    {
        TestSupport::OdbcTestFolder();
        SetExcelWorkbookProfile({"ODBC;Driver=SQLite3;Database=%s", "Varnolix"});
        ClearPlatformEvents();
    }
    void TearDown() override { SetExcelWorkbookProfile(DefaultExcelWorkbookProfile()); }

    // An image holding a new collection, without a file behind it.
    static IMILib::CImiPtr<IMILib::CImiImage> NewImage()
    {
        IMILib::CImiPtr<IMILib::CImiImage> image = IMILib::CImiImage::CreateInstance();
        image->SetMetadata(IMILib::CImiMetadata::CreateInstance());
        return image;
    }
    static void Add(const IMILib::CImiPtr<IMILib::CImiImage>& image, const std::string& path, const std::string& text)
    {
        ExcelRegistryEnvironment::Add(*image->GetMetadata(), path, text);
    }

    // The names in the test folder, sorted.
    std::vector<std::string> FolderNames() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder.Path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TestSupport::TempDir m_folder;
};

// Every row of a table, the first two columns as texts, in the order stored.
inline ExcelRows ReadTableRows(IDbDatabase& database, const char* table = "Varnolix")
{
    ExcelRows rows;
    COdbcRecordset recordset(static_cast<COdbcDatabase*>(&database));
    const std::string query = std::string("SELECT Tag, ValueOfTag FROM ") + table + " ORDER BY rowid";
    EXPECT_TRUE(recordset.Open(query.c_str(), kDbForwardReadOnly, 0)) << Diagnostics(database);
    for (; !recordset.IsEOF(); recordset.MoveNext()) {
        CStringA tag;
        CStringA value;
        EXPECT_TRUE(recordset.GetField(0, tag));
        EXPECT_TRUE(recordset.GetField(1, value));
        rows.emplace_back(tag, value);
    }
    return rows;
}

// A SQLite3 database file opened as a test sees it.
class SqliteFile
{
public:
    explicit SqliteFile(const std::string& path)
    {
        m_system.Initialize();
        EXPECT_TRUE(m_database.Open(nullptr, TestSupport::SqliteConnectString(path).c_str(), "", "",
                                    kDbOpenNoPrompt))
            << Diagnostics(m_database);
    }

    void Execute(const std::string& sql)
    {
        EXPECT_TRUE(m_database.ExecuteSQL(sql.c_str(), 0, 0, nullptr)) << sql << "\n" << Diagnostics(m_database);
    }
    // Inserts rows through bound parameters, so that any text can be stored.
    void Insert(const ExcelRows& rows)
    {
        for (const auto& [tag, value] : rows) {
            COdbcCommand command(&m_database);
            ASSERT_TRUE(command.Create("INSERT INTO Varnolix VALUES (?, ?)", 0, kDbCommandPrepared));
            ASSERT_TRUE(command.SetParam(0, tag));
            ASSERT_TRUE(command.SetParam(1, value));
            ASSERT_TRUE(command.Execute(nullptr)) << Diagnostics(m_database);
        }
    }
    ExcelRows Rows() { return ReadTableRows(m_database); }

private:
    COdbcSystem m_system;
    COdbcDatabase m_database{&m_system};
};
