// TavikView: the matrix view, its grid callbacks, tool buttons, menus and commands.
#include "editor/TavikView.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "editor/InfoWindow.h"
#include "editor/MatrixPrinter.h"
#include "editor/TavikDoc.h"
#include "framework/App.h"
#include "framework/Controls.h"
#include "framework/Document.h"
#include "framework/FrameWindow.h"
#include "framework/ModelText.h"
#include "model/CellBlock.h"
#include "model/DataEdits.h"
#include "nexus/NEXUSReaderFile.h"
#include "resources/resource.h"

namespace {

// One tool button of the view: where it sits on the tool bar, its tip and its command
// (which is also the number of its bitmap).
struct ToolButtonPlace {
    TavikView::ToolButton which;
    int x;
    const char* tip;
    int command;
    DWORD kind;
    bool startsEnabled;
};

const ToolButtonPlace kToolButtons[] = {
    {TavikView::kLockButton, 78, "Lock data", IDM_LOCK, kIconButtonToggle, true},
    {TavikView::kManageTaxaButton, 130, "Manage taxa", IDM_MANAGE_TAXA, kIconButtonPush, true},
    {TavikView::kManageCharactersButton, 156, "Manage characters", IDM_MANAGE_CHARACTERS,
     kIconButtonPush, true},
    {TavikView::kCharacterReportButton, 182, "Character report", IDM_CHARACTER_REPORT,
     kIconButtonPush, true},
    {TavikView::kHTMLButton, 208, "Output to HTML", IDM_EXPORT_HTML, kIconButtonPush, true},
    {TavikView::kDELTAExportButton, 234, "Export to DELTA", IDM_EXPORT_DELTA, kIconButtonPush,
     true},
    {TavikView::kGotoTaxonButton, 260, "Goto taxon", IDM_GOTO_TAXON, kIconButtonPush, true},
    {TavikView::kAttributeButton, 286, "Attribute", IDM_TAXON_ATTRIBUTES, kIconButtonPush, false},
    {TavikView::kPrintButton, 338, "Print", IDM_PRINT, kIconButtonPush, false},
};

// The commands that reshape the matrix; they are available only while the view is
// unlocked.
const int kReshapingCommands[] = {IDM_ADD_TAXA,
                                  IDM_MANAGE_TAXA,
                                  IDM_NEW_CHARACTERS,
                                  IDM_MANAGE_CHARACTERS,
                                  IDM_SORT_TAXA_ASCENDING,
                                  IDM_SORT_TAXA_DESCENDING,
                                  IDM_FILL};

// The matrix commands an active view offers whatever its lock.
const int kViewCommands[] = {IDM_CHARACTERS,     IDM_CHARACTER_REPORT,  IDM_TAXA,
                             IDM_ABOUT_DATA,     IDM_GOTO_TAXON,        IDM_EXPORT_HENNIG,
                             IDM_EXPORT_DELTA,   IDM_EXPORT_HTML,       IDM_EXPORT_TABLE,
                             IDM_CHARACTER_SETS, IDM_APPEND_CHARACTERS, IDM_PAUP_BLOCK,
                             IDM_FIND,           IDM_FIND_NEXT,         IDM_CHECK_MATRIX};

// The frame's menu popup at `position` (counted one further while a view is maximised).
HMENU FramePopup(int position) {
    VFrameWindow* frame = TheApp != nullptr ? TheApp->GetMainWindow() : nullptr;
    return frame != nullptr ? frame->FramePopup(position) : nullptr;
}

void EnableButton(VIconButton* button, bool enable) {
    if (button != nullptr) {
        button->Enable(enable ? 1 : 0);
    }
}

}  // namespace

// A view with no matrix yet; its start folder is the application's working directory.
TavikView::TavikView() {
    if (TheApp != nullptr) {
        CopyText(folder, sizeof folder, TheApp->GetWorkingDirectory());
    }
}

