// The date and time values: EXIF dates (type 2, an absolute date or a shift), IPTC dates
// (11) and times with a zone (12), and the file times (13), which live only in memory.
#pragma once

#include "imilib/var.h"
#include "platform/oledate.h"

#include <cstdint>

namespace IMILib {

// Mode '=' holds an absolute date; '+' and '-' a shift that CopyTo applies to the target's
// own date, which the batch edit uses to move each file's date by the same span.
class CImiVarExifDateTime final : public CImiVar
{
    IMI_DECLARE_CLASS()

public:
    CImiVarExifDateTime() : CImiVar(CImiVarType(kTypeAscii)) {}
    CImiVarExifDateTime(const CImiVarExifDateTime&) = default;

    static CImiPtr<CImiVarExifDateTime> CreateInstance();

    COleDateTime GetDateTime() const { return m_date; }
    COleDateTimeSpan GetShift() const { return m_shift; }
    std::uint32_t GetMode() const { return m_mode; }
    bool SetDateTime(const COleDateTime& date);  // mode '='
    bool SetShift(std::uint32_t mode, const COleDateTimeSpan& shift);
    void CopyFrom(const CImiVarExifDateTime& other);

    // Valid only as an absolute, valid date: a shift or an invalid date has no raw form.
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
    COleDateTime m_date;
    std::uint32_t m_mode = '=';
    COleDateTimeSpan m_shift;
};

// A calendar date; the time of day is always 00:00:00.
class CImiVarIptcDate final : public CImiVar
{
    IMI_DECLARE_CLASS()

public:
    CImiVarIptcDate() : CImiVar(CImiVarType(kTypeIptcDate)) {}
    CImiVarIptcDate(const CImiVarIptcDate&) = default;

    static CImiPtr<CImiVarIptcDate> CreateInstance();

    COleDateTime GetDate() const { return m_date; }
    bool SetDate(const COleDateTime& date);
    void CopyFrom(const CImiVarIptcDate& other) { m_date = other.m_date; }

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
    COleDateTime m_date;
};

// A time of day (on 30 December 1899) with the sign and size of its offset from UTC.
class CImiVarIptcTime final : public CImiVar
{
    IMI_DECLARE_CLASS()

public:
    CImiVarIptcTime() : CImiVar(CImiVarType(kTypeIptcTime)) {}
    CImiVarIptcTime(const CImiVarIptcTime&) = default;

    static CImiPtr<CImiVarIptcTime> CreateInstance();

    COleDateTime GetTime() const { return m_time; }
    bool SetTime(const COleDateTime& time);  // sign and zone stay
    std::uint32_t GetSign() const { return m_sign; }
    COleDateTimeSpan GetZone() const { return m_zone; }
    void CopyFrom(const CImiVarIptcTime& other);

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
    // The time, " + " or " - ", and the zone as HH:MM; FromString reads that form back, and
    // a text without a zone as one at +00:00.
    bool ToString(CStringA& out, int max) const override;
    bool FromString(const CStringA& text, int max) override;
    bool ToShortString(CStringA& out) const override;

private:
    COleDateTime m_time;
    std::uint32_t m_sign = 0;  // '+' or '-'; 0 for a new value
    COleDateTimeSpan m_zone;
};

// A file's local creation, access or write time; never read from or written to an image.
class CImiVarSysDateTime final : public CImiVar
{
    IMI_DECLARE_CLASS()

public:
    CImiVarSysDateTime() : CImiVar(CImiVarType(kTypeSysDateTime)) {}
    explicit CImiVarSysDateTime(const COleDateTime& date) : CImiVarSysDateTime() { m_date = date; }
    CImiVarSysDateTime(const CImiVarSysDateTime&) = default;

    static CImiPtr<CImiVarSysDateTime> CreateInstance();

    COleDateTime GetDateTime() const { return m_date; }
    bool SetDateTime(const COleDateTime& date);
    void CopyFrom(const CImiVarSysDateTime& other) { m_date = other.m_date; }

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
    // "DD.MM.YYYY HH:MM:SS" in every locale; file times are not edited, so FromString fails.
    bool ToString(CStringA& out, int max) const override;
    bool FromString(const CStringA& text, int max) override;
    bool ToShortString(CStringA& out) const override;

private:
    COleDateTime m_date;
};

}  // namespace IMILib
