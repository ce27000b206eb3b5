// An ODBC statement, prepared or executed directly, with up to 25 bound input parameters.
#pragma once

#include "exchange/db/dbinterfaces.h"
#include "exchange/db/odbchandle.h"

#include <cstdint>
#include <string>

class COdbcDatabase;

class COdbcCommand : public IDbCommand
{
public:
    static constexpr std::uint32_t kNoTimeout = 0xFFFFFFFFu;

    explicit COdbcCommand(COdbcDatabase* database);
    ~COdbcCommand() override;
    COdbcCommand(const COdbcCommand&) = delete;
    COdbcCommand& operator=(const COdbcCommand&) = delete;

    int Create(const char* sql, std::uint32_t type, std::uint32_t options) override;
    // recordset must be a COdbcRecordset.
    int Execute(IDbRecordset* recordset) override;
    void Close() override;
    int IsOpen() override;
    std::int32_t GetRowCount() override;

    // Each refuses an index outside 0 to kDbMaxParams - 1. A date whose year is 0 at binding
    // is sent as NULL; dates, times and timestamps are read from the caller's SYSTEMTIME when
    // Execute runs. A text's column size is its length.
    int SetParam(std::int16_t index, const CStringA& value) override;
    int SetParam(std::int16_t index, SYSTEMTIME* value, std::uint16_t kind) override;
    int SetParam(std::int16_t index, double* value) override;
    int SetParam(std::int16_t index, float* value) override;
    int SetParam(std::int16_t index, bool* value) override;
    int SetParam(std::int16_t index, const char* value, std::uint32_t length) override;
    int SetParam(std::int16_t index, std::int32_t* value) override;

    int SetOption(std::uint16_t option, std::uint64_t value);
    int SetCursorName(const char* name);
    // Used by the next Execute.
    void SetQueryTimeout(std::uint32_t seconds) { m_queryTimeout = seconds; }

private:
    struct Param
    {
        const void* data = nullptr;  // the caller's, not owned
        std::int16_t cType = 0;
        std::int64_t lengthOrIndicator = 0;  // SQLLEN
        // The date, time or timestamp structure sent at execution.
        alignas(8) unsigned char buffer[16] = {};
    };

    int Bind(std::int16_t index, const void* data, std::int16_t cType, std::int16_t sqlType,
             std::uint64_t columnSize, std::int64_t bufferLength, std::int64_t lengthOrIndicator);
    // Answers the driver's requests for data at execution; gives the execution's result.
    std::int16_t SendDataAtExecution(std::int16_t result);
    void PutData(Param& param);
    int CollectErrors();

    OdbcHandle m_statement = nullptr;
    COdbcDatabase* m_database;
    std::string m_sql;  // kept for direct execution
    Param m_params[kDbMaxParams];
    std::uint32_t m_options = 0;
    std::uint32_t m_queryTimeout = kNoTimeout;
    std::int16_t m_paramCount = 0;
    std::uint8_t m_executed = 0;
};
