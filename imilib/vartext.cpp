/*
 * Keeps metadata texts as 8-bit strings and turns them into raw bytes, display strings and copies.
 * The plain texts share one template, which cuts raw input at its first zero byte. The user
 * comment stores its text without the 8-byte character code; the flag that ReadRaw sets and the
 * text itself decide between ASCII and UTF-16, and count, size and written bytes all follow that
 * decision. The array holds a list of strings, gets none of them from raw bytes and joins them for
 * display. The text writers refuse a buffer smaller than GetSize, so ask for the size first.
 */
#include "imilib/vartext.h"

#include "imilib/helpers.h"
#include "platform/codepage.h"

#include <algorithm>
#include <cstring>

namespace IMILib {

IMI_IMPLEMENT_CLASS(CImiVarAscii, CImiVar)
IMI_IMPLEMENT_CLASS(CImiVarXmpText, CImiVar)
IMI_IMPLEMENT_CLASS(CImiVarExifComment, CImiVar)
IMI_IMPLEMENT_CLASS(CImiVarXmpArray, CImiVar)

namespace {

// Letters A to Z fold to lower case; every other byte compares by its unsigned value.
int CompareNoCase(const CStringA& a, const CStringA& b)
{
    // The cast to unsigned char comes first because plain char may be signed, and bytes from 0x80
    // up would then sort before the letters. 'Q' (0x51) folds to 0x71.
    auto fold = [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 'A' && u <= 'Z' ? u + ('a' - 'A') : u;
    };
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned x = fold(a[i]);
        const unsigned y = fold(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    // When one text is the beginning of the other, the shorter sorts first: "Foo" against "foobar"
    // gives -1.
    return a.size() < b.size() ? -1 : 1;
}

// The bytes of data up to its first zero byte, at most length of them.
CStringA TextUpToZero(const char* data, std::size_t length)
{
    // Without a zero byte memchr gives null and the whole length is taken, so data needs no
    // terminator and is not read past length.
    const void* zero = std::memchr(data, 0, length);
    return CStringA(data, zero ? static_cast<const char*>(zero) - data : length);
}

// A max of 0 or less means no limit, which ToShortString relies on. The limit counts bytes:
// "Canon" with max 3 gives "Can".
CStringA Prefix(const CStringA& text, int max)
{
    if (max <= 0 || static_cast<std::size_t>(max) >= text.size())
        return text;
    return text.substr(0, static_cast<std::size_t>(max));
}

constexpr char kAsciiCode[8] = {'A', 'S', 'C', 'I', 'I', 0, 0, 0};
constexpr char kJisCode[8] = {'J', 'I', 'S', 0, 0, 0, 0, 0};
constexpr char kUnicodeCode[8] = {'U', 'N', 'I', 'C', 'O', 'D', 'E', 0};
// A second spelling that ReadRaw accepts; WriteRaw puts out the upper-case one.
constexpr char kUnicodeCodeMixed[8] = {'U', 'n', 'i', 'c', 'o', 'd', 'e', 0};

}  // namespace

template <class Derived, std::uint16_t Code>
void CImiVarText<Derived, Code>::SetText(const char* text, std::uint32_t length)
{
    if (!text)
        m_text.clear();
    else
        m_text = length == 0 ? CStringA(text) : TextUpToZero(text, length);
}

template <class Derived, std::uint16_t Code>
bool CImiVarText<Derived, Code>::SetAt(char c, int index)
{
    // The text is never lengthened here: an index equal to the count is refused, so an empty text
    // takes no character at all.
    if (index < 0 || index >= GetCount())
        return false;
    m_text[static_cast<std::size_t>(index)] = c;
    return true;
}

template <class Derived, std::uint16_t Code>
bool CImiVarText<Derived, Code>::IsValid() const
{
    return IsValidBase();
}

template <class Derived, std::uint16_t Code>
CImiVarPtr CImiVarText<Derived, Code>::Clone() const
{
    CImiPtr<Derived> copy = Derived::CreateInstance();
    copy->CopyFrom(static_cast<const Derived&>(*this));
    return copy;
}

template <class Derived, std::uint16_t Code>
void CImiVarText<Derived, Code>::CopyTo(CImiVarPtr& target) const
{
    // A target of the same class is overwritten in place, so whoever else points to that object
    // sees the new text. A null target or one of another class is replaced by a new object.
    if (target && IsOfClass(target.Get(), Derived::s_classDescriptor))
        static_cast<Derived*>(target.Get())->CopyFrom(static_cast<const Derived&>(*this));
    else
        target = Clone();
}

template <class Derived, std::uint16_t Code>
int CImiVarText<Derived, Code>::GetCount() const
{
    return static_cast<int>(m_text.size());
}

template <class Derived, std::uint16_t Code>
int CImiVarText<Derived, Code>::GetSize() const
{
    return GetCount() * static_cast<int>(GetTypeSize(Code));
}

template <class Derived, std::uint16_t Code>
int CImiVarText<Derived, Code>::Compare(const CImiVar& other) const
{
    // A value of another class gives 0, the same answer as an equal text, so 0 alone does not
    // prove that two values match.
    if (!IsOfClass(&other, Derived::s_classDescriptor))
        return 0;
    return CompareNoCase(m_text, static_cast<const Derived&>(other).GetText());
}

template <class Derived, std::uint16_t Code>
bool CImiVarText<Derived, Code>::GetUInt(std::uint32_t* out, int index) const
{
    if (index < 0 || index >= GetCount())
        return false;
    // The character is signed: a byte of 0x80 or more comes out sign-extended.
    *out = static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(GetAt(index))));
    return true;
}

