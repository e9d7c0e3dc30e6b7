// The conversions between the model's texts and the windows' (see ModelText.h).
#include "framework/ModelText.h"

#include <algorithm>
#include <cstring>

namespace {

// One setting for the whole program, not one per window: a text must be in the form in force at
// the moment it is handed over, and whoever changes this for a while has to put it back.
bool utf8Texts = false;

// Needed because TextOut and GetTextExtentPoint32 take a real count, unlike DrawText, which
// accepts -1 itself. With a negative length the text must not be null.
int LengthOf(const char* text, int length) {
    return length >= 0 ? length : static_cast<int>(std::strlen(text));
}

}  // namespace

bool ModelTextIsUtf8() {
    return utf8Texts;
}

void SetModelTextUtf8(bool utf8) {
    utf8Texts = utf8;
}

std::wstring WideFromUtf8(const char* text, int length) {
    if (text == nullptr) {
        return std::wstring();
    }
    const int size = LengthOf(text, length);
    // MultiByteToWideChar treats a size of 0 as an error, so an empty text is answered before the
    // call.
    if (size == 0) {
        return std::wstring();
    }
    // The first call only counts. As the size is explicit, no terminating zero is counted or
    // written: the bytes C3 A9 give a `needed` of 1, and the string holds exactly that one unit.
    const int needed = MultiByteToWideChar(CP_UTF8, 0, text, size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(needed > 0 ? needed : 0), L'\0');
    if (needed > 0) {
        MultiByteToWideChar(CP_UTF8, 0, text, size, &wide[0], needed);
    }
    return wide;
}

std::string Utf8FromWide(const wchar_t* text, int length) {
    if (text == nullptr) {
        return std::string();
    }
    const int size = length >= 0 ? length : static_cast<int>(std::wcslen(text));
    if (size == 0) {
        return std::string();
    }
    // Counts first, as above: the single unit U+2026 needs 3 bytes. The last two arguments must be
    // null for CP_UTF8, or the call fails.
    const int needed = WideCharToMultiByte(CP_UTF8, 0, text, size, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(needed > 0 ? needed : 0), '\0');
    if (needed > 0) {
        WideCharToMultiByte(CP_UTF8, 0, text, size, &bytes[0], needed, nullptr, nullptr);
    }
    return bytes;
}

std::string GetModelWindowText(HWND window) {
    if (!utf8Texts) {
        const int length = GetWindowTextLengthA(window);
        // One more than the length, for the terminating zero that GetWindowText writes.
        std::string text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
        const int copied = GetWindowTextA(window, &text[0], length + 1);
        // The length asked for beforehand may be larger than the text really is, so the count
        // actually copied decides the size; this also drops the terminator.
        text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
        return text;
    }
    const int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, L'\0');
    const int copied = GetWindowTextW(window, &text[0], length + 1);
    return Utf8FromWide(text.c_str(), copied > 0 ? copied : 0);
}

void SetModelWindowText(HWND window, const char* text) {
    if (!utf8Texts) {
        SetWindowTextA(window, text != nullptr ? text : "");
        return;
    }
    // The temporary wide string lives until the end of this statement, so its pointer holds
    // throughout the call.
    SetWindowTextW(window, WideFromUtf8(text != nullptr ? text : "").c_str());
}

int DrawModelText(HDC dc, const char* text, int length, RECT* area, UINT format) {
    if (!utf8Texts) {
        return ::DrawTextA(dc, text, length, area, format);
    }
    const std::wstring wide = WideFromUtf8(text, length);
    // `length` counts UTF-8 bytes, but DrawTextW wants UTF-16 units, so the converted size is
    // passed: 3 bytes E2 80 A6 are 1 unit.
    return ::DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), area, format);
}

BOOL ModelTextOut(HDC dc, int x, int y, const char* text, int length) {
    if (!utf8Texts) {
        return ::TextOutA(dc, x, y, text, LengthOf(text, length));
    }
    const std::wstring wide = WideFromUtf8(text, length);
    return ::TextOutW(dc, x, y, wide.c_str(), static_cast<int>(wide.size()));
}

BOOL ModelTextExtent(HDC dc, const char* text, int length, SIZE* extent) {
    if (!utf8Texts) {
        return ::GetTextExtentPoint32A(dc, text, LengthOf(text, length), extent);
    }
    const std::wstring wide = WideFromUtf8(text, length);
    return ::GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), extent);
}

LRESULT AddModelString(HWND list, UINT message, WPARAM index, const char* text) {
    if (!utf8Texts) {
        return SendMessageA(list, message, index,
                            reinterpret_cast<LPARAM>(text != nullptr ? text : ""));
    }
    const std::wstring wide = WideFromUtf8(text != nullptr ? text : "");
    // The message is sent, not posted, so `wide` outlives the control's use of the pointer. The
    // result is the control's own: the new index, or a negative error code.
    return SendMessageW(list, message, index, reinterpret_cast<LPARAM>(wide.c_str()));
}

std::string GetModelListString(HWND list, bool combo, int index) {
    const UINT lengthMessage = combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN;
    const UINT textMessage = combo ? CB_GETLBTEXT : LB_GETTEXT;
    const WPARAM at = static_cast<WPARAM>(index);
    if (!utf8Texts) {
        const LRESULT length = SendMessageA(list, lengthMessage, at, 0);
        // LB_ERR and CB_ERR are both -1, so a bad index and an empty string alike end here as "".
        if (length <= 0) {
            return std::string();
        }
        std::string text(static_cast<std::size_t>(length) + 1, '\0');
        const LRESULT copied =
            SendMessageA(list, textMessage, at, reinterpret_cast<LPARAM>(&text[0]));
        text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
        return text;
    }
    const LRESULT length = SendMessageW(list, lengthMessage, at, 0);
    if (length <= 0) {
        return std::string();
    }
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT copied = SendMessageW(list, textMessage, at, reinterpret_cast<LPARAM>(&text[0]));
    return Utf8FromWide(text.c_str(), copied > 0 ? static_cast<int>(copied) : 0);
}

const char* ModelMoreTextMark() {
    // The mark is 3 bytes long in UTF-8 and 1 in ANSI, so a caller that limits bytes must measure
    // it.
    return utf8Texts ? "\xE2\x80\xA6" : "\x85";
}

// For the bytes 61 C3 A9 and a `most` of 2, the byte at 2 (A9) is a continuation, so the length
// drops to 1; the byte there (C3) starts a character, and the result is 1.
std::size_t ModelTextPrefix(const std::string& text, std::size_t most) {
    if (!utf8Texts) {
        return std::min(text.size(), most);
    }
    // Past this test `most` is below the size, so the loop's first look at text[length] stays
    // inside the text.
    if (text.size() <= most) {
        return text.size();
    }
    // Back up over continuation bytes to the start of the character that would be cut.
    std::size_t length = most;
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
        --length;
    }
    return length;
}
