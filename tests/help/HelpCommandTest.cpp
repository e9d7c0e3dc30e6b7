// Window tests of the frame's Help command with the stand-in browser registered: the help
// page of the preferences opens in the browser; the start-up finds the browser.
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

TEST_F(HelpCommandTest, HelpOpensTheHelpPageInTheBrowser) {
    // The application's start-up found the browser.
    EXPECT_EQ(HasHelp, 1);
    EXPECT_EQ(Help.HaveBrowser(), 1);
    const std::string page = app->Preferences().GetStrPreference("Help", "Contents", "");
    ASSERT_FALSE(page.empty());
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_HELP_TOPICS, 0);
    const std::string record = BrowserRecord(folder.File("browser.txt"));
    EXPECT_NE(record.find("\n3\n"), std::string::npos) << record;
    EXPECT_NE(record.find("\n" + page + "\n"), std::string::npos) << record;
}

}  // namespace