template <class Derived, std::uint16_t Code>
bool CImiVarText<Derived, Code>::SetUInt(std::uint32_t value, int index)
{
    // Only the low 8 bits are stored: 0x141 becomes 0x41, the letter A. SetAt checks the index.
    return SetAt(static_cast<char>(value & 0xFF), index);
}

template <class Derived, std::uint16_t Code>
bool CImiVarText<Derived, Code>::ReadRaw(const void* data, int size, int count, int)
{
    // The test is against the text's own length for the XMP text too, whose component size
    // of 0 would let any size pass and the read run past the data.
    if (!data || count < 0 || size < count)
        return false;
    // The terminator and whatever follows it are dropped: the 6 bytes of "Canon" and its zero
    // leave a text of 5, and GetCount then says 5.
    m_text = TextUpToZero(static_cast<const char*>(data), static_cast<std::size_t>(count));
    return true;
}

template <class Derived, std::uint16_t Code>
bool CImiVarText<Derived, Code>::WriteRaw(void* buffer, int size, int) const
{
    // An XMP text has size 0, so a buffer of 0 bytes passes and nothing is copied. No terminator
    // is added for either class.
    if (!buffer || size < GetSize())
        return false;
    std::memcpy(buffer, m_text.data(), static_cast<std::size_t>(GetSize()));
    return true;
}

template <class Derived, std::uint16_t Code>
bool CImiVarText<Derived, Code>::ToString(CStringA& out, int max) const
{
    out = Prefix(m_text, max);
    return true;
}

template <class Derived, std::uint16_t Code>
bool CImiVarText<Derived, Code>::FromString(const CStringA& text, int max)
{
    m_text = Prefix(text, max);
    return true;
}

template <class Derived, std::uint16_t Code>
bool CImiVarText<Derived, Code>::ToShortString(CStringA& out) const
{
    return ToString(out, 0);
}

// The member bodies live in this source file, so the header's extern declarations depend on these
// two lines. Another pair of class and code needs its own line in both places.
template class CImiVarText<CImiVarAscii, kTypeAscii>;
template class CImiVarText<CImiVarXmpText, kTypeXmpText>;

CImiPtr<CImiVarAscii> CImiVarAscii::CreateInstance()
{
    return CImiPtr<CImiVarAscii>(new CImiVarAscii);
}

CImiPtr<CImiVarXmpText> CImiVarXmpText::CreateInstance()
{
    return CImiPtr<CImiVarXmpText>(new CImiVarXmpText);
}

// ---- user comment

CImiPtr<CImiVarExifComment> CImiVarExifComment::CreateInstance()
{
    return CImiPtr<CImiVarExifComment>(new CImiVarExifComment);
}

bool CImiVarExifComment::IsValid() const
{
    return IsValidBase();  // the code alone makes the count at least 8
}

CImiVarPtr CImiVarExifComment::Clone() const
{
    CImiPtr<CImiVarExifComment> copy = CreateInstance();
    // CopyFrom only ever turns the Unicode flag on. The new object starts with it off, so the
    // clone ends up with exactly this comment's flag.
    copy->CopyFrom(*this);
    return copy;
}

void CImiVarExifComment::CopyTo(CImiVarPtr& target) const
{
    if (target && IsOfClass(target.Get(), s_classDescriptor))
        static_cast<CImiVarExifComment*>(target.Get())->CopyFrom(*this);
    else
        target = Clone();
}

namespace {

bool IsNonAsciiUtf8(const CStringA& text)
{
    // Pure ASCII has the same bytes in both encodings and proves nothing, so it gives false, as
    // does the empty text. The bytes C3 A9 give true, a lone E9 gives false.
    return !std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }) &&
           IsValidUtf8(text);
}

}  // namespace

