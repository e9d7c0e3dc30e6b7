// TavikView: Find and Find next, sorting the taxa, Fill and the matrix check.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include "editor/TavikView.h"
#include "formats/MatrixCheck.h"
#include "framework/App.h"
#include "framework/Dialog.h"
#include "framework/Files.h"
#include "framework/FrameWindow.h"
#include "framework/TextWindow.h"
#include "model/DataEdits.h"
#include "model/MatrixSearch.h"
#include "model/TaxonOrder.h"
#include "nexus/FileEdits.h"
#include "nexus/NEXUSReaderFile.h"
#include "resources/resource.h"

namespace {

// The radio button of each kind of query, in the order of FindQuery::Kind.
const int kFindKindButtons[] = {IDC_FIND_TAXON, IDC_FIND_CHARACTER, IDC_FIND_CELL};

// The box that says a search found nothing.
void SayNotFound(const TavikView::FindQuery& query) {
    // Indexed by query.kind, so the texts must keep the order of FindQuery::Kind. A long query is
    // cut to fit the buffer by snprintf.
    static const char* const kWhat[] = {"No taxon name holds", "No character name holds",
                                        "No cell holds"};
    char text[400];
    std::snprintf(text, sizeof text, "Not found: %s \"%s\".", kWhat[query.kind],
                  query.text.c_str());
    Message(kMessageInfo, text);
}

// `text` with every line ending in CR LF, as an edit control shows lines.
std::string WithCarriageReturns(const std::string& text) {
    // Each LF gets a CR before it, so "a\nb" becomes "a\r\nb". The input must have bare LF
    // endings, because a CR already there is copied as well and would be doubled. The reserve adds
    // a twentieth for the extra characters, 1050 for a text of 1000; longer results simply grow
    // the string.
    std::string shown;
    shown.reserve(text.size() + text.size() / 20);
    for (char c : text) {
        if (c == '\n') {
            shown += '\r';
        }
        shown += c;
    }
    return shown;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Find

// The dialog starts with the last query; Find runs it, Cancel changes nothing.
void TavikView::DoFind() {
    if (matrixFile == nullptr || TheApp == nullptr) {
        return;
    }
    VDialog* dialog = TheApp->Create_Dialog(new VDialog, IDD_FIND);
    if (dialog->GetHandle() == nullptr) {
        TheApp->DestroyDialog();
        return;
    }
    dialog->SetItemText(IDC_FIND_TEXT, lastFind.text.c_str());
    // The kind serves as an index into the button table, and the first two ids bound the group in
    // which the other buttons are cleared.
    dialog->CheckRadioButton(IDC_FIND_TAXON, IDC_FIND_CELL, kFindKindButtons[lastFind.kind]);
    dialog->CheckRadioButton(IDC_FIND_BY_ROWS, IDC_FIND_BY_COLUMNS,
                             lastFind.byColumns ? IDC_FIND_BY_COLUMNS : IDC_FIND_BY_ROWS);
    ShowWindow(dialog->GetHandle(), SW_SHOW);
    dialog->SelectItemText(IDC_FIND_TEXT);
    ::SetFocus(dialog->GetControl(IDC_FIND_TEXT));
    int hit = 0;
    while ((hit = TheApp->DialogItemHit()) != IDOK && hit != IDCANCEL) {
    }
    // The controls are read before DestroyDialog, whichever button ended the loop; the query is
    // used only after OK.
    FindQuery query;
    query.text = dialog->GetWholeItemText(IDC_FIND_TEXT);
    // Turns the checked button back into a kind by its place in the table, the reverse of the
    // lookup that set it.
    for (int kind = 0; kind < 3; ++kind) {
        if (dialog->GetItemState(kFindKindButtons[kind]) != 0) {
            query.kind = static_cast<FindQuery::Kind>(kind);
        }
    }
    query.byColumns = dialog->GetItemState(IDC_FIND_BY_COLUMNS) != 0;
    TheApp->DestroyDialog();
    // An empty text starts no search and leaves the remembered query as it was.
    if (hit == IDOK && !query.text.empty()) {
        FindNext(query);
    }
}

// `hasFound` tells that a query has been run, not that it matched: FindNext sets it before
// searching. Repeating a query that found nothing therefore searches again instead of opening the
// dialog.
void TavikView::DoFindNext() {
    if (!hasFound) {
        DoFind();
        return;
    }
    FindNext(lastFind);
}

// A name search moves along the rows (taxa) or the columns (characters) and keeps the
// other coordinate of the current cell; a cell search starts after the current cell.
bool TavikView::FindNext(const FindQuery& query) {
    if (matrixFile == nullptr || spreadSheet == nullptr) {
        return false;
    }
    // Remembered before the search, so even a query that fails or cannot be parsed is offered
    // again when the dialog next opens.
    lastFind = query;
    hasFound = true;
    const Data& data = matrixFile->GetData();
    const VPoint start = spreadSheet->GetCurrentCell();
    int row = start.y;
    int col = start.x;
    bool found = false;
    if (query.kind == FindQuery::kTaxonName) {
        row = FindTaxon(data, query.text, row);
        // With no current cell the coordinate is negative and column 0 is taken. The test for at
        // least one character then makes sure there is a cell to go to.
        col = col >= 0 ? col : 0;
        found = row >= 0 && data.GetNumCharacters() > 0;
    } else if (query.kind == FindQuery::kCharacterName) {
        col = FindCharacter(data, query.text, col);
        row = row >= 0 ? row : 0;
        found = col >= 0 && data.GetNumTaxa() > 0;
    } else {
        CellPattern pattern;
        // Text that is no cell value gets its own message with the accepted forms, including this
        // matrix's missing and gap characters, rather than "Not found".
        if (!ParseCellPattern(data, query.text, pattern)) {
            char text[500];
            std::snprintf(text, sizeof text,
                          "\"%s\" is not a cell value. Look for one state (0), states joined "
                          "by + or / (0+1, 0/1), the NEXUS forms ((01), {01}), %c for "
                          "missing or %c for a gap.",
                          query.text.c_str(), data.GetMissingChar(), data.GetGapChar());
            Message(kMessageError, text);
            return false;
        }
        // `row` and `col` go in as the starting cell and hold the match afterwards, which GoToCell
        // uses below.
        found = FindCell(data, pattern, query.byColumns, row, col);
    }
    if (!found) {
        SayNotFound(query);
        return false;
    }
    spreadSheet->GoToCell(row, col);
    return true;
}

// ---------------------------------------------------------------------------------------
// Sorting the taxa

void TavikView::DoSortTaxa(bool descending) {
    if (matrixFile == nullptr || IsLocked()) {
        return;
    }
    const std::vector<int> order = TaxaSortedByName(matrixFile->GetData(), descending);
    // The order is already right when every entry equals its own position: {0, 1, 2} only beeps,
    // while {2, 0, 1} is carried out. An empty matrix counts as in order, so no edit that changes
    // nothing is recorded.
    bool inOrder = true;
    for (std::size_t k = 0; k < order.size() && inOrder; ++k) {
        inOrder = order[k] == static_cast<int>(k);
    }
    if (inOrder) {
        GridBeep();  // nothing to move
        return;
    }
    // The current cell is left before the rows move, while its row number still means the same
    // taxon.
    LeaveCurrentCell();
    auto sort = std::make_unique<EditGroup>("sort taxa");
    sort->Add(std::make_unique<TaxaReorderEdit>(*matrixFile, order));
    PerformEdit(std::move(sort));
    if (spreadSheet != nullptr) {
        spreadSheet->ScrollToRow(0);
    }
    InvalidateGrid();
}

// ---------------------------------------------------------------------------------------
// Fill

void TavikView::DoFill() {
    if (matrixFile == nullptr || TheApp == nullptr || IsLocked()) {
        return;
    }
    // Checked before the dialog opens, so the user is not asked for a value that has no cells to
    // go into.
    if (CellsToChange().IsEmpty()) {
        GridBeep();
        return;
    }
    VDialog* dialog = TheApp->Create_Dialog(new VDialog, IDD_FILL);
    if (dialog->GetHandle() == nullptr) {
        TheApp->DestroyDialog();
        return;
    }
    ShowWindow(dialog->GetHandle(), SW_SHOW);
    ::SetFocus(dialog->GetControl(IDC_FILL_VALUE));
    std::string value;
    for (;;) {
        const int hit = TheApp->DialogItemHit();
        if (hit == IDCANCEL) {
            break;
        }
        if (hit != IDOK) {
            continue;
        }
        value = dialog->GetWholeItemText(IDC_FILL_VALUE);
        // An empty value is stopped here because FillCells would return false for it without a
        // message. Only a successful fill or Cancel ends the loop.
        if (!value.empty() && FillCells(value)) {
            break;
        }
        // The value was refused (and said so): the dialog stays for another one.
        SetActiveWindow(dialog->GetHandle());
        dialog->SelectItemText(IDC_FILL_VALUE);
    }
    TheApp->DestroyDialog();
}

// Fills the selected block with one value as a single edit. FillBlock builds the edit first, and a
// null result means the value was refused, with the column and the kind of refusal in the two
// output variables. Returns true only when the edit has been performed, which is what lets DoFill
// close its dialog.
bool TavikView::FillCells(const std::string& value) {
    const GridSelection block = CellsToChange();
    if (matrixFile == nullptr || IsLocked() || block.IsEmpty() || value.empty()) {
        return false;
    }
    Data& data = matrixFile->GetData();
    int badColumn = -1;
    long badResult = 0;
    std::unique_ptr<CellEdit> fill = FillBlock(data, block.Top(), block.Left(), block.Bottom(),
                                               block.Right(), value, badColumn, badResult);
    if (fill == nullptr) {
        if (badResult == Data::kBadEntry) {
            // `badColumn` starts at -1, so it is raised to 0 in case no column was reported.
            ShowBadEntry(value.c_str(), std::max(0, badColumn));
        } else {
            // Columns count from 0 but characters are shown from 1, so column 4 is reported as
            // character 5.
            char text[600];
            std::snprintf(text, sizeof text,
                          "\"%s\" is not a valid state for character %d.\n\n(You must create a "
                          "new state before including it in the data matrix.)",
                          value.c_str(), badColumn + 1);
            Message(kMessageInfo, text);
        }
        return false;
    }
    // An entry typed but not stored is given up: its cell is filled too.
    if (HWND editor = spreadSheet->GetEditor()) {
        SendMessageA(editor, EM_SETMODIFY, FALSE, 0);
    }
    PerformEdit(std::move(fill));
    InvalidateGrid();
    return true;
}

// ---------------------------------------------------------------------------------------
// The matrix check

// The report goes into a read-only text window titled "Check of <file>"; its document is
// an ordinary text document, so File > Save as writes the report and File > Print prints
// it.
VDocument* TavikView::DoCheckMatrix() {
    VFrameWindow* frame = TheApp != nullptr ? TheApp->GetMainWindow() : nullptr;
    if (matrixFile == nullptr || frame == nullptr) {
        return nullptr;
    }
    const Data& data = matrixFile->GetData();
    const char* path = matrixFile->GetFileName();
    // A matrix without a file name, null or empty, is reported as "Untitled"; the name appears in
    // both the report and the window title.
    const std::string name = path != nullptr && path[0] != '\0' ? NameOf(path) : "Untitled";
    WatchCursor();
    std::ostringstream report;
    WriteMatrixCheck(report, data, CheckMatrix(data), name);
    ArrowCursor();
    VTextBaseDoc* document = new VTextBaseDoc;
    VTextWindow* window = new VTextWindow(1);
    window->SetRaw(true);
    // The document is tied to its window before the window is created and handed to the frame; the
    // text is set last, when the window exists.
    document->New(window);
    const std::string title = "Check of " + name;
    window->Create(title.c_str());
    frame->NewWindow(document);
    window->SetText(WithCarriageReturns(report.str()).c_str());
    // Cleared after SetText, so that putting the report into the window does not leave the
    // document marked as changed.
    document->SetModified(0);
    return document;
}
