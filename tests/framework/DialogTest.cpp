// Window tests of framework dialogs: every control-value call, whole texts of any length, list
// boxes with single, extended and multiple selection, the item loop while the frame is
// disabled, and a dialog of picture buttons. (Tab dialogs: TabDialogTest.cpp.)
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <cstring>
#include <string>
#include <vector>

#include "DialogTestIds.h"
#include "DialogTestSupport.h"
#include "framework/Controls.h"
#include "framework/Dialog.h"
#include "pictbutton/PictButton.h"

namespace {

// SetItemInt works in unsigned 16-bit numbers, SetItemLong keeps sign and size, and each reading
// call marks bad text in its own way. The two tables pin these differences, so a change to one
// call shows up as a failing row.
TEST_F(DialogTest, NumberCallsKeepTheirRangesAndReportBadText) {
    VDialog* dialog = Open(app, unexpected, new VDialog, IDD_VALUES, "Values");
    HWND window = dialog->GetHandle();
    ASSERT_NE(window, nullptr);

    struct IntCase {
        int value;
        const char* shown;
    };
    // The number shown is the value's low 16 bits, read as unsigned: 65536 + 5 is 65541 and shows
    // 5, and -1 shows 65535. The ends of the range, 0 and 65535, pass unchanged.
    for (const IntCase& c : {IntCase{65536 + 5, "5"}, IntCase{-1, "65535"}, IntCase{0, "0"},
                             IntCase{65535, "65535"}}) {
        SCOPED_TRACE(c.value);
        dialog->SetItemInt(IDC_NUMBER, c.value);
        EXPECT_STREQ(dialog->GetItemText(IDC_NUMBER), c.shown);
    }
    // -70000 needs a sign and more than 16 bits, so it would come out wrong if SetItemLong shared
    // the narrowing of SetItemInt.
    dialog->SetItemLong(IDC_NUMBER, -70000);
    EXPECT_STREQ(dialog->GetItemText(IDC_NUMBER), "-70000");
    dialog->SetItemDouble(IDC_NUMBER, 2.5);
    EXPECT_STREQ(dialog->GetItemText(IDC_NUMBER), "2.5");

    // GetItemDouble gives two results: a status, 0 or -1, in doubleResult, and the number stored
    // through its reference argument, in asDouble. The integer calls return the number itself, so
    // their -1 can't be told from a real -1.
    struct ReadCase {
        const char* text;
        int asInt;
        int asLong;
        int doubleResult;
        double asDouble;
    };
    // The calls disagree on purpose-built rows. Empty text is -1 for GetItemInt but 0 for the
    // other two. " 7 " is 7 for GetItemInt, yet its trailing blank makes the others report -1.
    // "12a" fails everywhere, although GetItemDouble still stores the leading 12. Reading isn't
    // cut to 16 bits: "70000" comes back whole from GetItemInt.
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
        // -99 is no expected result, so a GetItemDouble that returned without storing anything
        // would be caught, as in the "abc" row, which must store 0.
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
    // GetItemText returns at most 2047 characters, so 3000 are enough to show the cut.
    // GetWholeItemText is the call for longer texts.
    const std::string longText(3000, 'n');
    dialog->SetItemText(IDC_TEXT, longText.c_str());
    EXPECT_EQ(std::strlen(dialog->GetItemText(IDC_TEXT)), 2047u);
    dialog->SetItemText(IDC_TEXT, "select me");
    dialog->SelectItemText(IDC_TEXT);
    // Both variables start with values other than the expected 0 and 9, so the checks pass only if
    // EM_GETSEL filled them in. "select me" has nine characters, so 0 to 9 is the whole text.
    DWORD start = 1;
    DWORD end = 0;
    SendDlgItemMessageA(window, IDC_TEXT, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                        reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 9u);
    EXPECT_EQ(GetFocus(), GetDlgItem(window, IDC_TEXT));

    // State 2 is the indeterminate state of a check box. Ending with 0 shows that a mark can also
    // be taken away.
    for (int state : {1, 2, 0}) {
        dialog->SetItemState(IDC_CHECK, state);
        EXPECT_EQ(dialog->GetItemState(IDC_CHECK), state);
    }
    dialog->CheckRadioButton(IDC_RADIO_FIRST, IDC_RADIO_THIRD, IDC_RADIO_SECOND);
    // The second call has to clear the button that the first one checked; a single call could not
    // show that.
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
    // A null font selects the defaults, which are the first face of the list and size 10, as the
    // comparison with `first` below confirms.
    dialog->SetFontGroupFont(IDC_FONT_GROUP, nullptr);
    // The group is addressed by its first id: the face list has that id and the size list the next
    // one.
    EXPECT_EQ(SendDlgItemMessageA(window, IDC_FONT_GROUP + 1, CB_GETCOUNT, 0, 0), 5);
    // At least two faces are needed, because the second is used below as a choice that can be told
    // from the default.
    ASSERT_GT(SendDlgItemMessageA(window, IDC_FONT_GROUP, CB_GETCOUNT, 0, 0), 1);
    dialog->GetFontGroupFont(IDC_FONT_GROUP, font, sizeof font);
    char first[128] = "";
    char second[128] = "";
    SendDlgItemMessageA(window, IDC_FONT_GROUP, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(first));
    SendDlgItemMessageA(window, IDC_FONT_GROUP, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(second));
    EXPECT_EQ(std::string(font), std::string(first) + ",10");
    const std::string face = second;
    // Style letters may be written together, but they are read back separated: ",12,bi" returns as
    // ",12,b,i".
    dialog->SetFontGroupFont(IDC_FONT_GROUP, (face + ",12,bi").c_str());
    dialog->GetFontGroupFont(IDC_FONT_GROUP, font, sizeof font);
    EXPECT_EQ(std::string(font), face + ",12,b,i");
    dialog->SetFontGroupFont(IDC_FONT_GROUP, (face + ",8,I").c_str());
    dialog->GetFontGroupFont(IDC_FONT_GROUP, font, sizeof font);
    EXPECT_EQ(std::string(font), face + ",8,i");
    // Neither the face nor size 13 is in the lists, so both parts fall back to their defaults
    // instead of keeping the previous choice.
    dialog->SetFontGroupFont(IDC_FONT_GROUP, "No Such Face,13");
    dialog->GetFontGroupFont(IDC_FONT_GROUP, font, sizeof font);
    EXPECT_EQ(std::string(font), std::string(first) + ",10");
    // A size of 4 leaves room for three characters and the terminating null.
    dialog->GetFontGroupFont(IDC_FONT_GROUP, font, 4);  // cut to the buffer
    EXPECT_EQ(std::strlen(font), 3u);

    // A list box notification (its style has bit 0x1000) is kept for GetItemMsg, which forgets it
    // once read.
    _itemMsg = 0;
    // The notification is posted, so it waits in the queue until the loop in DialogItemHit fetches
    // it and returns the control's id.
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDC_SINGLE_LIST, LBN_DBLCLK),
                 reinterpret_cast<LPARAM>(GetDlgItem(window, IDC_SINGLE_LIST)));
    EXPECT_EQ(app->DialogItemHit(), IDC_SINGLE_LIST);
    EXPECT_EQ(dialog->GetItemMsg(), LBN_DBLCLK);
    EXPECT_EQ(dialog->GetItemMsg(), 0);
    app->DestroyDialog();
    DestroyIcon(icon);
    // The button only displays the bitmap and doesn't own it, so the test deletes it, and does so
    // after the dialog that shows it is gone.
    DeleteObject(bitmap);
}

