// TavikView's Edit menu: undo and redo of the edits recorded in the document's history, and
// copying and pasting blocks of cells.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "editor/InfoWindow.h"
#include "editor/TavikDoc.h"
#include "editor/TavikView.h"
#include "framework/FrameworkState.h"
#include "framework/Handles.h"
#include "framework/ProgressWindow.h"
#include "framework/SpreadSheet.h"
#include "model/CellBlock.h"
#include "model/DataEdits.h"
#include "nexus/FileEdits.h"
#include "nexus/NEXUSReaderFile.h"
#include "resources/resource.h"

namespace {

// A menu item's text: `action` and the description of the edit (its "&" doubled, so that
// a name does not make a mnemonic, and cut to a length a menu shows), then the key.
std::string ItemText(const char* action, const std::string& description, const char* key) {
    // For the edit "typing in A&B, 5" the Undo item becomes "&Undo typing in A&&B, 5", a tab and
    // "Ctrl+Z". An empty description leaves the plain action and key.
    std::string text = action;
    if (!description.empty()) {
        text += ' ';
        // A text of 61 characters or more is cut to 57 and three dots, 60 in all. Cutting comes
        // before the doubling, so that it cannot split a "&&" pair.
        std::string shown =
            description.size() > 60 ? description.substr(0, 57) + "..." : description;
        for (char c : shown) {
            text += c;
            if (c == '&') {
                text += '&';
            }
        }
    }
    // Windows sets what follows a tab in a menu item apart, in the column of the shortcut keys.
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
    // Only the text is replaced; the item's id and its enabled or greyed state stay, and callers
    // set the latter through VEnableMenuItem.
    item.fMask = MIIM_STRING;
    item.dwTypeData = const_cast<char*>(text.c_str());
    // FALSE makes `id` a command id rather than a position, so the item is found in the submenus
    // of the menu bar too.
    SetMenuItemInfoA(_hMenu, static_cast<UINT>(id), FALSE, &item);
}

// Adds `text` to what is on the clipboard (without emptying it first: the picture stays).
void AddTextToClipboard(HWND owner, const std::string& text) {
    // CF_TEXT data ends with a zero byte, hence the extra one, and the clipboard takes only
    // movable memory.
    GlobalBlock memory(GlobalAlloc(GMEM_MOVEABLE, text.size() + 1));
    if (memory.Get() == nullptr) {
        return;
    }
    {
        // The guard has a block of its own so that the memory is unlocked again before the
        // clipboard gets it.
        GlobalLockGuard target(memory.Get());
        if (target.Get() == nullptr) {
            return;
        }
        std::memcpy(target.Get(), text.c_str(), text.size() + 1);
    }
    ClipboardSession clipboard(owner);
    // Ownership passes only when SetClipboardData succeeds; otherwise the memory stays with
    // `memory`.
    if (clipboard.IsOpen() && SetClipboardData(CF_TEXT, memory.Get()) != nullptr) {
        memory.Release();  // the clipboard owns it now
    }
}

// The text on the clipboard, or "" when it holds none. Throws std::bad_alloc (with the
// clipboard closed again) when the text is too large to hold.
std::string ClipboardText(HWND owner) {
    std::string text;
    // This query needs no open clipboard. Windows converts between its text formats, so CF_TEXT is
    // also offered when a program stored only Unicode text.
    if (!IsClipboardFormatAvailable(CF_TEXT)) {
        return text;
    }
    ClipboardSession clipboard(owner);
    if (!clipboard.IsOpen()) {
        return text;
    }
    // The memory belongs to the clipboard: it is locked and copied here, never freed, and the copy
    // is made before the session ends.
    GlobalLockGuard source(GetClipboardData(CF_TEXT));
    if (source.Get() != nullptr) {
        text = static_cast<const char*>(source.Get());
    }
    return text;
}

// The box naming the first value of a paste that typing would refuse.
void ShowBadPastedValue(const Data& data, const BadValue& bad, int top, int left, int namesColumn) {
    // `bad` counts from 0 within the pasted cells, without a names column. With top 4, left 2,
    // bad.row 1, bad.column 0 and a names column, the box says row 2, column 2 of the text and
    // character 3, and names the taxon at index 5.
    const char* taxon = data.GetIthTaxonName(top + bad.row);
    // The two names are limited to 200 bytes each, so the fixed words around them still fit.
    char text[700];
    std::snprintf(text, sizeof text,
                  "Cannot paste: \"%.200s\" in row %d, column %d of the pasted text is not %s of "
                  "character %d (taxon \"%.200s\").\n\nNothing was changed.",
                  bad.text.c_str(), bad.row + 1, bad.column + 1 + namesColumn,
                  bad.result == -1 ? "a state" : "a valid entry for a cell", left + bad.column + 1,
                  taxon != nullptr ? taxon : "");
    Message(kMessageError, text);
}

// "2 more taxa and 1 more character", naming only what is needed.
std::string MoreNeeded(int taxa, int characters) {
    // An "and" appears only when both counts are above zero; with neither the text is empty.
    std::string text;
    if (taxa > 0) {
        text = std::to_string(taxa) + (taxa == 1 ? " more taxon" : " more taxa");
    }
    if (characters > 0) {
        text += (text.empty() ? "" : " and ") + std::to_string(characters) +
                (characters == 1 ? " more character" : " more characters");
    }
    return text;
}

// The memory a paste takes, in bytes: the values (each field as text and as a cell change
// the undo keeps, with the text they come from) and, when the matrix must grow, the cells,
// taxa and characters added; and the number of fields.
struct PasteNeeds {
    // Needed for any paste, whereas `growth` counts only when the matrix is extended. They are
    // kept apart because the first is checked before the text is parsed and their sum only when
    // the user is asked about growing.
    unsigned long long values = 0;
    unsigned long long growth = 0;
    long long fields = 0;
};

// An estimate for one pasted field. The characters of the fields are not in it; NeedsOfPaste adds
// the size of the whole text for them.
constexpr unsigned long long kBytesPerField =
    sizeof(std::string) + 2 * sizeof(CellValue) + 2 * sizeof(int) + 8;
constexpr unsigned long long kBytesPerRow = sizeof(std::vector<std::string>) + 16;
constexpr unsigned long long kBytesPerCharacter = 256;
constexpr unsigned long long kBytesPerTaxon = 128;

// Works from the shape of the text alone, so the cost is known before any field is allocated. A
// missing current cell arrives as -1 and is taken as 0.
PasteNeeds NeedsOfPaste(const Data& data, const BlockShape& shape, int top, int left,
                        std::size_t textSize) {
    PasteNeeds needs;
    needs.fields = shape.fields;
    // Widened before multiplying, so that large counts do not overflow.
    needs.values = static_cast<unsigned long long>(shape.fields) * kBytesPerField +
                   static_cast<unsigned long long>(shape.rows) * kBytesPerRow + textSize;
    const long long taxa = data.GetNumTaxa();
    const long long characters = data.GetNumCharacters();
    // With 10 taxa and 20 characters, a block of 3 rows and 5 columns at row 8, column 17 gives 11
    // taxa and 22 characters: 242 cells less the present 200, so 42 new ones. Taking the maximum
    // keeps the differences below from going negative, which the unsigned casts rely on.
    const long long taxaAfter = std::max(taxa, std::max(0, top) + shape.rows);
    const long long charactersAfter = std::max(characters, std::max(0, left) + shape.widest);
    needs.growth =
        static_cast<unsigned long long>(taxaAfter * charactersAfter - taxa * characters) *
            sizeof(Attribute) +
        static_cast<unsigned long long>(charactersAfter - characters) * kBytesPerCharacter +
        static_cast<unsigned long long>(taxaAfter - taxa) * kBytesPerTaxon;
    return needs;
}

// Rounds up: 1 byte counts as 1 MB, exactly 1,048,576 bytes as 1 and one byte more as 2.
unsigned long long Megabytes(unsigned long long bytes) {
    return (bytes + (1ULL << 20) - 1) >> 20;
}

void ShowPasteTooLarge(unsigned long long bytes, long long fields) {
    char text[400];
    std::snprintf(text, sizeof text,
                  "The text on the clipboard is too large to paste: its %lld values need about "
                  "%llu MB of memory, and about %llu MB are free.\n\nNothing was changed.",
                  fields, Megabytes(bytes), Megabytes(FreeMemoryBytes()));
    Message(kMessageError, text);
}

// A paste's progress in its window.
class ProgressOfWindow : public Progress {
  public:
    // Lets PasteBlock report to a model Progress without knowing of windows. It holds a reference,
    // so the window must outlive it.
    explicit ProgressOfWindow(VProgressWindow& shown) : window(shown) {}
    bool Step(long long done, long long total) override { return window.Step(done, total); }

