#ifndef TAVIK_FRAMEWORK_MODELTEXT_H
#define TAVIK_FRAMEWORK_MODELTEXT_H

#include <windows.h>

#include <string>

// The boundary between the model's byte strings and the windows. A matrix keeps its texts
// as the bytes its file held. A file in the ANSI code page is shown with the ANSI calls,
// as the windows always did; a file whose text is UTF-8 is shown and edited through the
// wide-character calls, converted from and to UTF-8 here, so that every character reaches
// the window and comes back as the same bytes (one the font lacks shows as a box but is
// kept). The setting is the program's: the active matrix view sets it, and a window that
// draws for its own matrix sets it for the time it draws (ModelTextScope).

// True while the texts handed to the calls below are UTF-8.
bool ModelTextIsUtf8();
void SetModelTextUtf8(bool utf8);

// Sets the setting while it lives and puts the old one back after.
class ModelTextScope {
  public:
    explicit ModelTextScope(bool utf8) : previous(ModelTextIsUtf8()) { SetModelTextUtf8(utf8); }
    ~ModelTextScope() { SetModelTextUtf8(previous); }
    ModelTextScope(const ModelTextScope&) = delete;
    ModelTextScope& operator=(const ModelTextScope&) = delete;

  private:
    bool previous;
};

// UTF-8 to UTF-16 and back (a length of -1: up to the terminating zero).
std::wstring WideFromUtf8(const char* text, int length = -1);
std::string Utf8FromWide(const wchar_t* text, int length = -1);

// A window's text in the model's form, and setting it from that form.
std::string GetModelWindowText(HWND window);
void SetModelWindowText(HWND window, const char* text);
// DrawText, TextOut and GetTextExtentPoint32 of a text in the model's form (a length of
// -1: up to the terminating zero).
int DrawModelText(HDC dc, const char* text, int length, RECT* area, UINT format);
BOOL ModelTextOut(HDC dc, int x, int y, const char* text, int length);
BOOL ModelTextExtent(HDC dc, const char* text, int length, SIZE* extent);
// List box and combo box strings in the model's form: `message` is LB_ADDSTRING,
// LB_INSERTSTRING, CB_ADDSTRING or CB_INSERTSTRING (with `index` for the inserts).
LRESULT AddModelString(HWND list, UINT message, WPARAM index, const char* text);
// The string at `index` of a list box (LB_GETTEXT) or combo box (CB_GETLBTEXT), "" for
// none.
std::string GetModelListString(HWND list, bool combo, int index);
// The mark a text cut short ends in: the ANSI ellipsis, or its UTF-8 form.
const char* ModelMoreTextMark();
// The longest start of `text` of at most `most` bytes that cuts no character.
std::size_t ModelTextPrefix(const std::string& text, std::size_t most);

#endif
