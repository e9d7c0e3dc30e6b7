// Window tests of the picture push button: a dialog made from a template places the
// buttons by class name, as the program's dialogs do, and the tests drive it with real
// mouse input and keyboard messages, then read the looks from pixels of the buttons.

#include <gtest/gtest.h>

#include <vector>

#include "PictButtonTestIds.h"
#include "WindowDriver.h"
#include "pictbutton/PictButton.h"

namespace {

constexpr DWORD kWaitMs = 3000;   // longest wait for something that must happen
constexpr DWORD kSettleMs = 150;  // time given to something that must not happen

// A WM_COMMAND the test dialog received.
struct Command {
    WPARAM wParam;
    LPARAM lParam;
};

// Records the commands of the test dialog in the vector passed at creation, leaving out
// the notifications of its edit field.
INT_PTR CALLBACK RecordingDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        return TRUE;
    }
    if (message == WM_COMMAND && reinterpret_cast<HWND>(lParam) != GetDlgItem(dialog, IDC_FIELD)) {
        auto* commands =
            reinterpret_cast<std::vector<Command>*>(GetWindowLongPtrA(dialog, DWLP_USER));
        if (commands != nullptr) {
            commands->push_back({wParam, lParam});
        }
        return TRUE;
    }
    return FALSE;
}

// The colours of the button frame.
COLORREF Face() {
    return GetSysColor(COLOR_BTNFACE);
}
COLORREF Highlight() {
    return GetSysColor(COLOR_BTNHIGHLIGHT);
}
COLORREF Shadow() {
    return GetSysColor(COLOR_BTNSHADOW);
}
constexpr COLORREF kBlack = RGB(0, 0, 0);

// The centre of a window's client area.
POINT CentreOf(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return {client.right / 2, client.bottom / 2};
}

// Checks the pixels at the corners of the frame that tell the up look: highlight above
// and left, black below and right, the shadow inside them.
void ExpectUpLook(const ClientCapture& c) {
    const int r = c.Width();
    const int b = c.Height();
    EXPECT_EQ(c.At(0, 0), Highlight());
    EXPECT_EQ(c.At(0, b - 2), Highlight());
    EXPECT_EQ(c.At(r - 2, 0), Highlight());
    EXPECT_EQ(c.At(r - 1, 0), kBlack);
    EXPECT_EQ(c.At(r - 1, b - 1), kBlack);
    EXPECT_EQ(c.At(0, b - 1), kBlack);
    EXPECT_EQ(c.At(2, 1), Face());
    EXPECT_EQ(c.At(1, 2), Face());
    EXPECT_EQ(c.At(1, b - 2), Shadow());
    EXPECT_EQ(c.At(r - 2, b - 2), Shadow());
    EXPECT_EQ(c.At(r - 2, 1), Shadow());
}

// Checks the pixels that tell the down look: black above and left, the shadow inside
// them, highlight below and right.
void ExpectDownLook(const ClientCapture& c) {
    const int r = c.Width();
    const int b = c.Height();
    EXPECT_EQ(c.At(0, 0), kBlack);
    EXPECT_EQ(c.At(r - 1, 0), kBlack);
    EXPECT_EQ(c.At(0, b - 2), kBlack);
    EXPECT_EQ(c.At(1, 1), Shadow());
    EXPECT_EQ(c.At(1, b - 2), Shadow());
    EXPECT_EQ(c.At(r - 1, 1), Highlight());
    EXPECT_EQ(c.At(r - 1, b - 1), Highlight());
    EXPECT_EQ(c.At(0, b - 1), Highlight());
    EXPECT_EQ(c.At(r - 2, b - 2), Face());
    EXPECT_EQ(c.At(2, b - 2), Face());
}

