#ifndef TAVIK_FRAMEWORK_DIALOG_H
#define TAVIK_FRAMEWORK_DIALOG_H

// Running a framework dialog (every editor dialog works so):
//
//     MyDialog* dialog = new MyDialog;                 // a VDialog subclass, or none
//     TheApp->Create_Dialog(dialog, IDD_SOMETHING);    // the frame is disabled meanwhile
//     dialog->SetItemText(IDC_NAME, name);             // fill the controls
//     VListBox list;
//     dialog->Associate(&list, IDC_LIST, 0);           // bind a control object
//     int hit;
//     while ((hit = TheApp->DialogItemHit()) != IDOK && hit != IDCANCEL) {
//         ...                                          // react to the control `hit`
//     }
//     if (hit == IDOK) { ... dialog->GetItemText(IDC_NAME) ... }
//     TheApp->DestroyDialog();                         // deletes the object, enables the frame
//
// A dialog may run over another one: Create_Dialog leaves the running dialog alive and
// disabled; after the inner one's DestroyDialog the caller makes the outer one current
// again with TheApp->SetDialog(outer) and goes on with its loop.
//
// Every call that names a control by id reaches it through GetWindowWithControl, so the
// same calls work for controls on the pages of a VNativeTabDialog (TabDialog.h).

#include <cstddef>
#include <string>

#include "framework/Window.h"

class VControl;

// VDialog wraps a modeless dialog made from a dialog template; the application object runs
// it as a modal dialog with its item loop (VApp::Create_Dialog, DialogItemHit,
// DestroyDialog). The object lives in the dialog's user word (DWLP_USER). Deleting the
// object destroys the dialog window.
class VDialog : public VWindow {
  public:
    VDialog() = default;
    ~VDialog() override;

    virtual void Associate(VControl* control, int id, int unused);
    virtual void Create(VWindow* owner, int resourceId);
    virtual HWND GetControl(int id);
    virtual void CheckRadioButton(int first, int last, int id);
    virtual const char* GetItemText(int id);
    virtual void SetItemText(int id, const char* text);
    virtual void SetItemInt(int id, int value);
    virtual int GetItemInt(int id);
    virtual int GetItemMsg();
    virtual void SetItemState(int id, int state);
    virtual int GetItemState(int id);
    virtual void EnableItem(int id, int enable);
    virtual void SelectItemText(int id);
    virtual int GetItemLong(int id);
    virtual void SetItemLong(int id, int value);
    virtual void WMInitDialogMsg(HWND dialog);
    virtual void SetIcon(int id, HICON icon);
    virtual void SetFontGroupFont(int id, const char* description);
    virtual void GetFontGroupFont(int id, char* out, std::size_t size);
    virtual int GetItemDouble(int id, double& value);
    virtual void SetItemDouble(int id, double value);
    virtual void OnTimer();
    virtual void SetItemBitmap(int id, HBITMAP bitmap);
    virtual int GetItemTextLength(int id);
    virtual void OnNotify(int id, int code);
    virtual void WMHScroll(int id, int code, int position);
    virtual HWND GetWindowWithControl(int id);

    // The control's whole text, however long (its length is asked first), for the
    // multi-line edits of notes and block texts; GetItemText keeps to 2047 characters.
    std::string GetWholeItemText(int id);
    // Lets the user type into edit control `id` as much as the control can hold, instead
    // of the 32,767 characters an edit control takes by default.
    void LiftTypingLimit(int id);

    using VWindow::Create;
};

INT_PTR CALLBACK GenericDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The brush for a control that asks for its colours (WM_CTLCOLOREDIT/STATIC) in a
// framework dialog or page: a read-only edit control gets light grey (0xC0C0C0) on `dc`
// and the stock light-grey brush; any other control null (the system's colours).
HBRUSH ReadOnlyEditBrush(HWND control, HDC dc);

#endif
