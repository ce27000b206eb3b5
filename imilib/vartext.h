// The text values: EXIF and IPTC text (ascii, type 2), the EXIF user comment (type 7),
// and XMP simple properties (15) and arrays (16), which are never written back.
#pragma once

#include "imilib/var.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace IMILib {

// What CImiVarAscii and CImiVarXmpText share: one 8-bit text that may hold zero bytes.
// They differ only by their code, which makes an XMP text never valid and its raw size 0.
template <class Derived, std::uint16_t Code>
class CImiVarText : public CImiVar
{
public:
    const CStringA& GetText() const { return m_text; }
    // The first length bytes of text (length 0: up to its terminator), ending at a zero byte.
    void SetText(const char* text, std::uint32_t length = 0);
    // index must lie within the text.
    char GetAt(int index) const { return m_text[static_cast<std::size_t>(index)]; }
    bool SetAt(char c, int index);
    void CopyFrom(const Derived& other) { m_text = other.GetText(); }

    bool IsValid() const override;
    CImiVarPtr Clone() const override;
    void CopyTo(CImiVarPtr& target) const override;
    int GetCount() const override;
    int GetSize() const override;
    int Compare(const CImiVar& other) const override;
    bool GetUInt(std::uint32_t* out, int index) const override;
    bool SetUInt(std::uint32_t value, int index) override;
    bool ReadRaw(const void* data, int size, int count, int byteOrder) override;
    bool WriteRaw(void* buffer, int size, int byteOrder) const override;
    bool ToString(CStringA& out, int max) const override;
    bool FromString(const CStringA& text, int max) override;
    bool ToShortString(CStringA& out) const override;

protected:
    CImiVarText() : CImiVar(CImiVarType(Code)) {}
    // count copies of c: a new value of a tag with a minimum count starts as that many zeros.
    CImiVarText(std::uint32_t count, char c) : CImiVarText() { m_text.assign(count, c); }
    CImiVarText(const char* text, std::uint32_t length) : CImiVarText() { SetText(text, length); }
    CImiVarText(const CImiVarText&) = default;

private:
    CStringA m_text;
};

class CImiVarAscii final : public CImiVarText<CImiVarAscii, kTypeAscii>
{
    IMI_DECLARE_CLASS()

public:
    CImiVarAscii() = default;
    CImiVarAscii(std::uint32_t count, char c) : CImiVarText(count, c) {}
    CImiVarAscii(const char* text, std::uint32_t length) : CImiVarText(text, length) {}

    static CImiPtr<CImiVarAscii> CreateInstance();
};

class CImiVarXmpText final : public CImiVarText<CImiVarXmpText, kTypeXmpText>
{
    IMI_DECLARE_CLASS()

public:
    CImiVarXmpText() = default;
    CImiVarXmpText(std::uint32_t count, char c) : CImiVarText(count, c) {}
    CImiVarXmpText(const char* text, std::uint32_t length) : CImiVarText(text, length) {}

    static CImiPtr<CImiVarXmpText> CreateInstance();
};

extern template class CImiVarText<CImiVarAscii, kTypeAscii>;
extern template class CImiVarText<CImiVarXmpText, kTypeXmpText>;

// The EXIF user comment: an 8-byte character code and the text. Read as ASCII, JIS (not
// supported) or little-endian UTF-16. The text is in the ANSI code page, or in UTF-8 when it holds
// a character that the code page lacks; the text of a comment read as UTF-16 is UTF-8 whenever it
// reads as UTF-8. Such a text, and any text of a comment that was read as UTF-16, is written as
// little-endian UTF-16 under the Unicode code, every other one under the ASCII code. A comment
// keeps the Unicode code when another comment's text is copied into it.
class CImiVarExifComment final : public CImiVar
{
    IMI_DECLARE_CLASS()

public:
    CImiVarExifComment() : CImiVar(CImiVarType(kTypeUndefined)) {}
    CImiVarExifComment(const CImiVarExifComment&) = default;

    static CImiPtr<CImiVarExifComment> CreateInstance();

    const CStringA& GetText() const { return m_text; }
    void SetText(const char* text) { m_text = text ? text : ""; }
    void CopyFrom(const CImiVarExifComment& other)
    {
        m_text = other.m_text;
        m_unicode = m_unicode || other.m_unicode;
    }
    bool IsUnicode() const { return m_unicode || HoldsBeyondAnsi(); }

    bool IsValid() const override;
    CImiVarPtr Clone() const override;
    void CopyTo(CImiVarPtr& target) const override;
    int GetCount() const override;
    int GetSize() const override;
    int Compare(const CImiVar& other) const override;
    bool GetUInt(std::uint32_t* out, int index) const override;
    bool SetUInt(std::uint32_t value, int index) override;
    bool ReadRaw(const void* data, int size, int count, int byteOrder) override;
    bool WriteRaw(void* buffer, int size, int byteOrder) const override;
    bool ToString(CStringA& out, int max) const override;
    bool FromString(const CStringA& text, int max) override;
    // The text in the ANSI code page, '?' for a character that it lacks.
    bool ToShortString(CStringA& out) const override;

private:
    bool HoldsBeyondAnsi(CStringW* wide = nullptr) const;
    bool TextIsUtf8(CStringW* wide = nullptr) const;
    CStringW Units() const;

    CStringA m_text;
    bool m_unicode = false;  // read under the Unicode code
};

// An XMP bag, sequence or language alternative as its item texts. The code that reads exiv2
// walks the XMP value and hands the items over with SetItems; ReadRaw takes no bytes.
class CImiVarXmpArray final : public CImiVar
{
    IMI_DECLARE_CLASS()

public:
    CImiVarXmpArray() : CImiVar(CImiVarType(kTypeXmpArray)) {}
    CImiVarXmpArray(const CImiVarXmpArray&) = default;

    static CImiPtr<CImiVarXmpArray> CreateInstance();

    const std::vector<CStringA>& GetItems() const { return m_items; }
    void SetItems(std::vector<CStringA> items) { m_items = std::move(items); }
    // out = item index, or the empty text when there is no such item.
    void GetAt(CStringA& out, int index) const;
    bool SetAt(const CStringA& text, int index);
    void CopyFrom(const CImiVarXmpArray& other) { m_items = other.m_items; }

    bool IsValid() const override;
    CImiVarPtr Clone() const override;
    void CopyTo(CImiVarPtr& target) const override;
    int GetCount() const override;
    int GetSize() const override;
    int Compare(const CImiVar& other) const override;
    bool GetUInt(std::uint32_t* out, int index) const override;
    bool SetUInt(std::uint32_t value, int index) override;
    bool ReadRaw(const void* data, int size, int count, int byteOrder) override;
    bool WriteRaw(void* buffer, int size, int byteOrder) const override;
    bool ToString(CStringA& out, int max) const override;
    bool FromString(const CStringA& text, int max) override;
    bool ToShortString(CStringA& out) const override;

private:
    std::vector<CStringA> m_items;
};

}  // namespace IMILib
