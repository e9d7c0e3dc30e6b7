// Ids of the test dialogs and their controls; read by the resource compiler and the tests.
#ifndef TAVIK_TESTS_PICTBUTTON_PICTBUTTONTESTIDS_H
#define TAVIK_TESTS_PICTBUTTON_PICTBUTTONTESTIDS_H

// A dialog with an ordinary, a default and a disabled picture button and an edit field.
#define IDD_BUTTONS 100
#define IDC_ADD 101
#define IDC_EDIT 102
#define IDC_VIEW 103
#define IDC_OPEN 104
#define IDC_FIELD 105

// A dialog with all twelve picture buttons, for looking at them.
#define IDD_SHOWCASE 200
#define IDC_SHOW_ADD 201
#define IDC_SHOW_EDIT 202
#define IDC_SHOW_DELETE 203
#define IDC_SHOW_VIEW 204
#define IDC_SHOW_CLEAR 205
#define IDC_SHOW_OPEN 206
#define IDC_SHOW_UP 207
#define IDC_SHOW_DOWN 208
#define IDC_SHOW_LEFT 209
#define IDC_SHOW_RIGHT 210
#define IDC_SHOW_LEFT_ARROW 211
#define IDC_SHOW_RIGHT_ARROW 212

#endif
