// Window tests of the application shell: start-up, the frame and its menus, dispatch of
// messages to views, menu hints, the view font commands, window placement and the
// recent-files menu, through real messages under the message loop.
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstring>
#include <string>

#include "FrameworkTestApp.h"
#include "framework/Files.h"
#include "framework/Port.h"
#include "framework/Preferences.h"
#include "framework/PreviewWindow.h"
#include "framework/WideFiles.h"
#include "resources/resource.h"
#include "tavik-version.h"

namespace {

using ShellTest = AppFixture;

// A view that records what its window procedure told it.
class RecordingView : public VViewWindow {
  public:
    // The id is recorded before the base class runs, so it is in the list even while the base
    // class still has its message box open.
    int OnMenuCommand(int id) override {
        commands.push_back(id);
        return VViewWindow::OnMenuCommand(id);
    }
    // Each event is copied in order of arrival and the base class is not called, so a test can
    // check both the number of events and their sequence.
    void OnEvent(VEvent& event) override { events.push_back(event); }
    // Only the latest size is kept; it is stored before the base class does its own work with it.
    void OnSize(int width, int height) override {
        lastWidth = width;
        lastHeight = height;
        VViewWindow::OnSize(width, height);
    }
    // The rectangle comes by reference, so it is copied before the base class gets it: `drawn`
    // shows what the caller passed, whatever the base class does to it.
    void Draw(VRect& r) override {
        ++draws;
        drawn = r;
        VViewWindow::Draw(r);
    }

