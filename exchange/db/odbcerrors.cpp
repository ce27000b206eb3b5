/*
 * Turns the pending ODBC diagnostics into stored error objects that can be read after the failing
 * handle is gone. Fill replaces the collection with copies of what the driver reports, and the
 * getters cut those copies to the caller's buffer. A pointer from GetError refers to a slot that
 * the next Fill writes again, so its texts should be read before another operation fails.
 */
#include "exchange/db/odbcerrors.h"

#include <sql.h>
#include <sqlext.h>

#include <cstring>
#include <type_traits>

static_assert(std::is_same_v<SQLHANDLE, OdbcHandle>);

namespace {

// Copies at most size - 1 characters of text and terminates; a size of 0 writes nothing.
void CopyCut(char* buffer, std::uint32_t size, const char* text, std::size_t length)
{
    if (buffer == nullptr || size == 0) {
        return;
    }
    // One character is kept for the terminator: "HY000" with size 4 gives "HY0". The check for 0
    // above keeps size - 1 from wrapping round.
    const std::size_t count = length < size - 1 ? length : size - 1;
    std::memcpy(buffer, text, count);
    buffer[count] = '\0';
}

// Where the bracketed source prefix of an ODBC message ends ("[unixODBC][Driver Manager]"),
// and, with skipBlanks, also the blanks after each group. A "[" without its "]" is no part of
// the prefix.
const char* SkipSource(const char* message, bool skipBlanks)
{
    // For "[A][B] text" the result points at " text" without skipBlanks and at "text" with it. A
    // message without brackets gives its own start: an empty source and a full description.
    const char* p = message;
    while (*p == '[') {
        const char* close = std::strchr(p, ']');
        if (close == nullptr) {
            break;
        }
        p = close + 1;
        while (skipBlanks && *p == ' ') {
            ++p;
        }
    }
    return p;
}

}  // namespace

// Copies both texts, so the caller's buffers may be reused at once.
void COdbcError::Set(const char* state, std::int32_t native, const char* message)
{
    m_native = native;
    state = state != nullptr ? state : "";
    message = message != nullptr ? message : "";
    CopyCut(m_state, sizeof m_state, state, std::strlen(state));
    CopyCut(m_message, sizeof m_message, message, std::strlen(message));
}

std::int32_t COdbcError::GetErrorCode()
{
    return 0;
}

std::int32_t COdbcError::GetNativeError()
{
    return m_native;
}

void COdbcError::GetSqlState(char* buffer, std::uint32_t size)
{
    CopyCut(buffer, size, m_state, std::strlen(m_state));
}

void COdbcError::GetSource(char* buffer, std::uint32_t size)
{
    // Without blank skipping the prefix ends right after its last "]".
    CopyCut(buffer, size, m_message, SkipSource(m_message, false) - m_message);
}

void COdbcError::GetMessage(char* buffer, std::uint32_t size)
{
    CopyCut(buffer, size, m_message, std::strlen(m_message));
}

void COdbcError::GetDescription(char* buffer, std::uint32_t size)
{
    const char* rest = SkipSource(m_message, true);
    CopyCut(buffer, size, rest, std::strlen(rest));
}

void COdbcErrors::Clear()
{
    // Only the count is reset; GetError hands out nothing beyond it, so old texts in the slots
    // stay out of reach.
    m_count = 0;
}

std::int32_t COdbcErrors::GetCount()
{
    return m_count;
}

IDbError* COdbcErrors::GetError(std::int16_t index)
{
    if (index < 0 || index >= m_count) {
        return nullptr;
    }
    return &m_errors[index];
}

void COdbcErrors::Fill(OdbcHandle environment, OdbcHandle connection, OdbcHandle statement)
{
    m_count = 0;
    // SQLError removes the record it returns, so repeated calls walk through them until none is
    // left. It reads from the statement if there is one, else from the connection, else from the
    // environment.
    while (m_count < kMaxErrors) {
        SQLCHAR state[COdbcError::kMaxState + 1] = {};
        SQLCHAR message[COdbcError::kMaxMessage + 1] = {};
        SQLINTEGER native = 0;
        SQLSMALLINT length = 0;
        // A message longer than the buffer arrives cut, as success with information, and is kept.
        if (!SQL_SUCCEEDED(SQLError(environment, connection, statement, state, &native, message,
                                    sizeof message, &length))) {
            break;
        }
        m_errors[m_count].Set(reinterpret_cast<const char*>(state), native,
                              reinterpret_cast<const char*>(message));
        ++m_count;
    }
}
