// windrive: drives the windows of another program from outside, by window title and
// control id, for the end-to-end scripts. Each run does one thing and waits for what it
// needs (a window, a control's text, the keyboard focus) up to a deadline, so that the
// scripts need no fixed pauses and do not depend on where a control is drawn. It ends 0
// when it did what was asked, 1 with a line saying what it saw when it could not, and 2
// on a usage error.
//
//   windrive wait TITLE [MS]            a visible, enabled top-level window titled TITLE
//   windrive gone TITLE [MS]            no visible top-level window titled TITLE
//   windrive click TITLE ID [MS]        presses button ID of window TITLE
//   windrive type TITLE ID TEXT [MS]    replaces the text of edit ID as typing does
//   windrive set-text TITLE ID TEXT [MS]  sets the text of control ID (WM_SETTEXT), e.g.
//                                       the file name of a system file dialog
//   windrive text TITLE ID [MS]         prints the text of control ID
//   windrive wait-text TITLE ID TEXT [MS]  waits until control ID shows TEXT
//   windrive select TITLE ID LINE [MS]  chooses line LINE (from 0) of a list or combo box
//   windrive select-text TITLE ID TEXT [MS]  chooses the line that reads TEXT
//   windrive lines TITLE ID [MS]        prints the lines of a list box, one a line
//   windrive command TITLE ID [MS]      sends the menu command ID to window TITLE
//   windrive focus TITLE CLASS [MS]     waits until TITLE is the active window and the
//                                       keyboard focus is in a window of class CLASS (or
//                                       in a child of one, such as a grid's cell editor)
//   windrive state TITLE                prints the active and focus windows of TITLE's
//                                       thread
//   windrive box TITLE [MS]             waits for a dialog or message box titled TITLE
//                                       (not the frame of the same title) and prints its
//                                       texts, one a line
//
// TITLE is matched whole. MS is the deadline in milliseconds (default 10000). A text's
// "\n" is typed as Return.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr DWORD kDefaultDeadline = 10000;
constexpr DWORD kPollInterval = 50;
constexpr UINT kSendTimeout = 5000;
constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

// Runs `ready` every kPollInterval until it is true or `deadline` milliseconds passed.
bool WaitFor(const std::function<bool()>& ready, DWORD deadline) {
    const DWORD start = GetTickCount();
    for (;;) {
        if (ready()) {
            return true;
        }
        if (GetTickCount() - start >= deadline) {
            return false;
        }
        Sleep(kPollInterval);
    }
}

std::string WindowText(HWND window) {
    char text[1024] = "";
    DWORD_PTR length = 0;
    if (SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                            SMTO_ABORTIFHUNG, kSendTimeout, &length) == 0) {
        return std::string();
    }
    return std::string(text, static_cast<std::size_t>(length));
}

std::string ClassOf(HWND window) {
    char name[256] = "";
    GetClassNameA(window, name, sizeof name);
    return name;
}

// "class 'X' id N 'text'" for messages about a window; "none" for no window.
std::string Describe(HWND window) {
    if (window == nullptr) {
        return "none";
    }
    char line[1400];
    std::snprintf(line, sizeof line, "class '%s' id %d '%s'", ClassOf(window).c_str(),
                  GetDlgCtrlID(window), WindowText(window).c_str());
    return line;
}

struct TitleSearch {
    const char* title;
    HWND found;
    std::vector<std::string> seen;
};

BOOL CALLBACK MatchTitle(HWND window, LPARAM data) {
    TitleSearch* search = reinterpret_cast<TitleSearch*>(data);
    if (!IsWindowVisible(window)) {
        return TRUE;
    }
    char text[512] = "";
    GetWindowTextA(window, text, sizeof text);
    if (text[0] != '\0') {
        search->seen.push_back(text);
    }
    if (std::strcmp(text, search->title) == 0 && search->found == nullptr) {
        search->found = window;
    }
    return TRUE;
}

// The visible top-level window titled `title`, or null.
HWND FindTopLevel(const char* title, std::vector<std::string>* seen = nullptr) {
    TitleSearch search{title, nullptr, {}};
    EnumWindows(MatchTitle, reinterpret_cast<LPARAM>(&search));
    if (seen != nullptr) {
        *seen = search.seen;
    }
    return search.found;
}

