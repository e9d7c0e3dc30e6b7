// Ids of the dialog templates and controls of the dialog tests (read by the resource
// compiler and the tests).
#ifndef TAVIK_TESTS_DIALOGS_DIALOGTESTIDS_H
#define TAVIK_TESTS_DIALOGS_DIALOGTESTIDS_H

// A dialog with one control of each kind the value calls address.
#define IDD_VALUES 910
#define IDC_NUMBER 10
#define IDC_TEXT 11
#define IDC_CHECK 12
#define IDC_RADIO_FIRST 13
#define IDC_RADIO_SECOND 14
#define IDC_RADIO_THIRD 15
#define IDC_SHOWN_ICON 16
#define IDC_BITMAP_BUTTON 17
#define IDC_FONT_GROUP 40
#define IDC_SINGLE_LIST 50
#define IDC_EXTENDED_LIST 51
#define IDC_MULTIPLE_LIST 52
#define IDC_SORTED_LIST 53

// A tab dialog with two pages.
#define IDD_TABS 920
#define IDD_TAB_PAGE_ONE 921
#define IDD_TAB_PAGE_TWO 922
#define IDC_TABS 60
#define IDC_OWN_TEXT 61
#define IDC_PAGE_ONE_TEXT 70
#define IDC_PAGE_ONE_CHECK 71
#define IDC_PAGE_TWO_TEXT 80
#define IDC_PAGE_TWO_CHECK 81
#define IDC_PAGE_TWO_TRACK 82
#define IDC_PAGE_TWO_BUTTON 83

// A states dialog with picture buttons, as the editor's dialogs look.
#define IDD_PICTURE_BUTTONS 930
#define IDC_STATES_LIST 90
#define IDC_STATE_NAME 91
#define IDC_ADD 92
#define IDC_EDIT 93
#define IDC_DELETE 94
#define IDC_UP 95
#define IDC_DOWN 96

#endif
