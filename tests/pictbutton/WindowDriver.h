#ifndef TAVIK_TESTS_PICTBUTTON_WINDOWDRIVER_H
#define TAVIK_TESTS_PICTBUTTON_WINDOWDRIVER_H

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// Small helpers with which the picture-button tests drive real windows in this process:
// a message pump with a deadline, real mouse input, pixel captures of a client area and
// an answerer for message boxes.

// Runs the message loop (with IsDialogMessage for `dialog`) until `done` returns true or
// `timeoutMs` milliseconds have passed. Returns whether `done` came true.
bool PumpUntil(HWND dialog, const std::function<bool()>& done, DWORD timeoutMs);

// Runs the message loop for `milliseconds`, so that whatever is coming has arrived.
void PumpFor(HWND dialog, DWORD milliseconds);

// Moves the mouse to a point of `window`'s client area, as the user would.
void MoveMouseTo(HWND window, POINT clientPoint);
// Presses or releases the left mouse button where the mouse is.
void PressLeftButton();
void ReleaseLeftButton();

// The pixels of a window's client area as the screen shows them.
class ClientCapture {
  public:
    // Paints whatever is pending in `window`, then copies its client area.
    explicit ClientCapture(HWND window);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // The colour at (x, y), which must lie inside the capture.
    COLORREF At(int x, int y) const;
    // Counts the pixels of colour `colour` in the rectangle [left, right) x [top, bottom).
    int Count(COLORREF colour, int left, int top, int right, int bottom) const;

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<COLORREF> pixels_;
};

// While it lives, every dialog box that becomes active on this thread, other than
// `ignored`, is noted (caption and first text) and answered with OK.
class MessageBoxAnswerer {
  public:
    struct Box {
        std::string caption;
        std::string text;
    };

    explicit MessageBoxAnswerer(HWND ignored);
    ~MessageBoxAnswerer();
    MessageBoxAnswerer(const MessageBoxAnswerer&) = delete;
    MessageBoxAnswerer& operator=(const MessageBoxAnswerer&) = delete;

    const std::vector<Box>& Boxes() const { return boxes_; }

  private:
    static LRESULT CALLBACK HookProc(int code, WPARAM wParam, LPARAM lParam);

    HHOOK hook_ = nullptr;
    HWND ignored_ = nullptr;
    std::vector<Box> boxes_;
};

#endif