  private:
    VProgressWindow& window;
};

// How a paste reaching beyond the matrix goes on: 1 add what it needs, 0 paste only what
// fits, 2 paste nothing. When adding would take the matrix past the loader's limits, or
// the paste with the growth (`growth` bytes) needs more than the memory free, only the
// part that fits is offered.
int AskToGrow(const Data& data, int moreTaxa, int moreCharacters, unsigned long long growth) {
    char text[400];
    const int written =
        std::snprintf(text, sizeof text, "The pasted text reaches beyond the matrix: it needs %s.",
                      MoreNeeded(moreTaxa, moreCharacters).c_str());
    // snprintf returns a negative number on failure; the rest of the message then starts at the
    // beginning of the buffer. Each branch below appends its own ending here.
    const std::size_t used = written > 0 ? static_cast<std::size_t>(written) : 0;
    // Summed as long long, because a huge paste could take an int past its range.
    const long long taxa = static_cast<long long>(data.GetNumTaxa()) + moreTaxa;
    const long long characters = static_cast<long long>(data.GetNumCharacters()) + moreCharacters;
    if (!NEXUSFile::WithinLimits(taxa, characters)) {
        std::snprintf(
            text + used, sizeof text - used,
            " A matrix holds at most 10,000,000 characters and 100,000,000 cells, so they "
            "cannot be added.\n\nPaste only the part that fits?");
        // A yes here means "paste what fits", which is 0 for the caller, not the 1 that Message
        // returns; any other answer becomes 2.
        return Message(kMessageYesNo, text) == 1 ? 0 : 2;
    }
    const unsigned long long free = FreeMemoryBytes();
    // The caller passes the paste's own values together with the growth, so this compares the
    // whole need with the free memory.
    if (growth > free) {
        std::snprintf(text + used, sizeof text - used,
                      " Adding them needs about %llu MB of memory, and about %llu MB are "
                      "free.\n\nPaste only the part that fits?",
                      Megabytes(growth), Megabytes(free));
        return Message(kMessageYesNo, text) == 1 ? 0 : 2;
    }
    std::snprintf(text + used, sizeof text - used,
                  "\n\nAdd them? (No pastes only the part that fits.)");
    // Here the box's answers are the result codes themselves: yes 1, no 0 and cancel 2.
    return Message(kMessageYesNoCancel, text);
}

}  // namespace

