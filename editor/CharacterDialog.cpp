// CharacterDialog: the tabbed "Character Properties" dialog and the symbol proposal for
// new states.
#include "editor/CharacterDialog.h"

#include "framework/FrameworkState.h"
#include "model/ListLines.h"
#include "resources/resource.h"

namespace {

constexpr int kPageCount = 4;
const char* const kPageLabels[kPageCount] = {"Character", "States", "Notes", "Picture"};
const int kPageTemplates[kPageCount] = {IDD_CHARACTER_PAGE, IDD_STATES_PAGE,
                                        IDD_CHARACTER_NOTES_PAGE, IDD_CHARACTER_PICTURE_PAGE};

// The name edit is a multi-line edit on a page, so the dialog manager never sees its
// Enter: the edit itself turns Enter (without Ctrl) into a press of the dialog's default
// button, Close, and never takes the line break.
LRESULT CALLBACK NameEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    const WNDPROC original = reinterpret_cast<WNDPROC>(GetPropA(edit, "TavikOriginalProc"));
    const bool enter = wParam == VK_RETURN && GetKeyState(VK_CONTROL) >= 0;  // Ctrl is up
    if (message == WM_KEYDOWN && enter) {
        HWND dialog = GetAncestor(edit, GA_ROOT);
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
        return 0;
    }
    if (message == WM_CHAR && (wParam == '\r' || wParam == '\n')) {
        return 0;
    }
    if (message == WM_NCDESTROY) {
        RemovePropA(edit, "TavikOriginalProc");
        SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
    }
    return CallWindowProcW(original, edit, message, wParam, lParam);
}

void MakeEnterClose(HWND edit) {
    if (edit == nullptr) {
        return;
    }
    // A wide-character procedure, so that the edit's text passes it unconverted.
    const LONG_PTR original =
        SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(NameEditProc));
    SetPropA(edit, "TavikOriginalProc", reinterpret_cast<HANDLE>(original));
}

}  // namespace

CharacterDialog::~CharacterDialog() = default;

// The base places the dialog; the pages are built at once, while the dialog is created,
// so that every control answers by id from the start.
void CharacterDialog::WMInitDialogMsg(HWND dialog) {
    VNativeTabDialog::WMInitDialogMsg(dialog);
    handle = dialog;
    BuildTabs();
}

void CharacterDialog::BuildTabs() {
    tabControl = GetDlgItem(handle, IDC_CHARACTER_TABS);
    pageCount = kPageCount;
    for (int i = 0; i < kPageCount; ++i) {
        AddPage(i, kPageLabels[i], kPageTemplates[i]);
    }
    // The pages follow the tab control in the tab order (before Close), so that Tab goes
    // from the tabs into the page shown.
    for (int i = kPageCount - 1; i >= 0; --i) {
        if (pages[i] != nullptr) {
            SetWindowPos(pages[i], tabControl, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
    }
    ShowWindow(tabControl, SW_SHOW);
    SetCurrentTab(0);
    MakeEnterClose(GetControl(IDC_CHARACTER_NAME));
}

void CharacterDialog::OnSelChange(int index) {
    VNativeTabDialog::OnSelChange(index);
}

void CharacterDialog::SetNEXUSFile(NEXUSReaderFile* file) {
    matrixFile = file;
}

char NextAvailableSymbol(char current, const char* used) {
    const ProposedSymbol proposed = NextFreeSymbol(current, used);
    if (proposed.result == SymbolProposal::kNotInAlphabet) {
        Message(kMessageError, "Unable to find state");
    } else if (proposed.result == SymbolProposal::kNoneLeft) {
        Message(kMessageError, "Every state symbol is in use: no new state can be made.");
    }
    return proposed.symbol;
}
