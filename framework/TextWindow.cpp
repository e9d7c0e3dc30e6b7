// VTextBase, VTextWindow (with its log line collector), VTextBaseDoc, VTextDoc, the
// font-and-tabs dialog and DayTimeStr.
#include "framework/TextWindow.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <ostream>
#include <vector>

#include "framework/App.h"
#include "framework/FrameWindow.h"
#include "framework/Handles.h"
#include "resources/resource.h"

int Tabs = 8;
CHOOSEFONTA cf{};

char* DayTimeStr(char* buffer, int, int) {
    std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    if (local == nullptr) {
        buffer[0] = '\0';
        return buffer;
    }
    // The asctime form "Thu Dec 17 13:11:52 2026" without its line feed.
    const char* text = std::asctime(local);
    CopyText(buffer, 25, text != nullptr ? text : "");
    return buffer;
}

std::string ExpandTabs(const std::string& line, int tabSize) {
    const std::size_t stop = tabSize > 0 ? static_cast<std::size_t>(tabSize) : 8;
    std::string expanded;
    for (char c : line) {
        if (c == '\t') {
            expanded.append(stop - expanded.size() % stop, ' ');
        } else {
            expanded.push_back(c);
        }
    }
    return expanded;
}

namespace {

// The lines of an edit control's text: split at its line ends, a final line end making no
// empty line after it.
std::vector<std::string> LinesOf(const char* text) {
    std::vector<std::string> lines;
    std::string line;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c == '\r' && c[1] == '\n') {
            continue;
        }
        if (*c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line.push_back(*c);
        }
    }
    if (!line.empty()) {
        lines.push_back(line);
    }
    return lines;
}

VFrameWindow* Frame() {
    return TheApp != nullptr ? TheApp->GetMainWindow() : nullptr;
}

// Enables or greys the Style menu's Size and Font popups (positions 4 and 5).
void EnableStylePopups(int enable) {
    VFrameWindow* frame = Frame();
    HMENU style = frame != nullptr ? frame->FramePopup(2) : nullptr;
    if (style != nullptr) {
        const UINT state = MF_BYPOSITION | (enable ? MF_ENABLED : MF_GRAYED);
        EnableMenuItem(style, 4, state);
        EnableMenuItem(style, 5, state);
    }
}

void EnableItemIn(HMENU menu, UINT id, bool enable) {
    EnableMenuItem(menu, id, MF_BYCOMMAND | (enable ? MF_ENABLED : MF_GRAYED));
}

}  // namespace

// ---------------------------------------------------------------------------------------
// VTextBase

// The edit control goes with the view window; a font chosen in the font dialog is the
// view's own and is deleted here.
VTextBase::~VTextBase() {
    HFONT chosen = editWindow != nullptr && IsWindow(editWindow)
                       ? reinterpret_cast<HFONT>(SendMessageA(editWindow, WM_GETFONT, 0, 0))
                       : nullptr;
    if (editWindow != nullptr && IsWindow(editWindow)) {
        DestroyWindow(editWindow);
    }
    editWindow = nullptr;
    if (chosen != nullptr && Port.FindFontFromHandle(chosen) == nullptr &&
        chosen != GetStockObject(ANSI_FIXED_FONT) && chosen != GetStockObject(SYSTEM_FONT)) {
        DeleteObject(chosen);
    }
}

// The document's answer when there is one; a view alone may always close.
int VTextBase::CanClose() {
    VDocument* document = GetDocument();
    return document != nullptr ? document->CanClose() : 1;
}

// Creates the view window and the edit control inside it: a read-only window wraps its
// words and scrolls down only; an editable one scrolls both ways and keeps its selection
// shown without the focus. The control gets the view's font, fills the client area and
// takes the focus with the caret at the start.
void VTextBase::Create(const char* title) {
    VViewWindow::Create(title);
    if (handle == nullptr) {
        return;
    }
    DWORD style = WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL;
    style |= readOnly ? ES_READONLY : (ES_AUTOHSCROLL | ES_NOHIDESEL | WS_HSCROLL);
    editWindow = CreateWindowExA(0, "EDIT", "", style, 0, 0, 10, 10, handle,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_TEXT_EDIT)),
                                 _hInst, nullptr);
    if (editWindow == nullptr) {
        return;
    }
    if (baseFont != nullptr) {
        SendMessageA(editWindow, WM_SETFONT,
                     reinterpret_cast<WPARAM>(baseFont->GetFontHandle(kDisplay)), FALSE);
    }
    RECT client;
    ::GetClientRect(handle, &client);
    OnSize(client.right, client.bottom);
    ::SetFocus(editWindow);
    SendMessageA(editWindow, EM_SETSEL, 0, 0);
}

