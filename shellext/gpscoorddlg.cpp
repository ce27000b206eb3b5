/*
 * Keeps one angle in three forms: degrees, minutes and seconds; degrees and decimal minutes;
 * decimal degrees. SetValue fills the members from a coordinate before the dialog opens, and
 * OnInitDialog puts them into the boxes. Each edit then reads the changed box, recomputes the
 * other two forms from the current mode's form and rewrites the other boxes. m_exchangeReady keeps
 * those rewrites from being taken for edits by the user. OK reads everything once more, after
 * which GetValue builds a coordinate from the form that the mode names.
 */
#include "shellext/gpscoorddlg.h"

#include "imilib/vargps.h"
#include "platform/eventlog.h"
#include "platform/strutil.h"
#include "shellext/uires.h"

#include <cmath>

using namespace IMILib;

namespace {

enum : UINT {
    kNoneRadio = uires::IDC_COORD_NONE,
    kDmsDegrees = uires::IDC_COORD_DMS_DEGREES,
    kDmsMinutes = uires::IDC_COORD_DMS_MINUTES,
    kDmsSeconds = uires::IDC_COORD_DMS_SECONDS,
    kDegrees = uires::IDC_COORD_DM_DEGREES,
    kMinutes = uires::IDC_COORD_DM_MINUTES,
    kDecimalDegrees = uires::IDC_COORD_DECIMAL_DEGREES,
};

constexpr UINT kBoxes[] = {kDmsDegrees, kDmsMinutes, kDmsSeconds, kDegrees, kMinutes, kDecimalDegrees};

double ComponentValue(const ImiRational& r)
{
    // A component such as 0/0 counts as zero instead of dividing by zero.
    if (r.numerator == 0 || r.denominator == 0)
        return 0.0;
    return static_cast<double>(r.numerator) / static_cast<double>(r.denominator);
}

// The floor of a component in single precision, kept inside the 32-bit range.
std::uint32_t FloorSingle(const ImiRational& r)
{
    // Rounding to float comes before the floor: 59.9999999 becomes 60 in single precision and so
    // gives 60, not 59.
    const float value = std::floor(static_cast<float>(ComponentValue(r)));
    if (!(value > 0.0f))
        return 0;
    // Converting a float of 2^32 or more to a 32-bit integer is undefined, so it is capped first.
    if (value >= 4294967296.0f)
        return 0xFFFFFFFFu;
    return static_cast<std::uint32_t>(value);
}

}  // namespace

const DlgTemplate& CEditGpsCoordDlg::GetDialogTemplate()
{
    return uires::EditGpsCoordTemplate();
}

void CEditGpsCoordDlg::SetValue(CImiVarPtr value)
{
    // Null or a value of another class leaves the members, and so the mode, as they were.
    if (!value || !IsOfClass(value.Get(), CImiVarExifGpsCoord::s_classDescriptor))
        return;
    const auto* coord = static_cast<const CImiVarExifGpsCoord*>(value.Get());
    const int count = coord->GetCount();
    const ImiRational zero{0, 1};
    const ImiRational deg = count > 0 ? coord->GetAt(0) : zero;
    const ImiRational min = count > 1 ? coord->GetAt(1) : zero;
    const ImiRational sec = count > 2 ? coord->GetAt(2) : zero;
    // The boxes show whole degrees (and whole minutes beside seconds): a fraction they would drop
    // is carried into the next smaller unit, so that OK on an untouched dialog keeps the angle.
    std::uint32_t degrees = 0;
    std::uint32_t minutes = 0;
    double seconds = 0.0;
    if (!coord->ShowsWholeUnits() && coord->GetDegMinSec(degrees, minutes, seconds)) {
        // The stored seconds choose the form that opens. Without them, seconds that come from a
        // carried fraction go into the decimal minutes: 34 minutes and 30 seconds become 34.5.
        if (sec.numerator == 0) {
            m_mode = kDegMin;
            m_degrees = degrees;
            m_minutes = minutes + seconds / 60;
            UpdateFromDegreesMinutes();
        } else {
            m_mode = kDegMinSec;
            m_dmsDegrees = degrees;
            m_dmsMinutes = minutes;
            m_dmsSeconds = seconds;
            UpdateFromDms();
        }
        return;
    }
    // Reached when the coordinate shows whole units or could not be split: the components are
    // taken one by one, and a fraction of a degree is dropped rather than carried.
    if (sec.numerator == 0) {
        m_mode = kDegMin;
        m_degrees = FloorSingle(deg);
        m_minutes = ComponentValue(min);
        UpdateFromDegreesMinutes();
    } else {
        m_mode = kDegMinSec;
        m_dmsDegrees = FloorSingle(deg);
        m_dmsMinutes = FloorSingle(min);
        m_dmsSeconds = ComponentValue(sec);
        UpdateFromDms();
    }
}

