// Tests of the web help object: the browser command, the message texts, file addresses,
// the help page of the setting, and LoadTopic with a stand-in browser and a stand-in DDE server
// registered in the test prefix (no test reaches Wine's own browser launcher).
#include <gtest/gtest.h>

#include <string>

#include "BrowserRegistration.h"
#include "WinTestSupport.h"
#include "framework/WWWHelp.h"

namespace {

// The command is cut at the last option or at the argument placeholder, and the blank before it
// goes too. A hyphen inside a path does not count as an option: in the Web-Browser rows a plain
// search for the last "-" would stop inside the folder name. Quotes round the program stay, and a
// text that is nothing but an option leaves an empty command.
TEST(WWWHelp, BrowserCommandLosesOnlyItsArgumentPart) {
    struct Case {
        const char* registered;
        const char* command;
    };
    const Case cases[] = {
        {"C:\\browser.exe -nohome \"%1\"", "C:\\browser.exe"},
        {"C:\\browser.exe", "C:\\browser.exe"},
        {"\"C:\\Program Files\\Web-Browser\\browser.exe\" -url \"%1\"",
         "\"C:\\Program Files\\Web-Browser\\browser.exe\""},
        {"C:\\Web-Browser\\browser.exe \"%1\"", "C:\\Web-Browser\\browser.exe"},
        {"\"C:\\x\\browser.exe\" \"%1\"", "\"C:\\x\\browser.exe\""},
        // Only the last option goes, with what follows it.
        {"\"C:\\x\\browser.exe\" --new-window -url \"%1\"", "\"C:\\x\\browser.exe\" --new-window"},
        {"browser.exe %1", "browser.exe"},
        {"-only-options", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.registered);
        EXPECT_EQ(BrowserCommandOf(c.registered), c.command);
    }
}

TEST(WWWHelp, MessageTexts) {
    // Codes are passed in hexadecimal but printed in decimal: 0x4002 is 16384 + 2, hence 16386.
    // 0x4011 still has a text of its own, while 0x4012, one past it, gets the fallback.
    EXPECT_STREQ(DDEError(0, 0, 0x4002), "DDE error 16386: Data timed out");
    EXPECT_STREQ(DDEError(0, 0, 0), "DDE error 0: No error");
    EXPECT_STREQ(DDEError(0, 0, 0x4011), "DDE error 16401: Invalid transaction indentifier");
    EXPECT_STREQ(DDEError(0, 0, 0x4012), "DDE error 16402: Undocumented error");
    // WinExec error 5 has no text in the table and gets the fallback, whereas 2 and 0 have texts
    // of their own; 0 counts as an error here, unlike in the DDE texts.
    EXPECT_STREQ(WinExecErrorA(5), "WinExec error 5: Undocumented error");
    EXPECT_STREQ(WinExecErrorA(2), "WinExec error 2: File not found");
    EXPECT_STREQ(WinExecErrorA(0), "WinExec error 0: System out of resources");
}

TEST(WWWHelp, FileAddressesAreEncodedAndOddAddressesRefused) {
    struct Case {
        const char* path;
        const char* address;
    };
    // The drive's colon becomes "|", backslashes become slashes, and the drive letter keeps its
    // case. A "%" in the name must itself be encoded as %25, or a browser would read it as the
    // start of an escape; "#" becomes %23 because it would otherwise begin a fragment.
    const Case cases[] = {
        {"c:\\data\\img\\a.gif", "file:///c|/data/img/a.gif"},
        {"C:\\My Pictures\\50% #2.jpg", "file:///C|/My%20Pictures/50%25%20%232.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FileAddressOf(c.path), c.address);
    }
    std::string reason;
    EXPECT_TRUE(IsHandableAddress("http://example.org/a?b=c", reason));
    // The limit is inclusive: an address of exactly kMaxBrowserAddress characters passes, and one
    // more is refused.
    EXPECT_TRUE(IsHandableAddress(std::string(kMaxBrowserAddress, 'a').c_str(), reason));
    // The DDE request puts the address between double quotes, so a quote inside would end it
    // early. The reason text has to name the cause, since the two refusals differ only there.
    EXPECT_FALSE(IsHandableAddress("http://x/\" --evil", reason));
    EXPECT_NE(reason.find("double quote"), std::string::npos);
    EXPECT_FALSE(IsHandableAddress(std::string(kMaxBrowserAddress + 1, 'a').c_str(), reason));
    EXPECT_NE(reason.find("characters long"), std::string::npos);
}

TEST(WWWHelp, HelpPageIsTheShippedGuideUnlessTheSettingNamesAnother) {
    struct Case {
        const char* setting;
        const char* address;
        const char* localFile;
    };
    const char* folder = "C:\\Program Files\\Tavik\\";
    // A relative setting is joined to the folder, and an empty one falls back to guide\index.html.
    // Blanks at the ends are dropped and slashes turned into backslashes for the local file. A
    // setting with a drive ignores the folder. One that is already an address passes unchanged and
    // leaves localFile empty, even with the file scheme.
    const Case cases[] = {
        {"guide\\index.html", "file:///C|/Program%20Files/Tavik/guide/index.html",
         "C:\\Program Files\\Tavik\\guide\\index.html"},
        {"", "file:///C|/Program%20Files/Tavik/guide/index.html",
         "C:\\Program Files\\Tavik\\guide\\index.html"},
        {"  docs/start.html ", "file:///C|/Program%20Files/Tavik/docs/start.html",
         "C:\\Program Files\\Tavik\\docs\\start.html"},
        {"D:\\help\\mine.html", "file:///D|/help/mine.html", "D:\\help\\mine.html"},
        {"https://example.org/tavik/", "https://example.org/tavik/", ""},
        {"file:///D:/help/x.html", "file:///D:/help/x.html", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        const HelpPage page = HelpPageOf(c.setting, folder);
        EXPECT_EQ(page.address, c.address);
        EXPECT_EQ(page.localFile, c.localFile);
    }
}

// Both record files lie in the temporary folder, which is declared before the help object and so
// outlives it. Registrations and servers are locals of the test bodies and go before either.
class WWWHelpTest : public ::testing::Test {
  protected:
    std::string Record() const { return folder.File("browser.txt"); }
    std::string ServerRecord() const { return folder.File("dde.txt"); }

    wintest::TemporaryFolder folder;
    VWWWHelp help;
};

// This holds only while no BrowserRegistration is alive. Initialise then returns 0, and LoadTopic
// must return 0 for a null topic as well as for a real address.
TEST_F(WWWHelpTest, WithoutABrowserNothingStartsAndTheReasonIsKept) {
    ASSERT_EQ(help.Initialise(), 0);
    EXPECT_EQ(help.HaveBrowser(), 0);
    EXPECT_EQ(help.errorText, "Unable to locate a Web browser");
    EXPECT_EQ(help.LoadTopic("http://example.org/"), 0);
    EXPECT_EQ(help.LoadTopic(nullptr), 0);
}

TEST_F(WWWHelpTest, WithoutDDEServiceTheBrowserGetsTheAddressAsOneArgument) {
    BrowserRegistration browser(Record(), "");
    ASSERT_EQ(help.Initialise(), 1);
    EXPECT_EQ(help.serviceName[0], '\0');
    // The registered line ends in -nohome "%1"; that part is cut, and the record file before it
    // stays as the browser's first argument.
    EXPECT_EQ(std::string(help.browserCommand),
              "\"" + std::string(TAVIK_STANDIN_BROWSER) + "\" " + Record());
    const std::string address = "file:///c|/my%20data/a.gif";
    // LoadTopic returns 1 only when the DDE service took the address, so 0 is right here although
    // the browser starts. The record is what proves the start.
    EXPECT_EQ(help.LoadTopic(address.c_str()), 0);
    const std::string record = BrowserRecord(Record());
    // Three arguments are the program, the record file and the address; an address split in two
    // would give 4.
    EXPECT_NE(record.find("\n3\n"), std::string::npos) << record;
    EXPECT_NE(record.find("\n" + address + "\n"), std::string::npos) << record;
}

TEST_F(WWWHelpTest, RefusedAddressesStartNothing) {
    BrowserRegistration browser(Record(), "");
    ASSERT_EQ(help.Initialise(), 1);
    for (const std::string& address :
         {std::string("http://x/\" -url \"http://y/"), std::string(3000, 'a')}) {
        wintest::DialogAnswerer answerer;
        answerer.Expect(IDOK);
        EXPECT_EQ(help.LoadTopic(address.c_str()), 0);
        // OpenViewer returns 1 even for a refused address, while LoadTopic returns 0. The two
        // calls together bring up two dialogs.
        EXPECT_EQ(help.OpenViewer(address.c_str()), 1);
        EXPECT_EQ(answerer.Seen().size(), 2u) << answerer.Describe();
    }
    // A browser started by mistake runs as its own process and needs time to write; reading the
    // record at once would prove nothing.
    wintest::PumpFor(300);
    EXPECT_EQ(wintest::ReadFileBytes(Record()), "");
}

TEST_F(WWWHelpTest, DDEServiceGetsTheAddressThenTheActivateRequest) {
    // The server has to be ready before LoadTopic asks for the service. Being declared first, it
    // also stops only after the registration has gone.
    TestDDEServer server("TavikTestBrowser", ServerRecord());
    ASSERT_TRUE(server.Ready());
    BrowserRegistration browser(Record(), "TavikTestBrowser");
    ASSERT_EQ(help.Initialise(), 1);
    EXPECT_STREQ(help.serviceName, "TavikTestBrowser");
    EXPECT_EQ(help.LoadTopic("http://example.org/help/"), 1);
    // The record keeps the order of the requests: the address first, then the activation.
    EXPECT_EQ(wintest::ReadFileBytes(ServerRecord()),
              "WWW_OpenURL|\"http://example.org/help/\",,-1,,,,,\n"
              "WWW_Activate|0xFFFFFFFF,0x0\n");
    wintest::PumpFor(300);
    EXPECT_EQ(wintest::ReadFileBytes(Record()), "");
}

TEST_F(WWWHelpTest, UnansweredDDEServiceFallsBackToStartingTheBrowser) {
    // The service name is registered but nobody answers to it, so the conversation fails and the
    // address goes to the browser's command line instead.
    BrowserRegistration browser(Record(), "TavikNobodyServes");
    ASSERT_EQ(help.Initialise(), 1);
    EXPECT_EQ(help.LoadTopic("http://example.org/"), 0);
    EXPECT_NE(BrowserRecord(Record()).find("\nhttp://example.org/\n"), std::string::npos);
}

}  // namespace
