// Window tests of the text windows: output operators and line ends, trimming, saving the
// lines, read-only and editable behaviour, menu states, closing a modified text document,
// the font-and-tabs dialog, printing with page headers, and the reading log.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "FrameworkTestApp.h"
#include "framework/Files.h"
#include "framework/TextWindow.h"
#include "nexus/NEXUSReaderFile.h"
#include "nexus/ReadingLog.h"
#include "resources/resource.h"

namespace {

// An editable text document (the framework's VTextDoc makes the read-only log).
class EditDoc : public VTextBaseDoc {
  public:
    using VDocument::New;
    int New() override {
        window = new VTextWindow(0);
        VDocument::New(window);
        window->Create("Notes");
        return 0;
    }
    VTextWindow* window = nullptr;
};

// A text window that records the page headers it prints.
class HeaderWindow : public VTextWindow {
  public:
    HeaderWindow() : VTextWindow(1) {}
    void PageHeader(VRect& r, int page) override {
        pages.push_back(page);
        headerHeight = r.GetHeight();
        VRect printable;
        Port.PrintingRect(printable);
        printableHeight = printable.GetHeight();
        VTextWindow::PageHeader(r, page);
    }
    std::vector<int> pages;
    int headerHeight = 0;
    int printableHeight = 0;
};

// Passes the reading log on to a text window, as the editor's log window does.
class WindowLog : public LogSink {
  public:
    explicit WindowLog(VTextWindow* target) : window(target) {}
    void WriteLogText(const char* text, std::size_t length) override {
        window->CollectLogText(text, length);
    }

  private:
    VTextWindow* window;
};

class TextWindowTest : public AppFixture {
  protected:
    void TearDown() override {
        Log.SetSink(nullptr);
        AppFixture::TearDown();
    }

    // The log document: a read-only VTextWindow titled "Log" in the frame.
    VTextWindow* MakeLog() {
        VTextDoc* document = new VTextDoc;
        document->New();
        Frame()->NewWindow(document);
        logDoc = document;
        return document->GetTextWindow();
    }

    VTextWindow* MakeEditable() {
        EditDoc* document = new EditDoc;
        document->New();
        Frame()->NewWindow(document);
        editDoc = document;
        return document->window;
    }

    static std::string TextOf(VTextBase* window) {
        char* text = window->GetText();
        std::string copy(text);
        delete[] text;
        return copy;
    }