// Checks the frame of the disabled look: as the up look, but the top row keeps its
// highlight to the last pixel and the bottom-left shadow pixel is face.
void ExpectDisabledFrame(const ClientCapture& c) {
    const int r = c.Width();
    const int b = c.Height();
    EXPECT_EQ(c.At(0, 0), Highlight());
    EXPECT_EQ(c.At(r - 1, 0), Highlight());
    EXPECT_EQ(c.At(r - 1, 1), kBlack);
    EXPECT_EQ(c.At(r - 1, b - 1), kBlack);
    EXPECT_EQ(c.At(1, b - 2), Face());
    EXPECT_EQ(c.At(2, b - 2), Shadow());
    EXPECT_EQ(c.At(r - 2, b - 2), Shadow());
}

// The template dialog with its buttons, shown and in front, recording its commands.
class PictButtonDialog : public ::testing::Test {
  protected:
    void SetUp() override {
        dialog =
            CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_BUTTONS), nullptr,
                               RecordingDialogProc, reinterpret_cast<LPARAM>(&commands));
        ASSERT_NE(dialog, nullptr);
        ShowWindow(dialog, SW_SHOW);
        SetForegroundWindow(dialog);
        add = GetDlgItem(dialog, IDC_ADD);
        edit = GetDlgItem(dialog, IDC_EDIT);
        view = GetDlgItem(dialog, IDC_VIEW);
        field = GetDlgItem(dialog, IDC_FIELD);
        // The focus waits in the edit field, so no button starts focused.
        SetFocus(field);
        ASSERT_TRUE(PumpUntil(
            dialog, [&] { return GetForegroundWindow() == dialog; }, kWaitMs));
        PumpFor(dialog, 50);
        commands.clear();
    }

    void TearDown() override {
        ReleaseLeftButton();
        if (dialog != nullptr) {
            DestroyWindow(dialog);
        }
        PumpFor(nullptr, 20);
    }

    // Presses the left mouse button at the centre of `button` and waits until it tracks.
    void PressOn(HWND button) {
        MoveMouseTo(button, CentreOf(button));
        PressLeftButton();
        ASSERT_TRUE(PumpUntil(
            dialog, [&] { return GetCapture() == button; }, kWaitMs));
    }

    // Moves the mouse to `point` of `button` and lets the move arrive.
    void MoveOver(HWND button, POINT point) {
        MoveMouseTo(button, point);
        PumpUntil(
            dialog,
            [&] {
                POINT cursor{};
                GetCursorPos(&cursor);
                ScreenToClient(button, &cursor);
                return cursor.x == point.x && cursor.y == point.y;
            },
            kWaitMs);
        PumpFor(dialog, 30);
    }

    HWND dialog = nullptr;
    HWND add = nullptr;
    HWND edit = nullptr;
    HWND view = nullptr;
    HWND field = nullptr;
    std::vector<Command> commands;
};

TEST(PictButtonLibrary, ImportRegistersGlobalClassBeforeAnyWindow) {
    // This program imports the library as the editor does: it is mapped at start.
    ASSERT_NE(GetModuleHandleA("sheenctl.dll"), nullptr);
    WNDCLASSEXA info{};
    info.cbSize = sizeof info;
    // A global class is found with any module's instance.
    ASSERT_TRUE(GetClassInfoExA(GetModuleHandleA(nullptr), kPictButtonClassName, &info));
    const UINT styles = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS | CS_GLOBALCLASS;
    EXPECT_EQ(info.style & styles, styles);
    EXPECT_EQ(info.lpfnWndProc, &VPictButtonProc);
    EXPECT_EQ(info.hbrBackground, nullptr);
    EXPECT_EQ(info.hCursor, LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)));
    EXPECT_GE(info.cbWndExtra, static_cast<int>(2 * sizeof(LONG_PTR)));
}

TEST_F(PictButtonDialog, TemplateButtonTakesItsBitmapSizeAtItsPlace) {
    RECT client{};
    GetClientRect(add, &client);
    EXPECT_EQ(client.right, 75);
    EXPECT_EQ(client.bottom, 23);
    // The top-left corner stays where the template put it.
    RECT placed{10, 10, 60, 24};
    MapDialogRect(dialog, &placed);
    RECT window{};
    GetWindowRect(add, &window);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&window), 2);
    EXPECT_EQ(window.left, placed.left);
    EXPECT_EQ(window.top, placed.top);
    // A 14 x 14 unit square in the template takes the 22 x 22 folder picture.
    GetClientRect(GetDlgItem(dialog, IDC_OPEN), &client);
    EXPECT_EQ(client.right, 22);
    EXPECT_EQ(client.bottom, 22);
}

