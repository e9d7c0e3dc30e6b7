#ifndef TAVIK_EDITOR_TAVIKFRAME_H
#define TAVIK_EDITOR_TAVIKFRAME_H

#include <string>
#include <vector>

#include "framework/FrameWindow.h"

// TavikFrame is the editor's MDI frame "Tavik": it makes matrix documents (TavikDoc) for
// every way the framework opens one, runs the two import commands of the File menu and
// gives the status-bar hints of the editor's commands. It owns the documents (through the
// framework's list).
class TavikFrame : public VFrameWindow {
  public:
    TavikFrame() = default;
    ~TavikFrame() override;

    int OnMenuCommand(int id) override;
    VDocument* GetNewDoc() override;
    const char* MenuHint(int id) override;
    // Opens `path` with repairs in a new matrix document (as Open with Repairs does for a
    // file the user picks). 0 when it opened.
    int OpenWithRepairs(const char* path);
    int OpenWithRepairs(const std::wstring& path);
};

// The status-bar hint of an editor command, or null for an id the editor gives none.
const char* EditorMenuHint(int id);
// The ids of the commands the editor gives its own hint, in the order of its table.
std::vector<int> EditorMenuHintIds();

#endif
