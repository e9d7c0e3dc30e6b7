// The recording grid view and the fixture shared by the grid tests.
#include "GridTestHost.h"

#include <ostream>

#include "framework/FrameWindow.h"
#include "framework/Port.h"

// Drives a real grid view with posted messages and records the callbacks it makes. MakeView puts a
// view into the frame that GridEnvironment made, lets it paint and empties the record; a test then
// calls the input helpers, which post messages and run them through Settle, and reads
// ProtocolCalls or PaintCalls. The fixture owns the view and TearDown deletes the latest one, so a
// test makes one view.
std::ostream& operator<<(std::ostream& out, const GridCall& call) {
    out << call.name << "(" << call.first << ", " << call.second;
    if (!call.text.empty()) {
        out << ", \"" << call.text << "\"";
    }
    return out << ")" << (call.painting ? " [paint]" : "");
}

// ---------------------------------------------------------------------------------------
// RecordingGridView

RecordingGridView::RecordingGridView(int rows, int cols, int chars) {
    numRows = rows;
    numCols = cols;
    charsPerCell = chars;
}

// A class of its own, registered with the grid view's button-face background.
void RecordingGridView::SetClass() {
    // The base fills in the whole class description first; only the name is replaced afterwards.
    VViewWindow::SetClass();
    windowClass.lpszClassName = "RecordingGridView";
}

void RecordingGridView::Record(const char* name, int first, int second, const std::string& text) {
    GridCall call(name, first, second, text);
    // The port holds a device context only during painting, so this flag sorts the call into
    // PaintCalls or ProtocolCalls. Comparing two GridCalls ignores it.
    call.painting = Port.GetDC() != nullptr;
    calls.push_back(call);
}

std::string RecordingGridView::TextOf(int row, int col) const {
    auto found = texts.find(Cell(row, col));
    return found != texts.end() ? found->second : defaultText;
}

int RecordingGridView::GetCellStyle(int row, int col) {
    Record("GetCellStyle", row, col);
    return styled.count(Cell(row, col)) != 0 ? 1 : 0;
}

void RecordingGridView::OnColumnButtonClick(int col) {
    Record("OnColumnButtonClick", col, 0);
}

void RecordingGridView::OnRowButtonClick(int row) {
    Record("OnRowButtonClick", row, 0);
}

const char* RecordingGridView::GetCellContents(int row, int col) {
    Record("GetCellContents", row, col);
    // TextOf returns a temporary, so the text is kept in a member; the pointer handed out holds
    // only until the next GetCellContents.
    cellText = TextOf(row, col);
    return cellText.c_str();
}

const char* RecordingGridView::GetColumnInfo(int col, int row) {
    Record("GetColumnInfo", col, row);
    return "";
}

const char* RecordingGridView::GetRowLabel(int row) {
    Record("GetRowLabel", row, 0);
    rowLabel = "Taxon " + std::to_string(row + 1);
    return rowLabel.c_str();
}

bool RecordingGridView::SetCellContents(int row, int col, const char* text) {
    // Recorded before the refusal is decided, so a rejected entry still shows up in the calls
    // while texts stays unchanged.
    Record("SetCellContents", row, col, text);
    if (rejectEntries) {
        return false;
    }
    texts[Cell(row, col)] = text;
    return true;
}

bool RecordingGridView::ClearCellContents(int row, int col) {
    Record("ClearCellContents", row, col);
    if (rejectEntries) {
        return false;
    }
    texts[Cell(row, col)] = "?";
    return true;
}

std::vector<GridCall> RecordingGridView::ProtocolCalls() const {
    std::vector<GridCall> result;
    for (const GridCall& call : calls) {
        if (!call.painting) {
            result.push_back(call);
        }
    }
    return result;
}

std::vector<GridCall> RecordingGridView::PaintCalls(const std::string& name) const {
    std::vector<GridCall> result;
    for (const GridCall& call : calls) {
        if (call.painting && call.name == name) {
            result.push_back(call);
        }
    }
    return result;
}

// ---------------------------------------------------------------------------------------
// The application the views live in

namespace {

// A plain frame "Tavik" with the program's menus.
class GridTestApp : public VApp {
  public:
    VFrameWindow* CreateFrameWindow() override {
        SetTitle("Tavik");
        return new VFrameWindow;
    }
};

GridTestApp* application = nullptr;

// Starts the framework and the frame once for the whole test program, at a fixed place and
// size on the virtual screen.
class GridEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        ASSERT_EQ(InitialiseFramework(GetModuleHandleA(nullptr)), 1);
        // Cleared before the application exists, so that it cannot pick up settings an earlier run
        // left under this key.
        RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Kesmar\\Tavik");
        application = new GridTestApp;
        TheApp = application;
        application->Create();
        ASSERT_NE(_hWndFrame, nullptr);
        // The frame lays out its MDI client from a size message it posts itself while
        // being created; that one must have come before the frame is given its size here.
        wintest::PumpFor(100);
        MoveWindow(_hWndFrame, 0, 0, 1000, 760, TRUE);
        SetForegroundWindow(_hWndFrame);
        wintest::PumpFor(100);
    }
    void TearDown() override {
        // A test may already have closed the frame, hence the check of the handle. Messages left
        // by the destruction are run while the application object still exists; only then is it
        // deleted and the framework shut down.
        if (_hWndFrame != nullptr && IsWindow(_hWndFrame)) {
            DestroyWindow(_hWndFrame);
        }
        wintest::PumpPending();
        delete application;
        application = nullptr;
        TheApp = nullptr;
        ShutDownFramework();
    }
};

const ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new GridEnvironment);

}  // namespace

// ---------------------------------------------------------------------------------------
// GridFixture

RecordingGridView* GridFixture::MakeView(int rows, int cols, int chars, int width, int height) {
    view = new RecordingGridView(rows, cols, chars);
    view->Create("Grid");
    MoveWindow(view->GetHandle(), 0, 0, width, height, TRUE);
    SendMessageA(_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(view->GetHandle()), 0);
    // Creation, resizing and activation all cause callbacks and paints. They are run to the end
    // here and then dropped, so that a test sees only the calls its own actions cause.
    wintest::PumpFor(50);
    Settle();
    view->ClearCalls();
    return view;
}

void GridFixture::TearDown() {
    delete view;
    view = nullptr;
    Settle();
}

// An editor that is open but empty also gives "", so this cannot tell whether an editor exists.
// Texts longer than 255 characters are cut.
std::string GridFixture::EditorText() const {
    HWND editor = Grid()->GetEditor();
    if (editor == nullptr) {
        return "";
    }
    char text[256] = "";
    GetWindowTextA(editor, text, sizeof text);
    return text;
}

RECT GridFixture::EditorRect() const {
    RECT r{0, 0, 0, 0};
    HWND editor = Grid()->GetEditor();
    if (editor != nullptr) {
        GetWindowRect(editor, &r);
        // A RECT is laid out as two POINTs, hence the count of 2; the null source window stands
        // for screen coordinates, which GetWindowRect delivers.
        MapWindowPoints(nullptr, CellArea(), reinterpret_cast<POINT*>(&r), 2);
    }
    return r;
}

RECT GridFixture::CellRect(int row, int col) const {
    const int w = Grid()->GetColumnWidths().Width(col);
    const int h = Grid()->GetCellHeight();
    const int left = Grid()->ColumnLeft(col);
    // Rows count from the first visible one: with row 2 at the top and cells 20 high, row 5 spans
    // 60 to 80. Row 1 gets a top of -20, above the area, so a cell has to be scrolled into view
    // before it is clicked.
    const int top = (row - Grid()->GetFirstVisibleRow()) * h;
    return RECT{left, top, left + w, top + h};
}

void GridFixture::ClickAt(HWND window, int x, int y) {
    // Both messages are queued before either runs, so the button up is already waiting if the
    // handler of the button down looks for it.
    PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    PostMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    Settle();
}

void GridFixture::ClickCell(int row, int col) {
    const RECT r = CellRect(row, col);
    ClickAt(CellArea(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

void GridFixture::PressKey(WPARAM key, bool shift, bool control) {
    // Posted key messages do not change the thread's key state, so Shift and Ctrl are set in it by
    // hand; 0x80 is the bit for a key held down. The state must last until Settle has run the
    // handlers, and only these two keys are put back afterwards.
    BYTE keys[256];
    GetKeyboardState(keys);
    const BYTE shiftBefore = keys[VK_SHIFT];
    const BYTE controlBefore = keys[VK_CONTROL];
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    keys[VK_CONTROL] = control ? 0x80 : 0;
    SetKeyboardState(keys);
    HWND target = Focus();
    const UINT scan = MapVirtualKeyA(static_cast<UINT>(key), MAPVK_VK_TO_VSC);
    // The low word is the repeat count 1 and the scan code starts at bit 16. The key up adds the
    // top two bits: the key was down before and is now being released.
    PostMessageA(target, WM_KEYDOWN, key, static_cast<LPARAM>(1 | (scan << 16)));
    PostMessageA(target, WM_KEYUP, key, static_cast<LPARAM>(1 | (scan << 16) | 0xC0000000u));
    Settle();
    GetKeyboardState(keys);
    keys[VK_SHIFT] = shiftBefore;
    keys[VK_CONTROL] = controlBefore;
    SetKeyboardState(keys);
}

void GridFixture::Type(const std::string& text) {
    // The focus is read once, so all characters go to this window even if the first one moves the
    // focus elsewhere. The cast below keeps bytes above 127 from becoming negative.
    HWND target = Focus();
    for (char ch : text) {
        PostMessageA(target, WM_CHAR, static_cast<unsigned char>(ch), 1);
    }
    Settle();
}

void GridFixture::ScrollBy(UINT message, int code, int position) {
    // The code goes into the low word and the position into the high word, which leaves 16 bits
    // for the position. A zero lParam marks the window's own scroll bar.
    PostMessageA(CellArea(), message, MAKEWPARAM(code, position), 0);
    Settle();
}

void GridFixture::Settle() {
    wintest::PumpPending();
}
