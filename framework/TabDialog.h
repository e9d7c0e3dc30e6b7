#ifndef TAVIK_FRAMEWORK_TABDIALOG_H
#define TAVIK_FRAMEWORK_TABDIALOG_H

// Making a tabbed dialog: derive from VNativeTabDialog, put a tab control
// ("SysTabControl32", hidden) in the dialog's template and one child template per page
// (style DS_CONTROL | WS_CHILD, no caption), and build the pages in BuildTabs, called from
// WMInitDialogMsg after the base's:
//
//     void MyDialog::WMInitDialogMsg(HWND dialog) {
//         VNativeTabDialog::WMInitDialogMsg(dialog);
//         handle = dialog;                 // Create sets it only after creation
//         BuildTabs();
//     }
//     void MyDialog::BuildTabs() {
//         tabControl = GetDlgItem(handle, IDC_TABS);
//         const char* labels[] = {"General", "States"};
//         const int templates[] = {IDD_PAGE_GENERAL, IDD_PAGE_STATES};
//         pageCount = 2;
//         for (int i = 0; i < pageCount; ++i) {
//             AddPage(i, labels[i], templates[i]);
//         }
//         ShowWindow(tabControl, SW_SHOW);
//         SetCurrentTab(0);
//     }
//
// Then run it like any framework dialog (Dialog.h): the controls of every page answer the
// VDialog calls by id, and a click on a page control ends DialogItemHit with its id.

#include "framework/Dialog.h"

constexpr int kMaxTabPages = 10;

// VNativeTabDialog is a framework dialog with a tab control whose pages are child dialogs
// made from further templates. The pages are children of the dialog window and go with
// it; the subclass builds them in BuildTabs.
class VNativeTabDialog : public VDialog {
  public:
    VNativeTabDialog() = default;
    ~VNativeTabDialog() override;

    void WMNotify(WPARAM wParam, LPARAM lParam) override;
    HWND GetControl(int id) override;
    HWND GetWindowWithControl(int id) override;

    virtual void BuildTabs() = 0;
    virtual void OnSelChange(int index);
    virtual void SetCurrentTab(int index);

    HWND GetTabControl() const { return tabControl; }
    HWND GetCurrentPage() const { return currentPage; }
    HWND GetPage(int index) const;
    int GetPageCount() const { return pageCount; }

  protected:
    // Inserts tab `index` with `label`, locks the page template `resourceId` and creates
    // the page hidden at the top-left corner of the tab control's display area (below its
    // tab strip). Returns the page (null when the
    // template is missing or index is out of range).
    HWND AddPage(int index, const char* label, int resourceId);

    HWND tabControl = nullptr;
    HWND currentPage = nullptr;
    int pageCount = 0;
    DLGTEMPLATE* pageTemplates[kMaxTabPages] = {};
    HWND pages[kMaxTabPages] = {};
};

// The dialog template `resource` (a number made with MAKEINTRESOURCE, or a name) of the
// program, loaded and locked for the life of the program; null when there is none.
DLGTEMPLATE* DoLockDlgRes(LPCSTR resource);

// The procedure of every tab page: commands go on unchanged to the tab dialog, horizontal
// scrolling reaches its WMHScroll, read-only edits are painted grey.
INT_PTR CALLBACK PanelDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

#endif