// Deletes the tool buttons (their windows belong to the tool bar) and the info pane, then
// the base deletes the grid and its strips.
TavikView::~TavikView() {
    for (VIconButton*& button : toolButtons) {
        delete button;
        button = nullptr;
    }
    VInfoWindow* pane = infoPane;
    infoPane = nullptr;
    delete pane;
}

// Makes the grid with its strips and auto-tab buttons, the info pane below it and the
// nine tool buttons (the Attribute and Print buttons disabled), then lays the view out.
void TavikView::Create(const char* title) {
    VSpreadSheetWindow::Create(title);
    if (handle == nullptr) {
        return;
    }
    VInfoWindow* pane = new VInfoWindow;
    pane->SetParent(this);
    pane->SetParentSizing(false);
    pane->SetCharacter(nullptr);
    pane->Create("Window");
    infoPane = pane;
    for (const ToolButtonPlace& place : kToolButtons) {
        VRect where(place.x, 2, place.x + 26, 28);
        VIconButton* button = new VIconButton(toolBar, where, place.tip, place.command, place.kind);
        if (!place.startsEnabled) {
            button->Enable(0);
        }
        toolButtons[place.which] = button;
    }
    infoPane->SetNX(matrixFile);
    RECT client;
    ::GetClientRect(handle, &client);
    OnSize(client.right, client.bottom);
}

// The framework's client rectangle less a band at the bottom for the info pane: the pane's
// client height less the part of it that lies below the view (100 pixels before the pane
// exists).
void TavikView::GetClientRect(VRect& r) {
    VSpreadSheetWindow::GetClientRect(r);
    int band = 100;
    if (infoPane != nullptr && infoPane->GetHandle() != nullptr) {
        RECT paneClient;
        ::GetClientRect(infoPane->GetHandle(), &paneClient);
        band = std::max(0, static_cast<int>(paneClient.bottom) - VInfoWindow::kHiddenBand);
    }
    r.bottom -= band;
}

// The base activation (which gives the cell editor the focus), then the menu entries and
// tool buttons of an active or an inactive matrix view.
void TavikView::OnActivate(int active) {
    // The dialogs, lists and prints of the active view take its texts' code page.
    SetModelTextUtf8(active != 0 && TextIsUtf8());
    VSpreadSheetWindow::OnActivate(active);
    if (active) {
        SetActiveMenus();
    } else {
        SetInactiveMenus();
    }
}

void TavikView::SetActiveMenus() {
    EnableButton(toolButtons[kPrintButton], true);
    VEnableMenuItem(IDM_PREVIEW, 1);
    for (int id : kViewCommands) {
        VEnableMenuItem(id, 1);
    }
    const bool locked = IsLocked();
    for (int id : kReshapingCommands) {
        VEnableMenuItem(id, locked ? 0 : 1);
    }
    VEnableMenuItem(IDM_BOLD, 0);
    VEnableMenuItem(IDM_ITALIC, 0);
    VEnableMenuItem(IDM_PLAIN, 0);
    // The grid's font cannot be changed: the Style menu's "Size" and "Font" popups (by
    // position, as popups have no command id) are greyed.
    HMENU style = FramePopup(2);
    if (style != nullptr) {
        EnableMenuItem(style, 4, MF_BYPOSITION | MF_GRAYED);
        EnableMenuItem(style, 5, MF_BYPOSITION | MF_GRAYED);
    }
    // "Taxon attributes..." needs a cell: it follows this view's current cell.
    EnableAttributeCommand(currentColumn >= 0 && currentRow >= 0);
    UpdateUndoItems();
    UpdatePasteItem();
}

void TavikView::SetInactiveMenus() {
    EnableButton(toolButtons[kPrintButton], false);
    for (int id : kViewCommands) {
        VEnableMenuItem(id, 0);
    }
    for (int id : kReshapingCommands) {
        VEnableMenuItem(id, 0);
    }
    VEnableMenuItem(IDM_TAXON_ATTRIBUTES, 0);
    VEnableMenuItem(IDM_PASTE, 0);
    VEnableMenuItem(IDM_CUT, 0);
    VEnableMenuItem(IDM_CLEAR, 0);
    ResetUndoItems();
}

