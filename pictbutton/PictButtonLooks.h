#ifndef TAVIK_PICTBUTTON_PICTBUTTONLOOKS_H
#define TAVIK_PICTBUTTON_PICTBUTTONLOOKS_H

#include <windows.h>

// Draws a picture button in one of its looks (up, down, disabled and embossed, with the
// focus rectangle of a focused default button) from its state word and bitmap.

// Paints the whole client area of `button` into `dc` for the state word `state`. `bitmap`
// may be null (a button whose bitmap was missing); the edges are still drawn.
void PaintPictButton(HWND button, HDC dc, WORD state, HBITMAP bitmap);

#endif
