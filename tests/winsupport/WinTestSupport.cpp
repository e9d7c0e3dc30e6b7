// The Windows test helpers declared in WinTestSupport.h.
#include "WinTestSupport.h"

#include <objbase.h>
#include <wincodec.h>

#include <cstring>

namespace wintest {

namespace {

// Drives real windows from a test thread, with message pumps, automatic answers to modal dialogs,
// pixel capture, PNG output, child processes and temporary files. The pumps pass messages through
// one dispatcher, which counts quit messages in a global. A hook procedure has no user parameter,
// so a second global names the dialog answerer that it forwards activations to. The captures share
// one bitmap copy routine, and its result feeds the PNG writer. Both globals are unsynchronised,
// so pumps and answerers belong on one thread.
int quitMessages = 0;
// Head of a chain of nested answerers linked through `previous`; null when none is alive.
DialogAnswerer* currentAnswerer = nullptr;

// Handles one message the way the framework's main loop would (without accelerators).
void Dispatch(MSG& message) {
    // WM_QUIT belongs to no window, so there is nothing to dispatch. Counting it here lets the
    // pump carry on and a test check for it later.
    if (message.message == WM_QUIT) {
        ++quitMessages;
        return;
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
}

// Observes and passes on: the result comes from the next hook, so activation is not blocked here.
// With nested answerers this procedure is installed more than once and can run repeatedly for one
// activation; OnActivate's list of answered windows absorbs the repeats.
LRESULT CALLBACK AnswerHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE && currentAnswerer != nullptr) {
        currentAnswerer->OnActivate(reinterpret_cast<HWND>(wParam));
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Cuts the text at 1023 characters plus the terminator. A window without text gives an empty
// string.
std::string WindowText(HWND window) {
    char text[1024] = "";
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// EnumChildWindows callback; `data` points to the string being built. Non-empty texts are joined
// with a newline and empty ones skipped, so no blank lines appear: "", "Save?", "a.txt" becomes
// "Save?\na.txt". Returning TRUE keeps the enumeration going.
BOOL CALLBACK CollectStaticText(HWND child, LPARAM data) {
    char className[32] = "";
    GetClassNameA(child, className, sizeof className);
    if (lstrcmpiA(className, "Static") == 0) {
        std::string& text = *reinterpret_cast<std::string*>(data);
        const std::string part = WindowText(child);
        if (!part.empty()) {
            if (!text.empty()) {
                text += '\n';
            }
            text += part;
        }
    }
    return TRUE;
}

// Blits the rectangle into a 32-bit DIB section, whose memory can be read directly, then converts
// it to COLORREF values. An empty or negative size gives an empty Pixels with no data.
Pixels CopyFrom(HDC source, int left, int top, int width, int height) {
    Pixels pixels;
    if (width <= 0 || height <= 0) {
        return pixels;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height asks for a top-down bitmap, so the first row in memory is the top one, as
    // Pixels expects.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC memory = CreateCompatibleDC(source);
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, source, left, top, SRCCOPY);
    // GDI may batch drawing calls, so the blit has to be flushed before the bits are read through
    // the pointer.
    GdiFlush();
    pixels.width = width;
    pixels.height = height;
    pixels.data.resize(static_cast<std::size_t>(width) * height);
    // Rows of 32-bit pixels need no padding, so one running index covers the whole image and
    // matches y * width + x.
    const DWORD* row = static_cast<const DWORD*>(bits);
    for (std::size_t i = 0; i < pixels.data.size(); ++i) {
        const DWORD bgra = row[i];
        // The DIB holds 0x00RRGGBB but COLORREF is 0x00BBGGRR, so red and blue change places:
        // 0x00FF8000 becomes RGB(255, 128, 0), which is 0x000080FF.
        pixels.data[i] = RGB((bgra >> 16) & 0xFF, (bgra >> 8) & 0xFF, bgra & 0xFF);
    }
    // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
    // back first.
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    return pixels;
}

// Removes `folder` (with its trailing backslash) and everything in it, whatever the names'
// script or the paths' length (hence the wide functions and the "\\?\" form).
void RemoveTreeAt(const std::wstring& folder) {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            if (name == L"." || name == L"..") {
                continue;
            }
            const std::wstring full = folder + name;
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
                RemoveTreeAt(full + L"\\");
            } else {
                // DeleteFileW refuses read-only files, so the attributes are reset first.
                SetFileAttributesW(full.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(full.c_str());
            }
        } while (FindNextFileW(search, &found));
        // The open search holds the directory, so it is closed before the directory itself is
        // removed.
        FindClose(search);
    }
    RemoveDirectoryW(folder.c_str());
}

void RemoveTree(const std::string& folder) {
    wchar_t wide[MAX_PATH] = L"";
    MultiByteToWideChar(CP_ACP, 0, folder.c_str(), -1, wide, MAX_PATH);
    // The "\\?\" prefix turns off path normalisation, so `folder` must be absolute and use
    // backslashes.
    RemoveTreeAt(std::wstring(L"\\\\?\\") + wide);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Pumps

void PumpPending() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        Dispatch(message);
    }
}

// `done` runs at least once, even with a zero timeout, and once more at the deadline, so it should
// be cheap and repeatable.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMilliseconds) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMilliseconds;
    for (;;) {
        PumpPending();
        if (done()) {
            return true;
        }
        const ULONGLONG now = GetTickCount64();
        if (now >= deadline) {
            return done();
        }
        // Waits at most 20 ms, so a condition that changes without a message is still noticed.
        // Near the end the wait shrinks to what remains: with 7 ms left it waits 7.
        const DWORD wait = static_cast<DWORD>(deadline - now < 20 ? deadline - now : 20);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, wait, QS_ALLINPUT);
    }
}

