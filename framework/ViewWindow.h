#ifndef TAVIK_FRAMEWORK_VIEWWINDOW_H
#define TAVIK_FRAMEWORK_VIEWWINDOW_H

#include "framework/Window.h"

class VDocument;

// VViewWindow is an MDI child showing a document (its parent), with a font of its own
// chosen from the Style menu and an optional link to another view. The document owns it.
class VViewWindow : public VWindow {
  public:
    VViewWindow() = default;
    ~VViewWindow() override;

    void OnActivate(int active) override;
    int OnMenuCommand(int id) override;
    void Draw(VRect& r) override;
    void Write(std::ostream& out) override;
    void SetClassIcon() override;
    void SetClassProc() override;
    void SetClass() override;
    void SetExStyle() override;
    void Create_Window(const char* title) override;

    virtual void Close();
    virtual void CreateToolBar();
    virtual void CreateStatusLine();
    virtual void SetStatusText(const char* text);
    virtual int ClosesDocument();
    virtual void CreateLink(VViewWindow* other);
    virtual int CanEndLink();
    virtual void OnLinkEnding();
    virtual void EndLink();
    virtual VViewWindow* GetLinkedWindow();
    virtual VFont* GetBaseFont();
    virtual void PrintMultipageImage();
    virtual void SetBoldFont();
    virtual void SetItalicFont();
    virtual void SetPlainFont();
    virtual void SetFontSize(int size);
    virtual void SetFontFace(int index, const char* name);
    virtual void SetFont();
    virtual void SetBaseFont();
    // Stores what the user has typed into the view and not yet committed (an entry in a
    // grid's cell editor) before a command, a save or a close acts on the document. True
    // when nothing was pending or it was stored; false when it was refused (the user has
    // been told why), and the command should not go on. The base view has nothing pending.
    virtual bool CommitEntry();
    // The view's printout as a series of pages, for the print preview: plans it for the
    // printer as it is set now and returns the number of pages, or 0 for a view that
    // prints as one picture (the default), which the preview shows through GetPicture.
    virtual int PlanPrintedPages();
    // Draws page `index` (from 0) of the last plan through the drawing port, which the
    // caller has bound to a context of the printer (technology printer).
    virtual void DrawPrintedPage(int index);

    // The position of fontFace in the Font popup (beyond the last item when absent).
    int FindFaceInFontMenu() const;
    VDocument* GetDocument();
    int GetFontSize() const { return fontSize; }
    const char* GetFontFace() const { return fontFace; }
    int IsBold() const { return bold; }
    int IsItalic() const { return italic; }
    int GetFontIndex() const { return fontIndex; }
    // The item of the Size popup that stands for the point size: IDM_SIZE_6 for 6 (and 7),
    // the next one for each two points more.
    static int FontSizeMenuItem(int pointSize);

  protected:
    int fontSize = 8;
    char fontFace[128] = "Arial";
    int bold = 0;
    int italic = 0;
    int fontIndex = 0;
    VFont* baseFont = nullptr;
    VViewWindow* linkedWindow = nullptr;
};

#endif
