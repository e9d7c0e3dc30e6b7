// The matrix view's commands that reshape the matrix or move around it: Manage Taxa and
// Manage Characters, New Taxa and New Characters, Goto Taxon and About data, with the
// helpers the dialog commands share.
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/DataGlue.h"
#include "editor/InfoWindow.h"
#include "editor/TavikView.h"
#include "framework/App.h"
#include "framework/ButtonRow.h"
#include "framework/Controls.h"
#include "framework/Dialog.h"
#include "framework/Document.h"
#include "framework/ModelText.h"
#include "framework/ProgressWindow.h"
#include "framework/SpreadSheet.h"
#include "model/ListLines.h"
#include "nexus/FileEdits.h"
#include "nexus/NEXUSReaderFile.h"
#include "resources/resource.h"

namespace {

// The progress of a deletion, reordering or addition of taxa or characters, in a window
// with Cancel that shows once the work has run for a second.
class ReshapeProgress : public Progress {
  public:
    explicit ReshapeProgress(const std::string& text)
        : window("Reshaping the matrix", text.c_str()) {}
    bool Step(long long done, long long total) override { return window.Step(done, total); }

  private:
    VProgressWindow window;
};

// Sets a flag for as long as it lives.
class FlagWhile {
  public:
    explicit FlagWhile(bool& target) : flag(target) { flag = true; }
    ~FlagWhile() { flag = false; }
    FlagWhile(const FlagWhile&) = delete;
    FlagWhile& operator=(const FlagWhile&) = delete;

