// The program tavik.exe: the editor's application object and the program's entry.
#include <windows.h>

#include "editor/MyApp.h"
#include "pictbutton/PictButton.h"

namespace {

// The program's one application object, alive for the whole run.
MyApp application;

// True when the picture-button class the dialog templates use is the one of sheenctl.dll.
// Referring to the library's procedure here also records the import, so the system loads
// the library (whose entry point registers the class) before the program starts.
bool PictButtonsAvailable() {
    WNDCLASSA pictButton{};
    return GetClassInfoA(GetModuleHandleA("sheenctl.dll"), kPictButtonClassName, &pictButton) &&
           pictButton.lpfnWndProc == VPictButtonProc;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    if (!PictButtonsAvailable()) {
        MessageBoxA(nullptr, "The picture-button library sheenctl.dll could not be loaded.",
                    "Tavik", MB_ICONSTOP | MB_OK);
        return 1;
    }
    TheApp = &application;
    return FrameworkMain(instance, commandLine);
}
