#ifndef TAVIK_EDITOR_MYAPP_H
#define TAVIK_EDITOR_MYAPP_H

#include <cstddef>
#include <string>

#include "framework/App.h"

// MyApp is the editor's application object: it makes the frame "Tavik" (a TavikFrame),
// opens the reading log at start-up and keeps the editor's one preference, how pictures
// are shown ("Viewers"/"Browser": 1 in the default web browser, 0 with the program
// associated with their file type). The program has one instance for its whole run.
class MyApp : public VApp {
  public:
    MyApp() = default;
    ~MyApp() override;

    VFrameWindow* CreateFrameWindow() override;
    void Create() override;
    void SetDefaultPreferences() override;
    void EditPreferences() override;
};

// The notice the reading log starts with, below the program's name.
extern const char kLogNotice[];

// The browser's program file in a browser command (Help.browserCommand): leading double quotes
// skipped, the rest cut at its last double quote (a command without quotes stays whole). Writes at
// most size - 1 characters into `out`.
void BrowserProgramPath(const char* command, char* out, std::size_t size);

#endif