CImiVarPtr CEditGpsCoordDlg::GetValue() const
{
    CImiPtr<CImiVarExifGpsCoord> value = CImiVarExifGpsCoord::CreateInstance();
    bool set = false;
    switch (m_mode) {
    case kDegMinSec: set = value->SetDegMinSec(m_dmsDegrees, m_dmsMinutes, m_dmsSeconds); break;
    case kDegMin: set = value->SetDegMin(m_degrees, m_minutes); break;
    case kDecimal: set = value->SetDecimalDegrees(m_decimalDegrees); break;
    default: break;
    }
    // Null when the mode is kNone or the coordinate's setter returned false, so a caller has to
    // check the result.
    return set ? CImiVarPtr(value) : CImiVarPtr();
}

BOOL CEditGpsCoordDlg::ProcessWindowMessage(HWND, UINT message, WPARAM wParam, LPARAM, LRESULT& result, DWORD)
{
    if (message == WM_INITDIALOG) {
        result = OnInitDialog();
        return TRUE;
    }
    if (message != WM_COMMAND)
        return FALSE;
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (code == BN_CLICKED && id == IDOK) {
        OnOK();
        return TRUE;
    }
    if (code == BN_CLICKED && id == IDCANCEL) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    // The four radio buttons must have consecutive identifiers, starting with kNoneRadio.
    if (code == BN_CLICKED && id >= kNoneRadio && id <= kNoneRadio + 3) {
        OnModeClick();
        return TRUE;
    }
    if (code == EN_CHANGE && id >= kDmsDegrees && id <= kDecimalDegrees) {
        OnEditChange(id);
        return TRUE;
    }
    return FALSE;
}

BOOL CEditGpsCoordDlg::ExchangeBox(UINT controlId, bool save)
{
    // Ranges are checked only when reading the boxes.
    switch (controlId) {
    case kDmsDegrees: return DDX_UInt(controlId, m_dmsDegrees, save, save, 0, 180);
    case kDmsMinutes: return DDX_UInt(controlId, m_dmsMinutes, save, save, 0, 60);
    case kDmsSeconds: return DDX_Float(controlId, m_dmsSeconds, save, save, 0.0, 60.0);
    case kDegrees: return DDX_UInt(controlId, m_degrees, save, save, 0, 180);
    case kMinutes: return DDX_Float(controlId, m_minutes, save, save, 0.0, 60.0);
    case kDecimalDegrees: return DDX_Float(controlId, m_decimalDegrees, save, save, 0.0, 180.0);
    default: return TRUE;
    }
}

BOOL CEditGpsCoordDlg::DoDataExchange(bool save, int controlId)
{
    // Setting a box's text raises EN_CHANGE, which comes back to OnEditChange while the exchange
    // is still running; the zero makes it return at once.
    m_exchangeReady = 0;
    BOOL ok = TRUE;
    if (controlId == -1 || controlId == static_cast<int>(kNoneRadio)) {
        // The radio button's index is the mode itself, so the buttons must stand in the order of
        // the Mode values.
        int mode = static_cast<int>(m_mode);
        DDX_Radio(kNoneRadio, mode, save);
        m_mode = static_cast<std::uint32_t>(mode);
    }
    for (UINT box : kBoxes) {
        if (controlId != -1 && controlId != static_cast<int>(box))
            continue;
        // The first box that fails ends the exchange; the members of the boxes after it keep their
        // old values.
        if (!ExchangeBox(box, save)) {
            ok = FALSE;
            break;
        }
    }
    m_exchangeReady = 1;
    return ok;
}

BOOL CEditGpsCoordDlg::ExchangeControl(UINT controlId, bool save)
{
    m_exchangeReady = 0;
    const BOOL ok = ExchangeBox(controlId, save);
    m_exchangeReady = 1;
    return ok;
}

BOOL CEditGpsCoordDlg::ExchangeOtherControls(UINT controlId, bool save)
{
    m_exchangeReady = 0;
    for (UINT box : kBoxes) {
        // The box being typed in is left out: writing it back would reformat its text under the
        // user's caret.
        if (box != controlId)
            ExchangeBox(box, save);
    }
    m_exchangeReady = 1;
    return TRUE;
}