    std::vector<int> commands;
    std::vector<VEvent> events;
    int lastWidth = 0;
    int lastHeight = 0;
    int draws = 0;
    VRect drawn;
};

// Adds a document whose one view is a RecordingView.
RecordingView* AddRecordingDocument(VFrameWindow* frame, const char* title) {
    // The order counts for a view: it gets its parent first, then its window, then it is handed to
    // its document, and only then does the frame take the document.
    TestDoc* document = new TestDoc;
    RecordingView* view = new RecordingView;
    view->SetParent(document);
    view->Create(title);
    document->New(view);
    frame->NewWindow(document);
    // The first activation reaches the window before it is bound, so the maker activates
    // the new view itself, as the editor's documents do.
    view->OnActivate(1);
    // Lets the messages waiting after creation and activation run, so that the view has painted by
    // the time the caller looks at `draws`.
    wintest::PumpFor(50);
    return view;
}

// Reads the status bar through a buffer that starts empty and returns a copy, so the result stays
// valid when the bar's text changes.
std::string StatusText(VFrameWindow* frame) {
    char text[256] = "";
    frame->GetStatusBar()->GetTitle(text, sizeof text);
    return text;
}

TEST_F(ShellTest, StartsTheFrameWithItsMenus) {
    char className[64] = "";
    GetClassNameA(_hWndFrame, className, sizeof className);
    EXPECT_STREQ(className, "Tavik");
    char title[64] = "";
    GetWindowTextA(_hWndFrame, title, sizeof title);
    EXPECT_STREQ(title, "Tavik");
    EXPECT_STREQ(_szAppName, "Tavik");
    EXPECT_TRUE(IsWindowVisible(_hWndFrame));
    EXPECT_NE(_hWndMDIClient, nullptr);
    // The search goes by class name alone over the top-level windows, so another running copy of
    // the program could be found instead and fail this check.
    EXPECT_EQ(FindWindowA("Tavik", nullptr), _hWndFrame);
    ASSERT_NE(_hMenu, nullptr);
    // File, Edit and Style first, Window and Help last; the editor's own popups between.
    const int count = GetMenuItemCount(_hMenu);
    // Stops the test here if the bar is too short, because the positions below count back from the
    // end. With 5 popups they are 0, 1, 2, 3, 4; with 9 they are 0, 1, 2, 7, 8.
    ASSERT_GE(count, 5);
    const int positions[] = {0, 1, 2, count - 2, count - 1};
    const char* popups[] = {"&File", "&Edit", "&Style", "&Window", "&Help"};
    for (int i = 0; i < 5; ++i) {
        char text[32] = "";
        // Popups are asked for by position, as they have no command id to look them up by.
        GetMenuStringA(_hMenu, static_cast<UINT>(positions[i]), text, sizeof text, MF_BYPOSITION);
        EXPECT_STREQ(text, popups[i]);
    }
    EXPECT_EQ(MenuText(IDM_NEW), "&New\tCtrl+N");
    EXPECT_EQ(MenuText(IDM_EXIT), "E&xit\tCtrl+Q");
    EXPECT_TRUE(MenuState(IDM_SAVE) & MF_GRAYED);
    EXPECT_FALSE(MenuState(IDM_HELP_TOPICS) & MF_GRAYED);
    // The Style popup is the third on the bar. Its Font entry is at position 5, counted from zero
    // with separators included, so an item inserted above it moves the number here and in the
    // tests below.
    HMENU style = GetSubMenu(_hMenu, 2);
    char font[32] = "";
    GetMenuStringA(style, 5, font, sizeof font, MF_BYPOSITION);
    EXPECT_STREQ(font, "&Font");
    EXPECT_TRUE(GetMenuState(style, 5, MF_BYPOSITION) & MF_GRAYED);
    EXPECT_GT(FontCount, 0);
    // The font popup on the bar must be the very menu that the global handle names, since the font
    // test reads the faces through that handle.
    EXPECT_EQ(GetSubMenu(style, 5), hFontMenu);
    EXPECT_STREQ(app->GetWorkingDirectory(), wintest::ProgramDirectory().c_str());
    EXPECT_EQ(LoadAcceleratorsA(_hInst, "VApp") != nullptr, true);
}

TEST_F(ShellTest, LateLayoutRequestUsesTheFramesPresentSize) {
    // The frame posts itself a layout request with its size when it is made; a maximised
    // start changes the size before that request is read.
    PostMessageA(_hWndFrame, WM_SIZE, SIZE_RESTORED, MAKELPARAM(120, 90));
    // Nothing has pumped messages yet, so the posted 120 by 90 request is still queued when the
    // frame takes its maximised size. A layout that believed the message's own numbers would leave
    // the MDI client 120 pixels wide.
    ShowWindow(_hWndFrame, SW_MAXIMIZE);
    wintest::PumpFor(200);
    RECT frameArea;
    RECT clientArea;
    GetClientRect(_hWndFrame, &frameArea);
    GetWindowRect(_hWndMDIClient, &clientArea);
    // The window rectangle is in screen coordinates and needs the subtraction; a client rectangle
    // starts at zero, so its right edge is already the width.
    EXPECT_EQ(clientArea.right - clientArea.left, frameArea.right);
    // The frame's bars take part of the height, so only more than half of it is asked for, where
    // the width must match exactly.
    EXPECT_GT(clientArea.bottom - clientArea.top, frameArea.bottom / 2);
    ShowWindow(_hWndFrame, SW_RESTORE);
    wintest::PumpFor(100);
}

// A window finds its C++ object through a pointer in its extra bytes. The slot must be as wide as
// a pointer: a 32-bit slot would cut the address in a 64-bit build. The class reserves two such
// slots, 16 bytes in a 64-bit build and 8 in a 32-bit one.
TEST_F(ShellTest, WindowWordsHoldTheWholeObject) {
    RecordingView* view = AddRecordingDocument(Frame(), "Words");
    EXPECT_EQ(WindowObject(view->GetHandle()), view);
    EXPECT_EQ(GetWindowLongPtrA(view->GetHandle(), kObjectWord), reinterpret_cast<LONG_PTR>(view));
    EXPECT_EQ(GetClassLongPtrA(view->GetHandle(), GCL_CBWNDEXTRA),
              2 * static_cast<LONG_PTR>(sizeof(LONG_PTR)));
    EXPECT_EQ(WindowObject(_hWndFrame), Frame());
    // The MDI client belongs to a system class and carries no object of the program, so the lookup
    // has to give null instead of reading foreign data as a pointer.
    EXPECT_EQ(WindowObject(_hWndMDIClient), nullptr);
}

TEST_F(ShellTest, MessagesReachTheViewAndUnknownCommandsEndInTheBox) {
    RecordingView* view = AddRecordingDocument(Frame(), "Dispatch");
    EXPECT_GT(view->draws, 0);
    VRect client;
    view->GetClientRect(client);
    // The rectangle handed to Draw lies two pixels inside the client area, checked here at the
    // left and bottom edges.
    EXPECT_EQ(view->drawn.left, client.left + 2);
    EXPECT_EQ(view->drawn.bottom, client.bottom - 2);
    // MAKELPARAM puts x in the low word and y in the high word, so 12 and 34 must come out as x
    // and y in that order.
    PostMessageA(view->GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(12, 34));
    PostMessageA(view->GetHandle(), WM_RBUTTONDOWN, 0, MAKELPARAM(1, 2));
    wintest::PumpFor(50);
    ASSERT_EQ(view->events.size(), 2u);
    EXPECT_TRUE(view->events[0].leftButtonDown);
    EXPECT_EQ(view->events[0].position.x, 12);
    EXPECT_EQ(view->events[0].position.y, 34);
    EXPECT_TRUE(view->events[1].rightButtonDown);
    // The flags make the zero position ignored. 300 by 200 is the outer size, border and caption
    // included, so the width the view was told is compared with the client area and not with 300.
    SetWindowPos(view->GetHandle(), nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER);
    RECT inside;
    GetClientRect(view->GetHandle(), &inside);
    EXPECT_EQ(view->lastWidth, inside.right);

    // The answerer has to exist before the command is posted: the box is modal and would otherwise
    // wait for a user.
    wintest::DialogAnswerer answerer;
    answerer.Expect(IDOK);
    PostMessageA(_hWndFrame, WM_COMMAND, 400, 0);
    wintest::PumpUntil([&] { return answerer.Seen().size() == 1; }, 3000);
    wintest::PumpFor(50);
    // The command went to the frame, not to the view, so a single entry shows that the frame
    // passed it on, and did so once.
    ASSERT_EQ(view->commands.size(), 1u);
    EXPECT_EQ(view->commands[0], 400);
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen()[0].caption, "Tavik");
    EXPECT_EQ(answerer.Seen()[0].text, "Sorry, command 400 is not implemented yet.");
}