TavikDoc* TavikView::MatrixDocument() {
    // Gives null for a document of another class as well as for none, so callers need a single
    // test.
    return dynamic_cast<TavikDoc*>(GetDocument());
}

void TavikView::UpdateUndoItems() {
    TavikDoc* document = MatrixDocument();
    const bool locked = IsLocked();
    // The description is asked for only when there is an edit to name. While locked the items fall
    // back to their plain texts, even with edits in the history.
    const bool canUndo = document != nullptr && !locked && document->GetHistory().CanUndo();
    const bool canRedo = document != nullptr && !locked && document->GetHistory().CanRedo();
    SetItemText(IDM_UNDO, ItemText("&Undo", canUndo ? document->GetHistory().UndoDescription() : "",
                                   "Ctrl+Z"));
    SetItemText(IDM_REDO, ItemText("&Redo", canRedo ? document->GetHistory().RedoDescription() : "",
                                   "Ctrl+Y"));
    VEnableMenuItem(IDM_UNDO, canUndo ? 1 : 0);
    VEnableMenuItem(IDM_REDO, canRedo ? 1 : 0);
}

// Asks neither the document nor the lock, so it serves a view that is no longer active.
void TavikView::ResetUndoItems() {
    SetItemText(IDM_UNDO, ItemText("&Undo", "", "Ctrl+Z"));
    SetItemText(IDM_REDO, ItemText("&Redo", "", "Ctrl+Y"));
    VEnableMenuItem(IDM_UNDO, 0);
    VEnableMenuItem(IDM_REDO, 0);
}

