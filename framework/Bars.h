#ifndef TAVIK_FRAMEWORK_BARS_H
#define TAVIK_FRAMEWORK_BARS_H

#include "framework/Window.h"

// The bars around the documents: VStatusBar wraps a common-controls status bar made by its
// owner, VToolBar is the light grey strip of buttons along the top of the frame and views.
// Their owner deletes them (VWindow's destructor).

// VStatusBar is the framework object of a system status bar; its owner creates the control
// and binds it with SetHandle. Its text is the control's window text.
class VStatusBar : public VWindow {
  public:
    VStatusBar() = default;
};

// VToolBar is a child strip 30 pixels high at the top of its parent object's window. A
// command from a control on it reaches the parent window as a menu command.
class VToolBar : public VWindow {
  public:
    VToolBar(int barWidth, int barHeight) : width(barWidth), height(barHeight) {}
    ~VToolBar() override = default;

    void SetClassProc() override;
    void SetClass() override;
    void SetClassColor() override;
    void Create_Window(const char* title) override;

    int GetWidth() const { return width; }
    int GetHeight() const { return height; }

  protected:
    int width;
    int height;
};

LRESULT CALLBACK ToolBarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The About box (dialog 128): the program's version texts and the system it runs on.
INT_PTR CALLBACK About(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

#endif
