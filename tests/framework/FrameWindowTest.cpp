// Window tests of the frame window's Help command with the stand-in browser registered:
// the user's guide beside the program opens in the browser, an address the user set wins,
// a missing guide is named; the start-up finds the browser.
#include <string>

#include "BrowserRegistration.h"
#include "FrameworkTestApp.h"
#include "framework/WWWHelp.h"
#include "resources/resource.h"

namespace {

class HelpCommandTest : public AppFixture {
  protected:
    void SetUp() override {
        browser = new BrowserRegistration(folder.File("browser.txt"), "");
        AppFixture::SetUp();
    }
    void TearDown() override {
        AppFixture::TearDown();
        delete browser;
        // The next tests find no browser again.
        HasHelp = Help.Initialise();
    }

    wintest::TemporaryFolder folder;
    BrowserRegistration* browser = nullptr;
};

// The user's guide beside the test program, as the package has it beside tavik.exe.
class ShippedGuide {
  public:
    ShippedGuide() {
        CreateDirectoryA(folder.c_str(), nullptr);
        wintest::WriteFileBytes(page, "<html><title>Tavik</title></html>");
    }
    ~ShippedGuide() {
        DeleteFileA(page.c_str());
        RemoveDirectoryA(folder.c_str());
    }
    ShippedGuide(const ShippedGuide&) = delete;
    ShippedGuide& operator=(const ShippedGuide&) = delete;

    const std::string folder = wintest::ProgramDirectory() + "guide";
    const std::string page = folder + "\\index.html";
};

TEST_F(HelpCommandTest, HelpOpensTheShippedGuideInTheBrowser) {
    // The application's start-up found the browser; the setting's default is the guide.
    EXPECT_EQ(HasHelp, 1);
    EXPECT_EQ(Help.HaveBrowser(), 1);
    EXPECT_STREQ(app->Preferences().GetStrPreference("Help", "Contents", ""), "guide\\index.html");
    ShippedGuide guide;
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_HELP_TOPICS, 0);
    const std::string record = BrowserRecord(folder.File("browser.txt"));
    EXPECT_NE(record.find("\n3\n"), std::string::npos) << record;
    EXPECT_NE(record.find("\n" + FileAddressOf(guide.page.c_str()) + "\n"), std::string::npos)
        << record;
}

TEST_F(HelpCommandTest, AnAddressTheUserSetWins) {
    app->Preferences().SetStrPreference("Help", "Contents", "https://example.org/our-help/", 1);
    ShippedGuide guide;
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_HELP_TOPICS, 0);
    const std::string record = BrowserRecord(folder.File("browser.txt"));
    EXPECT_NE(record.find("\nhttps://example.org/our-help/\n"), std::string::npos) << record;
}

TEST_F(HelpCommandTest, AMissingGuideIsNamedAndNoBrowserStarts) {
    wintest::DialogAnswerer answerer;
    answerer.Expect(IDOK);
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_HELP_TOPICS, 0);
    ASSERT_EQ(answerer.Seen().size(), 1u) << answerer.Describe();
    EXPECT_NE(answerer.Seen()[0].text.find(wintest::ProgramDirectory() + "guide\\index.html"),
              std::string::npos)
        << answerer.Describe();
    wintest::PumpFor(300);
    EXPECT_EQ(wintest::ReadFileBytes(folder.File("browser.txt")), "");
}

}  // namespace
