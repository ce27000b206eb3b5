/*
 * Drives the GPS coordinate dialog without a user. Each test queues responders before DoModal;
 * they run inside it, type and click in the window, and check what it shows. A responder that
 * returns with the dialog still open hands over to the next one queued. Afterwards the tests read
 * the outcome from GetValue and from the recorded platform events, which hold the message boxes
 * and beeps.
 */
#include "shellext/gpscoorddlg.h"

#include "imilib/varint.h"
#include "imilib/vargps.h"
#include "platform/eventlog.h"
#include "shellext/uires.h"

#include <gtest/gtest.h>

using namespace IMILib;

namespace {

// Builds a value from exact rationals. Parsing three zeros first sets up the degrees, minutes and
// seconds that SetAt then replaces.
CImiVarPtr Coord(ImiRational d, ImiRational m, ImiRational s)
{
    CImiPtr<CImiVarExifGpsCoord> v = CImiVarExifGpsCoord::CreateInstance();
    v->FromString("0 0 0", 0);
    v->SetAt(d, 0);
    v->SetAt(m, 1);
    v->SetAt(s, 2);
    return v;
}

// Relies on the six box ids being consecutive: degrees, minutes, seconds, then degrees and decimal
// minutes, then decimal degrees.
std::vector<CStringA> Boxes(HWND d)
{
    std::vector<CStringA> texts;
    for (int id = uires::IDC_COORD_DMS_DEGREES; id <= uires::IDC_COORD_DECIMAL_DEGREES; ++id)
        texts.push_back(GetDlgItemTextA(d, id));
    return texts;
}

std::vector<CStringA> MessageTexts()
{
    std::vector<CStringA> texts;
    for (const PlatformEvent& e : GetPlatformEvents()) {
        if (e.kind == PlatformEventKind::MessageBox)
            texts.push_back(e.text);
    }
    return texts;
}

// The event record outlives a single test, so it is emptied first; otherwise earlier boxes and
// beeps would be counted.
struct GpsCoordDlgTest : ::testing::Test
{
    void SetUp() override { ClearPlatformEvents(); }
};

TEST_F(GpsCoordDlgTest, OpensInTheFormOfTheValue)
{
    struct Case {
        CImiVarPtr value;
        int checkedRadio;
        std::vector<CStringA> boxes;
    };
    // The first value has seconds and opens as DMS: 46.3 / 60 gives 26.7717 minutes, and that / 60
    // gives 40.4462 degrees. The second has fractional minutes and zero seconds and opens as DM;
    // 0.77 * 60 gives its 46.2 seconds. A value of another type, or none, selects None with zeros
    // in disabled boxes.
    const Case cases[] = {
        {Coord({40, 1}, {26, 1}, {463, 10}), uires::IDC_COORD_DMS,
         {"40", "26", "46.3", "40", "26.7716666666667", "40.4461944444444"}},
        {Coord({40, 1}, {2677, 100}, {0, 1}), uires::IDC_COORD_DM,
         {"40", "26", "46.2", "40", "26.77", "40.4461666666667"}},
        {CImiVarLong::CreateInstance(), uires::IDC_COORD_NONE, {"0", "0", "0", "0", "0", "0"}},
        {CImiVarPtr(), uires::IDC_COORD_NONE, {"0", "0", "0", "0", "0", "0"}},
    };
    for (const Case& c : cases) {
        CEditGpsCoordDlg dlg;
        dlg.SetValue(c.value);
        PushModalResponder([&](HWND d) {
            EXPECT_EQ(SendMessageA(GetDlgItem(d, c.checkedRadio), BM_GETCHECK), BST_CHECKED);
            EXPECT_EQ(Boxes(d), c.boxes);
            if (c.checkedRadio == uires::IDC_COORD_NONE) {
                for (int id = uires::IDC_COORD_DMS_DEGREES; id <= uires::IDC_COORD_DECIMAL_DEGREES; ++id)
                    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, id))) << id;
            }
            ClickButton(GetDlgItem(d, IDCANCEL));
        });
        EXPECT_EQ(dlg.DoModal(nullptr), IDCANCEL);
    }
}

