#include "exchange/exchangefile.h"

#include "platform/paths.h"

namespace {

FileReplacementRules ExchangeFileRules()
{
    FileReplacementRules rules;
    // Deliberately not flushed: an exchange file replaces no image, and exporting many is faster.
    rules.newFileMode = 0666;
    return rules;
}

}  // namespace

HRESULT ReadExchangeFile(const char* path, CStringA& out)
{
    if (!path)
        return E_POINTER;
    return ReadWholeFile(path, out);
}

CExchangeFileWriter::CExchangeFileWriter(const char* path)
    : m_path(path ? path : ""), m_replacement(ExchangeFileRules())
{
    if (!path)
        m_result = E_POINTER;
}

CExchangeFileWriter::~CExchangeFileWriter() = default;

HRESULT CExchangeFileWriter::Create()
{
    if (FAILED(m_result) || m_created)
        return m_result;
    if (FAILED(m_result = m_replacement.Open(m_path)))
        return m_result;
    if (FAILED(m_result = m_replacement.CreateTemporary(kTempFilePrefix)))
        return m_result;
    m_created = true;
    return m_result;
}

void CExchangeFileWriter::Write(const void* data, std::size_t size)
{
    // The text export writes one line at a time: lines go to the file in pieces of 64 KiB.
    constexpr std::size_t kPieceSize = 64 * 1024;
    if (m_pending.size() + size > kPieceSize)
        Flush();
    if (FAILED(m_result) || !m_created)
        return;
    if (size >= kPieceSize)
        m_result = m_replacement.Write(data, size);
    else
        m_pending.append(static_cast<const char*>(data), size);
}

void CExchangeFileWriter::Flush()
{
    if (SUCCEEDED(m_result) && m_created && !m_pending.empty())
        m_result = m_replacement.Write(m_pending.data(), m_pending.size());
    m_pending.clear();
}

HRESULT CExchangeFileWriter::Close()
{
    if (!m_created)
        return m_result;
    Flush();
    m_created = false;
    if (SUCCEEDED(m_result))
        m_result = m_replacement.Finish();
    if (SUCCEEDED(m_result))
        m_result = m_replacement.PutInPlace();
    return m_result;
}

HRESULT WriteExchangeFile(const char* path, const CStringA& bytes)
{
    CExchangeFileWriter file(path);
    file.Create();
    file.Write(bytes);
    return file.Close();
}
