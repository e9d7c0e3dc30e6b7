#ifndef TAVIK_EDITOR_CHARSETDIALOG_H
#define TAVIK_EDITOR_CHARSETDIALOG_H

#include "editor/ZorTwoListDialog.h"

class NEXUSReaderFile;

// CharSetDialog is "Edit Set" (154): the members of one character set in the left list
// ("In set") and the other characters in the right ("Not in set"). OK is enabled only
// while the set has a member. The matrix file is not owned.
class CharSetDialog : public ZorTwoListDialog {
  public:
    bool DoItem(int id) override;
    // Binds and fills both lists, selects the first line of each and enables the buttons
    // that have something to act on.
    void Setup() override;

    // The set takes the characters of the left list.
    virtual void GetSetFromList();
    virtual void SetData(NEXUSReaderFile* file, int set);

  private:
    void EnableOK();

    NEXUSReaderFile* matrixFile = nullptr;
    int setIndex = 0;
};

#endif
