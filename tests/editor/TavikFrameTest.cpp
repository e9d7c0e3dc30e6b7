// Window tests of the editor's frame: the status-bar hints of the commands in its menus,
// read from the menu bar the program shows.
#include <algorithm>
#include <string>
#include <vector>

#include "EditorTestSupport.h"
#include "editor/TavikFrame.h"
#include "framework/Bars.h"
#include "resources/resource.h"

namespace {

using TavikFrameTest = EditorFixture;

// The command ids of `menu` and its popups, in menu order (separators and the popups
// themselves left out).
void CollectCommandIds(HMENU menu, std::vector<int>& ids) {
    const int count = GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        HMENU popup = GetSubMenu(menu, position);
        if (popup != nullptr) {
            CollectCommandIds(popup, ids);
            continue;
        }
        MENUITEMINFOA item{};
        item.cbSize = sizeof item;
        item.fMask = MIIM_FTYPE | MIIM_ID;
        if (GetMenuItemInfoA(menu, static_cast<UINT>(position), TRUE, &item) &&
            (item.fType & MFT_SEPARATOR) == 0) {
            ids.push_back(static_cast<int>(item.wID));
        }
    }
}

std::vector<int> MenuCommandIds(HMENU menu) {
    std::vector<int> ids;
    CollectCommandIds(menu, ids);
    return ids;
}

// Every command of the menus has a hint: the editor's own where it gives one, the
// framework's (its string table, or the font text) otherwise, never the bare id the
// framework falls back on.
TEST_F(TavikFrameTest, EveryMenuCommandHasAHint) {
    const std::vector<int> ids = MenuCommandIds(_hMenu);
    ASSERT_FALSE(ids.empty());
    for (const int id : ids) {
        SCOPED_TRACE(id);
        const std::string hint = Frame()->MenuHint(id);
        EXPECT_FALSE(hint.empty());
        EXPECT_NE(hint, std::to_string(id));
        const char* own = EditorMenuHint(id);
        const std::string expected = own != nullptr ? own : Frame()->VFrameWindow::MenuHint(id);
        EXPECT_EQ(hint, expected);
    }
}

// Every hint of the editor's table belongs to a command of the menus.
TEST_F(TavikFrameTest, EveryEditorHintHasAMenuCommand) {
    const std::vector<int> menuIds = MenuCommandIds(_hMenu);
    const std::vector<int> hintIds = EditorMenuHintIds();
    ASSERT_FALSE(hintIds.empty());
    for (const int id : hintIds) {
        SCOPED_TRACE(EditorMenuHint(id));
        EXPECT_NE(std::find(menuIds.begin(), menuIds.end(), id), menuIds.end());
    }
}

TEST_F(TavikFrameTest, HighlightingACommandShowsItsHint) {
    SendMessageA(_hWndFrame, WM_MENUSELECT, MAKEWPARAM(IDM_IMPORT_HENNIG, MF_STRING),
                 reinterpret_cast<LPARAM>(_hMenu));
    char status[128] = "";
    GetWindowTextA(Frame()->GetStatusBar()->GetHandle(), status, sizeof status);
    EXPECT_STREQ(status, "Import data from Hennig86 file");
}

}  // namespace
