// The text exchange document of one image: a header line, then one line per item of the four
// families, each a quoted tag path and a quoted value text separated by a comma and a blank:
//     "/Exif/Image/Make", "Canon"
// 8-bit ANSI text, every line ending in CR LF. CImiMetadata writes the lines of one family
// (ExportText, ExportTextTags) to the file it is handed, a CExchangeFileWriter*
// (exchange/exchangefile.h) passed as the HANDLE.
#pragma once

#include "exchange/exchangefile.h"
#include "exchange/recordimport.h"
#include "imilib/tagid.h"
#include "platform/result.h"
#include "platform/strings.h"

#include <vector>

namespace IMILib {
class CImiImage;
}

// Writes the document of the image's whole collection at path, replacing any file there. A
// value whose text holds CR or LF gets no line: it would be read back as several lines. S_OK,
// or the code of the file's failure.
HRESULT ExportTextFile(IMILib::CImiImage* image, const char* path);

// The same with only the chosen tags that have a value. A chosen tag that the collection lacks
// is added to it as an item without value.
HRESULT ExportTextFileTags(IMILib::CImiImage* image, const char* path, std::vector<IMILib::TagId> tagIds);

// The text document of an import: read and checked once, then applied to each image.
class CTextExchangeDocument : public CExchangeDocument
{
public:
    // IMI_E_BADDOCUMENT when no line's tag is a path of the Exif, Iptc or Xmp family (an empty
    // or cut-off file, an XML document, a UTF-16 text).
    HRESULT Load(const char* path) override;
    // Applies the lines to the image's collection through the import pipeline
    // (exchange/recordimport.h): the k-th line of a tag sets the k-th item of that tag, and lines
    // beyond its items add new ones. Lines that cannot be used, and Xmp lines, are passed over.
    HRESULT ApplyTo(IMILib::CImiImage* image) const override;

private:
    // The lines whose tag names a family, blanks outside the quotes trimmed and one pair of
    // enclosing quotes removed.
    std::vector<IMILib::ImportRecord> m_lines;
};

// Loads the document at path and applies it to the image's collection, as CTextExchangeDocument
// does for one image. S_OK when that set an item, S_FALSE when it set none. With nothing changed:
// IMI_E_NOMETADATA when the image has no collection, the file's code when it cannot be read,
// IMI_E_BADDOCUMENT when it holds no text exchange document.
HRESULT ImportTextFile(IMILib::CImiImage* image, const char* path);
