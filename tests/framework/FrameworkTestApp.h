#ifndef TAVIK_TESTS_FRAMEWORK_FRAMEWORKTESTAPP_H
#define TAVIK_TESTS_FRAMEWORK_FRAMEWORKTESTAPP_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestAppLifetime.h"
#include "WinTestSupport.h"
#include "framework/App.h"
#include "framework/Document.h"
#include "framework/FrameWindow.h"
#include "framework/ViewWindow.h"

// A text document for the tests: it reads its file whole and writes `text`; `writeResult`
// lets a test make Write fail.
class TestDoc : public VDocument {
  public:
    using VDocument::New;
    using VDocument::Open;
    int OpenPath(const std::wstring& path) override;
    int Write(std::ostream& out) override;

    std::string text = "contents\n";
    int writeResult = 1;
    int writes = 0;
};

// A frame that makes TestDocs and remembers every path it was asked to open.
class TestFrame : public VFrameWindow {
  public:
    VDocument* GetNewDoc() override { return new TestDoc; }
    void OpenFilePath(const std::wstring& path) override;

    std::vector<std::string> opened;
};

// The test application: the frame "Tavik" with TestDocs.
class TestApp : public VApp {
  public:
    VFrameWindow* CreateFrameWindow() override;
};

// Builds the application (frame, menus, preferences from a cleared registry key) before
// each test and takes it down afterwards without questions.
class AppFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Ends the running application and starts a new one (reading the registry again).
    // `closeDown` runs the frame's CloseDown first, which saves placement and preferences.
    void Restart(bool closeDown);
    void StartApp();
    void StopApp();
    TestFrame* Frame() const { return static_cast<TestFrame*>(app->GetMainWindow()); }
    // The document made by the last New/Open, the newest in the frame's list.
    TestDoc* NewestDoc() const;
    // The text of menu item `id` of the frame menu.
    static std::string MenuText(UINT id);
    static UINT MenuState(UINT id);

    TestApp* app = nullptr;
    // Closes any dialog a test did not expect (so that it fails instead of hanging).
    wintest::DialogAnswerer* unexpected = nullptr;
};

#endif