// Types one character at the end of edit control `id`.
void TypeAtEnd(HWND window, int id, char c) {
    HWND edit = GetDlgItem(window, id);
    const int end = GetWindowTextLengthA(edit);
    // Equal start and end select nothing and place the caret there, so the next character is added
    // and replaces no text.
    SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(end), end);
    // WM_CHAR is subject to the edit control's typing limit, whereas setting the text from the
    // program is not. The limit test depends on that difference.
    SendMessageA(edit, WM_CHAR, static_cast<WPARAM>(c), 0);
}

TEST_F(DialogTest, WholeTextsOfAnyLengthReadBackAndLiftedEditsTakeMoreTyping) {
    VDialog* dialog = Open(app, unexpected, new VDialog, IDD_VALUES, "Values");
    HWND window = dialog->GetHandle();

    // 100000 characters exceed both the 2047 of GetItemText and the default typing limit of 32767.
    // The marked first and last characters make a lost beginning or end show in the comparison.
    std::string note(100000, 'n');
    note[0] = 'A';
    note.back() = 'Z';
    dialog->SetItemText(IDC_TEXT, note.c_str());
    EXPECT_EQ(std::strlen(dialog->GetItemText(IDC_TEXT)), 2047u);
    EXPECT_TRUE(dialog->GetWholeItemText(IDC_TEXT) == note);  // (too long to print)
    // An empty and a short text after the long one show that nothing of the earlier reading is
    // left over.
    dialog->SetItemText(IDC_TEXT, "");
    EXPECT_EQ(dialog->GetWholeItemText(IDC_TEXT), "");
    dialog->SetItemText(IDC_TEXT, "short");
    EXPECT_EQ(dialog->GetWholeItemText(IDC_TEXT), "short");

    // A text at the default typing limit takes no more typing until the limit is lifted.
    const std::string full(32767, 'f');
    dialog->SetItemText(IDC_TEXT, full.c_str());
    TypeAtEnd(window, IDC_TEXT, 'x');
    EXPECT_EQ(dialog->GetItemTextLength(IDC_TEXT), 32767);
    dialog->LiftTypingLimit(IDC_TEXT);
    TypeAtEnd(window, IDC_TEXT, 'x');
    EXPECT_EQ(dialog->GetItemTextLength(IDC_TEXT), 32768);
    EXPECT_TRUE(dialog->GetWholeItemText(IDC_TEXT) == full + "x");
    app->DestroyDialog();
}

