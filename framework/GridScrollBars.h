#ifndef TAVIK_FRAMEWORK_GRIDSCROLLBARS_H
#define TAVIK_FRAMEWORK_GRIDSCROLLBARS_H

#include <windows.h>

#include "framework/Handles.h"

// The grid's two scroll bars: scroll bar controls inside the cell area's window, along its
// right and bottom edges, in place of the window's own (non-client) bars. A themed
// non-client bar is drawn theme and all on every repaint of the window's frame, at several
// times the cost of the cells it scrolls. A control is drawn on its own, and each bar keeps
// a picture of itself that a repaint copies while nothing about the bar has changed. The
// bars are named by SB_VERT and SB_HORZ as a window's own bars are; the square between them
// is the corner.
class GridScrollBars {
  public:
    // What a bar looked like when it was last drawn, and whether it still looks so.
    struct Picture {
        GdiObject<HBITMAP> bitmap;
        int width = 0;
        int height = 0;
        bool upToDate = false;
    };

    GridScrollBars() = default;
    ~GridScrollBars();
    GridScrollBars(const GridScrollBars&) = delete;
    GridScrollBars& operator=(const GridScrollBars&) = delete;

    // Makes both bars as children of `cells`.
    void Create(HWND cells);
    // The window is going: the bars go with it.
    void Forget();

    // Places the bars along the right and bottom of a client area of `width` x `height`
    // pixels and returns the part left for the cells.
    SIZE Layout(int width, int height);
    // The square between the two bars (empty before the first layout).
    RECT Corner() const;
    // Puts both bars above the window's other children (the cell editor, which may grow
    // past the cells' edge while it is typed into).
    void KeepAbove() const;

    // The bar's range, page and position, as SetScrollInfo and GetScrollInfo use them
    // (a bar that is not needed is disabled, not hidden, with SIF_DISABLENOSCROLL).
    void Set(int bar, const SCROLLINFO& info);
    bool Get(int bar, SCROLLINFO& info) const;
    void SetPosition(int bar, int position);
    // The control of SB_VERT or SB_HORZ (nullptr before Create).
    HWND Handle(int bar) const { return bar == SB_VERT ? vertical : horizontal; }
    // The bar's picture may no longer show it (the bar drew itself while the mouse dragged
    // its thumb): its next paint draws it afresh.
    void Outdate(int bar);

  private:
    // Binds `bar` to `picture` and puts the picture-keeping procedure in front of the
    // system's.
    void Subclass(HWND bar, Picture& picture);

    HWND vertical = nullptr;
    HWND horizontal = nullptr;
    SIZE client{0, 0};
    Picture verticalPicture;
    Picture horizontalPicture;
};

#endif  // TAVIK_FRAMEWORK_GRIDSCROLLBARS_H