  private:
    bool& flag;
};

// "Deleting 3 of 10 characters...", "Reordering 10 characters...".
std::string ReorderText(const char* what, int before, std::size_t after) {
    char text[200];
    const long long gone = before - static_cast<long long>(after);
    if (gone > 0) {
        std::snprintf(text, sizeof text, "Deleting %lld of %d %s...", gone, before, what);
    } else {
        std::snprintf(text, sizeof text, "Reordering %d %s...", before, what);
    }
    return text;
}

// "Adding 500 taxa...".
std::string AddingText(const char* what, int count) {
    char text[100];
    std::snprintf(text, sizeof text, "Adding %d %s...", count, what);
    return text;
}

// Delete removes every selected line while at least two lines would remain; UP and DOWN
// move the one selected line (not past either end).
void EnableManageButtons(VDialog& dialog, VListBox& lines) {
    const int count = lines.GetNumItems();
    const int selected = lines.GetNumSelections();
    int* chosen = nullptr;
    lines.GetSelections(&chosen);
    const int only = selected == 1 && chosen != nullptr ? chosen[0] : -1;
    dialog.EnableItem(IDC_MANAGE_DELETE, selected > 0 && count - selected > 1 ? 1 : 0);
    dialog.EnableItem(IDC_MANAGE_UP, only > 0 && count > 1 ? 1 : 0);
    dialog.EnableItem(IDC_MANAGE_DOWN, only >= 0 && only < count - 1 ? 1 : 0);
}

// The whole text of line `index` of the list, however long.
std::string WholeLine(VListBox& lines, int index) {
    return GetModelListString(lines.GetHandle(), false, index);
}

void DeleteSelectedLines(VListBox& lines) {
    int* chosen = nullptr;
    const int selected = lines.GetSelections(&chosen);
    if (selected <= 0 || lines.GetNumItems() - selected < 2) {
        return;
    }
    const std::vector<int> gone(chosen, chosen + selected);
    // The list is redrawn once, after the last line has gone.
    HWND list = lines.GetHandle();
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    for (auto index = gone.rbegin(); index != gone.rend(); ++index) {
        lines.Delete(*index);
    }
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

// Moves the one selected line by `step` (-1 up, 1 down), the whole line, keeping it
// selected.
void MoveSelectedLine(VListBox& lines, int step) {
    int* chosen = nullptr;
    if (lines.GetSelections(&chosen) != 1) {
        return;
    }
    const int from = chosen[0];
    const int to = from + step;
    if (to < 0 || to >= lines.GetNumItems()) {
        return;
    }
    const std::string line = WholeLine(lines, from);
    lines.Delete(from);
    lines.Insert(to, line.c_str());
    lines.SetSelection(to);
}

// Runs a manage dialog over the lines `fill` makes; on OK `order` gets the item index of
// each remaining line, in list order, and the result is true.
template <typename Fill>
bool RunManageDialog(int templateId, Fill fill, std::vector<int>& order) {
    VDialog* dialog = TheApp->Create_Dialog(new VDialog, templateId);
    if (dialog->GetHandle() == nullptr) {
        TheApp->DestroyDialog();
        return false;
    }
    VListBox lines;
    dialog->Associate(&lines, IDC_MANAGE_LIST, 0);
    fill(&lines);
    if (lines.GetNumItems() > 0) {
        lines.SetSelection(0);
    }
    ShowWindow(dialog->GetHandle(), SW_SHOW);
    EnableManageButtons(*dialog, lines);
    int hit = 0;
    while ((hit = TheApp->DialogItemHit()) != IDOK && hit != IDCANCEL) {
        if (hit == IDC_MANAGE_DELETE) {
            DeleteSelectedLines(lines);
        } else if (hit == IDC_MANAGE_UP || hit == IDC_MANAGE_DOWN) {
            MoveSelectedLine(lines, hit == IDC_MANAGE_UP ? -1 : 1);
        }
        EnableManageButtons(*dialog, lines);
    }
    if (hit == IDOK) {
        order.clear();
        for (int i = 0; i < lines.GetNumItems(); ++i) {
            const int index = ItemIndexOfLine(WholeLine(lines, i).c_str());
            if (index >= 0) {
                order.push_back(index);
            }
        }
    }
    TheApp->DestroyDialog();
    return hit == IDOK && !order.empty();
}

// The limits of the loader: a count of new rows or columns that would take the matrix
// past them is refused with a message naming them; null when the count fits.
const char* NewTaxaRefusal(const Data& data, long long count) {
    const long long columns = data.GetNumCharacters() > 0 ? data.GetNumCharacters() : 1;
    if (!NEXUSFile::WithinLimits(data.GetNumTaxa() + count, columns)) {
        return "A matrix holds at most 100,000,000 cells: that many new taxa would go past it.";
    }
    return nullptr;
}

const char* NewCharactersRefusal(const Data& data, long long count) {
    const long long rows = data.GetNumTaxa() > 0 ? data.GetNumTaxa() : 1;
    if (!NEXUSFile::WithinLimits(rows, data.GetNumCharacters() + count)) {
        return "A matrix holds at most 10,000,000 characters and 100,000,000 cells: that many "
               "new characters would go past it.";
    }
    return nullptr;
}

// Runs "New Taxa" or "New Characters": the number asked for (at least 1), or 0 on Cancel.
// A field that reads less than 1 beeps and shows 1 again, selected; a number past the
// matrix's limits is refused with `refusal`'s message.
template <typename Refusal>
int RunNewCountDialog(int templateId, Refusal refusal) {
    VDialog* dialog = TheApp->Create_Dialog(new VDialog, templateId);
    if (dialog->GetHandle() == nullptr) {
        TheApp->DestroyDialog();
        return 0;
    }
    auto resetToOne = [&] {
        dialog->SetItemInt(IDC_NEW_COUNT, 1);
        dialog->SelectItemText(IDC_NEW_COUNT);
    };
    resetToOne();
    ShowWindow(dialog->GetHandle(), SW_SHOW);
    dialog->SelectItemText(IDC_NEW_COUNT);
    int count = 0;
    for (;;) {
        const int hit = TheApp->DialogItemHit();
        if (hit == IDCANCEL) {
            count = 0;
            break;
        }
        const int value = dialog->GetItemInt(IDC_NEW_COUNT);
        if (hit == IDC_NEW_COUNT && value < 1) {
            Beep();
            resetToOne();
        } else if (hit == IDOK && value >= 1) {
            const char* refused = refusal(value);
            if (refused == nullptr) {
                count = value;
                break;
            }
            Message(kMessageError, refused);
            SetActiveWindow(dialog->GetHandle());
            dialog->SelectItemText(IDC_NEW_COUNT);
        }
    }
    TheApp->DestroyDialog();
    return count;
}

}  // namespace

// The dialogs record their edits in the document's history, which sets the modified flags;
// the matrix's own flag, which the dialog glue sets as it reads a dialog back, follows the
// document's again, so that an undo back to the saved state leaves nothing to save.
void TavikView::TakeOverMatrixModified() {
    VDocument* document = GetDocument();
    if (document != nullptr && matrixFile != nullptr) {
        matrixFile->GetData().SetModified(document->GetModified() != 0);
    }
}

void TavikView::LeaveCurrentCell() {
    if (spreadSheet != nullptr) {
        spreadSheet->OnEscKey();
    }
    if (infoPane != nullptr) {
        infoPane->SetCharacter(nullptr);
        infoPane->Invalidate();
    }
    currentColumn = -1;
    currentRow = -1;
    EnableAttributeCommand(false);
}

bool TavikView::ReshapeWithProgress(std::unique_ptr<EditCommand> edit,
                                    const std::function<bool(Progress&)>& doUnlessStopped,
                                    const std::string& text) {
    WatchCursor();
    bool made = false;
    {
        ReshapeProgress progress(text);
        {
            const FlagWhile blankCells(reshaping);
            made = doUnlessStopped(progress);
        }
        if (made) {
            RecordEdit(std::move(edit));
        } else {
            ShowEditedMatrix(nullptr);
        }
    }
    ArrowCursor();
    return made;
}

void TavikView::DoManageTaxa() {
    if (matrixFile == nullptr || TheApp == nullptr || IsLocked()) {
        return;
    }
    Data& data = matrixFile->GetData();
    std::vector<int> order;
    if (!RunManageDialog(
            IDD_MANAGE_TAXA, [&](VListBox* list) { VGetTaxonList(data, list); }, order)) {
        return;
    }
    LeaveCurrentCell();
    auto edit = std::make_unique<TaxaReorderEdit>(*matrixFile, order);
    TaxaReorderEdit& reorder = *edit;
    const bool made = ReshapeWithProgress(
        std::move(edit), [&](Progress& progress) { return reorder.DoUnlessStopped(&progress); },
        ReorderText("taxa", data.GetNumTaxa(), order.size()));
    if (made && spreadSheet != nullptr) {
        spreadSheet->ScrollToRow(0);
    }
    Invalidate();
}

void TavikView::DoManageCharacters() {
    if (matrixFile == nullptr || TheApp == nullptr || IsLocked()) {
        return;
    }
    Data& data = matrixFile->GetData();
    std::vector<int> order;
    if (!RunManageDialog(
            IDD_MANAGE_CHARACTERS, [&](VListBox* list) { VGetCharacterList(data, list); }, order)) {
        return;
    }
    LeaveCurrentCell();
    auto edit = std::make_unique<CharactersReorderEdit>(*matrixFile, order);
    CharactersReorderEdit& reorder = *edit;
    const bool made = ReshapeWithProgress(
        std::move(edit), [&](Progress& progress) { return reorder.DoUnlessStopped(&progress); },
        ReorderText("characters", data.GetNumCharacters(), order.size()));
    if (made && spreadSheet != nullptr) {
        spreadSheet->ScrollToColumn(0);
    }
    Invalidate();
}

void TavikView::DoNewTaxa() {
    if (matrixFile == nullptr || TheApp == nullptr || IsLocked()) {
        return;
    }
    const Data& data = matrixFile->GetData();
    const int count =
        RunNewCountDialog(IDD_NEW_TAXA, [&](int n) { return NewTaxaRefusal(data, n); });
    if (count <= 0) {
        return;
    }
    auto edit = std::make_unique<TaxaAddEdit>(*matrixFile, count);
    TaxaAddEdit& add = *edit;
    const bool made = ReshapeWithProgress(
        std::move(edit), [&](Progress& progress) { return add.DoUnlessStopped(&progress); },
        AddingText(count == 1 ? "taxon" : "taxa", count));
    if (made && spreadSheet != nullptr) {
        spreadSheet->ScrollToRow(numRows - 1);
    }
    Invalidate();
}

void TavikView::DoNewCharacters() {
    if (matrixFile == nullptr || TheApp == nullptr || IsLocked()) {
        return;
    }
    const Data& data = matrixFile->GetData();
    const int count =
        RunNewCountDialog(IDD_NEW_CHARACTERS, [&](int n) { return NewCharactersRefusal(data, n); });
    if (count <= 0) {
        return;
    }
    auto edit = std::make_unique<CharactersAddEdit>(*matrixFile, count);
    CharactersAddEdit& add = *edit;
    const bool made = ReshapeWithProgress(
        std::move(edit), [&](Progress& progress) { return add.DoUnlessStopped(&progress); },
        AddingText(count == 1 ? "character" : "characters", count));
    if (made && spreadSheet != nullptr) {
        spreadSheet->ScrollToColumn(numCols - 1);
    }
    Invalidate();
}

// The chosen name is read whole and looked up without regard to case, so that of two
// names equal but for case the first taxon is the one gone to.
void TavikView::DoGotoTaxon() {
    if (matrixFile == nullptr || TheApp == nullptr) {
        return;
    }
    const Data& data = matrixFile->GetData();
    VDialog* dialog = TheApp->Create_Dialog(new VDialog, IDD_GOTO_TAXON);
    if (dialog->GetHandle() == nullptr) {
        TheApp->DestroyDialog();
        return;
    }
    HWND names = dialog->GetControl(IDC_GOTO_TAXON_NAMES);
    for (int t = 0; t < data.GetNumTaxa(); ++t) {
        const char* name = data.GetIthTaxonName(t);
        AddModelString(names, CB_ADDSTRING, 0, name);
    }
    SendMessageA(names, CB_SETCURSEL, 0, 0);
    ShowWindow(dialog->GetHandle(), SW_SHOW);
    ::SetFocus(names);
    int hit = 0;
    while ((hit = TheApp->DialogItemHit()) != IDOK && hit != IDCANCEL) {
    }
    std::string chosen;
    const LRESULT index = SendMessageA(names, CB_GETCURSEL, 0, 0);
    if (hit == IDOK && index != CB_ERR) {
        chosen = GetModelListString(names, true, static_cast<int>(index));
    }
    TheApp->DestroyDialog();
    if (hit == IDOK && index != CB_ERR) {
        const int row = matrixFile->LookUpTaxonName(chosen.c_str());
        if (row >= 0) {
            ScrollToRow(row);
        }
    }
    OnFocus();
}

// The notes kept with the data file, shown with CR LF line ends and stored back with line
// feeds.
void TavikView::DoAbout() {
    if (matrixFile == nullptr || TheApp == nullptr) {
        return;
    }
    Data& data = matrixFile->GetData();
    VDialog* dialog = TheApp->Create_Dialog(new VDialog, IDD_ABOUT_DATA);
    if (dialog->GetHandle() == nullptr) {
        TheApp->DestroyDialog();
        return;
    }
    SetNotesText(*dialog, IDC_ABOUT_DATA_TEXT, data.GetComments());
    ShowWindow(dialog->GetHandle(), SW_SHOW);
    int hit = 0;
    while ((hit = TheApp->DialogItemHit()) != IDOK && hit != IDCANCEL) {
    }
    if (hit == IDOK) {
        const std::string text = FromEditLineEnds(WholeItemText(*dialog, IDC_ABOUT_DATA_TEXT));
        PerformEdit(std::make_unique<CommentsEdit>(data, text.empty() ? nullptr : text.c_str()));
    }
    TheApp->DestroyDialog();
}
