// Tests of documents: new, open, save, save as, backup (and the backup's name), failed
// saves and the questions asked on closing, answered by the test.
#include <algorithm>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "FrameworkTestApp.h"
#include "framework/Files.h"
#include "framework/Preferences.h"
#include "framework/ProgressWindow.h"
#include "framework/WideFiles.h"
#include "resources/resource.h"

namespace {

using DocumentTest = AppFixture;

// Opens `path` through the frame and returns the new document.
TestDoc* OpenDocument(VFrameWindow* frame, const std::string& path) {
    frame->OpenFromDropEvent(path.c_str());
    // Takes the head of the frame's list as the new document, so it is right only while a newly
    // opened document is put first. An empty list gives null, which several callers check before
    // going on.
    return static_cast<TestDoc*>(frame->GetDocuments().First());
}

// The title is that of the document's first view, which must exist; it is copied out of the local
// buffer, so the result stays valid after the call.
std::string ViewTitle(VDocument* document) {
    char title[256] = "";
    document->GetFirstView()->GetTitle(title, sizeof title);
    return title;
}

TEST_F(DocumentTest, NewGivesAPlainView) {
    // SendMessage returns only after the frame has handled the command, so the new document can be
    // looked up on the next line without pumping messages.
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_NEW, 0);
    TestDoc* document = NewestDoc();
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(document->IsUntitled());
    EXPECT_EQ(document->GetNumViews(), 1);
    EXPECT_EQ(ViewTitle(document), "A view");
    EXPECT_EQ(Frame()->GetCurrentDoc(), document);
}

// A new window opens maximised when the active one is, and restored when it is not; the
// window that was maximised is not restored by it.
TEST_F(DocumentTest, NewWindowsFollowTheActiveOnesMaximisedState) {
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_NEW, 0);
    HWND first = NewestDoc()->GetFirstView()->GetHandle();
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_NEW, 0);
    HWND second = NewestDoc()->GetFirstView()->GetHandle();
    // The first window was not maximised when the second was made, so the second must open
    // restored.
    EXPECT_FALSE(IsZoomed(second));
    SendMessageA(_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(second), 0);
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_NEW, 0);
    HWND third = NewestDoc()->GetFirstView()->GetHandle();
    EXPECT_TRUE(IsZoomed(third));
    // WM_MDIGETACTIVE returns the active child and writes through its last parameter whether that
    // child is maximised, so one call checks both.
    BOOL maximised = FALSE;
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessageA(_hWndMDIClient, WM_MDIGETACTIVE, 0,
                                                  reinterpret_cast<LPARAM>(&maximised))),
              third);
    EXPECT_TRUE(maximised);
    // With the third window restored, the active window is no longer maximised and the next one
    // must open restored too.
    SendMessageA(_hWndMDIClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(third), 0);
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_NEW, 0);
    EXPECT_FALSE(IsZoomed(NewestDoc()->GetFirstView()->GetHandle()));
    EXPECT_FALSE(IsZoomed(first));
}

// The pixels of the caption band of `window` (its frame's top, as tall as a caption).
wintest::Pixels CaptionPixels(HWND window) {
    const wintest::Pixels whole = wintest::CaptureWindow(window);
    wintest::Pixels band;
    band.width = whole.width;
    // The smaller of the two heights is taken, so that a window shorter than a caption does not
    // make the copy below run past the end of the picture.
    band.height =
        std::min(whole.height, GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME));
    // Relies on one entry for each pixel and on rows stored from the top down. With a width of 200
    // and a band of 30 rows, the first 6000 entries are kept.
    band.data.assign(whole.data.begin(), whole.data.begin() + band.width * band.height);
    return band;
}

// Expects every window's caption to show its title: to differ from the same window's
// caption with an empty title.
void ExpectTitlesShown(const std::vector<HWND>& windows) {
    // The active window is looked up only to mark it in the trace, so a failure tells whether an
    // active or an inactive caption went wrong.
    HWND active = reinterpret_cast<HWND>(SendMessageA(_hWndMDIClient, WM_MDIGETACTIVE, 0, 0));
    for (HWND window : windows) {
        char title[64] = "";
        GetWindowTextA(window, title, sizeof title);
        SCOPED_TRACE(std::string(title) + (window == active ? " (active)" : ""));
        // An empty title would make the two captures below equal for no useful reason. This ASSERT
        // leaves only the helper, not the test that called it.
        ASSERT_NE(title[0], '\0');
        const wintest::Pixels shown = CaptionPixels(window);
        // Both captures are of the same window in the same state, so a difference between them can
        // come only from the title text. A caption drawn without its text gives two equal
        // pictures.
        SetWindowTextA(window, "");
        const wintest::Pixels blank = CaptionPixels(window);
        // The title goes back before the check, because the caller runs this helper over the same
        // windows several times and an empty title would stop the next pass.
        SetWindowTextA(window, title);
        EXPECT_FALSE(shown.data == blank.data);
    }
}

