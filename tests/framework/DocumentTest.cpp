// Tests of documents: new, open, save, save as, backup (and the backup's name), failed
// saves and the questions asked on closing, answered by the test.
#include <istream>
#include <ostream>
#include <string>

#include "FrameworkTestApp.h"
#include "framework/Files.h"
#include "resources/resource.h"

namespace {

using DocumentTest = AppFixture;

// Opens `path` through the frame and returns the new document.
TestDoc* OpenDocument(VFrameWindow* frame, const std::string& path) {
    // The drop route opens the file without a file dialog, so no answer has to be queued. The
    // callers below start with no open document, so the first one in the frame's list is the file
    // just opened.
    frame->OpenFromDropEvent(path.c_str());
    return static_cast<TestDoc*>(frame->GetDocuments().First());
}

// Reads the title of the document's first view, so the document must have one. The tests use it to
// see whether a new file name reached the window.
std::string ViewTitle(VDocument* document) {
    char title[256] = "";
    document->GetFirstView()->GetTitle(title, sizeof title);
    return title;
}

TEST_F(DocumentTest, NewGivesAPlainView) {
    // SendMessage returns after the frame has handled the command, so the new document can be
    // looked up at once.
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_NEW, 0);
    TestDoc* document = NewestDoc();
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(document->IsUntitled());
    EXPECT_EQ(document->GetNumViews(), 1);
    EXPECT_EQ(ViewTitle(document), "A view");
    EXPECT_EQ(Frame()->GetCurrentDoc(), document);
}

TEST_F(DocumentTest, OpenThroughTheDialogAndCancel) {
    wintest::TemporaryFolder folder;
    // The literal is split because the escape \xE4 would otherwise take the following "fe" as
    // further hex digits. The byte puts a letter outside ASCII into the file name.
    const std::string path = folder.File(
        "K\xE4"
        "fer.nex");
    wintest::WriteFileBytes(path, "#NEXUS\nbegin;\n");
    wintest::DialogAnswerer answerer;
    // The answer must be queued before the command is sent, because the dialog runs inside
    // SendMessage, which doesn't return until the dialog has closed.
    answerer.Expect(wintest::DialogAnswer{"", IDOK, wintest::kFileNameControl, path});
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_OPEN, 0);
    ASSERT_EQ(answerer.Seen().size(), 1u);
    TestDoc* document = NewestDoc();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->text, "#NEXUS\nbegin;\n");
    EXPECT_EQ(ViewTitle(document),
              "K\xE4"
              "fer.nex");
    // Opening a file also makes its folder the application's working directory.
    EXPECT_STREQ(app->GetWorkingDirectory(), folder.Path().c_str());

    // Cancelling shows the dialog, the second one seen, but adds no document: the count stays at
    // 1.
    answerer.Expect(IDCANCEL);
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_OPEN, 0);
    EXPECT_EQ(answerer.Seen().size(), 2u);
    EXPECT_EQ(Frame()->GetDocuments().Count(), 1);
    // Zero means that no dialog came up beyond those an answer was queued for.
    EXPECT_EQ(answerer.Unexpected(), 0);
}

