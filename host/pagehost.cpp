/*
 * Drives a module's property page as a person at the shell would: it shows the page in a sheet,
 * prints its tabs as text, and answers the page's edit dialog from a list of actions.
 * ParseEditAction turns one option into an EditAction; EditOnPropertyPage hands a list of them to
 * CEditAnswers, which finds each field by its label and works the controls. The dialogs run inside
 * the click that opens them, so the code that answers one has to be registered as a modal
 * responder before the click. Refusals are found by comparing the platform's event log before and
 * after a step, and end up as one problem text that the caller prints.
 */
#include "host/pagehost.h"

#include "platform/eventlog.h"
#include "platform/propsheet.h"
#include "platform/window.h"
#include "shellext/uires.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iterator>
#include <string>
#include <utility>

namespace {

using namespace uires;

constexpr int kPropertyListId = IDC_MAIN_PROPERTY_LIST;
constexpr int kEditButtonId = IDC_MAIN_EDIT;
constexpr int kEditTabControlId = IDC_EDIT_TABS;

// The first window below root (root included) that the test accepts, depth first.
HWND FindWindowBelow(HWND root, const std::function<bool(HWND)>& accept)
{
    if (accept(root))
        return root;
    // Each child is tested as the root of its own call, so a window comes before its descendants
    // and before its later siblings. The first match ends the whole search.
    for (HWND child : GetChildWindows(root)) {
        if (HWND found = FindWindowBelow(child, accept))
            return found;
    }
    return nullptr;
}

HWND FindByClass(HWND root, const char* className)
{
    // The root itself is left out, so that looking for a dialog inside a window that is itself a
    // dialog goes on to the inner one.
    return FindWindowBelow(root, [&](HWND w) { return w != root && GetClassNameA(w) == className; });
}

// Tears down what OpenPage set up, on any way out of the caller. It copies the extension pointer,
// so it must be built after OpenPage has filled that in; it refers to the sheet, so it must be
// declared after the sheet.
class CSheetReleaser
{
public:
    CSheetReleaser(CPropertySheet& sheet, IShellPropSheetExt* extension) : m_sheet(sheet), m_extension(extension) {}
    ~CSheetReleaser()
    {
        // The pages came from the extension, so they are destroyed while its reference is still
        // held.
        m_sheet.Destroy();
        if (m_extension)
            m_extension->Release();
    }
    // A copy would release the same extension reference a second time.
    CSheetReleaser(const CSheetReleaser&) = delete;
    CSheetReleaser& operator=(const CSheetReleaser&) = delete;

private:
    CPropertySheet& m_sheet;
    IShellPropSheetExt* m_extension;
};

// The main dialog inside the sheet's first page, or null.
HWND OpenPage(CShellHost& host, CPropertySheet& sheet, IShellPropSheetExt*& extension)
{
    // The caller's pointer is filled here and stays filled when a later step fails, so the caller
    // has a reference to release even when the result is null.
    HRESULT hr = host.QueryPropertySheetExt(&extension);
    if (SUCCEEDED(hr))
        hr = extension->AddPages(&CPropertySheet::AddPage, sheet.Parameter());
    // AddPages can succeed without adding a page, so the count is checked too; the message then
    // shows 0x00000000. Pages have to be in the sheet before Create, and GetPage(0) below needs at
    // least one.
    if (FAILED(hr) || sheet.GetPageCount() == 0 || !sheet.Create()) {
        std::fprintf(stderr, "varnolix_host: the module adds no property page (%s)\n", FormatResult(hr).c_str());
        return nullptr;
    }
    HWND page = GetPropertySheetPageWindow(sheet.GetPage(0));
    // The callers look up the list and the edit button by id among the children of this inner
    // dialog, so the page window around it would not do.
    HWND dialog = page ? FindByClass(page, kClassDialog) : nullptr;
    if (!dialog)
        std::fprintf(stderr, "varnolix_host: the property page shows no dialog\n");
    return dialog;
}

// The rows of the file's own path and name parts: their values are the file system's bytes,
// not texts in the module's code page.
bool IsFileSystemRow(const CStringA& tab, const CStringA& name)
{
    static const char* const kRows[] = {"FilePath", "FileName", "FileLocation", "FileExtension"};
    // Both parts must match: a row called "FileName" on another tab is still converted. Converting
    // a path that is already UTF-8 would garble it, as the two bytes C3 A9 of one accented letter
    // would come out as two characters.
    return tab == "File" && std::find(std::begin(kRows), std::end(kRows), name) != std::end(kRows);
}

// Every tab of the page with its rows: "[tab]", then each category and its "name: value" rows.
void PrintPage(const CPropertySheet& sheet, HWND dialog)
{
    std::printf("property page \"%s\"\n", ModuleTextToUtf8(sheet.GetPageTitle(0)).c_str());
    HWND strip = FindByClass(dialog, "DotNetButtonTabCtrl");
    HWND list = GetDlgItem(dialog, kPropertyListId);
    // Without a tab strip the list of tabs is empty, which takes the same path as a strip with no
    // tabs.
    const std::vector<CStringA> tabs = strip ? GetTabTexts(strip) : std::vector<CStringA>();
    if (tabs.empty())
        std::printf("(no tabs: the first file could not be read)\n");
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        // The same list box serves all tabs, so the tab has to be clicked before its rows are
        // read.
        ClickTab(strip, static_cast<int>(i));
        std::printf("[%s]\n", ModuleTextToUtf8(tabs[i]).c_str());
        for (const CStringA& shown : GetListBoxItems(list)) {
            // The first tab character parts name from value: "Width\t640" prints as "Width: 640".
            // A row without one is a category heading. Further tab characters stay in the value.
            const std::size_t tab = shown.find('\t');
            if (tab == CStringA::npos) {
                std::printf("  %s\n", ModuleTextToUtf8(shown).c_str());
                continue;
            }
            const CStringA name = shown.substr(0, tab);
            const CStringA value = shown.substr(tab + 1);
            std::printf("    %s: %s\n", ModuleTextToUtf8(name).c_str(),
                        IsFileSystemRow(tabs[i], name) ? value.c_str() : ModuleTextToUtf8(value).c_str());
        }
    }
    // Pushes the page out before the caller writes to stderr, so that the two streams keep their
    // order when they share a terminal or file.
    std::fflush(stdout);
}

