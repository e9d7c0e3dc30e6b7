// VPort's printer, print-job and picture operations, with the dialog and abort procedures
// of printing. Every job runs on the user-interface thread: the abort procedure pumps
// messages while pages are spooled and the frame is disabled meanwhile.
// clang-format off
#include "framework/Port.h"
#include <commdlg.h>
// clang-format on

#include <cstdio>
#include <cstring>
#include <vector>

#include "framework/Handles.h"
#include "framework/Port.h"
#include "framework/WideFiles.h"
#include "resources/resource.h"

namespace {

// Copies the device, driver and port names out of a DEVNAMES block.
void ReadDeviceNames(HGLOBAL names, char* device, char* driver, char* port, std::size_t size) {
    GlobalLockGuard lock(names);
    const DEVNAMES* block = static_cast<const DEVNAMES*>(lock.Get());
    if (block == nullptr) {
        return;
    }
    const char* base = reinterpret_cast<const char*>(block);
    CopyText(device, size, base + block->wDeviceOffset);
    CopyText(driver, size, base + block->wDriverOffset);
    CopyText(port, size, base + block->wOutputOffset);
}

}  // namespace

void PlaceOverOwner(HWND dialog, HWND owner) {
    if (!IsWindow(owner) || !IsWindow(dialog)) {
        return;
    }
    RECT ownerRect;
    RECT dialogRect;
    GetWindowRect(owner, &ownerRect);
    GetWindowRect(dialog, &dialogRect);
    const int dialogWidth = dialogRect.right - dialogRect.left;
    const int dialogHeight = dialogRect.bottom - dialogRect.top;
    const int x = ownerRect.left + (ownerRect.right - ownerRect.left - dialogWidth) / 2;
    const int y = ownerRect.top + (ownerRect.bottom - ownerRect.top - dialogHeight) / 3;
    SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Reads the printer the system uses by default (when `ask` is nonzero; otherwise the one
// already chosen), its names, physical page size and vertical resolution. Returns 0 when
// there is no printer at all.
int VPort::GetPrinterInfo(int ask) {
    if (ask) {
        PRINTDLGA dialog{};
        dialog.lStructSize = sizeof dialog;
        dialog.Flags = PD_RETURNDEFAULT;
        if (!PrintDlgA(&dialog) || dialog.hDevNames == nullptr) {
            if (dialog.hDevMode != nullptr) {
                GlobalFree(dialog.hDevMode);
            }
            return 0;
        }
        if (printerMode != nullptr) {
            GlobalFree(printerMode);
        }
        if (printerNames != nullptr) {
            GlobalFree(printerNames);
        }
        printerMode = dialog.hDevMode;
        printerNames = dialog.hDevNames;
    }
    if (printerNames == nullptr) {
        return 0;
    }
    ReadDeviceNames(printerNames, deviceName, driverName, portName, sizeof deviceName);
    OwnedDC printer(GetPrinterIC());
    if (printer.Get() != nullptr) {
        pageWidth = GetDeviceCaps(printer.Get(), PHYSICALWIDTH);
        pageHeight = GetDeviceCaps(printer.Get(), PHYSICALHEIGHT);
        printerResolution = GetDeviceCaps(printer.Get(), LOGPIXELSY);
    }
    return 1;
}

// A new information context for the chosen printer with its current device mode (the
// caller deletes it); null without a printer.
HDC VPort::GetPrinterIC() const {
    if (printerNames == nullptr) {
        return nullptr;
    }
    char device[64] = "";
    char driver[64] = "";
    char port[64] = "";
    ReadDeviceNames(printerNames, device, driver, port, sizeof device);
    GlobalLockGuard mode(printerMode);
    return CreateICA(driver, device, port, static_cast<const DEVMODEA*>(mode.Get()));
}

// Shows the printer set-up dialog owned by the port's window and keeps what was chosen.
void VPort::PrinterSetup() {
    PRINTDLGA dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = window;
    dialog.hDevMode = printerMode;
    dialog.hDevNames = printerNames;
    dialog.Flags = PD_PRINTSETUP | PD_ENABLESETUPHOOK;
    dialog.lpfnSetupHook = PrintHookProc;
    if (PrintDlgA(&dialog)) {
        printerMode = dialog.hDevMode;
        printerNames = dialog.hDevNames;
        GetPrinterInfo(0);
    } else {
        // The dialog may have replaced the blocks even when cancelled.
        printerMode = dialog.hDevMode;
        printerNames = dialog.hDevNames;
    }
}

// The whole sheet in printer pixels.
void VPort::PhysPageRect(VRect& r) const {
    r.Load(0, 0, pageWidth, pageHeight);
}

// The sheet less one inch on every side (the printer's vertical resolution in both
// directions); for pictures the same size placed at (0, 0).
void VPort::PrintingRect(VRect& r) const {
    const int inch = printerResolution;
    r.Load(inch, inch, pageWidth - inch, pageHeight - inch);
    if (technology == kMetafile) {
        r.Offset(-inch, -inch);
    }
}

void VPort::SetPrintToFile(const char* path) {
    CopyText(printToFile, sizeof printToFile, path);
}

void VPort::SetPrinterMetricsForTest(int resolution, int width, int height) {
    printerResolution = resolution;
    pageWidth = width;
    pageHeight = height;
}

// Shows the warning for a failed print-job call, titled with the job name, and abandons
// the job.
void VPort::ReportEscapeError(const char* format, int result) {
    char text[128];
    std::snprintf(text, sizeof text, format, result);
    MessageBoxA(_hWndFrame, text, jobName, MB_ICONEXCLAMATION | MB_OK);
    AbortPrinting();
}

// Asks for the printer and the pages with the print dialog, then starts a job named `name`
// with the cancel box shown. `first` <= 0 offers no page range; otherwise the dialog
// offers the pages `first` to `last` (at most 65,535, the dialog's limit) with All
// chosen, and with `offerSelection` nonzero also the selection. The answer is kept
// (GetPageChoice, GetFirstPage, GetLastPage). Returns 1 when the job runs (the port is
// then bound to it), 0 when cancelled or failed.
int VPort::StartDocA(const char* name, int first, int last, int offerSelection) {
    CopyText(jobName, sizeof jobName, name);
    PRINTDLGA dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = _hWndFrame;
    dialog.hDevMode = printerMode;
    dialog.hDevNames = printerNames;
    dialog.Flags = PD_RETURNDC | PD_ENABLEPRINTHOOK | (offerSelection ? 0 : PD_NOSELECTION);
    dialog.lpfnPrintHook = PrintHookProc;
    const int pageLimit = 0xFFFF;
    if (first <= 0) {
        dialog.Flags |= PD_NOPAGENUMS;
        firstPage = 1;
        lastPage = 1;
    } else {
        first = first < pageLimit ? first : pageLimit;
        last = last < first ? first : (last < pageLimit ? last : pageLimit);
        dialog.nFromPage = dialog.nMinPage = static_cast<WORD>(first);
        dialog.nToPage = dialog.nMaxPage = static_cast<WORD>(last);
        firstPage = first;
        lastPage = last;
    }
    pageChoice = kAllPages;
    const BOOL chosen = PrintDlgA(&dialog);
    printerMode = dialog.hDevMode;
    printerNames = dialog.hDevNames;
    if (!chosen || dialog.hDC == nullptr) {
        return 0;
    }
    jobDC = dialog.hDC;
    if (first > 0 && (dialog.Flags & PD_PAGENUMS) != 0) {
        pageChoice = kPageNumbers;
        firstPage = dialog.nFromPage;
        lastPage = dialog.nToPage;
    } else if (offerSelection && (dialog.Flags & PD_SELECTION) != 0) {
        pageChoice = kSelectionOnly;
    }
    GetPrinterInfo(0);
    if (_hWndFrame != nullptr) {
        UpdateWindow(_hWndFrame);
        EnableWindow(_hWndFrame, FALSE);
    }
    cancelBox = CreateDialogParamA(_hInst, "PRINT_DIALOG", _hWndFrame, PrintDlgProc, 0);
    if (cancelBox != nullptr) {
        char text[96];
        SetWindowTextA(cancelBox, jobName);
        std::snprintf(text, sizeof text, "Printing on the %s", deviceName);
        SetDlgItemTextA(cancelBox, IDC_PRINTING_ON, text);
        std::snprintf(text, sizeof text, "connected to %s", portName);
        SetDlgItemTextA(cancelBox, IDC_PRINTING_PORT, text);
        ShowWindow(cancelBox, SW_SHOW);
        UpdateWindow(cancelBox);
    }
    cancelled = 0;
    const int abortResult = SetAbortProc(jobDC, AbortProc);
    if (abortResult <= 0) {
        ReportEscapeError("Escape SETABORTPROC error %d", abortResult);
        return 0;
    }
    DOCINFOA info{};
    info.cbSize = sizeof info;
    info.lpszDocName = jobName;
    info.lpszOutput = printToFile[0] != '\0' ? printToFile : nullptr;
    const int docResult = ::StartDocA(jobDC, &info);
    if (docResult <= 0) {
        ReportEscapeError("Escape STARTDOC error %d", docResult);
        return 0;
    }
    SetPort(jobDC, window, kPrinter);
    return 1;
}

// Starts a page of the running job and binds the port to it again. 1 on success.
int VPort::StartPage() {
    if (jobDC == nullptr) {
        return 0;
    }
    const int result = ::StartPage(jobDC);
    if (result <= 0) {
        ReportEscapeError("Escape NEWFRAME error %d", result);
        return 0;
    }
    SetPort(jobDC, window, kPrinter);
    return 1;
}

bool VPort::ShowPrintingPage(int page, int pages) {
    if (cancelBox != nullptr) {
        char text[64];
        std::snprintf(text, sizeof text, "Page %d of %d", page, pages);
        SetDlgItemTextA(cancelBox, IDC_PRINTING_PAGE, text);
    }
    AbortProc(jobDC, 0);
    return !cancelled;
}

// Ends the page; 0 at once when there is no job or the user has cancelled.
int VPort::EndPage() {
    if (jobDC == nullptr || cancelled) {
        return 0;
    }
    const int result = ::EndPage(jobDC);
    if (result <= 0) {
        ReportEscapeError("Escape NEWFRAME error %d", result);
        return 0;
    }
    return 1;
}

// Ends the job (or aborts it when the user cancelled) and takes the cancel box away.
void VPort::EndDoc() {
    if (jobDC == nullptr) {
        return;
    }
    if (cancelled) {
        AbortDoc(jobDC);
    } else {
        const int result = ::EndDoc(jobDC);
        if (result <= 0) {
            ReportEscapeError("Escape ENDDOC error %d", result);
            return;
        }
    }
    AbortPrinting();
}

// Deletes the job's device context, enables the frame and destroys the cancel box.
void VPort::AbortPrinting() {
    if (jobDC != nullptr) {
        if (dc == jobDC) {
            dc = nullptr;
        }
        DeleteDC(jobDC);
        jobDC = nullptr;
    }
    if (_hWndFrame != nullptr) {
        EnableWindow(_hWndFrame, TRUE);
    }
    if (cancelBox != nullptr) {
        DestroyWindow(cancelBox);
        cancelBox = nullptr;
    }
}

// Places the print and printer set-up dialogs like a framework dialog.
UINT_PTR CALLBACK PrintHookProc(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message == WM_INITDIALOG) {
        PlaceOverOwner(dialog, _hWndFrame);
        return TRUE;
    }
    return FALSE;
}

// The cancel box: any command from it (its only control is Cancel) cancels the job.
INT_PTR CALLBACK PrintDlgProc(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message == WM_INITDIALOG) {
        PlaceOverOwner(dialog, _hWndFrame);
        return TRUE;
    }
    if (message == WM_COMMAND) {
        Port.SetCancelled(1);
        return TRUE;
    }
    return FALSE;
}

