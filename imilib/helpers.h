// Free helpers of the metadata layer: numbers, byte order, path texts, code pages and the
// texts of dates and date shifts.
#pragma once

#include "platform/oledate.h"
#include "platform/strings.h"

#include <cstdint>
#include <vector>

namespace IMILib {

struct ImiRational;  // imilib/varrational.h

// Byte-order codes: 2 is big-endian, every other value little-endian.
constexpr std::uint32_t kLittleEndian = 1;
constexpr std::uint32_t kBigEndian = 2;

// ---- Numbers ----

// The logarithm of b to the base a.
double LogBase(double a, double b);
// value x 10^decimals rounded (a dropped fraction of exactly one half rounds down) over
// 10^decimals, not reduced. NaN, infinities and products of 2^63 or more give a numerator of 0.
ImiRational& DoubleToRational(ImiRational& out, double value, int decimals);
// Byte (index mod 4) of value, 0 the lowest.
std::uint32_t GetByteOf(std::uint32_t value, std::uint32_t index);

// ---- Byte order ----
// The pointers need no alignment.

void SwapBytes16(std::uint16_t& value);
void SwapBytes32(std::uint32_t& value);
std::uint16_t GetUInt16(const std::uint16_t* p, std::uint32_t byteOrder);
std::uint32_t GetUInt32(const std::uint32_t* p, std::uint32_t byteOrder);
void PutUInt16(std::uint16_t* p, std::uint16_t value, std::uint32_t byteOrder);
void PutUInt32(std::uint32_t* p, std::uint32_t value, std::uint32_t byteOrder);

// ---- Texts ----

// The text after the last "." of path; empty when there is none or it is the first character.
CStringA& GetFileExtension(CStringA& out, const CStringA& path);
// The highest index whose character is one of set, index 0 included; -1 when none.
int FindLastOf(const char* text, const char* set);

// Reads "%4d:%2d:%2d %2d:%2d:%2d". Fewer than six numbers: false, out unchanged; else out is
// set from them and the result says whether that date exists (out is invalid when not).
bool ParseExifDateTime(const char* text, COleDateTime& out);
// "YYYY:MM:DD HH:MM:SS"; each field of an invalid date reads as -1.
bool FormatExifDateTime(const COleDateTime& date, CStringA& out);

// ---- Code pages ----
// Each returns true on success and leaves its output unchanged on failure. The ANSI code page
// is Windows-1252 ('?' for a character it lacks); invalid UTF-8 gives U+FFFD. Texts converted
// with their terminator end at their first zero character.

bool AnsiToWide(const CStringA& text, CStringW& out);
bool WideToAnsi(const CStringW& text, CStringA& out);
// Exactly length bytes, which need no terminator.
bool Utf8ToWide(const char* data, int length, CStringW& out);
// The UTF-8 bytes followed by one zero byte.
bool WideToUtf8(const CStringW& text, std::vector<char>& out);
bool AnsiToUtf8(const CStringA& text, std::vector<char>& out);
bool Utf8ToAnsi(const char* data, int length, CStringA& out);
bool Utf8ArrayToWide(const std::vector<char>& data, CStringW& out);
bool Utf8ArrayToAnsi(const std::vector<char>& data, CStringA& out);

// ---- Date texts ----

// The platform's date-and-time text; "Invalid DateTime" for an invalid date, "" for a null one.
bool FormatDateTimeText(const COleDateTime& date, CStringA& out);
// The platform's reading of text; on failure out is invalid with the value 0 when the text
// holds no date and -1 when it holds one that does not exist.
bool ParseDateTimeText(const CStringA& text, COleDateTime& out);
// sign '+' gives "+ D / HH:MM:SS", '-' "- D / HH:MM:SS"; any other sign leaves out unchanged.
bool FormatShiftText(const COleDateTimeSpan& span, std::uint32_t sign, CStringA& out);
// Reads "%c%d%/%2d:%2d:%2d" (the sign is the first character, whatever it is); false with
// span and sign unchanged unless all six fields are read.
bool ParseShiftText(const CStringA& text, COleDateTimeSpan& span, std::uint32_t& sign);

}  // namespace IMILib
