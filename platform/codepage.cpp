#include "platform/codepage.h"

#include <cstring>

namespace {

// Windows-1252 bytes 0x80 to 0x9F; the rest of the page equals Latin-1.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
};

constexpr char16_t kReplacement = 0xFFFD;

char16_t Cp1252Char(unsigned char byte)
{
    return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : static_cast<char16_t>(byte);
}

// The byte of a code point, or -1 when the page lacks it.
int Cp1252Byte(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<int>(c);
    for (int i = 0; i < 32; ++i) {
        if (kHighControls[i] == c)
            return 0x80 + i;
    }
    return -1;
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Walks UTF-16 by code point; an unpaired surrogate comes as itself (0xD800 to 0xDFFF).
template <class Visit>
void ForEachCodePoint(std::u16string_view text, Visit&& visit)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            visit(0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else {
            visit(static_cast<char32_t>(c));
        }
    }
}

void AppendUtf16(CStringW& out, char32_t c)
{
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (c >> 10));
        out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
}

struct Utf8Step
{
    std::size_t next;  // the index after the sequence, or after the ill-formed part
    char32_t c;        // the code point; kReplacement for an ill-formed part
    bool wellFormed;
};

// The sequence that starts at i. An ill-formed part is its lead byte with the continuation
// bytes that still fitted, so that the byte that broke it starts anew. The range that the
// first continuation byte must fall in excludes overlong forms, surrogates and code points
// above U+10FFFF.
Utf8Step DecodeUtf8(std::string_view text, std::size_t i)
{
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80)
        return {i + 1, lead, true};
    int trailing = 0;
    char32_t c = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        trailing = 1;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        trailing = 2;
        c = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        trailing = 3;
        c = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return {i + 1, kReplacement, false};
    }
    std::size_t j = i + 1;
    for (int k = 0; k < trailing; ++k, ++j) {
        if (j >= text.size())
            return {j, kReplacement, false};
        const unsigned char next = static_cast<unsigned char>(text[j]);
        if (next < (k == 0 ? low : 0x80) || next > (k == 0 ? high : 0xBF))
            return {j, kReplacement, false};
        c = (c << 6) | (next & 0x3F);
    }
    return {j, c, true};
}

CStringA ToCp1252(std::u16string_view text, char substitute, bool& substituted)
{
    CStringA out;
    out.reserve(text.size());
    substituted = false;
    ForEachCodePoint(text, [&](char32_t c) {
        const int byte = Cp1252Byte(c);
        substituted = substituted || byte < 0;
        out += byte < 0 ? substitute : static_cast<char>(byte);
    });
    return out;
}

bool KnownCodePage(UINT codePage) { return codePage == CP_ACP || codePage == CP_WINDOWS_1252 || codePage == CP_UTF8; }

// Copies a converted text into the caller's buffer the way the Windows calls report it.
template <class Char>
int Deliver(const std::basic_string<Char>& converted, Char* output, int outputSize)
{
    if (converted.size() > 0x7FFFFFFF)
        return 0;
    const int length = static_cast<int>(converted.size());
    if (outputSize == 0)
        return length;
    if (!output || outputSize < length)
        return 0;
    std::memcpy(output, converted.data(), converted.size() * sizeof(Char));
    return length;
}

}  // namespace

CStringW Cp1252ToUtf16(std::string_view text)
{
    CStringW out;
    out.reserve(text.size());
    for (char byte : text)
        out += Cp1252Char(static_cast<unsigned char>(byte));
    return out;
}

CStringA Utf16ToCp1252(std::u16string_view text)
{
    bool substituted = false;
    return ToCp1252(text, '?', substituted);
}

CStringW Utf8ToUtf16(std::string_view text)
{
    CStringW out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Step step = DecodeUtf8(text, i);
        AppendUtf16(out, step.c);
        i = step.next;
    }
    return out;
}

bool IsValidUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Step step = DecodeUtf8(text, i);
        if (!step.wellFormed)
            return false;
        i = step.next;
    }
    return true;
}

bool FitsCp1252(std::u16string_view text)
{
    bool fits = true;
    ForEachCodePoint(text, [&](char32_t c) { fits = fits && Cp1252Byte(c) >= 0; });
    return fits;
}

CStringA Utf16ToUtf8(std::u16string_view text)
{
    CStringA out;
    out.reserve(text.size());
    ForEachCodePoint(text, [&](char32_t c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            c = kReplacement;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    });
    return out;
}

int MultiByteToWideChar(UINT codePage, DWORD flags, const char* source, int sourceLength, char16_t* output,
                        int outputSize)
{
    if (!KnownCodePage(codePage) || flags != 0 || !source || sourceLength < -1 || outputSize < 0)
        return 0;
    const std::size_t length = sourceLength == -1 ? std::strlen(source) + 1 : static_cast<std::size_t>(sourceLength);
    const std::string_view text(source, length);
    return Deliver(codePage == CP_UTF8 ? Utf8ToUtf16(text) : Cp1252ToUtf16(text), output, outputSize);
}

int WideCharToMultiByte(UINT codePage, DWORD flags, const char16_t* source, int sourceLength, char* output,
                        int outputSize, const char* defaultChar, int* usedDefaultChar)
{
    if (!KnownCodePage(codePage) || flags != 0 || !source || sourceLength < -1 || outputSize < 0)
        return 0;
    // As on Windows, UTF-8 takes no default character.
    if (codePage == CP_UTF8 && (defaultChar || usedDefaultChar))
        return 0;
    std::size_t length = 0;
    if (sourceLength == -1) {
        while (source[length] != 0)
            ++length;
        ++length;
    } else {
        length = static_cast<std::size_t>(sourceLength);
    }
    const std::u16string_view text(source, length);
    if (codePage == CP_UTF8)
        return Deliver(Utf16ToUtf8(text), output, outputSize);

    bool substituted = false;
    const CStringA converted = ToCp1252(text, defaultChar ? *defaultChar : '?', substituted);
    if (usedDefaultChar)
        *usedDefaultChar = substituted ? 1 : 0;
    return Deliver(converted, output, outputSize);
}