void TavikView::MaintainMenu(HMENU menu) {
    // Only a menu handle comes in, so the Edit menu is recognised by its first item being Undo.
    // Other menus are left alone.
    if (menu != nullptr && GetMenuItemID(menu, 0) == IDM_UNDO) {
        UpdateUndoItems();
        UpdatePasteItem();
    }
}

void TavikView::UpdatePasteItem() {
    VEnableMenuItem(IDM_PASTE, !IsLocked() && IsClipboardFormatAvailable(CF_TEXT) ? 1 : 0);
    // Cut and Clear share one condition, the same that ClearCells tests before it changes
    // anything.
    const int canClear = !IsLocked() && !CellsToChange().IsEmpty() ? 1 : 0;
    VEnableMenuItem(IDM_CUT, canClear);
    VEnableMenuItem(IDM_CLEAR, canClear);
}

GridSelection TavikView::CellsToChange() const {
    GridSelection block;
    if (spreadSheet == nullptr || matrixFile == nullptr) {
        return block;
    }
    block = spreadSheet->GetSelection();
    // Without a selection the current cell becomes a block of one row and one column; y is the row
    // and x the column. A grid with no current cell has negative coordinates, and the block stays
    // empty.
    if (block.IsEmpty()) {
        const VPoint& cell = spreadSheet->GetCurrentCell();
        if (cell.y >= 0 && cell.x >= 0) {
            block.Set(cell.y, cell.x, cell.y, cell.x);
        }
    }
    const Data& data = matrixFile->GetData();
    // Keeps the block inside the matrix, whatever the grid's selection held, since callers use its
    // corners as taxon and character indexes.
    block.Clamp(data.GetNumTaxa(), data.GetNumCharacters());
    return block;
}

// The shared work of Clear, Cut and the grid's own clearing. It makes no sound when it refuses;
// callers decide from the result whether to beep.
bool TavikView::ClearCells(const char* action) {
    const GridSelection block = CellsToChange();
    if (IsLocked() || block.IsEmpty()) {
        return false;
    }
    // An entry typed but not stored is given up: the cell it was for is cleared too.
    if (HWND editor = spreadSheet->GetEditor()) {
        SendMessageA(editor, EM_SETMODIFY, FALSE, 0);
    }
    PerformEdit(ClearBlock(matrixFile->GetData(), block.Top(), block.Left(), block.Bottom(),
                           block.Right(), action));
    return true;
}

// The block passed in is not read, because ClearCells takes the grid's selection itself.
bool TavikView::ClearBlockContents(const GridSelection&) {
    return ClearCells("clearing");
}

void TavikView::DoClear() {
    if (!ClearCells("clearing")) {
        GridBeep();
    }
}

