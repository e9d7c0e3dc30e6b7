// VSpreadSheetWindow, the view that hosts the grid: creation, layout, the auto-tab buttons
// and the default callbacks.
#include "framework/SpreadSheetWindow.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "framework/App.h"
#include "framework/Bars.h"
#include "framework/Controls.h"

// Deletes the cell area (which destroys its editor), both strips and both buttons. Their
// windows are children of the view and go with it. Each pointer is cleared before its
// object goes, so that messages sent meanwhile (the focus leaving the editor) do not reach
// it.
VSpreadSheetWindow::~VSpreadSheetWindow() {
    VSpreadSheet* grid = spreadSheet;
    spreadSheet = nullptr;
    delete grid;
    VButtonRow* strip = columnButtons;
    columnButtons = nullptr;
    delete strip;
    strip = rowButtons;
    rowButtons = nullptr;
    delete strip;
    VIconButton* button = autotabDown;
    autotabDown = nullptr;
    delete button;
    button = autotabRight;
    autotabRight = nullptr;
    delete button;
}

// Creates the view and its tool bar with the two auto-tab toggle buttons, then the cell
// area (rows, columns and characters per cell from the view's three numbers), the column
// strip and the row strip (32 characters wide), and lays them out once.
void VSpreadSheetWindow::Create(const char* title) {
    if (TheApp != nullptr) {
        labelWidth = std::max(kNarrowestLabels, TheApp->Preferences().GetIntPreference(
                                                    "Startup", "LabelWidth", kLeftMargin));
    }
    VViewWindow::Create(title);
    CreateToolBar();
    VRect downPlace(2, 2, 28, 28);
    autotabDown =
        new VIconButton(toolBar, downPlace, "Autotab down", kAutotabDownCommand, kIconButtonToggle);
    VRect rightPlace(28, 2, 54, 28);
    autotabRight = new VIconButton(toolBar, rightPlace, "Autotab right", kAutotabRightCommand,
                                   kIconButtonToggle);

    spreadSheet = new VSpreadSheet;
    spreadSheet->SetParent(this);
    spreadSheet->SetNumRows(numRows);
    spreadSheet->SetNumCols(numCols);
    spreadSheet->SetCharsPerCell(charsPerCell);
    spreadSheet->Create("Window");

    columnButtons = new VButtonRow;
    columnButtons->SetParent(this);
    columnButtons->Create("Window");
    columnButtons->SetNumRows(1);
    columnButtons->SetCharsPerCell(charsPerCell);
    columnButtons->SetNumCols(numCols);
    spreadSheet->SetColumnButtons(columnButtons);
    columnButtons->SetColumnWidths(&spreadSheet->GetColumnWidths());

    rowButtons = new VButtonRow;
    rowButtons->MakeRowStrip();
    rowButtons->SetParent(this);
    rowButtons->Create("Window");
    rowButtons->SetNumRows(numRows);
    rowButtons->SetCharsPerCell(32);
    spreadSheet->SetRowButtons(rowButtons);
    // The row strip's tip shows a label its button cuts.
    _TipServer.AddTool(rowButtons->GetHandle(), "");
    FitColumnsToNumbers();

    RECT client{0, 0, 0, 0};
    if (handle != nullptr) {
        ::GetClientRect(handle, &client);
    }
    OnSize(client.right, client.bottom);
}

void VSpreadSheetWindow::FitColumnsToNumbers() {
    if (spreadSheet == nullptr || columnButtons == nullptr ||
        columnButtons->GetHandle() == nullptr) {
        return;
    }
    const std::string highest = std::to_string(std::max(1, spreadSheet->GetNumCols()));
    // Two pixels more keep neighbouring numbers apart.
    const int needed = columnButtons->LabelWidth(highest.c_str()) + 2;
    constexpr int kMostCharsPerCell = 64;
    int chars = std::max(1, charsPerCell);
    columnButtons->SetCharsPerCell(chars);
    while (columnButtons->LabelRoom() < needed && chars < kMostCharsPerCell) {
        columnButtons->SetCharsPerCell(++chars);
    }
    if (chars == spreadSheet->GetCharsPerCell()) {
        return;
    }
    spreadSheet->SetCharsPerCell(chars);
    OnSize(0, 0);
    InvalidateRect(spreadSheet->GetHandle(), nullptr, TRUE);
    InvalidateRect(columnButtons->GetHandle(), nullptr, TRUE);
}

// The view's activation, then the keyboard focus into the cell editor when it becomes
// active.
void VSpreadSheetWindow::OnActivate(int active) {
    VViewWindow::OnActivate(active);
    if (active && spreadSheet != nullptr) {
        spreadSheet->OnFocus();
    }
}

namespace {

bool IsDown(VIconButton* button) {
    return button != nullptr && button->GetHandle() != nullptr &&
           SendMessageA(button->GetHandle(), BM_GETCHECK, 0, 0) != 0;
}

}  // namespace

// The auto-tab buttons act as a pair of which at most one is down: pressing one down
// releases the other and sets its mode; releasing it turns auto-tab off. Other commands
// go to the view.
int VSpreadSheetWindow::OnMenuCommand(int id) {
    if (id == kAutotabDownCommand || id == kAutotabRightCommand) {
        const bool down = id == kAutotabDownCommand;
        VIconButton* pressed = down ? autotabDown : autotabRight;
        VIconButton* other = down ? autotabRight : autotabDown;
        Autotab mode = kAutotabOff;
        if (IsDown(pressed)) {
            if (other != nullptr) {
                other->SetState(0);
            }
            mode = down ? kAutotabDown : kAutotabRight;
        }
        if (spreadSheet != nullptr) {
            spreadSheet->SetAutoTab(mode);
        }
        return 1;
    }
    return VViewWindow::OnMenuCommand(id);
}

