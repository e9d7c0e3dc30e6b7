#ifndef TAVIK_EDITOR_CHARACTERDIALOG_H
#define TAVIK_EDITOR_CHARACTERDIALOG_H

#include "framework/TabDialog.h"

class NEXUSReaderFile;

// CharacterDialog is the "Character Properties" dialog (131): the characters list beside
// a tab control with the pages "Character", "States", "Notes" and "Picture" (templates
// 132-135). The matrix view runs it (TavikView::DoCharacters); the matrix file belongs to
// the document.
class CharacterDialog : public VNativeTabDialog {
  public:
    CharacterDialog() = default;
    ~CharacterDialog() override;

    void WMInitDialogMsg(HWND dialog) override;
    void BuildTabs() override;
    void OnSelChange(int index) override;
    virtual void SetNEXUSFile(NEXUSReaderFile* file);

    NEXUSReaderFile* GetNEXUSFile() const { return matrixFile; }

  private:
    NEXUSReaderFile* matrixFile = nullptr;
};

// The symbol proposed for a new state after `current` (the symbol list's last): the next
// one of the 42-symbol alphabet that is not in `used`, going round. 0 when there is none:
// "Unable to find state" when `current` is not of the alphabet, another message when every
// symbol is in use.
char NextAvailableSymbol(char current, const char* used);

#endif