void TavikView::DoCut() {
    // Tested before copying, so that a refused cut leaves the clipboard as it was.
    if (IsLocked() || CellsToChange().IsEmpty()) {
        GridBeep();
        return;
    }
    // CellsToChange falls back to the current cell, so a cut without a selection still puts that
    // cell's text on the clipboard, which DoCopy does not.
    DoCopyOf(CellsToChange());
    ClearCells("cutting");
}

// While the user is typing an entry into the cell editor, the clipboard commands work on
// the typed text, as in any edit box; otherwise on cells.
void TavikView::DoClipboardCommand(int id) {
    HWND editor = spreadSheet != nullptr ? spreadSheet->GetEditor() : nullptr;
    // An open editor is not enough: only one whose text was modified takes the command. With an
    // untouched entry the commands go to the cells.
    if (editor != nullptr && SendMessageA(editor, EM_GETMODIFY, 0, 0) != 0) {
        const UINT message = id == IDM_COPY    ? WM_COPY
                             : id == IDM_PASTE ? WM_PASTE
                             : id == IDM_CUT   ? WM_CUT
                                               : WM_CLEAR;
        SendMessageA(editor, message, 0, 0);
        return;
    }
    if (id == IDM_COPY) {
        DoCopy();
    } else if (id == IDM_PASTE) {
        DoPaste();
    } else if (id == IDM_CUT) {
        DoCut();
    } else {
        DoClear();
    }
}

void TavikView::DoSelectAll() {
    if (spreadSheet != nullptr) {
        // The corners are inclusive, hence the last row and column.
        spreadSheet->SelectBlock(0, 0, spreadSheet->GetNumRows() - 1,
                                 spreadSheet->GetNumCols() - 1);
    }
}

void TavikView::DoCopy() {
    DoCopyOf(spreadSheet != nullptr ? spreadSheet->GetSelection() : GridSelection());
}

void TavikView::DoCopyOf(const GridSelection& block) {
    // The picture goes first, since AddTextToClipboard adds to what is there without emptying it.
    Copy();
    if (block.IsEmpty() || matrixFile == nullptr) {
        return;
    }
    const Data& data = matrixFile->GetData();
    // In a matrix of 20 characters a block from column 0 to 19 counts as whole rows and gets the
    // taxon names. PasteClipboard recognises such names and takes them off again.
    const bool wholeRows = block.Left() == 0 && block.Right() == data.GetNumCharacters() - 1;
    AddTextToClipboard(handle, BlockText(data, block.Top(), block.Left(), block.Bottom(),
                                         block.Right(), wholeRows));
}

void TavikView::DoPaste() {
    if (matrixFile == nullptr || spreadSheet == nullptr || IsLocked()) {
        return;
    }
    // Text too large to hold once read into fields, or a matrix too large to grow, changes
    // nothing (the paste takes back what it added) and says so.
    try {
        PasteClipboard();
    } catch (const std::bad_alloc&) {
        // Called without an edit, so the row and column counts are compared with the matrix and
        // the whole grid is painted again.
        ShowEditedMatrix();
        Message(kMessageError,
                "There is not enough memory to paste the text on the clipboard.\n\nNothing was "
                "changed.");
    }
}

