// CharSetDialog: choosing the members of one character set.
#include "editor/CharSetDialog.h"

#include "editor/CharSetGlue.h"
#include "framework/Controls.h"
#include "resources/resource.h"

// Setup fills the lists from these two values, so this has to run before it. With a null file
// Setup skips the fill and GetSetFromList stores nothing.
void CharSetDialog::SetData(NEXUSReaderFile* file, int set) {
    matrixFile = file;
    setIndex = set;
}

void CharSetDialog::Setup() {
    ZorTwoListDialog::Setup();
    if (matrixFile != nullptr) {
        SetToLists(*matrixFile, setIndex, leftList, rightList);
    }
    leftList->SetSelection(0);
    rightList->SetSelection(0);
    UpdateButtons();
    EnableOK();
}

bool CharSetDialog::DoItem(int id) {
    const bool handled = ZorTwoListDialog::DoItem(id);
    // Judged after the base has handled the item, because the handling can change how many lines
    // leftList holds.
    EnableOK();
    return handled;
}

void CharSetDialog::GetSetFromList() {
    if (matrixFile != nullptr) {
        SetFromLists(*matrixFile, setIndex, leftList, rightList);
    }
}

void CharSetDialog::EnableOK() {
    EnableItem(IDOK, leftList != nullptr && leftList->GetNumItems() > 0 ? 1 : 0);
}
