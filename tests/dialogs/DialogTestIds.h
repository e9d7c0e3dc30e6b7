// Ids of the dialog templates and controls of the dialog tests (read by the resource
// compiler and the tests).
#ifndef TAVIK_TESTS_DIALOGS_DIALOGTESTIDS_H
#define TAVIK_TESTS_DIALOGS_DIALOGTESTIDS_H

#endif
