// ZorTwoListDialog: two lists and the buttons that move lines between them.
#include "editor/ZorTwoListDialog.h"

#include "framework/Controls.h"
#include "framework/FrameworkState.h"
#include "resources/resource.h"

// Deleting is harmless when Setup never ran, since both pointers are then still null.
ZorTwoListDialog::~ZorTwoListDialog() {
    delete leftList;
    delete rightList;
}

void ZorTwoListDialog::Setup() {
    // The lists are made as a pair, so testing the left one covers both. A second call keeps the
    // same objects and only binds them to the controls again.
    if (leftList == nullptr) {
        leftList = new VListBox;
        rightList = new VListBox;
    }
    Associate(leftList, IDC_TWO_LIST_LEFT, 0);
    Associate(rightList, IDC_TWO_LIST_RIGHT, 0);
}

// Reads both lists without a null check, so Setup must have run; DoItem makes sure of that before
// it calls here.
void ZorTwoListDialog::UpdateButtons() {
    EnableItem(IDC_TWO_LIST_TO_RIGHT, leftList->GetNumSelections() > 0 ? 1 : 0);
    EnableItem(IDC_TWO_LIST_TO_LEFT, rightList->GetNumSelections() > 0 ? 1 : 0);
    EnableItem(IDC_TWO_LIST_LEFT_ALL, leftList->GetNumItems() > 0 ? 1 : 0);
    EnableItem(IDC_TWO_LIST_RIGHT_ALL, rightList->GetNumItems() > 0 ? 1 : 0);
}

bool ZorTwoListDialog::DoItem(int id) {
    // Before Setup, even the dialog's own control ids are reported as not handled.
    if (leftList == nullptr || rightList == nullptr) {
        return false;
    }
    switch (id) {
        case IDC_TWO_LIST_LEFT:
        case IDC_TWO_LIST_RIGHT: {
            const bool left = id == IDC_TWO_LIST_LEFT;
            VListBox* source = left ? leftList : rightList;
            // A double-click does the work of the arrow button. It can change both lists, so all
            // four buttons are refreshed.
            if (GetItemMsg() == LBN_DBLCLK) {
                source->MoveSelection(left ? rightList : leftList);
                UpdateButtons();
            } else {
                // Without a move the line counts stay the same, so only the arrow leading out of
                // this list is updated.
                EnableItem(left ? IDC_TWO_LIST_TO_RIGHT : IDC_TWO_LIST_TO_LEFT,
                           source->GetNumSelections() > 0 ? 1 : 0);
            }
            return true;
        }
        case IDC_TWO_LIST_TO_RIGHT:
            leftList->MoveSelection(rightList);
            UpdateButtons();
            return true;
        case IDC_TWO_LIST_TO_LEFT:
            rightList->MoveSelection(leftList);
            UpdateButtons();
            return true;
        case IDC_TWO_LIST_LEFT_ALL:
            leftList->SelectAll();
            EnableItem(IDC_TWO_LIST_TO_RIGHT, 1);
            return true;
        case IDC_TWO_LIST_RIGHT_ALL:
            rightList->SelectAll();
            EnableItem(IDC_TWO_LIST_TO_LEFT, 1);
            return true;
        default:
            return false;
    }
}