// Every window shows its title in its caption, the active one and the others: tiled,
// with each one activated in turn, and cascaded.
TEST_F(DocumentTest, EveryWindowShowsItsTitleActiveOrNot) {
    wintest::TemporaryFolder folder;
    std::vector<HWND> windows;
    for (const char* name : {"first.nex", "second.nex", "third.nex"}) {
        const std::string path = folder.File(name);
        wintest::WriteFileBytes(path, "#NEXUS\n");
        // The handles are kept rather than the documents, as the rest of the test deals only with
        // windows.
        windows.push_back(OpenDocument(Frame(), path)->GetFirstView()->GetHandle());
    }
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_TILE, 0);
    for (HWND active : windows) {
        SCOPED_TRACE("tiled");
        SendMessageA(_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(active), 0);
        // The activation changes how two captions are drawn; handling the pending messages first
        // lets that painting finish before the captures.
        wintest::PumpPending();
        ExpectTitlesShown(windows);
    }
    // Cascaded, every caption shows while the windows keep the order the cascade gave them.
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_CASCADE, 0);
    wintest::PumpPending();
    SCOPED_TRACE("cascaded");
    ExpectTitlesShown(windows);
}

TEST_F(DocumentTest, OpenThroughTheDialogAndCancel) {
    wintest::TemporaryFolder folder;
    // The literal is split after \xE4 because a hex escape takes every hex digit that follows, and
    // the "f" and "e" of "fer" would be read as part of it.
    const std::string path = folder.File(
        "K\xE4"
        "fer.nex");
    wintest::WriteFileBytes(path, "#NEXUS\nbegin;\n");
    wintest::DialogAnswerer answerer;
    // The answer is queued before the command is sent: the file dialog is modal, so SendMessage
    // does not come back until the dialog has been closed.
    answerer.Expect(wintest::DialogAnswer{"", IDOK, wintest::kFileNameControl, path});
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_OPEN, 0);
    ASSERT_EQ(answerer.Seen().size(), 1u);
    TestDoc* document = NewestDoc();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->text, "#NEXUS\nbegin;\n");
    EXPECT_EQ(ViewTitle(document),
              "K\xE4"
              "fer.nex");
    // Opening a file makes its folder the working directory, with the trailing backslash that the
    // folder's path carries.
    EXPECT_STREQ(app->GetWorkingDirectory(), folder.Path().c_str());

    answerer.Expect(IDCANCEL);
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_OPEN, 0);
    // The second dialog did appear, making two in all, but cancelling it left the one document
    // already open and added none.
    EXPECT_EQ(answerer.Seen().size(), 2u);
    EXPECT_EQ(Frame()->GetDocuments().Count(), 1);
    EXPECT_EQ(answerer.Unexpected(), 0);
}

TEST_F(DocumentTest, SaveKeepsABackupAndWritesTheNewContents) {
    wintest::TemporaryFolder folder;
    const std::string path = folder.File("data.nex");
    wintest::WriteFileBytes(path, "first\n");
    // An older backup is put there first, so the test shows that a save replaces it and not merely
    // that a backup is made where none was.
    wintest::WriteFileBytes(folder.File("Backup of data.nex"), "older backup\n");
    TestDoc* document = OpenDocument(Frame(), path);
    ASSERT_NE(document, nullptr);
    document->SetBackup(1);
    document->text = "second\n";
    document->SetModified(1);
    // Save is enabled only while the document has changes: the grey bit must be clear here and set
    // again after the save.
    EXPECT_FALSE(MenuState(IDM_SAVE) & MF_GRAYED);
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_SAVE, 0);
    // The document writes "\n" and the file gets "\r\n". The backup keeps its plain "\n", which
    // shows that it holds the old file's bytes and not text written anew.
    EXPECT_EQ(wintest::ReadFileBytes(path), "second\r\n");
    EXPECT_EQ(wintest::ReadFileBytes(folder.File("Backup of data.nex")), "first\n");
    EXPECT_EQ(document->GetModified(), 0);
    EXPECT_TRUE(MenuState(IDM_SAVE) & MF_GRAYED);

    // Without an existing file no backup is made.
    document->SaveAs(folder.File("fresh.nex").c_str());
    EXPECT_FALSE(FileExists(folder.File("Backup of fresh.nex").c_str()));
    // Saving under a new name also renames the view's window, which shows the file name without
    // its folder.
    EXPECT_EQ(ViewTitle(document), "fresh.nex");
}