// After the view's own handling: an active text window greys Print preview, Save as
// picture and the Style menu's styles, sizes and faces, offers Font and tabs and gives the
// edit control the focus (unless read-only); an inactive one gives them back and greys
// the Edit commands.
void VTextBase::OnActivate(int active) {
    VViewWindow::OnActivate(active);
    if (active) {
        VEnableMenuItem(IDM_PREVIEW, 0);
        VEnableMenuItem(IDM_SAVE_PICTURE, 0);
        VEnableMenuItem(IDM_FONT_AND_TABS, 1);
        if (!readOnly && editWindow != nullptr) {
            ::SetFocus(editWindow);
        }
        VEnableMenuItem(IDM_PLAIN, 0);
        VEnableMenuItem(IDM_BOLD, 0);
        VEnableMenuItem(IDM_ITALIC, 0);
        EnableStylePopups(0);
    } else {
        for (int id = IDM_UNDO; id <= IDM_CLEAR; ++id) {
            VEnableMenuItem(id, 0);
        }
        if (!readOnly) {
            VEnableMenuItem(IDM_SELECT_ALL, 0);
        }
        VEnableMenuItem(IDM_PLAIN, 1);
        VEnableMenuItem(IDM_BOLD, 1);
        VEnableMenuItem(IDM_ITALIC, 1);
        EnableStylePopups(1);
        VEnableMenuItem(IDM_FONT_AND_TABS, 0);
    }
}

// A read-only window hands the focus back to the view when the edit control takes it; a
// change of the text marks the document modified.
void VTextBase::OnControlNotification(int code) {
    if (code == EN_SETFOCUS && readOnly && handle != nullptr) {
        ::SetFocus(handle);
    } else if (code == EN_UPDATE) {
        VDocument* document = GetDocument();
        if (document != nullptr) {
            document->SetModified(1);
        }
    }
}

// The Edit commands and Font and tabs; other ids go to the view.
int VTextBase::OnMenuCommand(int id) {
    switch (id) {
        case IDM_UNDO:
            SendMessageA(editWindow, EM_UNDO, 0, 0);
            return 1;
        case IDM_CUT:
            SendMessageA(editWindow, WM_CUT, 0, 0);
            return 1;
        case IDM_COPY:
            Copy();
            return 1;
        case IDM_PASTE:
            SendMessageA(editWindow, WM_PASTE, 0, 0);
            return 1;
        case IDM_CLEAR:
            Clear();
            return 1;
        case IDM_SELECT_ALL:
            SetSelection(0, -1);
            return 1;
        case IDM_FONT_AND_TABS:
            SetFontAndTabs();
            return 1;
        default:
            return VViewWindow::OnMenuCommand(id);
    }
}

// The bars take their strips; the edit control fills the rest of the client area.
void VTextBase::OnSize(int width, int height) {
    VViewWindow::OnSize(width, height);
    if (editWindow == nullptr) {
        return;
    }
    VRect area;
    GetClientRect(area);
    MoveWindow(editWindow, area.left, area.top, area.GetWidth(),
               area.GetHeight() > 0 ? area.GetHeight() : 0, TRUE);
    InsetFormatting();
}

// The edit control paints itself.
void VTextBase::Draw(VRect&) {}

void VTextBase::InsetFormatting() {
    if (editWindow == nullptr) {
        return;
    }
    RECT area;
    ::GetClientRect(editWindow, &area);
    area.left += 5;
    area.right -= 5;
    area.top += 2;
    area.bottom -= 2;
    SendMessageA(editWindow, EM_SETRECT, 0, reinterpret_cast<LPARAM>(&area));
}

void VTextBase::ApplyTabStops() {
    // Tab stops are in dialog units, four to an average character.
    int stop = tabSize * 4;
    SendMessageA(editWindow, EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&stop));
    InvalidateRect(editWindow, nullptr, TRUE);
}