    static DWORD Caret(VTextBase* window) {
        DWORD start = 0;
        DWORD end = 0;
        SendMessageA(window->GetEditWindow(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        return end;
    }

    static std::string StatusOf(VWindow* window) {
        char text[64] = "";
        window->GetStatusBar()->GetTitle(text, sizeof text);
        return text;
    }

    VTextDoc* logDoc = nullptr;
    EditDoc* editDoc = nullptr;
};

TEST_F(TextWindowTest, OutputOperatorsWriteLinesAndNumbersAtTheEnd) {
    VTextWindow* log = MakeLog();
    ASSERT_NE(log, nullptr);
    char twoLines[] = "a\n\nb";
    *log << twoLines;
    EXPECT_STREQ(twoLines, "a\n\nb");  // the caller's text is not changed
    EXPECT_EQ(TextOf(log), "a\r\nb\r\n");
    EXPECT_EQ(Caret(log), 6u);
    *log << twoLines;  // the same text gives the same lines again
    EXPECT_EQ(TextOf(log), "a\r\nb\r\na\r\nb\r\n");
    log->Clear();
    EXPECT_EQ(TextOf(log), "");

    *log << "abc";
    EXPECT_EQ(TextOf(log), "abc");
    log->Clear();
    *log << "Taxon " << 3 << '\n';
    EXPECT_EQ(TextOf(log), "Taxon 3\r\n");
    *log << 42L << ' ' << 1.5f << ' ' << 2.25 << '\n';
    EXPECT_EQ(TextOf(log), "Taxon 3\r\n42 1.50 2.250000\r\n");
    // Windows line ends in the text do not double.
    *log << "x\r\ny\r\n";
    EXPECT_EQ(TextOf(log), "Taxon 3\r\n42 1.50 2.250000\r\nx\r\ny\r\n");

    // Raw text goes in unchanged; a string stream's text is written whole.
    log->Clear();
    log->SetRaw(true);
    *log << "p\nq";
    EXPECT_EQ(TextOf(log), "p\nq");
    log->SetRaw(false);
    std::ostringstream stream;
    stream << "first\nsecond " << 7;
    log->WriteStream(stream);
    EXPECT_EQ(TextOf(log), "p\nqfirst\r\nsecond 7\r\n");

    // The status line shows the length and how full the control is: before the insertion
    // for a text without line feeds, after it otherwise.
    const int length = log->GetTextLength();
    *log << "z";
    EXPECT_EQ(StatusOf(log), std::to_string(length) + " (0%)");
    *log << "\n";
    EXPECT_EQ(StatusOf(log), std::to_string(length + 1) + " (0%)");
}

namespace {

// `count` numbered lines of 50 characters each (with their CR LF).
std::string NumberedLines(int first, int count) {
    std::string lines;
    for (int i = first; i < first + count; ++i) {
        char line[64];
        std::snprintf(line, sizeof line, "%05d %042d\r\n", i, 0);
        lines += line;
    }
    return lines;
}

}  // namespace

TEST_F(TextWindowTest, AWriteThatWouldReach30000CharactersDropsTheOldestWholeLines) {
    VTextWindow* log = MakeLog();
    log->SetRaw(true);
    const std::string content = NumberedLines(0, 599);  // 29,950 characters
    *log << content.c_str();
    ASSERT_EQ(log->GetTextLength(), 29950);
    // Below the limit nothing is dropped.
    *log << "END";
    ASSERT_EQ(log->GetTextLength(), 29953);
    // This write would reach 30,000: at least 2048 characters go, up to the end of the
    // line that holds the 2048th (line 40 ends at 2050), and the new line comes whole.
    const std::string next = NumberedLines(599, 1);
    *log << next.c_str();
    EXPECT_EQ(TextOf(log), content.substr(2050) + "END" + next);
    // A raw write shows the length before it.
    EXPECT_EQ(StatusOf(log), "27903 (85%)");
}

TEST_F(TextWindowTest, TrimmingKeepsTheNewestLinesOfALogWhole) {
    VTextWindow* log = MakeLog();
    // Log lines of varying length, more than the window keeps, written as the reading log
    // writes them (line feeds, batches of lines).
    std::string lastLines;
    std::string batch;
    for (int i = 0; i < 1500; ++i) {
        const std::string line = "Line " + std::to_string(i) + " " + std::string(i % 37, 'x');
        batch += line + "\n";
        if (i % 10 == 9) {
            *log << batch.c_str();
            batch.clear();
        }
        if (i >= 1490) {
            lastLines += line + "\r\n";
        }
    }
    const std::string text = TextOf(log);
    EXPECT_LT(text.size(), 30000u);
    ASSERT_GE(text.size(), lastLines.size());
    EXPECT_EQ(text.substr(text.size() - lastLines.size()), lastLines);
    // The oldest line kept is whole: the text starts at a line's beginning.
    EXPECT_EQ(text.rfind("Line ", 0), 0u) << text.substr(0, 40);
    // One write larger than the window keeps its newest whole lines.
    const std::string huge = NumberedLines(0, 700);  // 35,000 characters
    log->SetRaw(true);
    *log << huge.c_str();
    const std::string after = TextOf(log);
    EXPECT_LT(after.size(), 30000u);
    EXPECT_EQ(after.substr(after.size() - 50), huge.substr(huge.size() - 50));
    EXPECT_TRUE(after.rfind("Line ", 0) == 0 || after.rfind("00", 0) == 0) << after.substr(0, 60);
}

TEST_F(TextWindowTest, WriteSavesTheLinesWithLineFeedsOnly) {
    VTextWindow* log = MakeLog();
    const std::string longLine(400, 'w');  // wrapped on screen, one line in the file
    *log << "first\n\tsecond\n" << longLine.c_str() << "\n";
    std::ostringstream out;
    log->Write(out);
    EXPECT_EQ(out.str(), "first\n\tsecond\n" + longLine + "\n");
    std::ostringstream fromDocument;
    EXPECT_EQ(logDoc->Write(fromDocument), 1);
    EXPECT_EQ(fromDocument.str(), out.str());
    char* text = logDoc->GetText();
    EXPECT_EQ(std::strncmp(text, "first\r\n", 7), 0);
    delete[] text;

    // Through the document's save (a file the user names).
    wintest::TemporaryFolder folder;
    logDoc->SetFileName(folder.File("log.txt").c_str());
    EXPECT_EQ(logDoc->Save(), 1);
    // The file is written in text mode: the system's line ends.
    EXPECT_EQ(wintest::ReadFileBytes(folder.File("log.txt")),
              "first\r\n\tsecond\r\n" + longLine + "\r\n");
}

TEST_F(TextWindowTest, TheLogIsReadOnlyAndCannotBeClosed) {
    VTextWindow* log = MakeLog();
    HWND edit = log->GetEditWindow();
    ASSERT_NE(edit, nullptr);
    char title[32] = "";
    GetWindowTextA(log->GetHandle(), title, sizeof title);
    EXPECT_STREQ(title, "Log");
    char className[32] = "";
    GetClassNameA(log->GetHandle(), className, sizeof className);
    EXPECT_STREQ(className, "VTextWindow");
    EXPECT_NE(GetClassLongA(log->GetHandle(), GCL_STYLE) & CS_NOCLOSE, 0u);
    EXPECT_NE(reinterpret_cast<HICON>(GetClassLongPtrA(log->GetHandle(), GCLP_HICON)), nullptr);
    const LONG style = GetWindowLongA(edit, GWL_STYLE);
    EXPECT_NE(style & ES_READONLY, 0);
    EXPECT_EQ(style & WS_HSCROLL, 0);  // words wrap
    EXPECT_EQ(GetDlgCtrlID(edit), IDC_TEXT_EDIT);
    EXPECT_NE(GetWindowLongA(log->GetHandle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);

    *log << "kept\n";
    SendMessageA(edit, WM_CHAR, 'x', 1);
    OpenClipboard(nullptr);
    EmptyClipboard();
    CloseClipboard();
    log->Copy();  // the whole text goes to the clipboard, the caret stays at the end
    SendMessageA(edit, WM_PASTE, 0, 0);
    SendMessageA(edit, WM_CUT, 0, 0);
    EXPECT_EQ(TextOf(log), "kept\r\n");
    EXPECT_EQ(Caret(log), 6u);
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE data = GetClipboardData(CF_TEXT);
    ASSERT_NE(data, nullptr);
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(data)), "kept\r\n");
    GlobalUnlock(data);
    CloseClipboard();

    // The edit control hands the focus back to the view.
    SetFocus(edit);
    wintest::PumpPending();
    EXPECT_EQ(GetFocus(), log->GetHandle());

    // While active: Close greyed, Copy and Clear offered (it holds text), Print preview,
    // Save as picture and the styles greyed. (The shell's menu has no Font and tabs item.)
    log->OnActivate(1);
    EXPECT_NE(MenuState(IDM_CLOSE) & MF_GRAYED, 0u);
    EXPECT_EQ(MenuState(IDM_COPY) & MF_GRAYED, 0u);
    EXPECT_EQ(MenuState(IDM_CLEAR) & MF_GRAYED, 0u);
    EXPECT_NE(MenuState(IDM_PREVIEW) & MF_GRAYED, 0u);
    EXPECT_NE(MenuState(IDM_SAVE_PICTURE) & MF_GRAYED, 0u);
    EXPECT_NE(MenuState(IDM_BOLD) & MF_GRAYED, 0u);
    log->OnActivate(0);
    EXPECT_EQ(MenuState(IDM_CLOSE) & MF_GRAYED, 0u);
    EXPECT_NE(MenuState(IDM_COPY) & MF_GRAYED, 0u);
    EXPECT_EQ(MenuState(IDM_BOLD) & MF_GRAYED, 0u);

    // The Edit menu keeps Copy for a read-only window while it holds text.
    HMENU edits = GetSubMenu(_hMenu, 1);
    ASSERT_EQ(GetMenuItemID(edits, 0), static_cast<UINT>(IDM_UNDO));
    log->MaintainMenu(edits);
    EXPECT_EQ(GetMenuState(edits, IDM_COPY, MF_BYCOMMAND) & MF_GRAYED, 0u);
    // Clear (115) empties even a read-only log.
    EXPECT_EQ(log->OnMenuCommand(IDM_CLEAR), 1);
    EXPECT_EQ(log->GetTextLength(), 0);
    log->MaintainMenu(edits);
    EXPECT_NE(GetMenuState(edits, IDM_COPY, MF_BYCOMMAND) & MF_GRAYED, 0u);
}

TEST_F(TextWindowTest, AnEditableWindowMarksItsDocumentAndAsksBeforeClosing) {
    VTextWindow* notes = MakeEditable();
    HWND edit = notes->GetEditWindow();
    const LONG style = GetWindowLongA(edit, GWL_STYLE);
    EXPECT_EQ(style & ES_READONLY, 0);
    EXPECT_NE(style & WS_HSCROLL, 0);
    EXPECT_NE(style & ES_NOHIDESEL, 0);
    EXPECT_EQ(editDoc->GetModified(), 0);
    SendMessageA(edit, WM_CHAR, 'h', 1);
    SendMessageA(edit, WM_CHAR, 'i', 1);
    wintest::PumpPending();
    EXPECT_EQ(TextOf(notes), "hi");
    EXPECT_EQ(editDoc->GetModified(), 1);

    // Selection, Undo and the Edit menu follow the control.
    notes->SetSelection(0, -1);
    HMENU edits = GetSubMenu(_hMenu, 1);
    notes->MaintainMenu(edits);
    EXPECT_EQ(GetMenuState(edits, IDM_CUT, MF_BYCOMMAND) & MF_GRAYED, 0u);
    EXPECT_EQ(GetMenuState(edits, IDM_UNDO, MF_BYCOMMAND) & MF_GRAYED, 0u);
    notes->SetSelection(1, 1);
    notes->MaintainMenu(edits);
    EXPECT_NE(GetMenuState(edits, IDM_CUT, MF_BYCOMMAND) & MF_GRAYED, 0u);
    EXPECT_NE(GetMenuState(edits, IDM_CLEAR, MF_BYCOMMAND) & MF_GRAYED, 0u);
    notes->SetSelection(0, -1);
    EXPECT_EQ(notes->OnMenuCommand(IDM_CUT), 1);
    EXPECT_EQ(TextOf(notes), "");
    EXPECT_EQ(notes->OnMenuCommand(IDM_PASTE), 1);
    EXPECT_EQ(TextOf(notes), "hi");
    EXPECT_EQ(notes->OnMenuCommand(IDM_SELECT_ALL), 1);
    EXPECT_EQ(Caret(notes), 2u);

    notes->SetText("replaced");
    EXPECT_EQ(TextOf(notes), "replaced");
    notes->SetDirty(0);
    EXPECT_EQ(editDoc->GetModified(), 0);
    EXPECT_EQ(SendMessageA(edit, EM_GETMODIFY, 0, 0), 0);
    EXPECT_EQ(editDoc->CanClose(), 1);  // unchanged: no question
    notes->SetDirty(1);

    wintest::DialogAnswerer answerer;
    answerer.Expect(IDCANCEL);
    answerer.Expect(IDNO);
    EXPECT_EQ(notes->CanClose(), 0);
    EXPECT_EQ(editDoc->CanClose(), 1);
    ASSERT_EQ(answerer.Seen().size(), 2u) << answerer.Describe();
    EXPECT_EQ(answerer.Seen()[0].caption, "Editor");
    EXPECT_EQ(answerer.Seen()[0].text, "Save changes to Untitled?");

    // Yes saves under the name the user gives, and only then closes.
    wintest::TemporaryFolder folder;
    answerer.Expect(IDYES);
    answerer.Expect(
        wintest::DialogAnswer{"", IDOK, wintest::kFileNameControl, folder.File("notes.txt")});
    EXPECT_EQ(editDoc->CanClose(), 1);
    EXPECT_EQ(wintest::ReadFileBytes(folder.File("notes.txt")), "replaced\r\n");
    EXPECT_EQ(answerer.Unexpected(), 0) << answerer.Describe();
}

TEST_F(TextWindowTest, DayTimeStrIsTheFixedDateForm) {
    char text[32];
    EXPECT_EQ(DayTimeStr(text, 0, 0), text);
    ASSERT_EQ(std::strlen(text), 24u) << text;
    const std::string days = "SunMonTueWedThuFriSat";
    EXPECT_NE(days.find(std::string(text, 3)), std::string::npos) << text;
    EXPECT_EQ(text[3], ' ');
    EXPECT_EQ(text[13], ':');
    EXPECT_EQ(text[16], ':');
    EXPECT_EQ(text[19], ' ');
    EXPECT_EQ(ExpandTabs("a\tbc\td", 4), "a   bc  d");
}

// Runs the font-and-tabs hook on a dialog made from its template, as the font dialog does.
INT_PTR CALLBACK HookHost(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    const UINT_PTR handled = FontTabHookProc(dialog, message, wParam, lParam);
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK && handled == 0) {
        DestroyWindow(dialog);
    }
    return static_cast<INT_PTR>(handled);
}

TEST_F(TextWindowTest, TabSizeOutsideOneToEightIsRefusedAndTheDialogStays) {
    Tabs = 6;
    wintest::DialogAnswerer answerer;
    answerer.Ignore("Set Editor Tabs and Font");
    HWND dialog =
        CreateDialogParamA(_hInst, MAKEINTRESOURCEA(IDD_FONT_AND_TABS), _hWndFrame, HookHost, 0);
    ASSERT_NE(dialog, nullptr);
    char caption[64] = "";
    GetWindowTextA(dialog, caption, sizeof caption);
    EXPECT_STREQ(caption, "Set Editor Tabs and Font");
    EXPECT_EQ(GetDlgItemInt(dialog, IDC_FONT_TABS_SIZE, nullptr, FALSE), 6u);
    EXPECT_EQ(SendDlgItemMessageA(dialog, IDC_FONT_TABS_SIZE, EM_GETLIMITTEXT, 0, 0), 2);
    for (const char* bad : {"9", "0", ""}) {
        SCOPED_TRACE(bad);
        answerer.Expect(IDOK);
        SetDlgItemTextA(dialog, IDC_FONT_TABS_SIZE, bad);
        SendMessageA(dialog, WM_COMMAND, IDOK, 0);
        EXPECT_TRUE(IsWindow(dialog));
        EXPECT_EQ(GetDlgItemInt(dialog, IDC_FONT_TABS_SIZE, nullptr, FALSE), 6u);
        EXPECT_EQ(Tabs, 6);
    }
    ASSERT_EQ(answerer.Seen().size(), 3u) << answerer.Describe();
    EXPECT_EQ(answerer.Seen()[0].text, "Tab size must be in range 1-8");
    SetDlgItemTextA(dialog, IDC_FONT_TABS_SIZE, "3");
    SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(Tabs, 3);
}

TEST_F(TextWindowTest, FontAndTabsSetsAFixedFontAndTabStops) {
    VTextWindow* notes = MakeEditable();
    HFONT before = reinterpret_cast<HFONT>(SendMessageA(notes->GetEditWindow(), WM_GETFONT, 0, 0));
    wintest::DialogAnswerer answerer;
    answerer.Expect(
        wintest::DialogAnswer{"Set Editor Tabs and Font", IDOK, IDC_FONT_TABS_SIZE, "4"});
    EXPECT_EQ(notes->OnMenuCommand(IDM_FONT_AND_TABS), 1);
    ASSERT_EQ(answerer.Seen().size(), 1u) << answerer.Describe();
    EXPECT_EQ(answerer.Unexpected(), 0) << answerer.Describe();
    EXPECT_EQ(notes->GetTabSize(), 4);
    HFONT after = reinterpret_cast<HFONT>(SendMessageA(notes->GetEditWindow(), WM_GETFONT, 0, 0));
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before);
    LOGFONTA font{};
    GetObjectA(after, sizeof font, &font);
    EXPECT_EQ(font.lfPitchAndFamily & 3, FIXED_PITCH) << font.lfFaceName;
    // Cancelling changes nothing.
    answerer.Expect(IDCANCEL);
    notes->SetFontAndTabs();
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(notes->GetEditWindow(), WM_GETFONT, 0, 0)),
              after);
}

