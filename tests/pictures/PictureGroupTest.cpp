// Window tests of the picture group in a dialog of its own: thumbnails by size and pixels,
// of pictures under any name Windows accepts, OPEN storing a name relative to the matrix
// file (a Japanese one too), CLEAR, freeing the last thumbnail, and VIEW refusing names
// that are no pictures.
#include <string>

#include "BrowserRegistration.h"
#include "EditorTestSupport.h"
#include "PictureTestIds.h"
#include "editor/PictureFiles.h"
#include "editor/PictureGroup.h"
#include "framework/Dialog.h"
#include "framework/Files.h"
#include "framework/WWWHelp.h"
#include "framework/WideFiles.h"

namespace {

// Filled by position, so the order must follow the members of PictureGroupIds. OpenPicture,
// ViewPicture, ClearPicture and EnablePictureButtons take the whole set, while DisplayPicture and
// ReleasePicture take single ids.
const PictureGroupIds kIds = {IDC_PICTURE_NAME, IDC_PICTURE_OPEN, IDC_PICTURE_VIEW,
                              IDC_PICTURE_CLEAR, IDC_PICTURE_FRAME};
// The frame's client area, as the character dialog's frame has it.
const int kFrameWidth = 160;
// The expected thumbnail sizes and pixel positions in the tests are worked out from these two
// numbers, so a change here means new values there.
const int kFrameHeight = 116;

std::string TestPicture(const std::string& name) {
    return WindowsPath(std::string(TAVIK_PICTURE_DIR) + "/" + name);
}

// A Japanese file name ("photo") and folder name ("specimens").
const std::wstring kJapaneseName = L"\u5199\u771F.gif";
const std::wstring kJapaneseFolder = L"\u6A19\u672C";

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

// Copies the test picture `name` to `path` (a wide path, any length), making its folders.
bool CopyTestPicture(const std::string& name, const std::wstring& path) {
    return MakeFolders(path) && CopyFileW(WidenAnsi(TestPicture(name).c_str()).c_str(),
                                          FileSystemPath(path).c_str(), FALSE) != FALSE;
}

// A folder path of more than 300 characters inside `root` (with its trailing backslash).
std::wstring DeepFolder(const std::string& root) {
    std::wstring deep = WidenAnsi(root.c_str());
    for (int level = 0; level < 6; ++level) {
        deep += std::wstring(50, static_cast<wchar_t>(L'a' + level)) + L"\\";
    }
    return deep;
}

class PictureGroupTest : public EditorFixture {
  protected:
    void SetUp() override {
        EditorFixture::SetUp();
        CreateDirectoryA(folder.File("img").c_str(), nullptr);
        for (const char* name : {"wide.gif", "tall.jpg", "upper.JPEG", "small.png", "lzw.tif",
                                 "line.gif", "text.gif"}) {
            wintest::WriteFileBytes(folder.File(std::string("img\\") + name),
                                    wintest::ReadFileBytes(TestPicture(name)));
        }
        document = OpenMatrix(CopyDataFile(folder, "editor_cells.nex"));
        ASSERT_NE(document, nullptr) << LogText();
        view = document->GetView();
        ASSERT_NE(view, nullptr);
        unexpected->Ignore("Picture group");
        dialog = app->Create_Dialog(new VDialog, IDD_PICTURE_GROUP);
        ASSERT_NE(dialog, nullptr);
        frame = dialog->GetControl(IDC_PICTURE_FRAME);
        RECT window;
        RECT client;
        GetWindowRect(frame, &window);
        GetClientRect(frame, &client);
        SetWindowPos(
            frame, nullptr, 0, 0, kFrameWidth + (window.right - window.left) - client.right,
            kFrameHeight + (window.bottom - window.top) - client.bottom, SWP_NOMOVE | SWP_NOZORDER);
        GetClientRect(frame, &client);
        ASSERT_EQ(client.right, kFrameWidth);
        ASSERT_EQ(client.bottom, kFrameHeight);
    }