TEST_F(ShellTest, MenuHintsShowInTheStatusBar) {
    // For a plain item the low word of wParam is the command id and the high word holds the flags.
    PostMessageA(_hWndFrame, WM_MENUSELECT, MAKEWPARAM(IDM_NEW, MF_STRING),
                 reinterpret_cast<LPARAM>(_hMenu));
    wintest::PumpFor(20);
    EXPECT_EQ(StatusText(Frame()), "Create a new document");
    // With MF_POPUP the low word is the popup's position in the menu, not an id, so 0 means File
    // here. A popup has no hint and the bar shows one blank.
    PostMessageA(_hWndFrame, WM_MENUSELECT, MAKEWPARAM(0, MF_POPUP),
                 reinterpret_cast<LPARAM>(_hMenu));
    wintest::PumpFor(20);
    EXPECT_EQ(StatusText(Frame()), " ");
    for (int id : {IDM_RECENT_BASE, IDM_RECENT_FIRST, IDM_RECENT_LAST}) {
        EXPECT_STREQ(Frame()->MenuHint(id), "Reopen this closed file") << id;
    }
    EXPECT_STREQ(Frame()->MenuHint(550), "Use this font in active window");
    // An id without a hint comes back as its own number in text form.
    EXPECT_STREQ(Frame()->MenuHint(7777), "7777");
    // Flags of 0xFFFF with a null menu handle are how Windows reports that the menu has closed;
    // the hint has to go then.
    PostMessageA(_hWndFrame, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    wintest::PumpFor(20);
    EXPECT_EQ(StatusText(Frame()), " ");
}

// The commands are sent, not posted, so each has taken effect when the next line runs. The test
// compares font pointers, not only attributes, to see when the view changes to another font object
// and when it keeps the one it has.
TEST_F(ShellTest, FontCommandsOfTheView) {
    RecordingView* view = AddRecordingDocument(Frame(), "Fonts");
    EXPECT_EQ(view->GetFontSize(), 8);
    EXPECT_STREQ(view->GetFontFace(), "Arial");
    EXPECT_TRUE(MenuState(IDM_SIZE_8) & MF_CHECKED);
    EXPECT_TRUE(MenuState(IDM_PLAIN) & MF_CHECKED);
    VFont* plain = view->GetBaseFont();
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_BOLD, 0);
    VFont* bold = view->GetBaseFont();
    EXPECT_NE(bold, plain);
    EXPECT_EQ(bold->rec.bold, 1);
    // Bold is not a toggle: choosing it again leaves the view bold with the same font object.
    // Plain is the command that takes it off.
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_BOLD, 0);
    EXPECT_EQ(view->GetBaseFont(), bold);
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_ITALIC, 0);
    EXPECT_TRUE(view->IsBold() && view->IsItalic());
    EXPECT_TRUE(MenuState(IDM_BOLD) & MF_CHECKED);
    EXPECT_FALSE(MenuState(IDM_PLAIN) & MF_CHECKED);
    // Plain clears bold and italic together, and the view is back at the font object it started
    // with.
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_PLAIN, 0);
    EXPECT_FALSE(view->IsBold() || view->IsItalic());
    EXPECT_EQ(view->GetBaseFont(), plain);
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_SIZE_14, 0);
    EXPECT_EQ(view->GetBaseFont()->rec.pointSize, 14);
    EXPECT_TRUE(MenuState(IDM_SIZE_14) & MF_CHECKED);
    EXPECT_FALSE(MenuState(IDM_SIZE_8) & MF_CHECKED);
    VFont* fourteen = view->GetBaseFont();
    // Choosing the size already in use must not change the font object either.
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_SIZE_14, 0);
    EXPECT_EQ(view->GetBaseFont(), fourteen);
    ASSERT_GT(FontCount, 0);
    char face[128] = "";
    GetMenuStringA(hFontMenu, 0, face, sizeof face, MF_BYPOSITION);
    // Picks a face other than the present one where there is a choice. At index 0 with several
    // fonts it takes IDM_FONT_FIRST + 1; at index 5 it takes IDM_FONT_FIRST itself. With a single
    // font it can only choose that one again.
    const int faceId = IDM_FONT_FIRST + (view->GetFontIndex() == 0 && FontCount > 1 ? 1 : 0);
    GetMenuStringA(hFontMenu, static_cast<UINT>(faceId), face, sizeof face, MF_BYCOMMAND);
    SendMessageA(_hWndFrame, WM_COMMAND, static_cast<WPARAM>(faceId), 0);
    EXPECT_STREQ(view->GetFontFace(), face);
    // A face's command id is IDM_FONT_FIRST plus its index, so subtracting the base gives the
    // index back.
    EXPECT_EQ(view->GetFontIndex(), faceId - IDM_FONT_FIRST);
    EXPECT_TRUE(MenuState(static_cast<UINT>(faceId)) & MF_CHECKED);
}

