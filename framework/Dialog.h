#ifndef TAVIK_FRAMEWORK_DIALOG_H
#define TAVIK_FRAMEWORK_DIALOG_H

#include "framework/Window.h"

// VDialog wraps a modeless dialog made from a dialog template; the application object runs
// it as a modal dialog with its item loop (VApp::Create_Dialog, DialogItemHit,
// DestroyDialog). The object lives in the dialog's user word (DWLP_USER). Deleting the
// object destroys the dialog window.
class VDialog : public VWindow {
  public:
    VDialog() = default;
    ~VDialog() override;

    virtual void Create(VWindow* owner, int resourceId);
    virtual HWND GetControl(int id);
    virtual const char* GetItemText(int id);
    virtual void SetItemText(int id, const char* text);
    virtual void WMInitDialogMsg(HWND dialog);
    virtual void OnTimer();
    virtual void OnNotify(int id, int code);
    virtual void WMHScroll(int id, int code, int position);
    virtual HWND GetWindowWithControl(int id);

    using VWindow::Create;
};

INT_PTR CALLBACK GenericDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

#endif
