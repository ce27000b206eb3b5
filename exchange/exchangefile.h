// The files of the exchange documents: a whole regular file read into memory, and a file
// written piece by piece that remembers its first failure. Every failure is a result code.
#pragma once

#include "imilib/io.h"
#include "platform/result.h"
#include "platform/strings.h"

#include <cstddef>

namespace IMILib {

// The file holds no exchange document: not well-formed XML, or no root element.
constexpr HRESULT IMI_E_BADDOCUMENT = MakeHResult(0x80040401);
// The image has no metadata collection (it was not loaded), so there is nothing to import into.
constexpr HRESULT IMI_E_NOMETADATA = MakeHResult(0x80040402);

}  // namespace IMILib

// Replaces out with every byte of the file at path. Only an existing regular file is read (a
// FIFO would block, a device never ends); anything else gives ERROR_FILE_INVALID as a result
// code, and a file that cannot be opened or read the code of its error. out is left as it was
// on failure.
HRESULT ReadExchangeFile(const char* path, CStringA& out);

// A file created (or emptied) and written from its start. Small writes are gathered and reach
// the file in larger pieces, the rest at Close. After the first failure nothing more is
// written, and Close reports that failure, so a file cut short never passes as written.
class CExchangeFileWriter
{
public:
    explicit CExchangeFileWriter(const char* path);

    HRESULT Create();
    void Write(const void* data, std::size_t size);
    void Write(const CStringA& text) { Write(text.data(), text.size()); }
    // The first failure of Create, a write or the close itself; S_OK when everything arrived.
    HRESULT Close();

private:
    void Flush();

    IMILib::CImiStreamFileIo m_file;
    HRESULT m_result = S_OK;
    CStringA m_pending;  // written, not yet handed to the file
};

// Creates or empties the file at path and writes bytes into it.
HRESULT WriteExchangeFile(const char* path, const CStringA& bytes);
