#ifndef TAVIK_EDITOR_ZORLOG_H
#define TAVIK_EDITOR_ZORLOG_H

#include "framework/TextWindow.h"
#include "nexus/ReadingLog.h"

// The reading log: a document open for the whole run with one read-only text window, to
// which opening, importing and parsing write their progress and errors through the core's
// `Log` stream (nexus/ReadingLog.h).

// ZorLogWindow is the log's text window. It shows the log in "PAUPMonaco" when the font
// file paupmon.fnt beside the program can be added to the system's fonts, else in "Courier
// New" (or another fixed-pitch face where that is missing), 9 points. The log document owns it.
class ZorLogWindow : public VTextWindow, public LogSink {
  public:
    ZorLogWindow();
    ~ZorLogWindow() override;

    void SetBaseFont() override;
    // Makes this window the sink of the reading log `Log` until it is deleted or another
    // sink is set; the log's text then appears here whole lines at a time.
    void SendReadingLogHere();
    void WriteLogText(const char* text, std::size_t length) override;

  private:
    // The font file this window added to the system's fonts ("" when none), removed again
    // when the window goes.
    char addedFontFile[MAX_PATH] = "";
};

// ZorLogDoc is the log document: it never asks to be saved and never keeps the program
// from ending. Its one view is a ZorLogWindow titled "Log", which the user cannot close.
class ZorLogDoc : public VTextDoc {
  public:
    ZorLogDoc() = default;
    ~ZorLogDoc() override;

    using VTextDoc::New;
    int CanClose() override;
    int New() override;
    // The log stays open until the program ends: File > Close (and its accelerator) does
    // nothing while the log is the active window.
    int DoesViewCloseDoc() override;

    // The log window made by New (null before).
    ZorLogWindow* GetLogWindow();
    // Brings the log window to the front with its newest lines (all written so far) in
    // view, so that the user sees why something failed.
    void ShowNewestLines();
};

#endif