TEST_F(DocumentTest, SaveKeepsABackupAndWritesTheNewContents) {
    wintest::TemporaryFolder folder;
    const std::string path = folder.File("data.nex");
    wintest::WriteFileBytes(path, "first\n");
    // A backup already exists, so saving has to replace it with the contents that data.nex had
    // just before the save.
    wintest::WriteFileBytes(folder.File("Backup of data.nex"), "older backup\n");
    TestDoc* document = OpenDocument(Frame(), path);
    ASSERT_NE(document, nullptr);
    document->SetBackup(1);
    // The text holds a plain line feed and the saved file has "\r\n". The backup keeps "first\n"
    // byte for byte, so it is a copy of the old file and not written again as text.
    document->text = "second\n";
    document->SetModified(1);
    // The Save command follows the modified flag: available while there are changes, grey once
    // they are saved.
    EXPECT_FALSE(MenuState(IDM_SAVE) & MF_GRAYED);
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_SAVE, 0);
    EXPECT_EQ(wintest::ReadFileBytes(path), "second\r\n");
    EXPECT_EQ(wintest::ReadFileBytes(folder.File("Backup of data.nex")), "first\n");
    EXPECT_EQ(document->GetModified(), 0);
    EXPECT_TRUE(MenuState(IDM_SAVE) & MF_GRAYED);

    // Without an existing file no backup is made.
    document->SaveAs(folder.File("fresh.nex").c_str());
    // Backups are still switched on here, so the absence of this one comes from fresh.nex not
    // having existed before.
    EXPECT_FALSE(FileExists(folder.File("Backup of fresh.nex").c_str()));
    EXPECT_EQ(ViewTitle(document), "fresh.nex");
}

TEST_F(DocumentTest, AFailedSaveSaysWhichFileAndWhyAndKeepsEverything) {
    wintest::TemporaryFolder folder;
    const std::string path = folder.File("data.nex");
    wintest::WriteFileBytes(path, "precious\n");
    TestDoc* document = OpenDocument(Frame(), path);
    ASSERT_NE(document, nullptr);
    document->SetBackup(1);
    // With writeResult at 0 the document's writing fails, while the path itself is valid. The
    // second half of the test covers the opposite case, a path that can't be written.
    document->writeResult = 0;
    document->SetModified(1);
    wintest::DialogAnswerer answerer;
    answerer.Expect(IDOK);
    EXPECT_EQ(document->Save(), 0);
    ASSERT_EQ(answerer.Seen().size(), 1u);
    const std::string& text = answerer.Seen()[0].text;
    // The message must quote the document's file name, so that the user can tell which document
    // failed when several are open.
    EXPECT_NE(text.find("Could not save \"" + std::string(document->GetFileName()) + "\""),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("could not be written"), std::string::npos) << text;
    // The original must survive a failed write. The backup made for this save holds the same
    // contents, so nothing is lost in either place.
    EXPECT_EQ(wintest::ReadFileBytes(path), "precious\n");
    EXPECT_EQ(wintest::ReadFileBytes(folder.File("Backup of data.nex")), "precious\n");
    // The document stays modified, so Save remains possible and closing still asks.
    EXPECT_EQ(document->GetModified(), 1);

    // Save as into a folder that does not exist: the old name comes back.
    document->writeResult = 1;
    answerer.Expect(IDOK);
    // The folder "missing" is never created, so this save fails even though the document is able
    // to write again.
    EXPECT_EQ(document->SaveAs(folder.File("missing\\other.nex").c_str()), 0);
    ASSERT_EQ(answerer.Seen().size(), 2u);
    EXPECT_NE(answerer.Seen()[1].text.find("missing\\other.nex"), std::string::npos);
    // The names are compared without regard to case, so the path may come back with different
    // capitals.
    EXPECT_EQ(lstrcmpiA(document->GetFileName(), path.c_str()), 0) << document->GetFileName();
    EXPECT_EQ(document->GetModified(), 1);
    EXPECT_EQ(answerer.Unexpected(), 0);
}