// The edit dialog's pages, each with its tab's text, in tab order.
std::vector<std::pair<HWND, CStringA>> EditPages(HWND editDialog)
{
    const std::vector<CStringA> tabs = GetTabTexts(GetDlgItem(editDialog, kEditTabControlId));
    HWND container = FindByClass(editDialog, "DialogTabContainer");
    std::vector<std::pair<HWND, CStringA>> pages;
    if (!container)
        return pages;
    const std::vector<HWND> windows = GetChildWindows(container);
    // Window and tab text are paired by position, which relies on the container's children
    // standing in tab order. A window past the last tab gets an empty text instead of being
    // dropped.
    for (std::size_t i = 0; i < windows.size(); ++i)
        pages.emplace_back(windows[i], i < tabs.size() ? tabs[i] : CStringA());
    return pages;
}

// A field of the edit dialog as a person finds it: the control right after its label, and the
// control after that (the button of a field that has a dialog of its own).
struct FieldRef
{
    HWND control = nullptr;
    // Null when the field is the last control on its page, and in what DescribeField returns.
    // RunFieldDialog checks it before clicking.
    HWND next = nullptr;
    CStringA tab;
    CStringA label;
};

// The fields that a label names (the templates put each field right after its label), in tab
// order.
std::vector<FieldRef> FindFields(HWND editDialog, const CStringA& qualifiedLabel)
{
    std::vector<FieldRef> found;
    CStringA tabText;
    CStringA label = qualifiedLabel;
    // The first colon splits tab from label, so "A:B" means label "B" on tab "A". A label that
    // holds a colon itself therefore needs its tab in front: "T:A:B" looks for "A:B" on tab "T".
    // With no tab text, all pages are searched.
    if (const std::size_t colon = qualifiedLabel.find(':'); colon != CStringA::npos) {
        tabText = qualifiedLabel.substr(0, colon);
        label = qualifiedLabel.substr(colon + 1);
    }
    for (const auto& [page, tab] : EditPages(editDialog)) {
        if (!tabText.empty() && tab != tabText)
            continue;
        const std::vector<HWND> controls = GetChildWindows(page);
        // The bound leaves out a label that is the last control, since it has no field after it.
        // The search goes on after a match, because Do must know whether the label is ambiguous.
        for (std::size_t j = 0; j + 1 < controls.size(); ++j) {
            if (GetClassNameA(controls[j]) == kClassStatic && GetWindowTextA(controls[j]) == label)
                found.push_back({controls[j + 1], j + 2 < controls.size() ? controls[j + 2] : nullptr, tab, label});
        }
    }
    return found;
}

// The tab and label of a field control (the one that a refused OK focuses); empty when it is none.
FieldRef DescribeField(HWND editDialog, HWND control)
{
    for (const auto& [page, tab] : EditPages(editDialog)) {
        const std::vector<HWND> controls = GetChildWindows(page);
        // The reverse of FindFields: it starts at 1 because a field needs a control before it to
        // be its label. Focus on anything else yields an empty tab and label, which the refusal
        // then shows as empty quotes.
        for (std::size_t j = 1; j < controls.size(); ++j) {
            if (controls[j] == control && GetClassNameA(controls[j - 1]) == kClassStatic)
                return {control, nullptr, tab, GetWindowTextA(controls[j - 1])};
        }
    }
    return {};
}

