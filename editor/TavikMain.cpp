// The program tavik.exe: the editor's application object and the program's entry.
#include <windows.h>

#include "editor/MyApp.h"
#include "framework/ProgramStart.h"

namespace {

// The program's one application object, alive for the whole run.
MyApp application;

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    return StartProgram(application, instance, commandLine);
}
