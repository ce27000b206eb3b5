// The database access layer: a system, its connections, result sets, commands and the
// diagnostics of the last failure. Results typed as "bool" are 1 for success, 0 for failure;
// texts are 8-bit ANSI. Nothing here throws.
#pragma once

#include "platform/strings.h"
#include "platform/wintypes.h"

#include <cstdint>

class IDbDatabase;
class IDbRecordset;
class IDbCommand;
class IDbErrors;

// Options of IDbDatabase::Open (bits).
constexpr std::uint32_t kDbOpenReadOnly = 1;
constexpr std::uint32_t kDbOpenNoPrompt = 4;
constexpr std::uint32_t kDbOpenPrompt = 8;
constexpr std::uint32_t kDbOpenCursorLibrary = 16;

// Statement types: the cursor type and concurrency a statement gets.
constexpr std::uint32_t kDbKeysetLocked = 1;
constexpr std::uint32_t kDbStaticReadOnly = 2;
constexpr std::uint32_t kDbForwardReadOnly = 3;
// Forward-only and read-only; ExecuteSQL closes the cursor of a type with this bit at once.
constexpr std::uint32_t kDbForwardNoCursor = 4;

// Option of IDbCommand::Create: prepare once for repeated execution.
constexpr std::uint32_t kDbCommandPrepared = 2;

// Column kinds of IDbRecordset::GetColumnType, and parameter kinds of the date form of
// IDbCommand::SetParam.
enum DbColumnKind : std::uint32_t {
    kDbKindOther = 0,
    kDbKindInteger = 1,
    kDbKindFloat = 2,
    kDbKindDouble = 3,
    kDbKindText = 4,
    kDbKindDate = 5,
    kDbKindTime = 6,
    kDbKindTimestamp = 7,
};

// Parameters count from 0 to kDbMaxParams - 1.
constexpr std::int16_t kDbMaxParams = 25;
// Length of a null-terminated text parameter.
constexpr std::uint32_t kDbNullTerminated = 0xFFFFFFFFu;

// The destructors are virtual so that what the Create operations hand out can be deleted
// through the interface.
class IDbSystem
{
public:
    virtual ~IDbSystem() = default;

    virtual int Initialize() = 0;
    virtual void Terminate() = 0;
    // Each gives a new object that the caller deletes; null when memory runs out.
    virtual IDbDatabase* CreateDatabase() = 0;
    virtual IDbRecordset* CreateRecordset(IDbDatabase* database) = 0;
    virtual IDbCommand* CreateCommand(IDbDatabase* database) = 0;
};

class IDbDatabase
{
public:
    virtual ~IDbDatabase() = default;

    // connect is a data source name (user and password are used) or a driver connection
    // string beginning with "ODBC;" (they are not).
    virtual int Open(HWND window, const char* connect, const char* user, const char* password,
                     std::uint32_t options) = 0;
    virtual void Close() = 0;
    // rows, when given, receives the number of rows affected (0 when unknown).
    virtual int ExecuteSQL(const char* sql, std::uint32_t type, std::uint32_t options,
                           std::int32_t* rows) = 0;
    virtual int BeginTrans() = 0;
    virtual int CommitTrans() = 0;
    virtual int RollbackTrans() = 0;
    virtual int IsOpen() = 0;
    // Owned by the connection.
    virtual IDbErrors* GetErrors() = 0;
};

class IDbRecordset
{
public:
    virtual ~IDbRecordset() = default;

    // Runs the query and positions on the first row (IsEOF tells whether there is one).
    virtual int Open(const char* sql, std::uint32_t type, std::uint32_t options) = 0;
    virtual void Close() = 0;
    virtual int IsOpen() = 0;
    virtual std::int32_t GetRowCount() = 0;

    // The current row's value of a column, when the column's kind fits the form.
    virtual int GetField(std::int16_t column, CStringA& value) = 0;
    virtual int GetField(std::int16_t column, SYSTEMTIME* value) = 0;
    virtual int GetField(std::int16_t column, char* buffer, std::uint32_t size) = 0;
    virtual int GetField(std::int16_t column, bool* value) = 0;
    virtual int GetField(std::int16_t column, double* value) = 0;
    virtual int GetField(std::int16_t column, float* value) = 0;
    virtual int GetField(std::int16_t column, std::int32_t* value) = 0;

    virtual std::uint32_t GetColumnSize(std::int16_t column) = 0;
    virtual int GetColumnName(std::int16_t column, char* buffer, std::uint32_t size) = 0;
    virtual std::uint32_t GetColumnType(std::int16_t column) = 0;
    virtual std::int16_t GetColumnIndex(const char* name) = 0;
    virtual std::int16_t GetColumnCount() = 0;

    // The Move operations succeed also when they move past the end (then IsEOF is true).
    virtual int IsEOF() = 0;
    virtual int MoveNext() = 0;
    virtual int MovePrev() = 0;
    virtual int MoveAbs(std::int32_t row) = 0;  // 1 is the first row
    virtual int MoveFirst() = 0;
    virtual int MoveLast() = 0;
    virtual std::int32_t GetRowNumber() = 0;
    virtual int NextResultset() = 0;
};

class IDbCommand
{
public:
    virtual ~IDbCommand() = default;

    virtual int Create(const char* sql, std::uint32_t type, std::uint32_t options) = 0;
    // With a result set, the set takes over the executed statement.
    virtual int Execute(IDbRecordset* recordset) = 0;
    virtual void Close() = 0;
    virtual int IsOpen() = 0;
    virtual std::int32_t GetRowCount() = 0;

    // Each binds the caller's storage, which is read when Execute runs: it must stay valid
    // and unchanged until then.
    virtual int SetParam(std::int16_t index, const CStringA& value) = 0;
    // kind: kDbKindDate, kDbKindTime, anything else a timestamp.
    virtual int SetParam(std::int16_t index, SYSTEMTIME* value, std::uint16_t kind) = 0;
    virtual int SetParam(std::int16_t index, double* value) = 0;
    virtual int SetParam(std::int16_t index, float* value) = 0;
    virtual int SetParam(std::int16_t index, bool* value) = 0;
    // length kDbNullTerminated for a null-terminated text.
    virtual int SetParam(std::int16_t index, const char* value, std::uint32_t length) = 0;
    virtual int SetParam(std::int16_t index, std::int32_t* value) = 0;
};

class IDbError;

class IDbErrors
{
public:
    virtual ~IDbErrors() = default;

    virtual void Clear() = 0;
    virtual std::int32_t GetCount() = 0;
    // Owned by the collection; null outside 0 to GetCount() - 1.
    virtual IDbError* GetError(std::int16_t index) = 0;
};

class IDbError
{
public:
    virtual ~IDbError() = default;

    virtual std::int32_t GetErrorCode() = 0;
    virtual std::int32_t GetNativeError() = 0;
    // Each copies into buffer, cut to size - 1 characters and terminated (nothing for size 0).
    // The source is the bracketed prefix naming the reporting components, the description
    // the rest.
    virtual void GetSource(char* buffer, std::uint32_t size) = 0;
    virtual void GetMessage(char* buffer, std::uint32_t size) = 0;
    virtual void GetDescription(char* buffer, std::uint32_t size) = 0;
};
