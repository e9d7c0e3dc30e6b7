#ifndef TAVIK_FRAMEWORK_PROGRAMSTART_H
#define TAVIK_FRAMEWORK_PROGRAMSTART_H

// The common entry of the framework's programs. Only a program's WinMain includes this
// header: referring to the picture-button library's procedure records the import, so the
// system loads sheenctl.dll (whose entry point registers the class) before the program
// starts.

#include <windows.h>

#include <string>

#include "framework/App.h"
#include "pictbutton/PictButton.h"

// True when the picture-button class the dialog templates use is the one of sheenctl.dll.
inline bool PictButtonsAvailable() {
    WNDCLASSA pictButton{};
    return GetClassInfoA(GetModuleHandleA("sheenctl.dll"), kPictButtonClassName, &pictButton) &&
           pictButton.lpfnWndProc == VPictButtonProc;
}

// Runs `application` as the program's one application object, or says that the
// picture-button library is missing and returns 1. The command line is read again in wide
// characters (WinMain's 8-bit one cannot name every file) and handed on in UTF-8.
inline int StartProgram(VApp& application, HINSTANCE instance, LPSTR) {
    if (!PictButtonsAvailable()) {
        MessageBoxA(nullptr, "The picture-button library sheenctl.dll could not be loaded.",
                    "Tavik", MB_ICONSTOP | MB_OK);
        return 1;
    }
    TheApp = &application;
    const std::string arguments = CommandLineArguments();
    return FrameworkMain(instance, arguments.c_str());
}

#endif