TEST_F(PictButtonDialog, EveryBitmapGivesItsButtonSize) {
    struct Case {
        const char* name;
        int width;
        int height;
    };
    const Case cases[] = {
        {"ADD", 75, 23},   {"EDIT", 75, 23},  {"DELETE", 75, 23},     {"VIEW", 75, 23},
        {"CLEAR", 75, 23}, {"OPEN", 22, 22},  {"UP", 22, 22},         {"DOWN", 22, 22},
        {"LEFT", 22, 22},  {"RIGHT", 22, 22}, {"LEFT_ARROW", 22, 22}, {"RIGHT_ARROW", 22, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND button = CreateWindowExA(0, kPictButtonClassName, c.name, WS_CHILD | WS_VISIBLE, 150,
                                      40, 5, 5, dialog, reinterpret_cast<HMENU>(300),
                                      GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(button, nullptr);
        RECT client{};
        GetClientRect(button, &client);
        EXPECT_EQ(client.right, c.width);
        EXPECT_EQ(client.bottom, c.height);
        // The button owns its bitmap (second window word) and deletes it with itself.
        auto bitmap = reinterpret_cast<HGDIOBJ>(GetWindowLongPtrA(button, sizeof(LONG_PTR)));
        EXPECT_EQ(GetObjectType(bitmap), static_cast<DWORD>(OBJ_BITMAP));
        DestroyWindow(button);
        EXPECT_EQ(GetObjectType(bitmap), 0u);
    }
    EXPECT_TRUE(commands.empty());
}

TEST_F(PictButtonDialog, UpLookShowsPictureOnFaceInRaisedFrame) {
    ClientCapture up(add);
    ASSERT_EQ(up.Width(), 75);
    ExpectUpLook(up);
    // The picture's grey background shows as the system's own button face, and its
    // caption draws in black inside the frame.
    EXPECT_EQ(up.At(3, 3), Face());
    EXPECT_EQ(up.Count(RGB(192, 192, 192), 0, 0, 75, 23),
              Face() == RGB(192, 192, 192) ? up.Count(Face(), 0, 0, 75, 23) : 0);
    EXPECT_GT(up.Count(kBlack, 2, 2, 73, 21), 20);
}

TEST_F(PictButtonDialog, ReleasingOffTheButtonSendsNothing) {
    PressOn(add);
    ExpectDownLook(ClientCapture(add));
    MoveOver(add, {CentreOf(add).x, -15});
    EXPECT_EQ(GetCapture(), add);
    ExpectUpLook(ClientCapture(add));
    ReleaseLeftButton();
    PumpFor(dialog, kSettleMs);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(commands.empty());
    ExpectUpLook(ClientCapture(add));
    EXPECT_EQ(GetFocus(), add);
}

TEST_F(PictButtonDialog, ReturningBeforeReleaseSendsCommandWithIdAndNoHandle) {
    PressOn(add);
    // The outermost pixels already count as off the button.
    MoveOver(add, {0, CentreOf(add).y});
    ExpectUpLook(ClientCapture(add));
    MoveOver(add, {10, 10});
    ClientCapture downAgain(add);
    ExpectDownLook(downAgain);
    ReleaseLeftButton();
    ASSERT_TRUE(PumpUntil(
        dialog, [&] { return !commands.empty(); }, kWaitMs));
    PumpFor(dialog, kSettleMs);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, MAKEWPARAM(IDC_ADD, 0));
    EXPECT_EQ(commands[0].lParam, 0);
    EXPECT_EQ(GetCapture(), nullptr);
    ClientCapture up(add);
    ExpectUpLook(up);
    // Down, the picture sits one pixel right of and below where it sits up.
    for (int y = 2; y < 20; ++y) {
        for (int x = 2; x < 72; ++x) {
            ASSERT_EQ(downAgain.At(x + 1, y + 1), up.At(x, y)) << x << "," << y;
        }
    }
}

TEST_F(PictButtonDialog, SpaceBarHoldsTheButtonAndReleaseSendsCommand) {
    SetFocus(add);
    PostMessageA(add, WM_KEYDOWN, VK_SPACE, 0x00390001);
    PumpFor(dialog, kSettleMs);
    EXPECT_EQ(SendMessageA(add, BM_GETSTATE, 0, 0), 1);
    ExpectDownLook(ClientCapture(add));
    // The key repeats while held; the button stays down and sends nothing yet.
    PostMessageA(add, WM_KEYDOWN, VK_SPACE, 0x40390001);
    PumpFor(dialog, kSettleMs);
    EXPECT_TRUE(commands.empty());
    PostMessageA(add, WM_KEYUP, VK_SPACE, static_cast<LPARAM>(0xC0390001u));
    ASSERT_TRUE(PumpUntil(
        dialog, [&] { return !commands.empty(); }, kWaitMs));
    PumpFor(dialog, kSettleMs);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, MAKEWPARAM(IDC_ADD, 0));
    EXPECT_EQ(commands[0].lParam, 0);
    EXPECT_EQ(SendMessageA(add, BM_GETSTATE, 0, 0), 0);
    ExpectUpLook(ClientCapture(add));
}