// Lays out the cell area, the column strip above it and the row strip at its left inside
// GetClientRect: as many whole rows and columns as fit beside the label column (120 pixels
// unless the user widened it; the row strip fills it), leaving room for the frame thickness and the
// scroll bars. The cell area is made exactly as large as those rows and columns plus its scroll
// bars, so that every cell it shows is whole and counts as visible (a view scrolled to the end then
// shows no empty column or row). The z-order is kept. The view's present client size is used
// throughout: a size message the view posted itself when it made its tool bar may arrive after the
// view was resized.
void VSpreadSheetWindow::OnSize(int, int) {
    RECT client{0, 0, 0, 0};
    if (handle != nullptr) {
        ::GetClientRect(handle, &client);
    }
    VViewWindow::OnSize(client.right, client.bottom);
    if (spreadSheet == nullptr || columnButtons == nullptr || rowButtons == nullptr) {
        return;
    }
    VRect area;
    GetClientRect(area);
    const int w = spreadSheet->GetCellWidth();
    const int h = spreadSheet->GetCellHeight();
    if (w <= 0 || h <= 0) {
        return;
    }
    const int cyFrame = GetSystemMetrics(SM_CYFRAME);
    const int cxFrame = GetSystemMetrics(SM_CXFRAME);
    const int verticalBar = GetSystemMetrics(SM_CXVSCROLL);
    const int horizontalBar = GetSystemMetrics(SM_CYHSCROLL);
    const int rows = std::max(0, (area.bottom - area.top - h - 2 * cyFrame - horizontalBar) / h);
    const int cols = std::max(0, (area.right - area.left - labelWidth - verticalBar) / w);
    const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    SetWindowPos(spreadSheet->GetHandle(), nullptr, area.left + labelWidth,
                 area.top + h + 2 * cyFrame, cols * w + verticalBar, rows * h + horizontalBar,
                 flags);
    SetWindowPos(columnButtons->GetHandle(), nullptr, area.left + labelWidth - 1,
                 area.top + cyFrame, cols * w, h + cyFrame, flags);
    const int stripWidth = std::max(1, labelWidth - (cxFrame - 2));
    rowButtons->SetButtonWidth(stripWidth);
    SetWindowPos(rowButtons->GetHandle(), nullptr, area.left + cxFrame - 2,
                 area.top + h + 2 * cyFrame - 1, stripWidth, rows * h + cyFrame - 1, flags);
}

void VSpreadSheetWindow::SetLabelWidth(int pixels) {
    RECT client{0, 0, 0, 0};
    if (handle != nullptr) {
        ::GetClientRect(handle, &client);
    }
    const int cell = spreadSheet != nullptr ? spreadSheet->GetCellWidth() : 0;
    const int widest = std::max(
        kNarrowestLabels, static_cast<int>(client.right) - cell - GetSystemMetrics(SM_CXVSCROLL));
    const int width = std::min(std::max(pixels, kNarrowestLabels), widest);
    if (width == labelWidth) {
        return;
    }
    labelWidth = width;
    OnSize(0, 0);
    if (rowButtons != nullptr && rowButtons->GetHandle() != nullptr) {
        InvalidateRect(rowButtons->GetHandle(), nullptr, TRUE);
    }
    if (handle != nullptr) {
        InvalidateRect(handle, nullptr, TRUE);
    }
}

int VSpreadSheetWindow::LabelWidthAt(int x) const {
    return x + GetSystemMetrics(SM_CXFRAME) - 2;
}

void VSpreadSheetWindow::KeepLabelWidth() {
    if (TheApp != nullptr) {
        TheApp->Preferences().SetIntPreference("Startup", "LabelWidth", labelWidth, 1);
    }
}

// The view draws nothing itself; its children paint themselves.
void VSpreadSheetWindow::Draw(VRect&) {}

// The cell area and the strips show their own cursors.
void VSpreadSheetWindow::MaintainCursor() {}

void VSpreadSheetWindow::OnFocus() {
    if (spreadSheet != nullptr) {
        spreadSheet->OnFocus();
    }
}

bool VSpreadSheetWindow::CommitEntry() {
    return spreadSheet == nullptr || spreadSheet->CommitEntry();
}

void VSpreadSheetWindow::SetClassColor() {
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
}

// ---------------------------------------------------------------------------------------
// Default callbacks

int VSpreadSheetWindow::GetCellStyle(int, int) {
    return 0;
}

void VSpreadSheetWindow::OnColumnButtonClick(int) {
    Beep();
}

void VSpreadSheetWindow::OnRowButtonClick(int) {
    Beep();
}

// "(row,column)", in a buffer the next call overwrites.
const char* VSpreadSheetWindow::GetCellContents(int row, int col) {
    static char text[32];
    std::snprintf(text, sizeof text, "(%d,%d)", row, col);
    return text;
}

// "Column n"; the grid does not use the text.
const char* VSpreadSheetWindow::GetColumnInfo(int col, int) {
    static char text[32];
    std::snprintf(text, sizeof text, "Column %d", col);
    return text;
}

// "Row n", in a buffer the next call overwrites.
const char* VSpreadSheetWindow::GetRowLabel(int row) {
    static char text[32];
    std::snprintf(text, sizeof text, "Row %d", row);
    return text;
}

// Accepts every entry.
bool VSpreadSheetWindow::SetCellContents(int, int, const char*) {
    return true;
}

void VSpreadSheetWindow::ScrollToRow(int row) {
    if (spreadSheet != nullptr) {
        spreadSheet->ScrollToRow(row);
    }
}

bool VSpreadSheetWindow::ClearCellContents(int, int) {
    return false;
}

bool VSpreadSheetWindow::ClearBlockContents(const GridSelection&) {
    return false;
}
