#ifndef TAVIK_TESTS_WINSUPPORT_WINTESTSUPPORT_H
#define TAVIK_TESTS_WINSUPPORT_WINTESTSUPPORT_H

#include <windows.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// Helpers for tests that drive real windows under Wine (or Windows): a message pump with a
// deadline, an answerer for modal dialogs and message boxes, pixel capture of a window,
// PNG screenshots for people to look at, child processes with a timeout, and a temporary
// folder. See README.md beside this file for examples. Everything works on the calling
// thread, which must be the thread that owns the windows.
namespace wintest {

// Runs the thread's messages for `milliseconds`, waiting in MsgWaitForMultipleObjects
// between them. A quit message (posted when a frame window is destroyed) is swallowed and
// counted instead of ending anything.
void PumpFor(DWORD milliseconds);

// Runs messages until `done()` is true or `timeoutMilliseconds` have passed; returns the
// last value of done(). done() is checked before every wait, so it may look at state the
// messages change.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMilliseconds);

// Runs the messages that are waiting now and returns.
void PumpPending();

// The number of quit messages the pumps above have swallowed.
int QuitMessagesSeen();

// The id of the file-name box of the system open and save dialogs, for DialogAnswer.
constexpr int kFileNameControl = 0x47C;

// How to answer one dialog: the button to press, and optionally a text to put into a
// control first (for example the file name of an open or save dialog).
struct DialogAnswer {
    std::string captionContains;  // answer only a dialog whose caption contains this ("" any)
    int button = IDOK;            // IDOK, IDCANCEL, IDYES, IDNO or any control id
    int textControl = 0;          // control to fill before pressing, 0 for none
    std::string text;             // the text put into textControl
};

// A text to put into one control of a dialog.
struct ControlText {
    int control = 0;
    std::string text;
};

// What to do in a dialog before its answer's button is pressed: texts to put into
// controls, then buttons to click (BM_CLICK), each in order. Radio buttons, say: the
// print dialog's page range.
struct DialogFill {
    std::vector<ControlText> texts;
    std::vector<int> clicks;
};

// What the answerer saw of one dialog.
struct SeenDialog {
    std::string caption;    // the dialog's title
    std::string text;       // the texts of its static controls (a message box's message)
    int button = 0;         // the button it pressed
    bool expected = false;  // false when no queued answer matched (pressed Cancel/OK)
};

// DialogAnswerer answers the modal dialogs and message boxes this thread opens while it
// lives. It installs a thread-local WH_CBT hook; when a dialog (class "#32770") is
// activated it takes the next queued answer, fills the text if asked and posts the
// button, so the dialog's own modal loop ends it. Each window is answered once. A dialog
// with no matching answer is recorded as unexpected and closed with Cancel (or OK when it
// has no Cancel button), so that a test fails instead of hanging. Dialogs whose caption
// contains an ignored text (for example a print job's cancel box) are left alone.
// Answerers nest: the newest one answers, and the one before it takes over again when it
// goes (a fixture may keep one that catches unexpected boxes for every test).
class DialogAnswerer {
  public:
    DialogAnswerer();
    ~DialogAnswerer();
    DialogAnswerer(const DialogAnswerer&) = delete;
    DialogAnswerer& operator=(const DialogAnswerer&) = delete;

    void Expect(const DialogAnswer& answer);
    // The same, filling and clicking controls of the dialog first.
    void Expect(const DialogAnswer& answer, const DialogFill& fill);
    // Shorthand: press `button` in the next dialog whatever its caption.
    void Expect(int button);
    // The same as Expect, filling the control with `wideText` (a name in any script).
    void ExpectWide(const DialogAnswer& answer, const std::wstring& wideText);
    // Leaves dialogs whose caption contains `captionPart` unanswered; with a nonzero
    // `withControl` only those that also have a control of that id (for example the
    // cancel box of a print job, whose caption is the job's name, as is a message box's).
    void Ignore(const std::string& captionPart, int withControl = 0);
    // Every dialog answered so far, in order.
    const std::vector<SeenDialog>& Seen() const { return seen; }
    // The answers still queued.
    std::size_t Pending() const { return answers.size(); }
    // The number of dialogs that no queued answer matched.
    int Unexpected() const;
    // Every dialog seen, one line each ("caption: text -> button"), for failure messages.
    std::string Describe() const;

    // Called by the hook; not for tests.
    void OnActivate(HWND window);

  private:
    HHOOK hook = nullptr;
    DialogAnswerer* previous;
    struct QueuedAnswer {
        DialogAnswer answer;
        std::wstring wideText;
        DialogFill fill;
    };
    std::vector<QueuedAnswer> answers;
    struct IgnoredDialog {
        std::string captionPart;
        int withControl;
    };
    std::vector<IgnoredDialog> ignored;
    std::vector<SeenDialog> seen;
    std::vector<HWND> answered;
};

// The pixels of a window's client area (or of the screen), top row first.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> data;  // RGB() values, width * height of them

    COLORREF At(int x, int y) const { return data[static_cast<std::size_t>(y) * width + x]; }
    // The number of pixels in [left, right) x [top, bottom) that are not `colour`.
    int CountOther(int left, int top, int right, int bottom, COLORREF colour) const;
};

// Paints `window` now (UpdateWindow) and copies its client area.
Pixels CaptureClient(HWND window);
// The same for a part of the client area only (client coordinates).
Pixels CaptureClientPart(HWND window, const RECT& part);
// Copies the whole window, frame and caption included.
Pixels CaptureWindow(HWND window);
// Copies the whole screen.
Pixels CaptureScreen();
// Copies a rectangle of what a device context holds (a memory context a test drew into).
Pixels CopyPixels(HDC source, int left, int top, int width, int height);

// Writes the pixels as a PNG file (through WIC). For people to look at; tests compare
// pixels, never stored pictures. Returns false when the file could not be written.
bool SavePng(const Pixels& pixels, const std::string& path);
// Shorthands: a PNG of the whole window, or of the screen.
bool SaveWindowPng(HWND window, const std::string& path);
bool SaveScreenPng(const std::string& path);

// Starts `commandLine`, waits at most `timeoutMilliseconds` (pumping this thread's
// messages meanwhile, so that windows of this process can answer the child) and stores its
// exit code. Returns false when it could not start or did not end in time (it is then
// terminated).
bool RunProcess(const std::string& commandLine, DWORD timeoutMilliseconds, DWORD& exitCode);

// A new empty folder under the system's temporary folder, removed with its contents when
// the object goes. Path() ends with a backslash.
class TemporaryFolder {
  public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& Path() const { return path; }
    // Path() + name.
    std::string File(const std::string& name) const { return path + name; }

  private:
    std::string path;
};

// The whole file as bytes ("" when it cannot be read), and writing a file in one go.
std::string ReadFileBytes(const std::string& path);
bool WriteFileBytes(const std::string& path, const std::string& bytes);

// The directory of the running program, with a trailing backslash.
std::string ProgramDirectory();

}  // namespace wintest

#endif
