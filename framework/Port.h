#ifndef TAVIK_FRAMEWORK_PORT_H
#define TAVIK_FRAMEWORK_PORT_H

#include <windows.h>

#include <string>

#include "framework/FrameworkState.h"
#include "framework/Handles.h"
#include "framework/Point.h"

// The drawing port and its companions: VRect, the font description VFontRec, the shared
// VFont, and VPort, through which all drawing of the program goes. VPort's drawing and
// font operations live in Port.cpp, its printer, print-job and picture operations in
// Printing.cpp.

// Where the port is drawing: the screen, a printer page or a recorded picture.
enum Technology { kDisplay = 0, kPrinter = 1, kMetafile = 2 };
// Opaque draws text backgrounds and copies pens; transparent leaves the background and
// combines lines with what is there (R2_MASKPEN).
enum Mode { kOpaque = 0, kTransparent = 1 };

// Which pages the user chose in the print dialog.
enum PageChoice { kAllPages = 0, kPageNumbers = 1, kSelectionOnly = 2 };

// VRect is the framework's rectangle in device units (left and top inside, right and
// bottom outside, as in Win32).
class VRect : public VObject {
  public:
    VRect() = default;
    VRect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}
    VRect(const POINT& a, const POINT& b) { Load(a, b); }

    virtual void Load(int l, int t, int r, int b);
    virtual void Load(const POINT& a, const POINT& b);
    virtual void Load(const VPoint& a, const VPoint& b);
    virtual int GetLeft() const { return left; }
    virtual int GetTop() const { return top; }
    virtual int GetRight() const { return right; }
    virtual int GetBottom() const { return bottom; }
    virtual int GetWidth() const { return right - left; }
    virtual int GetHeight() const { return bottom - top; }
    virtual void SetLeft(int value) { left = value; }
    virtual void SetRight(int value) { right = value; }
    virtual void SetTop(int value) { top = value; }
    virtual void SetBottom(int value) { bottom = value; }
    virtual RECT GetRectTool() const;
    virtual void Inset(int dx, int dy);
    virtual void Offset(int dx, int dy);
    virtual int PtInRect(POINT point) const;
    virtual void SetRect(const VRect& other);
    virtual void SetRect(const RECT& other);

    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// VFontRec is a font description alone: face, point size and style flags.
struct VFontRec {
    char face[128] = "";
    int pointSize = 0;
    int bold = 0;
    int italic = 0;
    int underline = 0;
};

// VFont is one font of the port: its description and the handles made from it for the
// screen and (on demand) for the printer. It owns both handles. The port owns every VFont.
class VFont : public VObject {
  public:
    VFont() = default;
    VFont(const VFont&) = delete;
    VFont& operator=(const VFont&) = delete;
    ~VFont() override;

    void SetFontRec(const VFontRec& description);
    bool SameFontRec(const VFontRec& description) const;
    void Create(Technology technology);
    HFONT GetFontHandle(Technology technology) const;
    const VFontRec& GetFontRec() const { return rec; }

    VFontRec rec;
    HFONT screenFont = nullptr;
    HFONT printerFont = nullptr;
    int printerAveWidth = 0;
    int printerAscent = 0;
    VFont* next = nullptr;
};

// VPort binds to one device context at a time (display, printer or metafile), keeps the
// current pen, brush, colour and font, converts points to pixels and measures text on the
// right device. It also owns the printer settings, runs print jobs with a cancel box and
// records pictures. There is one port, `Port`, for the whole run.
class VPort : public VObject {
  public:
    VPort() = default;
    VPort(const VPort&) = delete;
    VPort& operator=(const VPort&) = delete;
    ~VPort() override;

    virtual void BeginGroup() {}
    virtual void EndGroup() {}

    // Binding.
    int Initialise();
    void SetPort(HDC dc, HWND window, Technology technology);
    void SavePort();
    void RestorePort();
    void SetMode(Mode newMode);
    HDC GetDC() const { return dc; }
    HWND GetWindow() const { return window; }
    Technology GetTechnology() const { return technology; }

    // Colours and pens.
    void Black();
    void Blue();
    void Red();
    void White();
    void LtGray();
    void SetPenWidth(int width, int inPoints);
    void WidePen(int width);
    void Dotted();
    COLORREF GetColour() const { return colour; }
    int GetPenWidth() const { return penWidth; }

    // Shapes and text.
    void DrawLine(POINT a, POINT b);
    void FrameRect(const VRect& r);
    void FrameOval(const VRect& r);
    void PaintRect(const VRect& r);
    void PaintOval(const VRect& r);
    void EraseRect(const VRect& r);
    void DrawString(const VRect& r, const char* text, char align, int grey);
    void DrawTextA(const VRect& r, const char* text, int length, char align, int grey);
    int TextWidth(const char* text, int length);
    int FontHeight() const;
    int FontAscent();
    int MaxCharWidth();
    int AveCharWidth();
    void GetTextMetricsA();
    const TEXTMETRICA& GetMetrics() const { return metrics; }
    double PixelsPerPt(Technology which) const;

