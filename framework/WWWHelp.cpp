// VWWWHelp, the global Help, its DDE callback and the message texts of DDE and of program
// starts.
#include "framework/WWWHelp.h"

#include <cstdio>
#include <cstring>

#include "framework/Handles.h"
#include "framework/Preferences.h"

// Shows addresses in the browser registered for the http protocol. Initialise reads the registry
// and prepares the browser command and the DDE handles. LoadTopic then asks a running browser
// through Request, and falls back on OpenViewer, which starts the program, when there is no
// service name or no conversation opens. Both ways put the address between double quotes, so both
// depend on IsHandableAddress having passed it. Until Initialise has found a browser, OpenViewer
// returns without starting anything. WWWDDECallback and Request share the conversation member of
// this global object, while HelpPageOf and FileAddressOf turn a setting into an address.
VWWWHelp Help;

namespace {

// Reads the default value of the registry key `path` under the classes root: the
// registry's result code, with the text in `value` (of `size` characters).
LONG ReadClassesValue(const char* path, char* value, DWORD size) {
    // The text starts out empty so that a caller which ignores the result code, as Initialise does
    // for the DDE service name, still finds a terminated string.
    value[0] = '\0';
    RegistryKey key;
    LONG result = RegOpenKeyExA(HKEY_CLASSES_ROOT, path, 0, KEY_READ, key.Receive());
    if (result != ERROR_SUCCESS) {
        return result;
    }
    DWORD type = 0;
    // One character is held back for the terminator, because the registry may store a string
    // without one.
    DWORD bytes = size - 1;
    result = RegQueryValueExA(key.Get(), nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value),
                              &bytes);
    // A value that is not text counts as a failure even though it was read, and its bytes are
    // cleared so that they are not taken for a string.
    if (result != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) {
        value[0] = '\0';
        return result != ERROR_SUCCESS ? result : ERROR_INVALID_DATA;
    }
    value[bytes < size ? bytes : size - 1] = '\0';
    return ERROR_SUCCESS;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

void DropTrailingBlanks(std::string& text) {
    while (!text.empty() && IsBlank(text.back())) {
        text.pop_back();
    }
}

// The code WinExec gives when the system is out of memory or resources.
constexpr unsigned int kStartOutOfResources = 0;

// The system error of a failed CreateProcess as the code of a failed program start, the
// way WinExec reports it.
unsigned int StartErrorCode(DWORD error) {
    // Codes that differ between the two calls are translated, so that WinExecErrorA finds its
    // text: ERROR_BAD_EXE_FORMAT (193) becomes ERROR_BAD_FORMAT (11), and both memory errors
    // become 0. Other codes pass through and are shown by number as undocumented.
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
            return ERROR_FILE_NOT_FOUND;
        case ERROR_PATH_NOT_FOUND:
            return ERROR_PATH_NOT_FOUND;
        case ERROR_BAD_EXE_FORMAT:
            return ERROR_BAD_FORMAT;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return kStartOutOfResources;
        default:
            return error;
    }
}

void ShowRefusal(const std::string& reason) {
    MessageBoxA(_hWndFrame, reason.c_str(), "Web browser", MB_OK | MB_ICONINFORMATION);
}

}  // namespace

VWWWHelp::~VWWWHelp() {
    Uninitialise();
}