// The event log's length, used as the index of the next event. Take it just before a step: with 5
// events logged the mark is 5, and a beep caused by the step is events[5], which RefusalSince
// reads.
std::size_t EventMark()
{
    return GetPlatformEvents().size();
}

// What the dialog answered since mark, as a refusal names it: its message, or else its beep
// (a range message comes with a beep); empty when it did neither.
CStringA RefusalSince(std::size_t mark)
{
    const std::vector<PlatformEvent> events = GetPlatformEvents();
    CStringA what;
    // A message box ends the scan at once, while a beep is only remembered. A beep followed by a
    // message is thus reported as the message.
    for (std::size_t i = mark; i < events.size(); ++i) {
        if (events[i].kind == PlatformEventKind::MessageBox) {
            CStringA text = events[i].text;
            // Trailing line breaks would split the quoted message over two lines of output.
            while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
                text.pop_back();
            return "message \"" + text + "\"";
        }
        if (events[i].kind == PlatformEventKind::Beep)
            what = "beep";
    }
    return what;
}

CStringA FormatDate(const SYSTEMTIME& t)
{
    // Large enough for any WORD values: three numbers of five digits and two dashes make 17
    // characters.
    char text[32];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u", unsigned{t.wYear}, unsigned{t.wMonth}, unsigned{t.wDay});
    return text;
}

CStringA FormatTime(const SYSTEMTIME& t)
{
    char text[32];
    std::snprintf(text, sizeof text, "%02u:%02u:%02u", unsigned{t.wHour}, unsigned{t.wMinute}, unsigned{t.wSecond});
    return text;
}

// The date dialog's controls.
enum : int {
    kSetRadio = IDC_DATE_SET,
    kAddRadio = IDC_DATE_ADD,
    kSubtractRadio = IDC_DATE_SUBTRACT,
    kDatePicker = IDC_DATE_DATE,
    kTimePicker = IDC_DATE_TIME,
    kAddDaysBox = IDC_DATE_ADD_DAYS,
    kSubtractDaysBox = IDC_DATE_SUBTRACT_DAYS,
    kAddTimePicker = IDC_DATE_ADD_TIME,
    kSubtractTimePicker = IDC_DATE_SUBTRACT_TIME,
};

// The coordinate dialog's "None" and its three forms, each a radio button and its boxes.
constexpr int kNoneRadio = IDC_COORD_NONE;
// One way to enter a coordinate. Only the first count entries of boxes hold control ids; the rest
// are zero.
struct CoordForm
{
    CoordAnswer answer;
    int radio;
    int boxes[3];
    std::size_t count;
};
// The counts 3, 2 and 1 must agree with the table in ParseEditAction, which picks the answer from
// how many numbers were given.
constexpr CoordForm kCoordForms[] = {
    {CoordAnswer::DegMinSec, IDC_COORD_DMS, {IDC_COORD_DMS_DEGREES, IDC_COORD_DMS_MINUTES, IDC_COORD_DMS_SECONDS}, 3},
    {CoordAnswer::DegMin, IDC_COORD_DM, {IDC_COORD_DM_DEGREES, IDC_COORD_DM_MINUTES}, 2},
    {CoordAnswer::Decimal, IDC_COORD_DECIMAL, {IDC_COORD_DECIMAL_DEGREES}, 1},
};

// At least one and at most maxDigits digits at text[pos], not followed by another digit; the
// position moves past them. The number saturates instead of wrapping.
bool ReadDigits(const CStringA& text, std::size_t& pos, std::size_t maxDigits, unsigned long long& out)
{
    auto isDigit = [&](std::size_t at) { return at < text.size() && text[at] >= '0' && text[at] <= '9'; };
    // Works on a copy of the position, so pos stays put on failure. The value in out is
    // overwritten either way.
    std::size_t end = pos;
    out = 0;
    while (isDigit(end) && end - pos < maxDigits) {
        const unsigned digit = static_cast<unsigned>(text[end] - '0');
        // Tests before multiplying whether out * 10 + digit still fits. The maximum is
        // 18446744073709551615: after 1844674407370955161 a digit 5 just reaches it, while a digit
        // 6 gives the bound 1844674407370955160 and saturates. A saturated value stays saturated.
        out = out > (~0ull - digit) / 10 ? ~0ull : out * 10 + digit;
        ++end;
    }
    // A digit left over means the number is too long: "123" with maxDigits 2 fails and is not read
    // as 12.
    if (end == pos || isDigit(end))
        return false;
    pos = end;
    return true;
}

