// What the tests of the property page's dialog share: a page window that hosts a CMainDlg on a
// list of generated image files, readers of its tab strip and property list, and a settings block
// and trash of the test's own.
#pragma once

#include "imilib/tagid.h"
#include "platform/regstore.h"
#include "platform/switches.h"
#include "platform/window.h"
#include "shellext/maindlg.h"

#include "support/environment.h"
#include "support/exiv2fixtures.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// A control anywhere below root (the pages of a dialog sit inside its tab container).
inline HWND FindControl(HWND root, int id)
{
    for (HWND child : GetChildWindows(root)) {
        if (GetDlgCtrlID(child) == id)
            return child;
        if (HWND found = FindControl(child, id))
            return found;
    }
    return nullptr;
}

class MainDlgTest : public ::testing::Test
{
protected:
    static constexpr int kPageWidth = 360;
    static constexpr int kPageHeight = 420;

    void SetUp() override { ClearModalResponders(); }
    void TearDown() override
    {
        EXPECT_EQ(PendingModalResponders(), 0u) << "a scripted step was never reached";
        ClearModalResponders();
        dialog.reset();
        DestroyWindow(page);
    }

    std::string WriteJpeg(const std::string& name, const TestSupport::Exiv2Metadata& metadata, int width = 32,
                          int height = 24)
    {
        return folder.Write(name, TestSupport::MakeJpegWithMetadata(metadata, width, height));
    }

    // Creates the dialog inside the page on these files, as the page does when it initialises.
    void Open(const std::vector<std::string>& files)
    {
        CAtlList<CStringA> list;
        for (const std::string& file : files)
            list.AddTail(file);
        dialog = std::make_unique<CMainDlg>();
        dialog->SetFileList(std::move(list));
        dialog->SetPageWidth(kPageWidth);
        dialog->SetPageHeight(kPageHeight);
        ASSERT_NE(dialog->Create(page), nullptr);
        ShowWindow(dialog->m_hWnd, SW_SHOW);
    }

    HWND Strip() const
    {
        for (HWND child : GetChildWindows(dialog->m_hWnd)) {
            if (GetClassNameA(child) == "DotNetButtonTabCtrl")
                return child;
        }
        return nullptr;
    }
    HWND List() const { return GetDlgItem(dialog->m_hWnd, CMainDlg::kPropertyListId); }
    HWND EditButton() const { return GetDlgItem(dialog->m_hWnd, CMainDlg::kEditButtonId); }

    std::vector<CStringA> Tabs() const { return GetTabTexts(Strip()); }
    int SelectedTab() const { return static_cast<int>(SendMessageA(Strip(), TCM_GETCURSEL)); }
    std::vector<CStringA> Rows() const { return GetListBoxItems(List()); }
    bool HasRow(const CStringA& row) const
    {
        const std::vector<CStringA> rows = Rows();
        return std::find(rows.begin(), rows.end(), row) != rows.end();
    }
    // The rows whose name (the text before the tab) is name.
    int CountRowsNamed(const CStringA& name) const
    {
        int count = 0;
        for (const CStringA& row : Rows())
            count += row.substr(0, row.find('\t')) == name ? 1 : 0;
        return count;
    }

    // The press of "Edit Exif/Iptc" as the button sends it; the handler's result.
    LRESULT PressEdit() const
    {
        return SendMessageA(dialog->m_hWnd, WM_COMMAND, MAKEWPARAM(CMainDlg::kEditButtonId, BN_CLICKED),
                            reinterpret_cast<LPARAM>(EditButton()));
    }

    static void SetSwitch(int index, DWORD value)
    {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kSwitchesKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                  nullptr),
                  ERROR_SUCCESS);
        const std::string name = "Switch" + std::to_string(index);
        RegSetValueExA(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
        RegCloseKey(key);
    }

    TestSupport::TempDir folder;
    TestSupport::TempDir data;
    TestSupport::ScopedEnv trashHere{"XDG_DATA_HOME", data.Path().c_str()};
    TestSupport::ScopedRegistry settings;
    HWND page = CreateWindowExA(0, "Page", "", WS_CHILD | WS_VISIBLE, 0, 0, kPageWidth, kPageHeight, nullptr, 0);
    std::unique_ptr<CMainDlg> dialog;
};
