// The XML exchange document of one image: under the root "ExifExport", the sections
// "FileInfo", "ExifInfo" and "IptcInfo", each a list of "Property" records (tag path, type
// name, count and value text). CImiMetadata writes and reads the records (ExportXml,
// ExportXmlTags, ImportXml); these functions build, write, read and walk the document.
#pragma once

#include "imilib/tagid.h"
#include "platform/result.h"

#include <vector>

namespace IMILib {
class CImiImage;
}

// Writes the document of the image's whole collection at path, replacing any file there. An
// image without collection gives three empty sections. S_OK, or the code of the file's failure.
HRESULT ExportXmlFile(IMILib::CImiImage* image, const char* path);

// The same with only the chosen tags. A chosen tag that the collection lacks is added to it as
// an item without value, and gives a record with count "0" and no "Value".
HRESULT ExportXmlFileTags(IMILib::CImiImage* image, const char* path, std::vector<IMILib::TagId> tagIds);

// Applies the "ExifInfo" and "IptcInfo" records of the document at path to the image's own
// collection; records that cannot be used are passed over. S_OK when the document was read.
// With nothing changed: IMI_E_NOMETADATA when the image has no collection, the file's code when
// it cannot be read, IMI_E_BADDOCUMENT when it is not well-formed or has no root element.
HRESULT ImportXmlFile(IMILib::CImiImage* image, const char* path);