// Prints the text in the window's font: each page headed by PageHeader, a blank line, then
// (printable height / line height) - 2 lines of at most 127 characters with the tabs
// expanded. Nothing is printed when the job cannot start.
void VTextBase::Print() {
    if (!Port.StartDocA("VWindow", 0, 0)) {
        return;
    }
    char* text = GetText();
    const std::vector<std::string> lines = LinesOf(text != nullptr ? text : "");
    delete[] text;
    int page = 1;
    if (!Port.StartPage()) {
        Port.EndDoc();
        return;
    }
    printing = 1;
    VRect printable;
    Port.PrintingRect(printable);
    if (baseFont != nullptr) {
        Port.SelectAFont(baseFont);
    }
    const int lineHeight = Port.FontHeight() > 0 ? Port.FontHeight() : 1;
    int linesPerPage = printable.GetHeight() / lineHeight - 2;
    if (linesPerPage < 1) {
        linesPerPage = 1;
    }
    auto startPage = [&](int number) {
        VRect header(printable.left, printable.top, printable.right, printable.top + lineHeight);
        PageHeader(header, number);
        if (baseFont != nullptr) {
            Port.SelectAFont(baseFont);
        }
    };
    startPage(page);
    int y = printable.top + lineHeight;  // the header line, then a blank one follows
    int onPage = 0;
    bool ok = true;
    for (std::size_t i = 0; i < lines.size() && ok; ++i) {
        y += lineHeight;
        const std::string line = ExpandTabs(lines[i].substr(0, 127), tabSize);
        VRect row(printable.left, y, printable.right, y + lineHeight);
        Port.DrawString(row, line.c_str(), 'l', 0);
        ++onPage;
        if (onPage == linesPerPage && i + 1 < lines.size()) {
            ok = Port.EndPage() && Port.StartPage();
            if (ok) {
                startPage(++page);
                y = printable.top + lineHeight;
                onPage = 0;
            }
        }
    }
    if (ok) {
        Port.EndPage();
    }
    Port.SetMode(kOpaque);
    printing = 0;
    Port.EndDoc();
}

// Writes each line of the text followed by a line feed (the control's line ends are not
// copied), with the busy cursor meanwhile.
void VTextBase::Write(std::ostream& out) {
    WatchCursor();
    char* text = GetText();
    for (const std::string& line : LinesOf(text != nullptr ? text : "")) {
        out << line << '\n';
    }
    delete[] text;
    ArrowCursor();
}

void VTextBase::MaintainCursor() {}