// Measures the text, parses it, settles whether the matrix grows, then lets PasteBlock check and
// store the values. It may throw std::bad_alloc, which DoPaste catches.
void TavikView::PasteClipboard() {
    const GridSelection& block = spreadSheet->GetSelection();
    const VPoint& cell = spreadSheet->GetCurrentCell();
    int top = cell.y;
    int left = cell.x;
    // The current cell wins over the selection; the block's corner serves only when there is no
    // current cell. With neither, `top` stays negative and the grid beeps below.
    if (top < 0 && !block.IsEmpty()) {
        top = block.Top();
        left = block.Left();
    }
    Data& data = matrixFile->GetData();
    std::vector<std::vector<std::string>> rows;
    PasteNeeds needs;
    {
        const std::string text = ClipboardText(handle);
        // The shape is measured before ParseBlock runs, so a text too large for memory is refused
        // before its fields are allocated. The scope also frees the raw text before the paste
        // itself.
        needs = NeedsOfPaste(data, ShapeOfBlock(text), top, left, text.size());
        if (needs.values > FreeMemoryBytes()) {
            ShowPasteTooLarge(needs.values, needs.fields);
            return;
        }
        rows = ParseBlock(text);
    }
    if (top < 0 || left < 0 || rows.empty()) {
        GridBeep();
        return;
    }
    // A block copied with its taxon names pastes its cells.
    const int namesColumn = StartsWithTaxonNames(data, rows) ? 1 : 0;
    if (namesColumn != 0) {
        // The names leave every row, so that field 0 is the cell for column `left`. `namesColumn`
        // is kept for ShowBadPastedValue, which counts columns as they are in the text the user
        // copied.
        for (std::vector<std::string>& row : rows) {
            row.erase(row.begin());
        }
    }
    // With 10 taxa and the paste starting at row 8, three rows need 8 + 3 - 10 = 1 more taxon. A
    // block that fits gives a negative number, which counts as 0.
    const int moreTaxa = std::max(0, top + static_cast<int>(rows.size()) - data.GetNumTaxa());
    const int moreCharacters = std::max(0, left + BlockWidth(rows) - data.GetNumCharacters());
    bool grow = false;
    if (moreTaxa > 0 || moreCharacters > 0) {
        // Answers 1 and 0 both go on, with and without growing; 2 leaves before anything has
        // changed.
        const int answer = AskToGrow(data, moreTaxa, moreCharacters, needs.values + needs.growth);
        if (answer == 2) {
            return;
        }
        grow = answer == 1;
    }
    char what[160];
    std::snprintf(what, sizeof what, "Pasting %lld values%s...", needs.fields,
                  grow ? " and adding the taxa and characters they need" : "");
    VProgressWindow window("Pasting", what);
    ProgressOfWindow progress(window);
    BadValue bad;
    std::unique_ptr<EditCommand> paste =
        PasteBlock(*matrixFile, top, left, rows, grow, bad, &progress);
    // Null means that no edit was made: either a value was refused, which gets a box, or the user
    // stopped the paste, which needs none. The grid is shown again in both cases.
    if (paste == nullptr) {
        if (!bad.stopped) {
            ShowBadPastedValue(data, bad, top, left, namesColumn);
        }
        ShowEditedMatrix();
        return;
    }
    // PasteBlock has already stored the values, so the edit is recorded rather than performed;
    // PerformEdit would do it a second time.
    RecordEdit(std::move(paste));
}

// For an edit not yet done: the document's history does it and keeps it for undo. Without a matrix
// document the edit is done all the same but cannot be undone, as the command goes when this
// method returns.
void TavikView::PerformEdit(std::unique_ptr<EditCommand> command) {
    TavikDoc* document = MatrixDocument();
    if (document == nullptr) {
        command->Do();
        ShowEditedMatrix(command.get());
        return;
    }
    // The history keeps the command.
    const EditCommand* change = command.get();
    // The move empties `command`, so the repaint uses the plain pointer taken before it, which
    // stays valid while the history holds the edit.
    document->Perform(std::move(command));
    ShowEditedMatrix(change);
}

// The counterpart of PerformEdit for a change that is already in the matrix: nothing here calls
// Do.
void TavikView::RecordEdit(std::unique_ptr<EditCommand> command) {
    TavikDoc* document = MatrixDocument();
    if (document == nullptr) {
        ShowEditedMatrix(command.get());
        return;
    }
    const EditCommand* change = command.get();
    document->Record(std::move(command));
    ShowEditedMatrix(change);
}