TEST_F(DocumentTest, AFailedSaveSaysWhichFileAndWhyAndKeepsEverything) {
    wintest::TemporaryFolder folder;
    const std::string path = folder.File("data.nex");
    wintest::WriteFileBytes(path, "precious\n");
    wintest::WriteFileBytes(folder.File("Backup of data.nex"), "older backup\n");
    TestDoc* document = OpenDocument(Frame(), path);
    ASSERT_NE(document, nullptr);
    document->SetBackup(1);
    // A zero here makes the document report that its contents could not be written, after the save
    // has already begun.
    document->writeResult = 0;
    document->SetModified(1);
    wintest::DialogAnswerer answerer;
    // A failed save shows one message; this answer dismisses it, and without it the dialog would
    // count as unexpected.
    answerer.Expect(IDOK);
    EXPECT_EQ(document->Save(), 0);
    ASSERT_EQ(answerer.Seen().size(), 1u);
    // The reference serves only until the next dialog is answered; after that Seen() is read again
    // by index.
    const std::string& text = answerer.Seen()[0].text;
    EXPECT_NE(text.find("Could not save \"" + std::string(document->GetFileName()) + "\""),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("could not be written"), std::string::npos) << text;
    // The file and its earlier backup stay byte for byte as they were.
    EXPECT_EQ(wintest::ReadFileBytes(path), "precious\n");
    EXPECT_EQ(wintest::ReadFileBytes(folder.File("Backup of data.nex")), "older backup\n");
    // The document stays marked as modified, so that the unsaved text is still asked about when it
    // is closed.
    EXPECT_EQ(document->GetModified(), 1);

    // Save as into a folder that does not exist: the old name comes back.
    document->writeResult = 1;
    answerer.Expect(IDOK);
    EXPECT_EQ(document->SaveAs(folder.File("missing\\other.nex").c_str()), 0);
    ASSERT_EQ(answerer.Seen().size(), 2u);
    // The message names the file that was asked for, although the document has by then gone back
    // to its old name.
    EXPECT_NE(answerer.Seen()[1].text.find("missing\\other.nex"), std::string::npos);
    // lstrcmpiA returns 0 for names that differ at most in case, so a change of case in the stored
    // path is accepted.
    EXPECT_EQ(lstrcmpiA(document->GetFileName(), path.c_str()), 0) << document->GetFileName();
    EXPECT_EQ(document->GetModified(), 1);
    EXPECT_EQ(answerer.Unexpected(), 0);
}

