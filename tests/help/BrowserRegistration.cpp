// BrowserRegistration and TestDDEServer: the stand-in browser and DDE server of the help
// and picture tests.
#include "BrowserRegistration.h"

#include "WinTestSupport.h"

namespace {

void SetClassesValue(const char* path, const std::string& value) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CLASSES_ROOT, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                        nullptr) == ERROR_SUCCESS) {
        RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                       static_cast<DWORD>(value.size() + 1));
        RegCloseKey(key);
    }
}

void DeleteClassesKey(const char* path) {
    RegDeleteTreeA(HKEY_CLASSES_ROOT, path);
}

}  // namespace

BrowserRegistration::BrowserRegistration(const std::string& record, const std::string& service) {
    // The option after the record file is cut off with the argument placeholder; the "-"
    // inside the folder names of the paths is not an option.
    command = "\"" + std::string(TAVIK_STANDIN_BROWSER) + "\" " + record + " -nohome \"%1\"";
    DeleteFileA(record.c_str());
    SetClassesValue("http\\shell\\open\\command", command);
    if (!service.empty()) {
        SetClassesValue("http\\shell\\open\\ddeexec\\Application", service);
    }
}

BrowserRegistration::~BrowserRegistration() {
    DeleteClassesKey("http\\shell\\open\\command");
    DeleteClassesKey("http\\shell\\open\\ddeexec");
}

std::string BrowserRecord(const std::string& record) {
    // The browser runs on its own: give it a moment to write.
    std::string text;
    wintest::PumpUntil(
        [&] {
            text = wintest::ReadFileBytes(record);
            return !text.empty();
        },
        5000);
    return text;
}

TestDDEServer::TestDDEServer(const std::string& service, const std::string& record) {
    DeleteFileA(record.c_str());
    HANDLE readyEvent = CreateEventA(nullptr, TRUE, FALSE, "TavikTestDDEReady");
    stop = CreateEventA(nullptr, TRUE, FALSE, "TavikTestDDEStop");
    ResetEvent(readyEvent);
    ResetEvent(stop);
    std::string line = "\"" + std::string(TAVIK_TEST_DDE_SERVER) + "\" " + service + " " + record;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    if (CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                       &process)) {
        ready = WaitForSingleObject(readyEvent, 10000) == WAIT_OBJECT_0;
    }
    CloseHandle(readyEvent);
}

TestDDEServer::~TestDDEServer() {
    SetEvent(stop);
    if (process.hProcess != nullptr) {
        if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0) {
            TerminateProcess(process.hProcess, 1);
        }
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
    }
    CloseHandle(stop);
}