// Called when a menu opens; acts on the Edit menu only (first item Undo). A read-only
// window offers Copy while it holds text (so the log can be copied); an editable one
// offers Undo when the control can undo, Paste when the clipboard holds text, and Cut,
// Copy and Clear when the selection is not empty.
void VTextBase::MaintainMenu(HMENU menu) {
    if (menu == nullptr || GetMenuItemID(menu, 0) != IDM_UNDO || editWindow == nullptr) {
        return;
    }
    if (readOnly) {
        EnableItemIn(menu, IDM_COPY, GetTextLength() > 0);
        return;
    }
    DWORD start = 0;
    DWORD end = 0;
    SendMessageA(editWindow, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    const bool selection = end > start;
    EnableItemIn(menu, IDM_UNDO, SendMessageA(editWindow, EM_CANUNDO, 0, 0) != 0);
    EnableItemIn(menu, IDM_PASTE, IsClipboardFormatAvailable(CF_TEXT) != 0);
    EnableItemIn(menu, IDM_CUT, selection);
    EnableItemIn(menu, IDM_COPY, selection);
    EnableItemIn(menu, IDM_CLEAR, selection);
}

void VTextBase::OnFocus() {
    if (!readOnly && editWindow != nullptr) {
        ::SetFocus(editWindow);
    }
}

void VTextBase::SetExStyle() {
    exStyle = WS_EX_MDICHILD | WS_EX_CLIENTEDGE;
}

// The view's font change, then the new font on the edit control (a font chosen earlier
// in the font dialog is deleted).
void VTextBase::SetFont() {
    VViewWindow::SetFont();
    if (editWindow == nullptr || baseFont == nullptr) {
        return;
    }
    HFONT previous = reinterpret_cast<HFONT>(SendMessageA(editWindow, WM_GETFONT, 0, 0));
    SendMessageA(editWindow, WM_SETFONT,
                 reinterpret_cast<WPARAM>(baseFont->GetFontHandle(kDisplay)), TRUE);
    if (previous != nullptr && Port.FindFontFromHandle(previous) == nullptr &&
        previous != GetStockObject(ANSI_FIXED_FONT) && previous != GetStockObject(SYSTEM_FONT)) {
        DeleteObject(previous);
    }
    InsetFormatting();
}

// The date and time on the left and "Page n" on the right of `r`, in bold Courier.
void VTextBase::PageHeader(VRect& r, int page) {
    Port.SelectAFont(Port.ParseFont("Courier New,10,b"));
    Port.SetMode(kTransparent);
    char date[32];
    Port.DrawString(r, DayTimeStr(date, 0, 0), 'l', 0);
    char number[32];
    std::snprintf(number, sizeof number, "Page %d", page);
    Port.DrawString(r, number, 'r', 0);
}

// Selects from `start` to `end` ((0, -1): everything) and scrolls the caret into view.
void VTextBase::SetSelection(int start, int end) {
    SendMessageA(editWindow, EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
    SendMessageA(editWindow, EM_SCROLLCARET, 0, 0);
}

// A new copy of the whole text; the caller frees it with delete[].
char* VTextBase::GetText() {
    const int length = GetTextLength();
    char* text = new char[static_cast<std::size_t>(length) + 1];
    text[0] = '\0';
    if (editWindow != nullptr) {
        GetWindowTextA(editWindow, text, length + 1);
    }
    return text;
}

int VTextBase::GetTextLength() {
    return editWindow != nullptr ? GetWindowTextLengthA(editWindow) : 0;
}

// Replaces the text; on success the document is marked modified.
void VTextBase::SetText(const char* text) {
    if (editWindow != nullptr && SetWindowTextA(editWindow, text != nullptr ? text : "")) {
        VDocument* document = GetDocument();
        if (document != nullptr) {
            document->SetModified(1);
        }
    }
}

// Sets the edit control's and the document's modified flags.
void VTextBase::SetDirty(int dirty) {
    SendMessageA(editWindow, EM_SETMODIFY, dirty ? TRUE : FALSE, 0);
    VDocument* document = GetDocument();
    if (document != nullptr) {
        document->SetModified(dirty);
    }
}

// Lets the user choose a fixed-pitch screen font and the tab size (1 to 8) in the font
// dialog with the tab field (template 410). On OK the font and tab stops apply to the
// edit control; the font replaced is deleted unless it is a stock or a port font.
void VTextBase::SetFontAndTabs() {
    if (editWindow == nullptr) {
        return;
    }
    Tabs = tabSize;
    HFONT current = reinterpret_cast<HFONT>(SendMessageA(editWindow, WM_GETFONT, 0, 0));
    if (current == nullptr) {
        current = static_cast<HFONT>(GetStockObject(ANSI_FIXED_FONT));
    }
    LOGFONTA chosen{};
    GetObjectA(current, sizeof chosen, &chosen);
    cf = CHOOSEFONTA{};
    cf.lStructSize = sizeof cf;
    cf.hwndOwner = _hWndFrame;
    cf.lpLogFont = &chosen;
    cf.Flags = CF_SCREENFONTS | CF_FIXEDPITCHONLY | CF_INITTOLOGFONTSTRUCT | CF_FORCEFONTEXIST |
               CF_NOSCRIPTSEL | CF_ENABLETEMPLATE | CF_ENABLEHOOK;
    cf.hInstance = _hInst;
    cf.lpTemplateName = MAKEINTRESOURCEA(IDD_FONT_AND_TABS);
    cf.lpfnHook = FontTabHookProc;
    if (!ChooseFontA(&cf)) {
        return;
    }
    HFONT font = CreateFontIndirectA(&chosen);
    if (font == nullptr) {
        return;
    }
    SendMessageA(editWindow, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    tabSize = static_cast<BYTE>(Tabs);
    ApplyTabStops();
    InsetFormatting();
    if (current != GetStockObject(ANSI_FIXED_FONT) && current != GetStockObject(SYSTEM_FONT) &&
        Port.FindFontFromHandle(current) == nullptr) {
        DeleteObject(current);
    }
}

// Places the dialog over its parent, shows Tabs in the tab field (2 characters at most)
// and, on OK, refuses a tab size outside 1 to 8 with a message (the field shows Tabs
// again and the dialog stays) or stores it in Tabs and lets the dialog close.
UINT_PTR CALLBACK FontTabHookProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        HWND parentWindow = GetParent(dialog);
        if (parentWindow == nullptr) {
            parentWindow = GetWindow(dialog, GW_OWNER);
        }
        if (parentWindow != nullptr) {
            PlaceOverOwner(dialog, parentWindow);
        }
        SetDlgItemInt(dialog, IDC_FONT_TABS_SIZE, static_cast<UINT>(Tabs), FALSE);
        SendDlgItemMessageA(dialog, IDC_FONT_TABS_SIZE, EM_LIMITTEXT, 2, 0);
        return TRUE;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
        BOOL ok = FALSE;
        const UINT value = GetDlgItemInt(dialog, IDC_FONT_TABS_SIZE, &ok, FALSE);
        if (!ok || value < 1 || value > 8) {
            MessageBoxA(dialog, "Tab size must be in range 1-8", _szAppName, MB_ICONSTOP | MB_OK);
            SetDlgItemInt(dialog, IDC_FONT_TABS_SIZE, static_cast<UINT>(Tabs), FALSE);
            return TRUE;
        }
        Tabs = static_cast<int>(value);
    }
    return FALSE;
}

// ---------------------------------------------------------------------------------------
// The reading log's sink

namespace {

// The timer that writes the lines the reading log collected once the message loop runs.
constexpr UINT_PTR kLogFlushTimer = 0x10A6;
// Collected lines are written at once when they reach this size, so that one write stays
// far below the edit control's capacity (30000 + 2048 < 32767).
constexpr std::size_t kLogBatchLimit = 2048;

void CALLBACK LogFlushTimerProc(HWND window, UINT, UINT_PTR id, DWORD) {
    KillTimer(window, id);
    VTextWindow* target = dynamic_cast<VTextWindow*>(WindowObject(window));
    if (target != nullptr) {
        target->FlushReadingLog(false);
    }
}

}  // namespace

// Whole lines are collected and written together: when they reach kLogBatchLimit
// characters, or when the message loop runs again (a load writes many lines without
// letting the window paint in between, and every write of the edit control is costly).
void TextWindowLogSink::WriteLogText(const char* text, std::size_t length) {
    pending.append(text, length);
    const std::size_t lastLineFeed = pending.rfind('\n');
    if (lastLineFeed == std::string::npos) {
        return;
    }
    ready.append(pending, 0, lastLineFeed + 1);
    pending.erase(0, lastLineFeed + 1);
    HWND handle = this->window.GetHandle();
    if (ready.size() >= kLogBatchLimit || handle == nullptr) {
        FlushLines();
    } else {
        SetTimer(handle, kLogFlushTimer, 10, LogFlushTimerProc);
    }
}

void TextWindowLogSink::FlushLines() {
    if (!ready.empty()) {
        const std::string lines = ready;
        ready.clear();
        window.WriteText(lines.c_str());
    }
}

void TextWindowLogSink::Flush() {
    FlushLines();
    if (!pending.empty()) {
        const std::string rest = pending;
        pending.clear();
        window.WriteText(rest.c_str());
    }
}

// ---------------------------------------------------------------------------------------
// VTextWindow

VTextWindow::~VTextWindow() {
    if (handle != nullptr && IsWindow(handle)) {
        KillTimer(handle, kLogFlushTimer);
    }
}

// The text view with a status line, which shows how full the window is.
void VTextWindow::Create(const char* title) {
    VTextBase::Create(title);
    if (handle == nullptr) {
        return;
    }
    // Above the trimming point: the control must never cut a write short itself (its
    // default limit may be as low as 30000).
    if (editWindow != nullptr) {
        SendMessageA(editWindow, EM_SETLIMITTEXT, kTextLimit, 0);
    }
    CreateStatusLine();
    RECT client;
    ::GetClientRect(handle, &client);
    OnSize(client.right, client.bottom);
}

// A text window cannot be closed by the user: Close is greyed while it is active; Copy
// and Clear are offered when it holds text.
void VTextWindow::OnActivate(int active) {
    VTextBase::OnActivate(active);
    if (active) {
        const int hasText = GetTextLength() > 0 ? 1 : 0;
        VEnableMenuItem(IDM_CLOSE, 0);
        VEnableMenuItem(IDM_COPY, hasText);
        VEnableMenuItem(IDM_CLEAR, hasText);
    } else {
        VEnableMenuItem(IDM_CLOSE, 1);
        VEnableMenuItem(IDM_COPY, 0);
        VEnableMenuItem(IDM_CLEAR, 0);
    }
}

// Copies the whole text to the clipboard and leaves the caret at the end.
void VTextWindow::Copy() {
    SetSelection(0, -1);
    SendMessageA(editWindow, WM_COPY, 0, 0);
    const int length = GetTextLength();
    SendMessageA(editWindow, EM_SETSEL, static_cast<WPARAM>(length), length);
}

void VTextWindow::SetClassIcon() {
    windowClass.hIcon = LoadIconA(_hInst, "VLOG");
}

void VTextWindow::SetClass() {
    windowClass.lpszClassName = "VTextWindow";
    windowClass.style |= CS_NOCLOSE;
}

// Removes the whole text (read-only windows too: replacing the selection is allowed).
void VTextWindow::Clear() {
    if (GetTextLength() > 0) {
        SendMessageA(editWindow, EM_SETSEL, 0, -1);
        SendMessageA(editWindow, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(""));
    }
}

void VTextWindow::SetRaw(bool value) {
    raw = value;
}

// Appends `text` at the end. Unless raw, the text is split at its line feeds and every
// non-empty piece is written with a line end of the control (a carriage return before a
// line feed is dropped with it); `text` itself is not changed. When the content would
// reach 30000 characters, the oldest whole lines go first (DropOldestLines), so the newest
// lines are never cut. The status line shows the length and how full the control is
// (before the insertion for a text written as it is, after it for lines).
void VTextWindow::WriteText(const char* text) {
    if (editWindow == nullptr || text == nullptr) {
        return;
    }
    std::string incoming = ControlText(text);
    // Text longer than the window can keep keeps its newest whole lines.
    const std::size_t most = static_cast<std::size_t>(kTextTrimAt - 1);
    if (incoming.size() > most) {
        const std::size_t lineEnd = incoming.find('\n', incoming.size() - most - 1);
        incoming.erase(0, lineEnd == std::string::npos ? incoming.size() : lineEnd + 1);
    }
    DropOldestLines(incoming.size());
    int length = GetTextLength();
    SendMessageA(editWindow, EM_SETSEL, static_cast<WPARAM>(length), length);
    if (!incoming.empty()) {
        SendMessageA(editWindow, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(incoming.c_str()));
    }
    // The status counts a text written as it is before it, lines after them.
    if (!raw && std::strchr(text, '\n') != nullptr) {
        length = GetTextLength();
    }
    char status[48];
    std::snprintf(status, sizeof status, "%d (%d%%)", length, length * 100 / 32767);
    SetStatusText(status);
}

// The pieces go in with one replacement: each insertion costs a redraw of the scroll bar,
// which made a long log slow to write line by line.
std::string VTextWindow::ControlText(const char* text) const {
    if (raw || std::strchr(text, '\n') == nullptr) {
        return text;
    }
    std::string lines;
    const char* start = text;
    while (*start != '\0') {
        const char* end = std::strchr(start, '\n');
        std::size_t pieceLength =
            end != nullptr ? static_cast<std::size_t>(end - start) : std::strlen(start);
        std::size_t kept = pieceLength;
        if (kept > 0 && start[kept - 1] == '\r') {
            --kept;
        }
        if (kept > 0) {
            lines.append(start, kept);
            lines += "\r\n";
        }
        start = end != nullptr ? end + 1 : start + pieceLength;
    }
    return lines;
}

// When `incoming` more characters would bring the content to 30000, removes the oldest
// lines: at least the first 2048 characters, and as many more as keep the content below
// 30000 with the new text, always up to the start of a line.
void VTextWindow::DropOldestLines(std::size_t incoming) {
    const int length = GetTextLength();
    const long total = static_cast<long>(length) + static_cast<long>(incoming);
    if (total < kTextTrimAt) {
        return;
    }
    const long cut = std::max<long>(kTextTrimBy, total - (kTextTrimAt - 1));
    std::string all(static_cast<std::size_t>(length) + 1, '\0');
    GetWindowTextA(editWindow, &all[0], length + 1);
    all.resize(static_cast<std::size_t>(length));
    std::size_t end = all.size();
    if (cut < length) {
        const std::size_t lineFeed = all.find('\n', static_cast<std::size_t>(cut - 1));
        end = lineFeed == std::string::npos ? all.size() : lineFeed + 1;
    }
    SendMessageA(editWindow, EM_SETSEL, 0, static_cast<LPARAM>(end));
    SendMessageA(editWindow, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(""));
}

// Writes what has been written into `stream` so far.
void VTextWindow::WriteStream(std::ostringstream& stream) {
    const std::string text = stream.str();
    WriteText(text.c_str());
}

VTextWindow& VTextWindow::operator<<(const char* text) {
    WriteText(text);
    return *this;
}

// Inserts the character at the selection (which writes leave at the end); a line feed
// becomes a line end of the control.
VTextWindow& VTextWindow::operator<<(char c) {
    const char text[3] = {c == '\n' ? '\r' : c, c == '\n' ? '\n' : '\0', '\0'};
    SendMessageA(editWindow, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text));
    return *this;
}