TEST_F(ShellTest, ActivationSetsTheMenusAndTheCurrentDocument) {
    RecordingView* first = AddRecordingDocument(Frame(), "First");
    RecordingView* second = AddRecordingDocument(Frame(), "Second");
    EXPECT_FALSE(MenuState(IDM_CLOSE) & MF_GRAYED);
    EXPECT_FALSE(MenuState(IDM_PREVIEW) & MF_GRAYED);
    // The second view is active after being added, so the test first goes back to the first one;
    // otherwise the check could pass without any change of the current document.
    SendMessageA(_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(first->GetHandle()), 0);
    wintest::PumpFor(20);
    EXPECT_EQ(Frame()->GetCurrentDoc(), first->GetParent());
    SendMessageA(_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(second->GetHandle()), 0);
    wintest::PumpFor(20);
    EXPECT_EQ(Frame()->GetCurrentDoc(), second->GetParent());
}

TEST_F(ShellTest, ClosingTheLastDocumentGreysTheDocumentCommands) {
    RecordingView* view = AddRecordingDocument(Frame(), "Only");
    EXPECT_FALSE(MenuState(IDM_SAVE_AS) & MF_GRAYED);
    // The entries at positions 4 and 5 of Style are checked by position, not by id. The check
    // before the close matters: it shows that the grey state found later comes from closing the
    // document.
    EXPECT_FALSE(GetMenuState(GetSubMenu(_hMenu, 2), 4, MF_BYPOSITION) & MF_GRAYED);
    // The view's own close box takes the road of File > Close.
    PostMessageA(view->GetHandle(), WM_CLOSE, 0, 0);
    wintest::PumpFor(100);
    EXPECT_EQ(Frame()->GetDocuments().First(), nullptr);
    // The current document must be cleared along with the list, or the frame would keep a pointer
    // to a document that is no longer there.
    EXPECT_EQ(Frame()->GetCurrentDoc(), nullptr);
    const UINT greyed[] = {IDM_PRINT, IDM_PREVIEW, IDM_SAVE, IDM_SAVE_AS, IDM_CLOSE,
                           IDM_COPY,  IDM_CASCADE, IDM_TILE, IDM_ARRANGE};
    for (UINT id : greyed) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(MenuState(id) & MF_GRAYED);
    }
    EXPECT_TRUE(GetMenuState(GetSubMenu(_hMenu, 2), 4, MF_BYPOSITION) & MF_GRAYED);
    EXPECT_TRUE(GetMenuState(GetSubMenu(_hMenu, 2), 5, MF_BYPOSITION) & MF_GRAYED);
    // The MDI client has no child window left, so the view's window has gone as well as its
    // document.
    EXPECT_EQ(GetWindow(_hWndMDIClient, GW_CHILD), nullptr);
}