// Steps over c if it stands at the position, and otherwise leaves the position alone. Being at the
// end of the text counts as a mismatch, so calls can be chained with && without bounds checks.
bool ReadLiteral(const CStringA& text, std::size_t& pos, char c)
{
    if (pos >= text.size() || text[pos] != c)
        return false;
    ++pos;
    return true;
}

void SkipBlanks(const CStringA& text, std::size_t& pos)
{
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
}

// Exactly width digits at text[pos].
bool ReadFixed(const CStringA& text, std::size_t& pos, std::size_t width, unsigned long long& out)
{
    const std::size_t start = pos;
    // ReadDigits sets the upper limit and the comparison the lower one. "5:" with width 2 fails
    // although the position has already moved past the 5, so callers give up on failure instead of
    // trying another form.
    return ReadDigits(text, pos, width, out) && pos - start == width;
}

// "HH:MM:SS" into the time fields; the picker judges the values.
bool ReadTimeOfDay(const CStringA& text, std::size_t& pos, SYSTEMTIME& out)
{
    unsigned long long h = 0, m = 0, s = 0;
    // The time is written only after the whole text matched, and the date fields are left alone.
    // "25:99:00" passes here, since the form is right, and is refused later when the picker does
    // not show it.
    if (!(ReadFixed(text, pos, 2, h) && ReadLiteral(text, pos, ':') && ReadFixed(text, pos, 2, m) &&
          ReadLiteral(text, pos, ':') && ReadFixed(text, pos, 2, s)))
        return false;
    out.wHour = static_cast<WORD>(h);
    out.wMinute = static_cast<WORD>(m);
    out.wSecond = static_cast<WORD>(s);
    return true;
}

std::vector<CStringA> SplitAtBlanks(const CStringA& text)
{
    std::vector<CStringA> words;
    std::size_t pos = 0;
    while (pos < text.size()) {
        SkipBlanks(text, pos);
        // find gives npos after the last word, and min turns that into the end of the text.
        const std::size_t end = std::min(text.find(' ', pos), text.size());
        // Trailing blanks leave pos at the end with nothing to take, so no empty word is added: "
        // 48  51 " yields "48" and "51".
        if (end > pos)
            words.push_back(text.substr(pos, end - pos));
        pos = end;
    }
    return words;
}

// Answers the edit dialog with the actions, as a person would, and notes why it could not.
class CEditAnswers
{
public:
    // Keeps a reference to the list, so the list has to outlive this object.
    explicit CEditAnswers(const std::vector<EditAction>& actions) : m_actions(actions) {}

    // Called by the modal responder while the edit dialog is open. It must leave the dialog
    // closed, for the click that opened it returns only then. The outcome is read afterwards
    // through Answered, Cancelled and Problem.
    void Answer(HWND editDialog)
    {
        m_answered = true;
        bool cancel = false;
        for (const EditAction& action : m_actions) {
            // Cancel is only noted here and pressed at the end, so actions listed after it are
            // still carried out.
            if (action.kind == EditActionKind::Cancel) {
                cancel = true;
                continue;
            }
            // The first action that fails ends the run: the dialog is cancelled with the earlier
            // entries in it, and m_problem holds the reason.
            if (!Do(editDialog, action)) {
                ClickButton(GetDlgItem(editDialog, IDCANCEL));
                return;
            }
        }
        // Marked before the click, so that events from typing into the fields are not taken for
        // the answer to OK.
        const std::size_t mark = EventMark();
        ClickButton(GetDlgItem(editDialog, cancel ? IDCANCEL : IDOK));
        m_cancelled = cancel;
        // A field that does not parse keeps the dialog open, on its page with the field focused.
        if (IsWindow(editDialog) && IsWindowVisible(editDialog)) {
            // The focus and the event log have to be read before Cancel is clicked below, which
            // closes the dialog and takes the focused field with it.
            const FieldRef failing = DescribeField(editDialog, GetFocus());
            const CStringA what = RefusalSince(mark);
            Refuse(failing, what.empty() ? CStringA("OK did not close the dialog") : what);
            ClickButton(GetDlgItem(editDialog, IDCANCEL));
        }
    }

