// Window tests of framework dialogs: every control-value call, list boxes with single,
// extended and multiple selection, tab dialogs with their pages, the item loop while the
// frame is disabled, and a dialog of picture buttons.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <cstring>
#include <string>
#include <vector>

#include "DialogTestIds.h"
#include "FrameworkTestApp.h"
#include "framework/Controls.h"
#include "framework/Dialog.h"
#include "framework/TabDialog.h"
#include "pictbutton/PictButton.h"

namespace {

using DialogTest = AppFixture;

// Runs `dialog` from template `id` as the application does, the test pressing its buttons.
template <typename Dialog>
Dialog* Open(VApp* app, wintest::DialogAnswerer* unexpected, Dialog* dialog, int id,
             const char* caption) {
    // The caption is given to the answerer before the window exists, so the dialog under test is
    // already known to it when it appears. The caller gets its own pointer back with the derived
    // type; the tests end each dialog with DestroyDialog and never delete it themselves.
    unexpected->Ignore(caption);
    app->Create_Dialog(dialog, id);
    return dialog;
}

void Click(HWND dialog, int id) {
    // Posted, not sent: the command waits in the message queue until the next DialogItemHit
    // fetches it. The control's handle goes along in lParam, as in a real button notification.
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

TEST_F(DialogTest, NumberCallsKeepTheirRangesAndReportBadText) {
    VDialog* dialog = Open(app, unexpected, new VDialog, IDD_VALUES, "Values");
    HWND window = dialog->GetHandle();
    ASSERT_NE(window, nullptr);

    // SetItemInt writes the value as an unsigned 16-bit number: 65536 + 5 keeps only its low word
    // and shows 5, and -1 shows 65535. SetItemLong below keeps sign and size, so -70000 stays as
    // it is.
    struct IntCase {
        int value;
        const char* shown;
    };
    for (const IntCase& c : {IntCase{65536 + 5, "5"}, IntCase{-1, "65535"}, IntCase{0, "0"},
                             IntCase{65535, "65535"}}) {
        SCOPED_TRACE(c.value);
        dialog->SetItemInt(IDC_NUMBER, c.value);
        EXPECT_STREQ(dialog->GetItemText(IDC_NUMBER), c.shown);
    }
    dialog->SetItemLong(IDC_NUMBER, -70000);
    EXPECT_STREQ(dialog->GetItemText(IDC_NUMBER), "-70000");
    dialog->SetItemDouble(IDC_NUMBER, 2.5);
    EXPECT_STREQ(dialog->GetItemText(IDC_NUMBER), "2.5");

    // What the three readers make of one text. The int and long readers have only their return
    // value, so -1 means both a failure and, for the long reader, a real -1; the double reader
    // reports success (0) or failure (-1) apart from the number.
    struct ReadCase {
        const char* text;
        int asInt;
        int asLong;
        int doubleResult;
        double asDouble;
    };
    // The readers differ on the same text. "-5" fails as an int but is -5 as a long; an empty text
    // fails as an int but counts as 0 for the other two; " 7 " is accepted with its blanks only by
    // the int reader. "70000" shows that reading an int is not cut to 16 bits as writing one is.
    const ReadCase cases[] = {
        {"12", 12, 12, 0, 12.0},   {"-5", -1, -5, 0, -5.0},
        {"12a", -1, -1, -1, 12.0}, {"", -1, 0, 0, 0.0},
        {"3.5", -1, -1, 0, 3.5},   {"3.5x", -1, -1, -1, 3.5},
        {"abc", -1, -1, -1, 0.0},  {"70000", 70000, 70000, 0, 70000.0},
        {" 7 ", 7, -1, -1, 7.0},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.text);
        dialog->SetItemText(IDC_NUMBER, c.text);
        EXPECT_EQ(dialog->GetItemInt(IDC_NUMBER), c.asInt);
        EXPECT_EQ(dialog->GetItemLong(IDC_NUMBER), c.asLong);
        // The start value occurs in no case, so the check shows that GetItemDouble stores a number
        // even when it fails: "12a" returns -1 and still gives 12, and "abc" gives 0.
        double value = -99;
        EXPECT_EQ(dialog->GetItemDouble(IDC_NUMBER, value), c.doubleResult);
        EXPECT_DOUBLE_EQ(value, c.asDouble);
    }
    app->DestroyDialog();
}

TEST_F(DialogTest, TextStateIconBitmapAndFontCalls) {
    VDialog* dialog = Open(app, unexpected, new VDialog, IDD_VALUES, "Values");
    HWND window = dialog->GetHandle();

    dialog->SetItemText(IDC_TEXT, "Homo sapiens");
    EXPECT_STREQ(dialog->GetItemText(IDC_TEXT), "Homo sapiens");
    EXPECT_EQ(dialog->GetItemTextLength(IDC_TEXT), 12);
    // GetItemText returns at most 2047 characters, so a text of 3000 comes back cut without any
    // report. GetWholeItemText, tested further down, is the call for longer texts.
    const std::string longText(3000, 'n');
    dialog->SetItemText(IDC_TEXT, longText.c_str());
    EXPECT_EQ(std::strlen(dialog->GetItemText(IDC_TEXT)), 2047u);
    dialog->SetItemText(IDC_TEXT, "select me");
    dialog->SelectItemText(IDC_TEXT);
    // Both start with values other than the expected 0 and 9, so the test fails if the message
    // leaves them unwritten. The 9 is the length of "select me"; the selection must also bring the
    // focus to the control.
    DWORD start = 1;
    DWORD end = 0;
    SendDlgItemMessageA(window, IDC_TEXT, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                        reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 9u);
    EXPECT_EQ(GetFocus(), GetDlgItem(window, IDC_TEXT));

    // 2 is the indeterminate state, which only a three-state check box can hold. Ending with 0
    // shows that a set box can be cleared again.
    for (int state : {1, 2, 0}) {
        dialog->SetItemState(IDC_CHECK, state);
        EXPECT_EQ(dialog->GetItemState(IDC_CHECK), state);
    }
    // The second call has to clear what the first one set; with a single call, a missing reset of
    // the other buttons in the range would go unnoticed.
    dialog->CheckRadioButton(IDC_RADIO_FIRST, IDC_RADIO_THIRD, IDC_RADIO_SECOND);
    dialog->CheckRadioButton(IDC_RADIO_FIRST, IDC_RADIO_THIRD, IDC_RADIO_THIRD);
    EXPECT_EQ(dialog->GetItemState(IDC_RADIO_FIRST), 0);
    EXPECT_EQ(dialog->GetItemState(IDC_RADIO_SECOND), 0);
    EXPECT_EQ(dialog->GetItemState(IDC_RADIO_THIRD), 1);

    dialog->EnableItem(IDC_TEXT, 0);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(window, IDC_TEXT)));
    dialog->EnableItem(IDC_TEXT, 1);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(window, IDC_TEXT)));

    HICON icon = LoadIconA(_hInst, "VLOG");
    ASSERT_NE(icon, nullptr);
    dialog->SetIcon(IDC_SHOWN_ICON, icon);
    EXPECT_EQ(
        reinterpret_cast<HICON>(SendDlgItemMessageA(window, IDC_SHOWN_ICON, STM_GETICON, 0, 0)),
        icon);
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(window, IDC_SHOWN_ICON)));
    HBITMAP bitmap = LoadBitmapA(_hInst, "ADD");
    ASSERT_NE(bitmap, nullptr);
    dialog->SetItemBitmap(IDC_BITMAP_BUTTON, bitmap);
    EXPECT_EQ(reinterpret_cast<HBITMAP>(
                  SendDlgItemMessageA(window, IDC_BITMAP_BUTTON, BM_GETIMAGE, IMAGE_BITMAP, 0)),
              bitmap);
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(window, IDC_BITMAP_BUTTON)));

    // The font group: faces of the display, the five sizes, bold and italic.
    // (The faces are those installed, so the test takes one from the list.)
    char font[160] = "";
    // A null description selects the defaults: the first face of the list at 10 points, neither
    // bold nor italic, read back as the face followed by ",10". The faces are in the combo box
    // with the group's id, the sizes in the one with the next id.
    dialog->SetFontGroupFont(IDC_FONT_GROUP, nullptr);
    EXPECT_EQ(SendDlgItemMessageA(window, IDC_FONT_GROUP + 1, CB_GETCOUNT, 0, 0), 5);
    // The entries at 0 and 1 are both read below, so at least two faces have to be installed.
    ASSERT_GT(SendDlgItemMessageA(window, IDC_FONT_GROUP, CB_GETCOUNT, 0, 0), 1);
    dialog->GetFontGroupFont(IDC_FONT_GROUP, font, sizeof font);
    char first[128] = "";
    char second[128] = "";
    SendDlgItemMessageA(window, IDC_FONT_GROUP, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(first));
    SendDlgItemMessageA(window, IDC_FONT_GROUP, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(second));
    EXPECT_EQ(std::string(font), std::string(first) + ",10");
    const std::string face = second;
    // The style letters may be written together and in either case, but they are read back in one
    // form: "bi" returns as ",b,i" and "I" as ",i". Setting ",8,I" after a bold font also shows
    // that bold is switched off again.
    dialog->SetFontGroupFont(IDC_FONT_GROUP, (face + ",12,bi").c_str());
    dialog->GetFontGroupFont(IDC_FONT_GROUP, font, sizeof font);
    EXPECT_EQ(std::string(font), face + ",12,b,i");
    dialog->SetFontGroupFont(IDC_FONT_GROUP, (face + ",8,I").c_str());
    dialog->GetFontGroupFont(IDC_FONT_GROUP, font, sizeof font);
    EXPECT_EQ(std::string(font), face + ",8,i");
    // A face that is not installed and a size that is not offered both fall back to the defaults,
    // so the result is the first face at 10 points. The italic of the call before does not
    // survive.
    dialog->SetFontGroupFont(IDC_FONT_GROUP, "No Such Face,13");
    dialog->GetFontGroupFont(IDC_FONT_GROUP, font, sizeof font);
    EXPECT_EQ(std::string(font), std::string(first) + ",10");
    // The size counts the terminating null, so a buffer size of 4 leaves room for three
    // characters.
    dialog->GetFontGroupFont(IDC_FONT_GROUP, font, 4);  // cut to the buffer
    EXPECT_EQ(std::strlen(font), 3u);

    // A list box notification (its style has bit 0x1000) is kept for GetItemMsg, which forgets it
    // once read.
    _itemMsg = 0;
    // The notification code travels in the high word and the list's id in the low word;
    // DialogItemHit returns the id, and the code has to be asked for separately.
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDC_SINGLE_LIST, LBN_DBLCLK),
                 reinterpret_cast<LPARAM>(GetDlgItem(window, IDC_SINGLE_LIST)));
    EXPECT_EQ(app->DialogItemHit(), IDC_SINGLE_LIST);
    EXPECT_EQ(dialog->GetItemMsg(), LBN_DBLCLK);
    EXPECT_EQ(dialog->GetItemMsg(), 0);
    app->DestroyDialog();
    DestroyIcon(icon);
    DeleteObject(bitmap);
}