    // The thumbnail is released while the frame that holds it still exists; the dialog goes next,
    // and the base fixture is taken down last.
    void TearDown() override {
        if (dialog != nullptr) {
            ReleasePicture(*dialog, IDC_PICTURE_FRAME);
            app->DestroyDialog();
        }
        EditorFixture::TearDown();
    }

    std::wstring MatrixFile() { return MatrixFilePath(*view); }

    // STM_GETIMAGE only lends the handle: it still belongs to the picture group, so tests compare
    // or inspect it and never delete it. Null means the frame has no bitmap.
    HBITMAP FrameBitmap() {
        return reinterpret_cast<HBITMAP>(SendMessageA(frame, STM_GETIMAGE, IMAGE_BITMAP, 0));
    }

    // The size of the frame's thumbnail, 0 x 0 when it has none.
    SIZE ThumbnailSize() {
        SIZE size{0, 0};
        BITMAP info{};
        // GetObjectA returns 0 for a handle that is no longer a bitmap, so a stale handle also
        // gives 0 x 0.
        if (FrameBitmap() != nullptr && GetObjectA(FrameBitmap(), sizeof info, &info) != 0) {
            size.cx = info.bmWidth;
            size.cy = info.bmHeight;
        }
        return size;
    }

    bool Enabled(int id) { return IsWindowEnabled(dialog->GetControl(id)) != FALSE; }