// Another program changes the file: Save asks first. Cancel writes nothing; "Save as..."
// writes the document elsewhere and leaves the other program's file; "Save anyway"
// replaces it, the backup keeping the other program's version.
TEST_F(DocumentTest, SaveAsksBeforeReplacingAFileAnotherProgramChanged) {
    wintest::TemporaryFolder folder;
    const std::string path = folder.File("data.nex");
    wintest::WriteFileBytes(path, "first\n");
    TestDoc* document = OpenDocument(Frame(), path);
    ASSERT_NE(document, nullptr);
    document->SetBackup(1);
    document->text = "mine\n";
    document->SetModified(1);
    // The file is rewritten behind the open document's back. It grows from 6 to 20 bytes, so its
    // size differs even if both writes fall within the same moment of file time.
    wintest::WriteFileBytes(path, "the other program's\n");
    EXPECT_TRUE(document->FileChangedOnDisk());
    wintest::DialogAnswerer answerer;

    // The answer names the caption it is meant for, then the button to press; the last two fields
    // are for a control to fill in, which this dialog does not need.
    answerer.Expect(wintest::DialogAnswer{"File Changed", IDCANCEL, 0, ""});
    EXPECT_EQ(document->Save(), 0);
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_NE(answerer.Seen()[0].text.find("\"" + path + "\" has been changed by another program"),
              std::string::npos)
        << answerer.Seen()[0].text;
    EXPECT_EQ(wintest::ReadFileBytes(path), "the other program's\n");
    EXPECT_EQ(document->GetModified(), 1);

    const std::string elsewhere = folder.File("mine.nex");
    // Two answers are queued for one command and used in this order: the button in the question
    // leads to the file dialog, which then gets the new path.
    answerer.Expect(wintest::DialogAnswer{"File Changed", IDC_SAVE_ELSEWHERE, 0, ""});
    answerer.Expect(wintest::DialogAnswer{"", IDOK, wintest::kFileNameControl, elsewhere});
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_SAVE, 0);
    EXPECT_EQ(wintest::ReadFileBytes(elsewhere), "mine\r\n");
    EXPECT_EQ(wintest::ReadFileBytes(path), "the other program's\n");
    // From here on the document belongs to the new file, so the later change is made to that one
    // and no longer to data.nex.
    EXPECT_STREQ(document->GetFileName(), elsewhere.c_str());
    EXPECT_EQ(document->GetModified(), 0);

    // Saved to its own file, the document is not taken for changed afterwards.
    document->text = "mine again\n";
    document->SetModified(1);
    // No answer is queued for this save. If the document still remembered the state of the file
    // from before its own write, it would ask here and the dialog would count as unexpected.
    EXPECT_EQ(document->Save(), 1);
    wintest::WriteFileBytes(elsewhere, "changed once more\n");
    answerer.Expect(wintest::DialogAnswer{"File Changed", IDC_SAVE_ANYWAY, 0, ""});
    EXPECT_EQ(document->Save(), 1);
    EXPECT_EQ(wintest::ReadFileBytes(elsewhere), "mine again\r\n");
    // The backup setting survives the change of name, and the backup is now named after mine.nex.
    // It holds what was on disk just before the save.
    EXPECT_EQ(wintest::ReadFileBytes(folder.File("Backup of mine.nex")), "changed once more\n");
    // One question was cancelled, a question and a file dialog followed, and the last question was
    // answered with "Save anyway": 1 + 2 + 1 = 4.
    EXPECT_EQ(answerer.Seen().size(), 4u);
    EXPECT_EQ(answerer.Unexpected(), 0) << answerer.Describe();
}

// Another program changes the file while another window is active: coming back, a
// document without unsaved edits offers to read the file again, one with edits says it
// was not read again. Each change is told once.
TEST_F(DocumentTest, ActivationOffersToReadAFileAnotherProgramChangedAgain) {
    wintest::TemporaryFolder folder;
    const std::string path = folder.File("data.nex");
    wintest::WriteFileBytes(path, "first\n");
    TestDoc* document = OpenDocument(Frame(), path);
    ASSERT_NE(document, nullptr);
    HWND window = document->GetFirstView()->GetHandle();
    // A second, untitled document gives the test another window to switch to; without it the first
    // one could not lose and regain activation.
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_NEW, 0);
    HWND other = NewestDoc()->GetFirstView()->GetHandle();
    // The variables are captured by reference, so when `window` is set to the reread document's
    // view further down, later calls activate that view.
    auto comeBack = [&] {
        SendMessageA(_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(other), 0);
        wintest::PumpFor(20);
        SendMessageA(_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(window), 0);
        // Messages are pumped after each activation so that a question raised by it, and its
        // answer, are over before the checks that follow.
        wintest::PumpFor(50);
    };
    wintest::DialogAnswerer answerer;
    // With the file untouched, coming back must ask nothing; this guards against a question that
    // appears at every activation.
    comeBack();
    EXPECT_TRUE(answerer.Seen().empty());

    wintest::WriteFileBytes(path, "second, longer\n");
    answerer.Expect(IDNO);
    comeBack();
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_NE(answerer.Seen()[0].text.find("Read it again from disk?"), std::string::npos);
    // The file has not changed since the question was answered with No, so the count stays at 1.
    comeBack();
    EXPECT_EQ(answerer.Seen().size(), 1u);

    wintest::WriteFileBytes(path, "third\n");
    answerer.Expect(IDYES);
    comeBack();
    ASSERT_EQ(answerer.Seen().size(), 2u);
    // Reading again may replace the document object, so the old pointer is not used any more and
    // the document is looked up in the frame's list.
    TestDoc* fresh = nullptr;
    // Next() takes no argument, so the list keeps the position itself; nothing inside the loop may
    // start another walk over it.
    for (VObject* item = Frame()->GetDocuments().First(); item != nullptr;
         item = Frame()->GetDocuments().Next()) {
        TestDoc* candidate = static_cast<TestDoc*>(item);
        // Of the two documents only the one read from the file has a name, which tells it apart
        // from the one made by IDM_NEW.
        if (!candidate->IsUntitled()) {
            fresh = candidate;
        }
    }
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->text, "third\n");
    // The reread document takes the place of the old one: it and the untitled document make two,
    // not three.
    EXPECT_EQ(Frame()->GetDocuments().Count(), 2);
    EXPECT_EQ(Frame()->GetCurrentDoc(), fresh);

    fresh->SetModified(1);
    // The view of the reread document is the one to come back to now; the old handle may no longer
    // name a window.
    window = fresh->GetFirstView()->GetHandle();
    wintest::WriteFileBytes(path, "fourth\n");
    // This message only informs, so it is answered with OK; the text in memory must stay "third"
    // although the disk now holds "fourth".
    answerer.Expect(IDOK);
    comeBack();
    ASSERT_EQ(answerer.Seen().size(), 3u);
    EXPECT_NE(answerer.Seen()[2].text.find("so it was not read again"), std::string::npos);
    EXPECT_EQ(fresh->text, "third\n");
    EXPECT_EQ(answerer.Unexpected(), 0) << answerer.Describe();
}

