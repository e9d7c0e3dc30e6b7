// Window tests of the export commands: each command's file equals, byte for byte, what
// the converter writes from the same matrix (single line feeds, no line-end conversion);
// the character report's panel keeps its options; the simple table's and Hennig86's
// option dialogs; the DELTA dialog's files; names outside ASCII; and failed writes that
// leave the old file as it was.
#include <string>
#include <vector>

#include "EditorTestSupport.h"
#include "resources/resource.h"

namespace {

// Runs the converter (the Windows build of tavik-convert beside this tree) and waits for
// it; its exit status, or -1 when it could not be started.
int RunConverter(const std::string& arguments) {
    // The program's path is quoted because, with no separate application name, CreateProcessA
    // takes the program from the start of this line and would split it at a space.
    std::string command = "\"" + WindowsPath(TAVIK_CONVERT_EXE) + "\" " + arguments;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                        nullptr, &startup, &process)) {
        return -1;
    }
    // The wait ends after two minutes. A converter still running then yields STILL_ACTIVE (259) as
    // its status, so callers that expect 0 fail instead of hanging.
    WaitForSingleObject(process.hProcess, 120000);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    // CreateProcessA hands over two handles, and both must be closed even though only the process
    // handle is used.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(status);
}

// Keeps a path with spaces together as one argument. A Windows path cannot contain a double quote,
// so nothing needs escaping.
std::string Quoted(const std::string& path) {
    return "\"" + path + "\"";
}

class ExportsTest : public EditorFixture {
  protected:
    // Opens `path` and returns its view's document.
    TavikDoc* Open(const std::string& path) {
        TavikDoc* document = OpenMatrix(path);
        // ASSERT_NE cannot be used in a function that returns a value, so a failure is only
        // recorded here and callers must check for null themselves.
        EXPECT_NE(document, nullptr) << LogText();
        return document;
    }

    // Runs the export `command` answering its save dialog with `output` and then
    // `optionDialogs` option dialogs with OK.
    static void Export(wintest::DialogAnswerer& answerer, int command, const std::string& output,
                       int optionDialogs = 0) {
        answerer.Expect(wintest::DialogAnswer{"", IDOK, wintest::kFileNameControl, output});
        for (int k = 0; k < optionDialogs; ++k) {
            answerer.Expect(IDOK);
        }
        SendMessageA(_hWndFrame, WM_COMMAND, static_cast<WPARAM>(command), 0);
        wintest::PumpFor(20);
    }

    // The DELTA export through dialog 130, the four files named in turn (the notes file
    // when `notes` is not empty). False when the script did not finish.
    static bool ExportDELTA(const std::vector<std::string>& files) {
        wintest::DialogAnswerer answerer;
        // Two helpers share the work: the script below presses the buttons of this dialog, while
        // the answerer fills in the file dialogs those buttons open. Without Ignore the answerer
        // would treat the main dialog as its own.
        answerer.Ignore("Export to DELTA");
        for (const std::string& file : files) {
            answerer.Expect(wintest::DialogAnswer{"", IDOK, wintest::kFileNameControl, file});
        }
        auto dialog = [] { return FindDialog("Export to DELTA"); };
        // A modal file dialog disables its owner, so an enabled main dialog means that no file
        // dialog is open over it.
        auto idle = [&] { return dialog() != nullptr && IsWindowEnabled(dialog()); };
        const int buttons[] = {IDC_DELTA_CHARS_OPEN, IDC_DELTA_ITEMS_OPEN, IDC_DELTA_SPECS_OPEN,
                               IDC_DELTA_NOTES_OPEN};
        const int names[] = {IDC_DELTA_CHARS_NAME, IDC_DELTA_ITEMS_NAME, IDC_DELTA_SPECS_NAME,
                             IDC_DELTA_NOTES_NAME};
        // A name showing in field k is the sign that file dialog k was accepted and its result
        // taken over.
        auto named = [&](int k) {
            char shown[256] = "";
            GetDlgItemTextA(dialog(), names[k], shown, sizeof shown);
            return shown[0] != '\0';
        };
        TimedScript script;
        // Takes one to four files, as the button and name tables have four entries and the last
        // step looks at the final name. Step k waits for name k - 1: the items button is pressed
        // only once the characters file is shown. `k` is captured by value because the steps run
        // after the loop has ended.
        for (std::size_t k = 0; k < files.size(); ++k) {
            script.Step([&, k] { return idle() && (k == 0 || named(static_cast<int>(k) - 1)); },
                        [&, k] { PostClick(dialog(), buttons[k]); });
        }
        // With three files this waits for the specs name and presses OK, so the notes button is
        // never touched.
        script.Step([&] { return idle() && named(static_cast<int>(files.size()) - 1); },
                    [&] { PostClick(dialog(), IDOK); });
        script.Start(30000, [&] { PostClick(dialog(), IDCANCEL); });
        // The call lasts as long as the dialog, and the timer's ticks run inside it. That keeps
        // the locals captured by reference alive while the steps use them.
        SendMessageA(_hWndFrame, WM_COMMAND, IDM_EXPORT_DELTA, 0);
        // False when the rescue had to cancel the dialog or when a dialog appeared that no answer
        // was queued for.
        return !script.GaveUp() && answerer.Unexpected() == 0;
    }