TEST_F(ShellTest, PreferencesDefaultsAndPlacementSurviveARestart) {
    VPreferences& prefs = app->Preferences();
    // The fallback passed is 0, so 50 can only come from the preferences themselves.
    EXPECT_EQ(prefs.GetIntPreference("Startup", "Left", 0), 50);
    EXPECT_EQ(prefs.GetIntPreference("Startup", "Width", 0), 500);
    EXPECT_STREQ(prefs.GetStrPreference("Help", "Contents", ""), "guide\\index.html");
    EXPECT_STREQ(app->GetRegistryKey(), "Software\\Kesmar\\Tavik");
    RECT r;
    GetWindowRect(_hWndFrame, &r);
    // The window on the screen must really stand where the preferences say, not merely have them
    // stored.
    EXPECT_EQ(r.left, 50);
    EXPECT_EQ(r.right - r.left, 500);
    MoveWindow(_hWndFrame, 120, 80, 640, 480, TRUE);
    Restart(true);
    DWORD value = 0;
    DWORD size = sizeof value;
    // Reads the registry directly, past the program's own preferences object, to show that the
    // value was really written, and as a DWORD.
    EXPECT_EQ(RegGetValueA(HKEY_CURRENT_USER, "Software\\Kesmar\\Tavik\\Startup", "Left",
                           RRF_RT_REG_DWORD, nullptr, &value, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(value, 120u);
    GetWindowRect(_hWndFrame, &r);
    EXPECT_EQ(r.left, 120);
    EXPECT_EQ(r.top, 80);
    EXPECT_EQ(r.right - r.left, 640);
    EXPECT_FALSE(IsZoomed(_hWndFrame));

    ShowWindow(_hWndFrame, SW_MAXIMIZE);
    Restart(true);
    EXPECT_TRUE(IsZoomed(_hWndFrame));
    EXPECT_STREQ(app->Preferences().GetStrPreference("Startup", "Maximised", ""), "Yes");

    app->Preferences().SetStrPreference("Startup", "Maximised", "No", 1);
    // A negative Left stands for a placement that must not be used. The test saves the preferences
    // itself and restarts with false, unlike the restarts above, which pass true after changing
    // the window.
    app->Preferences().SetIntPreference("Startup", "Left", -5, 1);
    app->SavePreferences();
    Restart(false);
    EXPECT_FALSE(IsZoomed(_hWndFrame));
    GetWindowRect(_hWndFrame, &r);
    // Neither the bad position nor the width of 640 set earlier may come back.
    EXPECT_NE(r.left, -5);
    EXPECT_NE(r.right - r.left, 640);

    // A help page the user set survives a restart; the web address that earlier versions
    // set by default gives way to the user's guide beside the program.
    app->Preferences().SetStrPreference("Help", "Contents", "https://example.org/mine/", 1);
    // The preference is changed in memory first; it is saved here so that the restarted program
    // can read it.
    app->SavePreferences();
    Restart(false);
    EXPECT_STREQ(app->Preferences().GetStrPreference("Help", "Contents", ""),
                 "https://example.org/mine/");
    app->Preferences().SetStrPreference("Help", "Contents", "https://www.example.org/tavik/help/",
                                        1);
    app->SavePreferences();
    Restart(false);
    EXPECT_STREQ(app->Preferences().GetStrPreference("Help", "Contents", ""), "guide\\index.html");
}

TEST_F(ShellTest, RecentFilesMenuOpensMovesAndDropsEntries) {
    wintest::TemporaryFolder folder;
    // This handle is good only until the restart below, after which the File menu is fetched again
    // from _hMenu.
    HMENU file = GetSubMenu(_hMenu, 0);
    // The items without any recent files are the base for the counts below, so the test does not
    // depend on how many commands File has.
    const int plainItems = GetMenuItemCount(file);
    // The literal is split because a hex escape takes every hex digit that follows: written in one
    // piece, the f and e of "fer" would be read as part of the character code.
    const std::string kaefer = folder.File(
        "K\xE4"
        "fer.nex");
    wintest::WriteFileBytes(kaefer, "#NEXUS\n");
    for (const char* name : {"a.nex", "b.nex"}) {
        wintest::WriteFileBytes(folder.File(name), "#NEXUS\n");
        Frame()->OpenFromDropEvent(folder.File(name).c_str());
    }
    Frame()->OpenFromDropEvent(kaefer.c_str());
    EXPECT_STREQ(app->GetWorkingDirectory(), folder.Path().c_str());
    // Three files add four items, and two files add three further down: one item comes with the
    // list itself, whatever its length.
    EXPECT_EQ(GetMenuItemCount(file), plainItems + 4);
    // The file keeps the case it was given, in the document and in the list (which holds
    // UTF-8).
    EXPECT_STREQ(NewestDoc()->GetFileName(), kaefer.c_str());
    char entry[520];
    // Entry 0 is the newest. The list is in UTF-8 and the path in the ANSI code page, so both are
    // widened before they are compared; byte by byte the umlaut would differ.
    GetMenuItem(lpMruMenu, 0, 0, entry, sizeof entry);
    EXPECT_EQ(WidenUtf8(entry), WidenAnsi(kaefer.c_str()));
    EXPECT_EQ(MenuText(IDM_RECENT_FIRST).substr(0, 3), "&1 ");
    EXPECT_EQ(MenuText(IDM_RECENT_FIRST)
                      .find("K\xE4"
                            "fer.nex") != std::string::npos,
              true);

    // Reopening the third entry moves it to the top; the file opens again.
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_RECENT_FIRST + 2, 0);
    GetMenuItem(lpMruMenu, 0, 0, entry, sizeof entry);
    EXPECT_STREQ(entry, folder.File("a.nex").c_str());
    EXPECT_EQ(lpMruMenu->filled, 3);
    EXPECT_EQ(Frame()->GetDocuments().Count(), 4);

    // An entry whose file has gone: "File not found", and it leaves the menu.
    DeleteFileA(folder.File("b.nex").c_str());
    wintest::DialogAnswerer answerer;
    answerer.Expect(IDOK);
    // After the move b.nex is at index 2, so the same command now names the deleted file.
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_RECENT_FIRST + 2, 0);
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen()[0].caption, "File not found");
    EXPECT_NE(answerer.Seen()[0].text.find("b.nex"), std::string::npos);
    EXPECT_EQ(lpMruMenu->filled, 2);
    EXPECT_EQ(GetMenuItemCount(file), plainItems + 3);

    // The list is saved at shut-down and placed again at the next start.
    Restart(true);
    // The entry dropped before the restart must stay away: a.nex and the umlaut file remain, in
    // that order.
    EXPECT_EQ(lpMruMenu->filled, 2);
    EXPECT_EQ(GetMenuItemCount(GetSubMenu(_hMenu, 0)), plainItems + 3);
    // Index 1 is the umlaut file. It must come back from the saved UTF-8 list as the same ANSI
    // path that was first opened.
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_RECENT_FIRST + 1, 0);
    ASSERT_EQ(Frame()->opened.size(), 1u);
    EXPECT_EQ(Frame()->opened[0], kaefer);
    EXPECT_EQ(Frame()->GetDocuments().Count(), 1);
}