void PumpFor(DWORD milliseconds) {
    PumpUntil([] { return false; }, milliseconds);
}

int QuitMessagesSeen() {
    return quitMessages;
}

// ---------------------------------------------------------------------------------------
// DialogAnswerer

DialogAnswerer::DialogAnswerer() : previous(currentAnswerer) {
    currentAnswerer = this;
    hook = SetWindowsHookExA(WH_CBT, AnswerHook, nullptr, GetCurrentThreadId());
}

// Destroy nested answerers in reverse order of creation, because `previous` is a plain pointer to
// the older one.
DialogAnswerer::~DialogAnswerer() {
    if (hook != nullptr) {
        UnhookWindowsHookEx(hook);
    }
    if (currentAnswerer == this) {
        currentAnswerer = previous;
    }
}

void DialogAnswerer::Expect(const DialogAnswer& answer) {
    answers.push_back(QueuedAnswer{answer, std::wstring(), DialogFill{}});
}

void DialogAnswerer::Expect(const DialogAnswer& answer, const DialogFill& fill) {
    answers.push_back(QueuedAnswer{answer, std::wstring(), fill});
}

void DialogAnswerer::Expect(int button) {
    DialogAnswer answer;
    answer.button = button;
    Expect(answer);
}

void DialogAnswerer::ExpectWide(const DialogAnswer& answer, const std::wstring& wideText) {
    answers.push_back(QueuedAnswer{answer, wideText, DialogFill{}});
}

void DialogAnswerer::Ignore(const std::string& captionPart, int withControl) {
    ignored.push_back(IgnoredDialog{captionPart, withControl});
}

int DialogAnswerer::Unexpected() const {
    int count = 0;
    for (const SeenDialog& dialog : seen) {
        count += dialog.expected ? 0 : 1;
    }
    return count;
}

std::string DialogAnswerer::Describe() const {
    std::string text;
    for (const SeenDialog& dialog : seen) {
        text += dialog.caption + ": " + dialog.text + " -> " + std::to_string(dialog.button) +
                (dialog.expected ? "\n" : " (unexpected)\n");
    }
    return text;
}

