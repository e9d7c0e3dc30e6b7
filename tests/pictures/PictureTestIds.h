// Ids of the dialog template of the picture tests (read by the resource compiler and the
// tests).
#ifndef TAVIK_TESTS_PICTURES_PICTURETESTIDS_H
#define TAVIK_TESTS_PICTURES_PICTURETESTIDS_H

// A dialog with one picture group, laid out as the editor's dialogs lay theirs.
#define IDD_PICTURE_GROUP 930
#define IDC_PICTURE_NAME 11
#define IDC_PICTURE_OPEN 12
#define IDC_PICTURE_VIEW 13
#define IDC_PICTURE_CLEAR 14
#define IDC_PICTURE_FRAME 15

#endif