    // Destroyed with the fixture object, after TearDown has run, so the files outlast the dialog
    // that shows them.
    wintest::TemporaryFolder folder;
    TavikDoc* document = nullptr;
    TavikView* view = nullptr;
    // Not deleted here: app->DestroyDialog in TearDown ends it.
    VDialog* dialog = nullptr;
    HWND frame = nullptr;
};

TEST_F(PictureGroupTest, ThumbnailsFitTheFrameWithoutGrowing) {
    struct Case {
        std::string name;
        int width;  // 0: no thumbnail, frame hidden
        int height;
    };
    const Case cases[] = {
        {"img\\wide.gif", 160, 80},    // 400 x 200: the width decides
        {"img\\tall.jpg", 58, 116},    // 200 x 400: the height decides
        {"img\\upper.JPEG", 58, 116},  // the extension in capitals
        {"img\\small.png", 50, 40},    // smaller than the frame: kept
        {"img\\line.gif", 160, 1},     // 2000 x 1: never 0 high
        {"img\\text.gif", 0, 0},       // not a picture
        {"img\\notes.txt", 0, 0},      // no picture type
        {"img\\wide", 0, 0},           // no extension
        {"img\\missing.gif", 0, 0},
        {"", 0, 0},
        {folder.File("img\\lzw.tif"), 120, 80},  // a full path
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialog->SetItemText(IDC_PICTURE_NAME, c.name.c_str());
        DisplayPicture(*dialog, MatrixFile(), IDC_PICTURE_NAME, IDC_PICTURE_FRAME);
        const SIZE size = ThumbnailSize();
        EXPECT_EQ(size.cx, c.width);
        EXPECT_EQ(size.cy, c.height);
        EXPECT_EQ(IsWindowVisible(frame) != FALSE, c.width != 0);
    }
}

// Pictures under names the ANSI code page cannot hold, in folders whose paths pass 260
// characters, and beside matrix files with such paths, get their thumbnails.
TEST_F(PictureGroupTest, ThumbnailsOfPicturesUnderAnyNameWindowsAccepts) {
    const std::wstring root = WidenAnsi(folder.Path().c_str());
    const std::wstring deep = DeepFolder(folder.Path());
    ASSERT_GT(deep.size(), 300u);
    struct Case {
        const char* what;
        std::wstring matrix;   // the matrix file's path
        std::wstring picture;  // where the picture is
        std::wstring name;     // the name in the field
    };
    const Case cases[] = {
        {"japanese name", root + L"m.nex", root + L"img\\" + kJapaneseName,
         L"img\\" + kJapaneseName},
        {"japanese matrix folder", root + kJapaneseFolder + L"\\m.nex",
         root + kJapaneseFolder + L"\\img\\wide.gif", L"img\\wide.gif"},
        {"deep picture", root + L"m.nex", deep + kJapaneseName,
         deep.substr(root.size()) + kJapaneseName},
        {"deep matrix", deep + L"m.nex", deep + L"img\\wide.gif", L"img\\wide.gif"},
        {"deep, by its whole path", L"", deep + L"whole.gif", deep + L"whole.gif"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(CopyTestPicture("wide.gif", c.picture));
        SetControlText(*dialog, IDC_PICTURE_NAME, c.name);
        DisplayPicture(*dialog, c.matrix, IDC_PICTURE_NAME, IDC_PICTURE_FRAME);
        EXPECT_EQ(ThumbnailSize().cx, 160);
        EXPECT_EQ(ThumbnailSize().cy, 80);
        EXPECT_TRUE(IsWindowVisible(frame));
    }
}

TEST_F(PictureGroupTest, ThumbnailShowsThePictureCentredInTheFrame) {
    dialog->SetItemText(IDC_PICTURE_NAME, "img\\wide.gif");
    DisplayPicture(*dialog, MatrixFile(), IDC_PICTURE_NAME, IDC_PICTURE_FRAME);
    // Gives the frame time to be shown and painted before its pixels are read.
    wintest::PumpFor(50);
    const wintest::Pixels pixels = wintest::CaptureClient(frame);
    ASSERT_EQ(pixels.width, kFrameWidth);
    // 160 x 80 centred in 160 x 116: red left half, blue right half, from row 18 to 97.
    EXPECT_EQ(pixels.At(40, 58), RGB(255, 0, 0));
    EXPECT_EQ(pixels.At(120, 58), RGB(0, 0, 255));
    // The free height is 116 - 80 = 36, half of it above, so the picture covers rows 18 to 97.
    // Rows 19 and 96 lie one row inside those edges.
    EXPECT_EQ(pixels.At(2, 19), RGB(255, 0, 0));
    EXPECT_EQ(pixels.At(157, 96), RGB(0, 0, 255));
    // Above and below the picture the frame takes the colour of its top left pixel.
    EXPECT_EQ(pixels.At(120, 5), RGB(255, 0, 0));
    EXPECT_EQ(pixels.At(120, 110), RGB(255, 0, 0));

    dialog->SetItemText(IDC_PICTURE_NAME, "img\\tall.jpg");
    DisplayPicture(*dialog, MatrixFile(), IDC_PICTURE_NAME, IDC_PICTURE_FRAME);
    wintest::PumpFor(50);
    const wintest::Pixels tall = wintest::CaptureClient(frame);
    // For people to look at: the dialog with its thumbnail.
    wintest::SaveWindowPng(dialog->GetHandle(), wintest::ProgramDirectory() + "picture-group.png");
    // 58 x 116 centred across (from column 51): green above red.
    const COLORREF top = tall.At(80, 20);
    // The picture covers columns 51 to 108, as (160 - 58) / 2 = 51, so column 80 lies well inside
    // it.
    const COLORREF bottom = tall.At(80, 96);
    // JPEG does not keep colours exactly, so the channels are held against limits instead of one
    // exact colour.
    EXPECT_GT(GetGValue(top), 200);
    EXPECT_LT(GetRValue(top), 60);
    EXPECT_GT(GetRValue(bottom), 200);
    EXPECT_LT(GetGValue(bottom), 60);
    EXPECT_EQ(tall.At(20, 96), top);  // beside the picture: its top left colour
}

TEST_F(PictureGroupTest, OpenStoresARelativeNameAndClearTakesItAway) {
    EnablePictureButtons(*dialog, kIds);
    EXPECT_FALSE(Enabled(IDC_PICTURE_VIEW));
    EXPECT_FALSE(Enabled(IDC_PICTURE_CLEAR));
    document->SetModified(0);

    wintest::DialogAnswerer answerer;
    answerer.Ignore("Picture group");
    answerer.Expect(
        wintest::DialogAnswer{"", IDOK, wintest::kFileNameControl, folder.File("img\\wide.gif")});
    OpenPicture(*dialog, *view, kIds);
    EXPECT_EQ(answerer.Unexpected(), 0) << answerer.Describe();
    EXPECT_EQ(lstrcmpiA(dialog->GetItemText(IDC_PICTURE_NAME), "img\\wide.gif"), 0)
        << dialog->GetItemText(IDC_PICTURE_NAME);
    EXPECT_TRUE(Enabled(IDC_PICTURE_VIEW));
    EXPECT_TRUE(Enabled(IDC_PICTURE_CLEAR));
    EXPECT_NE(document->GetModified(), 0);
    EXPECT_EQ(lstrcmpiA(view->GetFolder(), folder.File("img\\").c_str()), 0) << view->GetFolder();
    EXPECT_EQ(ThumbnailSize().cx, 160);
    EXPECT_TRUE(IsWindowVisible(frame));

    // Each new thumbnail deletes the one it replaces.
    const HBITMAP first = FrameBitmap();
    DisplayPicture(*dialog, MatrixFile(), IDC_PICTURE_NAME, IDC_PICTURE_FRAME);
    EXPECT_EQ(GetObjectType(first), 0u);

    document->SetModified(0);
    ClearPicture(*dialog, *view, kIds);
    EXPECT_STREQ(dialog->GetItemText(IDC_PICTURE_NAME), "");
    EXPECT_FALSE(Enabled(IDC_PICTURE_VIEW));
    EXPECT_FALSE(Enabled(IDC_PICTURE_CLEAR));
    EXPECT_NE(document->GetModified(), 0);
    EXPECT_EQ(FrameBitmap(), nullptr);
    EXPECT_FALSE(IsWindowVisible(frame));
}

// A Japanese name chosen in the file dialog comes into the field whole, relative to the
// matrix file, and its picture is shown.
TEST_F(PictureGroupTest, OpenTakesAJapaneseName) {
    const std::wstring picture = WidenAnsi(folder.File("img\\").c_str()) + kJapaneseName;
    ASSERT_TRUE(CopyTestPicture("tall.jpg", picture));
    wintest::DialogAnswerer answerer;
    answerer.Ignore("Picture group");
    answerer.ExpectWide(wintest::DialogAnswer{"", IDOK, wintest::kFileNameControl, ""}, picture);
    OpenPicture(*dialog, *view, kIds);
    EXPECT_EQ(answerer.Unexpected(), 0) << answerer.Describe();
    EXPECT_TRUE(ControlText(*dialog, IDC_PICTURE_NAME) == L"img\\" + kJapaneseName)
        << Utf8Of(ControlText(*dialog, IDC_PICTURE_NAME));
    EXPECT_EQ(ThumbnailSize().cy, 116);
    EXPECT_TRUE(Enabled(IDC_PICTURE_VIEW));
}

TEST_F(PictureGroupTest, CancelledOpenChangesNothing) {
    dialog->SetItemText(IDC_PICTURE_NAME, "img\\small.png");
    document->SetModified(0);
    wintest::DialogAnswerer answerer;
    answerer.Ignore("Picture group");
    answerer.Expect(IDCANCEL);
    OpenPicture(*dialog, *view, kIds);
    EXPECT_STREQ(dialog->GetItemText(IDC_PICTURE_NAME), "img\\small.png");
    EXPECT_EQ(document->GetModified(), 0);
}

TEST_F(PictureGroupTest, ReleaseFreesTheLastThumbnail) {
    dialog->SetItemText(IDC_PICTURE_NAME, "img\\small.png");
    DisplayPicture(*dialog, MatrixFile(), IDC_PICTURE_NAME, IDC_PICTURE_FRAME);
    const HBITMAP shown = FrameBitmap();
    ASSERT_NE(shown, nullptr);
    // Checked while the thumbnail is shown, so that the 0 after the release can only mean it was
    // freed.
    EXPECT_EQ(GetObjectType(shown), static_cast<DWORD>(OBJ_BITMAP));
    ReleasePicture(*dialog, IDC_PICTURE_FRAME);
    EXPECT_EQ(FrameBitmap(), nullptr);
    EXPECT_EQ(GetObjectType(shown), 0u);
}

TEST_F(PictureGroupTest, ViewOpensNothingThatIsNoPicture) {
    // In img.gif\tool.exe the picture extension belongs to the folder, so only the end of the last
    // part of the name may count.
    for (const char* name : {"x.exe", "img\\run.bat", "a.cmd", "b.lnk", "c.js", "d.hta",
                             "img.gif\\tool.exe", "noextension"}) {
        SCOPED_TRACE(name);
        dialog->SetItemText(IDC_PICTURE_NAME, name);
        wintest::DialogAnswerer answerer;
        answerer.Expect(IDOK);
        ViewPicture(*dialog, *view, kIds);
        // The answerer is new for each name, so exactly one dialog means the refusal and nothing
        // after it.
        ASSERT_EQ(answerer.Seen().size(), 1u);
        EXPECT_NE(answerer.Seen()[0].text.find("is not the name of a picture file"),
                  std::string::npos)
            << answerer.Describe();
    }
}

TEST_F(PictureGroupTest, ViewHandsThePictureToTheBrowserAsOneQuotedArgument) {
    const std::string record = folder.File("browser.txt");
    {
        BrowserRegistration browser(record, "");
        // Called while the registration is alive, so that a browser is found; it is called again
        // after the block, when there is none.
        ASSERT_EQ(Help.Initialise(), 1);
        dialog->SetItemText(IDC_PICTURE_NAME, "img\\wide.gif");
        ViewPicture(*dialog, *view, kIds);
        const std::string lines = BrowserRecord(record);
        // The command line, 3 arguments (program, record file, address), then each one.
        const std::string expected =
            "file:///" + std::string(folder.File("img/wide.gif")).replace(1, 1, "|");
        // Cuts out the last line. The search starts before the closing line break: in "a\n3\nx\n",
        // 6 characters long, it starts at 4, finds the break at 3 and leaves "x\n", from which
        // pop_back drops the break.
        std::string address = lines.substr(lines.rfind('\n', lines.size() - 2) + 1);
        address.pop_back();
        EXPECT_NE(lines.find("\n3\n"), std::string::npos) << lines;
        // The address has a bar for the drive's colon, C| for C:, and forward slashes throughout,
        // while the temporary folder's path still brings backslashes.
        std::string slashed = expected;
        for (char& c : slashed) {
            c = c == '\\' ? '/' : c;
        }
        EXPECT_EQ(lstrcmpiA(address.c_str(), slashed.c_str()), 0) << address << " / " << slashed;
        // The space and quotes around the address show that it was passed as one argument, even if
        // the folder's path holds spaces.
        EXPECT_NE(lines.find(" \"" + address + "\""), std::string::npos) << lines;

        // A program's name opens nothing.
        DeleteFileA(record.c_str());
        dialog->SetItemText(IDC_PICTURE_NAME, "x.exe");
        wintest::DialogAnswerer answerer;
        answerer.Expect(IDOK);
        ViewPicture(*dialog, *view, kIds);
        // A browser started by mistake would need a moment to write its record, so the check waits
        // before it looks.
        wintest::PumpFor(300);
        // ReadFileBytes gives an empty string for a missing file too, and the record was deleted
        // above.
        EXPECT_EQ(wintest::ReadFileBytes(record), "");
    }
    // With no browser registered, VIEW says why.
    Help.Initialise();
    dialog->SetItemText(IDC_PICTURE_NAME, "img\\wide.gif");
    wintest::DialogAnswerer answerer;
    answerer.Expect(IDOK);
    ViewPicture(*dialog, *view, kIds);
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen()[0].text, "Unable to locate a Web browser");
}

}  // namespace
