// A DDE server standing in for a web browser in the help tests. It offers the service
// named by its first argument with the topics WWW_OpenURL and WWW_Activate, answers every
// request with "1" and appends "TOPIC|ITEM" for each request to the file named by its
// second argument. It sets the event "TavikTestDDEReady" once it serves and ends when the
// event "TavikTestDDEStop" is set (or after a minute).
// clang-format off
#include <windows.h>
#include <ddeml.h>
// clang-format on

#include <cstdio>

namespace {

DWORD instance = 0;
HSZ openURL = nullptr;
HSZ activate = nullptr;
const char* recordPath = nullptr;

void Record(HSZ topic, HSZ item) {
    char topicText[64] = "";
    char itemText[4096] = "";
    DdeQueryStringA(instance, topic, topicText, sizeof topicText, CP_WINANSI);
    DdeQueryStringA(instance, item, itemText, sizeof itemText, CP_WINANSI);
    FILE* record = std::fopen(recordPath, "ab");
    if (record != nullptr) {
        std::fprintf(record, "%s|%s\n", topicText, itemText);
        std::fclose(record);
    }
}

HDDEDATA CALLBACK Callback(UINT type, UINT, HCONV, HSZ topic, HSZ item, HDDEDATA, ULONG_PTR,
                           ULONG_PTR) {
    switch (type) {
        case XTYP_CONNECT:
            return reinterpret_cast<HDDEDATA>(
                static_cast<UINT_PTR>(DdeCmpStringHandles(topic, openURL) == 0 ||
                                      DdeCmpStringHandles(topic, activate) == 0));
        case XTYP_REQUEST:
            Record(topic, item);
            return DdeCreateDataHandle(instance, reinterpret_cast<BYTE*>(const_cast<char*>("1")), 2,
                                       0, item, CF_TEXT, 0);
        default:
            return nullptr;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        return 2;
    }
    recordPath = argv[2];
    if (DdeInitializeA(&instance, Callback,
                       APPCLASS_STANDARD | CBF_SKIP_REGISTRATIONS | CBF_SKIP_UNREGISTRATIONS,
                       0) != DMLERR_NO_ERROR) {
        return 1;
    }
    HSZ service = DdeCreateStringHandleA(instance, argv[1], CP_WINANSI);
    openURL = DdeCreateStringHandleA(instance, "WWW_OpenURL", CP_WINANSI);
    activate = DdeCreateStringHandleA(instance, "WWW_Activate", CP_WINANSI);
    DdeNameService(instance, service, nullptr, DNS_REGISTER);
    HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, "TavikTestDDEReady");
    HANDLE stop = CreateEventA(nullptr, TRUE, FALSE, "TavikTestDDEStop");
    SetEvent(ready);
    const DWORD deadline = GetTickCount() + 60000;
    for (;;) {
        const DWORD now = GetTickCount();
        if (static_cast<LONG>(deadline - now) <= 0) {
            break;
        }
        if (MsgWaitForMultipleObjects(1, &stop, FALSE, deadline - now, QS_ALLINPUT) ==
            WAIT_OBJECT_0) {
            break;
        }
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageA(&message);
        }
    }
    DdeNameService(instance, service, nullptr, DNS_UNREGISTER);
    DdeFreeStringHandle(instance, service);
    DdeFreeStringHandle(instance, openURL);
    DdeFreeStringHandle(instance, activate);
    DdeUninitialize(instance);
    CloseHandle(ready);
    CloseHandle(stop);
    return 0;
}