// Called by the system while a page is spooled: handles pending messages (the cancel
// box's through its dialog handling) and answers whether to go on printing.
BOOL CALLBACK AbortProc(HDC, int) {
    MSG message;
    while (!Port.IsCancelled() && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        HWND box = Port.GetCancelBox();
        if (box == nullptr || !IsDialogMessageA(box, &message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    return !Port.IsCancelled();
}

// ---------------------------------------------------------------------------------------
// Pictures

// Begins an enhanced metafile in memory, `pages` pages tall, referenced to the printer;
// the port draws into it until it is closed.
void VPort::CreateMetafile(int pages) {
    picturePages = pages < 1 ? 1 : pages;
    OwnedDC printer(GetPrinterIC());
    const double hundredthsPerPixel = 2540.0 / (printerResolution > 0 ? printerResolution : 300);
    RECT frame{0, 0, static_cast<LONG>(pageWidth * hundredthsPerPixel),
               static_cast<LONG>(pageHeight * picturePages * hundredthsPerPixel)};
    pictureDC = CreateEnhMetaFileA(printer.Get(), nullptr, &frame, "VClass\0Print preview\0\0");
    dc = pictureDC;
    if (dc != nullptr) {
        SetPort(dc, window, kMetafile);
    }
}

// Closes the picture, puts a copy on the clipboard (emptied first) as an enhanced
// metafile and deletes the picture. The clipboard stays open when `close` is 0.
void VPort::CopyMetafileToClipboard(int close, int) {
    if (pictureDC == nullptr) {
        return;
    }
    HENHMETAFILE picture = CloseEnhMetaFile(pictureDC);
    if (dc == pictureDC) {
        dc = nullptr;
    }
    pictureDC = nullptr;
    if (picture == nullptr) {
        return;
    }
    if (OpenClipboard(window)) {
        EmptyClipboard();
        HENHMETAFILE copy = CopyEnhMetaFileA(picture, nullptr);
        if (SetClipboardData(CF_ENHMETAFILE, copy) == nullptr && copy != nullptr) {
            DeleteEnhMetaFile(copy);
        }
        if (close) {
            CloseClipboard();
        }
    }
    DeleteEnhMetaFile(picture);
}

// Closes the picture and writes it to `path`: as an enhanced metafile when `enhanced` is
// nonzero, else as a Windows metafile (anisotropic, no placeable header). False when the
// conversion fails or the file cannot be written.
bool VPort::SaveMetafileToDisk(const char* path, int enhanced, int pages) {
    return SaveMetafileToDisk(WidenAnsi(path), enhanced, pages);
}

// The same for a file named by its wide path (the long-path form past 260 characters).
bool VPort::SaveMetafileToDisk(const std::wstring& path, int enhanced, int) {
    if (pictureDC == nullptr) {
        return false;
    }
    HENHMETAFILE picture = CloseEnhMetaFile(pictureDC);
    if (dc == pictureDC) {
        dc = nullptr;
    }
    pictureDC = nullptr;
    if (picture == nullptr) {
        return false;
    }
    bool saved = false;
    if (enhanced) {
        HENHMETAFILE copy = CopyEnhMetaFileW(picture, FileSystemPath(path).c_str());
        saved = copy != nullptr;
        if (copy != nullptr) {
            DeleteEnhMetaFile(copy);
        }
    } else {
        OwnedDC printer(GetPrinterIC());
        const UINT size = GetWinMetaFileBits(picture, 0, nullptr, MM_ANISOTROPIC, printer.Get());
        std::vector<BYTE> bytes(size);
        if (size > 0 && GetWinMetaFileBits(picture, size, bytes.data(), MM_ANISOTROPIC,
                                           printer.Get()) == size) {
            KernelHandle file(CreateFileW(FileSystemPath(path).c_str(), GENERIC_WRITE, 0, nullptr,
                                          CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
            DWORD written = 0;
            saved = file.IsValid() &&
                    WriteFile(file.Get(), bytes.data(), size, &written, nullptr) && written == size;
        }
    }
    DeleteEnhMetaFile(picture);
    return saved;
}

// Closes the Windows metafile being recorded in the port's device context and hands it
// over (the caller deletes it).
void VPort::GetPicture(HMETAFILE& metafile) {
    metafile = dc != nullptr ? CloseMetaFile(dc) : nullptr;
    dc = nullptr;
}
