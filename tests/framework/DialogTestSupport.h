// The fixture and helpers that the dialog tests share.
#ifndef TAVIK_TESTS_FRAMEWORK_DIALOGTESTSUPPORT_H
#define TAVIK_TESTS_FRAMEWORK_DIALOGTESTSUPPORT_H

#include "FrameworkTestApp.h"
#include "framework/Dialog.h"

using DialogTest = AppFixture;

// Runs `dialog` from template `id` as the application does, the test pressing its buttons.
template <typename Dialog>
Dialog* Open(VApp* app, wintest::DialogAnswerer* unexpected, Dialog* dialog, int id,
             const char* caption) {
    unexpected->Ignore(caption);
    app->Create_Dialog(dialog, id);
    return dialog;
}

inline void Click(HWND dialog, int id) {
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

#endif