// A file whose name the Windows character set cannot hold (Japanese on a Western system)
// opens through the dialog; in a folder whose path is longer than the 260 characters of
// the plain file functions, it opens as a dropped file does, saves with its backup and
// stays in the recent files.
TEST_F(DocumentTest, AnyPathWindowsAcceptsOpensAndSaves) {
    wintest::TemporaryFolder folder;
    std::wstring deep = WidenAnsi(folder.Path().c_str());
    // Each level adds 50 letters and a backslash, so six levels add 306 characters. That is past
    // the 300 asserted below however short the temporary folder's own path is.
    for (int level = 0; level < 6; ++level) {
        deep += std::wstring(50, static_cast<wchar_t>(L'a' + level)) + L"\\";
        // CreateDirectoryW makes only the last folder of a path, hence one call for each level.
        // The path is converted first because the function refuses long paths in their plain form.
        ASSERT_TRUE(CreateDirectoryW(FileSystemPath(deep).c_str(), nullptr));
    }
    ASSERT_GT(deep.size(), 300u);
    const std::wstring name = L"\u65E5\u672C\u8A9E.nex";
    const std::wstring path = deep + name;
    const std::wstring shallow = WidenAnsi(folder.Path().c_str()) + name;
    for (const std::wstring& file : {path, shallow}) {
        FileOutput out;
        std::string reason;
        // CREATE_NEW fails when the file already exists, so each file is known to be made here.
        ASSERT_TRUE(out.Create(file, CREATE_NEW, false, reason)) << reason;
        out << "first\n";
        // Closing has its own result because a write error may come to light only when buffered
        // text is flushed; the file must also be closed before it is opened below.
        ASSERT_TRUE(out.Close(reason)) << reason;
    }
    wintest::DialogAnswerer answerer;
    // The path is handed over as wide text and the narrow field stays empty, as the code page may
    // have no letters for this name.
    answerer.ExpectWide(wintest::DialogAnswer{"", IDOK, wintest::kFileNameControl, ""}, shallow);
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_OPEN, 0);
    TestDoc* chosen = NewestDoc();
    ASSERT_NE(chosen, nullptr) << answerer.Describe();
    EXPECT_EQ(chosen->GetFilePath(), shallow);
    EXPECT_EQ(chosen->text, "first\n");

    // The frame is given the wide path directly; the helper OpenDocument passes a char string,
    // which might not hold the name.
    Frame()->OpenFilePath(path);
    TestDoc* document = NewestDoc();
    ASSERT_NE(document, chosen);
    EXPECT_EQ(document->text, "first\n");
    EXPECT_EQ(document->GetFilePath(), path);
    document->SetBackup(1);
    document->text = "second\n";
    document->SetModified(1);
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_SAVE, 0);
    EXPECT_EQ(document->GetModified(), 0);
    // The file is read back through FileInput, which takes a wide path, because the narrow helper
    // used in the other tests could not name it.
    FileInput saved;
    std::string reason;
    ASSERT_TRUE(saved.Open(path, reason)) << reason;
    std::string word;
    // Reading a single word skips the line end, so the check does not depend on how that is
    // written.
    saved >> word;
    EXPECT_EQ(word, "second");
    EXPECT_TRUE(StampOfFile(deep + L"Backup of " + name).exists);
    char entry[kMruEntrySize];
    GetMenuItem(lpMruMenu, 0, 0, entry, sizeof entry);
    // The menu entry is stored as UTF-8 and is widened before the comparison, so even a name
    // outside the code page must come back letter for letter. The file saved last is the first
    // entry.
    EXPECT_EQ(WidenUtf8(entry), path);
    EXPECT_EQ(answerer.Unexpected(), 0) << answerer.Describe();
}

