// The XML exchange document of one image: under the root "ExifExport", the sections
// "FileInfo", "ExifInfo" and "IptcInfo", each a list of "Property" records (tag path, type
// name, count and value text). CImiMetadata writes and reads the records (ExportXml,
// ExportXmlTags, ImportXml); these functions build, write, read and walk the document.
#pragma once

#include "exchange/exchangefile.h"
#include "imilib/tagid.h"
#include "platform/result.h"

#include <memory>
#include <vector>

class TiXmlDocument;

namespace IMILib {
class CImiImage;
}

// The deepest nesting of elements that an imported document may have: the parser recurses once
// per level, and a document nested some thousands deep would overflow the stack.
inline constexpr int kMaxXmlNesting = 256;

// The XML document of an import: read, checked and parsed once, then applied to each image.
class CXmlExchangeDocument : public CExchangeDocument
{
public:
    CXmlExchangeDocument();
    ~CXmlExchangeDocument() override;

    // IMI_E_BADDOCUMENT when the file is not well-formed XML, is nested deeper than
    // kMaxXmlNesting elements (found before parsing) or has another root than "ExifExport".
    HRESULT Load(const char* path) override;
    // Applies the records of "ExifInfo" and "IptcInfo" (CImiMetadata::ImportXml) to the image's
    // own collection; records that cannot be used are passed over.
    HRESULT ApplyTo(IMILib::CImiImage* image) const override;

private:
    std::unique_ptr<TiXmlDocument> m_document;
};

// Writes the document of the image's whole collection at path, replacing any file there. An
// image without collection gives three empty sections. S_OK, or the code of the file's failure.
HRESULT ExportXmlFile(IMILib::CImiImage* image, const char* path);

// The same with only the chosen tags. A chosen tag that the collection lacks is added to it as
// an item without value, and gives a record with count "0" and no "Value".
HRESULT ExportXmlFileTags(IMILib::CImiImage* image, const char* path, std::vector<IMILib::TagId> tagIds);

// Loads the document at path and applies it to the image's own collection, as
// CXmlExchangeDocument does for one image. S_OK when that set an item, S_FALSE when it set none.
// With nothing changed: IMI_E_NOMETADATA when the image has no collection, the file's code when it
// cannot be read, IMI_E_BADDOCUMENT when it holds no XML exchange document.
HRESULT ImportXmlFile(IMILib::CImiImage* image, const char* path);
