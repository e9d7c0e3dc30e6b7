// MyApp: the editor's application object, its start-up and its preferences dialog.
#include "editor/MyApp.h"

#include <shellapi.h>

#include <cstring>

#include "editor/TavikFrame.h"
#include "editor/ZorLog.h"
#include "formats/ProgramInfo.h"
#include "framework/Bars.h"
#include "framework/Dialog.h"
#include "framework/Handles.h"
#include "framework/WWWHelp.h"
#include "resources/resource.h"

const char kLogNotice[] =
    "This is the reading log: what is read from each file, and every error met, appears here.";

namespace {

// The browser's icon for the preferences dialog, worked out once per run and destroyed
// at its end.
class BrowserIcon {
  public:
    BrowserIcon() = default;
    BrowserIcon(const BrowserIcon&) = delete;
    BrowserIcon& operator=(const BrowserIcon&) = delete;
    ~BrowserIcon() {
        if (icon != nullptr) {
            DestroyIcon(icon);
        }
    }

    // The first icon of the browser's program file (null when there is none).
    HICON Get() {
        if (!looked) {
            looked = true;
            char path[MAX_PATH] = "";
            BrowserProgramPath(Help.browserCommand, path, sizeof path);
            if (path[0] != '\0') {
                HICON found = ExtractIconA(_hInst, path, 0);
                // ExtractIcon answers 1 for a file that is no program, icon or library.
                if (reinterpret_cast<UINT_PTR>(found) > 1) {
                    icon = found;
                }
            }
        }
        return icon;
    }

  private:
    bool looked = false;
    HICON icon = nullptr;
};

BrowserIcon browserIcon;

}  // namespace

void BrowserProgramPath(const char* command, char* out, std::size_t size) {
    if (out == nullptr || size == 0) {
        return;
    }
    const char* start = command != nullptr ? command : "";
    while (*start == '"') {
        ++start;
    }
    CopyText(out, size, start);
    char* quote = std::strrchr(out, '"');
    if (quote != nullptr) {
        *quote = '\0';
    }
}

MyApp::~MyApp() = default;

// The application's title becomes "Tavik" and its frame a TavikFrame.
VFrameWindow* MyApp::CreateFrameWindow() {
    SetTitle("Tavik");
    return new TavikFrame;
}

// Hands the program's version (from its version resource) to the writers, which name it in
// the files they make, then builds the framework's application (frame, menus, recent
// files, fonts), the tooltips, and the reading log: a log document whose window starts
// with the program's name and a notice, each followed by an empty line, and is the active
// window.
void MyApp::Create() {
    SetProgramVersionText(GetVersionString());
    VApp::Create();
    RegisterTips();
    ZorLogDoc* logDoc = new ZorLogDoc;
    logDoc->New();
    if (mainWindow != nullptr) {
        mainWindow->NewWindow(logDoc);
    }
    ZorLogWindow* window = logDoc->GetLogWindow();
    if (window == nullptr) {
        return;
    }
    *window << "Tavik" << '\n' << '\n' << kLogNotice << '\n' << '\n';
    window->SetSelection(0, 0);
    window->OnActivate(1);
}

// The framework's defaults and pictures shown in the web browser.
void MyApp::SetDefaultPreferences() {
    VApp::SetDefaultPreferences();
    prefs.SetIntPreference("Viewers", "Browser", 1, 1);
}

// Runs dialog 199: how pictures are shown, in the default web browser (with the browser's
// icon beside it) or with the associated program. OK stores the choice; Cancel changes
// nothing.
void MyApp::EditPreferences() {
    VDialog* preferences = Create_Dialog(IDD_PREFERENCES);
    if (preferences == nullptr || preferences->GetHandle() == nullptr) {
        DestroyDialog();
        return;
    }
    const int browser = prefs.GetIntPreference("Viewers", "Browser", 1);
    preferences->CheckRadioButton(IDC_PREFS_BROWSER, IDC_PREFS_ASSOCIATED,
                                  browser == 0 ? IDC_PREFS_ASSOCIATED : IDC_PREFS_BROWSER);
    HICON icon = browserIcon.Get();
    if (icon != nullptr) {
        preferences->SetIcon(IDC_PREFS_BROWSER_ICON, icon);
    }
    ShowWindow(preferences->GetHandle(), SW_SHOW);
    int hit = 0;
    do {
        hit = DialogItemHit();
    } while (hit != IDOK && hit != IDCANCEL);
    if (hit == IDOK) {
        const int useBrowser = preferences->GetItemState(IDC_PREFS_BROWSER) != 0 ? 1 : 0;
        prefs.SetIntPreference("Viewers", "Browser", useBrowser, 1);
    }
    DestroyDialog();
}
