// A fresh SQLite3 database opened through unixODBC for each test.
#pragma once

#include "exchange/db/odbcdatabase.h"
#include "support/odbc_env.h"

#include <gtest/gtest.h>

#include <string>

// Every diagnostic of the last failure, one per line, for failure messages.
inline std::string Diagnostics(IDbDatabase& database)
{
    std::string text;
    IDbErrors* errors = database.GetErrors();
    for (std::int16_t i = 0; i < errors->GetCount(); ++i) {
        char message[600];
        errors->GetError(i)->GetMessage(message, sizeof message);
        text += message;
        text += '\n';
    }
    return text;
}

class OdbcDatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::OdbcTestFolder();
        ASSERT_TRUE(m_system.Initialize());
        m_path = TestSupport::NewSqliteDatabasePath();
        ASSERT_TRUE(m_database.Open(nullptr, TestSupport::SqliteConnectString(m_path).c_str(), "",
                                    "", kDbOpenNoPrompt))
            << Diagnostics(m_database);
    }

    // Runs a statement that must succeed.
    void Execute(const std::string& sql)
    {
        ASSERT_TRUE(m_database.ExecuteSQL(sql.c_str(), 0, 0, nullptr))
            << sql << "\n" << Diagnostics(m_database);
    }

    // Reopens the same database file, as a later session would see it.
    void Reopen()
    {
        m_database.Close();
        ASSERT_TRUE(m_database.Open(nullptr, TestSupport::SqliteConnectString(m_path).c_str(), "",
                                    "", kDbOpenNoPrompt))
            << Diagnostics(m_database);
    }

    COdbcSystem m_system;
    COdbcDatabase m_database{&m_system};
    std::string m_path;
};
