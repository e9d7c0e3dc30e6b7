#ifndef TAVIK_FRAMEWORK_FRAMEWINDOW_H
#define TAVIK_FRAMEWORK_FRAMEWINDOW_H

// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include "framework/Window.h"

class VDocument;

// The open-file message: lParam is a path made by PostOpenFile, which the frame frees.
constexpr UINT kOpenFileMessage = WM_USER + 101;
// Posted by the frame to itself to delete documents closed during a message.
constexpr UINT kReleaseDocumentsMessage = WM_USER + 102;

// Posts the open-file message with a copy of `path` to `frame`.
void PostOpenFile(HWND frame, const char* path);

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