// Reads the list in display order through GetNumItems and String. Each text is copied into a
// std::string, so the result stays valid when the list changes afterwards.
std::vector<std::string> Items(VListBox& list) {
    std::vector<std::string> items;
    for (int i = 0; i < list.GetNumItems(); ++i) {
        items.emplace_back(list.String(i));
    }
    return items;
}

TEST_F(DialogTest, ListBoxesSelectFindAndMoveTheirItems) {
    VDialog* dialog = Open(app, unexpected, new VDialog, IDD_VALUES, "Values");
    VListBox single;
    VListBox extended;
    VListBox multiple;
    VListBox sorted;
    // The list objects are locals that Associate ties to controls of the open dialog.
    // DestroyDialog at the end of the test runs before they go out of scope.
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
    // Insert places the text before the item now at that index, so "Pongo" lands between "Homo"
    // and "Pan". Index -1 adds at the end.
    single.Insert(1, "Pongo");
    single.Insert(-1, "Hylobates");
    EXPECT_EQ(Items(single),
              (std::vector<std::string>{"Homo", "Pongo", "Pan", "Gorilla", "Hylobates"}));
    // The search ignores case but needs the whole text, and returns -1 when nothing matches.
    EXPECT_EQ(single.FindString("gorilla"), 3);
    EXPECT_EQ(single.FindString("Gor"), -1);  // the whole text must match
    EXPECT_EQ(single.GetSelection(), -1);
    single.SetStringSelection("PAN");
    EXPECT_EQ(single.GetSelection(), 2);
    single.SetStringSelection("Macaca");
    EXPECT_EQ(single.GetSelection(), 2);  // unchanged
    // The later items move up by one, so "Pongo" goes from index 1 to 0. An index past the end,
    // such as 99, reads as an empty string, not as null.
    single.Delete(0);
    EXPECT_EQ(single.GetNumItems(), 4);
    EXPECT_STREQ(single.String(0), "Pongo");
    EXPECT_STREQ(single.String(99), "");
    // The calls for several selections report none for this list, although SetStringSelection
    // chose "Pan" above.
    EXPECT_EQ(single.GetNumSelections(), 0);
    // The odd starting value is never dereferenced. It proves that GetSelections itself resets the
    // pointer to null when it has nothing to return.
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
    // LB_SETSEL adds an item to the selection and leaves the others as they are, so items 1 and 3
    // end up selected together.
    SendMessageA(multiple.GetHandle(), LB_SETSEL, TRUE, 1);
    SendMessageA(multiple.GetHandle(), LB_SETSEL, TRUE, 3);
    ASSERT_EQ(multiple.GetSelections(&chosen), 2);
    EXPECT_EQ(chosen[0], 1);
    EXPECT_EQ(chosen[1], 3);
    // The target is disabled first, so that the check after the move shows MoveSelection enabling
    // it.
    single.Enable(0);
    // The return value is the number of items left in the source: 5 - 2 = 3. The target was
    // cleared earlier and therefore holds just the moved items.
    EXPECT_EQ(multiple.MoveSelection(&single), 3);
    EXPECT_EQ(Items(single), (std::vector<std::string>{"s1", "s3"}));
    EXPECT_EQ(Items(multiple), (std::vector<std::string>{"s0", "s2", "s4"}));
    EXPECT_TRUE(IsWindowEnabled(single.GetHandle()));
    EXPECT_TRUE(IsWindowEnabled(multiple.GetHandle()));
    // Moving the last items disables the emptied list.
    multiple.SelectAll();
    EXPECT_EQ(multiple.MoveSelection(&single), 0);
    EXPECT_FALSE(IsWindowEnabled(multiple.GetHandle()));
    // Moved items go after those already in the target, in their own order.
    EXPECT_EQ(Items(single), (std::vector<std::string>{"s1", "s3", "s0", "s2", "s4"}));
    app->DestroyDialog();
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
    // The window procedure must be the library's own, which shows that the dialog template created
    // the control from the registered picture button class.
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
    // Pumping lets the released button and the list repaint before the picture is taken. The
    // picture is for people to look at; no check reads it.
    wintest::PumpFor(100);
    wintest::SaveWindowPng(window, "dialog-pictbuttons.png");
    // Click merely posts the command, so DialogItemHit has to run once more to receive it.
    Click(window, IDCANCEL);
    EXPECT_EQ(app->DialogItemHit(), IDCANCEL);
    app->DestroyDialog();
}

}  // namespace