    bool Answered() const { return m_answered; }
    // Cancel was pressed as asked (--cancel).
    bool Cancelled() const { return m_cancelled; }
    // Why the dialog was cancelled; empty when it was answered as asked.
    const CStringA& Problem() const { return m_problem; }

private:
    // Carries out one action on the one field its label names. Each path that returns false has
    // first put its reason in m_problem, which is what EditOnPropertyPage looks at to tell a
    // refusal from success.
    bool Do(HWND editDialog, const EditAction& action)
    {
        const std::vector<FieldRef> fields = FindFields(editDialog, action.label);
        if (fields.empty()) {
            m_problem = "the edit dialog has no field \"" + action.label + "\"";
            return false;
        }
        if (fields.size() > 1) {
            // Which one a person meant is not for the host to guess.
            m_problem = "\"" + action.label + "\" names " + std::to_string(fields.size()) + " fields:";
            // Each candidate is listed as tab, colon and label, which is the form that FindFields
            // accepts, so an entry can be copied into the next command.
            for (std::size_t i = 0; i < fields.size(); ++i)
                m_problem += CStringA(i ? "," : "") + " \"" + fields[i].tab + ":" + fields[i].label + "\"";
            m_problem += "; give one of these";
            return false;
        }
        const FieldRef& field = fields.front();
        switch (action.kind) {
        case EditActionKind::Set:
        case EditActionKind::Clear:
            // The control's class decides, not the option: a time picker takes a parsed time,
            // anything else goes to Fill. For Clear the parsed action has no text, so Fill empties
            // an edit box or looks for an entry with an empty text.
            if (GetClassNameA(field.control) == kClassDateTimePick)
                return SetTimePicker(field, action);
            return Fill(field, action.text);
        case EditActionKind::Date:
            // The lambda borrows field and action by reference. That holds because RunFieldDialog
            // runs it, if at all, before it returns.
            return RunFieldDialog(field, "Edit Date and Time", [&](HWND d) { return SetDate(d, field, action); });
        case EditActionKind::Shift:
            return RunFieldDialog(field, "Edit Date and Time", [&](HWND d) { return SetShift(d, field, action); });
        case EditActionKind::Coord:
            return RunFieldDialog(field, "Edit Coordinates", [&](HWND d) { return SetCoordinate(d, field, action); });
        case EditActionKind::Cancel: return true;
        }
        return true;
    }

    // Types the text, or chooses the entry of a reference field that shows it.
    bool Fill(const FieldRef& field, const CStringA& text)
    {
        const CStringA kind = GetClassNameA(field.control);
        // A read-only or disabled edit box falls through to the refusal at the end, as typing is
        // not how a person could change it.
        if (kind == kClassEdit && !(GetWindowStyle(field.control) & ES_READONLY) && IsWindowEnabled(field.control)) {
            TypeText(field.control, text);
            return true;
        }
        if (kind == kClassComboBox) {
            // The entry must match the whole text exactly. Its index in this list is what selects
            // it, and when nothing matches the entries are listed in the refusal.
            const std::vector<ComboItem> items = GetComboItems(field.control);
            for (std::size_t i = 0; i < items.size(); ++i) {
                if (items[i].text == text) {
                    ChooseComboItem(field.control, static_cast<int>(i));
                    return true;
                }
            }
            m_problem = "\"" + field.label + "\" offers no \"" + text + "\"; its entries:";
            for (std::size_t i = 0; i < items.size(); ++i)
                m_problem += CStringA(i ? "," : "") + " \"" + items[i].text + "\"";
            return false;
        }
        m_problem = "\"" + field.label + "\" is not set by typing";
        if (kind == kClassEdit && (GetWindowStyle(field.control) & ES_READONLY))
            m_problem += " (it has a dialog of its own: --date, --shift or --coord)";
        return false;
    }

