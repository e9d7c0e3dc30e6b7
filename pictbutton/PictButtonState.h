#ifndef TAVIK_PICTBUTTON_PICTBUTTONSTATE_H
#define TAVIK_PICTBUTTON_PICTBUTTONSTATE_H

#include <windows.h>

// The state a picture button keeps in its window's extra bytes: a word of flags in the
// first pointer-sized slot and the bitmap it shows, which it owns, in the second. Both
// slots are pointer-sized so that the 64-bit build can hold a handle.

// The flags of the state word.
enum PictButtonFlag : WORD {
    kDisabledFlag = 0x01,  // the window is disabled
    kFocusedFlag = 0x02,   // the button has the keyboard focus
    kPressedFlag = 0x04,   // held down by the space bar or by BM_SETSTATE
    kTrackingFlag = 0x08,  // the left mouse button went down on it; the mouse is captured
    kOutsideFlag = 0x10,   // while tracking, the mouse is outside the button
    kDefaultFlag = 0x20,   // created with the default push-button style
};

// Offsets of the two slots in the window's extra bytes, and their total size.
constexpr int kStateWordOffset = 0;
constexpr int kBitmapOffset = sizeof(LONG_PTR);
constexpr int kPictButtonExtraBytes = 2 * sizeof(LONG_PTR);

// Returns the button's state word.
inline WORD GetButtonState(HWND button) {
    return static_cast<WORD>(GetWindowLongPtrA(button, kStateWordOffset));
}

// Returns the bitmap the button shows (owned by the button), or null when it has none.
inline HBITMAP GetButtonBitmap(HWND button) {
    return reinterpret_cast<HBITMAP>(GetWindowLongPtrA(button, kBitmapOffset));
}

// Hands the button its bitmap; the button deletes it when the window goes.
inline void SetButtonBitmap(HWND button, HBITMAP bitmap) {
    SetWindowLongPtrA(button, kBitmapOffset, reinterpret_cast<LONG_PTR>(bitmap));
}

// Sets the flags in `set`, then clears those in `clear`, and repaints the button (without
// erasing) when the state word actually changed.
void ChangeButtonFlags(HWND button, WORD set, WORD clear);

#endif
