#ifndef TAVIK_FRAMEWORK_WWWHELP_H
#define TAVIK_FRAMEWORK_WWWHELP_H

// Web help: VWWWHelp shows a web page or a local file in the user's web browser, found
// through the registry's "http" protocol entry. It asks the browser by DDE (topics
// WWW_OpenURL and WWW_Activate) and starts the browser's program with the address when no
// conversation opens. The application owns one, the global Help.

// ddeml.h needs the types of windows.h before it.
// clang-format off
#include <windows.h>
#include <ddeml.h>
// clang-format on

#include <cstddef>
#include <string>

#include "framework/FrameworkState.h"

// The longest address handed to the browser; a longer one is refused, never cut.
constexpr std::size_t kMaxBrowserAddress = 2048;

class VWWWHelp : public VObject {
  public:
    VWWWHelp() = default;
    VWWWHelp(const VWWWHelp&) = delete;
    VWWWHelp& operator=(const VWWWHelp&) = delete;
    ~VWWWHelp() override;

    // Finds the browser and opens DDE; returns hasBrowser. A second call starts afresh.
    virtual int Initialise();
    // Ends the DDE instance and frees its string handles.
    virtual void Uninitialise();
    // Starts the browser with the address as one quoted argument: 0 when there is no
    // browser or it started, 1 when the address was refused or the start failed.
    virtual int OpenViewer(const char* address);
    virtual void CloseViewer();
    // Shows the address: 0 for a null or refused address, 1 when a DDE conversation was
    // used, otherwise the result of OpenViewer.
    virtual int LoadTopic(const char* address);
    virtual int HaveBrowser();

    HCONV conversation = nullptr;
    char serviceName[128] = "";
    DWORD ddeInstance = 0;
    HSZ serviceHandle = nullptr;
    HSZ activateTopic = nullptr;
    HSZ openURLTopic = nullptr;
    HSZ showFileTopic = nullptr;
    HSZ itemHandle = nullptr;
    char browserCommand[256] = "";
    int hasBrowser = 0;
    std::string errorText = "(No error)";

  private:
    // Sends one request on a new conversation with `topic`; false when none opened.
    bool Request(HSZ topic, const char* item, const char* failureCaption);
    void FreeStringHandle(HSZ& handle);
};

extern VWWWHelp Help;

HDDEDATA CALLBACK WWWDDECallback(UINT type, UINT format, HCONV conversation, HSZ topic, HSZ item,
                                 HDDEDATA data, ULONG_PTR data1, ULONG_PTR data2);

// "DDE error %d: " and the text of the code (the instance's last error when `fetch`).
const char* DDEError(unsigned long instance, int fetch, unsigned int code);
// "WinExec error %d: " and the text of the code of a failed program start.
const char* WinExecErrorA(unsigned int code);

// The registered browser command without its argument part: cut at the first "%", then at
// the last "-" that begins a word outside quotes, then without trailing blanks and an
// unmatched trailing quote.
std::string BrowserCommandOf(const char* registered);
// The address of a local file for the browser: "file:///" and the path with the drive's
// colon made "|", backslashes made "/", and blanks, "%" and "#" percent-encoded.
std::string FileAddressOf(const char* path);
// The help page that Help topics opens for the setting "Help"/"Contents": a web address
// (a scheme and "://", or "file:") and an absolute file name stand as they are; any other
// text (the default, "guide\index.html") names a file in `programFolder` (which ends with
// a backslash), the user's guide shipped beside the program; an empty setting is the
// default. `localFile` is the file the page is (empty for a web address), so that the
// caller can say when it is missing.
struct HelpPage {
    std::string address;
    std::string localFile;
};
HelpPage HelpPageOf(const char* setting, const std::string& programFolder);

// The help page setting's default: the user's guide beside the program.
extern const char kShippedGuide[];

// Whether the browser may be handed `address` (no double quote in it, not longer than
// kMaxBrowserAddress); otherwise `reason` says why.
bool IsHandableAddress(const char* address, std::string& reason);

#endif
