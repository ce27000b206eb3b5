// Code-page conversions: the ANSI code page is Windows-1252 from a built-in table (not iconv,
// whose CP1252 rejects 0x81 and the other four bytes that Windows passes through).
#pragma once

#include "platform/result.h"
#include "platform/strings.h"
#include "platform/wintypes.h"

#include <string_view>

constexpr UINT CP_ACP = 0;
constexpr UINT CP_WINDOWS_1252 = 1252;
constexpr UINT CP_UTF8 = 65001;

// Every byte has a character: 0x81, 0x8D, 0x8F, 0x90 and 0x9D stand for U+0081 and so on.
CStringW Cp1252ToUtf16(std::string_view text);
// A character that Windows-1252 lacks, an unpaired surrogate included, becomes '?'.
CStringA Utf16ToCp1252(std::u16string_view text);
// Each ill-formed part of the input (a stray or missing continuation byte, an overlong form,
// a surrogate, a code point above U+10FFFF) becomes U+FFFD.
CStringW Utf8ToUtf16(std::string_view text);
// Whether text is well-formed UTF-8 by the rules of Utf8ToUtf16 (the empty text is).
bool IsValidUtf8(std::string_view text);
// Whether Windows-1252 holds every character of text (an unpaired surrogate it does not).
bool FitsCp1252(std::u16string_view text);
// An unpaired surrogate becomes U+FFFD.
CStringA Utf16ToUtf8(std::u16string_view text);

// The Windows calls over the conversions above, for CP_ACP, 1252 and CP_UTF8 (flags must be 0).
// A source length of -1 takes the text up to and including its terminator. With an output
// size of 0 they give the length needed; else the count written, or 0 when it does not fit,
// for another code page, a null source or a length below -1.
int MultiByteToWideChar(UINT codePage, DWORD flags, const char* source, int sourceLength, char16_t* output,
                        int outputSize);
int WideCharToMultiByte(UINT codePage, DWORD flags, const char16_t* source, int sourceLength, char* output,
                        int outputSize, const char* defaultChar = nullptr, int* usedDefaultChar = nullptr);
