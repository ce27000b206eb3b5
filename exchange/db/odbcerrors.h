// The diagnostics of the last failed ODBC call, as the driver manager reports them.
#pragma once

#include "exchange/db/dbinterfaces.h"
#include "exchange/db/odbchandle.h"

#include <cstdint>

class COdbcError : public IDbError
{
public:
    static constexpr std::uint32_t kMaxMessage = 512;
    static constexpr std::uint32_t kMaxState = 5;

    // The state and the message are cut to kMaxState and kMaxMessage characters.
    void Set(const char* state, std::int32_t native, const char* message);

    std::int32_t GetErrorCode() override;  // always 0
    std::int32_t GetNativeError() override;
    void GetSqlState(char* buffer, std::uint32_t size);
    void GetSource(char* buffer, std::uint32_t size) override;
    void GetMessage(char* buffer, std::uint32_t size) override;
    void GetDescription(char* buffer, std::uint32_t size) override;

private:
    char m_message[kMaxMessage + 1] = {};
    char m_state[kMaxState + 1] = {};
    std::int32_t m_native = 0;
};

class COdbcErrors : public IDbErrors
{
public:
    static constexpr std::int32_t kMaxErrors = 6;

    void Clear() override;
    std::int32_t GetCount() override;
    IDbError* GetError(std::int16_t index) override;

    // Replaces the collection with the diagnostics that SQLError reports for these handles
    // (any may be null), at most kMaxErrors of them.
    void Fill(OdbcHandle environment, OdbcHandle connection, OdbcHandle statement);

private:
    COdbcError m_errors[kMaxErrors];
    std::int32_t m_count = 0;
};