// A save shows its progress in a window that can cancel it (this one shows at once): a
// cancelled save leaves the file and its backup as they were and says nothing more.
TEST_F(DocumentTest, ASaveCanBeCancelledInItsProgressWindow) {
    wintest::TemporaryFolder folder;
    const std::string path = folder.File("data.nex");
    wintest::WriteFileBytes(path, "first\n");
    wintest::WriteFileBytes(folder.File("Backup of data.nex"), "older\n");
    TestDoc* document = OpenDocument(Frame(), path);
    ASSERT_NE(document, nullptr);
    document->SetBackup(1);
    document->text = "second\n";
    document->SetModified(1);
    // The delay is static and so applies to every save in the process, not just to this
    // document's; it is set to 1000 again after the second save.
    VProgressWindow::SetDelay(0);
    wintest::DialogAnswerer answerer;
    // The answer presses Cancel in the window titled "Saving". Save then returns 0 as a failed one
    // does, but without the message that a failure shows.
    answerer.Expect(wintest::DialogAnswer{"Saving", IDCANCEL, 0, ""});
    EXPECT_EQ(document->Save(), 0);
    ASSERT_EQ(answerer.Seen().size(), 1u) << answerer.Describe();
    EXPECT_NE(answerer.Seen()[0].text.find("Writing \"data.nex\""), std::string::npos);
    EXPECT_EQ(wintest::ReadFileBytes(path), "first\n");
    EXPECT_EQ(wintest::ReadFileBytes(folder.File("Backup of data.nex")), "older\n");
    EXPECT_EQ(document->GetModified(), 1);
    // The frame must take input again once the progress window has gone, also when the save ended
    // early.
    EXPECT_TRUE(IsWindowEnabled(_hWndFrame));
    // From here the progress window may appear without being answered or counted as unexpected, so
    // the second save runs to its end.
    answerer.Ignore("Saving");
    EXPECT_EQ(document->Save(), 1);
    VProgressWindow::SetDelay(1000);
    EXPECT_EQ(wintest::ReadFileBytes(path), "second\r\n");
    EXPECT_EQ(answerer.Unexpected(), 0) << answerer.Describe();
}

TEST_F(DocumentTest, SaveOfAnUntitledDocumentAsksForAName) {
    wintest::TemporaryFolder folder;
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_NEW, 0);
    TestDoc* document = NewestDoc();
    document->text = "fresh\n";
    wintest::DialogAnswerer answerer;
    answerer.Expect(IDCANCEL);
    // The document was not marked as modified, yet the command still leads to the file dialog
    // because there is no name to save under.
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_SAVE, 0);
    EXPECT_TRUE(document->IsUntitled());
    // Cancelling the name stops the save before the document is asked to write anything, so its
    // counter is still 0.
    EXPECT_EQ(document->writes, 0);
    const std::string path = folder.File("named.nex");
    answerer.Expect(wintest::DialogAnswer{"", IDOK, wintest::kFileNameControl, path});
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_SAVE, 0);
    EXPECT_EQ(wintest::ReadFileBytes(path), "fresh\r\n");
    EXPECT_FALSE(document->IsUntitled());
    EXPECT_EQ(ViewTitle(document), "named.nex");
    EXPECT_EQ(answerer.Unexpected(), 0);
}

