// Starting and ending an application object inside a test program.
#include "TestAppLifetime.h"

#include <gtest/gtest.h>

#include "WinTestSupport.h"
#include "framework/FrameworkState.h"

void ClearTavikRegistry() {
    RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Kesmar\\Tavik");
}

void StartTestApplication(VApp* app) {
    TheApp = app;
    app->Create();
    // A fatal assertion returns from this function only, so the calling test or fixture carries on
    // unless it checks for the failure itself.
    ASSERT_NE(_hWndFrame, nullptr);
    wintest::PumpFor(50);
}

void StopTestApplication(VApp* app) {
    // A test may already have closed the frame, leaving an old handle here.
    if (_hWndFrame != nullptr && IsWindow(_hWndFrame)) {
        DestroyWindow(_hWndFrame);
    }
    // Messages still queued after the destruction are handled while the application object exists.
    wintest::PumpPending();
    delete app;
    TheApp = nullptr;
    _hWndFrame = nullptr;
    _hWndMDIClient = nullptr;
    _hMenu = nullptr;
    hFontMenu = nullptr;
    FontCount = 0;
}