int VWWWHelp::Initialise() {
    // The handles of an earlier call are released first, since the assignments below would
    // otherwise overwrite them and leak them.
    Uninitialise();
    hasBrowser = 0;
    serviceName[0] = '\0';
    browserCommand[0] = '\0';
    errorText = "(No error)";
    char command[257];
    const LONG opened = ReadClassesValue("http\\shell\\open\\command", command, sizeof command);
    // Without a command there is nothing to start. The parent key is then opened only to choose
    // the message: a registry error when the key itself cannot be opened, or a missing browser
    // when the key is there but its command is not usable.
    if (opened != ERROR_SUCCESS || command[0] == '\0') {
        RegistryKey key;
        const LONG keyResult =
            RegOpenKeyExA(HKEY_CLASSES_ROOT, "http\\shell\\open", 0, KEY_READ, key.Receive());
        if (keyResult != ERROR_SUCCESS) {
            errorText = std::string("Registry: ") + RegistryError(keyResult) + ".";
        } else {
            errorText = "Unable to locate a Web browser";
        }
        return hasBrowser;
    }
    hasBrowser = 1;
    // The result is ignored on purpose: a browser that registers no DDE service leaves serviceName
    // empty, and LoadTopic then starts the program instead.
    ReadClassesValue("http\\shell\\open\\ddeexec\\Application", serviceName, sizeof serviceName);
    // The registered name is replaced before the string handle is made from it, because DdeConnect
    // looks the server up by that handle.
    if (lstrcmpiA(serviceName, "NSShell") == 0) {
        CopyText(serviceName, sizeof serviceName, "Netscape");
    }
    CopyText(browserCommand, sizeof browserCommand, BrowserCommandOf(command).c_str());
    const UINT result = DdeInitializeA(&ddeInstance, WWWDDECallback, APPCMD_CLIENTONLY, 0);
    // A DDE failure does not undo hasBrowser. With ddeInstance at 0, LoadTopic goes straight to
    // OpenViewer, and errorText keeps the reason.
    if (result != DMLERR_NO_ERROR) {
        ddeInstance = 0;
        errorText = std::string("DDE: ") + DDEError(0, 0, result) + ".";
        return hasBrowser;
    }
    // No service name would give a null handle, and a null service connects to any
    // server offering the topic: such a browser is only ever started.
    if (serviceName[0] != '\0') {
        serviceHandle = DdeCreateStringHandleA(ddeInstance, serviceName, CP_WINANSI);
    }
    activateTopic = DdeCreateStringHandleA(ddeInstance, "WWW_Activate", CP_WINANSI);
    openURLTopic = DdeCreateStringHandleA(ddeInstance, "WWW_OpenURL", CP_WINANSI);
    showFileTopic = DdeCreateStringHandleA(ddeInstance, "WWW_ShowFile", CP_WINANSI);
    return hasBrowser;
}

// Frees the handle only while the instance that made it exists, and clears it in either case, so a
// second call on the same handle does nothing.
void VWWWHelp::FreeStringHandle(HSZ& handle) {
    if (handle != nullptr && ddeInstance != 0) {
        DdeFreeStringHandle(ddeInstance, handle);
    }
    handle = nullptr;
}

void VWWWHelp::Uninitialise() {
    // String handles belong to the DDE instance, so they have to be freed before DdeUninitialize
    // ends it and ddeInstance becomes 0.
    FreeStringHandle(serviceHandle);
    FreeStringHandle(activateTopic);
    FreeStringHandle(openURLTopic);
    FreeStringHandle(showFileTopic);
    FreeStringHandle(itemHandle);
    if (ddeInstance != 0) {
        DdeUninitialize(ddeInstance);
        ddeInstance = 0;
    }
    // DdeUninitialize also ends the conversations of the instance, so the handle is only forgotten
    // here, not disconnected.
    conversation = nullptr;
}

int VWWWHelp::OpenViewer(const char* address) {
    if (!hasBrowser) {
        return 0;
    }
    std::string reason;
    // LoadTopic has made this check already; it is repeated for callers that come here directly.
    if (!IsHandableAddress(address, reason)) {
        ShowRefusal(reason);
        return 1;
    }
    // The quotes keep an address with blanks together as one argument. The program name comes
    // first in the line, because CreateProcessA gets no separate application name and takes it
    // from there.
    std::string line = std::string(browserCommand) + " \"" + address + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNOACTIVATE;
    PROCESS_INFORMATION process{};
    // CreateProcess takes the command line as a writable buffer, hence the address of the string's
    // own characters and not c_str().
    if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        MessageBoxA(nullptr, WinExecErrorA(StartErrorCode(GetLastError())), "OpenViewer",
                    MB_OK | MB_ICONINFORMATION);
        return 1;
    }
    // The browser runs on by itself. Closing the two handles only gives up this program's
    // references to it.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return 0;
}

void VWWWHelp::CloseViewer() {}

// Runs one synchronous request from connecting to disconnecting. The result tells only whether a
// conversation opened: a request that fails afterwards is shown to the user and still gives true,
// so LoadTopic does not start a second browser for it.
bool VWWWHelp::Request(HSZ topic, const char* item, const char* failureCaption) {
    conversation = DdeConnect(ddeInstance, serviceHandle, topic, nullptr);
    if (conversation == nullptr) {
        return false;
    }
    // The item of the previous request stays allocated until the next one or until Uninitialise,
    // so it is released before the member is overwritten.
    FreeStringHandle(itemHandle);
    itemHandle = DdeCreateStringHandleA(ddeInstance, item, CP_WINANSI);
    // The call waits up to 1000 milliseconds and handles messages meanwhile, so WWWDDECallback can
    // run before it returns.
    HDDEDATA answer = DdeClientTransaction(nullptr, 0, conversation, itemHandle, CF_TEXT,
                                           XTYP_REQUEST, 1000, nullptr);
    if (answer == nullptr) {
        MessageBoxA(_hWndFrame, DDEError(ddeInstance, 1, 0), failureCaption,
                    MB_OK | MB_ICONINFORMATION);
    } else {
        // The content of the answer is not used, but the client owns the data handle and has to
        // free it.
        DdeFreeDataHandle(answer);
    }
    // The callback clears the member when the browser ends the conversation during the wait.
    // Disconnecting is then no longer this side's task.
    if (conversation != nullptr) {
        DdeDisconnect(conversation);
        conversation = nullptr;
    }
    return true;
}