// The answers are used in the order given: Cancel returns 2, No 0, Yes 1 and OK 1. Cancel is not
// zero, so a caller that only tests for true would take it for Yes.
TEST_F(ShellTest, MessageBoxKindsAndAnswers) {
    wintest::DialogAnswerer answerer;
    answerer.Expect(IDCANCEL);
    answerer.Expect(IDNO);
    answerer.Expect(IDYES);
    answerer.Expect(IDOK);
    EXPECT_EQ(Message(kMessageYesNoCancel, "Three"), 2);
    EXPECT_EQ(Message(kMessageYesNoCancel, "Three"), 0);
    EXPECT_EQ(Message(kMessageYesNo, "Two", "Own caption"), 1);
    EXPECT_EQ(Message(kMessageInfo, "Info"), 1);
    ASSERT_EQ(answerer.Seen().size(), 4u);
    EXPECT_EQ(answerer.Seen()[0].caption, "Tavik");
    EXPECT_EQ(answerer.Seen()[2].caption, "Own caption");
    EXPECT_EQ(answerer.Unexpected(), 0);
}

// Builds the HDROP that a drop of `paths` on the frame hands over.
HDROP MakeDrop(const std::vector<std::string>& paths) {
    // The list holds each path with its closing zero and one more zero at the end: "a" and "bc"
    // become a, 0, b, c, 0, 0, six bytes. Without the last zero a reader would run past the list.
    std::string names;
    for (const std::string& path : paths) {
        names += path;
        names += '\0';
    }
    names += '\0';
    // GHND gives a movable block filled with zeros, so the fields of DROPFILES not set below are
    // zero.
    HGLOBAL block = GlobalAlloc(GHND, sizeof(DROPFILES) + names.size());
    DROPFILES* drop = static_cast<DROPFILES*>(GlobalLock(block));
    // The offset runs from the start of the structure to the first name, and fWide says that the
    // names are ANSI.
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = FALSE;
    // Copied by length, since a string copy would stop at the first zero, after one path.
    std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), names.data(), names.size());
    GlobalUnlock(block);
    // The block is not freed here: it goes with the message, and the receiver of a drop releases
    // it with DragFinish.
    return static_cast<HDROP>(block);
}

