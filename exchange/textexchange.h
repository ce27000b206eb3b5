// The text exchange document of one image: a header line, then one line per item of the four
// families, each a quoted tag path and a quoted value text separated by a comma and a blank:
//     "/Exif/Image/Make", "Canon"
// 8-bit ANSI text, every line ending in CR LF. CImiMetadata writes the lines of one family
// (ExportText, ExportTextTags) to the file it is handed, a CExchangeFileWriter*
// (exchange/exchangefile.h) passed as the HANDLE.
#pragma once

#include "imilib/tagid.h"
#include "platform/result.h"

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

// Applies the Exif, Iptc and Xmp lines of the document at path to the image's collection: the
// k-th line of a tag sets the k-th item of that tag, and lines beyond its items add new ones.
// For the tag and the value alike, blanks outside the quotes are trimmed and one pair of
// enclosing quotes is removed. Lines that cannot be used are passed over. S_OK when the file
// was read; IMI_E_NOMETADATA when the image has no collection or the file's code when it
// cannot be read, with nothing changed.
HRESULT ImportTextFile(IMILib::CImiImage* image, const char* path);
