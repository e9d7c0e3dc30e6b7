// VNativeTabDialog, its page template loader DoLockDlgRes and the page procedure.
#include "framework/TabDialog.h"

// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

// The pages go with the dialog window; the templates are resources of the program and
// need no freeing beyond forgetting them.
VNativeTabDialog::~VNativeTabDialog() {
    for (int i = 0; i < kMaxTabPages; ++i) {
        pageTemplates[i] = nullptr;
        pages[i] = nullptr;
    }
    currentPage = nullptr;
}

// A tab selection change shows the chosen page.
void VNativeTabDialog::WMNotify(WPARAM, LPARAM lParam) {
    const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->hwndFrom == tabControl && tabControl != nullptr &&
        header->code == static_cast<UINT>(TCN_SELCHANGE)) {
        OnSelChange(static_cast<int>(SendMessageA(tabControl, TCM_GETCURSEL, 0, 0)));
    }
}

// The dialog's own control `id`, else the first page (in tab order) that has one; null
// when none has.
HWND VNativeTabDialog::GetControl(int id) {
    HWND own = GetDlgItem(handle, id);
    if (own != nullptr) {
        return own;
    }
    for (int i = 0; i < pageCount && i < kMaxTabPages; ++i) {
        HWND control = pages[i] != nullptr ? GetDlgItem(pages[i], id) : nullptr;
        if (control != nullptr) {
            return control;
        }
    }
    return nullptr;
}

// The dialog when it has control `id` itself, else the first page that has it; when no
// window has it, the last page looked at (the dialog when there are no pages).
HWND VNativeTabDialog::GetWindowWithControl(int id) {
    if (GetDlgItem(handle, id) != nullptr) {
        return handle;
    }
    HWND last = handle;
    for (int i = 0; i < pageCount && i < kMaxTabPages; ++i) {
        if (pages[i] == nullptr) {
            continue;
        }
        last = pages[i];
        if (GetDlgItem(pages[i], id) != nullptr) {
            return pages[i];
        }
    }
    return last;
}

// Hides the page shown so far and shows page `index`; an index without a page is ignored.
void VNativeTabDialog::OnSelChange(int index) {
    if (index < 0 || index >= pageCount || index >= kMaxTabPages || pages[index] == nullptr) {
        return;
    }
    if (currentPage != nullptr && currentPage != pages[index]) {
        ShowWindow(currentPage, SW_HIDE);
    }
    currentPage = pages[index];
    ShowWindow(currentPage, SW_SHOW);
}

// Selects tab `index` and shows its page.
void VNativeTabDialog::SetCurrentTab(int index) {
    if (tabControl != nullptr) {
        SendMessageA(tabControl, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
    }
    OnSelChange(index);
}

HWND VNativeTabDialog::GetPage(int index) const {
    return index >= 0 && index < kMaxTabPages ? pages[index] : nullptr;
}

HWND VNativeTabDialog::AddPage(int index, const char* label, int resourceId) {
    if (index < 0 || index >= kMaxTabPages || tabControl == nullptr) {
        return nullptr;
    }
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char*>(label);
    SendMessageA(tabControl, TCM_INSERTITEMA, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(&item));
    pageTemplates[index] = DoLockDlgRes(MAKEINTRESOURCEA(resourceId));
    if (pageTemplates[index] == nullptr) {
        return nullptr;
    }
    // The page sits at the top-left corner of the tab control's display area, in the
    // dialog's coordinates: at the control's own corner it would cover the tab strip.
    RECT place;
    GetWindowRect(tabControl, &place);
    MapWindowPoints(nullptr, handle, reinterpret_cast<POINT*>(&place), 2);
    SendMessageA(tabControl, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&place));
    // Wide-character pages, as the dialog's own windows (see VDialog::Create).
    pages[index] = CreateDialogIndirectParamW(_hInst, pageTemplates[index], handle, PanelDlgProc,
                                              reinterpret_cast<LPARAM>(this));
    if (pages[index] != nullptr) {
        SetWindowPos(pages[index], nullptr, place.left, place.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        ShowWindow(pages[index], SW_HIDE);
    }
    return pages[index];
}

DLGTEMPLATE* DoLockDlgRes(LPCSTR resource) {
    HRSRC found = FindResourceA(_hInst, resource, RT_DIALOG);
    if (found == nullptr) {
        return nullptr;
    }
    HGLOBAL loaded = LoadResource(_hInst, found);
    return loaded != nullptr ? static_cast<DLGTEMPLATE*>(LockResource(loaded)) : nullptr;
}

INT_PTR CALLBACK PanelDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            return TRUE;
        case WM_COMMAND:
            SendMessageA(GetParent(page), WM_COMMAND, wParam, lParam);
            return TRUE;
        case WM_HSCROLL: {
            VDialog* dialog =
                reinterpret_cast<VDialog*>(GetWindowLongPtrA(GetParent(page), DWLP_USER));
            if (dialog != nullptr) {
                dialog->WMHScroll(GetDlgCtrlID(reinterpret_cast<HWND>(lParam)), LOWORD(wParam),
                                  HIWORD(wParam));
            }
            return TRUE;
        }
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC:
            return reinterpret_cast<INT_PTR>(
                ReadOnlyEditBrush(reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam)));
        default:
            return FALSE;
    }
}