TEST_F(DocumentTest, SaveOfAnUntitledDocumentAsksForAName) {
    wintest::TemporaryFolder folder;
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_NEW, 0);
    TestDoc* document = NewestDoc();
    document->text = "fresh\n";
    wintest::DialogAnswerer answerer;
    // Cancelling the name dialog gives up the save: the document stays untitled and its writing is
    // never started, as the count of 0 shows.
    answerer.Expect(IDCANCEL);
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_SAVE, 0);
    EXPECT_TRUE(document->IsUntitled());
    EXPECT_EQ(document->writes, 0);
    const std::string path = folder.File("named.nex");
    answerer.Expect(wintest::DialogAnswer{"", IDOK, wintest::kFileNameControl, path});
    // The same Save command, this time answered with a path, writes the file, ends the untitled
    // state and passes the name on to the view's title.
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

    // Cancel means neither save nor close, so the document is still counted afterwards.
    answerer.Expect(IDCANCEL);
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_CLOSE, 0);
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen()[0].caption, "Tavik");
    EXPECT_EQ(answerer.Seen()[0].text, "Document \"" + std::string(document->GetFileName()) +
                                           "\" has been modified.\n\nSave before closing?");
    EXPECT_EQ(Frame()->GetDocuments().Count(), 1);

    // A save that fails when closing keeps the document open.
    document->writeResult = 0;
    // Two dialogs follow one command: Yes answers the question about saving, then OK dismisses the
    // message about the failed save. The answers are queued in that order.
    answerer.Expect(IDYES);
    answerer.Expect(IDOK);
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_CLOSE, 0);
    EXPECT_EQ(Frame()->GetDocuments().Count(), 1);
    EXPECT_EQ(wintest::ReadFileBytes(path), "old\n");

    document->writeResult = 1;
    // Now the write succeeds, so Yes saves and closes. The pointer `document` isn't used after
    // this; the file is opened again as `second`.
    answerer.Expect(IDYES);
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_CLOSE, 0);
    EXPECT_EQ(Frame()->GetDocuments().Count(), 0);
    EXPECT_EQ(wintest::ReadFileBytes(path), "changed\r\n");

    TestDoc* second = OpenDocument(Frame(), path);
    second->text = "not saved\n";
    second->SetModified(1);
    // No closes without saving, so the file keeps "changed" from the previous round and "not
    // saved" is dropped.
    answerer.Expect(IDNO);
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_CLOSE, 0);
    EXPECT_EQ(Frame()->GetDocuments().Count(), 0);
    EXPECT_EQ(wintest::ReadFileBytes(path), "changed\r\n");
    EXPECT_EQ(answerer.Unexpected(), 0);
}

TEST_F(DocumentTest, ExitAsksEveryDocumentAndARefusalKeepsRunning) {
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_NEW, 0);
    // The modified flag is what makes Exit ask; the document needs no text for that.
    NewestDoc()->SetModified(1);
    wintest::DialogAnswerer answerer;
    answerer.Expect(IDCANCEL);
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_EXIT, 0);
    EXPECT_TRUE(IsWindow(_hWndFrame));
    EXPECT_EQ(Frame()->GetDocuments().Count(), 1);
    answerer.Expect(IDNO);
    // The handle is kept in a local, so that IsWindow can be asked about the same window after
    // Exit, whatever then becomes of the global.
    HWND frame = _hWndFrame;
    SendMessageA(frame, WM_COMMAND, IDM_EXIT, 0);
    EXPECT_FALSE(IsWindow(frame));
    EXPECT_EQ(answerer.Unexpected(), 0);
    // The quit message has to be fetched from the queue before it can be counted, hence the
    // pumping first.
    wintest::PumpFor(20);
    EXPECT_GE(wintest::QuitMessagesSeen(), 1);
}

// A view that writes one line of text and can be a secondary view.
class TextView : public VViewWindow {
  public:
    // 1 makes a main view, whose closing closes the document, and 0 a secondary view that closes
    // alone.
    explicit TextView(int closes) : closesDocument(closes) {}
    void Write(std::ostream& out) override { out << "line one\nline two\n"; }
    int ClosesDocument() override { return closesDocument; }
    int closesDocument;
};

