// Window tests of the editor's application: start-up and the reading log, the frame's
// menus, the preferences dialog, and the log that cannot be closed. (The frame's menu
// hints are tested in TavikFrameTest.cpp.)
#include <cstring>
#include <string>

#include "EditorTestSupport.h"
#include "formats/ProgramInfo.h"
#include "framework/Bars.h"
#include "framework/Dialog.h"
#include "nexus/ReadingLog.h"
#include "resources/resource.h"

namespace {

using MyAppTest = EditorFixture;

TEST_F(MyAppTest, StartsWithTheFrameAndTheReadingLog) {
    char title[64] = "";
    GetWindowTextA(_hWndFrame, title, sizeof title);
    EXPECT_STREQ(title, "Tavik");
    EXPECT_STREQ(app->GetTitle(), "Tavik");
    // The writers name the version of the program's version resource, which is the
    // project's version, as the converter's is.
    EXPECT_STREQ(GetProgramVersionText(), GetVersionString());
    EXPECT_STREQ(GetVersionString(), TAVIK_VERSION_TEXT);

    ZorLogDoc* log = LogDoc();
    ASSERT_NE(log, nullptr);
    ZorLogWindow* window = log->GetLogWindow();
    ASSERT_NE(window, nullptr);
    window->GetTitle(title, sizeof title);
    EXPECT_STREQ(title, "Log");
    EXPECT_EQ(LogText().rfind(std::string("Tavik\r\n\r\n") + kLogNotice + "\r\n\r\n", 0), 0u)
        << LogText();
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessageA(_hWndMDIClient, WM_MDIGETACTIVE, 0, 0)),
              window->GetHandle());
    EXPECT_TRUE(window->IsReadOnly());
    // Without paupmon.fnt beside the program the log is in Courier New, 9 points, or, on a
    // system without it (the tests' Wine prefix), in another face of fixed pitch.
    {
        HDC screen = GetDC(nullptr);
        HGDIOBJ previous = SelectObject(screen, window->GetBaseFont()->GetFontHandle(kDisplay));
        TEXTMETRICA metrics{};
        GetTextMetricsA(screen, &metrics);
        SelectObject(screen, previous);
        ReleaseDC(nullptr, screen);
        // TMPF_FIXED_PITCH set means variable pitch.
        EXPECT_EQ(metrics.tmPitchAndFamily & TMPF_FIXED_PITCH, 0) << window->GetFontFace();
    }
    EXPECT_EQ(window->GetFontSize(), 9);
    EXPECT_FALSE(window->IsBold());

    // Everything written to the reading log lands in the window.
    Log << "Read 3 of 3 taxa\n";
    EXPECT_NE(LogText().find("Read 3 of 3 taxa\r\n"), std::string::npos);
    // A deleted log window no longer receives the log.
    {
        ZorLogWindow other;
        other.SendReadingLogHere();
        EXPECT_EQ(Log.GetSink(), &other);
    }
    EXPECT_EQ(Log.GetSink(), nullptr);
    Log << "nowhere\n";
    window->SendReadingLogHere();
    EXPECT_EQ(Log.GetSink(), window);

    // A fresh installation shows pictures in the web browser.
    EXPECT_EQ(app->Preferences().GetIntPreference("Viewers", "Browser", -1), 1);
    // The editor's matrix commands wait for a matrix view; the imports do not.
    EXPECT_FALSE(MenuEnabled(IDM_CHARACTERS));
    EXPECT_FALSE(MenuEnabled(IDM_PAUP_BLOCK));
    EXPECT_TRUE(MenuEnabled(IDM_IMPORT_DELTA));
    EXPECT_TRUE(MenuEnabled(IDM_IMPORT_HENNIG));
    EXPECT_TRUE(MenuEnabled(IDM_OPEN_WITH_REPAIRS));
}

TEST_F(MyAppTest, TheLogStaysOpenAndNeverHoldsUpTheEnd) {
    ZorLogDoc* log = LogDoc();
    ASSERT_NE(log, nullptr);
    log->GetLogWindow()->OnActivate(1);
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_CLOSE, 0);
    wintest::PumpFor(30);
    EXPECT_EQ(LogDoc(), log);
    EXPECT_TRUE(IsWindow(log->GetLogWindow()->GetHandle()));
    // The log never asks to be saved, even after its text changed.
    log->SetModified(1);
    EXPECT_EQ(log->CanClose(), 1);
    EXPECT_EQ(Frame()->CloseDown(), 1);
}

TEST(BrowserProgramPath, TakesTheProgramOutOfTheCommandLine) {
    struct Case {
        const char* command;
        const char* program;
    };
    const Case cases[] = {
        {"\"C:\\Program Files\\Web\\browser.exe\" ", "C:\\Program Files\\Web\\browser.exe"},
        {"\"\"C:\\web.exe\" -osint ", "C:\\web.exe"},
        {"C:\\windows\\system32\\winebrowser.exe ", "C:\\windows\\system32\\winebrowser.exe "},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        char program[MAX_PATH] = "unchanged";
        BrowserProgramPath(c.command, program, sizeof program);
        EXPECT_STREQ(program, c.program);
    }
}

// The preferences dialog, driven from a timer while its item loop runs.
TEST_F(MyAppTest, PreferencesChooseHowPicturesAreShown) {
    wintest::DialogAnswerer answerer;
    answerer.Ignore("Preferences");
    int browserChecked = -1;
    int associatedChecked = -1;
    TimedScript script;
    script.Step([] { return FindDialog("Preferences") != nullptr; },
                [&] {
                    HWND dialog = FindDialog("Preferences");
                    browserChecked = IsDlgButtonChecked(dialog, IDC_PREFS_BROWSER);
                    associatedChecked = IsDlgButtonChecked(dialog, IDC_PREFS_ASSOCIATED);
                    SendDlgItemMessageA(dialog, IDC_PREFS_ASSOCIATED, BM_CLICK, 0, 0);
                    PostClick(dialog, IDOK);
                });
    script.Start(10000, [] { PostClick(FindDialog("Preferences"), IDCANCEL); });
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_PREFERENCES, 0);
    EXPECT_FALSE(script.GaveUp());
    EXPECT_EQ(browserChecked, BST_CHECKED);
    EXPECT_EQ(associatedChecked, BST_UNCHECKED);
    EXPECT_EQ(app->Preferences().GetIntPreference("Viewers", "Browser", -1), 0);
    EXPECT_EQ(FindDialog("Preferences"), nullptr);
    EXPECT_TRUE(IsWindowEnabled(_hWndFrame));

    // The dialog shows the stored choice; Cancel changes nothing.
    TimedScript again;
    again.Step([] { return FindDialog("Preferences") != nullptr; },
               [&] {
                   HWND dialog = FindDialog("Preferences");
                   associatedChecked = IsDlgButtonChecked(dialog, IDC_PREFS_ASSOCIATED);
                   SendDlgItemMessageA(dialog, IDC_PREFS_BROWSER, BM_CLICK, 0, 0);
                   PostClick(dialog, IDCANCEL);
               });
    again.Start(10000, [] { PostClick(FindDialog("Preferences"), IDCANCEL); });
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_PREFERENCES, 0);
    EXPECT_FALSE(again.GaveUp());
    EXPECT_EQ(associatedChecked, BST_CHECKED);
    EXPECT_EQ(app->Preferences().GetIntPreference("Viewers", "Browser", -1), 0);
}

}  // namespace
