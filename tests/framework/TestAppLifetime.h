#ifndef TAVIK_TESTS_FRAMEWORK_TESTAPPLIFETIME_H
#define TAVIK_TESTS_FRAMEWORK_TESTAPPLIFETIME_H

#include "framework/App.h"

// Starting and ending an application object inside a test program, shared by the
// framework's and the editor's window tests.

// Removes HKCU\Software\Kesmar\Tavik.
void ClearTavikRegistry();

// Makes `app` the application and creates its frame (menus, preferences from the
// registry); the test fails when no frame window appears.
void StartTestApplication(VApp* app);

// Destroys the frame without questions, deletes `app` and clears the framework's globals
// that the frame set, so that the next test starts from nothing.
void StopTestApplication(VApp* app);

#endif