int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

TEST_F(TextWindowTest, PrintingPutsAHeadedPageForEveryPageOfLines) {
    VTextDoc* document = new VTextDoc;
    HeaderWindow* window = new HeaderWindow;
    document->New(window);
    window->Create("Print me");
    Frame()->NewWindow(document);
    wintest::TemporaryFolder folder;
    wintest::DialogAnswerer answerer;
    answerer.Ignore("", IDC_PRINTING_ON);

    // A first job tells how many lines a page holds.
    *window << "one line\n";
    Port.SetPrintToFile(folder.File("one.ps").c_str());
    answerer.Expect(IDOK);
    window->Print();
    ASSERT_EQ(window->pages, std::vector<int>{1}) << answerer.Describe();
    ASSERT_GT(window->headerHeight, 0);
    const int linesPerPage = window->printableHeight / window->headerHeight - 2;
    ASSERT_GT(linesPerPage, 2);

    // Three full pages and six lines more make four pages.
    window->Clear();
    window->pages.clear();
    window->SetRaw(true);
    std::string text;
    for (int i = 0; i < 3 * linesPerPage + 6; ++i) {
        text += "line " + std::to_string(i + 1) + "\r\n";
    }
    *window << text.c_str();
    Port.SetPrintToFile(folder.File("four.ps").c_str());
    answerer.Expect(IDOK);
    window->Print();
    Port.SetPrintToFile(nullptr);
    EXPECT_EQ(window->pages, (std::vector<int>{1, 2, 3, 4}));
    const std::string postscript = wintest::ReadFileBytes(folder.File("four.ps"));
    EXPECT_EQ(Count(postscript, "%%Page:"), 4);

    // A cancelled print dialog prints nothing.
    window->pages.clear();
    answerer.Expect(IDCANCEL);
    window->Print();
    EXPECT_TRUE(window->pages.empty());
    EXPECT_EQ(answerer.Unexpected(), 0) << answerer.Describe();
}