void TavikView::EnableAttributeCommand(bool enable) {
    EnableButton(toolButtons[kAttributeButton], enable);
    VEnableMenuItem(IDM_TAXON_ATTRIBUTES, enable ? 1 : 0);
}

// The editor's matrix commands (menu entries, accelerators and tool buttons); every other
// id goes to the grid view (the auto-tab buttons) and on to the framework (Print).
int TavikView::OnMenuCommand(int id) {
    switch (id) {
        case IDM_CHARACTERS:
            DoCharacters(0);
            return 1;
        case IDM_CHARACTER_REPORT:
            DoCharacterReport();
            return 1;
        case IDM_EXPORT_DELTA:
            DoDELTAExport();
            return 1;
        case IDM_TAXA:
            DoTaxa(0);
            return 1;
        case IDM_ADD_TAXA:
            DoNewTaxa();
            return 1;
        case IDM_MANAGE_TAXA:
            DoManageTaxa();
            return 1;
        case IDM_NEW_CHARACTERS:
            DoNewCharacters();
            return 1;
        case IDM_MANAGE_CHARACTERS:
            DoManageCharacters();
            return 1;
        case IDM_GOTO_TAXON:
            DoGotoTaxon();
            return 1;
        case IDM_ABOUT_DATA:
            DoAbout();
            return 1;
        case IDM_EXPORT_HENNIG:
            DoHennig86Export();
            return 1;
        case IDM_TAXON_ATTRIBUTES:
            DoAttribute(currentRow, currentColumn);
            return 1;
        case IDM_EXPORT_HTML:
            DoHTML();
            return 1;
        case IDM_EXPORT_TABLE:
            DoSimpleTableExport();
            return 1;
        case IDM_LOCK:
            ToggleLock();
            return 1;
        case IDM_CHARACTER_SETS:
            DoCharacterSets();
            return 1;
        case IDM_APPEND_CHARACTERS:
            DoAppendCharacters();
            return 1;
        case IDM_PAUP_BLOCK:
            DoPAUPBlock();
            return 1;
        case IDM_UNDO:
            DoUndo();
            return 1;
        case IDM_REDO:
            DoRedo();
            return 1;
        case IDM_COPY:
        case IDM_PASTE:
        case IDM_CUT:
        case IDM_CLEAR:
            DoClipboardCommand(id);
            return 1;
        case IDM_SELECT_ALL:
            DoSelectAll();
            return 1;
        case IDM_FIND:
            DoFind();
            return 1;
        case IDM_FIND_NEXT:
            DoFindNext();
            return 1;
        case IDM_SORT_TAXA_ASCENDING:
        case IDM_SORT_TAXA_DESCENDING:
            DoSortTaxa(id == IDM_SORT_TAXA_DESCENDING);
            return 1;
        case IDM_FILL:
            DoFill();
            return 1;
        case IDM_CHECK_MATRIX:
            DoCheckMatrix();
            return 1;
        default:
            return VSpreadSheetWindow::OnMenuCommand(id);
    }
}

