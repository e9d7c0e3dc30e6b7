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

// VPreviewWindow shows, inside the MDI client, how the active view comes out on the
// printer: a white sheet of the paper's proportions with a shadow, and the view's drawing,
// recorded once into a metafile, replayed scaled into the printable part. Its tool bar
// offers Copy, Picture, Print (acting on the previewed view) and Close. The document owns
// it; it owns the picture and its four buttons, never the view.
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

  private:
    PreviewLayout layout;
    VViewWindow* theView = nullptr;
    HMETAFILE picture = nullptr;
    VButton* closeButton = nullptr;
    VButton* copyButton = nullptr;
    VButton* pictureButton = nullptr;
    VButton* printButton = nullptr;
};

#endif
