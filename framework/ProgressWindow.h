#ifndef TAVIK_FRAMEWORK_PROGRESSWINDOW_H
#define TAVIK_FRAMEWORK_PROGRESSWINDOW_H

#include <windows.h>

#include <string>

// VProgressWindow shows how far long work has come and lets the user cancel it. Work that
// takes longer than a second (SetDelay) gets a small window over the frame with what is
// being done, a bar and Cancel; the frame is disabled meanwhile, so that no command starts,
// and the program's messages are handled while the work reports its steps (so windows
// keep painting). The object lives on the stack of the command doing the work; its window
// goes with it, and the frame and the keyboard focus come back as they were.
//
//     VProgressWindow progress("Pasting", "Pasting 25,000 values...");
//     for (...) { if (!progress.Step(done, total)) { ... take the work back ...; break; } }
class VProgressWindow {
  public:
    // `caption` names the work ("Pasting"), `text` says what is done; `cancellable` false
    // for work that cannot stop halfway (its Cancel is greyed).
    VProgressWindow(const char* caption, const char* text, bool cancellable = true);
    ~VProgressWindow();
    VProgressWindow(const VProgressWindow&) = delete;
    VProgressWindow& operator=(const VProgressWindow&) = delete;

    // `done` of `total` units are done (a total of 0 or less: unknown, the bar then fills
    // slowly as the work goes on). Cheap when called often: the window is made, moved on
    // and the messages handled at most every kStepInterval milliseconds. False once the
    // user has cancelled.
    bool Step(long long done, long long total);
    void SetText(const char* text);
    // Shows the window at once, for work that runs as one step and cannot report.
    void ShowNow();
    bool Cancelled() const { return cancelled; }
    HWND GetHandle() const { return window; }

    // How long work runs before its window shows (a second unless set, 0 for at once).
    static void SetDelay(DWORD milliseconds);
    static DWORD GetDelay();
    static constexpr DWORD kStepInterval = 50;
    // The bar's range.
    static constexpr int kBarRange = 1000;

  private:
    friend INT_PTR CALLBACK ProgressDlgProc(HWND, UINT, WPARAM, LPARAM);
    void Show();
    void Fill(HWND dialog);
    void HandleMessages();
    void OnCancel();

    std::string caption;
    std::string text;
    bool cancellable;
    bool cancelled = false;
    DWORD start;
    DWORD lastStep = 0;
    HWND window = nullptr;
    HWND focusBefore = nullptr;
    bool frameDisabled = false;
};

INT_PTR CALLBACK ProgressDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

#endif
