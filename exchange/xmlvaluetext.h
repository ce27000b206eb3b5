// The value texts of the XML document, which is UTF-8, and the bytes that items hold. IPTC
// texts of an image whose CodedCharacterSet (1:90) is ESC % G are UTF-8, and so are EXIF texts
// from most software today: such texts pass as they are. Every other text is in the ANSI code
// page and is converted.
#pragma once

#include "imilib/metadata.h"
#include "imilib/tagid.h"

#include <string_view>

namespace IMILib {

// Whether a value of the IPTC CodedCharacterSet declares UTF-8 (the bytes ESC % G).
bool IsUtf8Designation(const CImiVar& value);

// Whether the collection's IPTC CodedCharacterSet declares UTF-8.
bool DeclaresUtf8Iptc(const CImiMetadata& metadata);

// Whether an EXIF item's bytes are UTF-8 that an ANSI text could not be mistaken for: well-formed
// and holding a byte above 0x7F.
bool HoldsUtf8(std::string_view text);

// Whether a document's text holds a character that the ANSI code page lacks (ill-formed parts
// are no such characters).
bool NeedsUtf8(std::string_view xmlText);

// The document's text for the value text of an item of id in a collection whose IPTC is UTF-8
// or not: IPTC texts under ESC % G and well-formed UTF-8 EXIF texts as they are, the others
// from the ANSI code page. False when an IPTC text declared UTF-8 is not well-formed.
bool ValueTextToXml(TagId id, const CStringA& text, bool utf8Iptc, CStringA& out);

// The bytes for an item of id from the document's text: UTF-8 for IPTC when utf8Iptc, and for
// EXIF when the item held UTF-8 before (loadedUtf8, see HoldsUtf8) or the text holds a character
// that the ANSI code page lacks; otherwise the ANSI code page. Ill-formed parts of the text
// become U+FFFD in UTF-8 and '?' in the ANSI code page. False when the conversion fails.
bool ValueTextFromXml(TagId id, std::string_view xmlText, bool utf8Iptc, bool loadedUtf8, CStringA& out);

}  // namespace IMILib