// Takes a copy of the element's texts, runs `change`, then builds an edit from the copy and the
// element as it is now. `position`, and `state` for a state, must be valid, as the element is
// dereferenced unchecked.
void TavikView::RecordTextsChange(ElementEdit::Kind kind, int position, int state,
                                  const char* description, const std::function<void()>& change) {
    Data& data = matrixFile->GetData();
    // The cast to DataElement gives the taxon and the state a common type, which the conditional
    // expression needs.
    ElementTexts before =
        kind == ElementEdit::kCharacter
            ? ElementTexts::Of(*data.GetIthCharacter(position))
            : ElementTexts::Of(kind == ElementEdit::kTaxon
                                   ? static_cast<DataElement&>(*data.GetIthTaxon(position))
                                   : *data.GetIthCharacter(position)->GetIthState(state));
    change();
    std::unique_ptr<ElementEdit> edit =
        ElementEdit::Made(data, kind, position, state, std::move(before), description);
    // An OK that altered nothing leaves no undo step.
    if (!edit->ChangesNothing()) {
        RecordEdit(std::move(edit));
    }
}

void TavikView::RecordStatesChange(int character, const char* description,
                                   const std::function<void()>& change) {
    Data& data = matrixFile->GetData();
    std::vector<ElementTexts> before = StateTextsOf(*data.GetIthCharacter(character));
    // The symbols are kept as well as the texts, because adding a state can extend the symbol list
    // of the whole matrix; an undo needs both.
    const std::string symbols = data.GetSymbols();
    change();
    std::unique_ptr<StateListEdit> edit(
        new StateListEdit(data, character, std::move(before), symbols, description));
    if (!edit->ChangesNothing()) {
        RecordEdit(std::move(edit));
    }
}

void TavikView::RecordCellChange(int taxon, int character, const char* description,
                                 const std::function<void()>& change) {
    Data& data = matrixFile->GetData();
    // A copy, not a reference: `change` alters this very cell, and the old value must survive it.
    const CellValue before(*data.GetAttribute(taxon, character));
    change();
    std::unique_ptr<CellEdit> edit(new CellEdit(data, description));
    edit->AddMade(taxon, character, before);
    if (!edit->ChangesNothing()) {
        RecordEdit(std::move(edit));
    }
}

void TavikView::RecordCharSetChange(int set, const char* description,
                                    const std::function<void()>& change) {
    // Without such a set `change` still runs, but there is nothing to compare, so nothing is
    // recorded.
    NXListSet* target = CharSetAt(*matrixFile, set);
    if (target == nullptr) {
        change();
        return;
    }
    // `target` is read again after `change`, so `change` may alter the set but must not remove or
    // replace it.
    CharSetContents before = CharSetContents::Of(*target);
    change();
    RecordEdit(std::unique_ptr<EditCommand>(new CharSetChangeEdit(
        *matrixFile, set, std::move(before), CharSetContents::Of(*target), description)));
}

void TavikView::DoUndo() {
    TavikDoc* document = MatrixDocument();
    if (document == nullptr || IsLocked()) {
        return;
    }
    HWND editor = spreadSheet != nullptr ? spreadSheet->GetEditor() : nullptr;
    // ShowEditedMatrix puts the stored text back into the editor, which drops the typed one. The
    // history is not touched, so the next undo takes back the last recorded edit.
    if (editor != nullptr && SendMessageA(editor, EM_GETMODIFY, 0, 0) != 0) {
        // The entry in the editor is the newest change: it goes first.
        ShowEditedMatrix();
        return;
    }
    StepHistory(*document, true);
}

void TavikView::DoRedo() {
    TavikDoc* document = MatrixDocument();
    if (document == nullptr || IsLocked()) {
        return;
    }
    // There is no test for a typed entry here: the redo goes ahead, and ShowEditedMatrix then
    // refills an open editor with the stored text.
    StepHistory(*document, false);
}

