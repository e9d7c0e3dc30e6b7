// Ids of the dialog template of the framework tests (read by the resource compiler and the
// tests).
#ifndef TAVIK_TESTS_FRAMEWORK_FRAMEWORKTESTIDS_H
#define TAVIK_TESTS_FRAMEWORK_FRAMEWORKTESTIDS_H

// "Test dialog": a button, a list box with notifications, an edit field, a read-only edit
// field, OK and Cancel.
#define IDD_TEST_DIALOG 900
#define IDC_TEST_BUTTON 5
#define IDC_TEST_LIST 6
#define IDC_TEST_EDIT 7
#define IDC_TEST_READ_ONLY 8

#endif
