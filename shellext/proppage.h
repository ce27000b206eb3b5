// The property page frame: the page structure that AddPages hands to the sheet, the page's
// callback and its dialog procedure. The page itself is an empty frame; the main dialog is made
// inside it when it initialises.
#pragma once

#include "platform/poslist.h"
#include "platform/propsheet.h"
#include "platform/strings.h"
#include "platform/wintypes.h"

inline constexpr const char* kPropPageTitle = "Varnolix Pro";
constexpr DWORD kPropPageFlags = PSP_USEICONID | PSP_USETITLE | PSP_HASHELP | PSP_USECALLBACK;

// The size of the sheet's client area, rewritten by the page procedure at every message.
extern int g_pageWidth;
extern int g_pageHeight;

// The page structure over the module's template 203 and icon 201. selection becomes the page's
// parameter, which the page owns from then on and PropPageCallback frees.
PROPSHEETPAGEA MakePropPageStructure(HINSTANCE module, CAtlList<CStringA>* selection);

// PSPCB_RELEASE frees the page's selection; 1 always.
UINT PropPageCallback(HWND window, UINT message, PROPSHEETPAGEA* page);
INT_PTR PropPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// lParam is the page's structure, as the sheet hands it to the dialog; 0 always.
LRESULT OnPropPageInitDialog(HWND page, LPARAM lParam);
// Apply saves nothing; TRUE.
BOOL OnPropPageApply();

// Makes the page's main dialog as a child of the page from the selection and the sheet's size,
// and shows it; null when none was made. The dialog object goes after its window's last message.
HWND CreateMainDialog(HWND page, const CAtlList<CStringA>& files, int pageWidth, int pageHeight);
