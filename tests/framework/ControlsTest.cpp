// Window tests of the framework's icon buttons on a view's tool bar, the tool bar's
// command routing and the tooltip server.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <string>
#include <vector>

#include "FrameworkTestApp.h"
#include "framework/Bars.h"
#include "framework/Controls.h"
#include "resources/resource.h"

namespace {

// A view that records the commands that reach its OnMenuCommand.
class RecordingView : public VViewWindow {
  public:
    int OnMenuCommand(int id) override {
        commands.push_back(id);
        return 1;
    }
    std::vector<int> commands;
};

// The test application with one recording view that carries a tool bar.
class ControlsTest : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        RegisterTips();
        document = new TestDoc;
        view = new RecordingView;
        document->New(view);
        view->Create("Tools");
        Frame()->NewWindow(document);
        view->CreateToolBar();
        wintest::PumpFor(30);
        bar = view->GetToolBar()->GetHandle();
        ASSERT_NE(bar, nullptr);
    }

    void TearDown() override {
        for (VIconButton* button : buttons) {
            delete button;
        }
        AppFixture::TearDown();
    }

    // An icon button on the bar showing bitmap `id` (a 26 x 26 tool bitmap).
    HWND AddButton(int id, DWORD kind, const char* tip, int left = 4) {
        VRect place(left, 2, left + 10, 12);
        VIconButton* button = new VIconButton(view->GetToolBar(), place, tip, id, kind);
        buttons.push_back(button);
        return button->GetHandle();
    }

    static LPARAM At(int x, int y) { return MAKELPARAM(x, y); }

    // A press and release at (x, y) of the button's client area.
    static void Click(HWND button, int x = 10, int y = 10) {
        SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, At(x, y));
        SendMessageA(button, WM_LBUTTONUP, 0, At(x, y));
        wintest::PumpPending();
    }

    TestDoc* document = nullptr;
    RecordingView* view = nullptr;
    HWND bar = nullptr;
    std::vector<VIconButton*> buttons;
};

TEST_F(ControlsTest, IconButtonTakesItsBitmapsSizeAndItsKindFromTheStyle) {
    HWND push = AddButton(IDM_PRINT, kIconButtonPush, "Print");
    RECT r;
    GetClientRect(push, &r);
    EXPECT_EQ(r.right, 26);
    EXPECT_EQ(r.bottom, 26);
    char className[32] = "";
    GetClassNameA(push, className, sizeof className);
    EXPECT_STREQ(className, "VIconButton");
    EXPECT_EQ(GetParent(push), bar);
    EXPECT_EQ(GetWindowLongPtrA(push, kIconStateWord), kIconNormal);
    char tip[32] = "";
    GetWindowTextA(push, tip, sizeof tip);
    EXPECT_STREQ(tip, "Print");
}

TEST_F(ControlsTest, PushToggleAndLatchClicksReachTheViewAsMenuCommands) {
    HWND push = AddButton(IDM_PRINT, kIconButtonPush, "Print", 4);
    HWND toggle = AddButton(IDM_LOCK, kIconButtonToggle, "Lock data", 34);
    HWND latch = AddButton(IDM_GOTO_TAXON, kIconButtonLatch, "Goto taxon", 64);

    Click(push);
    Click(push);
    EXPECT_EQ(SendMessageA(push, BM_GETCHECK, 0, 0), BST_UNCHECKED);

    Click(toggle);
    EXPECT_EQ(SendMessageA(toggle, BM_GETCHECK, 0, 0), BST_CHECKED);
    Click(toggle);
    EXPECT_EQ(SendMessageA(toggle, BM_GETCHECK, 0, 0), BST_UNCHECKED);

    Click(latch);
    EXPECT_EQ(SendMessageA(latch, BM_GETCHECK, 0, 0), BST_CHECKED);
    Click(latch);  // already down: no command
    EXPECT_EQ(SendMessageA(latch, BM_GETCHECK, 0, 0), BST_CHECKED);
    SendMessageA(latch, BM_SETCHECK, BST_UNCHECKED, 0);
    Click(latch);

    const std::vector<int> expected = {IDM_PRINT, IDM_PRINT,      IDM_LOCK,
                                       IDM_LOCK,  IDM_GOTO_TAXON, IDM_GOTO_TAXON};
    EXPECT_EQ(view->commands, expected);
}

