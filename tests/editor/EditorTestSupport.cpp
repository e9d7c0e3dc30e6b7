// The editor's test application and the helpers that drive its grid and dialogs.
#include "EditorTestSupport.h"

#include <map>

#include "framework/App.h"
#include "framework/Files.h"
#include "framework/SpreadSheet.h"
#include "nexus/ReadingLog.h"
#include "pictbutton/PictButton.h"
#include "tests/framework/TestAppLifetime.h"

namespace {

// Starts the framework once per test program (the drawing port and its printer) and checks
// that the picture buttons of the dialog templates are those of sheenctl.dll (naming the
// library's procedure makes the test program import it, as the program does).
class FrameworkEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        WNDCLASSA pictButton{};
        ASSERT_TRUE(
            GetClassInfoA(GetModuleHandleA("sheenctl.dll"), kPictButtonClassName, &pictButton));
        ASSERT_EQ(pictButton.lpfnWndProc, VPictButtonProc);
        ASSERT_EQ(InitialiseFramework(GetModuleHandleA(nullptr)), 1);
    }
    void TearDown() override { ShutDownFramework(); }
};

// GoogleTest takes ownership of the environment and deletes it, so nothing here frees it. The
// constant exists for its initialiser, which registers the environment before the tests run.
const ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new FrameworkEnvironment);

}  // namespace

// The base set-up comes first because the frame must exist before it can be sized or asked to open
// a file. The matrix is a copy, so a test that saves to `path` leaves the shared test data alone.
void OpenMatrixFixture::SetUp() {
    EditorFixture::SetUp();
    path = CopyDataFile(folder, "editor_cells.nex");
    MoveWindow(_hWndFrame, 0, 0, 1000, 800, TRUE);
    document = OpenMatrix(path);
    ASSERT_NE(document, nullptr) << LogText();
    view = document->GetView();
    ASSERT_NE(view, nullptr);
    MoveWindow(view->GetHandle(), 0, 0, 800, 600, TRUE);
    wintest::PumpFor(30);
}

// SendMessageA returns only when the frame has handled the command, so answers for a modal dialog
// must be arranged before the call.
void OpenMatrixFixture::Command(int id) {
    SendMessageA(_hWndFrame, WM_COMMAND, static_cast<WPARAM>(id), 0);
    wintest::PumpFor(10);
}

std::string OpenMatrixFixture::Shown(int row, int col) {
    return view->GetCellContents(row, col);
}

// The answerer is created before the application, and the registry key is cleared before MyApp is
// built, so neither start-up dialogs nor old preferences slip past.
void EditorFixture::SetUp() {
    unexpected = new wintest::DialogAnswerer;
    ClearTavikRegistry();
    app = new MyApp;
    StartTestApplication(app);
}

// The application stops before the answerer is questioned, so a dialog raised while closing still
// counts as unexpected.
void EditorFixture::TearDown() {
    StopTestApplication(app);
    app = nullptr;
    Log.SetSink(nullptr);
    EXPECT_EQ(unexpected->Unexpected(), 0) << unexpected->Describe();
    delete unexpected;
    unexpected = nullptr;
}

TavikFrame* EditorFixture::Frame() const {
    return static_cast<TavikFrame*>(app->GetMainWindow());
}

ZorLogDoc* EditorFixture::LogDoc() const {
    // First and Next keep their position outside this loop, so the body must not start another
    // walk of the same list.
    VList& documents = Frame()->GetDocuments();
    for (VObject* item = documents.First(); item != nullptr; item = documents.Next()) {
        if (ZorLogDoc* log = dynamic_cast<ZorLogDoc*>(item)) {
            return log;
        }
    }
    return nullptr;
}

std::string EditorFixture::LogText() const {
    // The log window takes the reading log's lines in batches, a moment after they come.
    wintest::PumpFor(40);
    ZorLogDoc* log = LogDoc();
    if (log == nullptr || log->GetLogWindow() == nullptr) {
        return std::string();
    }
    // The returned array belongs to the caller, hence the copy and the delete[]. A null text gives
    // an empty string.
    char* text = log->GetLogWindow()->GetText();
    std::string result = text != nullptr ? text : "";
    delete[] text;
    return result;
}

int EditorFixture::MatrixCount() const {
    int count = 0;
    VList& documents = Frame()->GetDocuments();
    for (VObject* item = documents.First(); item != nullptr; item = documents.Next()) {
        if (dynamic_cast<TavikDoc*>(item) != nullptr) {
            ++count;
        }
    }
    return count;
}

TavikDoc* EditorFixture::NewestMatrix() const {
    VList& documents = Frame()->GetDocuments();
    // The first matrix met is returned, which is the newest only as long as the frame lists new
    // documents first.
    for (VObject* item = documents.First(); item != nullptr; item = documents.Next()) {
        if (TavikDoc* document = dynamic_cast<TavikDoc*>(item)) {
            return document;
        }
    }
    return nullptr;
}

TavikDoc* EditorFixture::OpenMatrix(const std::string& path) {
    const int before = MatrixCount();
    Frame()->OpenFromDropEvent(path.c_str());
    wintest::PumpFor(50);
    // The counts are compared because a failed open leaves older matrices in place. With one
    // matrix open before and after, NewestMatrix would return that old one, so the result is null
    // instead.
    return MatrixCount() > before ? NewestMatrix() : nullptr;
}