// Lays out the grid inside the reduced client rectangle and places the info pane under it,
// a little wider than the view on both sides so that its side frames do not show, keeping
// its height. The pane is told that the view is placing it, so it does not call back.
void TavikView::OnSize(int width, int height) {
    if (infoPane != nullptr) {
        infoPane->SetParentSizing(true);
        KeepGridInSight();
    }
    VSpreadSheetWindow::OnSize(width, height);
    if (infoPane == nullptr || infoPane->GetHandle() == nullptr) {
        return;
    }
    VRect area;
    GetClientRect(area);
    const int margin = GetSystemMetrics(SM_CXFRAME) + 2;
    RECT paneWindow;
    GetWindowRect(infoPane->GetHandle(), &paneWindow);
    SetWindowPos(infoPane->GetHandle(), nullptr, area.left - margin, area.bottom - 1,
                 area.GetWidth() + 2 * margin, paneWindow.bottom - paneWindow.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    infoPane->SetParentSizing(false);
}

// The pane may reach up to the column strip and one row of cells (with the scroll bar
// under them), no further: the user's drag stops there, and a view made smaller lowers a
// pane that would reach higher (down to the pane's lowest height).
void TavikView::KeepGridInSight() {
    HWND pane = infoPane->GetHandle();
    if (pane == nullptr || handle == nullptr || spreadSheet == nullptr) {
        return;
    }
    VRect full;
    VSpreadSheetWindow::GetClientRect(full);
    const int h = spreadSheet->GetCellHeight();
    const int limit =
        full.top + 2 * h + 2 * GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYHSCROLL) + 2;
    infoPane->SetTopLimit(limit);
    RECT paneClient;
    ::GetClientRect(pane, &paneClient);
    const int highestBand = full.bottom - limit;
    const int excess = paneClient.bottom - VInfoWindow::kHiddenBand - highestBand;
    if (excess <= 0) {
        return;
    }
    RECT paneWindow;
    GetWindowRect(pane, &paneWindow);
    const int height = std::max(static_cast<int>(paneWindow.bottom - paneWindow.top) - excess,
                                VInfoWindow::kMinimumHeight);
    SetWindowPos(pane, nullptr, 0, 0, paneWindow.right - paneWindow.left, height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The view draws nothing: the grid, its strips, the tool bar and the pane paint themselves.
void TavikView::Draw(VRect&) {}

// Prints the whole matrix as a ruled table (MatrixPrinter.h).
void TavikView::Print() {
    PrintMatrix(*this);
}

// The pages of the whole matrix on the printer as it is set now; 0 when nothing fits on
// a page (the preview then shows an empty sheet).
int TavikView::PlanPrintedPages() {
    OwnedDC printer(Port.GetPrinterIC());
    previewPrintout =
        std::make_unique<MatrixPrintout>(PlanMatrixPrintout(*this, printer.Get(), nullptr));
    return static_cast<int>(previewPrintout->plan.pages.size());
}

void TavikView::DrawPrintedPage(int index) {
    if (previewPrintout == nullptr || index < 0 ||
        index >= static_cast<int>(previewPrintout->plan.pages.size())) {
        return;
    }
    DrawMatrixPage(*this, *previewPrintout,
                   previewPrintout->plan.pages[static_cast<std::size_t>(index)]);
}

void TavikView::SetFolder(const char* path) {
    CopyText(folder, sizeof folder, path);
}

void TavikView::SetClass() {
    VSpreadSheetWindow::SetClass();
    windowClass.lpszClassName = "TavikView";
}

// 1 (the grid's bold style) for a cell edited since the file was read.
int TavikView::GetCellStyle(int row, int col) {
    if (matrixFile == nullptr || reshaping || row < 0 || col < 0 ||
        row >= matrixFile->GetData().GetNumTaxa() ||
        col >= matrixFile->GetData().GetNumCharacters()) {
        return 0;
    }
    return matrixFile->GetData().GetAttributeModified(row, col) ? 1 : 0;
}

// A click on a column header opens the character's properties (with Shift it selects the
// column); beyond the last column it beeps.
void TavikView::OnColumnButtonClick(int col) {
    if (col < 0) {
        GridBeep();
        return;
    }
    if (GetKeyState(VK_SHIFT) < 0 && spreadSheet != nullptr) {
        spreadSheet->SelectColumns(col, col);
        return;
    }
    DoCharacters(col);
}

// A click on a row label opens the taxon's properties (with Shift it selects the row);
// beyond the last row it beeps.
void TavikView::OnRowButtonClick(int row) {
    if (row < 0) {
        GridBeep();
        return;
    }
    if (GetKeyState(VK_SHIFT) < 0 && spreadSheet != nullptr) {
        spreadSheet->SelectRows(row, row);
        return;
    }
    DoTaxa(row);
}

// The cell in the editor's form (symbols joined by "+" or "/", then "*" for a note and
// the picture mark), at most 31 characters, in a buffer the next call overwrites.
const char* TavikView::GetCellContents(int row, int col) {
    static char text[32];
    text[0] = '\0';
    if (matrixFile == nullptr || reshaping || row < 0 || col < 0 ||
        row >= matrixFile->GetData().GetNumTaxa() ||
        col >= matrixFile->GetData().GetNumCharacters()) {
        return text;
    }
    CopyText(text, sizeof text, matrixFile->GetData().GetAttributeAsString(row, col, true, false));
    return text;
}

// Shows the cell's character and value in the info pane and enables "Taxon attributes..."
// for a cell; (-1, -1) empties the pane and disables it. The text is not used.
const char* TavikView::GetColumnInfo(int col, int row) {
    const bool isCell = matrixFile != nullptr && col >= 0 && row >= 0 &&
                        row < matrixFile->GetData().GetNumTaxa() &&
                        col < matrixFile->GetData().GetNumCharacters();
    if (isCell) {
        const Data& data = matrixFile->GetData();
        const Attribute* cell = data.PeekAttribute(row, col);
        if (infoPane != nullptr) {
            infoPane->SetCharacter(data.GetIthCharacter(col));
            if (cell != nullptr) {
                infoPane->SetState(cell->GetStateSet(), cell->GetType());
            } else {
                infoPane->SetState(kMissingOrGap, Attribute::kMissing);
            }
        }
        currentColumn = col;
        currentRow = row;
    } else {
        if (infoPane != nullptr) {
            infoPane->SetCharacter(nullptr);
        }
        currentColumn = -1;
        currentRow = -1;
    }
    EnableAttributeCommand(isCell);
    if (infoPane != nullptr) {
        infoPane->Invalidate();
    }
    return "";
}

// The taxon's name ("" when it has none).
const char* TavikView::GetRowLabel(int row) {
    if (matrixFile == nullptr || row < 0 || row >= matrixFile->GetData().GetNumTaxa()) {
        return "";
    }
    const char* name = matrixFile->GetData().GetIthTaxonName(row);
    return name != nullptr ? name : "";
}

namespace {

// What states the character has, by their symbols: "has the states 0 and 1", "has the
// state 0" or "has no states".
std::string StatesPhrase(const Data& data, int col) {
    const char* symbols = data.GetSymbols();
    const int count = std::min(data.GetNumStates(col), static_cast<int>(std::strlen(symbols)));
    if (count == 0) {
        return "has no states";
    }
    std::string list;
    for (int k = 0; k < count; ++k) {
        list += (k == 0 ? "" : k + 1 == count ? " and " : ", ") + std::string(1, symbols[k]);
    }
    return (count == 1 ? "has the state " : "has the states ") + list;
}

// "character 3 (\"wing shape\")", or "character 3" when it has no name.
std::string CharacterCalled(const Data& data, int col) {
    const Character* character = data.GetIthCharacter(col);
    const char* name = character != nullptr ? character->GetName() : nullptr;
    std::string text = "character " + std::to_string(col + 1);
    if (name != nullptr && name[0] != '\0') {
        text += " (\"" + std::string(name) + "\")";
    }
    return text;
}

}  // namespace

// The box for an entry that is no cell value: the fixed first line, then the entry and the
// forms the editor accepts, with the matrix's own missing and gap symbols, and the states
// the character has with where to add one.
void TavikView::ShowBadEntry(const char* text, int col) {
    const Data& data = matrixFile->GetData();
    std::string character = CharacterCalled(data, col);
    character[0] = 'C';
    char message[900];
    std::snprintf(message, sizeof message,
                  "Bad entry in cell of data editor\n\"%s\" is not a cell value. Type one "
                  "state (0), states joined by + or / (0+1 polymorphic, 0/1 uncertain), the "
                  "same in NEXUS form ((01), {01}), %c for missing or %c for a gap.\n\n%s "
                  "%s; to score another, add a state to it with Data > Character "
                  "properties... (States).",
                  text, data.GetMissingChar(), data.GetGapChar(), character.c_str(),
                  StatesPhrase(data, col).c_str());
    Message(kMessageError, message);
}

int TavikView::StatesNeededFor(int col, const std::string& entry) const {
    const Data& data = matrixFile->GetData();
    const char* symbols = data.GetSymbols();
    int needed = data.GetNumStates(col);
    for (char symbol : entry) {
        const char* place = symbol != '\0' ? std::strchr(symbols, symbol) : nullptr;
        if (place != nullptr && symbol != data.GetMissingChar() && symbol != data.GetGapChar()) {
            needed = std::max(needed, static_cast<int>(place - symbols) + 1);
        }
    }
    return needed;
}

bool TavikView::ValidWithStates(int row, int col, const char* text, int needed) {
    Data& data = matrixFile->GetData();
    if (needed <= data.GetNumStates(col) || needed > Character::kMaxStates) {
        return false;
    }
    const int before = AddUnnamedStates(col, needed);
    const bool valid = data.IsValidNEXUSAttribute(row, col, text) >= 0;
    UndoStateCompletion(col, before);
    return valid;
}

bool TavikView::OfferNewStates(int col, const char* typed, int needed) {
    const Data& data = matrixFile->GetData();
    const int have = data.GetNumStates(col);
    const char* symbols = data.GetSymbols();
    std::string added;
    for (int k = have; k < needed; ++k) {
        added += (k > have ? (k + 1 == needed ? " and " : ", ") : "") + std::string(1, symbols[k]);
    }
    char text[900];
    std::snprintf(text, sizeof text,
                  "\"%s\" is not yet a state of %s, which %s.\n\nAdd the state%s %s to the "
                  "character and store the entry? (Undo takes back both.)",
                  typed, CharacterCalled(data, col).c_str(), StatesPhrase(data, col).c_str(),
                  needed - have > 1 ? "s" : "", added.c_str());
    return Message(kMessageYesNo, text) == kAnswerYes;
}

// Nucleotide characters have the fixed alphabet of the symbol list: a symbol of an entry
// that lies beyond the character's states gives it the states up to that symbol, as state
// completion after reading a file would. Returns the number of states it had before (-1
// when nothing could change).
int TavikView::CompleteNucleotideStates(int col, const std::string& entry) {
    Data& data = matrixFile->GetData();
    Character* character = data.GetIthCharacter(col);
    if (!matrixFile->IsNucleotideData() || character == nullptr) {
        return -1;
    }
    const int before = character->GetNumStates();
    const char* symbols = data.GetSymbols();
    for (char symbol : entry) {
        const char* place = std::strchr(symbols, symbol);
        if (symbol == '\0' || place == nullptr) {
            continue;
        }
        const int needed = std::min(static_cast<int>(place - symbols) + 1, Character::kMaxStates);
        while (character->GetNumStates() < needed) {
            if (!character->AddState(new CharacterState)) {
                break;
            }
        }
    }
    return before;
}

int TavikView::AddUnnamedStates(int col, int count) {
    Character* character = matrixFile->GetData().GetIthCharacter(col);
    if (character == nullptr) {
        return -1;
    }
    const int before = character->GetNumStates();
    while (character->GetNumStates() < count && character->AddState(new CharacterState)) {
    }
    return before;
}

// Takes back the states CompleteNucleotideStates added for an entry that was refused.
void TavikView::UndoStateCompletion(int col, int before) {
    Character* character = matrixFile->GetData().GetIthCharacter(col);
    while (before >= 0 && character != nullptr && character->GetNumStates() > before) {
        character->DeleteState(character->GetNumStates() - 1);
    }
}

// Checks a typed entry against the character's states and stores it. The NEXUS forms
// "(01)" and "{01}" are taken as "0+1" and "0/1"; in nucleotide data every symbol of the
// list is a state. A text that is no cell value gets the "Bad entry" box with what was
// typed, what is accepted and the character's states; both return false and the cell keeps
// its value. A symbol of the matrix that this character has no state for yet brings the
// question whether to add the states up to it: yes stores the new states and the entry as
// one edit, no keeps the cell. Otherwise the cell takes the states ("/" makes them
// uncertain, "+" polymorphic, the gap or missing symbol an inapplicable or missing cell),
// is marked edited and the document modified.
bool TavikView::SetCellContents(int row, int col, const char* typed) {
    if (matrixFile == nullptr || typed == nullptr || IsLocked()) {
        return false;
    }
    Data& data = matrixFile->GetData();
    if (row < 0 || col < 0 || row >= data.GetNumTaxa() || col >= data.GetNumCharacters()) {
        return false;
    }
    const std::string entry = TypedFormOf(typed);
    const char* text = entry.c_str();
    int statesBefore = CompleteNucleotideStates(col, entry);
    long set = data.IsValidNEXUSAttribute(row, col, text);
    if (set < 0) {
        UndoStateCompletion(col, statesBefore);
        const int needed = StatesNeededFor(col, entry);
        if (!ValidWithStates(row, col, text, needed)) {
            ShowBadEntry(typed, col);
            return false;
        }
        if (!OfferNewStates(col, typed, needed)) {
            return false;
        }
        statesBefore = AddUnnamedStates(col, needed);
        set = data.IsValidNEXUSAttribute(row, col, text);
    }
    // The states added for the entry are added again by the edit, so that undoing the entry
    // takes them back too.
    const int newStates = statesBefore >= 0 ? data.GetNumStates(col) - statesBefore : 0;
    UndoStateCompletion(col, statesBefore);
    StoreCell(row, col, set, data.TypedEntrySign(text), TypingDescription(data, row, col),
              newStates);
    return true;
}

// Delete on a cell: it becomes missing, marked edited, and the document modified. Refused
// (false) while locked or for a cell the matrix does not have.
bool TavikView::ClearCellContents(int row, int col) {
    if (matrixFile == nullptr || IsLocked()) {
        return false;
    }
    Data& data = matrixFile->GetData();
    if (row < 0 || col < 0 || row >= data.GetNumTaxa() || col >= data.GetNumCharacters()) {
        return false;
    }
    StoreCell(row, col, kMissingOrGap, data.GetMissingChar(),
              CellEditDescription("clearing", data, row, col));
    GetColumnInfo(col, row);
    return true;
}

void TavikView::StoreCell(int row, int col, long set, char sign, const std::string& description,
                          int newStates) {
    Data& data = matrixFile->GetData();
    const Attribute* old = data.GetAttribute(row, col);
    if (old == nullptr) {
        return;
    }
    auto edit = std::make_unique<EditGroup>(description);
    for (int k = 0; k < newStates; ++k) {
        edit->Add(std::make_unique<StateAddEdit>(data, col, ElementTexts()));
    }
    auto cell = std::make_unique<CellEdit>(data, description);
    cell->Add(row, col, CellValue::Typed(data, *old, set, sign));
    edit->Add(std::move(cell));
    PerformEdit(std::move(edit));
}

void TavikView::Close() {
    HWND active = _hWndMDIClient != nullptr
                      ? reinterpret_cast<HWND>(SendMessageA(_hWndMDIClient, WM_MDIGETACTIVE, 0, 0))
                      : nullptr;
    if (handle != nullptr && active == handle) {
        SetInactiveMenus();
    }
    VSpreadSheetWindow::Close();
}

// Takes the document's matrix file and the grid's shape from it (taxa as rows, characters
// as columns, 4 characters per cell); the start folder becomes the file's folder when its
// name has one. Called before Create.
void TavikView::SetNEXUSFile(NEXUSReaderFile* file) {
    matrixFile = file;
    if (file == nullptr) {
        return;
    }
    numRows = file->GetData().GetNumTaxa();
    numCols = file->GetData().GetNumCharacters();
    charsPerCell = 4;
    const char* name = file->GetFileName();
    const char* slash = name != nullptr ? std::strrchr(name, '\\') : nullptr;
    if (slash != nullptr) {
        const std::size_t length =
            std::min(static_cast<std::size_t>(slash - name + 1), sizeof folder - 1);
        std::memcpy(folder, name, length);
        folder[length] = '\0';
    }
}

// Replaces the matrix by a new one of `taxa` rows and `characters` columns, reshapes the
// grid and its strips, marks the document modified and repaints. No cell stays current
// (its character would be gone).
void TavikView::NewMatrix(int taxa, int characters) {
    if (spreadSheet != nullptr) {
        spreadSheet->OnEscKey();
    }
    if (matrixFile != nullptr) {
        matrixFile->NewMatrix(taxa, characters);
    }
    numRows = taxa;
    numCols = characters;
    if (rowButtons != nullptr) {
        rowButtons->SetNumRows(taxa);
    }
    if (spreadSheet != nullptr) {
        spreadSheet->SetNumRows(taxa);
    }
    if (columnButtons != nullptr) {
        columnButtons->SetNumCols(characters);
    }
    if (spreadSheet != nullptr) {
        spreadSheet->SetNumCols(characters);
    }
    VDocument* document = GetDocument();
    if (document != nullptr) {
        document->SetModified(1);
    }
    Invalidate();
    InvalidateGrid();
}

bool TavikView::TextIsUtf8() const {
    const TavikDoc* document = dynamic_cast<const TavikDoc*>(parent);
    return document != nullptr && document->IsUtf8Text();
}

bool TavikView::IsLocked() const {
    return spreadSheet != nullptr && spreadSheet->GetLocked();
}

void TavikView::ToggleLock() {
    if (spreadSheet == nullptr) {
        return;
    }
    const bool locked = !spreadSheet->GetLocked();
    spreadSheet->SetLocked(locked);
    if (matrixFile != nullptr) {
        matrixFile->GetData().SetLocked(locked);
    }
    VIconButton* lock = toolButtons[kLockButton];
    if (lock != nullptr && lock->GetHandle() != nullptr &&
        (SendMessageA(lock->GetHandle(), BM_GETCHECK, 0, 0) != 0) != locked) {
        lock->SetState(locked ? 1 : 0);
    }
    EnableButton(toolButtons[kManageTaxaButton], !locked);
    EnableButton(toolButtons[kManageCharactersButton], !locked);
    for (int id : kReshapingCommands) {
        VEnableMenuItem(id, locked ? 0 : 1);
    }
    // An editor already open over a cell follows the lock at once; an entry typed into it
    // before locking is dropped, so that nothing is stored while the matrix is locked.
    HWND editor = spreadSheet->GetEditor();
    if (editor != nullptr) {
        if (locked && SendMessageA(editor, EM_GETMODIFY, 0, 0) != 0) {
            ShowCellInEditor();
        }
        SendMessageA(editor, EM_SETREADONLY, locked ? TRUE : FALSE, 0);
    }
    // A locked matrix cannot be changed by undo or paste either.
    UpdateUndoItems();
    UpdatePasteItem();
}

void TavikView::ShowCellInEditor() {
    HWND editor = spreadSheet != nullptr ? spreadSheet->GetEditor() : nullptr;
    if (editor == nullptr) {
        return;
    }
    const VPoint& cell = spreadSheet->GetCurrentCell();
    SetWindowTextA(editor, GetCellContents(cell.y, cell.x));
    SendMessageA(editor, EM_SETMODIFY, FALSE, 0);
    SendMessageA(editor, EM_SETSEL, 0, -1);
}

void TavikView::InvalidateGrid() {
    VWindow* parts[] = {spreadSheet, columnButtons, rowButtons, infoPane};
    for (VWindow* part : parts) {
        if (part != nullptr && part->GetHandle() != nullptr) {
            InvalidateRect(part->GetHandle(), nullptr, TRUE);
        }
    }
}