TEST_F(ControlsTest, DraggingOffBeforeTheReleaseSendsNothingAndRedrawsUp) {
    HWND toggle = AddButton(IDM_LOCK, kIconButtonToggle, "Lock data");
    SendMessageA(toggle, WM_LBUTTONDOWN, MK_LBUTTON, At(10, 10));
    EXPECT_EQ(GetCapture(), toggle);
    wintest::Pixels pressed = wintest::CaptureClient(toggle);
    EXPECT_EQ(pressed.At(0, 0), RGB(0, 0, 0));  // sunken while pressed
    SendMessageA(toggle, WM_MOUSEMOVE, MK_LBUTTON, At(40, 10));
    EXPECT_NE(GetWindowLongPtrA(toggle, kIconStateWord) & kIconLeft, 0);
    wintest::Pixels off = wintest::CaptureClient(toggle);
    EXPECT_EQ(off.At(0, 0), GetSysColor(COLOR_BTNHIGHLIGHT));  // raised again
    // Coming back and leaving again: the release outside still sends nothing.
    SendMessageA(toggle, WM_MOUSEMOVE, MK_LBUTTON, At(10, 10));
    EXPECT_EQ(GetWindowLongPtrA(toggle, kIconStateWord) & kIconLeft, 0);
    SendMessageA(toggle, WM_MOUSEMOVE, MK_LBUTTON, At(0, 10));  // the border counts as off
    SendMessageA(toggle, WM_LBUTTONUP, 0, At(0, 10));
    wintest::PumpPending();
    EXPECT_TRUE(view->commands.empty());
    EXPECT_NE(GetCapture(), toggle);
    EXPECT_EQ(SendMessageA(toggle, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(GetWindowLongPtrA(toggle, kIconStateWord), kIconNormal);
    // A press on the border itself does not start.
    Click(toggle, 0, 0);
    EXPECT_TRUE(view->commands.empty());
}

TEST_F(ControlsTest, LooksOfUpDownAndDisabledButtons) {
    HWND toggle = AddButton(IDM_LOCK, kIconButtonToggle, "Lock data", 4);
    HWND push = AddButton(IDM_PRINT, kIconButtonPush, "Print", 34);
    const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF black = RGB(0, 0, 0);

    // Up: highlight outer top and left, face inside; black outer right and bottom, shadow
    // inside.
    wintest::Pixels up = wintest::CaptureClient(toggle);
    EXPECT_EQ(up.At(5, 0), highlight);
    EXPECT_EQ(up.At(0, 5), highlight);
    EXPECT_EQ(up.At(5, 1), face);
    EXPECT_EQ(up.At(25, 5), black);
    EXPECT_EQ(up.At(5, 25), black);
    EXPECT_EQ(up.At(24, 5), shadow);
    EXPECT_EQ(up.At(5, 24), shadow);

    // Down: black outer top and left, shadow inside; highlight outer right and bottom, face
    // inside; the transparent face of a toggle button is hatched (white shows through).
    SendMessageA(toggle, BM_SETCHECK, BST_CHECKED, 0);
    wintest::Pixels down = wintest::CaptureClient(toggle);
    EXPECT_EQ(down.At(5, 0), black);
    EXPECT_EQ(down.At(0, 5), black);
    EXPECT_EQ(down.At(5, 1), shadow);
    EXPECT_EQ(down.At(25, 5), highlight);
    EXPECT_EQ(down.At(5, 25), highlight);
    EXPECT_EQ(down.At(24, 5), face);
    EXPECT_GT(down.CountOther(2, 2, 24, 24, RGB(255, 255, 255)), 0);
    EXPECT_LT(down.CountOther(2, 2, 24, 24, RGB(255, 255, 255)), 22 * 22);
    EXPECT_EQ(up.CountOther(2, 2, 4, 4, RGB(255, 255, 255)), 4);  // no hatch when up

    // A pressed push button is plain face where its image is transparent.
    SendMessageA(push, WM_LBUTTONDOWN, MK_LBUTTON, At(10, 10));
    wintest::Pixels pushed = wintest::CaptureClient(push);
    EXPECT_EQ(pushed.At(5, 0), black);
    EXPECT_EQ(pushed.At(3, 3), face);
    SendMessageA(push, WM_LBUTTONUP, 0, At(10, 10));
    wintest::PumpPending();

    // Disabled: up, the frame raised, the image only in highlight and shadow; clicks and
    // BM_SETCHECK are ignored.
    EnableWindow(toggle, FALSE);
    EXPECT_EQ(GetWindowLongPtrA(toggle, kIconStateWord), kIconDisabled);
    wintest::Pixels disabled = wintest::CaptureClient(toggle);
    EXPECT_EQ(disabled.At(5, 0), highlight);
    EXPECT_EQ(disabled.At(25, 5), black);
    int embossed = 0;
    for (int y = 2; y < 24; ++y) {
        for (int x = 2; x < 24; ++x) {
            const COLORREF c = disabled.At(x, y);
            EXPECT_TRUE(c == face || c == highlight || c == shadow) << x << "," << y;
            embossed += c == shadow ? 1 : 0;
        }
    }
    EXPECT_GT(embossed, 10);
    SendMessageA(toggle, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(SendMessageA(toggle, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    std::size_t before = view->commands.size();
    // A disabled window gets no mouse input from the system; the state keeps it up too.
    EnableWindow(toggle, TRUE);
    EXPECT_EQ(GetWindowLongPtrA(toggle, kIconStateWord), kIconNormal);
    EXPECT_EQ(view->commands.size(), before);

    // For people to look at: up, down (hatched), pressed and disabled buttons on a bar.
    HWND locked = AddButton(IDM_LOCK, kIconButtonToggle, "Lock data", 64);
    HWND greyed = AddButton(IDM_MANAGE_TAXA, kIconButtonPush, "Manage taxa", 94);
    AddButton(IDM_MANAGE_CHARACTERS, kIconButtonPush, "Manage characters", 124);
    SendMessageA(locked, BM_SETCHECK, BST_CHECKED, 0);
    EnableWindow(greyed, FALSE);
    wintest::PumpFor(50);
    wintest::SaveWindowPng(bar, "toolbar.png");
}

TEST_F(ControlsTest, ToggleButtonsLeavesOneOfTheGroupDown) {
    HWND down = AddButton(5, kIconButtonToggle, "Autotab down", 4);
    HWND right = AddButton(6, kIconButtonToggle, "Autotab right", 34);
    HWND other = AddButton(IDM_LOCK, kIconButtonToggle, "Lock data", 64);
    SendMessageA(other, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageA(down, BM_SETCHECK, BST_CHECKED, 0);
    VToolBar* toolBar = static_cast<VToolBar*>(view->GetToolBar());
    toolBar->ToggleButtons(5, 6, 6);
    EXPECT_EQ(SendMessageA(down, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessageA(right, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageA(other, BM_GETCHECK, 0, 0), BST_CHECKED);  // outside the range
}

TEST_F(ControlsTest, PushButtonOnTheBarIsAMenuCommandInTheControlFont) {
    VRect place(4, 3, 64, 25);
    VButton button(view->GetToolBar(), place, "Apply", 44);
    HWND window = button.GetHandle();
    ASSERT_NE(window, nullptr);
    char className[32] = "";
    GetClassNameA(window, className, sizeof className);
    EXPECT_STREQ(className, "Button");
    EXPECT_EQ(GetDlgCtrlID(window), 44);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0)), ControlFont);
    char title[16] = "";
    button.GetTitle(title, sizeof title);
    EXPECT_STREQ(title, "Apply");
    RECT r;
    GetWindowRect(window, &r);
    EXPECT_EQ(r.right - r.left, 60);
    EXPECT_EQ(r.bottom - r.top, 22);
    SendMessageA(window, BM_CLICK, 0, 0);
    wintest::PumpPending();
    EXPECT_EQ(view->commands, std::vector<int>{44});
    button.Enable(0);
    EXPECT_FALSE(IsWindowEnabled(window));
}

TEST_F(ControlsTest, ToolBarPassesClicksAndPlainListSelectionsOnly) {
    // A drop-down list (no edit field) and a combo box with a scrolling edit field.
    HWND list = CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 100, 2,
                                80, 100, bar, reinterpret_cast<HMENU>(40), _hInst, nullptr);
    HWND edit =
        CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWN | CBS_AUTOHSCROLL,
                        190, 2, 80, 100, bar, reinterpret_cast<HMENU>(41), _hInst, nullptr);
    HWND label = CreateWindowExA(0, "STATIC", "Label", WS_CHILD | WS_VISIBLE, 280, 6, 60, 16, bar,
                                 reinterpret_cast<HMENU>(42), _hInst, nullptr);
    SendMessageA(bar, WM_COMMAND, MAKEWPARAM(40, 1), reinterpret_cast<LPARAM>(list));
    SendMessageA(bar, WM_COMMAND, MAKEWPARAM(41, 1), reinterpret_cast<LPARAM>(edit));
    SendMessageA(bar, WM_COMMAND, MAKEWPARAM(40, CBN_SETFOCUS), reinterpret_cast<LPARAM>(list));
    SendMessageA(bar, WM_COMMAND, MAKEWPARAM(43, 0), 0);
    const std::vector<int> expected = {40, 43};
    EXPECT_EQ(view->commands, expected);
    EXPECT_EQ(GetFocus(), view->GetHandle());

    // Static texts on the bar are drawn on light grey; the bar is 30 pixels high.
    wintest::Pixels pixels = wintest::CaptureClient(label);
    EXPECT_EQ(pixels.At(pixels.width - 1, pixels.height - 1), RGB(0xC0, 0xC0, 0xC0));
    RECT r;
    GetWindowRect(bar, &r);
    EXPECT_EQ(r.bottom - r.top, 30);
    char className[32] = "";
    GetClassNameA(bar, className, sizeof className);
    EXPECT_STREQ(className, "VToolBar");
    char title[32] = "";
    GetWindowTextA(bar, title, sizeof title);
    EXPECT_STREQ(title, "Window");
}

TEST_F(ControlsTest, IconButtonsRegisterWithTheTipServerAndTheFrameAnswersWithTheirText) {
    HWND tips = _TipServer.GetWindow();
    ASSERT_NE(tips, nullptr);
    char className[32] = "";
    GetClassNameA(tips, className, sizeof className);
    EXPECT_STREQ(className, "tooltips_class32");
    EXPECT_EQ(GetWindow(tips, GW_OWNER), _hWndFrame);
    const LRESULT before = SendMessageA(tips, TTM_GETTOOLCOUNT, 0, 0);
    HWND lock = AddButton(IDM_LOCK, kIconButtonToggle, "Lock data");
    EXPECT_EQ(SendMessageA(tips, TTM_GETTOOLCOUNT, 0, 0), before + 1);

    TOOLINFOA info{};
    info.cbSize = TTTOOLINFOA_V1_SIZE;
    info.hwnd = _hWndFrame;
    info.uId = reinterpret_cast<UINT_PTR>(lock);
    ASSERT_TRUE(SendMessageA(tips, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&info)));
    EXPECT_NE(info.uFlags & TTF_IDISHWND, 0u);

    // The text is asked for when the tip shows: the tool's window text, now.
    SetWindowTextA(lock, "Unlock data");
    NMTTDISPINFOA request{};
    request.hdr.hwndFrom = tips;
    request.hdr.idFrom = reinterpret_cast<UINT_PTR>(lock);
    request.hdr.code = TTN_NEEDTEXTA;
    SendMessageA(_hWndFrame, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&request));
    ASSERT_NE(request.lpszText, nullptr);
    EXPECT_STREQ(request.lpszText, "Unlock data");

    // Relaying mouse messages is harmless, and so is a server without its window.
    SendMessageA(lock, WM_MOUSEMOVE, 0, At(5, 5));
    VTipServer idle;
    idle.AddTool(lock, "x");
    idle.RelayEvent(lock, 0, At(5, 5), WM_MOUSEMOVE);
    EXPECT_EQ(idle.GetWindow(), nullptr);
}

}  // namespace