    // A time picker as a person sets it: --set types the time HH:MM:SS into it (checking it),
    // --clear unchecks it.
    bool SetTimePicker(const FieldRef& field, const EditAction& action)
    {
        if (!IsWindowEnabled(field.control)) {
            m_problem = "\"" + field.label + "\" is not enabled";
            return false;
        }
        if (action.kind == EditActionKind::Clear) {
            PickDateTime(field.control, nullptr);
            return true;
        }
        SYSTEMTIME time{};
        std::size_t pos = 0;
        // Demands that the text ends with the time, so "12:30:00x" is refused.
        if (!ReadTimeOfDay(action.text, pos, time) || pos != action.text.size()) {
            m_problem = "\"" + field.label + "\" is a time picker: --set takes \"" + field.label + "=HH:MM:SS\"";
            return false;
        }
        // The picker shows only the time; its date is kept, or a fixed one when it is unchecked.
        SYSTEMTIME shown{};
        if (SendMessageA(field.control, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&shown)) ==
            static_cast<LRESULT>(GDT_VALID)) {
            // The date must be filled in although the picker does not show it: a zero month is not
            // a valid date, and Pick compares year, month and day as well as the time.
            time.wYear = shown.wYear;
            time.wMonth = shown.wMonth;
            time.wDay = shown.wDay;
        } else {
            time.wYear = 2000;
            time.wMonth = 1;
            time.wDay = 1;
        }
        return Pick(field.control, time, field, "the time picker does not take " + FormatTime(time));
    }

    // Clicks the button beside a read-only field and answers the dialog it opens.
    bool RunFieldDialog(const FieldRef& field, const CStringA& caption, const std::function<bool(HWND)>& answer)
    {
        // Such a field is a read-only edit box followed directly by an enabled button. Both are
        // checked before the click, so that a plain field is not mistaken for one with a dialog.
        const bool hasButton = GetClassNameA(field.control) == kClassEdit &&
                               (GetWindowStyle(field.control) & ES_READONLY) && field.next &&
                               GetClassNameA(field.next) == kClassButton && IsWindowEnabled(field.next);
        if (!hasButton) {
            m_problem = "\"" + field.label + "\" has no dialog of its own (it is set with --set or --clear)";
            return false;
        }
        bool opened = false;
        bool answered = false;
        // Registered before the click because the dialog opens, is answered and closes within
        // ClickButton. The two flags carry the result out of the responder.
        PushModalResponder([&](HWND dialog) {
            opened = true;
            if (GetWindowTextA(dialog) != caption) {
                m_problem = "\"" + field.label + "\" opens \"" + GetWindowTextA(dialog) + "\", not \"" + caption + "\"";
            } else {
                answered = answer(dialog);
            }
            // Covers a wrong caption as well as a refused answer, since answered is still false in
            // both. The nested dialog must close here, or the click on its button would not
            // return; Answer then cancels the edit dialog.
            if (!answered)
                ClickButton(GetDlgItem(dialog, IDCANCEL));
        });
        ClickButton(field.next);
        if (!opened) {
            // The responder refers to locals of this call. Left waiting, it would be run by some
            // later dialog after those locals are gone.
            ClearModalResponders();
            m_problem = "\"" + field.label + "\" opened no dialog";
        }
        return opened && answered;
    }

    bool SetDate(HWND dialog, const FieldRef& field, const EditAction& action)
    {
        // The mode is chosen first, then both pickers get the same full date and time. The &&
        // chain stops at the first refusal, so OK is pressed only when both pickers show what was
        // asked.
        ClickButton(GetDlgItem(dialog, kSetRadio));
        return Pick(dialog, kDatePicker, action.time, field,
                    "the date picker does not take " + FormatDate(action.time)) &&
               Pick(dialog, kTimePicker, action.time, field,
                    "the time picker does not take " + FormatTime(action.time)) &&
               PressOk(dialog, field);
    }

    bool SetShift(HWND dialog, const FieldRef& field, const EditAction& action)
    {
        // Any sign other than '+' subtracts; ParseEditAction lets through only '+' and '-'.
        const bool add = action.sign == '+';
        ClickButton(GetDlgItem(dialog, add ? kAddRadio : kSubtractRadio));
        TypeText(GetDlgItem(dialog, add ? kAddDaysBox : kSubtractDaysBox), action.text);
        // The dialog's shift pickers hold a time of 1 January 2000.
        SYSTEMTIME time = action.time;
        // The parsed action of a shift has a time but a zero date, and Pick compares the date too.
        // Without these values the picker could not take the time.
        time.wYear = 2000;
        time.wMonth = 1;
        time.wDay = 1;
        return Pick(dialog, add ? kAddTimePicker : kSubtractTimePicker, time, field,
                    "the time picker does not take " + FormatTime(action.time)) &&
               PressOk(dialog, field);
    }

    bool SetCoordinate(HWND dialog, const FieldRef& field, const EditAction& action)
    {
        // An Untouched answer matches neither this test nor a form below, so the dialog gets OK
        // just as it opened.
        if (action.coord == CoordAnswer::None)
            ClickButton(GetDlgItem(dialog, kNoneRadio));
        for (const CoordForm& form : kCoordForms) {
            if (form.answer != action.coord)
                continue;
            ClickButton(GetDlgItem(dialog, form.radio));
            // Stops at the shorter of the two, so neither the numbers nor the unused zero entries
            // of boxes are read past their count.
            for (std::size_t i = 0; i < action.numbers.size() && i < form.count; ++i) {
                // A mark for each box ties a beep or message to the number that caused it, so the
                // refusal can quote that number.
                const std::size_t mark = EventMark();
                TypeText(GetDlgItem(dialog, form.boxes[i]), action.numbers[i]);
                if (const CStringA what = RefusalSince(mark); !what.empty()) {
                    Refuse(field, what + " for \"" + action.numbers[i] + "\"");
                    return false;
                }
            }
        }
        return PressOk(dialog, field);
    }

    // Sets the picker as a person would; the picker keeps its time when it does not take one.
    bool Pick(HWND dialog, int pickerId, const SYSTEMTIME& time, const FieldRef& field, const CStringA& refusal)
    {
        return Pick(GetDlgItem(dialog, pickerId), time, field, refusal);
    }

    bool Pick(HWND picker, const SYSTEMTIME& time, const FieldRef& field, const CStringA& refusal)
    {
        // Whether the picker took the time is found by reading it back. The weekday is not
        // compared: a parsed action leaves it zero whatever the date is.
        PickDateTime(picker, &time);
        SYSTEMTIME shown{};
        const bool taken = SendMessageA(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&shown)) ==
                               static_cast<LRESULT>(GDT_VALID) &&
                           shown.wYear == time.wYear && shown.wMonth == time.wMonth && shown.wDay == time.wDay &&
                           shown.wHour == time.wHour && shown.wMinute == time.wMinute &&
                           shown.wSecond == time.wSecond;
        if (!taken)
            Refuse(field, refusal);
        return taken;
    }

    // Clicks OK and counts the dialog as closed when its window is gone or hidden. If it stays
    // open, the reason is the message or beep since the mark, or a plain statement that it did not
    // close.
    bool PressOk(HWND dialog, const FieldRef& field)
    {
        const std::size_t mark = EventMark();
        ClickButton(GetDlgItem(dialog, IDOK));
        if (!IsWindow(dialog) || !IsWindowVisible(dialog))
            return true;
        const CStringA what = RefusalSince(mark);
        Refuse(field, what.empty() ? CStringA("OK did not close the dialog") : what);
        return false;
    }

    // The text says that Cancel was pressed, so a caller has to report failure upwards, where
    // RunFieldDialog or Answer clicks it. A later call replaces the earlier text.
    void Refuse(const FieldRef& field, const CStringA& what)
    {
        m_problem = "refused: tab \"" + field.tab + "\", field \"" + field.label + "\", " + what + "; Cancel pressed";
    }

    const std::vector<EditAction>& m_actions;
    bool m_answered = false;
    bool m_cancelled = false;
    CStringA m_problem;
};

}  // namespace

