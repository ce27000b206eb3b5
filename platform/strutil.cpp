/*
 * Formats, compares and trims 8-bit texts. FormatStringV does the formatting for both variadic
 * functions. The comparisons come down to CompareNoCase over ASCII-folded bytes, and NoCaseHash
 * folds the same way, so texts that are equal without case hash alike. The case and trim functions
 * change the text they are given and return a reference to it, so calls can be nested.
 */
#include "platform/strutil.h"

#include <cstdio>

CStringA FormatStringV(const char* format, va_list args)
{
    // vsnprintf uses up the list it reads, so the measuring pass runs on a copy and args stays
    // fresh for the writing pass.
    va_list measure;
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    // A negative length is a formatting error; it gives the same empty text as a format that
    // produces nothing.
    if (length <= 0)
        return CStringA();
    CStringA out(static_cast<std::size_t>(length), '\0');
    // The string's own terminator takes vsnprintf's closing zero.
    std::vsnprintf(out.data(), out.size() + 1, format, args);
    return out;
}

CStringA FormatString(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    CStringA out = FormatStringV(format, args);
    va_end(args);
    return out;
}

void AppendFormat(CStringA& out, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    out += FormatStringV(format, args);
    va_end(args);
}

CStringA& MakeLower(CStringA& text)
{
    for (char& c : text)
        c = ToLowerAscii(c);
    return text;
}

CStringA& MakeUpper(CStringA& text)
{
    for (char& c : text)
        c = ToUpperAscii(c);
    return text;
}

int CompareNoCase(std::string_view a, std::string_view b)
{
    const std::size_t common = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < common; ++i) {
        const auto x = static_cast<unsigned char>(ToLowerAscii(a[i]));
        const auto y = static_cast<unsigned char>(ToLowerAscii(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    // With no difference in the common part the shorter text sorts first: "Ab" against "abc"
    // compares two bytes, then gives -1.
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool EqualsNoCase(std::string_view a, std::string_view b) { return a.size() == b.size() && CompareNoCase(a, b) == 0; }

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size() && EqualsNoCase(text.substr(text.size() - suffix.size()), suffix);
}

std::size_t NoCaseHash::operator()(std::string_view text) const
{
    // FNV-1a over the folded bytes.
    std::size_t hash = 14695981039346656037ull;
    for (char c : text) {
        hash ^= static_cast<unsigned char>(ToLowerAscii(c));
        hash *= 1099511628211ull;
    }
    return hash;
}

CStringA& TrimLeft(CStringA& text)
{
    std::size_t i = 0;
    while (i < text.size() && IsAsciiSpace(text[i]))
        ++i;
    text.erase(0, i);
    return text;
}

CStringA& TrimRight(CStringA& text)
{
    std::size_t end = text.size();
    while (end > 0 && IsAsciiSpace(text[end - 1]))
        --end;
    text.resize(end);
    return text;
}

// The right end goes first, so that TrimLeft has fewer bytes to shift.
CStringA& Trim(CStringA& text) { return TrimLeft(TrimRight(text)); }
