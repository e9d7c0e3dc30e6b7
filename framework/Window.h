#ifndef TAVIK_FRAMEWORK_WINDOW_H
#define TAVIK_FRAMEWORK_WINDOW_H

#include <windows.h>

#include <iosfwd>

#include "framework/FrameworkState.h"
#include "framework/Port.h"

// VWindow, the base of every framework window, with the mouse event record VEvent, the
// cursor owner VCursor and the helpers that bind a system window to its object.

// A window's object lives in its first extra word and a view's activation marker in the
// second; both are pointer-sized so that 64-bit builds keep whole pointers.
constexpr int kObjectWord = 0;
constexpr int kMarkerWord = static_cast<int>(sizeof(LONG_PTR));
constexpr int kWindowExtraBytes = static_cast<int>(2 * sizeof(LONG_PTR));

class VWindow;

// Stores `object` in the window's first extra word.
void BindWindow(HWND window, VWindow* object);
// The object bound to `window`, or null before binding or for a window that is not a
// framework window (one whose class has no room for the two words).
VWindow* WindowObject(HWND window);

// VCursor owns a cursor loaded from the program's resources and destroys it.
class VCursor : public VObject {
  public:
    VCursor() = default;
    VCursor(const VCursor&) = delete;
    VCursor& operator=(const VCursor&) = delete;
    ~VCursor() override;

    void Load(int resourceId);
    HCURSOR Get() const { return cursor; }

  private:
    HCURSOR cursor = nullptr;
};

// VEvent is the record of one mouse button message, built by the window procedures.
class VEvent {
  public:
    void SetPosition(POINT point, UINT message);
    void GetPosition(POINT& point) const { point = position; }

    POINT position{0, 0};
    int leftButtonDown = 0;
    int leftButtonUp = 0;
    int mouseMoved = 0;
    int rightButtonDown = 0;
    int doubleClick = 0;
};

// VWindow owns one system window: it registers the window's class, paints a sunken border
// around what its subclass draws, and prints, copies and saves that drawing. It owns its
// tool bar and status bar objects. Behaviour changes by overriding the virtual operations.
class VWindow : public VObject {
  public:
    VWindow();
    VWindow(const VWindow&) = delete;
    VWindow& operator=(const VWindow&) = delete;
    ~VWindow() override;

    virtual int CanClose();
    virtual void Create(const char* title);
    virtual void SetHandle(HWND window);
    virtual void GetClientRect(VRect& r);
    virtual void OnActivate(int active);
    virtual int OnChar(int ch);
    virtual void OnControlNotification(int code);
    virtual void OnEvent(VEvent& event);
    virtual int OnMenuCommand(int id);
    virtual void OnPaint();
    virtual void OnSize(int width, int height);
    virtual void OnVScroll(int code, int position);
    virtual int OnSysCommand(int code);
    virtual void OnMouseMove(POINT& point);
    virtual void Draw(VRect& r);
    virtual void Print();
    virtual void Copy();
    virtual void SaveAsPicture();
    virtual void SaveAsText();
    virtual void Write(std::ostream& out);
    virtual void GetPicture(HMETAFILE& metafile);
    virtual void MaintainCursor();
    virtual int DragCursor();
    virtual void SetCurrentCursor(HCURSOR newCursor);
    virtual void SetCursor(VCursor& source);
    virtual void SetCursor(int resourceId);
    virtual void MaintainMenu(HMENU menu);
    virtual void Invalidate();
    virtual void Invalidate(VRect& r, int erase);
    virtual void Hide();
    virtual void Show();
    virtual void SetTitle(const char* text);
    virtual void GetTitle(char* buffer, int size);
    virtual void Enable();
    virtual void Disable();
    virtual void OnFocus();
    virtual VObject* GetParent();
    virtual void SetParent(VObject* newParent);
    virtual VWindow* GetToolBar();
    virtual void SetToolBar(VWindow* bar);
    virtual void SetNumberOfPages(int pages);
    virtual int GetNumberOfPages();
    virtual void OnFindAndReplace(LPARAM data);
    virtual void OnHScroll(int code, int position);
    virtual void OnSizing(int edge, RECT* r);
    virtual void WMNotify(WPARAM wParam, LPARAM lParam);
    virtual void Register();
    virtual void SetClassIcon();
    virtual void SetClassCursor();
    virtual void SetClassMenu();
    virtual void SetClassProc();
    virtual void SetClassStyle();
    virtual void SetClass();
    virtual void SetClassColor();
    virtual void SetExStyle();
    virtual void Create_Window(const char* title);

    HWND GetHandle() const { return handle; }
    VWindow* GetStatusBar() const { return statusBar; }
    void SetStatusBar(VWindow* bar);
    int IsPrinting() const { return printing; }
    void SetCloseable(int value) { closeable = value; }
    // Called by the window procedures when the system window is gone.
    void ForgetHandle() { handle = nullptr; }

  protected:
    // Draws the picture of this window into the port (already bound to a metafile) for
    // Copy and SaveAsPicture.
    void DrawPicture();
    // The paint pattern of windows without the sunken border: wait cursor, the port bound
    // to the paint context, Draw of the whole client area, the arrow again.
    void PaintWholeClientArea();
    // Gives the window a VToolBar(1000, 20) titled "Window" and posts itself a WM_SIZE of
    // its client size so that the bars are laid out (the frame's and the views'
    // CreateToolBar).
    void AddToolBar();
    // Gives the window a VStatusBar on a system status bar along its bottom.
    void AddStatusBar();

    HWND handle = nullptr;
    WNDCLASSA windowClass{};
    HCURSOR cursor = nullptr;
    int closeable = 1;
    int printing = 0;
    VObject* parent = nullptr;
    VWindow* toolBar = nullptr;
    VWindow* statusBar = nullptr;
    VCursor cursorObject;
    int numberOfPages = 1;
    int exStyle = 0;
    PAINTSTRUCT paint{};
};

// The height of a bar window (0 for none).
int BarHeight(const VWindow* bar);

#endif