TEST_F(DocumentTest, ClosingAModifiedDocumentAsks) {
    wintest::TemporaryFolder folder;
    const std::string path = folder.File("data.nex");
    wintest::WriteFileBytes(path, "old\n");
    TestDoc* document = OpenDocument(Frame(), path);
    document->text = "changed\n";
    document->SetModified(1);
    wintest::DialogAnswerer answerer;

    // Cancel refers to the closing as a whole: nothing is saved and the document stays open.
    answerer.Expect(IDCANCEL);
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_CLOSE, 0);
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen()[0].caption, "Tavik");
    // The question names the document as its window's title shows it.
    EXPECT_EQ(answerer.Seen()[0].text,
              "Document \"data.nex\" has been modified.\n\nSave before closing?");
    EXPECT_EQ(Frame()->GetDocuments().Count(), 1);

    // A save that fails when closing keeps the document open.
    document->writeResult = 0;
    // Two answers are needed: Yes to the question about saving, then OK to the message that the
    // save failed.
    answerer.Expect(IDYES);
    answerer.Expect(IDOK);
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_CLOSE, 0);
    EXPECT_EQ(Frame()->GetDocuments().Count(), 1);
    EXPECT_EQ(wintest::ReadFileBytes(path), "old\n");

    // Writing works again, so Yes now saves and closes. The document is gone after the command,
    // and its pointer is not used below.
    document->writeResult = 1;
    answerer.Expect(IDYES);
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_CLOSE, 0);
    EXPECT_EQ(Frame()->GetDocuments().Count(), 0);
    EXPECT_EQ(wintest::ReadFileBytes(path), "changed\r\n");

    TestDoc* second = OpenDocument(Frame(), path);
    second->text = "not saved\n";
    second->SetModified(1);
    // No closes without writing, so the file still holds the text from the save before.
    answerer.Expect(IDNO);
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_CLOSE, 0);
    EXPECT_EQ(Frame()->GetDocuments().Count(), 0);
    EXPECT_EQ(wintest::ReadFileBytes(path), "changed\r\n");
    EXPECT_EQ(answerer.Unexpected(), 0);
}

TEST_F(DocumentTest, ExitAsksEveryDocumentAndARefusalKeepsRunning) {
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_NEW, 0);
    NewestDoc()->SetModified(1);
    wintest::DialogAnswerer answerer;
    // A refusal from one document stops the exit, and both the frame and the document must still
    // be there.
    answerer.Expect(IDCANCEL);
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_EXIT, 0);
    EXPECT_TRUE(IsWindow(_hWndFrame));
    EXPECT_EQ(Frame()->GetDocuments().Count(), 1);
    answerer.Expect(IDNO);
    // The handle is copied first, because the global may change when the frame is destroyed, and
    // IsWindow must be asked about the old window.
    HWND frame = _hWndFrame;
    SendMessageA(frame, WM_COMMAND, IDM_EXIT, 0);
    EXPECT_FALSE(IsWindow(frame));
    EXPECT_EQ(answerer.Unexpected(), 0);
    // Pumping lets the quit message that ends the application be taken from the queue and counted;
    // it is not yet counted when the exit command returns.
    wintest::PumpFor(20);
    EXPECT_GE(wintest::QuitMessagesSeen(), 1);
}

// A view that writes one line of text and can be a secondary view.
class TextView : public VViewWindow {
  public:
    // The argument decides what closing the view does: with 1 the document closes along with it,
    // with 0 only the view goes.
    explicit TextView(int closes) : closesDocument(closes) {}
    void Write(std::ostream& out) override { out << "line one\nline two\n"; }
    int ClosesDocument() override { return closesDocument; }
    int closesDocument;
};

// The order matters: the view gets its document as parent before its window is created, and joins
// the document's views only after that. OnActivate is then called directly to make it the active
// view. Nothing here deletes the view.
TextView* AddView(TestDoc* document, const char* title, int closes) {
    TextView* view = new TextView(closes);
    view->SetParent(document);
    view->Create(title);
    document->New(view);
    view->OnActivate(1);
    return view;
}

TEST_F(DocumentTest, SecondaryViewsCloseAloneAndLinkedViewsAreRefused) {
    TestDoc* document = new TestDoc;
    TextView* main = AddView(document, "Main", 1);
    // A document made by hand is not known to the frame until this call, which comes after it has
    // its first view.
    Frame()->NewWindow(document);
    TextView* secondary = AddView(document, "Secondary", 0);
    // IDM_CLOSE acts on the active window, so the secondary view is activated first; otherwise the
    // test might close the main one.
    SendMessageA(_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(secondary->GetHandle()),
                 0);
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_CLOSE, 0);
    EXPECT_EQ(Frame()->GetDocuments().Count(), 1);
    // Two views were added and only the secondary one has gone, so one remains and its document
    // stays open.
    EXPECT_EQ(document->GetNumViews(), 1);
    EXPECT_TRUE(IsWindow(main->GetHandle()));

    TestDoc* other = new TestDoc;
    TextView* linked = AddView(other, "Other", 1);
    Frame()->NewWindow(other);
    // While this link stands, closing `main` is refused with a message that names the title of the
    // linked window.
    main->CreateLink(linked);
    SendMessageA(_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(main->GetHandle()), 0);
    wintest::DialogAnswerer answerer;
    answerer.Expect(IDOK);
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_CLOSE, 0);
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen()[0].text,
              "You must close linked window \"Other\" before closing this window.");
    EXPECT_EQ(Frame()->GetDocuments().Count(), 2);
    // With the link ended the same command succeeds. It closes `main` together with its document,
    // so neither is used afterwards.
    main->EndLink();
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_CLOSE, 0);
    EXPECT_EQ(Frame()->GetDocuments().Count(), 1);
    EXPECT_EQ(Frame()->GetCurrentDoc(), other);
}