// Saves a shell link at `link` pointing to `target`.
void MakeLink(const std::string& link, const std::string& target) {
    // COM must already be initialised on this thread, or no link object is created and the pointer
    // stays null.
    IShellLinkA* shellLink = nullptr;
    CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                     reinterpret_cast<void**>(&shellLink));
    // A failed ASSERT leaves only this function, not the test that called it; the test would go on
    // without the link file.
    ASSERT_NE(shellLink, nullptr);
    shellLink->SetPath(target.c_str());
    IPersistFile* file = nullptr;
    shellLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file));
    WCHAR wide[MAX_PATH];
    // IPersistFile takes wide names only. The length of -1 converts the closing zero too.
    MultiByteToWideChar(CP_ACP, 0, link.c_str(), -1, wide, MAX_PATH);
    file->Save(wide, TRUE);
    file->Release();
    shellLink->Release();
}

TEST_F(ShellTest, DroppedFilesOpenUpToTheLimitAndLinksAreFollowed) {
    wintest::TemporaryFolder folder;
    const std::string target = folder.File("target.nex");
    wintest::WriteFileBytes(target, "#NEXUS\n");
    MakeLink(folder.File("shortcut.lnk"), target);
    // The link comes first, so path i of the list is "missing" with the number i, 150 paths in
    // all. That is why opened[99] must be missing99.nex.
    std::vector<std::string> paths{folder.File("shortcut.lnk")};
    for (int i = 1; i < 150; ++i) {
        paths.push_back(folder.File("missing" + std::to_string(i) + ".nex"));
    }
    SendMessageA(_hWndFrame, WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(paths)), 0);
    ASSERT_EQ(Frame()->opened.size(), 100u);
    // The recorded path may use short 8.3 names for its folders, so it is brought to its long form
    // and compared without regard to case.
    char longForm[MAX_PATH] = "";
    GetLongPathNameA(Frame()->opened[0].c_str(), longForm, MAX_PATH);
    EXPECT_EQ(lstrcmpiA(longForm, target.c_str()), 0) << Frame()->opened[0];
    EXPECT_EQ(Frame()->opened[99], folder.File("missing99.nex"));
    // The frame tried 100 paths, but only the link's target exists, so one document is open.
    EXPECT_EQ(Frame()->GetDocuments().Count(), 1);
}

