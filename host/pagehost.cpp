#include "host/pagehost.h"

#include "platform/propsheet.h"
#include "platform/window.h"

#include <cstdio>
#include <functional>

namespace {

constexpr int kPropertyListId = 236;
constexpr int kEditButtonId = 246;
constexpr int kEditTabControlId = 242;

// The first window below root (root included) that the test accepts, depth first.
HWND FindWindowBelow(HWND root, const std::function<bool(HWND)>& accept)
{
    if (accept(root))
        return root;
    for (HWND child : GetChildWindows(root)) {
        if (HWND found = FindWindowBelow(child, accept))
            return found;
    }
    return nullptr;
}

HWND FindByClass(HWND root, const char* className)
{
    return FindWindowBelow(root, [&](HWND w) { return w != root && GetClassNameA(w) == className; });
}

class CSheetReleaser
{
public:
    CSheetReleaser(CPropertySheet& sheet, IShellPropSheetExt* extension) : m_sheet(sheet), m_extension(extension) {}
    ~CSheetReleaser()
    {
        m_sheet.Destroy();
        if (m_extension)
            m_extension->Release();
    }
    CSheetReleaser(const CSheetReleaser&) = delete;
    CSheetReleaser& operator=(const CSheetReleaser&) = delete;

private:
    CPropertySheet& m_sheet;
    IShellPropSheetExt* m_extension;
};

// The main dialog inside the sheet's first page, or null.
HWND OpenPage(CShellHost& host, CPropertySheet& sheet, IShellPropSheetExt*& extension)
{
    HRESULT hr = host.QueryPropertySheetExt(&extension);
    if (SUCCEEDED(hr))
        hr = extension->AddPages(&CPropertySheet::AddPage, sheet.Parameter());
    if (FAILED(hr) || sheet.GetPageCount() == 0 || !sheet.Create()) {
        std::fprintf(stderr, "varnolix_host: the module adds no property page (%s)\n", FormatResult(hr).c_str());
        return nullptr;
    }
    HWND page = GetPropertySheetPageWindow(sheet.GetPage(0));
    HWND dialog = page ? FindByClass(page, kClassDialog) : nullptr;
    if (!dialog)
        std::fprintf(stderr, "varnolix_host: the property page shows no dialog\n");
    return dialog;
}

// Every tab of the page with its rows: "[tab]", then each category and its "name: value" rows.
void PrintPage(const CPropertySheet& sheet, HWND dialog)
{
    std::printf("property page \"%s\"\n", sheet.GetPageTitle(0).c_str());
    HWND strip = FindByClass(dialog, "DotNetButtonTabCtrl");
    HWND list = GetDlgItem(dialog, kPropertyListId);
    const std::vector<CStringA> tabs = strip ? GetTabTexts(strip) : std::vector<CStringA>();
    if (tabs.empty())
        std::printf("(no tabs: the first file could not be read)\n");
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        ClickTab(strip, static_cast<int>(i));
        std::printf("[%s]\n", tabs[i].c_str());
        for (const CStringA& line : GetListBoxItems(list)) {
            const std::size_t tab = line.find('\t');
            if (tab == CStringA::npos)
                std::printf("  %s\n", line.c_str());
            else
                std::printf("    %s: %s\n", line.substr(0, tab).c_str(), line.substr(tab + 1).c_str());
        }
    }
    std::fflush(stdout);
}

// The control that a label names in the edit dialog: the first control after the label among
// its page's controls (the templates put each field right after its label).
HWND FindField(HWND editDialog, const CStringA& qualifiedLabel)
{
    CStringA tabText;
    CStringA label = qualifiedLabel;
    if (const std::size_t colon = qualifiedLabel.find(':'); colon != CStringA::npos) {
        tabText = qualifiedLabel.substr(0, colon);
        label = qualifiedLabel.substr(colon + 1);
    }
    const std::vector<CStringA> tabs = GetTabTexts(GetDlgItem(editDialog, kEditTabControlId));
    HWND container = FindByClass(editDialog, "DialogTabContainer");
    const std::vector<HWND> pages = container ? GetChildWindows(container) : std::vector<HWND>();
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (!tabText.empty() && (i >= tabs.size() || tabs[i] != tabText))
            continue;
        const std::vector<HWND> controls = GetChildWindows(pages[i]);
        for (std::size_t j = 0; j + 1 < controls.size(); ++j) {
            if (GetClassNameA(controls[j]) == kClassStatic && GetWindowTextA(controls[j]) == label)
                return controls[j + 1];
        }
    }
    return nullptr;
}

// Puts the answer into its control as a person would; false with the reason in problem.
bool FillField(HWND editDialog, const EditFieldAnswer& answer, CStringA& problem)
{
    HWND field = FindField(editDialog, answer.label);
    if (!field) {
        problem = "the edit dialog has no field \"" + answer.label + "\"";
        return false;
    }
    const CStringA kind = GetClassNameA(field);
    if (kind == kClassEdit && !(GetWindowStyle(field) & ES_READONLY) && IsWindowEnabled(field)) {
        TypeText(field, answer.text);
        return true;
    }
    if (kind == kClassComboBox) {
        const std::vector<ComboItem> items = GetComboItems(field);
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i].text == answer.text) {
                ChooseComboItem(field, static_cast<int>(i));
                return true;
            }
        }
        problem = "\"" + answer.label + "\" offers no \"" + answer.text + "\"";
        return false;
    }
    problem = "\"" + answer.label + "\" is not set by typing (it has a dialog of its own)";
    return false;
}

}  // namespace

bool ShowPropertyPage(CShellHost& host)
{
    CPropertySheet sheet("Properties");
    IShellPropSheetExt* extension = nullptr;
    HWND dialog = OpenPage(host, sheet, extension);
    CSheetReleaser release(sheet, extension);
    if (!dialog)
        return false;
    PrintPage(sheet, dialog);
    return true;
}

bool EditOnPropertyPage(CShellHost& host, const std::vector<EditFieldAnswer>& answers)
{
    CPropertySheet sheet("Properties");
    IShellPropSheetExt* extension = nullptr;
    HWND dialog = OpenPage(host, sheet, extension);
    CSheetReleaser release(sheet, extension);
    if (!dialog)
        return false;

    CStringA problem;
    bool answered = false;
    PushModalResponder([&](HWND editDialog) {
        answered = true;
        for (const EditFieldAnswer& answer : answers) {
            if (!FillField(editDialog, answer, problem)) {
                ClickButton(GetDlgItem(editDialog, IDCANCEL));
                return;
            }
        }
        ClickButton(GetDlgItem(editDialog, IDOK));
        // The dialog stays open when a field does not parse; nobody corrects it here.
        if (IsWindow(editDialog) && IsWindowVisible(editDialog)) {
            CStringA field = GetClassNameA(GetFocus()) == kClassEdit ? GetWindowTextA(GetFocus()) : CStringA();
            problem = "the edit dialog refused the value \"" + field + "\"";
            ClickButton(GetDlgItem(editDialog, IDCANCEL));
        }
    });
    ClickButton(GetDlgItem(dialog, kEditButtonId));
    ClearModalResponders();
    if (!answered)
        problem = "the page opened no edit dialog (its first file could not be read)";
    if (!problem.empty()) {
        std::fprintf(stderr, "varnolix_host: %s; no file was changed\n", problem.c_str());
        return false;
    }
    PrintPage(sheet, dialog);
    return true;
}
