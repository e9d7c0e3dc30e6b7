#ifndef TAVIK_EDITOR_ZORTWOLISTDIALOG_H
#define TAVIK_EDITOR_ZORTWOLISTDIALOG_H

#include "framework/Dialog.h"

class VListBox;

// ZorTwoListDialog is a dialog with two list boxes between which the user moves lines: the
// left list (control 5) and the right list (control 7), the arrow buttons 8 (left to
// right) and 9 (right to left) and the select-all buttons 10 (left) and 11 (right). It
// owns the two list objects.
class ZorTwoListDialog : public VDialog {
  public:
    ZorTwoListDialog() = default;
    ~ZorTwoListDialog() override;

    // Handles one event of the dialog's item loop; true when `id` is one of the two-list
    // controls.
    virtual bool DoItem(int id);
    // Binds the two lists to their controls (they start empty).
    virtual void Setup();

    VListBox* GetLeftList() const { return leftList; }
    VListBox* GetRightList() const { return rightList; }

  protected:
    // After a move: each arrow is enabled while its source list has selected lines, each
    // select-all button while its list has lines.
    void UpdateButtons();

    VListBox* leftList = nullptr;
    VListBox* rightList = nullptr;
};

#endif