// A text that 1252 can hold stays in it, so that the page shows what it always showed.
bool CImiVarExifComment::HoldsBeyondAnsi(CStringW* wide) const
{
    if (!IsNonAsciiUtf8(m_text))
        return false;
    CStringW units = Utf8ToUtf16(m_text);
    // An accented Latin letter stored as UTF-8 gets this far but fits the code page, so the answer
    // is false; Cyrillic letters do not fit and give true.
    if (FitsCp1252(units))
        return false;
    // The units are handed out only with a true answer; otherwise the caller's string stays as it
    // was, and Units starts from an empty one.
    if (wide)
        *wide = std::move(units);
    return true;
}

// A Unicode comment's text is UTF-8 whenever it reads as UTF-8: an import hands over UTF-8 for
// an item that held it (see ReadRaw), though Windows-1252 could hold the characters.
bool CImiVarExifComment::TextIsUtf8(CStringW* wide) const
{
    if (HoldsBeyondAnsi(wide))
        return true;
    // Here the flag decides how equal bytes are read: C3 A9 is one letter in a comment read as
    // UTF-16, but two code page characters in any other.
    if (!m_unicode || !IsNonAsciiUtf8(m_text))
        return false;
    if (wide)
        *wide = Utf8ToUtf16(m_text);
    return true;
}

// The UTF-16 units written under the Unicode code.
CStringW CImiVarExifComment::Units() const
{
    CStringW wide;
    if (!TextIsUtf8(&wide))
        AnsiToWide(m_text, wide);
    return wide;
}

int CImiVarExifComment::GetCount() const
{
    // Each UTF-16 unit takes 2 bytes after the 8 of the code, so "Hi" counts 12 in a Unicode
    // comment and 10 in an ASCII one. The text is converted anew on every call.
    if (IsUnicode())
        return static_cast<int>(Units().size() * 2) + 8;
    return static_cast<int>(m_text.size()) + 8;
}

int CImiVarExifComment::GetSize() const
{
    return GetCount();
}

int CImiVarExifComment::Compare(const CImiVar& other) const
{
    if (!IsOfClass(&other, s_classDescriptor))
        return 0;
    // The stored bytes are compared and the flag is ignored, so the same accented letter differs
    // when one comment holds it as UTF-8 and the other in the code page.
    return CompareNoCase(m_text, static_cast<const CImiVarExifComment&>(other).m_text);
}

bool CImiVarExifComment::GetUInt(std::uint32_t*, int) const
{
    return false;
}

bool CImiVarExifComment::SetUInt(std::uint32_t, int)
{
    return false;
}

bool CImiVarExifComment::ReadRaw(const void* data, int size, int count, int)
{
    // A count below the code's 8 bytes would leave a negative length for the text.
    if (!data || count < 8 || size < count)
        return false;
    const auto* bytes = static_cast<const char*>(data);
    const char* body = bytes + 8;
    const auto bodySize = static_cast<std::size_t>(count - 8);

    // Only the five letters are compared, so the three padding bytes may hold anything.
    if (std::memcmp(bytes, kAsciiCode, 5) == 0) {
        m_text = TextUpToZero(body, bodySize);
        m_unicode = false;
        return true;
    }
    // The body is not decoded. The fixed message becomes the text, and count, size and a later
    // write go by it.
    if (std::memcmp(bytes, kJisCode, 8) == 0) {
        m_text = "Unsupported JIS string";
        m_unicode = false;
        return true;
    }
    if (std::memcmp(bytes, kUnicodeCode, 8) == 0 || std::memcmp(bytes, kUnicodeCodeMixed, 8) == 0) {
        // Little-endian units whatever the byte order; an odd last byte is a unit's low byte.
        CStringW wide;
        // A zero unit ends the text: 41 00 42 00 00 00 43 00 gives "AB". With an odd length, 41 00
        // 42 gives "AB" too.
        for (std::size_t i = 0; i < bodySize; i += 2) {
            const auto low = static_cast<unsigned char>(body[i]);
            const auto high = i + 1 < bodySize ? static_cast<unsigned char>(body[i + 1]) : 0u;
            const auto unit = static_cast<char16_t>(low | high << 8);
            if (unit == 0)
                break;
            wide += unit;
        }
        // Windows-1252 bytes that read as UTF-8 would be taken for it: such a text stays UTF-8.
        CStringA ansi;
        // Example: the units 00C3 00A9 fit Windows-1252 as the bytes C3 A9, which would read back
        // as a single letter. They are therefore kept as the UTF-8 bytes C3 83 C2 A9.
        if (!FitsCp1252(wide))
            m_text = Utf16ToUtf8(wide);
        else if (WideToAnsi(wide, ansi))  // a failed conversion keeps the former text
            m_text = IsNonAsciiUtf8(ansi) ? Utf16ToUtf8(wide) : std::move(ansi);
        // Set even for plain ASCII letters, so that the comment is written back as UTF-16.
        m_unicode = true;
        return true;
    }
    // Under any other code the former text and flag stay untouched.
    return false;
}