bool ShowPropertyPage(CShellHost& host)
{
    CPropertySheet sheet("Properties");
    IShellPropSheetExt* extension = nullptr;
    HWND dialog = OpenPage(host, sheet, extension);
    // Built before the null check, so that a page that opened only halfway is torn down as well.
    CSheetReleaser release(sheet, extension);
    if (!dialog)
        return false;
    PrintPage(sheet, dialog);
    return true;
}

EditOutcome EditOnPropertyPage(CShellHost& host, const std::vector<EditAction>& actions)
{
    CPropertySheet sheet("Properties");
    IShellPropSheetExt* extension = nullptr;
    HWND dialog = OpenPage(host, sheet, extension);
    CSheetReleaser release(sheet, extension);
    if (!dialog)
        return EditOutcome::NoPage;

    CEditAnswers answers(actions);
    // Has to be in place before the button's command is sent, since the edit dialog is opened and
    // answered during that call.
    PushModalResponder([&](HWND editDialog) { answers.Answer(editDialog); });
    // The click as the button sends it, so that the handler's result comes back.
    const HWND button = GetDlgItem(dialog, kEditButtonId);
    // The parameters are those of a real button click: control id and notification code in wParam,
    // the button's window in lParam.
    const auto result = static_cast<HRESULT>(
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(kEditButtonId, BN_CLICKED), reinterpret_cast<LPARAM>(button)));
    // If no dialog opened, the responder is still waiting and refers to answers, which goes away
    // with this function.
    ClearModalResponders();
    if (!answers.Answered()) {
        std::fprintf(stderr, "varnolix_host: the page opened no edit dialog (its first file could not be read)\n");
        return EditOutcome::NoPage;
    }
    // A refusal is checked before Cancelled and before the handler's result, because the dialog
    // was then closed by Cancel and the result says nothing about the actions.
    if (!answers.Problem().empty()) {
        std::fprintf(stderr, "varnolix_host: %s; no file was changed\n", ModuleTextToUtf8(answers.Problem()).c_str());
        return EditOutcome::Refused;
    }
    if (answers.Cancelled()) {
        std::printf("edit dialog cancelled: no file was changed\n");
        std::fflush(stdout);
    }
    // Reached after OK and after a requested Cancel alike. The page is printed before the result
    // is judged, so a batch that failed for some files still shows what the page holds now.
    PrintPage(sheet, dialog);
    if (FAILED(result)) {
        std::fprintf(stderr, "varnolix_host: edit failed: %s\n", FormatResult(result).c_str());
        return EditOutcome::FilesFailed;
    }
    return EditOutcome::Edited;
}

