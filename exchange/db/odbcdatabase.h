// The ODBC environment and connection.
#pragma once

#include "exchange/db/dbinterfaces.h"
#include "exchange/db/odbcerrors.h"
#include "exchange/db/odbchandle.h"

#include <cstdint>

class COdbcSystem : public IDbSystem
{
public:
    COdbcSystem() = default;
    ~COdbcSystem() override;
    COdbcSystem(const COdbcSystem&) = delete;
    COdbcSystem& operator=(const COdbcSystem&) = delete;

    int Initialize() override;
    void Terminate() override;
    IDbDatabase* CreateDatabase() override;
    // Null also when database is not a COdbcDatabase.
    IDbRecordset* CreateRecordset(IDbDatabase* database) override;
    IDbCommand* CreateCommand(IDbDatabase* database) override;

    // Class-wide; to be called before any environment exists.
    static int EnableConnectionPooling();

    OdbcHandle GetEnvironment() const { return m_environment; }

private:
    OdbcHandle m_environment = nullptr;
};

class COdbcDatabase : public IDbDatabase
{
public:
    static constexpr std::uint32_t kNoTimeout = 0xFFFFFFFFu;

    // system must outlive the connection.
    explicit COdbcDatabase(COdbcSystem* system);
    ~COdbcDatabase() override;
    COdbcDatabase(const COdbcDatabase&) = delete;
    COdbcDatabase& operator=(const COdbcDatabase&) = delete;

    int Open(HWND window, const char* connect, const char* user, const char* password,
             std::uint32_t options) override;
    void Close() override;
    int ExecuteSQL(const char* sql, std::uint32_t type, std::uint32_t options,
                   std::int32_t* rows) override;
    int BeginTrans() override;
    int CommitTrans() override;
    int RollbackTrans() override;
    int IsOpen() override;
    IDbErrors* GetErrors() override;

    int SetOption(std::uint16_t option, std::uint64_t value);
    int SetTransactionLevel(std::uint64_t level);
    std::uint32_t GetTransactionLevel();
    // Used by the next Open, the next ExecuteSQL and result sets opened afterwards.
    void SetLoginTimeout(std::uint32_t seconds) { m_loginTimeout = seconds; }
    void SetQueryTimeout(std::uint32_t seconds) { m_queryTimeout = seconds; }
    std::uint32_t GetQueryTimeout() const { return m_queryTimeout; }
    // The driver's form of sql; collects no diagnostics.
    int TranslateSQL(const char* sql, char* out, std::uint32_t size);

    // Fills the diagnostics from the environment, the connection and statement (or null);
    // always returns 0, so that a failing operation can return its result.
    int CollectErrors(OdbcHandle statement);

    OdbcHandle GetConnection() const { return m_connection; }

private:
    int EndTransaction(std::int16_t completion);

    OdbcHandle m_connection = nullptr;
    OdbcHandle m_statement = nullptr;
    COdbcSystem* m_system;
    COdbcErrors m_errors;
    std::uint32_t m_loginTimeout = kNoTimeout;
    std::uint32_t m_queryTimeout = kNoTimeout;
};

// Sets a statement's cursor type and concurrency from a statement type (kDbKeysetLocked ...);
// options is not used.
void SetCursorOptions(OdbcHandle statement, std::uint32_t type, std::uint32_t options);

// A count that the driver reports in 64 bits as the layer's 32-bit count, saturated.
std::int32_t NarrowCount(std::int64_t count);