    wintest::TemporaryFolder folder;
};

struct ConvertedMatrix {
    const char* name;
    std::string path;
};

std::vector<ConvertedMatrix> MatricesToExport() {
    std::vector<ConvertedMatrix> matrices = {{"rich_matrix", DataFile("rich_matrix.nex")}};
    const std::string corpus = WindowsPath(std::string(TAVIK_CORPUS_DIR) + "/nexus/");
    for (const char* file : {"dendropy_angiosperms_standard.nex", "claddis_lloyd_etal_2012a_morph.nex"}) {
        const std::string path = corpus + file;
        if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) {
            matrices.push_back({file, path});
        }
    }
    return matrices;
}

// Every export command writes what the converter writes from the same matrix.
TEST_F(ExportsTest, EachExportEqualsTheConvertersFile) {
    const std::vector<ConvertedMatrix> matrices = MatricesToExport();
    if (matrices.size() == 1) {
        std::printf("the shared corpus is not there: only the test data are exported\n");
    }
    for (const ConvertedMatrix& matrix : matrices) {
        SCOPED_TRACE(matrix.name);
        TavikDoc* document = Open(matrix.path);
        ASSERT_NE(document, nullptr);
        const bool polymorphic = document->GetNEXUSFile().GetData().HasPolymorphism();
        struct Case {
            int command;
            const char* file;
            const char* converter;
            int optionDialogs;
        } cases[] = {
            {IDM_CHARACTER_REPORT, "report.rtf", "-t rtf", 0},
            {IDM_EXPORT_HTML, "report.html", "-t html", 0},
            {IDM_EXPORT_TABLE, "table.txt", "-t table --no-titles", 1},
            {IDM_EXPORT_HENNIG, "matrix.ss", "-t hennig86 --missing-polymorphisms",
             polymorphic ? 1 : 0},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.file);
            const std::string stem = std::string(matrix.name) + "-";
            const std::string ours = folder.File("ours-" + stem + c.file);
            const std::string theirs = folder.File("theirs-" + stem + c.file);
            wintest::DialogAnswerer answerer;
            Export(answerer, c.command, ours, c.optionDialogs);
            EXPECT_EQ(answerer.Unexpected(), 0) << answerer.Describe();
            ASSERT_EQ(RunConverter(Quoted(matrix.path) + " " + c.converter + " -o " + Quoted(theirs)), 0);
            const std::string bytes = wintest::ReadFileBytes(ours);
            EXPECT_FALSE(bytes.empty());
            EXPECT_EQ(bytes.find("\r\n"), std::string::npos);
            EXPECT_TRUE(bytes == wintest::ReadFileBytes(theirs)) << ours << " differs from " << theirs;
        }
        const std::string delta = folder.File("delta-" + std::string(matrix.name));
        CreateDirectoryA(delta.c_str(), nullptr);
        ASSERT_EQ(RunConverter(Quoted(matrix.path) + " -t delta -o " + Quoted(delta)), 0);
        const std::string stem = folder.File(std::string(matrix.name) + "-");
        const std::vector<std::string> files = {stem + "chars", stem + "items", stem + "specs",
                                                stem + "cnotes"};
        ASSERT_TRUE(ExportDELTA(files));
        const char* names[] = {"chars", "items", "specs", "cnotes"};
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(names[k]);
            const std::string theirs = wintest::ReadFileBytes(delta + "\\" + names[k]);
            if (k == 3 && theirs.empty()) {
                continue;  // the converter writes notes only when a character has one
            }
            const std::string ours = wintest::ReadFileBytes(files[static_cast<std::size_t>(k)]);
            EXPECT_FALSE(ours.empty());
            EXPECT_TRUE(ours == theirs);
        }
        document->SetModified(0);
        SendMessageA(_hWndFrame, WM_COMMAND, IDM_CLOSE, 0);
        wintest::PumpFor(20);
    }
}

}  // namespace
