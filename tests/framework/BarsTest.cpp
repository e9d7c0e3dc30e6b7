// Window tests of the status bars of the frame and of views, the splash screen, the About
// box (version texts, system line, placement) and the program's version text.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <string>

#include "FrameworkTestApp.h"
#include "framework/Bars.h"
#include "resources/resource.h"
#include "tavik-version.h"

namespace {

using BarsTest = AppFixture;

// The buffer starts empty, so a window without text gives "", and a text over 255 characters comes
// back cut.
std::string TextOf(HWND window) {
    char text[256] = "";
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// The text of the single part of a status bar.
std::string PartText(HWND bar) {
    char text[256] = "";
    // SB_GETTEXTA is not told the size of the buffer, so the bar's text must stay under 256
    // characters.
    SendMessageA(bar, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(text));
    return text;
}

TEST_F(BarsTest, StatusBarsOfTheFrameAndOfViewsShowTheirTextAtOnce) {
    HWND frameBar = Frame()->GetStatusBar()->GetHandle();
    ASSERT_NE(frameBar, nullptr);
    char className[32] = "";
    GetClassNameA(frameBar, className, sizeof className);
    EXPECT_STREQ(className, "msctls_statusbar32");
    EXPECT_EQ(GetDlgCtrlID(frameBar), 100);
    Frame()->SetStatusText("Ready");
    EXPECT_EQ(PartText(frameBar), "Ready");

    TestDoc* document = new TestDoc;
    VViewWindow* view = new VViewWindow;
    document->New(view);
    view->Create("With status");
    Frame()->NewWindow(document);
    view->CreateStatusLine();
    HWND viewBar = view->GetStatusBar()->GetHandle();
    ASSERT_NE(viewBar, nullptr);
    EXPECT_EQ(GetParent(viewBar), view->GetHandle());
    EXPECT_EQ(GetDlgCtrlID(viewBar), 100);
    view->SetStatusText("12 (0%)");
    EXPECT_EQ(PartText(viewBar), "12 (0%)");
    // The owner's layout puts the bar along its bottom.
    RECT client;
    GetClientRect(view->GetHandle(), &client);
    // OnSize is called directly with the current client size, so the layout has run before the bar
    // is measured.
    view->OnSize(client.right, client.bottom);
    RECT bar;
    GetWindowRect(viewBar, &bar);
    // Passing 2 points converts both corners of the rectangle from screen to view coordinates,
    // which makes them comparable with the client rectangle.
    MapWindowPoints(nullptr, view->GetHandle(), reinterpret_cast<POINT*>(&bar), 2);
    EXPECT_EQ(bar.bottom, client.bottom);
    EXPECT_EQ(bar.left, 0);
    EXPECT_EQ(bar.right, client.right);
}

TEST_F(BarsTest, TheVersionTextComesFromTheVersionResource) {
    EXPECT_STREQ(GetVersionString(), TAVIK_VERSION_STRING);
}

TEST_F(BarsTest, SystemLineNamesThePlatformVersionAndLow16BitsOfTheBuild) {
    struct Case {
        DWORD platform;
        DWORD major;
        DWORD minor;
        DWORD build;
        const char* text;
    };
    // The build is cut to its low word: 0x040A0B6E keeps 0x0B6E, which is 2926, and 0x12345 keeps
    // 0x2345, which is 9029. Only the NT platform adds "NT" to the name.
    const Case cases[] = {
        {VER_PLATFORM_WIN32_NT, 5, 1, 2600, "Microsoft Windows NT 5.1 (Build: 2600)"},
        {VER_PLATFORM_WIN32_WINDOWS, 4, 10, 0x040A0B6E, "Microsoft Windows 4.10 (Build: 2926)"},
        {VER_PLATFORM_WIN32_NT, 10, 0, 0x12345, "Microsoft Windows NT 10.0 (Build: 9029)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        OSVERSIONINFOA version{};
        version.dwOSVersionInfoSize = sizeof version;
        version.dwPlatformId = c.platform;
        version.dwMajorVersion = c.major;
        version.dwMinorVersion = c.minor;
        version.dwBuildNumber = c.build;
        char text[128];
        SystemVersionText(&version, text, sizeof text);
        EXPECT_STREQ(text, c.text);
    }
    char text[128];
    // Without version data the line falls back to the bare system name, with no numbers or build.
    SystemVersionText(nullptr, text, sizeof text);
    EXPECT_STREQ(text, "Microsoft Windows");
}

TEST_F(BarsTest, AboutBoxShowsTheVersionValuesAndTheSystemOverTheFrame) {
    unexpected->Ignore("About");
    // The box is made modeless here, so the call returns at once and the test can inspect the open
    // window.
    HWND about = CreateDialogParamA(_hInst, MAKEINTRESOURCEA(IDD_ABOUT), _hWndFrame, About, 0);
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(IsWindowVisible(about));
    // A popup with a caption and a modal frame, without a system menu.
    const LONG style = GetWindowLongA(about, GWL_STYLE);
    // WS_CAPTION is made of two style bits, so the masked value is compared with the whole mask; a
    // test for non-zero would pass with just one of them.
    EXPECT_EQ(style & (WS_POPUP | WS_CAPTION), WS_POPUP | WS_CAPTION);
    EXPECT_NE(style & DS_MODALFRAME, 0);
    EXPECT_EQ(style & WS_SYSMENU, 0);
    EXPECT_EQ(TextOf(about), "About Tavik");
    EXPECT_EQ(TextOf(GetDlgItem(about, 101)), "Tavik");
    EXPECT_EQ(TextOf(GetDlgItem(about, 102)), TAVIK_VERSION_STRING);
    EXPECT_EQ(TextOf(GetDlgItem(about, 103)), "Copyright (C) the Tavik developers");
    EXPECT_EQ(TextOf(GetDlgItem(about, 106)), "Running on:");
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
    // The expected line is built from the version this same process is told, so the test holds on
    // whatever Windows it runs on.
    ASSERT_TRUE(GetVersionExA(&version));
    char system[128];
    SystemVersionText(&version, system, sizeof system);
    EXPECT_EQ(TextOf(GetDlgItem(about, 104)), system);

    // One third of the free height above it, centred across the frame.
    RECT frame, box;
    GetWindowRect(_hWndFrame, &frame);
    GetWindowRect(about, &box);
    // With a frame from 100 to 900 and a box 300 wide, the left edge is 100 + (800 - 300) / 2 =
    // 350. For heights of 600 and 300 the top lies 300 / 3 = 100 below the frame's top.
    EXPECT_EQ(box.left, frame.left + ((frame.right - frame.left) - (box.right - box.left)) / 2);
    EXPECT_EQ(box.top, frame.top + ((frame.bottom - frame.top) - (box.bottom - box.top)) / 3);
    wintest::SaveWindowPng(about, "about-box.png");

    EXPECT_EQ(SendMessageA(about, WM_COMMAND, IDCANCEL, 0), 0);  // handled by EndDialog
    // EndDialog does not destroy a box made with CreateDialogParam, so the window has to be
    // destroyed here.
    DestroyWindow(about);

    // A key the version resource lacks shows the system's error code.
    HWND missing = CreateDialogParamA(_hInst, MAKEINTRESOURCEA(945), _hWndFrame, About, 0);
    ASSERT_NE(missing, nullptr);
    // A result of 0 from rfind with start 0 means the text begins with "Error "; the code after it
    // is left unchecked. The next control shows that one missing key does not stop the others from
    // being filled.
    EXPECT_EQ(TextOf(GetDlgItem(missing, 100)).rfind("Error ", 0), 0u);
    EXPECT_EQ(TextOf(GetDlgItem(missing, 105)), TAVIK_VERSION_STRING);
    DestroyWindow(missing);

    // Through the frame's command, as a modal box.
    wintest::DialogAnswerer answerer;
    // The answer must be set up before the command is sent, because SendMessage returns only once
    // the modal box has closed.
    answerer.Expect(IDOK);
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_ABOUT, 0);
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen()[0].caption, "About Tavik");
}

TEST_F(BarsTest, SplashShowsThePictureWithTheVersionInTheMiddleOfTheScreen) {
    ASSERT_EQ(ShowSplash(), 1);
    ASSERT_NE(SplashPanel, nullptr);
    ASSERT_NE(SplashBitmap, nullptr);
    char className[32] = "";
    GetClassNameA(SplashPanel, className, sizeof className);
    EXPECT_STREQ(className, "VSplash");
    EXPECT_NE(GetWindowLongA(SplashPanel, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    EXPECT_EQ(GetWindow(SplashPanel, GW_OWNER), nullptr);
    RECT r;
    GetWindowRect(SplashPanel, &r);
    // The window is exactly as large as the picture, 263 by 121, with nothing added for a border
    // or caption.
    EXPECT_EQ(r.right - r.left, 263);
    EXPECT_EQ(r.bottom - r.top, 121);
    EXPECT_EQ(r.left, (GetSystemMetrics(SM_CXSCREEN) - 263) / 2);
    EXPECT_EQ(r.top, (GetSystemMetrics(SM_CYSCREEN) - 121) / 2);

    // The version line is written across the picture's empty middle band.
    HWND splash = SplashPanel;
    wintest::Pixels pixels = wintest::CaptureClient(splash);
    const int middle = 121 / 2;
    // The middle is 60 in whole pixels, so rows around 56 to 64 are searched. More than 20 pixels
    // that are not white count as written text, which avoids depending on the exact font
    // rendering.
    EXPECT_GT(pixels.CountOther(60, middle - 4, 200, middle + 4, RGB(255, 255, 255)), 20);
    wintest::SavePng(pixels, "splash.png");
    KillSplash();
    EXPECT_FALSE(IsWindow(splash));
    EXPECT_EQ(SplashPanel, nullptr);
    EXPECT_EQ(SplashBitmap, nullptr);
}

}  // namespace