// Runs inside the activation, before the dialog's modal loop handles the button. The steps are:
// filter by class, skip windows already answered or ignored, collect the text, pick an answer,
// fill, click, record, then post the button.
void DialogAnswerer::OnActivate(HWND window) {
    char className[32] = "";
    GetClassNameA(window, className, sizeof className);
    if (std::strcmp(className, "#32770") != 0) {
        return;
    }
    // A dialog is activated again when, for example, a box on top of it closes; without this check
    // it would use up a second answer.
    for (HWND done : answered) {
        if (done == window) {
            return;
        }
    }
    SeenDialog dialog;
    dialog.caption = WindowText(window);
    // An ignored dialog returns before it is recorded, so it appears neither in `seen` nor in
    // `answered` and is tested afresh at its next activation.
    for (const IgnoredDialog& rule : ignored) {
        if (dialog.caption.find(rule.captionPart) != std::string::npos &&
            (rule.withControl == 0 || GetDlgItem(window, rule.withControl) != nullptr)) {
            return;
        }
    }
    answered.push_back(window);
    EnumChildWindows(window, CollectStaticText, reinterpret_cast<LPARAM>(&dialog.text));
    int button = GetDlgItem(window, IDCANCEL) != nullptr ? IDCANCEL : IDOK;
    // Takes the first answer that matches, not strictly the head of the queue. With "Save" and
    // then "" queued, a dialog titled "Open" uses the second, and "Save" stays pending.
    for (std::size_t i = 0; i < answers.size(); ++i) {
        const DialogAnswer& answer = answers[i].answer;
        const DialogFill& fill = answers[i].fill;
        if (answer.captionContains.empty() ||
            dialog.caption.find(answer.captionContains) != std::string::npos) {
            // Wide text wins over `text` when it is not empty. Otherwise `text` is set even if
            // empty, which clears the control.
            if (answer.textControl != 0 && !answers[i].wideText.empty()) {
                SetDlgItemTextW(window, answer.textControl, answers[i].wideText.c_str());
            } else if (answer.textControl != 0) {
                SetDlgItemTextA(window, answer.textControl, answer.text.c_str());
            }
            for (const ControlText& text : fill.texts) {
                SetDlgItemTextA(window, text.control, text.text.c_str());
            }
            // These clicks are sent, not posted, so their handlers have finished before the
            // closing button is queued.
            for (int control : fill.clicks) {
                SendDlgItemMessageA(window, control, BM_CLICK, 0, 0);
            }
            // `answer` and `fill` refer into the vector, so the button is copied before the erase
            // and the loop ends right after it.
            button = answer.button;
            dialog.expected = true;
            answers.erase(answers.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    dialog.button = button;
    seen.push_back(dialog);
    // Posted so that the dialog finishes activating and its own loop then handles the command,
    // built as a real button click would send it.
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(window, button)));
}

// ---------------------------------------------------------------------------------------
// Pixels and pictures

int Pixels::CountOther(int left, int top, int right, int bottom, COLORREF colour) const {
    int count = 0;
    for (int y = top; y < bottom && y < height; ++y) {
        for (int x = left; x < right && x < width; ++x) {
            count += At(x, y) != colour ? 1 : 0;
        }
    }
    return count;
}

Pixels CaptureClient(HWND window) {
    UpdateWindow(window);
    RECT client;
    GetClientRect(window, &client);
    HDC dc = GetDC(window);
    Pixels pixels = CopyFrom(dc, 0, 0, client.right, client.bottom);
    ReleaseDC(window, dc);
    return pixels;
}

Pixels CaptureClientPart(HWND window, const RECT& part) {
    UpdateWindow(window);
    HDC dc = GetDC(window);
    Pixels pixels =
        CopyFrom(dc, part.left, part.top, part.right - part.left, part.bottom - part.top);
    ReleaseDC(window, dc);
    return pixels;
}

// The window DC has its origin at the outer corner of the frame, so the screen rectangle is used
// only for its size.
Pixels CaptureWindow(HWND window) {
    UpdateWindow(window);
    RECT whole;
    GetWindowRect(window, &whole);
    HDC dc = GetWindowDC(window);
    Pixels pixels = CopyFrom(dc, 0, 0, whole.right - whole.left, whole.bottom - whole.top);
    ReleaseDC(window, dc);
    return pixels;
}

Pixels CopyPixels(HDC source, int left, int top, int width, int height) {
    return CopyFrom(source, left, top, width, height);
}

// A null window gives the screen DC; the two metrics are the size of the primary monitor.
Pixels CaptureScreen() {
    HDC dc = GetDC(nullptr);
    Pixels pixels =
        CopyFrom(dc, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    ReleaseDC(nullptr, dc);
    return pixels;
}

// Expects `data` to hold width * height pixels. A failing step ends the chain and leaves later
// pointers null, which is why the releases test them.
bool SavePng(const Pixels& pixels, const std::string& path) {
    if (pixels.width <= 0 || pixels.height <= 0) {
        return false;
    }
    const HRESULT initialised = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    bool saved = false;
    IWICImagingFactory* factory = nullptr;
    IWICStream* stream = nullptr;
    IWICBitmapEncoder* encoder = nullptr;
    IWICBitmapFrameEncode* frame = nullptr;
    std::vector<BYTE> rows(static_cast<std::size_t>(pixels.width) * pixels.height * 3);
    for (std::size_t i = 0; i < pixels.data.size(); ++i) {
        // The frame is written as 24-bit BGR, so blue comes first. Rows are packed without
        // padding: a width of 5 gives a stride of 15 bytes.
        rows[i * 3] = GetBValue(pixels.data[i]);
        rows[i * 3 + 1] = GetGValue(pixels.data[i]);
        rows[i * 3 + 2] = GetRValue(pixels.data[i]);
    }
    WCHAR widePath[MAX_PATH] = L"";
    MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, widePath, MAX_PATH);
    if (SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_IWICImagingFactory, reinterpret_cast<void**>(&factory))) &&
        SUCCEEDED(factory->CreateStream(&stream)) &&
        SUCCEEDED(stream->InitializeFromFilename(widePath, GENERIC_WRITE)) &&
        SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder)) &&
        SUCCEEDED(encoder->Initialize(stream, WICBitmapEncoderNoCache)) &&
        SUCCEEDED(encoder->CreateNewFrame(&frame, nullptr)) &&
        SUCCEEDED(frame->Initialize(nullptr)) &&
        SUCCEEDED(
            frame->SetSize(static_cast<UINT>(pixels.width), static_cast<UINT>(pixels.height)))) {
        WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
        // SetPixelFormat may replace `format` with one the encoder prefers, so it is compared
        // again before bytes in BGR order are written. The frame must be committed before the
        // encoder.
        saved = SUCCEEDED(frame->SetPixelFormat(&format)) &&
                IsEqualGUID(format, GUID_WICPixelFormat24bppBGR) &&
                SUCCEEDED(frame->WritePixels(static_cast<UINT>(pixels.height),
                                             static_cast<UINT>(pixels.width * 3),
                                             static_cast<UINT>(rows.size()), rows.data())) &&
                SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
    }
    if (frame != nullptr) {
        frame->Release();
    }
    if (encoder != nullptr) {
        encoder->Release();
    }
    if (stream != nullptr) {
        stream->Release();
    }
    if (factory != nullptr) {
        factory->Release();
    }
    // Each successful CoInitializeEx needs its own CoUninitialize, after the interfaces are
    // released. It fails if the thread already uses another COM mode, and then there is nothing to
    // balance.
    if (SUCCEEDED(initialised)) {
        CoUninitialize();
    }
    return saved;
}