TEST_F(TextWindowTest, EverythingTheLoaderLogsAppearsInTheLogWindowLineByLine) {
    VTextWindow* log = MakeLog();
    WindowLog sendToLog(log);
    Log.SetSink(&sendToLog);
    const std::string path = std::string(TAVIK_TEST_DATA_DIR) + "/small_matrix.nex";
    std::ifstream in(path);
    ASSERT_TRUE(in) << path;
    NEXUSReaderFile file;
    EXPECT_EQ(LoadNEXUS(file, in, "small_matrix.nex"), 0);
    // The lines are written once the message loop runs again.
    EXPECT_TRUE(wintest::PumpUntil([log] { return log->GetTextLength() > 0; }, 2000));
    const std::string text = TextOf(log);
    EXPECT_EQ(text.rfind("Open \"small_matrix.nex\"\r\nIs a valid NEXUS file\r\n"
                         "Entering DATA block...\r\n\tEntering DIMENSIONS command...\r\n",
                         0),
              0u)
        << text;
    EXPECT_NE(text.find("Entering SETS block...\r\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("\n\n"), std::string::npos);

    // An error of the parser is logged too.
    const std::string bad = std::string(TAVIK_TEST_DATA_DIR) + "/parse_error_line3.nex";
    std::ifstream badIn(bad);
    NEXUSReaderFile badFile;
    EXPECT_NE(LoadNEXUS(badFile, badIn, "parse_error_line3.nex"), 0);
    log->FlushReadingLog(false);
    EXPECT_NE(TextOf(log).find("Error"), std::string::npos) << TextOf(log);
    SendMessageA(_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(log->GetHandle()), 0);
    wintest::PumpFor(100);
    wintest::SaveWindowPng(_hWndFrame, "log-window.png");

    // Pieces without a line feed wait for the end of their line.
    const int length = log->GetTextLength();
    Log << "Taxon " << 3;
    wintest::PumpFor(50);
    EXPECT_EQ(log->GetTextLength(), length);
    Log << "\n";
    log->FlushReadingLog(false);
    EXPECT_EQ(TextOf(log).substr(static_cast<std::size_t>(length)), "Taxon 3\r\n");
    Log << "unfinished";
    log->FlushReadingLog(true);
    EXPECT_EQ(TextOf(log).substr(static_cast<std::size_t>(length)), "Taxon 3\r\nunfinished");

    // A long log is written in batches, quickly, and keeps its newest part.
    const DWORD start = GetTickCount();
    for (int i = 0; i < 1500; ++i) {
        Log << "\tEntering "
            << "CHARSTATELABELS"
            << " command " << i << "...\n";
    }
    log->FlushReadingLog(false);
    EXPECT_LT(GetTickCount() - start, 10000u);
    EXPECT_LT(log->GetTextLength(), 32767);
    const std::string tail = TextOf(log);
    EXPECT_NE(tail.find("command 1499...\r\n"), std::string::npos);
    EXPECT_EQ(tail.find("small_matrix"), std::string::npos);
    Log.SetSink(nullptr);
}

}  // namespace
