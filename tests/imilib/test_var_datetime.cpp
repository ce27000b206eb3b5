/*
 * Feeds raw bytes and texts to the date and time values and compares what they store, write back
 * and show. Several tests run a table of cases through a fresh value per row, so what a refusal
 * leaves behind can be told from what the row stored. Two outcomes are kept apart: whether a call
 * returned true, and whether the value counts as valid afterwards. The helpers at the top build
 * dates, fetch texts and write into marked buffers for the tests below. Some expected texts come
 * from the library's own formatters or the user's locale, so those checks hold whatever the date
 * layout is.
 */
#include "imilib/helpers.h"
#include "imilib/vardatetime.h"
#include "imilib/vartext.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace IMILib {
namespace {

COleDateTime Date(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return COleDateTime(y, mo, d, h, mi, s);
}

// Dates to the second, as the raw form and the texts show them.
CStringA Seconds(const COleDateTime& date)
{
    // COleDateTime keeps a floating-point count of days, so a date reached by adding a span can
    // differ in the last bits from the same date built from its parts. Comparing the formatted
    // seconds avoids that.
    CStringA out;
    FormatExifDateTime(date, out);
    return out;
}

CStringA Text(const CImiVar& value)
{
    // The preset text stays visible when ToString refuses without touching its output. The return
    // value is dropped, so callers recognise that case by the word itself.
    CStringA out = "unchanged";
    value.ToString(out, 0);
    return out;
}

std::string WriteAll(const CImiVar& value, bool expectOk = true)
{
    // The buffer has exactly GetSize() bytes and is filled with '#'. After a refused write the
    // marks must all still be there, which shows that nothing was written halfway.
    std::string out(static_cast<std::size_t>(value.GetSize()), '#');
    EXPECT_EQ(value.WriteRaw(out.data(), static_cast<int>(out.size()), 1), expectOk);
    return out;
}

TEST(CImiVarExifDateTimeTest, ReadRaw)
{
    struct Case {
        const char* what;
        std::string raw;
        int count;  // -1: raw size
        bool ok;
        bool changed;  // the date no longer holds the start value
        bool dateValid;
    };
    // The first row passes its length of 20 because a string built from the bare literal would
    // stop before the zero byte. The rows also separate two kinds of refusal: text that cannot be
    // read as a date leaves the old date alone, while readable digits that name no real moment,
    // such as 30 February or 24:00, replace it with an invalid date.
    const Case cases[] = {
        {"with terminator, count 20", std::string("2008:12:31 23:59:59\0", 20), -1, true, true, true},
        {"no terminator", "2008:12:31 23:59:59", -1, true, true, true},
        {"30 February", "2008:02:30 10:00:00", -1, false, true, false},
        {"blank placeholder", "    :  :     :  :  ", -1, false, false, true},
        {"count below 19", "2008:12:31 23:59:5", -1, false, false, true},
        {"size below count", "2008:12:31 23:59:59", 25, false, false, true},
        {"24:00", "2008:12:31 24:00:00", -1, false, true, false},
    };
    for (const Case& c : cases) {
        CImiVarExifDateTime value;
        // A start date that no row contains, so an untouched value can be told from an overwritten
        // one.
        value.SetDateTime(Date(2000, 1, 1));
        const int count = c.count < 0 ? static_cast<int>(c.raw.size()) : c.count;
        EXPECT_EQ(value.ReadRaw(c.raw.data(), static_cast<int>(c.raw.size()), count, 1), c.ok) << c.what;
        // The status is tested as well, so a date that has become invalid counts as changed
        // whatever the comparison of the two dates says.
        EXPECT_EQ(value.GetDateTime() != Date(2000, 1, 1) || value.GetDateTime().GetStatus() != COleDateTime::valid,
                  c.changed)
            << c.what;
        EXPECT_EQ(value.GetDateTime().GetStatus() == COleDateTime::valid, c.dateValid) << c.what;
        // The mode is '=' after a refusal too, since a new value starts as an absolute date and
        // reading raw data does not turn it into a shift.
        EXPECT_EQ(value.GetMode(), static_cast<std::uint32_t>('=')) << c.what;
    }

    CImiVarExifDateTime value;
    const std::string raw("2008:12:31 23:59:59\0", 20);
    ASSERT_TRUE(value.ReadRaw(raw.data(), 20, 20, 1));
    EXPECT_EQ(value.GetDateTime(), Date(2008, 12, 31, 23, 59, 59));
    // Twenty bytes were read but 19 are reported and written: the terminator is not part of the
    // stored value.
    EXPECT_EQ(value.GetSize(), 19);
    EXPECT_EQ(WriteAll(value), "2008:12:31 23:59:59");
    EXPECT_FALSE(value.ReadRaw(nullptr, 20, 20, 1));
}

TEST(CImiVarExifDateTimeTest, OnlyAnAbsoluteValidDateIsWritten)
{
    CImiVarExifDateTime invalid;
    const char feb30[] = "2008:02:30 10:00:00";
    // The result is ignored on purpose here. The call serves to leave an invalid date behind,
    // which the next lines then try to write.
    invalid.ReadRaw(feb30, 19, 19, 1);
    EXPECT_FALSE(invalid.IsValid());
    EXPECT_EQ(WriteAll(invalid, false), std::string(19, '#'));

    CImiVarExifDateTime shift;
    // The date inside is still the valid starting one, so it is the mode '+' alone that makes the
    // value invalid and blocks writing.
    shift.SetShift('+', COleDateTimeSpan(1, 0, 0, 0));
    EXPECT_FALSE(shift.IsValid());
    EXPECT_EQ(WriteAll(shift, false), std::string(19, '#'));

    CImiVarExifDateTime fresh;  // 30 December 1899, valid
    EXPECT_TRUE(fresh.IsValid());
    EXPECT_EQ(fresh.GetType().GetCode(), 2);
    EXPECT_EQ(fresh.GetCount(), 19);
    // One byte less than the 19 needed, so a valid date is refused for lack of room rather than
    // cut short.
    char small[18];
    EXPECT_FALSE(fresh.WriteRaw(small, 18, 1));
}

TEST(CImiVarExifDateTimeTest, CopyToAppliesTheMode)
{
    struct Case {
        const char* what;
        std::uint32_t mode;
        COleDateTimeSpan shift;
        COleDateTime result;
    };
    // With 31 December 2008 23:00 as start, adding 1 day 2 hours crosses both midnight and the
    // year and gives 2 January 2009 01:00. Subtracting the same span gives 30 December 21:00.
    const COleDateTime start = Date(2008, 12, 31, 23, 0, 0);
    const Case cases[] = {
        {"add", '+', COleDateTimeSpan(1, 2, 0, 0), Date(2009, 1, 2, 1, 0, 0)},
        {"subtract", '-', COleDateTimeSpan(1, 2, 0, 0), Date(2008, 12, 30, 21, 0, 0)},
        {"unknown mode leaves the target", '?', COleDateTimeSpan(1, 0, 0, 0), start},
    };
    for (const Case& c : cases) {
        CImiPtr<CImiVarExifDateTime> target = CImiVarExifDateTime::CreateInstance();
        target->SetDateTime(start);
        // Giving the target a shift of its own shows that CopyTo applies the source's mode and
        // span to the date without storing them in the target.
        target->SetShift('=', COleDateTimeSpan(0, 5, 0, 0));  // the target's own shift stays
        // A second pointer to the same object. CopyTo receives this one and may make it point
        // elsewhere, so comparing it with target afterwards proves the change happened in place.
        CImiVarPtr held = target;
        CImiVarExifDateTime source;
        source.SetShift(c.mode, c.shift);
        source.CopyTo(held);
        EXPECT_EQ(held.Get(), target.Get()) << c.what;  // changed in place
        EXPECT_EQ(Seconds(target->GetDateTime()), Seconds(c.result)) << c.what;
        EXPECT_TRUE(target->IsValid()) << c.what;
        EXPECT_EQ(target->GetMode(), static_cast<std::uint32_t>('=')) << c.what;
        EXPECT_EQ(target->GetShift(), COleDateTimeSpan(0, 5, 0, 0)) << c.what;
    }

    CImiPtr<CImiVarExifDateTime> target = CImiVarExifDateTime::CreateInstance();
    CImiVarPtr held = target;
    // The mode is left at '=', so copying replaces the target's date instead of moving it.
    CImiVarExifDateTime absolute;
    absolute.SetDateTime(Date(2001, 2, 3, 4, 5, 6));
    absolute.CopyTo(held);
    EXPECT_EQ(target->GetDateTime(), Date(2001, 2, 3, 4, 5, 6));

    // Into nothing, or into another class of the same code, a shift arrives as a clone.
    CImiVarExifDateTime shift;
    shift.SetShift('+', COleDateTimeSpan(0, 1, 0, 0));
    CImiVarPtr empty;
    shift.CopyTo(empty);
    ASSERT_TRUE(empty);
    ASSERT_TRUE(IsOfClass(empty.Get(), CImiVarExifDateTime::s_classDescriptor));
    const auto& clone = static_cast<const CImiVarExifDateTime&>(*empty);
    EXPECT_EQ(clone.GetMode(), static_cast<std::uint32_t>('+'));
    EXPECT_EQ(clone.GetShift(), COleDateTimeSpan(0, 1, 0, 0));
    CImiVarPtr ascii = CImiVarAscii::CreateInstance();
    // This plain pointer holds no reference, so it is only compared after the copy and never
    // followed.
    const CImiVar* before = ascii.Get();
    shift.CopyTo(ascii);
    EXPECT_NE(ascii.Get(), before);
    EXPECT_TRUE(IsOfClass(ascii.Get(), CImiVarExifDateTime::s_classDescriptor));

    // A shift beyond the date range leaves the target invalid, so it is never written.
    CImiPtr<CImiVarExifDateTime> late = CImiVarExifDateTime::CreateInstance();
    late->SetDateTime(Date(9999, 12, 31));
    // Because late keeps its own reference, the object can still be inspected after CopyTo. Two
    // days past 31 December 9999 lies beyond the last date COleDateTime can hold.
    held = late;
    shift.SetShift('+', COleDateTimeSpan(2, 0, 0, 0));
    shift.CopyTo(held);
    EXPECT_FALSE(late->IsValid());
}

TEST(CImiVarExifDateTimeTest, Texts)
{
    CImiVarExifDateTime minusHour;
    minusHour.SetShift('-', COleDateTimeSpan(0, 1, 0, 0));
    CStringA expected;
    // The expected text comes from the library's own formatter, so this checks which formatter,
    // span and sign ToString uses, not the layout itself.
    FormatShiftText(COleDateTimeSpan(0, 1, 0, 0), '-', expected);
    EXPECT_EQ(Text(minusHour), expected);

    CImiVarExifDateTime date;
    date.SetDateTime(Date(2008, 12, 31, 23, 59, 59));
    FormatDateTimeText(Date(2008, 12, 31, 23, 59, 59), expected);
    EXPECT_EQ(Text(date), expected);
    CStringA shortText;
    EXPECT_TRUE(date.ToShortString(shortText));
    EXPECT_EQ(shortText, expected);

    CImiVarExifDateTime odd;
    // For a mode that is none of '=', '+' and '-', ToString leaves its output alone, which the
    // preset of Text() makes visible.
    odd.SetShift('?', COleDateTimeSpan());
    EXPECT_EQ(Text(odd), "unchanged");

    struct Case {
        const char* what;
        const char* text;
        bool ok;
        std::uint32_t mode;
    };
    // A leading sign, after optional blanks, selects the shift form, which needs a slash between
    // days and time. The refused rows expect '=', so a text that starts like a shift but fails
    // must not switch the mode.
    const Case cases[] = {
        {"shift after blanks", "   + 3 / 04:05:06", true, '+'},
        {"minus shift", "- 10 / 1:2:3", true, '-'},
        {"date", "2009-03-05 14:07:09", true, '='},
        {"letter", "Tuesday", false, '='},
        {"empty", "", false, '='},
        {"blanks only", "   ", false, '='},
        {"shift without slash", "+ 3 04:05:06", false, '='},
    };
    for (const Case& c : cases) {
        CImiVarExifDateTime value;
        value.SetDateTime(Date(2000, 1, 1));
        EXPECT_EQ(value.FromString(c.text, 0), c.ok) << c.what;
        EXPECT_EQ(value.GetMode(), c.mode) << c.what;
    }
    // One value is reused on purpose: the shift is read first, so the date text that follows meets
    // a value whose mode is already '+'.
    CImiVarExifDateTime value;
    ASSERT_TRUE(value.FromString("   + 3 / 04:05:06", 0));
    EXPECT_EQ(value.GetShift(), COleDateTimeSpan(3, 4, 5, 6));
    ASSERT_TRUE(value.FromString("2009-03-05 14:07:09", 0));
    EXPECT_EQ(value.GetDateTime(), Date(2009, 3, 5, 14, 7, 9));
    EXPECT_EQ(value.GetMode(), static_cast<std::uint32_t>('+'));  // a date text keeps the mode
    // Unlike a text with no date in it, this one reaches the date itself, so the refusal leaves an
    // invalid date in place of the earlier one.
    EXPECT_FALSE(value.FromString("2009-02-30", 0));
    EXPECT_NE(value.GetDateTime().GetStatus(), COleDateTime::valid);
}

TEST(CImiVarIptcDateTest, RawAndText)
{
    struct Case {
        const char* what;
        std::string raw;
        bool ok;
        bool valid;
    };
    // A wrong size or a character that is no digit is refused before the date is touched, so the
    // new value stays valid. 31 February passes those checks and only then fails as a date, which
    // leaves the value invalid.
    const Case cases[] = {
        {"date", "20081231", true, true},
        {"size 9", "20081231x", false, true},
        {"size 7", "2008123", false, true},
        {"31 February", "20080231", false, false},
        {"letters", "2008ab31", false, true},
        {"blanks", "        ", false, true},
    };
    for (const Case& c : cases) {
        CImiVarIptcDate value;
        EXPECT_EQ(value.ReadRaw(c.raw.data(), static_cast<int>(c.raw.size()), 1, 1), c.ok) << c.what;
        EXPECT_EQ(value.IsValid(), c.valid) << c.what;
    }
    CImiVarIptcDate value;
    // The last argument is 2 here and 1 in the loop. Plain digits read the same either way.
    ASSERT_TRUE(value.ReadRaw("20081231", 8, 1, 2));
    EXPECT_EQ(value.GetDate(), Date(2008, 12, 31));
    EXPECT_EQ(WriteAll(value), "20081231");
    EXPECT_EQ(Text(value), Date(2008, 12, 31).Format(VAR_DATEVALUEONLY, LOCALE_USER_DEFAULT));
    EXPECT_EQ(value.GetCount(), 1);
    EXPECT_EQ(value.GetType().GetCode(), 11);

    CImiVarIptcDate parsed;
    // The text was written in the user's locale and is read back here, so the round trip must hold
    // for any order of day and month.
    ASSERT_TRUE(parsed.FromString(Text(value), 0));
    EXPECT_EQ(parsed.GetDate(), Date(2008, 12, 31));
    // A refused text makes the date invalid, whereas raw data of the wrong size leaves it alone.
    // WriteRaw then refuses as well.
    EXPECT_FALSE(parsed.FromString("no date", 0));
    EXPECT_FALSE(parsed.IsValid());
    EXPECT_EQ(WriteAll(parsed, false), std::string(8, '#'));
}

TEST(CImiVarIptcTimeTest, RawForms)
{
    struct Case {
        const char* what;
        std::string raw;
        bool ok;
        std::uint32_t sign;
        bool valid;
    };
    // The sign is stored as found, so 'x' is read successfully and still gives an invalid value.
    // Hour 25 is refused after the sign was taken, which is why '+' remains, while a wrong size or
    // a letter among the digits leaves the sign at 0.
    const Case cases[] = {
        {"west", "143000-0530", true, '-', true},
        {"east", "143000+0100", true, '+', true},
        {"sign not a sign", "143000x0100", true, 'x', false},
        {"hour 25", "253000+0100", false, '+', false},
        {"size 10", "143000+010", false, 0, false},
        {"letters", "14h000+0100", false, 0, false},
    };
    for (const Case& c : cases) {
        CImiVarIptcTime value;
        EXPECT_EQ(value.ReadRaw(c.raw.data(), static_cast<int>(c.raw.size()), 1, 1), c.ok) << c.what;
        EXPECT_EQ(value.GetSign(), c.sign) << c.what;
        EXPECT_EQ(value.IsValid(), c.valid) << c.what;
    }

    CImiVarIptcTime value;
    ASSERT_TRUE(value.ReadRaw("143000-0530", 11, 11, 1));
    // A time without a date sits on 30 December 1899, day zero of COleDateTime, so the expected
    // value must name that day.
    EXPECT_EQ(value.GetTime(), COleDateTime(1899, 12, 30, 14, 30, 0));
    // The zone is a plain amount without direction. West or east is held only in the sign, so both
    // are needed to write the value.
    EXPECT_EQ(value.GetZone(), COleDateTimeSpan(0, 5, 30, 0));
    EXPECT_EQ(Text(value), COleDateTime(1899, 12, 30, 14, 30, 0).Format(VAR_TIMEVALUEONLY, LOCALE_USER_DEFAULT) +
                               " - 05:30");
    EXPECT_EQ(WriteAll(value), "143000-0530");

    // Writing needs time, zone and sign together, so equal output proves the clone carries all
    // three.
    CImiVarPtr clone = value.Clone();
    EXPECT_TRUE(clone->IsValid());
    EXPECT_EQ(WriteAll(*clone), "143000-0530");

    // A new value has the sign 0. Its text shows that as '-', but it is not valid and cannot be
    // written until a real sign is set.
    CImiVarIptcTime fresh;
    EXPECT_FALSE(fresh.IsValid());
    EXPECT_EQ(Text(fresh), "00:00:00 - 00:00");
    EXPECT_EQ(WriteAll(fresh, false), std::string(11, '#'));
}

TEST(CImiVarIptcTimeTest, TextInReadsTheZone)
{
    struct Case {
        const char* what;
        const char* text;
        bool ok;
        std::uint32_t sign;
        COleDateTimeSpan zone;
    };
    // A missing zone is accepted as '+' with no offset. Zone minutes stop at 59, and a refused
    // text leaves sign and zone as they were in the new value, 0 and empty.
    const Case cases[] = {
        {"written form", "14:30:00 - 05:30", true, '-', COleDateTimeSpan(0, 5, 30, 0)},
        {"no blanks", "14:30:00+01:00", true, '+', COleDateTimeSpan(0, 1, 0, 0)},
        {"one-digit hour", "14:30:00 + 1:00", true, '+', COleDateTimeSpan(0, 1, 0, 0)},
        {"no zone", "14:30:00", true, '+', COleDateTimeSpan()},
        {"zone minutes 60", "14:30:00 + 01:60", false, 0, COleDateTimeSpan()},
        {"no time", "+ 01:00", false, 0, COleDateTimeSpan()},
        {"garbage", "later", false, 0, COleDateTimeSpan()},
    };
    for (const Case& c : cases) {
        CImiVarIptcTime value;
        EXPECT_EQ(value.FromString(c.text, 0), c.ok) << c.what;
        EXPECT_EQ(value.GetSign(), c.sign) << c.what;
        EXPECT_EQ(value.GetZone(), c.zone) << c.what;
        // Validity can follow the result here because a new value is invalid, so a refusal has
        // nothing valid to fall back on.
        EXPECT_EQ(value.IsValid(), c.ok) << c.what;
    }
    CImiVarIptcTime value;
    ASSERT_TRUE(value.FromString("14:30:00 - 05:30", 0));
    EXPECT_EQ(value.GetTime(), COleDateTime(1899, 12, 30, 14, 30, 0));
    EXPECT_EQ(WriteAll(value), "143000-0530");
}

TEST(CImiVarSysDateTimeTest, FixedFormAndNotEdited)
{
    CImiVarSysDateTime value(Date(2009, 3, 5, 14, 7, 9));
    EXPECT_EQ(Text(value), "05.03.2009 14:07:09");
    // Even the text the value has just produced is refused, and the stored date stays.
    EXPECT_FALSE(value.FromString("05.03.2009 14:07:09", 0));
    EXPECT_EQ(value.GetDateTime(), Date(2009, 3, 5, 14, 7, 9));
    EXPECT_TRUE(value.IsValid());
    EXPECT_EQ(value.GetSize(), 8);
    EXPECT_EQ(value.GetType().GetCode(), 13);
    // The buffer is as large as GetSize() reports, so the refusal is not about room: this value
    // has no raw form to write or read.
    char buffer[8];
    EXPECT_FALSE(value.WriteRaw(buffer, 8, 1));
    EXPECT_FALSE(value.ReadRaw("20090305", 8, 1, 1));

    COleDateTime invalid;
    // The two states without a date show differently: invalid gives a fixed message, null an empty
    // text.
    invalid.SetStatus(COleDateTime::invalid);
    EXPECT_EQ(Text(CImiVarSysDateTime(invalid)), "Invalid DateTime");
    COleDateTime null;
    null.SetStatus(COleDateTime::null);
    EXPECT_EQ(Text(CImiVarSysDateTime(null)), "");
}

TEST(CImiVarDateTest, Compare)
{
    CImiVarExifDateTime early;
    early.SetDateTime(Date(2008, 1, 1));
    CImiVarExifDateTime late;
    late.SetDateTime(Date(2009, 1, 1));
    // Copied before the shift is set, so both hold the same date and differ only in mode and span.
    CImiVarExifDateTime lateShift = late;
    lateShift.SetShift('+', COleDateTimeSpan(5, 0, 0, 0));
    CImiVarIptcDate iptcEarly;
    iptcEarly.SetDate(Date(2008, 1, 1));
    CImiVarIptcDate iptcLate;
    iptcLate.SetDate(Date(2009, 1, 1));
    CImiVarIptcTime time;
    CImiVarSysDateTime sysEarly(Date(2008, 1, 1));
    CImiVarSysDateTime sysLate(Date(2009, 1, 1));
    CImiVarAscii ascii("2008", 0);

    struct Case {
        const char* what;
        const CImiVar& mine;
        const CImiVar& theirs;
        int result;
    };
    // A value of another code gives 1 whichever side is later, so 1 does not always mean later and
    // the result should not be used to sort mixed values. The EXIF date against the ASCII value,
    // which shares its code but not its class, gives 0.
    const Case cases[] = {
        {"exif earlier", early, late, -1},
        {"exif later", late, early, 1},
        {"exif mode not looked at", late, lateShift, 0},
        {"exif other class", early, ascii, 0},
        {"iptc date", iptcEarly, iptcLate, -1},
        {"iptc date other code", iptcEarly, early, 1},
        {"iptc time other code", time, iptcEarly, 1},
        {"iptc time equal", time, time, 0},
        {"file time", sysLate, sysEarly, 1},
        {"file time other code", sysLate, iptcLate, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.mine.Compare(c.theirs), c.result) << c.what;

    // Any start value would do. It must still be there at the end, because the refused calls may
    // not write to it.
    std::uint32_t out = 3;
    EXPECT_FALSE(early.GetUInt(&out, 0));
    EXPECT_FALSE(iptcEarly.SetUInt(1, 0));
    EXPECT_FALSE(time.GetUInt(&out, 0));
    EXPECT_FALSE(sysEarly.GetUInt(&out, 0));
    EXPECT_EQ(out, 3u);
}

}  // namespace
}  // namespace IMILib
