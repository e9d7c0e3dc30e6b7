// Window tests of picture names through the whole program: a taxon's picture under a
// Japanese name, and one in a folder whose path passes 260 characters, chosen in the Taxa
// dialog, stored, saved into the NEXUS file and shown again after the file is reopened.
// Names other programs wrote, in their code page or in UTF-8, are shown, found and kept as
// they were. The bytes a name is stored as (model/PictureName.h) are tested natively.
#include <functional>
#include <iterator>
#include <string>

#include "EditorTestSupport.h"
#include "editor/PictureFiles.h"
#include "editor/PictureGroup.h"
#include "framework/App.h"
#include "framework/Dialog.h"
#include "framework/WideFiles.h"
#include "model/Data.h"
#include "nexus/NEXUSReaderFile.h"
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

// A matrix file as another program wrote it, the first taxon's picture named by the bytes
// `picture`; `taxon` is the first taxon's name (bytes too).
std::string MatrixText(const std::string& taxon, const std::string& picture) {
    return "#NEXUS\n"
           "BEGIN TAXA; DIMENSIONS NTAX=2; TAXLABELS '" +
           taxon +
           "' Beta; END;\n"
           "BEGIN CHARACTERS; DIMENSIONS NCHAR=1; FORMAT SYMBOLS=\"01\";\n"
           "MATRIX '" +
           taxon +
           "' 0 Beta 1; END;\n"
           "BEGIN NOTES; PICTURE TAXON=1 FORMAT=GIF SOURCE=FILE PICTURE='" +
           picture + "'; END;\n";
}

TEST_F(PictureFilesTest, NamesOtherProgramsWroteAreShownFoundAndKept) {
    const std::string ansiAccent = "caf\xE9.gif";                     // e acute, in windows-1252
    const std::string utf8Japanese = "\xE5\x86\x99\xE7\x9C\x9F.gif";  // "photo" in UTF-8
    struct Case {
        const char* what;
        std::string taxon;    // the first taxon's name in the file
        std::string picture;  // the picture's name in the file
        std::wstring onDisk;  // the picture file's name
    };
    const Case cases[] = {
        {"ascii", "Alpha", "plain.gif", L"plain.gif"},
        {"ansi code page", "Alpha", ansiAccent, WidenAnsi(ansiAccent.c_str())},
        {"utf-8 in an ansi file", "Alph\xE1", utf8Japanese, kJapaneseName},
        {"utf-8 file", "Alph\xC3\xA1", utf8Japanese, kJapaneseName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string matrix = folder.File("other.nex");
        ASSERT_TRUE(wintest::WriteFileBytes(matrix, MatrixText(c.taxon, c.picture)));
        const std::wstring picture = WidenAnsi(folder.Path().c_str()) + c.onDisk;
        ASSERT_TRUE(CopyInto(TestPicture("wide.gif"), picture));
        TavikDoc* document = OpenWide(WidenAnsi(matrix.c_str()));
        ASSERT_NE(document, nullptr) << LogText();
        wintest::DialogAnswerer answerer;
        answerer.Ignore("Taxa");
        ShownPicture shown;
        ASSERT_TRUE(RunTaxa([](HWND) {}, shown));
        EXPECT_TRUE(shown.name == c.onDisk) << Utf8Of(shown.name);
        EXPECT_TRUE(IsThumbnailOfWideGif(shown.thumbnail))
            << shown.thumbnail.cx << " x " << shown.thumbnail.cy;
        // OK with the name unchanged keeps its bytes and changes nothing.
        const Data& data = document->GetNEXUSFile().GetData();
        EXPECT_EQ(std::string(data.GetIthTaxon(0)->GetPicture()), c.picture);
        EXPECT_EQ(document->GetModified(), 0);
        SendMessageA(_hWndFrame, WM_COMMAND, IDM_CLOSE, 0);
        wintest::PumpFor(20);
        DeleteFileW(FileSystemPath(picture).c_str());
    }
}

// A chosen name the code page holds is stored in it, unless the matrix's texts are UTF-8:
// one ANSI byte would make the whole file read as ANSI when opened again.
TEST_F(PictureFilesTest, AChosenNameTakesTheMatrixsCodePage) {
    const std::wstring accent = L"caf\u00E9.gif";
    std::string ansi;
    ASSERT_TRUE(AnsiHoldsExactly(accent, ansi)) << "a code page with e acute";
    struct Case {
        const char* what;
        std::string taxon;   // the first taxon's name in the file
        std::string stored;  // the bytes the chosen name is stored as
    };
    const Case cases[] = {
        {"ascii file", "Alpha", ansi},
        {"ansi file", "Alph\xE1", ansi},
        {"utf-8 file", "Alph\xC3\xA1", "caf\xC3\xA9.gif"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string matrix = folder.File("chosen.nex");
        ASSERT_TRUE(wintest::WriteFileBytes(matrix, MatrixText(c.taxon, "plain.gif")));
        const std::wstring picture = WidenAnsi(folder.Path().c_str()) + accent;
        ASSERT_TRUE(CopyInto(TestPicture("wide.gif"), picture));
        TavikDoc* document = OpenWide(WidenAnsi(matrix.c_str()));
        ASSERT_NE(document, nullptr) << LogText();
        TavikView* view = document->GetView();
        wintest::DialogAnswerer answerer;
        answerer.Ignore("Taxa");
        ShownPicture shown;
        ASSERT_TRUE(RunTaxa(
            [&](HWND) { SetChosenPicture(*app->GetDialog(), *view, kTaxonIds, picture); }, shown));
        EXPECT_TRUE(shown.name == accent) << Utf8Of(shown.name);
        EXPECT_EQ(std::string(document->GetNEXUSFile().GetData().GetIthTaxon(0)->GetPicture()),
                  c.stored);
        document->SetModified(0);
        SendMessageA(_hWndFrame, WM_COMMAND, IDM_CLOSE, 0);
        wintest::PumpFor(20);
    }
}

}  // namespace