TEST_F(ShellTest, PreviewTakesTheMenuBarAndCloseGivesItBack) {
    RecordingView* view = AddRecordingDocument(Frame(), "Previewed");
    // Set to 3 so that the 1 found once the preview is open is a visible change.
    view->SetNumberOfPages(3);
    VDocument* document = Frame()->GetCurrentDoc();
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_PREVIEW, 0);
    EXPECT_EQ(GetMenu(_hWndFrame), nullptr);
    EXPECT_EQ(document->InPreview(), 1);
    ASSERT_NE(document->GetPreview(), nullptr);
    EXPECT_EQ(document->GetPreview()->GetTheView(), view);
    EXPECT_EQ(view->GetNumberOfPages(), 1);
    char title[32] = "";
    GetWindowTextA(document->GetPreview()->GetHandle(), title, sizeof title);
    EXPECT_STREQ(title, "Preview");
    // Ctrl+W, the preview's close box and its Close button all come here.
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_CLOSE, 0);
    // The same menu handle must return, as the program goes on using _hMenu for its checks and
    // grey states.
    EXPECT_EQ(GetMenu(_hWndFrame), _hMenu);
    EXPECT_EQ(document->InPreview(), 0);
    EXPECT_EQ(document->GetPreview(), nullptr);
    // The close ended only the preview: the document is still listed and its view still has a
    // window.
    EXPECT_EQ(Frame()->GetDocuments().Count(), 1);
    EXPECT_TRUE(IsWindow(view->GetHandle()));
}

TEST_F(ShellTest, HelpAboutAndPrinterSetupCommands) {
    // Three boxes are answered with OK in the order of the commands below, so the index into
    // Seen() follows that order: help, about, printer setup.
    wintest::DialogAnswerer answerer;
    answerer.Expect(IDOK);
    answerer.Expect(IDOK);
    answerer.Expect(IDOK);
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_HELP_TOPICS, 0);
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_ABOUT, 0);
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_PRINT_SETUP, 0);
    ASSERT_EQ(answerer.Seen().size(), 3u) << answerer.Describe();
    // The test prefix registers no web browser: the help object says so.
    EXPECT_EQ(answerer.Seen()[0].text, "Unable to locate a Web browser");
    EXPECT_EQ(answerer.Seen()[1].caption, "About Tavik");
    const std::string& about = answerer.Seen()[1].text;
    EXPECT_NE(about.find("Tavik"), std::string::npos) << about;
    EXPECT_NE(about.find(TAVIK_VERSION_STRING), std::string::npos) << about;
    EXPECT_NE(about.find("Microsoft Windows"), std::string::npos) << about;
    EXPECT_EQ(about.find("Error"), std::string::npos) << about;
    EXPECT_STREQ(Port.GetPrinterDevice(), "TestPrinter");
    EXPECT_EQ(answerer.Unexpected(), 0);
}

}  // namespace