TEST_F(PictButtonDialog, SetStateShowsPressedWithoutCommand) {
    SendMessageA(add, BM_SETSTATE, TRUE, 0);
    EXPECT_EQ(SendMessageA(add, BM_GETSTATE, 0, 0), 1);
    ExpectDownLook(ClientCapture(add));
    SendMessageA(add, BM_SETSTATE, FALSE, 0);
    EXPECT_EQ(SendMessageA(add, BM_GETSTATE, 0, 0), 0);
    ExpectUpLook(ClientCapture(add));
    PumpFor(dialog, kSettleMs);
    EXPECT_TRUE(commands.empty());
}

TEST_F(PictButtonDialog, DialogCodeTellsDefaultFromOrdinaryButton) {
    EXPECT_EQ(SendMessageA(edit, WM_GETDLGCODE, 0, 0), 0x2010);
    EXPECT_EQ(SendMessageA(add, WM_GETDLGCODE, 0, 0), 0x2020);
    // The default flag comes from the creation style only.
    SendMessageA(add, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    EXPECT_EQ(SendMessageA(add, WM_GETDLGCODE, 0, 0), 0x2020);
}

TEST_F(PictButtonDialog, FocusRectangleOnlyOnFocusedDefaultButton) {
    ClientCapture editAlone(edit);
    ClientCapture addAlone(add);
    SetFocus(edit);
    PumpFor(dialog, 30);
    ClientCapture editFocused(edit);
    int changed = 0;
    for (int y = 0; y < editFocused.Height(); ++y) {
        for (int x = 0; x < editFocused.Width(); ++x) {
            if (editFocused.At(x, y) == editAlone.At(x, y)) {
                continue;
            }
            ++changed;
            const bool onRectangle =
                x == 4 || y == 4 || x == editFocused.Width() - 5 || y == editFocused.Height() - 5;
            ASSERT_TRUE(onRectangle) << x << "," << y;
        }
    }
    EXPECT_GT(changed, 40);
    // An ordinary button shows no focus rectangle.
    SetFocus(add);
    PumpFor(dialog, 30);
    ClientCapture addFocused(add);
    for (int y = 0; y < addFocused.Height(); ++y) {
        for (int x = 0; x < addFocused.Width(); ++x) {
            ASSERT_EQ(addFocused.At(x, y), addAlone.At(x, y)) << x << "," << y;
        }
    }
}

TEST_F(PictButtonDialog, DisabledButtonIsEmbossedAndIgnoresClicksUntilEnabled) {
    ClientCapture disabled(view);
    ExpectDisabledFrame(disabled);
    // The picture is only an outline in shadow over highlight: no black inside the frame.
    EXPECT_EQ(disabled.Count(kBlack, 2, 2, 73, 21), 0);
    EXPECT_GT(disabled.Count(Shadow(), 2, 2, 73, 21), 20);
    EXPECT_GT(disabled.Count(Highlight(), 2, 2, 73, 21), 20);

    MoveMouseTo(view, CentreOf(view));
    PressLeftButton();
    PumpFor(dialog, kSettleMs);
    EXPECT_NE(GetCapture(), view);
    ReleaseLeftButton();
    PumpFor(dialog, kSettleMs);
    EXPECT_TRUE(commands.empty());

    EnableWindow(view, TRUE);
    ClientCapture enabled(view);
    ExpectUpLook(enabled);
    EXPECT_GT(enabled.Count(kBlack, 2, 2, 73, 21), 20);
    PressOn(view);
    ReleaseLeftButton();
    ASSERT_TRUE(PumpUntil(
        dialog, [&] { return !commands.empty(); }, kWaitMs));
    EXPECT_EQ(commands[0].wParam, MAKEWPARAM(IDC_VIEW, 0));
}

TEST_F(PictButtonDialog, DisablingEmbossesOnlyTheDarkPartsOfThePicture) {
    // The EDIT picture has white paper, which must vanish like the grey background.
    ClientCapture up(edit);
    EnableWindow(edit, FALSE);
    ClientCapture disabled(edit);
    ExpectDisabledFrame(disabled);
    const auto isInk = [](COLORREF colour) { return colour != Face() && colour != Highlight(); };
    for (int y = 3; y < up.Height() - 3; ++y) {
        for (int x = 3; x < up.Width() - 3; ++x) {
            COLORREF expected = Face();
            if (isInk(up.At(x, y))) {
                expected = Shadow();
            } else if (isInk(up.At(x - 1, y - 1))) {
                expected = Highlight();
            }
            ASSERT_EQ(disabled.At(x, y), expected) << x << "," << y;
        }
    }
    EnableWindow(edit, TRUE);
    ClientCapture enabled(edit);
    for (int y = 0; y < up.Height(); ++y) {
        for (int x = 0; x < up.Width(); ++x) {
            ASSERT_EQ(enabled.At(x, y), up.At(x, y)) << x << "," << y;
        }
    }
}

TEST_F(PictButtonDialog, LosingTheCaptureEndsThePressWithoutCommand) {
    PressOn(add);
    // Another window takes the mouse, as a message box or a window switch would.
    SetCapture(dialog);
    PumpFor(dialog, 30);
    ExpectUpLook(ClientCapture(add));
    ReleaseCapture();
    ReleaseLeftButton();
    PumpFor(dialog, kSettleMs);
    EXPECT_TRUE(commands.empty());
    ExpectUpLook(ClientCapture(add));
}

TEST_F(PictButtonDialog, MissingBitmapShowsErrorBoxAndLeavesAnEmptyButton) {
    HWND button = nullptr;
    {
        MessageBoxAnswerer answerer(dialog);
        button = CreateWindowExA(0, kPictButtonClassName, "NO_SUCH_PICTURE", WS_CHILD | WS_VISIBLE,
                                 150, 40, 30, 30, dialog, reinterpret_cast<HMENU>(301),
                                 GetModuleHandleA(nullptr), nullptr);
        ASSERT_EQ(answerer.Boxes().size(), 1u);
        EXPECT_EQ(answerer.Boxes()[0].caption, "Error");
        EXPECT_EQ(answerer.Boxes()[0].text, "NO_SUCH_PICTURE");
    }
    ASSERT_NE(button, nullptr);
    RECT client{};
    GetClientRect(button, &client);
    EXPECT_EQ(client.right, 0);
    EXPECT_EQ(client.bottom, 0);
    PumpFor(dialog, kSettleMs);
    EXPECT_TRUE(IsWindow(button));
    DestroyWindow(button);
}

}  // namespace