std::string SeenTitles() {
    std::vector<std::string> seen;
    FindTopLevel("", &seen);
    std::string list;
    for (const std::string& title : seen) {
        list += (list.empty() ? "'" : ", '") + title + "'";
    }
    return list.empty() ? "none" : list;
}

// Waits for the visible, enabled top-level window `title` (a dialog under another one is
// disabled and does not count yet).
HWND WaitForWindow(const char* title, DWORD deadline) {
    HWND window = nullptr;
    WaitFor(
        [&] {
            window = FindTopLevel(title);
            return window != nullptr && IsWindowEnabled(window);
        },
        deadline);
    if (window == nullptr || !IsWindowEnabled(window)) {
        std::printf("windrive: no %s window '%s' after %lu ms; windows shown: %s\n",
                    window != nullptr ? "enabled" : "", title, static_cast<unsigned long>(deadline),
                    SeenTitles().c_str());
        return nullptr;
    }
    return window;
}

struct ControlSearch {
    int id;
    HWND found;
};

BOOL CALLBACK MatchControl(HWND child, LPARAM data) {
    ControlSearch* search = reinterpret_cast<ControlSearch*>(data);
    if (GetDlgCtrlID(child) == search->id) {
        search->found = child;
        return FALSE;
    }
    return TRUE;
}

