// Tests of the application object: the framework dialog item loop (also with one dialog
// run over another), the single-instance hand-over from a second process, the open-file
// message, and the file name taken from a command line.
#include <cstring>
#include <string>

#include "FrameworkTestApp.h"
#include "FrameworkTestIds.h"
#include "framework/Dialog.h"
#include "framework/Files.h"
#include "resources/resource.h"

namespace {

constexpr int kTestDialog = IDD_TEST_DIALOG;
constexpr int kTestButton = IDC_TEST_BUTTON;
constexpr int kTestList = IDC_TEST_LIST;
constexpr int kTestEdit = IDC_TEST_EDIT;

using AppTest = AppFixture;

// A dialog that counts the notifications of its controls.
class CountingDialog : public VDialog {
  public:
    // Records the control's id so a test can check that a hit returned by DialogItemHit also
    // reached the dialog object.
    void OnNotify(int id, int code) override {
        lastId = id;
        ++notifications;
    }
    int lastId = 0;
    int notifications = 0;
};

TEST_F(AppTest, DialogItemLoopReturnsEachHitWhileTheFrameIsDisabled) {
    // The test presses the buttons itself.
    unexpected->Ignore("Test dialog");
    CountingDialog* dialog = new CountingDialog;
    app->Create_Dialog(dialog, kTestDialog);
    HWND window = dialog->GetHandle();
    ASSERT_NE(window, nullptr);
    // DWLP_USER of the dialog window holds the address of its dialog object, which ties the window
    // back to the C++ side.
    EXPECT_EQ(reinterpret_cast<CountingDialog*>(GetWindowLongPtrA(window, DWLP_USER)), dialog);
    EXPECT_FALSE(IsWindowEnabled(_hWndFrame));
    RECT frame, box;
    GetWindowRect(_hWndFrame, &frame);
    GetWindowRect(window, &box);
    EXPECT_EQ(box.left, frame.left + ((frame.right - frame.left) - (box.right - box.left)) / 2);
    // A third of the free height goes above the box. With a frame top of 30, a frame height of 900
    // and a box height of 300, the top is 30 + 600 / 3 = 230.
    EXPECT_EQ(box.top, frame.top + ((frame.bottom - frame.top) - (box.bottom - box.top)) / 3);

    // A read-only edit control is painted on light grey.
    wintest::Pixels readOnly = wintest::CaptureClient(GetDlgItem(window, IDC_TEST_READ_ONLY));
    // The centre pixel stands for the background, so the control's text must not reach the middle.
    EXPECT_EQ(readOnly.At(readOnly.width / 2, readOnly.height / 2), RGB(0xC0, 0xC0, 0xC0));

    // A posted open-file message is still handled while the loop waits.
    wintest::TemporaryFolder folder;
    wintest::WriteFileBytes(folder.File("posted.nex"), "x");
    // Goes in ahead of the click, so the loop has to get past the open-file message to reach the
    // button.
    PostOpenFile(_hWndFrame, folder.File("posted.nex").c_str());
    HWND button = GetDlgItem(window, kTestButton);
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(kTestButton, BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
    EXPECT_EQ(app->DialogItemHit(), kTestButton);
    EXPECT_EQ(dialog->lastId, kTestButton);
    wintest::PumpFor(20);
    EXPECT_EQ(Frame()->opened.size(), 1u);

    // A list box (bit 0x1000 in its style) passes its notification code on; a button not.
    _itemMsg = 0;
    HWND list = GetDlgItem(window, kTestList);
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(kTestList, LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list));
    EXPECT_EQ(app->DialogItemHit(), kTestList);
    EXPECT_EQ(_itemMsg, LBN_SELCHANGE);
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(kTestButton, BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
    EXPECT_EQ(app->DialogItemHit(), kTestButton);
    // BN_CLICKED is 0, so storing the button's code would have reset _itemMsg. It keeps the list's
    // code instead, which means the value describes the latest hit only when that hit came from a
    // control that passes its code on.
    EXPECT_EQ(_itemMsg, LBN_SELCHANGE);

    // Typing into the edit box and pressing Enter ends with OK (1).
    dialog->SetItemText(kTestEdit, "typed");
    SetFocus(GetDlgItem(window, kTestEdit));
    PostMessageA(GetDlgItem(window, kTestEdit), WM_KEYDOWN, VK_RETURN, 0);
    int hit = app->DialogItemHit();
    // Changing the text and the focus can make the edit control send notifications, which may come
    // back as hits with its own id. Those are skipped until a value of 2 or less ends the loop; a
    // cancel (2) or a 0 also ends it and then fails the check.
    while (hit > 2) {
        hit = app->DialogItemHit();
    }
    EXPECT_EQ(hit, 1);
    // The text is read before DestroyDialog, while the edit control still exists.
    EXPECT_STREQ(dialog->GetItemText(kTestEdit), "typed");
    app->DestroyDialog();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(IsWindowEnabled(_hWndFrame));
    EXPECT_EQ(app->GetDialog(), nullptr);

    // Escape cancels (2) a plain dialog made by the application.
    app->Create_Dialog(kTestDialog);
    PostMessageA(app->GetDialog()->GetHandle(), WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(app->DialogItemHit(), 2);
    app->DestroyDialog();
}

// Posts a click of the test button to `window`.
void ClickTestButton(HWND window) {
    // Posted, not sent: the click has to be waiting in the queue when DialogItemHit starts,
    // whereas a sent one would be handled before the loop ran.
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(kTestButton, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(window, kTestButton)));
}

TEST_F(AppTest, ADialogRunOverAnotherLeavesTheOuterOneRunning) {
    unexpected->Ignore("Test dialog");
    CountingDialog* outer = new CountingDialog;
    app->Create_Dialog(outer, kTestDialog);
    HWND outerWindow = outer->GetHandle();
    ClickTestButton(outerWindow);
    ASSERT_EQ(app->DialogItemHit(), kTestButton);

    // The outer dialog's command opens a second dialog over it.
    CountingDialog* inner = new CountingDialog;
    app->Create_Dialog(inner, kTestDialog);
    HWND innerWindow = inner->GetHandle();
    ASSERT_NE(innerWindow, nullptr);
    EXPECT_EQ(app->GetDialog(), inner);
    EXPECT_TRUE(IsWindow(outerWindow));
    // The inner dialog disables the outer one as well as the frame, so input can reach just the
    // innermost dialog.
    EXPECT_FALSE(IsWindowEnabled(outerWindow));
    EXPECT_FALSE(IsWindowEnabled(_hWndFrame));
    EXPECT_EQ(reinterpret_cast<CountingDialog*>(GetWindowLongPtrA(outerWindow, DWLP_USER)), outer);
    ClickTestButton(innerWindow);
    EXPECT_EQ(app->DialogItemHit(), kTestButton);
    EXPECT_EQ(inner->lastId, kTestButton);
    PostMessageA(innerWindow, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(app->DialogItemHit(), 2);
    app->DestroyDialog();
    EXPECT_FALSE(IsWindow(innerWindow));
    // Destroying the inner dialog leaves no current dialog, although the outer window still
    // exists.
    EXPECT_EQ(app->GetDialog(), nullptr);

    // The outer dialog comes back enabled over the still disabled frame and goes on.
    EXPECT_TRUE(IsWindow(outerWindow));
    EXPECT_TRUE(IsWindowEnabled(outerWindow));
    EXPECT_FALSE(IsWindowEnabled(_hWndFrame));
    // The application does not go back to the outer dialog by itself. Code that runs one dialog
    // over another must set the outer one again before it calls DialogItemHit or DestroyDialog for
    // it.
    app->SetDialog(outer);
    EXPECT_EQ(app->GetDialog(), outer);
    // The first click already left kTestButton here, so without the reset the check below would
    // pass even if the second click were lost.
    outer->lastId = 0;
    outer->SetItemText(kTestEdit, "outer text");
    ClickTestButton(outerWindow);
    EXPECT_EQ(app->DialogItemHit(), kTestButton);
    EXPECT_EQ(outer->lastId, kTestButton);
    EXPECT_STREQ(outer->GetItemText(kTestEdit), "outer text");
    PostMessageA(outerWindow, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(app->DialogItemHit(), 2);
    app->DestroyDialog();
    EXPECT_FALSE(IsWindow(outerWindow));
    EXPECT_TRUE(IsWindowEnabled(_hWndFrame));
    EXPECT_EQ(app->GetDialog(), nullptr);
}

// Sends WM_COPYDATA to the frame as another program would.
void SendCopyData(DWORD identifier, const void* data, DWORD size) {
    // The fields are the identifier, the byte count and the data pointer. lpData is not const,
    // hence the cast. SendMessageA returns after the frame has handled the message, so the data
    // need not outlive this call.
    COPYDATASTRUCT copy{identifier, size, const_cast<void*>(data)};
    SendMessageA(_hWndFrame, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&copy));
    // Lets work that the frame puts off until after the message run before the caller counts the
    // opened files.
    wintest::PumpFor(20);
}

TEST_F(AppTest, HandOverAcceptsOnlyABoundedTextAsAFileName) {
    const char quoted[] = "\"C:\\My Data\\birds.nex\" -x";
    SendCopyData(0, quoted, sizeof quoted);
    ASSERT_EQ(Frame()->opened.size(), 1u);
    EXPECT_EQ(Frame()->opened[0], "C:\\My Data\\birds.nex");
    const char unterminated[4] = {'a', 'b', 'c', 'd'};
    SendCopyData(0, unterminated, sizeof unterminated);
    const std::string huge(kMaxHandOverBytes + 1, 'a');
    SendCopyData(0, huge.c_str(), static_cast<DWORD>(huge.size() + 1));
    SendCopyData(7, quoted, sizeof quoted);
    SendCopyData(0, "", 1);
    EXPECT_EQ(Frame()->opened.size(), 1u);
    // A long path comes through whole, and the text is UTF-8.
    const std::string longest = "C:\\" + std::string(400, 'b') +
                                "\\K\xC3\xA4"
                                "fer.nex";
    SendCopyData(0, longest.c_str(), static_cast<DWORD>(longest.size() + 1));
    ASSERT_EQ(Frame()->opened.size(), 2u);
    EXPECT_EQ(Frame()->opened[1], "C:\\" + std::string(400, 'b') +
                                      "\\K\xE4"
                                      "fer.nex");
}

TEST_F(AppTest, ASecondStartHandsItsFileToTheRunningCopy) {
    wintest::TemporaryFolder folder;
    const std::string path = folder.File("second start.nex");
    wintest::WriteFileBytes(path, "#NEXUS\n");
    // Minimized on purpose, so that the later IsIconic check proves that the hand-over restores
    // the window.
    ShowWindow(_hWndFrame, SW_MINIMIZE);
    // Starts at a value other than 0, so that an exit code that was not filled in cannot pass for
    // success.
    DWORD code = 99;
    // The test's own frame plays the running copy. The path contains a space and therefore needs
    // quotes on the command line.
    ASSERT_TRUE(wintest::RunProcess("\"" TAVIK_PROGRAM "\" \"" + path + "\"", 20000, code));
    EXPECT_EQ(code, 0u);
    wintest::PumpUntil([&] { return !Frame()->opened.empty(); }, 3000);
    ASSERT_EQ(Frame()->opened.size(), 1u);
    EXPECT_EQ(Frame()->opened[0], path);
    EXPECT_FALSE(IsIconic(_hWndFrame));
    EXPECT_EQ(Frame()->GetDocuments().Count(), 1);

    ASSERT_TRUE(wintest::RunProcess("\"" TAVIK_PROGRAM "\"", 20000, code));
    EXPECT_EQ(code, 0u);
    // The wait gives a wrongly sent message time to arrive, since the check is that nothing new
    // was opened.
    wintest::PumpFor(100);
    EXPECT_EQ(Frame()->opened.size(), 1u);
    EXPECT_EQ(FindWindowA("Tavik", nullptr), _hWndFrame);
}

TEST(CommandLine, FileNameRules) {
    struct Case {
        const char* line;
        int newShell;
        const char* name;
    } cases[] = {
        {"\"C:\\My Data\\birds.nex\"", 1, "C:\\My Data\\birds.nex"},
        {"C:\\My Data\\birds.nex", 0, "C:\\My"},
        {"C:\\My Data\\birds.nex", 1, "C:\\My Data\\birds.nex"},
        {"\"C:\\My Data\\birds.nex", 1, "C:\\My Data\\birds.nex"},
        {"", 1, ""},
        {"  birds.nex  ", 1, "birds.nex"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        char name[256];
        CommandLineFileName(c.line, c.newShell, name, sizeof name);
        EXPECT_STREQ(name, c.name);
    }
    // A long line is used whole; only the buffer cuts the name.
    char name[512];
    CommandLineFileName(std::string(400, 'a').c_str(), 1, name, sizeof name);
    EXPECT_EQ(std::strlen(name), 400u);
    char shorter[256];
    CommandLineFileName(std::string(400, 'a').c_str(), 1, shorter, sizeof shorter);
    EXPECT_EQ(std::strlen(shorter), 255u);
}

}  // namespace