bool SaveWindowPng(HWND window, const std::string& path) {
    return SavePng(CaptureWindow(window), path);
}

bool SaveScreenPng(const std::string& path) {
    return SavePng(CaptureScreen(), path);
}

// ---------------------------------------------------------------------------------------
// Processes and files

bool RunProcess(const std::string& commandLine, DWORD timeoutMilliseconds, DWORD& exitCode) {
    // CreateProcessA takes a non-const command line, so it gets a writable, terminated copy.
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        return false;
    }
    const ULONGLONG deadline = GetTickCount64() + timeoutMilliseconds;
    bool ended = false;
    for (;;) {
        const ULONGLONG now = GetTickCount64();
        // Recomputed on each pass so that messages do not extend the timeout: with 5000 ms allowed
        // and a message after 1200, the next wait is 3800.
        const DWORD wait = now >= deadline ? 0 : static_cast<DWORD>(deadline - now);
        const DWORD result =
            MsgWaitForMultipleObjects(1, &process.hProcess, FALSE, wait, QS_ALLINPUT);
        // Index 0 is the process handle; one past the handles means that messages arrived. Other
        // results, such as a timeout, leave the loop with `ended` false.
        if (result == WAIT_OBJECT_0) {
            ended = true;
            break;
        }
        if (result == WAIT_OBJECT_0 + 1) {
            PumpPending();
            continue;
        }
        break;
    }
    if (!ended) {
        TerminateProcess(process.hProcess, 1);
        // Termination is asynchronous; waiting lets the exit code settle, normally to the 1 given
        // above, instead of STILL_ACTIVE.
        WaitForSingleObject(process.hProcess, 2000);
    }
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return ended;
}

TemporaryFolder::TemporaryFolder() {
    char base[MAX_PATH] = "";
    GetTempPathA(sizeof base, base);
    for (unsigned attempt = 0; attempt < 1000; ++attempt) {
        char name[MAX_PATH];
        wsprintfA(name, "%stavik-test-%lu-%u\\", base, GetCurrentProcessId(), attempt);
        if (CreateDirectoryA(name, nullptr)) {
            path = name;
            return;
        }
    }
}

TemporaryFolder::~TemporaryFolder() {
    // An empty path means no folder was created, so there is nothing to remove.
    if (!path.empty()) {
        RemoveTree(path);
    }
}

std::string ReadFileBytes(const std::string& path) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return std::string();
    }
    std::string bytes;
    char buffer[4096];
    DWORD read = 0;
    // A successful read of zero bytes marks the end of the file. An error midway also ends the
    // loop, and the bytes read so far are returned.
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) {
        bytes.append(buffer, read);
    }
    CloseHandle(file);
    return bytes;
}

// Replaces an existing file's contents. A short write counts as failure, though the file then
// remains on disk.
bool WriteFileBytes(const std::string& path, const std::string& bytes) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    DWORD written = 0;
    const bool ok =
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
        written == bytes.size();
    CloseHandle(file);
    return ok;
}

std::string ProgramDirectory() {
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, sizeof path);
    char* slash = std::strrchr(path, '\\');
    if (slash != nullptr) {
        // Cuts after the last backslash, so C:\t\run.exe becomes C:\t\.
        slash[1] = '\0';
    }
    return path;
}

}  // namespace wintest