// Control `id` of `window` or, when it has none, of one of its child dialogs (the pages of
// a tab dialog).
HWND FindControl(HWND window, int id) {
    if (HWND control = GetDlgItem(window, id)) {
        return control;
    }
    ControlSearch search{id, nullptr};
    EnumChildWindows(window, MatchControl, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The enabled window `title` and its control `id`; says what is missing and returns null.
HWND WaitForControl(const char* title, int id, DWORD deadline) {
    HWND window = WaitForWindow(title, deadline);
    if (window == nullptr) {
        return nullptr;
    }
    HWND control = FindControl(window, id);
    if (control == nullptr) {
        std::printf("windrive: window '%s' has no control %d\n", title, id);
    }
    return control;
}

int Wait(const char* title, DWORD deadline) {
    return WaitForWindow(title, deadline) != nullptr ? kDone : kFailed;
}

int Gone(const char* title, DWORD deadline) {
    if (WaitFor([&] { return FindTopLevel(title) == nullptr; }, deadline)) {
        return kDone;
    }
    std::printf("windrive: window '%s' still there after %lu ms\n", title,
                static_cast<unsigned long>(deadline));
    return kFailed;
}

// A press of the button as a click makes it. Everything is posted, so that the program's
// own loop handles it and a dialog the press opens does not hold this run: a standard
// button gets BM_CLICK (which also checks a radio or check box); any other control, such
// as a picture button, sends its parent what its click sends, WM_COMMAND with its id.
int Click(const char* title, int id, DWORD deadline) {
    HWND button = WaitForControl(title, id, deadline);
    if (button == nullptr) {
        return kFailed;
    }
    if (!WaitFor([&] { return IsWindowEnabled(button) != FALSE; }, deadline)) {
        std::printf("windrive: control %d of '%s' is disabled: %s\n", id, title,
                    Describe(button).c_str());
        return kFailed;
    }
    if (_stricmp(ClassOf(button).c_str(), "Button") == 0) {
        PostMessageA(button, BM_CLICK, 0, 0);
    } else {
        PostMessageA(GetParent(button), WM_COMMAND, MAKEWPARAM(id, 0), 0);
    }
    return kDone;
}

// Selects the whole text and posts the characters, as keys typed into the edit give them
// (the edit marks itself modified and notifies its dialog); returns once the edit shows
// the text.
int Type(const char* title, int id, const std::string& text, DWORD deadline) {
    HWND edit = WaitForControl(title, id, deadline);
    if (edit == nullptr) {
        return kFailed;
    }
    PostMessageA(edit, EM_SETSEL, 0, -1);
    std::string shown;
    for (char c : text) {
        const char typed = c == '\n' ? '\r' : c;
        PostMessageA(edit, WM_CHAR, static_cast<unsigned char>(typed), 1);
        if (c == '\n') {
            shown += "\r\n";
        } else {
            shown += c;
        }
    }
    if (text.empty()) {
        PostMessageA(edit, WM_CHAR, VK_BACK, 1);
    }
    if (WaitFor([&] { return WindowText(edit) == shown; }, deadline)) {
        return kDone;
    }
    std::printf("windrive: control %d of '%s' shows '%s', not '%s'\n", id, title,
                WindowText(edit).c_str(), text.c_str());
    return kFailed;
}

// Sets the text whole, as a program does, and waits until the control shows it.
int SetText(const char* title, int id, const std::string& text, DWORD deadline) {
    HWND control = WaitForControl(title, id, deadline);
    if (control == nullptr) {
        return kFailed;
    }
    DWORD_PTR result = 0;
    SendMessageTimeoutA(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()),
                        SMTO_ABORTIFHUNG, kSendTimeout, &result);
    if (WaitFor([&] { return WindowText(control) == text; }, deadline)) {
        return kDone;
    }
    std::printf("windrive: control %d of '%s' shows '%s', not '%s'\n", id, title,
                WindowText(control).c_str(), text.c_str());
    return kFailed;
}

int PrintText(const char* title, int id, DWORD deadline) {
    HWND control = WaitForControl(title, id, deadline);
    if (control == nullptr) {
        return kFailed;
    }
    std::printf("%s\n", WindowText(control).c_str());
    return kDone;
}

int WaitText(const char* title, int id, const std::string& text, DWORD deadline) {
    HWND control = WaitForControl(title, id, deadline);
    if (control == nullptr) {
        return kFailed;
    }
    if (WaitFor([&] { return WindowText(control) == text; }, deadline)) {
        return kDone;
    }
    std::printf("windrive: control %d of '%s' shows '%s', not '%s'\n", id, title,
                WindowText(control).c_str(), text.c_str());
    return kFailed;
}

bool IsComboBox(HWND control) {
    return _stricmp(ClassOf(control).c_str(), "ComboBox") == 0;
}

// Makes `line` the selection (the only one in a multiple-selection list) and tells the
// dialog, as a click on the line does.
int SelectLine(HWND list, const char* title, int id, int line) {
    DWORD_PTR result = 0;
    const bool combo = IsComboBox(list);
    const LONG style = GetWindowLongA(list, GWL_STYLE);
    const UINT countMessage = combo ? CB_GETCOUNT : LB_GETCOUNT;
    SendMessageTimeoutA(list, countMessage, 0, 0, SMTO_ABORTIFHUNG, kSendTimeout, &result);
    if (line < 0 || static_cast<DWORD_PTR>(line) >= result) {
        std::printf("windrive: list %d of '%s' has %lu lines, no line %d\n", id, title,
                    static_cast<unsigned long>(result), line);
        return kFailed;
    }
    int notification = LBN_SELCHANGE;
    if (combo) {
        SendMessageTimeoutA(list, CB_SETCURSEL, line, 0, SMTO_ABORTIFHUNG, kSendTimeout, &result);
        notification = CBN_SELCHANGE;
    } else if ((style & (LBS_EXTENDEDSEL | LBS_MULTIPLESEL)) != 0) {
        SendMessageTimeoutA(list, LB_SETSEL, FALSE, -1, SMTO_ABORTIFHUNG, kSendTimeout, &result);
        SendMessageTimeoutA(list, LB_SETSEL, TRUE, line, SMTO_ABORTIFHUNG, kSendTimeout, &result);
        SendMessageTimeoutA(list, LB_SETCARETINDEX, line, 0, SMTO_ABORTIFHUNG, kSendTimeout,
                            &result);
    } else {
        SendMessageTimeoutA(list, LB_SETCURSEL, line, 0, SMTO_ABORTIFHUNG, kSendTimeout, &result);
    }
    PostMessageA(GetParent(list), WM_COMMAND, MAKEWPARAM(id, notification),
                 reinterpret_cast<LPARAM>(list));
    return kDone;
}

int Select(const char* title, int id, int line, DWORD deadline) {
    HWND list = WaitForControl(title, id, deadline);
    return list != nullptr ? SelectLine(list, title, id, line) : kFailed;
}

// Chooses the line whose whole text is `text` (compared without regard to case).
int SelectText(const char* title, int id, const std::string& text, DWORD deadline) {
    HWND list = WaitForControl(title, id, deadline);
    if (list == nullptr) {
        return kFailed;
    }
    const UINT find = IsComboBox(list) ? CB_FINDSTRINGEXACT : LB_FINDSTRINGEXACT;
    DWORD_PTR line = 0;
    if (SendMessageTimeoutA(list, find, static_cast<WPARAM>(-1),
                            reinterpret_cast<LPARAM>(text.c_str()), SMTO_ABORTIFHUNG, kSendTimeout,
                            &line) == 0 ||
        static_cast<LRESULT>(line) < 0) {
        std::printf("windrive: list %d of '%s' has no line '%s'\n", id, title, text.c_str());
        return kFailed;
    }
    return SelectLine(list, title, id, static_cast<int>(line));
}

int PrintLines(const char* title, int id, DWORD deadline) {
    HWND list = WaitForControl(title, id, deadline);
    if (list == nullptr) {
        return kFailed;
    }
    DWORD_PTR count = 0;
    SendMessageTimeoutA(list, LB_GETCOUNT, 0, 0, SMTO_ABORTIFHUNG, kSendTimeout, &count);
    for (DWORD_PTR i = 0; i < count; ++i) {
        DWORD_PTR length = 0;
        SendMessageTimeoutA(list, LB_GETTEXTLEN, i, 0, SMTO_ABORTIFHUNG, kSendTimeout, &length);
        std::vector<char> text(static_cast<std::size_t>(length) + 1, '\0');
        DWORD_PTR copied = 0;
        SendMessageTimeoutA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()),
                            SMTO_ABORTIFHUNG, kSendTimeout, &copied);
        std::printf("%s\n", text.data());
    }
    return kDone;
}