bool ParseEditAction(const CStringA& option, const CStringA& argument, EditAction& out, CStringA& problem)
{
    // Starts from defaults, so nothing of an earlier action is left in out. On failure out may be
    // partly filled and is not to be used.
    out = EditAction{};
    // Handled apart from the table because it takes no "=": the whole argument is the label.
    if (option == "--clear") {
        out.kind = EditActionKind::Clear;
        out.label = argument;
        return true;
    }
    struct Form
    {
        const char* option;
        EditActionKind kind;
        const char* usage;
    };
    static constexpr Form kForms[] = {
        {"--set", EditActionKind::Set, "--set takes LABEL=TEXT"},
        {"--date", EditActionKind::Date, "--date takes LABEL=YYYY-MM-DD HH:MM:SS"},
        {"--shift", EditActionKind::Shift, "--shift takes LABEL=+D/HH:MM:SS or LABEL=-D/HH:MM:SS"},
        {"--coord", EditActionKind::Coord,
         "--coord takes LABEL=D M S, LABEL=D M.M, LABEL=D.D, LABEL=none or LABEL="},
    };
    const Form* form = nullptr;
    for (const Form& known : kForms)
        if (option == known.option)
            form = &known;
    // The first "=" splits the argument, so the text may contain more of them: "Title=a=b" sets
    // "a=b" in the field "Title".
    const std::size_t equals = argument.find('=');
    if (!form || equals == CStringA::npos) {
        problem = form ? form->usage : "unknown option \"" + option + "\"";
        return false;
    }
    out.kind = form->kind;
    out.label = argument.substr(0, equals);
    const CStringA text = argument.substr(equals + 1);
    std::size_t pos = 0;
    unsigned long long year = 0, month = 0, day = 0;
    bool ok = true;
    switch (form->kind) {
    case EditActionKind::Set: out.text = text; break;
    case EditActionKind::Date:
        // Each reader moves pos on for the next, and && stops at the first mismatch. The last test
        // refuses anything after the seconds. Whether the day exists is left to the date picker.
        ok = ReadFixed(text, pos, 4, year) && ReadLiteral(text, pos, '-') && ReadFixed(text, pos, 2, month) &&
             ReadLiteral(text, pos, '-') && ReadFixed(text, pos, 2, day) && ReadLiteral(text, pos, ' ') &&
             ReadTimeOfDay(text, pos, out.time) && pos == text.size();
        out.time.wYear = static_cast<WORD>(year);
        out.time.wMonth = static_cast<WORD>(month);
        out.time.wDay = static_cast<WORD>(day);
        break;
    case EditActionKind::Shift: {
        // Also the system's own text of a shift, "+ 1 / 00:00:00".
        unsigned long long days = 0;
        std::size_t digits = 0;
        // For "+ 1 / 00:00:00" the sign is read at 0, the digit at 2, the slash at 4 and the time
        // from 6 to the end at 14. The blanks are optional, so "+1/00:00:00" gives the same
        // action.
        ok = (ReadLiteral(text, pos, '+') || ReadLiteral(text, pos, '-'));
        out.sign = ok ? text[0] : 0;
        SkipBlanks(text, pos);
        digits = pos;
        // The value in days is not used: the call checks the form, and the digits are passed on as
        // written for the dialog's box to judge.
        ok = ok && ReadDigits(text, pos, 20, days);
        if (ok)
            out.text = text.substr(digits, pos - digits);
        SkipBlanks(text, pos);
        ok = ok && ReadLiteral(text, pos, '/');
        SkipBlanks(text, pos);
        ok = ok && ReadTimeOfDay(text, pos, out.time) && pos == text.size();
        break;
    }
    case EditActionKind::Coord:
        if (text == "none" || text == "None") {
            out.coord = CoordAnswer::None;
        } else {
            out.numbers = SplitAtBlanks(text);
            // Indexed by how many numbers were given: none leaves the dialog untouched, "48.5" is
            // Decimal, "48 51 29" is DegMinSec. Four or more are refused before the table is read.
            // The words are not checked as numbers here; the boxes do that.
            static constexpr CoordAnswer kByCount[] = {CoordAnswer::Untouched, CoordAnswer::Decimal,
                                                       CoordAnswer::DegMin, CoordAnswer::DegMinSec};
            ok = out.numbers.size() < std::size(kByCount);
            if (ok)
                out.coord = kByCount[out.numbers.size()];
        }
        break;
    default: break;
    }
    if (!ok)
        problem = form->usage;
    return ok;
}
