// The matrix view's taxon and cell commands: the Taxa dialog (DoTaxa) and the Attribute
// Properties dialog of one cell (DoAttribute).
#include "editor/DataGlue.h"
#include "editor/PictureGroup.h"
#include "editor/TavikView.h"
#include "framework/App.h"
#include "framework/Controls.h"
#include "framework/Dialog.h"
#include "framework/SpreadSheet.h"
#include "nexus/FileEdits.h"
#include "nexus/NEXUSReaderFile.h"
#include "resources/resource.h"

namespace {

// These ids let RunPictureButton serve the taxon dialog and the cell dialog alike: each dialog
// passes its own group with the item that was hit. The name and frame ids also go to
// DisplayPicture.
const PictureGroupIds kTaxonPictureGroup = {IDC_TAXON_PICTURE_NAME, IDC_TAXON_PICTURE_OPEN,
                                            IDC_TAXON_PICTURE_VIEW, IDC_TAXON_PICTURE_CLEAR,
                                            IDC_TAXON_PICTURE_FRAME};
const PictureGroupIds kAttributePictureGroup = {
    IDC_ATTRIBUTE_PICTURE_NAME, IDC_ATTRIBUTE_PICTURE_OPEN, IDC_ATTRIBUTE_PICTURE_VIEW,
    IDC_ATTRIBUTE_PICTURE_CLEAR, IDC_ATTRIBUTE_PICTURE_FRAME};

}  // namespace

// Opens the Taxa dialog on taxon `first` and edits one taxon at a time. The controls hold the
// values of `current` only, so they are written back to the data whenever another taxon is chosen
// and once more on OK. Cancel drops just what was typed for the taxon on display; changes recorded
// at an earlier switch stay.
void TavikView::DoTaxa(int first) {
    if (matrixFile == nullptr || TheApp == nullptr) {
        return;
    }
    Data& data = matrixFile->GetData();
    if (first < 0 || first >= data.GetNumTaxa()) {
        return;
    }
    VDialog* dialog = TheApp->Create_Dialog(new VDialog, IDD_TAXA);
    if (dialog->GetHandle() == nullptr) {
        TheApp->DestroyDialog();
        return;
    }
    VListBox taxa;
    dialog->Associate(&taxa, IDC_TAXON_LIST, 0);
    VGetTaxonList(data, &taxa);
    ShowWindow(dialog->GetHandle(), SW_SHOW);
    int current = first;
    taxa.SetSelection(current);
    const std::wstring matrixPath = MatrixFilePath(*this);
    // The controls are filled first because DisplayPicture works from the picture name control,
    // which must already belong to the new taxon.
    auto showCurrent = [&] {
        VSetTaxonPropertiesControls(data, *dialog, current);
        DisplayPicture(*dialog, matrixPath, IDC_TAXON_PICTURE_NAME, IDC_TAXON_PICTURE_FRAME);
    };
    showCurrent();
    int hit = 0;
    for (;;) {
        hit = TheApp->DialogItemHit();
        if (hit == IDOK || hit == IDCANCEL) {
            break;
        }
        if (hit == IDC_TAXON_LIST && dialog->GetItemMsg() == LBN_SELCHANGE) {
            const int chosen = taxa.GetSelection();
            // A negative index means nothing is selected, and choosing the shown taxon again must
            // not reload the controls over unsaved typing.
            if (chosen >= 0 && chosen != current) {
                // Must run before `current` changes, as the lambda captures it by reference: going
                // from taxon 2 to 5 stores the controls into 2, and only then is 5 shown.
                RecordTextsChange(ElementEdit::kTaxon, current, -1, "taxon properties", [&] {
                    VGetTaxonPropertiesControls(data, *dialog, &taxa, current);
                });
                current = chosen;
                showCurrent();
            }
        } else {
            RunPictureButton(*dialog, *this, kTaxonPictureGroup, hit);
        }
    }
    if (hit == IDOK) {
        RecordTextsChange(ElementEdit::kTaxon, current, -1, "taxon properties",
                          [&] { VGetTaxonPropertiesControls(data, *dialog, &taxa, current); });
    }
    TakeOverMatrixModified();
    // The frame control is reached through the dialog, so the picture is released while the dialog
    // still exists.
    ReleasePicture(*dialog, IDC_TAXON_PICTURE_FRAME);
    TheApp->DestroyDialog();
    // Repainting follows Cancel too, since a switch between taxa may already have changed the
    // data.
    Invalidate();
    InvalidateGrid();
}

void TavikView::DoAttribute(int taxon, int character) {
    if (taxon < 0 || character < 0 || matrixFile == nullptr || TheApp == nullptr) {
        return;
    }
    Data& data = matrixFile->GetData();
    // The upper bounds are tested before GetAttribute, so it is called only with indices inside
    // the matrix.
    if (taxon >= data.GetNumTaxa() || character >= data.GetNumCharacters() ||
        data.GetAttribute(taxon, character) == nullptr) {
        return;
    }
    VDialog* dialog = TheApp->Create_Dialog(new VDialog, IDD_ATTRIBUTE_PROPERTIES);
    if (dialog->GetHandle() == nullptr) {
        TheApp->DestroyDialog();
        return;
    }
    ShowWindow(dialog->GetHandle(), SW_SHOW);
    VSetAttributePropertiesControls(data, *dialog, taxon, character);
    DisplayPicture(*dialog, MatrixFilePath(*this), IDC_ATTRIBUTE_PICTURE_NAME,
                   IDC_ATTRIBUTE_PICTURE_FRAME);
    int hit = 0;
    while ((hit = TheApp->DialogItemHit()) != IDOK && hit != IDCANCEL) {
        RunPictureButton(*dialog, *this, kAttributePictureGroup, hit);
    }
    if (hit == IDOK) {
        RecordCellChange(taxon, character, "cell properties",
                         [&] { VGetAttributePropertiesControls(data, *dialog, taxon, character); });
        TakeOverMatrixModified();
    }
    ReleasePicture(*dialog, IDC_ATTRIBUTE_PICTURE_FRAME);
    TheApp->DestroyDialog();
    // The cell's text carries the notes mark: the open cell editor shows it too unless
    // the user has typed into it.
    HWND editor = spreadSheet != nullptr ? spreadSheet->GetEditor() : nullptr;
    // In the grid's current cell y is the row, hence the taxon, and x the column, hence the
    // character. An editor open on another cell is left alone.
    if (editor != nullptr && SendMessageA(editor, EM_GETMODIFY, 0, 0) == 0 &&
        spreadSheet->GetCurrentCell().y == taxon && spreadSheet->GetCurrentCell().x == character) {
        SetWindowTextA(editor, GetCellContents(taxon, character));
        // Selects the whole text, so that the next key typed replaces it.
        SendMessageA(editor, EM_SETSEL, 0, -1);
    }
    InvalidateGrid();
}
