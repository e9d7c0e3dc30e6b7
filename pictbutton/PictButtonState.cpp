#include "pictbutton/PictButtonState.h"

void ChangeButtonFlags(HWND button, WORD set, WORD clear) {
    const WORD before = GetButtonState(button);
    const WORD after = static_cast<WORD>((before | set) & ~clear);
    if (after == before) {
        return;
    }
    SetWindowLongPtrA(button, kStateWordOffset, after);
    // The button paints all of its area, so there is nothing to erase first.
    InvalidateRect(button, nullptr, FALSE);
}
