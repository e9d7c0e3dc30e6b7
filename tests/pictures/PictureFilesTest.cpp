// Window tests of picture names through the whole program: a taxon's picture under a
// Japanese name, and one in a folder whose path passes 260 characters, chosen in the Taxa
// dialog, stored, saved into the NEXUS file and shown again after the file is reopened.
// The bytes a name is stored as (model/PictureName.h) are tested natively.
#include <functional>
#include <iterator>
#include <string>

#include "EditorTestSupport.h"
#include "editor/PictureFiles.h"
#include "editor/PictureGroup.h"
#include "framework/App.h"
#include "framework/Dialog.h"
#include "framework/WideFiles.h"
#include "resources/resource.h"

namespace {

const PictureGroupIds kTaxonIds = {IDC_TAXON_PICTURE_NAME, IDC_TAXON_PICTURE_OPEN,
                                   IDC_TAXON_PICTURE_VIEW, IDC_TAXON_PICTURE_CLEAR,
                                   IDC_TAXON_PICTURE_FRAME};

// "photo" and "specimens" in Japanese.
const std::wstring kJapaneseName = L"\u5199\u771F.gif";
const std::wstring kJapaneseFolder = L"\u6A19\u672C";

std::wstring TestPicture(const char* name) {
    return WidenAnsi(WindowsPath(std::string(TAVIK_PICTURE_DIR) + "/" + name).c_str());
}

// Creates the folders of `path` (a wide path, any length) down to its last backslash.
bool MakeFolders(const std::wstring& path) {
    for (std::size_t slash = path.find(L'\\', 3); slash != std::wstring::npos;
         slash = path.find(L'\\', slash + 1)) {
        const std::wstring folder = FileSystemPath(path.substr(0, slash));
        if (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
            return false;
        }
    }
    return true;
}

bool CopyInto(const std::wstring& from, const std::wstring& to) {
    return MakeFolders(to) &&
           CopyFileW(FileSystemPath(from).c_str(), FileSystemPath(to).c_str(), FALSE) != FALSE;
}

std::string ReadWideFile(const std::wstring& path) {
    FileInput in;
    std::string reason;
    if (!in.Open(path, reason)) {
        return std::string();
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What the Taxa dialog showed of the first taxon's picture.
struct ShownPicture {
    std::wstring name;
    SIZE thumbnail{0, 0};
};

ShownPicture PictureShownIn(HWND dialog) {
    ShownPicture shown;
    HWND field = GetDlgItem(dialog, IDC_TAXON_PICTURE_NAME);
    const int length = GetWindowTextLengthW(field);
    shown.name.assign(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(field, &shown.name[0], length + 1);
    shown.name.resize(static_cast<std::size_t>(length));
    const HBITMAP bitmap = reinterpret_cast<HBITMAP>(
        SendDlgItemMessageA(dialog, IDC_TAXON_PICTURE_FRAME, STM_GETIMAGE, IMAGE_BITMAP, 0));
    BITMAP info{};
    if (bitmap != nullptr && GetObjectA(bitmap, sizeof info, &info) != 0) {
        shown.thumbnail = SIZE{info.bmWidth, info.bmHeight};
    }
    return shown;
}

// A thumbnail of wide.gif (400 x 200 pixels) fitted to a frame narrower than the picture.
bool IsThumbnailOfWideGif(const SIZE& size) {
    return size.cx > 100 && size.cx < 400 && size.cy >= size.cx / 2 - 1 &&
           size.cy <= size.cx / 2 + 1;
}

class PictureFilesTest : public EditorFixture {
  protected:
    // Opens the matrix file `path`; the new document, or null.
    TavikDoc* OpenWide(const std::wstring& path) {
        const int before = MatrixCount();
        Frame()->OpenFilePath(path);
        wintest::PumpFor(50);
        return MatrixCount() > before ? NewestMatrix() : nullptr;
    }

    // Runs the Taxa dialog on the first taxon: `inDialog` acts in it (and may press OPEN),
    // then, once the dialog is alone again, `whatItShows` receives its picture and the
    // dialog is closed with OK. False when the dialog did not run to its end.
    bool RunTaxa(std::function<void(HWND)> inDialog, ShownPicture& whatItShows) {
        auto ready = [] {
            HWND dialog = FindDialog("Taxa");
            return dialog != nullptr && IsWindowEnabled(dialog) && IsWindowVisible(dialog);
        };
        TimedScript script;
        script.Step(ready, [&] { inDialog(FindDialog("Taxa")); });
        script.Step(ready, [&] {
            HWND dialog = FindDialog("Taxa");
            whatItShows = PictureShownIn(dialog);
            PostClick(dialog, IDOK);
        });
        script.Step([] { return FindDialog("Taxa") == nullptr; }, [] {});
        script.Start(15000, [] {
            if (HWND dialog = FindDialog("Taxa")) {
                PostClick(dialog, IDCANCEL);
            }
        });
        SendMessageA(_hWndFrame, WM_COMMAND, IDM_TAXA, 0);
        wintest::PumpUntil([&] { return script.Finished(); }, 3000);
        return script.Finished() && !script.GaveUp();
    }

    wintest::TemporaryFolder folder;
};

// The picture is chosen (in the file dialog, or below it where Wine's dialog cannot return
// the path), stored, saved, and found and shown again from the reopened file.
TEST_F(PictureFilesTest, APictureUnderAnyNameIsStoredSavedAndShownAgain) {
    const std::wstring root = WidenAnsi(folder.Path().c_str());
    std::wstring deep = root;
    for (int level = 0; level < 6; ++level) {
        deep += std::wstring(50, static_cast<wchar_t>(L'a' + level)) + L"\\";
    }
    struct Case {
        const char* what;
        std::wstring matrix;   // where the matrix file is
        std::wstring picture;  // where the picture is
        bool throughDialog;    // chosen in the file dialog, else below it
        std::wstring name;     // the name stored, relative to the matrix file
    };
    const Case cases[] = {
        {"japanese", root + kJapaneseFolder + L"\\cells.nex",
         root + kJapaneseFolder + L"\\img\\" + kJapaneseName, true, L"img\\" + kJapaneseName},
        {"deep folder", root + L"cells.nex", deep + kJapaneseName, false,
         deep.substr(root.size()) + kJapaneseName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_GT(c.name.size(), 0u);
        ASSERT_TRUE(CopyInto(WidenAnsi(DataFile("editor_cells.nex").c_str()), c.matrix));
        ASSERT_TRUE(CopyInto(TestPicture("wide.gif"), c.picture));
        TavikDoc* document = OpenWide(c.matrix);
        ASSERT_NE(document, nullptr) << LogText();
        TavikView* view = document->GetView();
        ASSERT_NE(view, nullptr);

        wintest::DialogAnswerer answerer;
        answerer.Ignore("Taxa");
        if (c.throughDialog) {
            answerer.ExpectWide(wintest::DialogAnswer{"", IDOK, wintest::kFileNameControl, ""},
                                c.picture);
        }
        ShownPicture chosen;
        ASSERT_TRUE(RunTaxa(
            [&](HWND dialog) {
                if (c.throughDialog) {
                    PostClick(dialog, IDC_TAXON_PICTURE_OPEN);
                } else {
                    SetChosenPicture(*app->GetDialog(), *view, kTaxonIds, c.picture);
                }
            },
            chosen));
        EXPECT_EQ(answerer.Unexpected(), 0) << answerer.Describe();
        EXPECT_TRUE(chosen.name == c.name) << Utf8Of(chosen.name);
        EXPECT_TRUE(IsThumbnailOfWideGif(chosen.thumbnail))
            << chosen.thumbnail.cx << " x " << chosen.thumbnail.cy;
        // The code page lacks the Japanese name: the matrix keeps it as UTF-8.
        const Data& data = document->GetNEXUSFile().GetData();
        const std::string stored = Utf8Of(c.name);
        EXPECT_STREQ(data.GetIthTaxon(0)->GetPicture(), stored.c_str());

        SendMessageA(_hWndFrame, WM_COMMAND, IDM_SAVE, 0);
        wintest::PumpFor(20);
        EXPECT_EQ(document->GetModified(), 0);
        EXPECT_NE(ReadWideFile(c.matrix).find(stored), std::string::npos);
        SendMessageA(_hWndFrame, WM_COMMAND, IDM_CLOSE, 0);
        wintest::PumpFor(20);

        TavikDoc* reopened = OpenWide(c.matrix);
        ASSERT_NE(reopened, nullptr) << LogText();
        EXPECT_STREQ(reopened->GetNEXUSFile().GetData().GetIthTaxon(0)->GetPicture(),
                     stored.c_str());
        ShownPicture again;
        ASSERT_TRUE(RunTaxa([](HWND) {}, again));
        EXPECT_TRUE(again.name == c.name) << Utf8Of(again.name);
        EXPECT_TRUE(IsThumbnailOfWideGif(again.thumbnail))
            << again.thumbnail.cx << " x " << again.thumbnail.cy;
        // Unchanged, the name keeps its bytes and the document stays unmodified.
        EXPECT_STREQ(reopened->GetNEXUSFile().GetData().GetIthTaxon(0)->GetPicture(),
                     stored.c_str());
        EXPECT_EQ(reopened->GetModified(), 0);
        SendMessageA(_hWndFrame, WM_COMMAND, IDM_CLOSE, 0);
        wintest::PumpFor(20);
    }
}

}  // namespace
