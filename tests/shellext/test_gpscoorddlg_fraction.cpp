// The coordinate dialog on coordinates whose degrees or minutes are not whole: it opens on the
// true angle, so that OK without a change gives the angle back.
#include "shellext/gpscoorddlg.h"

#include "imilib/vargps.h"
#include "platform/eventlog.h"
#include "shellext/uires.h"

#include "support/gpscoords.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace IMILib;

namespace {

using TestSupport::GpsCoordCase;
using TestSupport::kThousandthOfAMinute;

// Packs the three rationals into 24 bytes, 8 for each, and has ReadRaw take them in, so that a
// fraction such as 4045/100 reaches the value unreduced. A failed read is recorded as a test
// failure, but the value is still returned.
CImiVarPtr FromRaw(const std::array<ImiRational, 3>& components)
{
    const std::vector<std::uint8_t> bytes = TestSupport::StoredBytes(components);
    CImiPtr<CImiVarExifGpsCoord> value = CImiVarExifGpsCoord::CreateInstance();
    EXPECT_TRUE(value->ReadRaw(bytes.data(), 24, 3, 1));
    return value;
}

TEST(GpsCoordDlgFractionTest, OkOnTheUntouchedDialogKeepsTheAngle)
{
    ClearPlatformEvents();
    for (const GpsCoordCase& c : TestSupport::GpsCoordCases()) {
        SCOPED_TRACE(c.name);
        CEditGpsCoordDlg dlg;
        dlg.SetValue(FromRaw(c.stored));
        // Seconds that are not 0 open the degrees-minutes-seconds form, as for whole units.
        const int radio = c.stored[2].numerator != 0 ? uires::IDC_COORD_DMS : uires::IDC_COORD_DM;
        // The responder has to be queued before DoModal, which does not return until something
        // closes the dialog.
        PushModalResponder([&](HWND d) {
            EXPECT_EQ(SendMessageA(GetDlgItem(d, radio), BM_GETCHECK), BST_CHECKED);
            ClickButton(GetDlgItem(d, IDOK));
        });
        ASSERT_EQ(dlg.DoModal(nullptr), IDOK);
        const auto value = DynamicPtrCast<CImiVarExifGpsCoord>(dlg.GetValue());
        ASSERT_TRUE(value);
        double degrees = 0;
        ASSERT_TRUE(value->GetDecimalDegrees(degrees));
        // The angle is compared, not the three components, because one angle has several
        // spellings: 4045/100 degrees is also 40 degrees 27 minutes. Only the whole cases below
        // are held to exact components.
        EXPECT_NEAR(degrees, c.degrees, kThousandthOfAMinute);
        if (c.whole) {
            // As the setters of the form write it.
            EXPECT_EQ(value->GetAt(0), c.reread[0]);
            EXPECT_EQ(value->GetAt(1), c.reread[1]);
            EXPECT_EQ(value->GetAt(2), c.reread[2]);
        }
    }
    // The log was emptied at the start of the test, so a message box found here came from one of
    // the dialogs above.
    for (const PlatformEvent& e : GetPlatformEvents())
        EXPECT_NE(e.kind, PlatformEventKind::MessageBox) << e.text;
}

TEST(GpsCoordDlgFractionTest, DroppedFractionsAreCarriedIntoEveryForm)
{
    // In the first case 4045/100 is 40.45 degrees, and 0.45 * 60 gives 27 minutes and no seconds.
    // In the second 105/4 is 26.25 minutes; with the 30 seconds that makes 26.75, which is 26
    // minutes 45 seconds, or 26.75 / 60 = 0.44583 of a degree.
    struct Case
    {
        const char* name;
        std::array<ImiRational, 3> stored;
        int radio;
        std::vector<CStringA> boxes;  // the six boxes in the order of their identifiers
    } const cases[] = {
        {"fractional degrees", {{{4045, 100}, {0, 1}, {0, 1}}}, uires::IDC_COORD_DM,
         {"40", "27", "0", "40", "27", "40.45"}},
        {"fractional minutes beside seconds", {{{40, 1}, {105, 4}, {30, 1}}}, uires::IDC_COORD_DMS,
         {"40", "26", "45", "40", "26.75", "40.4458333333333"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CEditGpsCoordDlg dlg;
        dlg.SetValue(FromRaw(c.stored));
        PushModalResponder([&](HWND d) {
            EXPECT_EQ(SendMessageA(GetDlgItem(d, c.radio), BM_GETCHECK), BST_CHECKED);
            std::vector<CStringA> boxes;
            // Counts through the identifiers, so the six boxes must keep consecutive numbers in
            // the order of the expected texts.
            for (int id = uires::IDC_COORD_DMS_DEGREES; id <= uires::IDC_COORD_DECIMAL_DEGREES; ++id)
                boxes.push_back(GetDlgItemTextA(d, id));
            EXPECT_EQ(boxes, c.boxes);
            ClickButton(GetDlgItem(d, IDCANCEL));
        });
        EXPECT_EQ(dlg.DoModal(nullptr), IDCANCEL);
    }
}

}  // namespace
