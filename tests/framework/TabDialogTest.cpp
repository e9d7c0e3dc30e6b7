// Window tests of tab dialogs: the pages switch with the tabs, sit in the tab control's
// display area, and their controls answer by id from any page.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <vector>

#include "DialogTestIds.h"
#include "DialogTestSupport.h"
#include "framework/TabDialog.h"

namespace {

// A tab dialog of two pages, built as the editor's character dialog builds its own.
class TwoPageDialog : public VNativeTabDialog {
  public:
    void WMInitDialogMsg(HWND dialog) override {
        VNativeTabDialog::WMInitDialogMsg(dialog);
        handle = dialog;
        BuildTabs();
    }
    void BuildTabs() override {
        tabControl = GetDlgItem(handle, IDC_TABS);
        pageCount = 2;
        AddPage(0, "General", IDD_TAB_PAGE_ONE);
        AddPage(1, "Notes", IDD_TAB_PAGE_TWO);
        ShowWindow(tabControl, SW_SHOW);
        SetCurrentTab(0);
    }
    void OnSelChange(int index) override {
        changes.push_back(index);
        VNativeTabDialog::OnSelChange(index);
    }
    void WMHScroll(int id, int code, int position) override {
        scrolledId = id;
        scrollCode = code;
    }
    std::vector<int> changes;
    int scrolledId = 0;
    int scrollCode = -1;
};

TEST_F(DialogTest, TabPagesSwitchAndTheirControlsAnswerByIdFromAnyPage) {
    TwoPageDialog* dialog = Open(app, unexpected, new TwoPageDialog, IDD_TABS, "Tabs");
    HWND window = dialog->GetHandle();
    ASSERT_EQ(dialog->GetPageCount(), 2);
    HWND one = dialog->GetPage(0);
    HWND two = dialog->GetPage(1);
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(GetParent(one), window);
    EXPECT_EQ(dialog->GetCurrentPage(), one);
    EXPECT_TRUE(IsWindowVisible(one));
    EXPECT_FALSE(IsWindowVisible(two));
    EXPECT_EQ(SendMessageA(dialog->GetTabControl(), TCM_GETITEMCOUNT, 0, 0), 2);
    // The pages sit at the top-left corner of the tab control's display area, below the
    // tab strip.
    RECT tabs, page;
    GetWindowRect(dialog->GetTabControl(), &tabs);
    SendMessageA(dialog->GetTabControl(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&tabs));
    GetWindowRect(one, &page);
    EXPECT_EQ(page.left, tabs.left);
    EXPECT_EQ(page.top, tabs.top);
    RECT strip;
    SendMessageA(dialog->GetTabControl(), TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&strip));
    MapWindowPoints(dialog->GetTabControl(), nullptr, reinterpret_cast<POINT*>(&strip), 2);
    EXPECT_GE(page.top, strip.bottom);

    // Controls of the hidden second page are reached by id.
    dialog->SetItemText(IDC_PAGE_TWO_TEXT, "a note");
    dialog->SetItemState(IDC_PAGE_TWO_CHECK, 1);
    EXPECT_STREQ(dialog->GetItemText(IDC_PAGE_TWO_TEXT), "a note");
    EXPECT_EQ(dialog->GetItemState(IDC_PAGE_TWO_CHECK), 1);
    EXPECT_EQ(GetParent(dialog->GetControl(IDC_PAGE_TWO_CHECK)), two);
    EXPECT_EQ(dialog->GetWindowWithControl(IDC_PAGE_TWO_TEXT), two);
    EXPECT_EQ(dialog->GetWindowWithControl(IDC_PAGE_ONE_TEXT), one);
    EXPECT_EQ(dialog->GetWindowWithControl(IDC_OWN_TEXT), window);
    EXPECT_EQ(dialog->GetWindowWithControl(999), two);  // the last page looked at
    EXPECT_EQ(dialog->GetControl(999), nullptr);
    dialog->EnableItem(IDC_PAGE_TWO_TEXT, 0);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(two, IDC_PAGE_TWO_TEXT)));

    // A click on the second tab switches the pages.
    RECT item;
    SendMessageA(dialog->GetTabControl(), TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
    const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    SendMessageA(dialog->GetTabControl(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(dialog->GetTabControl(), WM_LBUTTONUP, 0, at);
    wintest::PumpPending();
    EXPECT_EQ(dialog->changes, (std::vector<int>{0, 1}));
    EXPECT_EQ(dialog->GetCurrentPage(), two);
    EXPECT_FALSE(IsWindowVisible(one));
    EXPECT_TRUE(IsWindowVisible(two));
    dialog->SetCurrentTab(0);
    EXPECT_EQ(SendMessageA(dialog->GetTabControl(), TCM_GETCURSEL, 0, 0), 0);
    EXPECT_TRUE(IsWindowVisible(one));
    dialog->SetCurrentTab(7);  // no such page: nothing changes
    EXPECT_EQ(dialog->GetCurrentPage(), one);

    // A page button ends the item loop with its id, while the frame stays disabled; a
    // track bar on a page reaches WMHScroll.
    EXPECT_FALSE(IsWindowEnabled(_hWndFrame));
    PostMessageA(two, WM_COMMAND, MAKEWPARAM(IDC_PAGE_TWO_BUTTON, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(two, IDC_PAGE_TWO_BUTTON)));
    EXPECT_EQ(app->DialogItemHit(), IDC_PAGE_TWO_BUTTON);
    SendMessageA(two, WM_HSCROLL, MAKEWPARAM(TB_LINEDOWN, 0),
                 reinterpret_cast<LPARAM>(GetDlgItem(two, IDC_PAGE_TWO_TRACK)));
    EXPECT_EQ(dialog->scrolledId, IDC_PAGE_TWO_TRACK);
    EXPECT_EQ(dialog->scrollCode, TB_LINEDOWN);
    wintest::SaveWindowPng(window, "dialog-tabs.png");

    // Enter ends with OK; the frame comes back when the dialog goes.
    Click(window, IDOK);
    EXPECT_EQ(app->DialogItemHit(), IDOK);
    EXPECT_FALSE(IsWindowEnabled(_hWndFrame));
    app->DestroyDialog();
    EXPECT_TRUE(IsWindowEnabled(_hWndFrame));
    EXPECT_FALSE(IsWindow(window));
}

}  // namespace