TEST_F(DocumentTest, ViewSavesItsTextAndItsPicture) {
    wintest::TemporaryFolder folder;
    TestDoc* document = new TestDoc;
    AddView(document, "Text", 1);
    Frame()->NewWindow(document);
    wintest::DialogAnswerer answerer;
    answerer.Expect(
        wintest::DialogAnswer{"", IDOK, wintest::kFileNameControl, folder.File("out.txt")});
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_SAVE_TEXT, 0);
    // The view writes "\n" and the saved text has "\r\n", as with documents.
    EXPECT_EQ(wintest::ReadFileBytes(folder.File("out.txt")), "line one\r\nline two\r\n");
    answerer.Expect(wintest::DialogAnswer{"Save Picture", IDOK, wintest::kFileNameControl,
                                          folder.File("out.emf")});
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_SAVE_PICTURE, 0);
    const std::string picture = wintest::ReadFileBytes(folder.File("out.emf"));
    // The signature of an enhanced metafile is 4 bytes at offset 40, after 8 bytes of type and
    // size and two rectangles of 16 bytes each. The file must therefore have at least 44 bytes
    // before the signature is read.
    ASSERT_GE(picture.size(), 44u);
    EXPECT_EQ(picture.substr(40, 4), " EMF");
    EXPECT_EQ(answerer.Unexpected(), 0) << answerer.Describe();
}

TEST_F(DocumentTest, FileDialogsOfVFile) {
    wintest::TemporaryFolder folder;
    const std::string path = folder.File(
        "K\xE4"
        "fer.ss");
    wintest::WriteFileBytes(path, "xread\n");
    VFile file;
    file.SetCreator("ss");
    file.SetWorkingDirectory(folder.Path().c_str());
    wintest::DialogAnswerer answerer;
    answerer.Expect(wintest::DialogAnswer{"", IDOK, wintest::kFileNameControl, path});
    ASSERT_EQ(file.GetInputFileName(), 1);
    EXPECT_STREQ(file.GetFileName(), path.c_str());
    EXPECT_STREQ(file.GetWorkingDirectory(), folder.Path().c_str());
    // The stream is obtained from the VFile, so it is read before Close() and not touched
    // afterwards.
    std::istream* in = file.GetInputStream();
    std::string word;
    *in >> word;
    EXPECT_EQ(word, "xread");
    // The input is closed before the same object is given the name of an output file.
    file.Close();
    answerer.Expect(wintest::DialogAnswer{"Save characters as:", IDOK, wintest::kFileNameControl,
                                          folder.File("chars.txt")});
    ASSERT_EQ(file.GetOutputFileName("Save characters as:", "chars."), 1);
    EXPECT_STREQ(file.GetFileName(), folder.File("chars.txt").c_str());
    answerer.Expect(IDCANCEL);
    // A cancelled dialog returns 0 and leaves the name chosen before, so a caller must look at the
    // result and not at the name.
    EXPECT_EQ(file.GetOutputFileName("Save taxa as:", "taxa."), 0);
    EXPECT_STREQ(file.GetFileName(), folder.File("chars.txt").c_str());
    EXPECT_EQ(answerer.Unexpected(), 0) << answerer.Describe();
}

TEST(VDocument, BackupNameSitsBesideTheFile) {
    char copy[600];
    // The prefix goes after the last backslash, so the backup stays in the folder of the file. A
    // name without a folder simply gets the prefix in front.
    VDocument::BackupPath("c:\\data\\data.nex", copy, sizeof copy);
    EXPECT_STREQ(copy, "c:\\data\\Backup of data.nex");
    VDocument::BackupPath("data.nex", copy, sizeof copy);
    EXPECT_STREQ(copy, "Backup of data.nex");
}

}  // namespace
