#ifndef TAVIK_TESTS_EDITOR_EDITORTESTSUPPORT_H
#define TAVIK_TESTS_EDITOR_EDITORTESTSUPPORT_H

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "WinTestSupport.h"
#include "editor/MyApp.h"
#include "editor/TavikDoc.h"
#include "editor/TavikFrame.h"
#include "editor/TavikView.h"
#include "editor/ZorLog.h"

// The editor's application built in the test's own process before each test (frame,
// menus, the reading log, preferences from a cleared registry key) and taken down after
// it without questions. Dialogs nobody expected are closed and make the test fail.
class EditorFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    TavikFrame* Frame() const;
    // The reading log document and its text (once the lines written so far have arrived).
    ZorLogDoc* LogDoc() const;
    std::string LogText() const;
    // The number of matrix documents in the frame.
    int MatrixCount() const;
    // The newest matrix document (null when there is none).
    TavikDoc* NewestMatrix() const;
    // Opens `path` as a drop would; the new document, or null when none opened.
    TavikDoc* OpenMatrix(const std::string& path);
    static UINT MenuState(UINT id);
    static bool MenuEnabled(UINT id) { return (MenuState(id) & (MF_GRAYED | MF_DISABLED)) == 0; }

    MyApp* app = nullptr;
    wintest::DialogAnswerer* unexpected = nullptr;
};

// EditorFixture with the matrix editor_cells.nex (copied into a temporary folder) open in
// a view of 800 x 600 pixels in a frame of 1000 x 800.
class OpenMatrixFixture : public EditorFixture {
  protected:
    void SetUp() override;

    // Sends the command to the frame as a menu entry or key would, and runs the messages.
    static void Command(int id);
    // The cell's text as the grid shows it.
    std::string Shown(int row, int col);

    wintest::TemporaryFolder folder;
    std::string path;
    TavikDoc* document = nullptr;
    TavikView* view = nullptr;
};

// A test data file (tests/data) as a Windows path with backslashes.
std::string DataFile(const std::string& name);
// Copies a test data file into `folder` and returns the copy's path.
std::string CopyDataFile(const wintest::TemporaryFolder& folder, const std::string& name);
// Turns forward slashes into backslashes.
std::string WindowsPath(std::string path);

// Releases the left button over the centre of cell (row, col) of the view's grid, as a
// click does (the grid acts on the release), and runs the messages.
void ClickCell(TavikView* view, int row, int col);
// Types `text` into the grid's cell editor, a character at a time.
void TypeIntoCell(TavikView* view, const std::string& text);
// Presses and releases `key` in the grid's cell editor.
void PressKeyInCell(TavikView* view, WPARAM key);
// Clicks the cell, types `text` and presses Enter.
void EnterIntoCell(TavikView* view, int row, int col, const std::string& text);
// Clicks the button `id` of `dialog` as the user would (its command reaches the dialog's
// item loop).
void PostClick(HWND dialog, int id);

// The top-level dialog window with exactly this caption, or null.
HWND FindDialog(const char* caption);

// TimedScript drives windows that run their own modal loops (framework dialogs, file
// dialogs): a thread timer checks the first waiting step's condition every 50 ms and runs
// its action once the condition holds. Steps run in order; when `giveUp` milliseconds pass
// before all have run, the rescue action runs (e.g. press Cancel) and the script counts as
// failed.
class TimedScript {
  public:
    TimedScript() = default;
    ~TimedScript();
    TimedScript(const TimedScript&) = delete;
    TimedScript& operator=(const TimedScript&) = delete;

    void Step(std::function<bool()> ready, std::function<void()> action);
    void Start(DWORD giveUp, std::function<void()> rescue);
    bool Finished() const { return next == steps.size(); }
    bool GaveUp() const { return gaveUp; }

  private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
    void RunDue();

    struct Entry {
        std::function<bool()> ready;
        std::function<void()> action;
    };
    std::vector<Entry> steps;
    std::size_t next = 0;
    UINT_PTR timer = 0;
    DWORD deadline = 0;
    std::function<void()> rescue;
    bool gaveUp = false;
    bool running = false;
};

#endif