// Posts the command as the menu or an accelerator would, whatever the window's state (a
// frame disabled under a dialog still takes it, as it takes a posted open-file message).
int Command(const char* title, int id, DWORD deadline) {
    HWND window = nullptr;
    WaitFor([&] { return (window = FindTopLevel(title)) != nullptr; }, deadline);
    if (window == nullptr) {
        std::printf("windrive: no window '%s'; windows shown: %s\n", title, SeenTitles().c_str());
        return kFailed;
    }
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    return kDone;
}

struct ThreadState {
    HWND active = nullptr;
    HWND focus = nullptr;
};

ThreadState StateOf(HWND window) {
    ThreadState state;
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) {
        state.active = info.hwndActive;
        state.focus = info.hwndFocus;
    }
    return state;
}

std::string DescribeState(HWND window) {
    const ThreadState state = StateOf(window);
    return "active window " + Describe(state.active) + ", focus " + Describe(state.focus) +
           ", foreground " + Describe(GetForegroundWindow());
}

// Whether `window` or one of its ancestors below the top level is of class `name`.
bool InWindowOfClass(HWND window, const char* name) {
    for (; window != nullptr; window = GetAncestor(window, GA_PARENT)) {
        if (_stricmp(ClassOf(window).c_str(), name) == 0) {
            return true;
        }
        if (GetAncestor(window, GA_ROOT) == window) {
            break;
        }
    }
    return false;
}

int Focus(const char* title, const char* focusClass, DWORD deadline) {
    HWND window = WaitForWindow(title, deadline);
    if (window == nullptr) {
        return kFailed;
    }
    const bool ready = WaitFor(
        [&] {
            const ThreadState state = StateOf(window);
            return state.active == window && GetForegroundWindow() == window &&
                   InWindowOfClass(state.focus, focusClass);
        },
        deadline);
    if (ready) {
        return kDone;
    }
    std::printf("windrive: '%s' has not the keyboard focus in a '%s' window after %lu ms: %s\n",
                title, focusClass, static_cast<unsigned long>(deadline),
                DescribeState(window).c_str());
    return kFailed;
}

struct BoxSearch {
    const char* title;
    HWND found;
};

BOOL CALLBACK MatchBox(HWND window, LPARAM data) {
    BoxSearch* search = reinterpret_cast<BoxSearch*>(data);
    if (!IsWindowVisible(window) || !IsWindowEnabled(window) || ClassOf(window) != "#32770" ||
        WindowText(window) != search->title) {
        return TRUE;
    }
    search->found = window;
    return FALSE;
}

