// An ODBC result set: every result column bound to a buffer of its own.
#pragma once

#include "exchange/db/dbinterfaces.h"
#include "exchange/db/odbchandle.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class COdbcDatabase;

// One column's buffer: text on the heap (with room for the terminator), anything else in
// place.
class COdbcValue
{
public:
    // size is the column's buffer size; false when memory runs out.
    bool Allocate(std::int16_t cType, std::uint32_t size);
    void Clear();

    std::int16_t GetCType() const { return m_cType; }
    std::uint32_t GetSize() const { return m_size; }
    void* GetData() { return m_text ? static_cast<void*>(m_text.get()) : m_fixed; }
    const void* GetData() const { return m_text ? static_cast<const void*>(m_text.get()) : m_fixed; }

private:
    std::int16_t m_cType = 0;
    std::uint32_t m_size = 0;
    std::unique_ptr<char[]> m_text;
    // Room for the largest fixed type, TIMESTAMP_STRUCT.
    alignas(8) unsigned char m_fixed[16] = {};
};

struct COdbcColumn
{
    char name[64] = {};
    std::int16_t cType = 0;
    std::int16_t sqlType = 0;
    std::uint32_t size = 0;
    // The fetched value's length or SQL_NULL_DATA, as the driver reports it.
    std::int64_t lengthOrIndicator = 0;
    COdbcValue value;
    // A text whose length the cap does not bound (its size is unknown or reaches the cap) is not
    // bound: after each fetch it is read whole, in parts of the value's buffer, into longText.
    bool inParts = false;
    // Read after each fetch with SQLGetData rather than bound: a column in parts and every column
    // after it, since a driver need not allow SQLGetData before a bound column.
    bool readAfterFetch = false;
    std::string longText;
    // This row's value could not be read after the fetch.
    bool unreadable = false;
};

class COdbcRecordset : public IDbRecordset
{
public:
    // Text columns get buffers of at most this many bytes (and a terminator); a text column whose
    // buffer this limits is read whole in parts of that size.
    static constexpr std::uint32_t kMaxTextSize = 64 * 1024;
    // Buffers of text columns whose type gives no size of its own.
    static constexpr std::uint32_t kDefaultTextSize = 256;

    explicit COdbcRecordset(COdbcDatabase* database);
    ~COdbcRecordset() override;
    COdbcRecordset(const COdbcRecordset&) = delete;
    COdbcRecordset& operator=(const COdbcRecordset&) = delete;

    int Open(const char* sql, std::uint32_t type, std::uint32_t options) override;
    void Close() override;
    int IsOpen() override;
    std::int32_t GetRowCount() override;

    // The text forms (and the numbers read from text) fail on a value that was cut to its
    // column's buffer; the CStringA form gives the cut text all the same. Every form fails on a
    // value that could not be read after the fetch (the diagnostics tell why).
    int GetField(std::int16_t column, CStringA& value) override;
    int GetField(std::int16_t column, SYSTEMTIME* value) override;
    int GetField(std::int16_t column, char* buffer, std::uint32_t size) override;
    int GetField(std::int16_t column, bool* value) override;
    int GetField(std::int16_t column, double* value) override;
    int GetField(std::int16_t column, float* value) override;
    int GetField(std::int16_t column, std::int32_t* value) override;

    std::uint32_t GetColumnSize(std::int16_t column) override;
    int GetColumnName(std::int16_t column, char* buffer, std::uint32_t size) override;
    std::uint32_t GetColumnType(std::int16_t column) override;
    std::int16_t GetColumnIndex(const char* name) override;
    std::int16_t GetColumnCount() override;

    int IsEOF() override;
    int MoveNext() override;
    int MovePrev() override;
    int MoveAbs(std::int32_t row) override;
    int MoveFirst() override;
    int MoveLast() override;
    std::int32_t GetRowNumber() override;
    int NextResultset() override;

    // Takes over a command's executed statement and positions on its first row.
    int AttachStatement(OdbcHandle statement);
    int Cancel();
    int GetCursorName(char* buffer, std::uint32_t size);
    int SetCursorName(const char* name);

    // The C type and buffer size for a described SQL type and column size.
    static void GetCTypeForSqlType(std::int16_t sqlType, std::uint64_t columnSize,
                                   std::int16_t& cType, std::uint32_t& size);

private:
    int BindColumns();
    int Fetch(std::uint16_t orientation, std::int32_t offset);
    int CollectErrors();
    // Reads the columns that are not bound, in order, after a successful fetch.
    void ReadAfterFetch();
    void ReadInParts(std::uint16_t number, COdbcColumn& column);
    // The column's record for a valid number, else null.
    const COdbcColumn* Column(std::int16_t column) const;
    // The same, and null too when the current row's value of the column could not be read.
    const COdbcColumn* ReadColumn(std::int16_t column) const;
    // A text value longer than its buffer (or of a length the driver could not tell); never one
    // read in parts.
    static bool IsCut(const COdbcColumn& column);

    OdbcHandle m_statement = nullptr;
    COdbcDatabase* m_database;
    std::vector<std::unique_ptr<COdbcColumn>> m_columns;
    std::int16_t m_columnCount = 0;
    std::uint8_t m_end = 1;
    std::uint8_t m_attached = 0;
    std::uint32_t m_type = 0;
    std::uint32_t m_options = 0;
    std::uint32_t m_queryTimeout = 0xFFFFFFFFu;
};
