#ifndef TAVIK_FRAMEWORK_FRAMEWINDOW_H
#define TAVIK_FRAMEWORK_FRAMEWINDOW_H

// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <string>

#include "framework/Window.h"

class VDocument;

// The open-file message: lParam is a wide path made by PostOpenFile, which the frame frees.
constexpr UINT kOpenFileMessage = WM_USER + 101;
// Posted by the frame to itself to delete documents closed during a message.
constexpr UINT kReleaseDocumentsMessage = WM_USER + 102;
// Posted by the frame to itself when a view or the program became active: the current
// document looks whether another program changed its file.
constexpr UINT kCheckFileOnDiskMessage = WM_USER + 104;

// Posts the open-file message with a copy of `path` to `frame` (a path in the Windows
// character set, or a wide one).
void PostOpenFile(HWND frame, const char* path);
void PostOpenFile(HWND frame, const std::wstring& path);

// VFrameWindow is the MDI frame: it owns the list of open documents, runs the document
// commands that need no view, lays out its status and tool bars, shows menu hints and
// saves the window placement at shut-down.
class VFrameWindow : public VWindow {
  public:
    VFrameWindow() = default;
    ~VFrameWindow() override;

    int OnMenuCommand(int id) override;
    void OnSize(int width, int height) override;
    void Draw(VRect& r) override;
    void SetClassIcon() override;
    void SetClassMenu() override;
    void SetClassProc() override;
    void SetClass() override;
    void Create_Window(const char* title) override;

    virtual HMENU GetMenu();
    virtual VDocument* GetNewDoc();
    virtual VDocument* GetCurrentDoc();
    virtual void SetCurrentDoc(VDocument* document);
    virtual void LogDoc();
    virtual void NewDoc();
    virtual void OpenDoc(int unused);
    virtual void OpenFromDropEvent(const char* path);
    virtual void DeleteDoc(VDocument* document);
    virtual void CloseDoc();
    virtual void NewDocMenu();
    virtual void NewWindow(VDocument* document);
    virtual void EnableStyleMenu(int enable);
    virtual void SetMaxDocs(int limit);
    virtual int CloseDown();
    virtual void OnMenuSelect(int item, int isCommand);
    virtual const char* MenuHint(int id);
    virtual void CreateToolBar();
    virtual void OnActivateApp(int active);
    virtual void SetStatusText(const char* text);
    virtual void BeforePreview();
    virtual void AfterPreview();
    // Opens the file `path` in a new document as OpenFromDropEvent does (which comes here
    // with its path widened); drops, recent files and the command line use it.
    virtual void OpenFilePath(const std::wstring& path);
    // Reads `document`'s file again into a new document whose window takes the old one's
    // place; the old document closes only once the new one has opened, so that a file
    // that no longer reads leaves the document as it was.
    virtual void ReloadDocument(VDocument* document);

    // Asks, a moment later (posted), whether the current document's file was changed by
    // another program (VDocument::OfferReloadIfChanged).
    void CheckFileOnDiskSoon();

    // The frame's own handling of its window's messages (FrameWndProc).
    // Makes the document of the active view `child` (when it has one) the current one.
    void FollowActiveView(HWND child);
    // Lays the frame out for its client size now (WM_SIZE).
    void LayOutForPresentSize();
    // Turns WM_MENUSELECT into OnMenuSelect: the menu closing gives (-1, 1), a popup
    // (its position, 0), a command (its id, 1); separators and the system menu nothing.
    void MenuSelectMessage(WPARAM wParam, LPARAM lParam);
    // Opens the dropped files, at most as many as the application keeps open, following
    // shell links to their targets, and releases the drop.
    void OpenDroppedFiles(HDROP drop);

    VList& GetDocuments() { return documents; }
    // Deletes the documents closed so far (they are kept until their messages are done).
    void ReleaseClosedDocuments();
    // The menu bar's popup at `position`, counted one further while the active view is
    // maximised (its system menu then stands first).
    HMENU FramePopup(int position);

  protected:
    // Removes `document` from the list and keeps it for deletion once the current
    // message is done (its views may still be on the call stack).
    void RetireDocument(VDocument* document);
    // Greys the document commands once no document is left.
    void NoDocumentMenu();

    VList documents;
    VDocument* currentDoc = nullptr;
    int docCount = 0;
    int maxDocs = 0x7FFFFFFF;
    int previewMaximised = 0;
    HMENU previewMenu = nullptr;
    char menuHint[128] = "";
    VList closedDocuments;
};

#endif