UINT EditorFixture::MenuState(UINT id) {
    // For an id the menu lacks, GetMenuState returns all bits set, so MenuEnabled reports false.
    return GetMenuState(_hMenu, id, MF_BYCOMMAND);
}

std::string WindowsPath(std::string path) {
    for (char& c : path) {
        if (c == '/') {
            c = '\\';
        }
    }
    return path;
}

std::string DataFile(const std::string& name) {
    return WindowsPath(std::string(TAVIK_TEST_DATA_DIR) + "/" + name);
}

std::string CopyDataFile(const wintest::TemporaryFolder& folder, const std::string& name) {
    const std::string copy = folder.File(name);
    wintest::WriteFileBytes(copy, wintest::ReadFileBytes(DataFile(name)));
    return copy;
}

void ClickCell(TavikView* view, int row, int col) {
    VSpreadSheet* grid = view->GetSpreadSheet();
    // The point is relative to the grid's window, so the cell must be scrolled into view. With
    // first visible column 2 and width 60, column 4 gives (4 - 2) * 60 + 30 = 150.
    const int x =
        (col - grid->GetFirstVisibleCol()) * grid->GetCellWidth() + grid->GetCellWidth() / 2;
    const int y =
        (row - grid->GetFirstVisibleRow()) * grid->GetCellHeight() + grid->GetCellHeight() / 2;
    PostMessageA(grid->GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    PostMessageA(grid->GetHandle(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    wintest::PumpFor(30);
}

void TypeIntoCell(TavikView* view, const std::string& text) {
    HWND editor = view->GetSpreadSheet()->GetEditor();
    // A failed ASSERT leaves this helper only. The caller carries on, so EnterIntoCell would still
    // go on to press Enter.
    ASSERT_NE(editor, nullptr);
    for (char c : text) {
        // The cast stops sign extension: where char is signed, 0xE4 would otherwise reach the
        // editor as a huge value instead of 0xE4.
        PostMessageA(editor, WM_CHAR, static_cast<unsigned char>(c), 1);
    }
    wintest::PumpFor(30);
}

void PressKeyInCell(TavikView* view, WPARAM key) {
    HWND editor = view->GetSpreadSheet()->GetEditor();
    ASSERT_NE(editor, nullptr);
    PostMessageA(editor, WM_KEYDOWN, key, 1);
    PostMessageA(editor, WM_KEYUP, key, 0xC0000001);
    wintest::PumpFor(30);
}

void EnterIntoCell(TavikView* view, int row, int col, const std::string& text) {
    ClickCell(view, row, col);
    TypeIntoCell(view, text);
    PressKeyInCell(view, VK_RETURN);
}

void PostClick(HWND dialog, int id) {
    // Posting lets a script's action return before the dialog reacts. A sent click that opened a
    // modal dialog would hold the action until that dialog closed.
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

HWND FindDialog(const char* caption) {
    return FindWindowA("#32770", caption);
}

// ---------------------------------------------------------------------------------------
// TimedScript

namespace {

// A timer callback receives only the timer's id, so this map leads from the id back to the script.
std::map<UINT_PTR, TimedScript*>& Scripts() {
    static std::map<UINT_PTR, TimedScript*> scripts;
    return scripts;
}

}  // namespace

TimedScript::~TimedScript() {
    // Erasing the entry means that a tick still under way finds no script, rather than a destroyed
    // one.
    if (timer != 0) {
        KillTimer(nullptr, timer);
        Scripts().erase(timer);
    }
}

void TimedScript::Step(std::function<bool()> ready, std::function<void()> action) {
    // Add the steps before Start. An action must not add any, since growing the vector could move
    // the entry being run.
    steps.push_back(Entry{std::move(ready), std::move(action)});
}

void TimedScript::Start(DWORD giveUp, std::function<void()> rescueAction) {
    rescue = std::move(rescueAction);
    // The sum may wrap round, so RunDue compares by signed difference. With deadline 0x10 and now
    // 0xFFFFFFF0 the difference is -32: not yet due.
    deadline = GetTickCount() + giveUp;
    // With no window the system picks the id. The ticks arrive through whichever message loop the
    // thread is running, a dialog's modal loop included.
    timer = SetTimer(nullptr, 0, 50, Tick);
    Scripts()[timer] = this;
}

void CALLBACK TimedScript::Tick(HWND, UINT, UINT_PTR id, DWORD) {
    auto found = Scripts().find(id);
    if (found != Scripts().end()) {
        found->second->RunDue();
    }
}

// Runs the next step when its condition holds (one step per tick, so that what it set in
// motion gets going before the next condition is looked at); past the deadline, the
// rescue.
void TimedScript::RunDue() {
    // An action may run a message loop of its own, in which the timer fires again. Those nested
    // ticks must not start the next step.
    if (running || timer == 0) {
        return;
    }
    running = true;
    if (next < steps.size()) {
        // The deadline is looked at only while the condition fails, so a step that is ready still
        // runs after it.
        if (steps[next].ready()) {
            Entry& step = steps[next];
            ++next;
            step.action();
        } else if (static_cast<LONG>(GetTickCount() - deadline) > 0) {
            gaveUp = true;
            // The remaining steps are dropped, which makes Finished true as well. Only GaveUp
            // tells a rescue from success.
            next = steps.size();
            if (rescue) {
                rescue();
            }
        }
    }
    if (next == steps.size()) {
        KillTimer(nullptr, timer);
        Scripts().erase(timer);
        timer = 0;
    }
    running = false;
}
