#ifndef TAVIK_FRAMEWORK_PREVIEWWINDOW_H
#define TAVIK_FRAMEWORK_PREVIEWWINDOW_H

#include "framework/Port.h"
#include "framework/ViewWindow.h"

class VButton;

// Where the print preview draws the sheet and the view's picture in its client area,
// worked out from the printer's page and the window's size (see LayOutPreview).
struct PreviewLayout {
    VRect page;       // the printable part in printer pixels (only its size is used)
    VRect sheet;      // the sheet of paper on the screen
    VRect image;      // the printable part on the screen, centred in the sheet
    float scale = 0;  // screen pixels per printer pixel; 0 when nothing can be laid out
};

// The layout for a physical page `phys` with printable part `printable` (printer pixels),
// `pages` pages stacked as one tall sheet, in the client rectangle `client` (less the
// tool bar). The sheet is fitted into the client inset by 50, centred horizontally and
// centred vertically in a band whose top is captionButton + menuBar + 30. A client of
// 100 pixels or less in either direction, or an empty page, gives scale 0 and empty
// rectangles.
PreviewLayout LayOutPreview(const VRect& phys, const VRect& printable, const VRect& client,
                            int pages, int captionButton, int menuBar);

// The layout at actual size: the sheet `phys` (printer pixels) at `scale` screen pixels a
// printer pixel, `margin` pixels inside the client rectangle `client` (centred across
// when it is narrower), moved by the scroll position. The image is the whole sheet.
PreviewLayout LayOutActualSize(const VRect& phys, const VRect& client, float scale, int scrollX,
                               int scrollY);

// VPreviewWindow shows, inside the MDI client, how the active view comes out on the
// printer: a white sheet of the paper's proportions with a shadow, and the view's drawing,
// recorded once into a metafile, replayed scaled into the printable part. Its tool bar
// offers Copy, Picture, Print (acting on the previewed view) and Close. A view printed as
// a series of pages (PlanPrintedPages) is shown one page at a time instead, each page
// recorded against the printer when it is first shown, exactly as the printer gets it:
// the tool bar then offers Print, Previous, Next, the zoom (whole page or actual size)
// and Close, with the page number beside them, and the keys turn the pages and scroll.
// The document owns the preview; it owns the pictures and its buttons, never the view.
class VPreviewWindow : public VViewWindow {
  public:
    VPreviewWindow() = default;
    ~VPreviewWindow() override;

    void OnActivate(int active) override;
    int OnMenuCommand(int id) override;
    void OnPaint() override;
    void OnSize(int width, int height) override;
    int OnSysCommand(int code) override;
    void Draw(VRect& r) override;
    void Print() override;
    void Copy() override;
    void SaveAsPicture() override;
    void SetClassIcon() override;
    void SetClassProc() override;
    void SetClass() override;
    void SetClassColor() override;
    void Create_Window(const char* title) override;
    void CreateToolBar() override;

    virtual void CalcPageSize();
    virtual void SetTheView(VViewWindow* view);
    virtual void DrawImage(HDC dc);
    virtual void DrawPage(VRect& r);

    VViewWindow* GetTheView() const { return theView; }
    const PreviewLayout& GetLayout() const { return layout; }
    HMETAFILE GetPictureHandle() const { return picture; }

    // Paged previews: the page shown (from 0), the number of pages (0 when the view prints
    // as one picture), turning to a page (kept inside the plan), the zoom, and the
    // picture of the page shown (recorded on demand; valid until the page changes).
    int GetCurrentPage() const { return currentPage; }
    int GetPageCount() const { return pageCount; }
    void ShowPage(int index);
    bool IsActualSize() const { return actualSize; }
    void SetActualSize(bool actual);
    HENHMETAFILE GetPagePicture();
    // Called by PreviewWndProc: keys turn pages (Page Up/Down, Home, End, arrows) and
    // scroll at actual size, Escape closes; the scroll bars and the wheel scroll. Each
    // returns true when it handled the message.
    bool OnKey(int key);
    void OnScroll(int bar, int code);
    void OnWheel(int delta);

  private:
    // The page buttons and label replace Copy and Picture in a paged preview.
    void AddPageControls();
    void UpdatePageLabel();
    void UpdateScrollBars();
    void DropPagePicture();
    void RecordPage();

    PreviewLayout layout;
    VViewWindow* theView = nullptr;
    HMETAFILE picture = nullptr;
    VButton* closeButton = nullptr;
    VButton* copyButton = nullptr;
    VButton* pictureButton = nullptr;
    VButton* printButton = nullptr;
    VButton* previousButton = nullptr;
    VButton* nextButton = nullptr;
    VButton* zoomButton = nullptr;
    HWND pageLabel = nullptr;
    int pageCount = 0;
    int currentPage = 0;
    bool actualSize = false;
    int scrollX = 0;
    int scrollY = 0;
    bool updatingScrollBars = false;
    HENHMETAFILE pagePicture = nullptr;
};

// The preview's window procedure: the keys, scroll bars and wheel of a paged preview, then
// everything else as for any view (MDIWndProc).
LRESULT CALLBACK PreviewWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

#endif