void CEditGpsCoordDlg::OnDataValidateError(UINT controlId, BOOL /*save*/, WTL::_XData& data)
{
    CStringA text;
    switch (data.nDataType) {
    case WTL::ddxDataNull: text = "Data is NULL."; break;
    case WTL::ddxDataInt:
        text = FormatString("Value:%i should be greater than %i and less than %i\n", static_cast<int>(data.intData.nVal),
                            static_cast<int>(data.intData.nMin), static_cast<int>(data.intData.nMax));
        break;
    case WTL::ddxDataFloat:
    case WTL::ddxDataDouble:
        text = FormatString("Value:%f should be greater than %f and less than %f\n", data.floatData.nVal,
                            data.floatData.nMin, data.floatData.nMax);
        break;
    default: break;
    }
    ::MessageBoxA(m_hWnd, text.c_str(), nullptr, MB_ICONEXCLAMATION);
    WTL::CWinDataExchange<CEditGpsCoordDlg>::OnDataValidateError(controlId, FALSE, data);
}

BOOL CEditGpsCoordDlg::OnInitDialog()
{
    DoDataExchange(false);
    UpdateControls();
    return TRUE;
}

void CEditGpsCoordDlg::OnOK()
{
    // All six boxes are read, the disabled ones too; if one fails, the dialog stays open.
    if (DoDataExchange(true))
        EndDialog(IDOK);
}

void CEditGpsCoordDlg::OnModeClick()
{
    // Reads only the radio buttons, as this identifier matches none of the boxes. No conversion is
    // needed, since each edit has already brought the other forms into step.
    DoDataExchange(true, static_cast<int>(kNoneRadio));
    UpdateControls();
}

void CEditGpsCoordDlg::OnEditChange(UINT controlId)
{
    if (!m_exchangeReady)
        return;
    // Text that cannot be read or is out of range leaves the other boxes as they are.
    if (!ExchangeControl(controlId, true))
        return;
    switch (m_mode) {
    case kDegMinSec: UpdateFromDms(); break;
    case kDegMin: UpdateFromDegreesMinutes(); break;
    case kDecimal: UpdateFromDecimalDegrees(); break;
    default: break;
    }
    ExchangeOtherControls(controlId, false);
}

void CEditGpsCoordDlg::UpdateControls()
{
    // With no button checked the mode is -1, which the unsigned member holds as 4294967295; the
    // boxes then keep their state.
    if (m_mode > kDecimal)
        return;
    for (UINT box : kBoxes) {
        bool enable = false;
        if (m_mode == kDegMinSec)
            enable = box == kDmsDegrees || box == kDmsMinutes || box == kDmsSeconds;
        else if (m_mode == kDegMin)
            enable = box == kDegrees || box == kMinutes;
        else if (m_mode == kDecimal)
            enable = box == kDecimalDegrees;
        ::EnableWindow(GetDlgItem(static_cast<int>(box)), enable);
    }
}

bool CEditGpsCoordDlg::UpdateFromDms()
{
    // Checked before anything is assigned, so a refused value leaves the other forms untouched.
    if (m_dmsDegrees > 180 || m_dmsMinutes > 60 || m_dmsSeconds < 0 || m_dmsSeconds > 60)
        return false;
    m_degrees = m_dmsDegrees;
    // 48 degrees, 30 minutes and 36 seconds give 30.6 minutes, and from these 48.51 degrees.
    m_minutes = m_dmsMinutes + m_dmsSeconds / 60;
    m_decimalDegrees = m_dmsDegrees + m_minutes / 60;
    return true;
}

bool CEditGpsCoordDlg::UpdateFromDegreesMinutes()
{
    if (m_degrees > 180 || m_minutes < 0 || m_minutes > 60)
        return false;
    m_decimalDegrees = m_degrees + m_minutes / 60;
    m_dmsDegrees = m_degrees;
    // 30.6 minutes split into 30 whole minutes and 0.6 * 60 = 36 seconds.
    const double wholeMinutes = std::floor(m_minutes);
    m_dmsMinutes = static_cast<std::uint32_t>(wholeMinutes);
    m_dmsSeconds = (m_minutes - wholeMinutes) * 60;
    return true;
}

bool CEditGpsCoordDlg::UpdateFromDecimalDegrees()
{
    if (m_decimalDegrees < 0 || m_decimalDegrees > 180)
        return false;
    // 12.345 degrees give 12 degrees and 20.7 minutes, then 20 minutes and 42 seconds.
    const double d = std::floor(m_decimalDegrees);
    m_minutes = (m_decimalDegrees - d) * 60;
    m_degrees = m_dmsDegrees = static_cast<std::uint32_t>(d);
    const double wholeMinutes = std::floor(m_minutes);
    m_dmsMinutes = static_cast<std::uint32_t>(wholeMinutes);
    m_dmsSeconds = (m_minutes - wholeMinutes) * 60;
    return true;
}