TEST_F(GpsCoordDlgTest, TypingKeepsTheFormsInStep)
{
    CEditGpsCoordDlg dlg;
    PushModalResponder([](HWND d) {
        ClickButton(GetDlgItem(d, uires::IDC_COORD_DECIMAL));
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, uires::IDC_COORD_DECIMAL_DEGREES)));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, uires::IDC_COORD_DMS_DEGREES)));
        TypeText(GetDlgItem(d, uires::IDC_COORD_DECIMAL_DEGREES), "10.1");
        // The digits show binary rounding: 10.1 - 10 falls just short of 0.1, so the minutes come
        // to 5.99999999999998, whose whole part is 5, leaving almost 60 seconds.
        EXPECT_EQ(Boxes(d), (std::vector<CStringA>{"10", "5", "59.9999999999987", "10", "5.99999999999998", "10.1"}));
        ClickButton(GetDlgItem(d, IDOK));
    });
    ASSERT_EQ(dlg.DoModal(nullptr), IDOK);
    auto value = DynamicPtrCast<CImiVarExifGpsCoord>(dlg.GetValue());
    ASSERT_TRUE(value);
    double degrees = 0;
    ASSERT_TRUE(value->GetDecimalDegrees(degrees));
    EXPECT_NEAR(degrees, 10.1, 1e-6);
    EXPECT_TRUE(MessageTexts().empty());
}

TEST_F(GpsCoordDlgTest, RangesAreReportedAndConfirmationRefused)
{
    CEditGpsCoordDlg dlg;
    PushModalResponder([](HWND d) {
        ClickButton(GetDlgItem(d, uires::IDC_COORD_DMS));
        TypeText(GetDlgItem(d, uires::IDC_COORD_DMS_DEGREES), "181");
        EXPECT_EQ(GetFocus(), GetDlgItem(d, uires::IDC_COORD_DMS_DEGREES));
        TypeText(GetDlgItem(d, uires::IDC_COORD_DMS_DEGREES), "10");
        TypeText(GetDlgItem(d, uires::IDC_COORD_DMS_MINUTES), "60");
        TypeText(GetDlgItem(d, uires::IDC_COORD_DMS_SECONDS), "60");
        ClickButton(GetDlgItem(d, IDOK));  // decimal minutes 61: refused
    });
    // Runs because the refused OK left the same dialog open. Focus is on the decimal minutes,
    // although DMS is the chosen form, because the limit broken is that of the sum 60 + 60 / 60 =
    // 61. Zero seconds bring it down to 60, which is accepted.
    PushModalResponder([](HWND d) {
        EXPECT_EQ(GetFocus(), GetDlgItem(d, uires::IDC_COORD_DM_MINUTES));
        TypeText(GetDlgItem(d, uires::IDC_COORD_DMS_SECONDS), "0");
        ClickButton(GetDlgItem(d, IDOK));
    });
    ASSERT_EQ(dlg.DoModal(nullptr), IDOK);
    EXPECT_EQ(MessageTexts(), (std::vector<CStringA>{"Value:181 should be greater than 0 and less than 180\n",
                                                      "Value:61.000000 should be greater than 0.000000 and less than "
                                                      "60.000000\n"}));
    for (const PlatformEvent& e : GetPlatformEvents()) {
        if (e.kind == PlatformEventKind::MessageBox) {
            EXPECT_EQ(e.style, MB_ICONEXCLAMATION);
        }
    }
    auto value = DynamicPtrCast<CImiVarExifGpsCoord>(dlg.GetValue());
    ASSERT_TRUE(value);
    // Sixty minutes are stored as typed, not carried into an eleventh degree.
    EXPECT_EQ(value->GetAt(0), (ImiRational{10, 1}));
    EXPECT_EQ(value->GetAt(1), (ImiRational{60, 1}));
    EXPECT_EQ(value->GetAt(2).numerator, 0u);
}

TEST_F(GpsCoordDlgTest, NoneGivesNoValueAndTextsThatAreNoNumberOnlyBeep)
{
    CEditGpsCoordDlg dlg;
    dlg.SetValue(Coord({1, 1}, {2, 1}, {3, 1}));
    // Choosing None does not excuse the unreadable seconds: OK leaves the dialog open until the
    // next responder types a number there.
    PushModalResponder([](HWND d) {
        TypeText(GetDlgItem(d, uires::IDC_COORD_DMS_SECONDS), "abc");
        ClickButton(GetDlgItem(d, uires::IDC_COORD_NONE));
        ClickButton(GetDlgItem(d, IDOK));
    });
    PushModalResponder([](HWND d) {
        TypeText(GetDlgItem(d, uires::IDC_COORD_DMS_SECONDS), "3");
        ClickButton(GetDlgItem(d, IDOK));
    });
    ASSERT_EQ(dlg.DoModal(nullptr), IDOK);
    // None yields a null value, even though the dialog was given a coordinate at the start.
    EXPECT_FALSE(dlg.GetValue());
    EXPECT_TRUE(MessageTexts().empty());
    int beeps = 0;
    for (const PlatformEvent& e : GetPlatformEvents())
        beeps += e.kind == PlatformEventKind::Beep;
    EXPECT_EQ(beeps, 2);
}

}  // namespace