int VWWWHelp::LoadTopic(const char* address) {
    // Null is turned away before anything is built, since the item text below appends the address
    // to a std::string, which needs a real string.
    if (address == nullptr) {
        return 0;
    }
    std::string reason;
    if (!IsHandableAddress(address, reason)) {
        ShowRefusal(reason);
        return 0;
    }
    if (ddeInstance == 0 || serviceHandle == nullptr) {
        return OpenViewer(address);
    }
    const std::string item = std::string("\"") + address + "\",,-1,,,,,";
    if (!Request(openURLTopic, item.c_str(), "DdeClientTransaction")) {
        return OpenViewer(address);
    }
    // The page has been requested by now, so the outcome of this second conversation does not
    // change the result.
    Request(activateTopic, "0xFFFFFFFF,0x0", "DdeClientTransaction 2");
    return 1;
}

int VWWWHelp::HaveBrowser() {
    return hasBrowser;
}

HDDEDATA CALLBACK WWWDDECallback(UINT type, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) {
    // Clearing the member tells Request, which may be waiting in its transaction, that the
    // conversation is gone. Other transaction types need no answer from a client, so null is
    // returned for them too.
    if (type == XTYP_DISCONNECT) {
        Help.conversation = nullptr;
    }
    return nullptr;
}

const char* DDEError(unsigned long instance, int fetch, unsigned int code) {
    // The order is that of the DMLERR codes from DMLERR_FIRST (0x4000) upwards, because the code
    // is used as an index: 0x400A gives entry 10, the failed conversation. Moving or removing an
    // entry would shift the texts after it.
    static const char* const kTexts[] = {
        "Advise timed out",
        "DDE_FBUSY bit set",
        "Data timed out",
        "DDEML not initialised",
        "Inappropriate DDE transaction",
        "Execute timed out",
        "Invalid parameter",
        "Low memory",
        "Memory allocation failed",
        "Transaction failed",
        "Failed to establish conversation",
        "Poke failed",
        "Internal PostMessage failed",
        "Tried to initiate another transaction",
        "Servier died",
        "Internal error in DDEML",
        "End transaction timed out",
        "Invalid transaction indentifier",
    };
    // The returned pointer refers to this one buffer, so the text lasts only until the next call;
    // Initialise copies it into errorText at once.
    static char text[128];
    if (fetch) {
        code = DdeGetLastError(instance);
    }
    const char* meaning = "Undocumented error";
    if (code == DMLERR_NO_ERROR) {
        meaning = "No error";
    } else if (code >= DMLERR_FIRST && code < DMLERR_FIRST + sizeof kTexts / sizeof kTexts[0]) {
        meaning = kTexts[code - DMLERR_FIRST];
    }
    std::snprintf(text, sizeof text, "DDE error %d: %s", static_cast<int>(code), meaning);
    return text;
}

const char* WinExecErrorA(unsigned int code) {
    // As in DDEError, the buffer is shared by all calls and the text has to be used or copied
    // before the next one.
    static char text[128];
    const char* meaning = "Undocumented error";
    switch (code) {
        case kStartOutOfResources:
            meaning = "System out of resources";
            break;
        case ERROR_FILE_NOT_FOUND:
            meaning = "File not found";
            break;
        case ERROR_PATH_NOT_FOUND:
            meaning = "Path not found";
            break;
        case ERROR_BAD_FORMAT:
            meaning = ".EXE file is invalid";
            break;
        default:
            break;
    }
    std::snprintf(text, sizeof text, "WinExec error %d: %s", static_cast<int>(code), meaning);
    return text;
}