// Creates the view's window with its document already set as parent, and then adds the view to the
// document. OnActivate is called directly, so the view has been told it is active before the test
// goes on.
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
    Frame()->NewWindow(document);
    TextView* secondary = AddView(document, "Secondary", 0);
    // Close acts on the active window, so the secondary view is brought to the front first. Then
    // only that view goes, and the document stays with its main view.
    SendMessageA(_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(secondary->GetHandle()),
                 0);
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_CLOSE, 0);
    EXPECT_EQ(Frame()->GetDocuments().Count(), 1);
    EXPECT_EQ(document->GetNumViews(), 1);
    EXPECT_TRUE(IsWindow(main->GetHandle()));

    TestDoc* other = new TestDoc;
    TextView* linked = AddView(other, "Other", 1);
    Frame()->NewWindow(other);
    // The link joins views of two different documents. It blocks closing the main view until
    // EndLink, and the refusal names the linked view by its title.
    main->CreateLink(linked);
    SendMessageA(_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(main->GetHandle()), 0);
    wintest::DialogAnswerer answerer;
    answerer.Expect(IDOK);
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_CLOSE, 0);
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen()[0].text,
              "You must close linked window \"Other\" before closing this window.");
    EXPECT_EQ(Frame()->GetDocuments().Count(), 2);
    // Once the link has ended, the same Close command goes through without a question. One
    // document is left, and it becomes the current one.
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
    // TextView writes plain line feeds, and they arrive in the file as "\r\n".
    EXPECT_EQ(wintest::ReadFileBytes(folder.File("out.txt")), "line one\r\nline two\r\n");
    answerer.Expect(wintest::DialogAnswer{"Save Picture", IDOK, wintest::kFileNameControl,
                                          folder.File("out.emf")});
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_SAVE_PICTURE, 0);
    const std::string picture = wintest::ReadFileBytes(folder.File("out.emf"));
    // An enhanced metafile header carries its signature " EMF" in bytes 40 to 43, so at least 44
    // bytes must be there. This has to be an ASSERT, since substr throws when it starts beyond the
    // end.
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
    // Here VFile is used alone, without a document or the frame's commands, to check its dialogs,
    // names and input stream.
    VFile file;
    file.SetCreator("ss");
    file.SetWorkingDirectory(folder.Path().c_str());
    wintest::DialogAnswerer answerer;
    answerer.Expect(wintest::DialogAnswer{"", IDOK, wintest::kFileNameControl, path});
    ASSERT_EQ(file.GetInputFileName(), 1);
    EXPECT_STREQ(file.GetFileName(), path.c_str());
    EXPECT_STREQ(file.GetWorkingDirectory(), folder.Path().c_str());
    // The stream belongs to the open file, so the word is read before Close.
    std::istream* in = file.GetInputStream();
    std::string word;
    *in >> word;
    EXPECT_EQ(word, "xread");
    file.Close();
    answerer.Expect(wintest::DialogAnswer{"Save characters as:", IDOK, wintest::kFileNameControl,
                                          folder.File("chars.txt")});
    // The result is 1 when a name was chosen, and the file then carries the full path from the
    // dialog, not the suggested "chars.".
    ASSERT_EQ(file.GetOutputFileName("Save characters as:", "chars."), 1);
    EXPECT_STREQ(file.GetFileName(), folder.File("chars.txt").c_str());
    answerer.Expect(IDCANCEL);
    // A cancelled dialog returns 0 and leaves the earlier name in place, so the caller has to
    // check the result before using the name.
    EXPECT_EQ(file.GetOutputFileName("Save taxa as:", "taxa."), 0);
    EXPECT_STREQ(file.GetFileName(), folder.File("chars.txt").c_str());
    EXPECT_EQ(answerer.Unexpected(), 0) << answerer.Describe();
}

// BackupPath is static and only builds a string, so this test needs neither the application
// fixture nor a file on disk.
TEST(VDocument, BackupNameSitsBesideTheFile) {
    char copy[600];
    VDocument::BackupPath("c:\\data\\data.nex", copy, sizeof copy);
    EXPECT_STREQ(copy, "c:\\data\\Backup of data.nex");
    // Without a folder in the path, the prefix goes straight before the name and no folder is
    // added.
    VDocument::BackupPath("data.nex", copy, sizeof copy);
    EXPECT_STREQ(copy, "Backup of data.nex");
}

}  // namespace