// Undoes (or redoes) the document's next edit and shows the matrix; after a change of
// cells the grid goes to its cell.
void TavikView::StepHistory(TavikDoc& document, bool undo) {
    const EditHistory& history = document.GetHistory();
    // The edit and its cell are looked up before the step, because afterwards the history's next
    // undo or redo is a different one.
    const EditCommand* command = undo ? history.NextUndo() : history.NextRedo();
    int taxon = -1;
    int character = -1;
    const bool inCells = command != nullptr && command->ChangedCell(taxon, character);
    // When the document reports that nothing was undone or redone, the grid and its current cell
    // stay as they are.
    if (!(undo ? document.Undo() : document.Redo())) {
        return;
    }
    // Comes before the move to the cell, so that the grid has its new numbers of rows and columns
    // when it is sent there.
    ShowEditedMatrix(command);
    if (inCells) {
        ShowChangedCell(taxon, character);
    }
}

// After undoing or redoing a change of cells the grid goes to the changed cell, so that
// the user sees what came back; the info pane follows.
void TavikView::ShowChangedCell(int taxon, int character) {
    if (spreadSheet == nullptr) {
        return;
    }
    spreadSheet->GoToCell(taxon, character);
    // Called for its effect on the info pane; the text it returns is not needed.
    GetColumnInfo(character, taxon);
}

// Brings the grid in line with the model in a fixed order: leave a cell that is gone, take over
// the new counts, refill the editor, update the menu items, then repaint as little as the edit
// allows.
void TavikView::ShowEditedMatrix(const EditCommand* change) {
    if (matrixFile == nullptr) {
        return;
    }
    bool reshaped = false;
    const Data& data = matrixFile->GetData();
    if (spreadSheet != nullptr) {
        const VPoint& cell = spreadSheet->GetCurrentCell();
        // Undoing an added taxon can take the matrix from 11 rows to 10 while row 10 is current.
        // The cell is left before the counts shrink, so that the editor is not refilled from a row
        // that no longer exists.
        if (cell.y >= data.GetNumTaxa() || cell.x >= data.GetNumCharacters()) {
            spreadSheet->OnEscKey();
        }
    }
    // `numRows` is still the count last shown, so a difference means that rows came or went. The
    // row strip and the grid each keep their own count and both must be told.
    if (numRows != data.GetNumTaxa()) {
        reshaped = true;
        numRows = data.GetNumTaxa();
        if (rowButtons != nullptr) {
            rowButtons->SetNumRows(numRows);
        }
        if (spreadSheet != nullptr) {
            spreadSheet->SetNumRows(numRows);
        }
    }
    if (numCols != data.GetNumCharacters()) {
        reshaped = true;
        numCols = data.GetNumCharacters();
        if (columnButtons != nullptr) {
            columnButtons->SetNumCols(numCols);
        }
        if (spreadSheet != nullptr) {
            spreadSheet->SetNumCols(numCols);
        }
    }
    if (spreadSheet != nullptr && spreadSheet->GetEditor() != nullptr) {
        // The edit may have changed the cell being edited, so the editor and the info pane are
        // filled from the model again.
        ShowCellInEditor();
        const VPoint& cell = spreadSheet->GetCurrentCell();
        GetColumnInfo(cell.x, cell.y);
    }
    UpdateUndoItems();
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    // The short way needs unchanged counts and an edit that can name its block. ChangedBlock is
    // asked last, as it fills in the four bounds used below. After an added or deleted row, cells
    // outside such a block have moved too, so everything is painted.
    if (!reshaped && change != nullptr && spreadSheet != nullptr &&
        change->ChangedBlock(top, left, bottom, right)) {
        spreadSheet->InvalidateCells(top, left, bottom, right);
        // The pane may be showing a value of the changed block, and InvalidateCells covers only
        // the grid.
        if (infoPane != nullptr && infoPane->GetHandle() != nullptr) {
            InvalidateRect(infoPane->GetHandle(), nullptr, TRUE);
        }
        return;
    }
    InvalidateGrid();
}
