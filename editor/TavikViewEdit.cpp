// TavikView's undo and redo: the Edit menu's Undo and Redo items and the edits of the
// matrix recorded in the document's history.
#include <cstdio>
#include <string>

#include "editor/TavikDoc.h"
#include "editor/TavikView.h"
#include "framework/FrameworkState.h"
#include "nexus/NEXUSReaderFile.h"
#include "resources/resource.h"

namespace {

// A menu item's text: `action` and the description of the edit (its "&" doubled, so that
// a name does not make a mnemonic, and cut to a length a menu shows), then the key.
std::string ItemText(const char* action, const std::string& description, const char* key) {
    std::string text = action;
    if (!description.empty()) {
        text += ' ';
        std::string shown = description.size() > 60 ? description.substr(0, 57) + "..." : description;
        for (char c : shown) {
            text += c;
            if (c == '&') {
                text += '&';
            }
        }
    }
    text += '\t';
    text += key;
    return text;
}

void SetItemText(int id, const std::string& text) {
    if (_hMenu == nullptr) {
        return;
    }
    MENUITEMINFOA item = {};
    item.cbSize = sizeof item;
    item.fMask = MIIM_STRING;
    item.dwTypeData = const_cast<char*>(text.c_str());
    SetMenuItemInfoA(_hMenu, static_cast<UINT>(id), FALSE, &item);
}

}  // namespace

TavikDoc* TavikView::MatrixDocument() {
    return dynamic_cast<TavikDoc*>(GetDocument());
}

void TavikView::UpdateUndoItems() {
    TavikDoc* document = MatrixDocument();
    const bool locked = IsLocked();
    const bool canUndo = document != nullptr && !locked && document->GetHistory().CanUndo();
    const bool canRedo = document != nullptr && !locked && document->GetHistory().CanRedo();
    SetItemText(IDM_UNDO, ItemText("&Undo", canUndo ? document->GetHistory().UndoDescription() : "",
                                   "Ctrl+Z"));
    SetItemText(IDM_REDO, ItemText("&Redo", canRedo ? document->GetHistory().RedoDescription() : "",
                                   "Ctrl+Y"));
    VEnableMenuItem(IDM_UNDO, canUndo ? 1 : 0);
    VEnableMenuItem(IDM_REDO, canRedo ? 1 : 0);
}

void TavikView::ResetUndoItems() {
    SetItemText(IDM_UNDO, ItemText("&Undo", "", "Ctrl+Z"));
    SetItemText(IDM_REDO, ItemText("&Redo", "", "Ctrl+Y"));
    VEnableMenuItem(IDM_UNDO, 0);
    VEnableMenuItem(IDM_REDO, 0);
}

void TavikView::MaintainMenu(HMENU menu) {
    if (menu != nullptr && GetMenuItemID(menu, 0) == IDM_UNDO) {
        UpdateUndoItems();
    }
}

void TavikView::PerformEdit(std::unique_ptr<EditCommand> command) {
    TavikDoc* document = MatrixDocument();
    if (document == nullptr) {
        command->Do();
    } else {
        document->Perform(std::move(command));
    }
    ShowEditedMatrix();
}

void TavikView::RecordEdit(std::unique_ptr<EditCommand> command) {
    TavikDoc* document = MatrixDocument();
    if (document != nullptr) {
        document->Record(std::move(command));
    }
    ShowEditedMatrix();
}

void TavikView::DoUndo() {
    TavikDoc* document = MatrixDocument();
    if (document == nullptr || IsLocked()) {
        return;
    }
    HWND editor = spreadSheet != nullptr ? spreadSheet->GetEditor() : nullptr;
    if (editor != nullptr && SendMessageA(editor, EM_GETMODIFY, 0, 0) != 0) {
        // The entry in the editor is the newest change: it goes first.
        ShowEditedMatrix();
        return;
    }
    if (document->Undo()) {
        ShowEditedMatrix();
    }
}

void TavikView::DoRedo() {
    TavikDoc* document = MatrixDocument();
    if (document == nullptr || IsLocked()) {
        return;
    }
    if (document->Redo()) {
        ShowEditedMatrix();
    }
}

void TavikView::ShowEditedMatrix() {
    if (matrixFile == nullptr) {
        return;
    }
    const Data& data = matrixFile->GetData();
    if (spreadSheet != nullptr) {
        const VPoint& cell = spreadSheet->GetCurrentCell();
        if (cell.y >= data.GetNumTaxa() || cell.x >= data.GetNumCharacters()) {
            spreadSheet->OnEscKey();
        }
    }
    if (numRows != data.GetNumTaxa()) {
        numRows = data.GetNumTaxa();
        if (rowButtons != nullptr) {
            rowButtons->SetNumRows(numRows);
        }
        if (spreadSheet != nullptr) {
            spreadSheet->SetNumRows(numRows);
        }
    }
    if (numCols != data.GetNumCharacters()) {
        numCols = data.GetNumCharacters();
        if (columnButtons != nullptr) {
            columnButtons->SetNumCols(numCols);
        }
        if (spreadSheet != nullptr) {
            spreadSheet->SetNumCols(numCols);
        }
    }
    if (spreadSheet != nullptr && spreadSheet->GetEditor() != nullptr) {
        ShowCellInEditor();
        const VPoint& cell = spreadSheet->GetCurrentCell();
        GetColumnInfo(cell.x, cell.y);
    }
    UpdateUndoItems();
    InvalidateGrid();
}