// For C:\b.exe "%1" the cut at the percent sign leaves C:\b.exe and a lone quote, which is then
// removed with the blank before it. For "C:\b b.exe" -x -url "%1" only -url goes, as the last
// option, and -x stays. Null gives an empty command.
std::string BrowserCommandOf(const char* registered) {
    std::string command = registered != nullptr ? registered : "";
    const std::size_t percent = command.find('%');
    if (percent != std::string::npos) {
        command.erase(percent);
    }
    // Options begin with a "-" at the start of a word; a "-" inside a quoted path or a
    // word (".../Web-Browser/...") is part of the program's name.
    std::size_t optionStart = std::string::npos;
    bool quoted = false;
    for (std::size_t i = 0; i < command.size(); ++i) {
        if (command[i] == '"') {
            quoted = !quoted;
        } else if (command[i] == '-' && !quoted && (i == 0 || IsBlank(command[i - 1]))) {
            optionStart = i;
        }
    }
    if (optionStart != std::string::npos) {
        command.erase(optionStart);
    }
    DropTrailingBlanks(command);
    std::size_t quotes = 0;
    for (char c : command) {
        quotes += c == '"' ? 1 : 0;
    }
    // An odd count means that the cut separated a pair. With an even count the last quote closes
    // the program's own path and has to stay.
    if (quotes % 2 == 1 && !command.empty() && command.back() == '"') {
        command.pop_back();
        DropTrailingBlanks(command);
    }
    return command;
}

std::string FileAddressOf(const char* path) {
    std::string address = "file:///";
    bool driveColonSeen = false;
    for (const char* p = path != nullptr ? path : ""; *p != '\0'; ++p) {
        switch (*p) {
            case ':':
                address += driveColonSeen ? ":" : "|";
                driveColonSeen = true;
                break;
            case '\\':
                address += '/';
                break;
            case ' ':
                address += "%20";
                break;
            case '%':
                address += "%25";
                break;
            case '#':
                address += "%23";
                break;
            default:
                address += *p;
                break;
        }
    }
    return address;
}

const char kShippedGuide[] = "guide\\index.html";

namespace {

// "http://...", "mailto:" and the like: letters, then a colon that is not a drive's.
bool HasScheme(const std::string& text) {
    const std::size_t colon = text.find(':');
    // A single letter before the colon is a drive, so C:\x is no scheme; at least two characters
    // are required.
    if (colon == std::string::npos || colon < 2) {
        return false;
    }
    for (std::size_t k = 0; k < colon; ++k) {
        const char c = text[k];
        const bool allowed =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
            (k > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'));
        if (!allowed) {
            return false;
        }
    }
    return true;
}

// "C:\...", "C:/...", "\\server\..." or "\\..." from the root of the drive.
bool IsAbsolutePath(const std::string& text) {
    const bool drive = text.size() >= 3 && text[1] == ':' && (text[2] == '\\' || text[2] == '/');
    return drive || (!text.empty() && (text[0] == '\\' || text[0] == '/'));
}

}  // namespace

HelpPage HelpPageOf(const char* setting, const std::string& programFolder) {
    std::string text = setting != nullptr ? setting : "";
    const std::size_t first = text.find_first_not_of(" \t");
    const std::size_t last = text.find_last_not_of(" \t");
    // When the setting holds nothing but blanks, first is npos and substr would throw, so that
    // case is handled separately.
    text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    if (text.empty()) {
        text = kShippedGuide;
    }
    HelpPage page;
    // The scheme is tested before the path, and such an address is kept unchanged with localFile
    // left empty, file: addresses included.
    if (HasScheme(text)) {
        page.address = text;
        return page;
    }
    page.localFile = IsAbsolutePath(text) ? text : programFolder + text;
    for (char& c : page.localFile) {
        c = c == '/' ? '\\' : c;
    }
    page.address = FileAddressOf(page.localFile.c_str());
    return page;
}

bool IsHandableAddress(const char* address, std::string& reason) {
    const char* text = address != nullptr ? address : "";
    // A quote inside the address would end the quoted argument or DDE item early, and the rest
    // would be read as something else.
    if (std::strchr(text, '"') != nullptr) {
        reason = std::string(
                     "The address holds a double quote, so it is not handed to the "
                     "web browser:\n") +
                 text;
        return false;
    }
    const std::size_t length = std::strlen(text);
    // An address of exactly 2048 characters passes and one of 2049 is refused. The message gives
    // only the two lengths, so it fits its fixed buffer however long the address is.
    if (length > kMaxBrowserAddress) {
        char message[200];
        std::snprintf(message, sizeof message,
                      "The address is %u characters long, more than the %u the web browser "
                      "is handed, so it is not opened.",
                      static_cast<unsigned>(length), static_cast<unsigned>(kMaxBrowserAddress));
        reason = message;
        return false;
    }
    return true;
}
