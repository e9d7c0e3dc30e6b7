#ifndef TAVIK_FRAMEWORK_TEXTWINDOW_H
#define TAVIK_FRAMEWORK_TEXTWINDOW_H

// The framework's text windows: MDI child views around a multi-line edit control.
//
// A text window of one's own (an editable note, a report):
//
//     VTextBaseDoc* document = new MyTextDoc;     // a VTextBaseDoc subclass
//     VTextWindow* view = new VTextWindow;        // or set readOnly with the constructor
//     document->New(view);                        // parents and lists the view
//     view->Create("Notes");                      // window, edit control, status line
//     frame->NewWindow(document);
//     *view << "Taxon " << 3 << '\n';             // stream-like output, always at the end
//
// A log: a VTextDoc makes a read-only VTextWindow titled "Log". Text handed in pieces to
// its CollectLogText appears in it whole lines at a time, as soon as the message loop runs
// again (or FlushReadingLog is called); the editor's log window passes the reading log on
// so:
//
//     VTextDoc* logDoc = new VTextDoc;
//     logDoc->New();
//     frame->NewWindow(logDoc);
//     logDoc->GetTextWindow()->CollectLogText(piece, length);

#include <cstddef>
#include <iosfwd>
#include <sstream>
#include <string>

#include "framework/Document.h"
#include "framework/ViewWindow.h"

// A write that would bring the content to 30000 characters first drops the oldest whole
// lines, at least 2048 characters of them.
constexpr int kTextTrimAt = 30000;
constexpr int kTextTrimBy = 2048;
// The most a text window's control holds.
constexpr int kTextLimit = 32767;

// The tab size offered and returned by the font-and-tabs dialog, and its font record.
extern int Tabs;
extern CHOOSEFONTA cf;

// Writes the current local date and time in the 24-character form "Thu Dec 17 13:25:57
// 2026" (no line end) into `buffer`, which must hold 25 characters; the ints are not used.
// Returns `buffer`.
char* DayTimeStr(char* buffer, int unused1 = 0, int unused2 = 0);

// Expands the tabs of `line` to spaces, with a tab stop every `tabSize` characters.
std::string ExpandTabs(const std::string& line, int tabSize);

// VTextBase is an editable or read-only text view on a multi-line edit control, with the
// Edit-menu commands, a font-and-tab-size dialog, printing with a page header and saving
// of its lines. Its document (the parent) owns it; the edit control is its child.
class VTextBase : public VViewWindow {
  public:
    VTextBase() = default;
    explicit VTextBase(int isReadOnly) : readOnly(isReadOnly) {}
    ~VTextBase() override;

    int CanClose() override;
    void Create(const char* title) override;
    void OnActivate(int active) override;
    void OnControlNotification(int code) override;
    int OnMenuCommand(int id) override;
    void OnSize(int width, int height) override;
    void Draw(VRect& r) override;
    void Print() override;
    void Write(std::ostream& out) override;
    void MaintainCursor() override;
    void MaintainMenu(HMENU menu) override;
    void OnFocus() override;
    void SetExStyle() override;
    void SetFont() override;
    virtual void PageHeader(VRect& r, int page);

    virtual void SetSelection(int start, int end);
    virtual char* GetText();
    virtual int GetTextLength();
    virtual void SetText(const char* text);
    virtual void Clear() = 0;
    virtual void SetDirty(int dirty);
    virtual void SetFontAndTabs();

    HWND GetEditWindow() const { return editWindow; }
    int IsReadOnly() const { return readOnly; }
    void SetReadOnly(int value) { readOnly = value; }
    int GetTabSize() const { return tabSize; }

  protected:
    // Insets the edit control's formatting rectangle 5 pixels across and 2 down.
    void InsetFormatting();
    // Sets a tab stop every tabSize average character widths.
    void ApplyTabStops();

    HWND editWindow = nullptr;
    int readOnly = 0;
    BYTE tabSize = 8;
};

class VTextWindow;

// TextWindowLogSink collects the text a log writes to a text window up to each line feed
// and hands whole lines to the window, so that the pieces one `<<` after another makes
// form one line. Lines are written in batches (see WriteLogText). The window owns it.
class TextWindowLogSink {
  public:
    explicit TextWindowLogSink(VTextWindow& target) : window(target) {}
    void WriteLogText(const char* text, std::size_t length);
    // Writes the whole lines collected so far.
    void FlushLines();
    // Writes the whole lines and the piece of a line after the last line feed.
    void Flush();

  private:
    VTextWindow& window;
    std::string ready;
    std::string pending;
};

// VTextWindow is a text view with stream-like output for logs: every write lands at the
// end, and the oldest text is dropped as the content nears the edit control's capacity.
class VTextWindow : public VTextBase {
  public:
    VTextWindow() : logSink(*this) {}
    explicit VTextWindow(int isReadOnly) : VTextBase(isReadOnly), logSink(*this) {}
    ~VTextWindow() override;

    void Create(const char* title) override;
    void OnActivate(int active) override;
    void Copy() override;
    void SetClassIcon() override;
    void SetClass() override;
    void Clear() override;

    virtual void SetRaw(bool value);
    virtual void WriteText(const char* text);
    virtual void WriteStream(std::ostringstream& stream);

    VTextWindow& operator<<(const char* text);
    VTextWindow& operator<<(char c);
    VTextWindow& operator<<(int value);
    VTextWindow& operator<<(long value);
    VTextWindow& operator<<(float value);
    VTextWindow& operator<<(double value);

    // Takes a piece of log text; its whole lines are written (see TextWindowLogSink).
    void CollectLogText(const char* text, std::size_t length);
    // Writes what the reading log collected: the whole lines, and with `partLine` also the
    // piece of a line not yet ended. The lines appear by themselves once the message loop
    // runs (or a batch is full); this is for callers that read the text at once.
    void FlushReadingLog(bool partLine);
    bool IsRaw() const { return raw; }

  protected:
    bool raw = false;
    TextWindowLogSink logSink;

  private:
    // `text` as it goes into the control: as it is when raw or without a line feed, else
    // its non-empty lines each ended with CR LF.
    std::string ControlText(const char* text) const;
    // Makes room for `incoming` characters by removing the oldest whole lines.
    void DropOldestLines(std::size_t incoming);
};

// VTextBaseDoc is a document whose content is the text of its first view.
class VTextBaseDoc : public VDocument {
  public:
    int CanClose() override;
    int Write(std::ostream& out) override;

    virtual char* GetText();
    virtual void SetSelection(int start, int end);

    // The first view as a text view (null when it has none).
    VTextBase* GetTextView();
};

// VTextDoc is the document of a read-only VTextWindow titled "Log".
class VTextDoc : public VTextBaseDoc {
  public:
    using VDocument::New;
    int New() override;

    // The log window made by New (null before).
    VTextWindow* GetTextWindow();
};

// The hook of the font-and-tabs dialog: places it, shows and checks the tab size.
UINT_PTR CALLBACK FontTabHookProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

#endif