bool CImiVarExifComment::WriteRaw(void* buffer, int size, int) const
{
    if (!buffer || size < GetSize())
        return false;
    auto* bytes = static_cast<char*>(buffer);
    if (!IsUnicode()) {
        std::memcpy(bytes, kAsciiCode, 8);
        std::memcpy(bytes + 8, m_text.data(), m_text.size());
        return true;
    }
    std::memcpy(bytes, kUnicodeCode, 8);
    const CStringW wide = Units();
    for (std::size_t i = 0; i < wide.size(); ++i) {
        // The low byte goes first, whatever byte order the caller passes: unit 20AC is written as
        // AC 20, matching ReadRaw.
        bytes[8 + 2 * i] = static_cast<char>(wide[i] & 0xFF);
        bytes[9 + 2 * i] = static_cast<char>(wide[i] >> 8);
    }
    return true;
}

bool CImiVarExifComment::ToString(CStringA& out, int max) const
{
    out = Prefix(m_text, max);
    return true;
}

bool CImiVarExifComment::FromString(const CStringA& text, int max)
{
    // The flag is left alone, so a comment read as UTF-16 stays Unicode after its text is
    // replaced.
    m_text = Prefix(text, max);
    return true;
}

bool CImiVarExifComment::ToShortString(CStringA& out) const
{
    CStringW wide;
    // UTF-8 has to be converted for display: C3 A9 in a Unicode comment comes out as the single
    // byte E9. Any other text already is in the code page or plain ASCII and passes unchanged.
    if (TextIsUtf8(&wide))
        return WideToAnsi(wide, out);
    return ToString(out, 0);
}

// ---- XMP array

CImiPtr<CImiVarXmpArray> CImiVarXmpArray::CreateInstance()
{
    return CImiPtr<CImiVarXmpArray>(new CImiVarXmpArray);
}

void CImiVarXmpArray::GetAt(CStringA& out, int index) const
{
    if (index >= 0 && index < GetCount())
        out = m_items[static_cast<std::size_t>(index)];
    else
        out.clear();
}

bool CImiVarXmpArray::SetAt(const CStringA& text, int index)
{
    // Only an existing item can be replaced; adding or removing items takes SetItems.
    if (index < 0 || index >= GetCount())
        return false;
    m_items[static_cast<std::size_t>(index)] = text;
    return true;
}

bool CImiVarXmpArray::IsValid() const
{
    return IsValidBase();  // never: code 16 is not a valid type code
}

CImiVarPtr CImiVarXmpArray::Clone() const
{
    CImiPtr<CImiVarXmpArray> copy = CreateInstance();
    copy->CopyFrom(*this);
    return copy;
}

void CImiVarXmpArray::CopyTo(CImiVarPtr& target) const
{
    if (target && IsOfClass(target.Get(), s_classDescriptor))
        static_cast<CImiVarXmpArray*>(target.Get())->CopyFrom(*this);
    else
        target = Clone();
}

int CImiVarXmpArray::GetCount() const
{
    return static_cast<int>(m_items.size());
}

int CImiVarXmpArray::GetSize() const
{
    // The size grows by 8 for each item however long its text is, so it says nothing about the
    // bytes the texts take.
    return GetCount() * 8;
}

int CImiVarXmpArray::Compare(const CImiVar&) const
{
    // Arrays have no order among themselves: 0 comes back even when the items differ.
    return 0;
}

bool CImiVarXmpArray::GetUInt(std::uint32_t*, int) const
{
    return false;
}

bool CImiVarXmpArray::SetUInt(std::uint32_t, int)
{
    return false;
}

bool CImiVarXmpArray::ReadRaw(const void*, int, int, int)
{
    return false;  // the items come through SetItems
}

bool CImiVarXmpArray::WriteRaw(void*, int, int) const
{
    return false;
}

bool CImiVarXmpArray::ToString(CStringA& out, int) const
{
    CStringA text;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        // The separator goes between items only: "a" and "b" give "a; b", and an empty array gives
        // the empty text. The limit argument is ignored.
        if (i > 0)
            text += "; ";
        text += m_items[i];
    }
    out = text;
    return true;
}

bool CImiVarXmpArray::FromString(const CStringA&, int)
{
    return true;  // XMP arrays are not edited as text
}

bool CImiVarXmpArray::ToShortString(CStringA& out) const
{
    return ToString(out, 0);
}

}  // namespace IMILib
