// Helpers for the 8-bit texts: printf-style formatting, comparisons that fold A-Z only (so
// that Windows-1252 letters above 0x7F compare as themselves in every locale), and trimming.
#pragma once

#include "platform/strings.h"

#include <cstdarg>
#include <cstddef>
#include <string_view>

// printf in the C locale into a text; embedded zero bytes (from "%c" of 0) are kept.
CStringA FormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
CStringA FormatStringV(const char* format, va_list args) __attribute__((format(printf, 1, 0)));
// Appends the formatted text to out.
void AppendFormat(CStringA& out, const char* format, ...) __attribute__((format(printf, 2, 3)));

constexpr char ToLowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char ToUpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
CStringA& MakeLower(CStringA& text);
CStringA& MakeUpper(CStringA& text);

// Negative, 0 or positive as a sorts before, with or after b; bytes compare unsigned.
int CompareNoCase(std::string_view a, std::string_view b);
bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
bool EndsWithNoCase(std::string_view text, std::string_view suffix);

// Hash and equality for maps whose keys compare without case.
struct NoCaseHash
{
    std::size_t operator()(std::string_view text) const;
};
struct NoCaseEqual
{
    bool operator()(std::string_view a, std::string_view b) const { return EqualsNoCase(a, b); }
};

// White space is blank, tab, line feed, carriage return, vertical tab and form feed.
constexpr bool IsAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
CStringA& TrimLeft(CStringA& text);
CStringA& TrimRight(CStringA& text);
CStringA& Trim(CStringA& text);