BOOL CALLBACK PrintStaticText(HWND child, LPARAM) {
    if (_stricmp(ClassOf(child).c_str(), "Static") == 0) {
        const std::string text = WindowText(child);
        if (!text.empty()) {
            std::printf("%s\n", text.c_str());
        }
    }
    return TRUE;
}

int Box(const char* title, DWORD deadline) {
    BoxSearch search{title, nullptr};
    WaitFor(
        [&] {
            search.found = nullptr;
            EnumWindows(MatchBox, reinterpret_cast<LPARAM>(&search));
            return search.found != nullptr;
        },
        deadline);
    if (search.found == nullptr) {
        std::printf("windrive: no dialog '%s' after %lu ms; windows shown: %s\n", title,
                    static_cast<unsigned long>(deadline), SeenTitles().c_str());
        return kFailed;
    }
    EnumChildWindows(search.found, PrintStaticText, 0);
    return kDone;
}

int PrintState(const char* title) {
    HWND window = FindTopLevel(title);
    if (window == nullptr) {
        std::printf("windrive: no window '%s'; windows shown: %s\n", title, SeenTitles().c_str());
        return kFailed;
    }
    std::printf("%s\n", DescribeState(window).c_str());
    return kDone;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: windrive wait|gone TITLE [MS]\n"
                 "       windrive click|text|lines|command TITLE ID [MS]\n"
                 "       windrive type|set-text|wait-text TITLE ID TEXT [MS]\n"
                 "       windrive select TITLE ID LINE [MS]\n"
                 "       windrive select-text TITLE ID TEXT [MS]\n"
                 "       windrive focus TITLE CLASS [MS]\n"
                 "       windrive state TITLE\n"
                 "       windrive box TITLE [MS]\n");
    return kUsage;
}

// The argument `index` as a number, or `fallback` when there are not so many arguments.
bool NumberArgument(int argc, char** argv, int index, long fallback, long& value) {
    if (index >= argc) {
        value = fallback;
        return true;
    }
    char* end = nullptr;
    value = std::strtol(argv[index], &end, 10);
    return end != argv[index] && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        return Usage();
    }
    const std::string verb = argv[1];
    const char* title = argv[2];
    long id = 0;
    long deadline = 0;
    if (verb == "wait" || verb == "gone" || verb == "box") {
        if (!NumberArgument(argc, argv, 3, kDefaultDeadline, deadline)) {
            return Usage();
        }
        if (verb == "box") {
            return Box(title, deadline);
        }
        return verb == "wait" ? Wait(title, deadline) : Gone(title, deadline);
    }
    if (verb == "state") {
        return PrintState(title);
    }
    if (verb == "focus") {
        if (argc < 4 || !NumberArgument(argc, argv, 4, kDefaultDeadline, deadline)) {
            return Usage();
        }
        return Focus(title, argv[3], deadline);
    }
    if (argc < 4 || !NumberArgument(argc, argv, 3, 0, id)) {
        return Usage();
    }
    const int control = static_cast<int>(id);
    if (verb == "click" || verb == "text" || verb == "lines" || verb == "command") {
        if (!NumberArgument(argc, argv, 4, kDefaultDeadline, deadline)) {
            return Usage();
        }
        if (verb == "click") {
            return Click(title, control, deadline);
        }
        if (verb == "text") {
            return PrintText(title, control, deadline);
        }
        if (verb == "lines") {
            return PrintLines(title, control, deadline);
        }
        return Command(title, control, deadline);
    }
    if (argc < 5 || !NumberArgument(argc, argv, 5, kDefaultDeadline, deadline)) {
        return Usage();
    }
    if (verb == "type") {
        return Type(title, control, argv[4], deadline);
    }
    if (verb == "select-text") {
        return SelectText(title, control, argv[4], deadline);
    }
    if (verb == "set-text") {
        return SetText(title, control, argv[4], deadline);
    }
    if (verb == "wait-text") {
        return WaitText(title, control, argv[4], deadline);
    }
    if (verb == "select") {
        long line = 0;
        if (!NumberArgument(argc, argv, 4, 0, line)) {
            return Usage();
        }
        return Select(title, control, static_cast<int>(line), deadline);
    }
    return Usage();
}
