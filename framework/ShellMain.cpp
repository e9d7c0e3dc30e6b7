// The shell program tavikshell.exe: the framework's application on its own, with a
// plain-text document, so that the shell opens, shows, saves and closes files. The
// framework's end-to-end tests start it; the editor's program is editor/TavikMain.cpp.
#include <windows.h>

#include <sstream>
#include <string>

#include "framework/App.h"
#include "framework/Document.h"
#include "framework/Files.h"
#include "framework/FrameWindow.h"
#include "framework/ProgramStart.h"
#include "framework/ViewWindow.h"
#include "framework/WideFiles.h"

namespace {

// ShellDoc holds the text of one file and writes it back unchanged.
class ShellDoc : public VDocument {
  public:
    using VDocument::New;
    using VDocument::Open;

    // A new document with one line of text in a view titled "Untitled".
    int New() override {
        text = "Tavik\n";
        return ShowIn("Untitled");
    }

    // Reads the whole file; a missing file opens nothing.
    int OpenPath(const std::wstring& path) override {
        FileInput in;
        std::string reason;
        if (!in.Open(path, reason)) {
            std::string message = "Could not open \"" + AnsiOf(path) + "\": " + reason + ".";
            Message(kMessageError, message.c_str());
            return 1;
        }
        std::ostringstream contents;
        contents << in.rdbuf();
        text = contents.str();
        SetFilePath(path);
        NoteFileOnDisk();
        ShowIn(NameOf(GetFileName()));
        AddToFileList();
        return 0;
    }

    int Write(std::ostream& out) override {
        out << text;
        return out ? 1 : 0;
    }

    const std::string& Text() const { return text; }

  private:
    int ShowIn(const char* title);

    std::string text;
};

// ShellView shows the first lines of its document's text.
class ShellView : public VViewWindow {
  public:
    void Draw(VRect& r) override {
        ShellDoc* document = dynamic_cast<ShellDoc*>(GetDocument());
        if (document == nullptr) {
            return;
        }
        Port.Black();
        if (baseFont != nullptr) {
            Port.SelectAFont(baseFont);
        }
        const int lineHeight = Port.FontHeight() * 3 / 2 + 1;
        std::istringstream lines(document->Text());
        std::string line;
        VRect row(r.left + 6, r.top + 4, r.right - 6, r.top + 4 + lineHeight);
        while (std::getline(lines, line) && row.top < r.bottom) {
            Port.DrawString(row, line.c_str(), 'l', 0);
            row.Offset(0, lineHeight);
        }
    }
};

int ShellDoc::ShowIn(const char* title) {
    ShellView* view = new ShellView;
    view->SetParent(this);
    view->Create(title);
    views.Add(view);
    view->OnActivate(1);
    return 0;
}

// ShellFrame makes shell documents.
class ShellFrame : public VFrameWindow {
  public:
    VDocument* GetNewDoc() override { return new ShellDoc; }
};

// ShellApp is the shell's application object: the frame "Tavik" with shell documents.
class ShellApp : public VApp {
  public:
    VFrameWindow* CreateFrameWindow() override {
        SetTitle("Tavik");
        return new ShellFrame;
    }
};

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    static ShellApp application;
    return StartProgram(application, instance, commandLine);
}
