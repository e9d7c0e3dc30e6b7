#ifndef TAVIK_PICTBUTTON_PICTBUTTON_H
#define TAVIK_PICTBUTTON_PICTBUTTON_H

#include <windows.h>

// The picture push-button control of the library sheenctl.dll: a push button that shows a
// bitmap, named by the window's text, from the resources of the module that creates it.
// Loading the library registers the window class, global to the process, so dialog
// templates of any module can place the control by its class name.
//
// A program that uses the control links against the library and refers to
// VPictButtonProc once (taking its address is enough, for instance to check that the
// class is the library's): that reference makes the linker record the import, so the
// loader maps the library, and its entry point registers the class, before the program's
// first dialog is created. Nothing else passes between the program and the library.

// The name under which dialog templates place the control.
inline constexpr char kPictButtonClassName[] = "wexo_VPictButton";

// The library exports through its .def file; users import the procedure's address.
#ifdef SHEENCTL_BUILDING_LIBRARY
#define SHEENCTL_API
#else
#define SHEENCTL_API __declspec(dllimport)
#endif

// The control's window procedure, exported by its plain name.
extern "C" SHEENCTL_API LRESULT CALLBACK VPictButtonProc(HWND window, UINT message, WPARAM wParam,
                                                         LPARAM lParam);

#endif
