// The files of the exchange documents: a whole regular file read into memory, and a file
// written piece by piece that remembers its first failure. Every failure is a result code.
#pragma once

#include "imilib/results.h"
#include "platform/replacefile.h"
#include "platform/result.h"
#include "platform/strings.h"

#include <cstddef>

namespace IMILib {

class CImiImage;

}  // namespace IMILib

// An exchange document read and checked once, then applied to each image of a batch. Applying
// only reads the document, so one document may serve several images at the same time.
class CExchangeDocument
{
public:
    virtual ~CExchangeDocument() = default;
    // Reads and checks the document at path. S_OK; the code of the file's error when it cannot
    // be read; IMI_E_BADDOCUMENT when it holds no document of its kind.
    virtual HRESULT Load(const char* path) = 0;
    // Applies the loaded document to the image's own collection. S_OK when that set an item;
    // S_FALSE when it set none, with the collection as it was, so that nothing needs writing
    // back; IMI_E_NOMETADATA when the image has no collection.
    virtual HRESULT ApplyTo(IMILib::CImiImage* image) const = 0;
};

// Replaces out with every byte of the file at path (ReadWholeFile of platform/paths.h).
HRESULT ReadExchangeFile(const char* path, CStringA& out);

// An exchange file written whole or not at all, by the rules of platform/replacefile.h: the bytes
// go into a temporary file "IMI....tmp" beside the target, which takes the target's name in one
// rename when everything arrived. Until then the previous file stays as it was, and on every
// failure the temporary file is removed. A target named through symbolic links is the file they
// lead to (a link another user planted in a shared folder, or one that leads nowhere, fails). A
// new file gets the mode that creating it would give (0666 less the umask); one that replaces
// another is private while it is written and then gets that one's owner, group and mode, and when
// the system refuses the owner or group nothing is replaced. A target that exists but is no
// regular file, or that has no write bit or this user may not write, is refused before anything
// is written. Small writes are gathered and reach the file in larger pieces, the rest at Close.
// Exchange files are not flushed to the device: they replace no image.
class CExchangeFileWriter
{
public:
    explicit CExchangeFileWriter(const char* path);
    ~CExchangeFileWriter();
    CExchangeFileWriter(const CExchangeFileWriter&) = delete;
    CExchangeFileWriter& operator=(const CExchangeFileWriter&) = delete;

    HRESULT Create();
    void Write(const void* data, std::size_t size);
    void Write(const CStringA& text) { Write(text.data(), text.size()); }
    // Puts the file in place. The first failure of Create, a write, the close or the replacement;
    // S_OK when the target now holds everything written.
    HRESULT Close();

private:
    void Flush();

    CStringA m_path;
    CFileReplacement m_replacement;
    bool m_created = false;
    HRESULT m_result = S_OK;
    CStringA m_pending;  // written, not yet handed to the file
};

// Writes bytes as the whole exchange file at path.
HRESULT WriteExchangeFile(const char* path, const CStringA& bytes);