VTextWindow& VTextWindow::operator<<(int value) {
    char text[24];
    std::snprintf(text, sizeof text, "%i", value);
    WriteText(text);
    return *this;
}

VTextWindow& VTextWindow::operator<<(long value) {
    char text[24];
    std::snprintf(text, sizeof text, "%ld", value);
    WriteText(text);
    return *this;
}

VTextWindow& VTextWindow::operator<<(float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    WriteText(text);
    return *this;
}

VTextWindow& VTextWindow::operator<<(double value) {
    char text[352];
    std::snprintf(text, sizeof text, "%.6lf", value);
    WriteText(text);
    return *this;
}

void VTextWindow::CollectLogText(const char* text, std::size_t length) {
    logSink.WriteLogText(text, length);
}

void VTextWindow::FlushReadingLog(bool partLine) {
    if (partLine) {
        logSink.Flush();
    } else {
        logSink.FlushLines();
    }
}

// ---------------------------------------------------------------------------------------
// VTextBaseDoc and VTextDoc

VTextBase* VTextBaseDoc::GetTextView() {
    return dynamic_cast<VTextBase*>(GetFirstView());
}

// A modified document asks "Save changes to <name>?" (Yes, No, Cancel): Yes closes once
// the text is saved, No closes without saving, Cancel keeps it open. An unchanged one
// always closes.
int VTextBaseDoc::CanClose() {
    if (!GetModified()) {
        return 1;
    }
    char text[600];
    std::snprintf(text, sizeof text, "Save changes to %s?", GetFileName());
    const int answer = Message(kMessageYesNoCancel, text, "Editor");
    if (answer == kAnswerYes) {
        return SaveBeforeClosing();
    }
    return answer == kAnswerNo ? 1 : 0;
}

// The first view's lines; true (1).
int VTextBaseDoc::Write(std::ostream& out) {
    VTextBase* view = GetTextView();
    if (view != nullptr) {
        view->Write(out);
    }
    return 1;
}

// A copy of the first view's text (the caller frees it with delete[]); null without a view.
char* VTextBaseDoc::GetText() {
    VTextBase* view = GetTextView();
    return view != nullptr ? view->GetText() : nullptr;
}

void VTextBaseDoc::SetSelection(int start, int end) {
    VTextBase* view = GetTextView();
    if (view != nullptr) {
        view->SetSelection(start, end);
    }
}

// A read-only, non-raw text window titled "Log" as the document's view. Returns 0.
int VTextDoc::New() {
    VTextWindow* window = new VTextWindow(1);
    window->SetRaw(false);
    VDocument::New(window);
    window->Create("Log");
    return 0;
}

VTextWindow* VTextDoc::GetTextWindow() {
    return dynamic_cast<VTextWindow*>(GetFirstView());
}
