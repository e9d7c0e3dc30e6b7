// The reading log: ZorLogWindow (its font) and ZorLogDoc (the always-open log document).
#include "editor/ZorLog.h"

#include <string>

#include "framework/Files.h"

namespace {

// The log's own font file, looked for only beside the program: a font file in whatever
// folder the program was started from is not taken into the system's font table.
std::string LogFontFile() {
    char program[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, program, sizeof program);
    return DirectoryOf(program) + "paupmon.fnt";
}

// Collects the first fixed-pitch family of the display (vertical ones, named with "@",
// left out) and whether "Courier New" is among the families.
struct FixedFaces {
    bool courierNew = false;
    char first[LF_FACESIZE] = "";
};

int CALLBACK NoteFixedFace(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM data) {
    FixedFaces& faces = *reinterpret_cast<FixedFaces*>(data);
    if (lstrcmpiA(font->lfFaceName, "Courier New") == 0) {
        faces.courierNew = true;
    }
    if (faces.first[0] == '\0' && (font->lfPitchAndFamily & 3) == FIXED_PITCH &&
        font->lfFaceName[0] != '@') {
        CopyText(faces.first, sizeof faces.first, font->lfFaceName);
    }
    return 1;
}

// "Courier New" when the display has it, else its first fixed-pitch family ("Courier New"
// again when it has none, and the system chooses).
std::string LogFace() {
    HDC screen = GetDC(nullptr);
    LOGFONTA all{};
    all.lfCharSet = DEFAULT_CHARSET;
    FixedFaces faces;
    EnumFontFamiliesExA(screen, &all, NoteFixedFace, reinterpret_cast<LPARAM>(&faces), 0);
    ReleaseDC(nullptr, screen);
    return faces.courierNew || faces.first[0] == '\0' ? std::string("Courier New")
                                                      : std::string(faces.first);
}

// Tells every top-level window that the system's fonts changed, without waiting on a
// window that does not answer.
void AnnounceFontChange() {
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(HWND_BROADCAST, WM_FONTCHANGE, 0, 0, SMTO_ABORTIFHUNG, 1000, &ignored);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// ZorLogWindow

// A read-only text window that inserts its text with line-end conversion (raw off).
ZorLogWindow::ZorLogWindow() : VTextWindow(1) {
    SetRaw(false);
}

// Stops the reading log writing here, and takes the log's font file out of the system's
// fonts again when this window added it.
ZorLogWindow::~ZorLogWindow() {
    if (Log.GetSink() == this) {
        Log.SetSink(nullptr);
    }
    if (addedFontFile[0] != '\0') {
        RemoveFontResourceA(addedFontFile);
        AnnounceFontChange();
        addedFontFile[0] = '\0';
    }
}

void ZorLogWindow::SendReadingLogHere() {
    Log.SetSink(this);
}

void ZorLogWindow::WriteLogText(const char* text, std::size_t length) {
    CollectLogText(text, length);
}

// Chooses the log's font before the window is made: "PAUPMonaco" at 9 points when the font
// file paupmon.fnt beside the program can be added to the system's fonts (no face of the
// Font menu is ticked for it, as the menu was built before), otherwise "Courier New" (or
// the first fixed-pitch face where there is no Courier New) at 9 points, ticked in the Font menu
// when the menu has it. Never bold or italic.
void ZorLogWindow::SetBaseFont() {
    const std::string fontFile = LogFontFile();
    if (addedFontFile[0] == '\0' && FileExists(fontFile.c_str()) &&
        AddFontResourceA(fontFile.c_str()) > 0) {
        CopyText(addedFontFile, sizeof addedFontFile, fontFile.c_str());
        AnnounceFontChange();
    }
    fontSize = 9;
    if (addedFontFile[0] != '\0') {
        CopyText(fontFace, sizeof fontFace, "PAUPMonaco");
        fontIndex = FontCount;
    } else {
        // A system without "Courier New" (Wine's, for one) would otherwise give the log a
        // proportional face, which breaks the reader's indented lines.
        CopyText(fontFace, sizeof fontFace, LogFace().c_str());
        fontIndex = FindFaceInFontMenu();
    }
    bold = 0;
    italic = 0;
    SetFont();
}

// ---------------------------------------------------------------------------------------
// ZorLogDoc

ZorLogDoc::~ZorLogDoc() = default;

// The log never asks to be saved.
int ZorLogDoc::CanClose() {
    return 1;
}

// Makes the log window "Log" (read-only, raw off, without a close box), lists it as this
// document's view and sends the reading log there. Returns 0.
int ZorLogDoc::New() {
    ZorLogWindow* window = new ZorLogWindow;
    window->SetCloseable(0);
    VDocument::New(window);
    window->Create("Log");
    window->SendReadingLogHere();
    return 0;
}

// 0: closing the log's window never closes the log (the program's end does).
int ZorLogDoc::DoesViewCloseDoc() {
    return 0;
}

ZorLogWindow* ZorLogDoc::GetLogWindow() {
    return dynamic_cast<ZorLogWindow*>(GetFirstView());
}

void ZorLogDoc::ShowNewestLines() {
    ZorLogWindow* window = GetLogWindow();
    if (window == nullptr || window->GetHandle() == nullptr) {
        return;
    }
    window->FlushReadingLog(true);
    if (_hWndMDIClient != nullptr) {
        if (IsIconic(window->GetHandle())) {
            SendMessageA(_hWndMDIClient, WM_MDIRESTORE,
                         reinterpret_cast<WPARAM>(window->GetHandle()), 0);
        }
        SendMessageA(_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(window->GetHandle()),
                     0);
    }
    HWND text = window->GetEditWindow();
    if (text != nullptr) {
        const LRESULT length = GetWindowTextLengthA(text);
        SendMessageA(text, EM_SETSEL, static_cast<WPARAM>(length), length);
        SendMessageA(text, EM_SCROLLCARET, 0, 0);
    }
}