// Copies the items in the order in which the list shows them, so one comparison checks texts,
// order and count together. The strings are copies and stay valid when the list changes.
std::vector<std::string> Items(VListBox& list) {
    std::vector<std::string> items;
    for (int i = 0; i < list.GetNumItems(); ++i) {
        items.emplace_back(list.String(i));
    }
    return items;
}

// The whole-text reader gives texts of any length back as they were set; an edit whose
// limit is lifted takes typing beyond the system's default limit.
TEST_F(DialogTest, WholeTextsOfAnyLength) {
    VDialog* dialog = Open(app, unexpected, new VDialog, IDD_VALUES, "Values");
    HWND edit = GetDlgItem(dialog->GetHandle(), IDC_TEXT);
    // The lengths surround the 2047 characters at which GetItemText cuts: the last that would fit,
    // the first that would not, and one far beyond, besides the empty and the one-character text.
    for (std::size_t length : {std::size_t(0), std::size_t(1), std::size_t(2047), std::size_t(2048),
                               std::size_t(100000)}) {
        SCOPED_TRACE(length);
        std::string text(length, 'x');
        // A different last character reveals a text whose end was lost or overwritten. The check
        // for 0 is needed because length - 1 would wrap around to a huge index.
        if (length > 0) {
            text[length - 1] = 'z';
        }
        SetWindowTextA(edit, text.c_str());
        EXPECT_EQ(dialog->GetWholeItemText(IDC_TEXT), text);
    }
    SetWindowTextA(edit, "");
    // The limit is first set low, so the 40000 characters can only fit if LiftItemTextLimit really
    // removes it. The text goes in by EM_REPLACESEL, which respects the limit as typing does,
    // while setting the window text would bypass it.
    SendMessageA(edit, EM_SETLIMITTEXT, 100, 0);
    dialog->LiftItemTextLimit(IDC_TEXT);
    const std::string typed(40000, 't');
    SendMessageA(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(typed.c_str()));
    EXPECT_EQ(dialog->GetWholeItemText(IDC_TEXT).size(), typed.size());
    app->DestroyDialog();
}