    // Fonts.
    static void GetFontRec(const char* description, VFontRec& out);
    VFont* ParseFont(const char* description);
    VFont* GetFont(const char* face, int size, int bold, int italic, int underline);
    VFont* FindFont(const VFontRec& description) const;
    VFont* FindOrMakeFont(const VFontRec& rec);
    HFONT FindFontFromHandle(HFONT handle) const;
    void SelectAFont(VFont* font);
    VFont* GetCurrentFont() const { return currentFont; }

    // Printing (Printing.cpp).
    int GetPrinterInfo(int ask);
    HDC GetPrinterIC() const;
    void PrinterSetup();
    void PrintingRect(VRect& r) const;
    void PhysPageRect(VRect& r) const;
    int StartDocA(const char* name, int first, int last, int offerSelection = 0);
    int StartPage();
    int EndPage();
    void EndDoc();
    void AbortPrinting();
    int HasPrinter() const { return printerNames != nullptr; }
    int GetPrinterResolution() const { return printerResolution; }
    int GetScreenResolution() const { return screenResolution; }
    int GetFirstPage() const { return firstPage; }
    int GetLastPage() const { return lastPage; }
    // What the print dialog of the running (or last) job was answered with: all pages, the
    // page numbers from GetFirstPage to GetLastPage, or the selection.
    PageChoice GetPageChoice() const { return pageChoice; }
    const char* GetPrinterDevice() const { return deviceName; }
    // A file the next jobs are written to instead of the printer's queue (null: the queue).
    // Used for printing to a file and by tests that look at the PostScript.
    void SetPrintToFile(const char* path);
    // Set by the cancel box; read by AbortProc and EndPage.
    // Shows "Page n of m" in the job's cancel box and handles the messages waiting (the
    // box's Cancel among them); false once the user has cancelled the job.
    bool ShowPrintingPage(int page, int pages);
    void SetCancelled(int value) { cancelled = value; }
    int IsCancelled() const { return cancelled; }
    HWND GetCancelBox() const { return cancelBox; }

    // Pictures (Printing.cpp).
    void CreateMetafile(int pages);
    void CopyMetafileToClipboard(int close, int pages);
    bool SaveMetafileToDisk(const char* path, int enhanced, int pages);
    bool SaveMetafileToDisk(const std::wstring& path, int enhanced, int pages);
    void GetPicture(HMETAFILE& metafile);

    // For tests: pretends the printer has this resolution and page size (pixels).
    void SetPrinterMetricsForTest(int resolution, int pageWidth, int pageHeight);

  private:
    // Make `pen` or `brush` the current one (selected when a context is bound); the one
    // replaced is deleted unless it is a stock object. `stock`: the new one is a stock
    // object, never deleted.
    void ReplacePen(HPEN pen, bool stock);
    void ReplaceBrush(HBRUSH brush, bool stock);
    void SetColour(COLORREF value, int stockBrush);
    HDC MeasuringDC(OwnedDC& owner) const;
    void MeasurePrinterFont(VFont* font);
    void ReportEscapeError(const char* format, int result);

    VFont* fonts = nullptr;
    Technology technology = kDisplay;
    Mode mode = kOpaque;
    HDC dc = nullptr;
    HWND window = nullptr;
    HDC savedDC = nullptr;
    HWND savedWindow = nullptr;
    Technology savedTechnology = kDisplay;
    int penWidth = 1;
    int screenResolution = 96;
    HPEN pen = nullptr;
    bool penIsStock = true;
    HBRUSH brush = nullptr;
    bool brushIsStock = true;
    COLORREF colour = RGB(0, 0, 0);
    VFont* currentFont = nullptr;
    TEXTMETRICA metrics{};
    HGLOBAL printerMode = nullptr;
    HGLOBAL printerNames = nullptr;
    HDC jobDC = nullptr;
    int pageWidth = 0;
    int pageHeight = 0;
    int printerResolution = 300;
    char jobName[32] = "";
    char deviceName[32] = "";
    char portName[32] = "";
    char driverName[32] = "";
    int firstPage = 1;
    int lastPage = 1;
    PageChoice pageChoice = kAllPages;
    int picturePages = 1;
    int cancelled = 0;
    HWND cancelBox = nullptr;
    HDC pictureDC = nullptr;
    char printToFile[MAX_PATH] = "";
};

extern VPort Port;

// Rounds points to device pixels at `dotsPerInch` (a 10-point font is 13 pixels at 96).
int PointsToPixels(int points, int dotsPerInch);

// Dialog and abort procedures of printing (Printing.cpp).
UINT_PTR CALLBACK PrintHookProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK PrintDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK AbortProc(HDC dc, int error);
// Moves `dialog` so that it is centred across `owner` with a third of the free height above.
void PlaceOverOwner(HWND dialog, HWND owner);

#endif
