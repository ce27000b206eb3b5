/*
 * Converts value texts between the document's UTF-8 and the bytes of items, choosing the encoding
 * by the tag's family. DeclaresUtf8Iptc and HoldsUtf8 answer the questions that the conversions
 * take as flags, so that a text can go back in the encoding it came from.
 */
#include "exchange/xmlvaluetext.h"

#include "imilib/helpers.h"
#include "platform/codepage.h"

#include <algorithm>
#include <vector>

namespace IMILib {

namespace {

constexpr TagId kIptcCodedCharacterSet = MakeTagId(kFamilyIptc, 1, 90);
constexpr std::uint32_t kUtf8Designation[] = {0x1B, 0x25, 0x47};  // ESC % G

bool IsAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

bool IsUtf8Designation(const CImiVar& value)
{
    // The count comes first, so a longer value that merely begins with ESC % G is refused.
    if (value.GetCount() != static_cast<int>(std::size(kUtf8Designation)))
        return false;
    for (int i = 0; i < value.GetCount(); ++i) {
        std::uint32_t byte = 0;
        if (!value.GetUInt(&byte, i) || byte != kUtf8Designation[i])
            return false;
    }
    return true;
}

bool DeclaresUtf8Iptc(const CImiMetadata& metadata)
{
    const POSITION pos = metadata.FindItem(kIptcCodedCharacterSet);
    const CImiVarPtr value = pos ? metadata.GetItemAt(pos).GetValue() : nullptr;
    return value && IsUtf8Designation(*value);
}

bool HoldsUtf8(std::string_view text)
{
    // Pure ASCII has the same bytes in both encodings and so tells nothing about which one was
    // meant.
    return !IsAscii(text) && IsValidUtf8(text);
}

bool NeedsUtf8(std::string_view xmlText)
{
    // For example, C3 A9 (U+00E9) fits code page 1252 and gives false; D0 96 (U+0416) does not and
    // gives true.
    return !IsAscii(xmlText) && IsValidUtf8(xmlText) && !FitsCp1252(Utf8ToUtf16(xmlText));
}

bool ValueTextToXml(TagId id, const CStringA& text, bool utf8Iptc, CStringA& out)
{
    const std::uint32_t family = GetTagIdFamily(id);
    // Built from c_str, the view ends at the first NUL byte of text.
    const std::string_view bytes(text.c_str());
    if (family == kFamilyIptc && utf8Iptc) {
        // Read as ANSI it would come back as other bytes; left out, the record changes nothing.
        if (!IsValidUtf8(bytes))
            return false;
        out = CStringA(bytes);
        return true;
    }
    // An EXIF text that is not well-formed, such as a lone E9 byte, falls through to the ANSI
    // conversion.
    if (family == kFamilyExif && IsValidUtf8(bytes)) {
        out = CStringA(bytes);
        return true;
    }
    std::vector<char> utf8;
    if (!AnsiToUtf8(text, utf8))
        return false;
    out = CStringA(utf8.data());
    return true;
}

bool ValueTextFromXml(TagId id, std::string_view xmlText, bool utf8Iptc, bool loadedUtf8, CStringA& out)
{
    if (IsAscii(xmlText)) {
        out = CStringA(xmlText);
        return true;
    }
    const CStringW wide = Utf8ToUtf16(xmlText);
    const std::uint32_t family = GetTagIdFamily(id);
    // A character that the ANSI code page lacks would be lost there; an ill-formed part is no
    // such character.
    const bool utf8 = family == kFamilyIptc
                          ? utf8Iptc
                          : family == kFamilyExif && (loadedUtf8 || NeedsUtf8(xmlText));
    if (utf8) {
        out = Utf16ToUtf8(wide);
        return true;
    }
    return WideToAnsi(wide, out);
}

}  // namespace IMILib