TEST_F(DialogTest, ListBoxesSelectFindAndMoveTheirItems) {
    VDialog* dialog = Open(app, unexpected, new VDialog, IDD_VALUES, "Values");
    VListBox single;
    VListBox extended;
    VListBox multiple;
    VListBox sorted;
    // Each list object is tied to a control of the open dialog before its first use, since its
    // calls act on that control's window. The objects are locals of the test and outlive the
    // dialog.
    dialog->Associate(&single, IDC_SINGLE_LIST, 0);
    dialog->Associate(&extended, IDC_EXTENDED_LIST, 0);
    dialog->Associate(&multiple, IDC_MULTIPLE_LIST, 0);
    dialog->Associate(&sorted, IDC_SORTED_LIST, 0);
    EXPECT_EQ(single.GetHandle(), GetDlgItem(dialog->GetHandle(), IDC_SINGLE_LIST));

    for (const char* name : {"Homo", "Pan", "Gorilla"}) {
        single.Append(name);
        sorted.Append(name);
    }
    EXPECT_EQ(Items(single), (std::vector<std::string>{"Homo", "Pan", "Gorilla"}));
    EXPECT_EQ(Items(sorted), (std::vector<std::string>{"Gorilla", "Homo", "Pan"}));
    // Insert puts the text before the item now at that index, so "Pongo" lands between "Homo" and
    // "Pan"; -1 means the end of the list.
    single.Insert(1, "Pongo");
    single.Insert(-1, "Hylobates");
    EXPECT_EQ(Items(single),
              (std::vector<std::string>{"Homo", "Pongo", "Pan", "Gorilla", "Hylobates"}));
    // The search ignores case but wants the whole text. SetStringSelection finds "PAN" in the same
    // way, and a name that is not there leaves the selection as it was.
    EXPECT_EQ(single.FindString("gorilla"), 3);
    EXPECT_EQ(single.FindString("Gor"), -1);  // the whole text must match
    EXPECT_EQ(single.GetSelection(), -1);
    single.SetStringSelection("PAN");
    EXPECT_EQ(single.GetSelection(), 2);
    single.SetStringSelection("Macaca");
    EXPECT_EQ(single.GetSelection(), 2);  // unchanged
    single.Delete(0);
    EXPECT_EQ(single.GetNumItems(), 4);
    EXPECT_STREQ(single.String(0), "Pongo");
    EXPECT_STREQ(single.String(99), "");
    EXPECT_EQ(single.GetNumSelections(), 0);
    // A non-null start value that is never dereferenced: it shows that GetSelections sets the
    // pointer to null itself when it reports no selections.
    int* none = reinterpret_cast<int*>(1);
    EXPECT_EQ(single.GetSelections(&none), 0);
    EXPECT_EQ(none, nullptr);
    single.Clear();
    EXPECT_EQ(single.GetNumItems(), 0);

    // An extended list: SetSelection leaves exactly that item selected.
    for (const char* name : {"a", "b", "c", "d"}) {
        extended.Append(name);
    }
    extended.SelectAll();
    EXPECT_EQ(extended.GetNumSelections(), 4);
    extended.SetSelection(2);
    int* chosen = nullptr;
    ASSERT_EQ(extended.GetSelections(&chosen), 1);
    EXPECT_EQ(chosen[0], 2);

    // Moving items 1 and 3 of five keeps their order and leaves three.
    for (const char* name : {"s0", "s1", "s2", "s3", "s4"}) {
        multiple.Append(name);
    }
    // For LB_SETSEL the wParam says whether to select and the lParam is the item's index.
    SendMessageA(multiple.GetHandle(), LB_SETSEL, TRUE, 1);
    SendMessageA(multiple.GetHandle(), LB_SETSEL, TRUE, 3);
    ASSERT_EQ(multiple.GetSelections(&chosen), 2);
    EXPECT_EQ(chosen[0], 1);
    EXPECT_EQ(chosen[1], 3);
    // The receiving list is disabled first, so the check further down proves that MoveSelection
    // enables a list that has got items.
    single.Enable(0);
    // The result is the number of items left in the source, not of those moved: five less two
    // gives 3. The moved items go to the end of the target, here just cleared.
    EXPECT_EQ(multiple.MoveSelection(&single), 3);
    EXPECT_EQ(Items(single), (std::vector<std::string>{"s1", "s3"}));
    EXPECT_EQ(Items(multiple), (std::vector<std::string>{"s0", "s2", "s4"}));
    EXPECT_TRUE(IsWindowEnabled(single.GetHandle()));
    EXPECT_TRUE(IsWindowEnabled(multiple.GetHandle()));
    // Moving the last items disables the emptied list.
    multiple.SelectAll();
    // With nothing left the result is 0. The target keeps "s1" and "s3" in front and gets the
    // other three behind them in their old order.
    EXPECT_EQ(multiple.MoveSelection(&single), 0);
    EXPECT_FALSE(IsWindowEnabled(multiple.GetHandle()));
    EXPECT_EQ(Items(single), (std::vector<std::string>{"s1", "s3", "s0", "s2", "s4"}));
    app->DestroyDialog();
}

