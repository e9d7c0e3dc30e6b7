// The test application shared by the window tests.
#include "FrameworkTestApp.h"

#include <ostream>
#include <sstream>

#include "framework/Files.h"
#include "framework/Port.h"
#include "framework/WideFiles.h"
#include "resources/resource.h"

// Gives each test a fresh application on a framework that is started once per program. SetUp
// clears the registry before StartApp, TestApp supplies the TestFrame, and the frame supplies
// TestDocs. Frame() and NewestDoc() cast without a check, so they need a running app whose frame
// and documents come from these classes.
int TestDoc::OpenPath(const std::wstring& path) {
    FileInput in;
    std::string reason;
    // A nonzero result means failure; text, the path and the file list are still as they were.
    if (!in.Open(path, reason)) {
        return 1;
    }
    std::ostringstream contents;
    contents << in.rdbuf();
    text = contents.str();
    VDocument::OpenPath(path);
    AddToFileList();
    return 0;
}

int TestDoc::Write(std::ostream& out) {
    ++writes;
    out << text;
    return writeResult;
}

void TestFrame::OpenFilePath(const std::wstring& path) {
    opened.push_back(AnsiOf(path));
    VFrameWindow::OpenFilePath(path);
}

VFrameWindow* TestApp::CreateFrameWindow() {
    SetTitle("Tavik");
    return new TestFrame;
}

namespace {

// Starts the framework once per test program (the drawing port and its printer).
class FrameworkEnvironment : public ::testing::Environment {
  public:
    void SetUp() override { ASSERT_EQ(InitialiseFramework(GetModuleHandleA(nullptr)), 1); }
    void TearDown() override { ShutDownFramework(); }
};

// Registered during static initialisation, before the tests run; googletest takes ownership and
// deletes it.
const ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new FrameworkEnvironment);

}  // namespace

void AppFixture::SetUp() {
    unexpected = new wintest::DialogAnswerer;
    ClearTavikRegistry();
    StartApp();
}

void AppFixture::TearDown() {
    // Stopped before the count is read, so that a dialog raised during the shutdown fails the test
    // too.
    StopApp();
    EXPECT_EQ(unexpected->Unexpected(), 0) << unexpected->Describe();
    delete unexpected;
    unexpected = nullptr;
}

void AppFixture::StartApp() {
    app = new TestApp;
    StartTestApplication(app);
}

void AppFixture::StopApp() {
    if (app == nullptr) {
        return;
    }
    StopTestApplication(app);
    app = nullptr;
}

void AppFixture::Restart(bool closeDown) {
    if (closeDown) {
        // If CloseDown refuses, the assertion leaves only this function: the old application keeps
        // running and the calling test goes on.
        ASSERT_EQ(Frame()->CloseDown(), 1);
    }
    StopApp();
    StartApp();
}

TestDoc* AppFixture::NewestDoc() const {
    return static_cast<TestDoc*>(Frame()->GetDocuments().First());
}

std::string AppFixture::MenuText(UINT id) {
    char text[256] = "";
    GetMenuStringA(_hMenu, id, text, sizeof text, MF_BYCOMMAND);
    return text;
}

UINT AppFixture::MenuState(UINT id) {
    return GetMenuState(_hMenu, id, MF_BYCOMMAND);
}