// A tab dialog of two pages, built as the editor's character dialog builds its own.
class TwoPageDialog : public VNativeTabDialog {
  public:
    // The handle has to be set before BuildTabs, which looks up the tab control through it;
    // WM_INITDIALOG arrives while the window is still being created.
    void WMInitDialogMsg(HWND dialog) override {
        VNativeTabDialog::WMInitDialogMsg(dialog);
        handle = dialog;
        BuildTabs();
    }
    // The tab control and the page count are set before the pages are added, and the first tab is
    // chosen only once both pages exist. That choice is the 0 the test later finds at the head of
    // the recorded changes.
    void BuildTabs() override {
        tabControl = GetDlgItem(handle, IDC_TABS);
        pageCount = 2;
        AddPage(0, "General", IDD_TAB_PAGE_ONE);
        AddPage(1, "Notes", IDD_TAB_PAGE_TWO);
        ShowWindow(tabControl, SW_SHOW);
        SetCurrentTab(0);
    }
    // Only observes: the index is recorded and the call passed on to the base class.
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
    // Starts at -1 because 0 is itself a scroll code (TB_LINEUP), so a call that never came can be
    // told from a real one.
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
    // The pages are children of the dialog itself, not of the tab control they are laid over.
    EXPECT_EQ(GetParent(one), window);
    EXPECT_EQ(dialog->GetCurrentPage(), one);
    EXPECT_TRUE(IsWindowVisible(one));
    EXPECT_FALSE(IsWindowVisible(two));
    EXPECT_EQ(SendMessageA(dialog->GetTabControl(), TCM_GETITEMCOUNT, 0, 0), 2);
    // The pages sit at the top-left corner of the tab control's display area, below the
    // tab strip.
    RECT tabs, page;
    // The window rectangle is in screen coordinates, and TCM_ADJUSTRECT with FALSE shrinks it to
    // the display area in those same coordinates, so it can be compared directly with the page's
    // window rectangle.
    GetWindowRect(dialog->GetTabControl(), &tabs);
    SendMessageA(dialog->GetTabControl(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&tabs));
    GetWindowRect(one, &page);
    EXPECT_EQ(page.left, tabs.left);
    EXPECT_EQ(page.top, tabs.top);
    RECT strip;
    SendMessageA(dialog->GetTabControl(), TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&strip));
    // TCM_GETITEMRECT answers in the tab control's client coordinates; both corners are mapped to
    // the screen before the comparison with the page.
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
    // A window returned by GetWindowWithControl is therefore no proof that the control exists;
    // GetControl, which gives null for an unknown id, is the call to test that with.
    EXPECT_EQ(dialog->GetWindowWithControl(999), two);  // the last page looked at
    EXPECT_EQ(dialog->GetControl(999), nullptr);
    dialog->EnableItem(IDC_PAGE_TWO_TEXT, 0);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(two, IDC_PAGE_TWO_TEXT)));

    // A click on the second tab switches the pages.
    RECT item;
    SendMessageA(dialog->GetTabControl(), TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
    // The middle of the second tab, in the client coordinates that mouse messages carry.
    const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    SendMessageA(dialog->GetTabControl(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(dialog->GetTabControl(), WM_LBUTTONUP, 0, at);
    wintest::PumpPending();
    EXPECT_EQ(dialog->changes, (std::vector<int>{0, 1}));
    EXPECT_EQ(dialog->GetCurrentPage(), two);
    EXPECT_FALSE(IsWindowVisible(one));
    EXPECT_TRUE(IsWindowVisible(two));
    // Choosing a tab from code has to move the strip's selection as well as the visible page;
    // TCM_SETCURSEL alone sends no change notification.
    dialog->SetCurrentTab(0);
    EXPECT_EQ(SendMessageA(dialog->GetTabControl(), TCM_GETCURSEL, 0, 0), 0);
    EXPECT_TRUE(IsWindowVisible(one));
    dialog->SetCurrentTab(7);  // no such page: nothing changes
    EXPECT_EQ(dialog->GetCurrentPage(), one);

    // A page button ends the item loop with its id, while the frame stays disabled; a
    // track bar on a page reaches WMHScroll.
    EXPECT_FALSE(IsWindowEnabled(_hWndFrame));
    // The command goes to the page, the button's parent, and not to the dialog; the item loop must
    // still report it.
    PostMessageA(two, WM_COMMAND, MAKEWPARAM(IDC_PAGE_TWO_BUTTON, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(two, IDC_PAGE_TWO_BUTTON)));
    EXPECT_EQ(app->DialogItemHit(), IDC_PAGE_TWO_BUTTON);
    // Sent directly, so WMHScroll has run by the time the call returns and no item loop is needed.
    // WM_HSCROLL carries no id, only the track bar's handle in lParam, from which the id has to
    // come.
    SendMessageA(two, WM_HSCROLL, MAKEWPARAM(TB_LINEDOWN, 0),
                 reinterpret_cast<LPARAM>(GetDlgItem(two, IDC_PAGE_TWO_TRACK)));
    EXPECT_EQ(dialog->scrolledId, IDC_PAGE_TWO_TRACK);
    EXPECT_EQ(dialog->scrollCode, TB_LINEDOWN);
    wintest::SaveWindowPng(window, "dialog-tabs.png");

    // Enter ends with OK; the frame comes back when the dialog goes.
    Click(window, IDOK);
    // OK ends only the item loop: the dialog stays open and the frame disabled until
    // DestroyDialog, which undoes both.
    EXPECT_EQ(app->DialogItemHit(), IDOK);
    EXPECT_FALSE(IsWindowEnabled(_hWndFrame));
    app->DestroyDialog();
    EXPECT_TRUE(IsWindowEnabled(_hWndFrame));
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(DialogTest, PictureButtonsOfTheLibraryEndTheItemLoopWithTheirIds) {
    VDialog* dialog = Open(app, unexpected, new VDialog, IDD_PICTURE_BUTTONS, "Character states");
    HWND window = dialog->GetHandle();
    ASSERT_NE(window, nullptr);
    VListBox states;
    dialog->Associate(&states, IDC_STATES_LIST, 0);
    for (const char* name : {"absent", "present", "reduced"}) {
        states.Append(name);
    }
    states.SetSelection(1);
    dialog->SetItemText(IDC_STATE_NAME, states.String(1));

    HWND add = GetDlgItem(window, IDC_ADD);
    ASSERT_NE(add, nullptr);
    char className[64] = "";
    GetClassNameA(add, className, sizeof className);
    EXPECT_STREQ(className, kPictButtonClassName);
    // The window procedure is compared as well as the class name, which shows that the button runs
    // the library's own procedure and has not been subclassed.
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(add, GWLP_WNDPROC)), VPictButtonProc);
    RECT r;
    GetClientRect(add, &r);
    EXPECT_EQ(r.right, 75);
    EXPECT_EQ(r.bottom, 23);

    // A press and release on the button, arriving through the item loop: WM_COMMAND with
    // its id ends the loop.
    PostMessageA(add, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 10));
    PostMessageA(add, WM_LBUTTONUP, 0, MAKELPARAM(20, 10));
    int hit = app->DialogItemHit();
    while (hit == IDC_STATES_LIST) {  // the list reports losing the focus to the button
        hit = app->DialogItemHit();
    }
    EXPECT_EQ(hit, IDC_ADD);
    wintest::PumpFor(100);
    wintest::SaveWindowPng(window, "dialog-pictbuttons.png");
    Click(window, IDCANCEL);
    EXPECT_EQ(app->DialogItemHit(), IDCANCEL);
    app->DestroyDialog();
}

}  // namespace
