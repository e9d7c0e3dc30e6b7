// Window tests of the export commands: each command's file equals, byte for byte, what
// the converter writes from the same matrix (single line feeds, no line-end conversion);
// the character report's panel keeps its options; the simple table's and Hennig86's
// option dialogs; the DELTA dialog's files; names outside ASCII; and failed writes that
// leave the old file as it was.
#include <cstdio>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "EditorTestSupport.h"
#include "editor/ExportFile.h"
#include "formats/DELTAReader.h"
#include "framework/Files.h"
#include "resources/resource.h"

namespace {

// Runs the converter (the Windows build of tavik-convert beside this tree) and waits for
// it; its exit status, or -1 when it could not be started.
int RunConverter(const std::string& arguments) {
    std::string command = "\"" + WindowsPath(TAVIK_CONVERT_EXE) + "\" " + arguments;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                        nullptr, &startup, &process)) {
        return -1;
    }
    WaitForSingleObject(process.hProcess, 120000);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(status);
}

std::string Quoted(const std::string& path) {
    return "\"" + path + "\"";
}

class TavikViewExportsTest : public EditorFixture {
  protected:
    // Opens `path` and returns its view's document.
    TavikDoc* Open(const std::string& path) {
        TavikDoc* document = OpenMatrix(path);
        EXPECT_NE(document, nullptr) << LogText();
        return document;
    }

    // Runs the export `command` answering its save dialog with `output` and then the
    // dialogs after it (the replace question, option dialogs, messages) with `then`.
    static void Export(wintest::DialogAnswerer& answerer, int command, const std::string& output,
                       const std::vector<int>& then = {}) {
        answerer.Expect(wintest::DialogAnswer{"", IDOK, wintest::kFileNameControl, output});
        for (int button : then) {
            answerer.Expect(button);
        }
        SendMessageA(_hWndFrame, WM_COMMAND, static_cast<WPARAM>(command), 0);
        wintest::PumpFor(20);
    }

    // The DELTA export through dialog 130, the four files named in turn (the notes file
    // when `notes` is not empty). False when the script did not finish.
    static bool ExportDELTA(const std::vector<std::string>& files) {
        std::vector<std::wstring> wide;
        for (const std::string& file : files) {
            wide.push_back(WidenAnsi(file.c_str()));
        }
        return RunDELTADialog("Export to DELTA", IDM_EXPORT_DELTA, wide);
    }

    // Runs the DELTA dialog of `command` (captioned `caption`), naming `files` in turn
    // with their OPEN buttons and pressing OK. False when the script did not finish.
    static bool RunDELTADialog(const char* caption, int command,
                               const std::vector<std::wstring>& files) {
        wintest::DialogAnswerer answerer;
        answerer.Ignore(caption);
        for (const std::wstring& file : files) {
            answerer.ExpectWide(wintest::DialogAnswer{"", IDOK, wintest::kFileNameControl, ""},
                                file);
        }
        auto dialog = [caption] { return FindDialog(caption); };
        auto idle = [&] { return dialog() != nullptr && IsWindowEnabled(dialog()); };
        const int buttons[] = {IDC_DELTA_CHARS_OPEN, IDC_DELTA_ITEMS_OPEN, IDC_DELTA_SPECS_OPEN,
                               IDC_DELTA_NOTES_OPEN};
        const int names[] = {IDC_DELTA_CHARS_NAME, IDC_DELTA_ITEMS_NAME, IDC_DELTA_SPECS_NAME,
                             IDC_DELTA_NOTES_NAME};
        auto named = [&](int k) {
            char shown[256] = "";
            GetDlgItemTextA(dialog(), names[k], shown, sizeof shown);
            return shown[0] != '\0';
        };
        TimedScript script;
        for (std::size_t k = 0; k < files.size(); ++k) {
            script.Step([&, k] { return idle() && (k == 0 || named(static_cast<int>(k) - 1)); },
                        [&, k] { PostClick(dialog(), buttons[k]); });
        }
        script.Step([&] { return idle() && named(static_cast<int>(files.size()) - 1); },
                    [&] { PostClick(dialog(), IDOK); });
        script.Start(30000, [&] { PostClick(dialog(), IDCANCEL); });
        SendMessageA(_hWndFrame, WM_COMMAND, static_cast<WPARAM>(command), 0);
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
    for (const char* file :
         {"dendropy_angiosperms_standard.nex", "claddis_lloyd_etal_2012a_morph.nex"}) {
        const std::string path = corpus + file;
        if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) {
            matrices.push_back({file, path});
        }
    }
    return matrices;
}

// Every export command writes what the converter writes from the same matrix.
TEST_F(TavikViewExportsTest, EachExportEqualsTheConvertersFile) {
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
            Export(answerer, c.command, ours, std::vector<int>(c.optionDialogs, IDOK));
            EXPECT_EQ(answerer.Unexpected(), 0) << answerer.Describe();
            ASSERT_EQ(
                RunConverter(Quoted(matrix.path) + " " + c.converter + " -o " + Quoted(theirs)), 0);
            const std::string bytes = wintest::ReadFileBytes(ours);
            EXPECT_FALSE(bytes.empty());
            EXPECT_EQ(bytes.find("\r\n"), std::string::npos);
            EXPECT_TRUE(bytes == wintest::ReadFileBytes(theirs))
                << ours << " differs from " << theirs;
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

// The report's panel keeps its options for the next report: "Paragraph" without notes
// shows so when the command runs again.
TEST_F(TavikViewExportsTest, TheReportPanelKeepsItsOptions) {
    TavikDoc* document = Open(DataFile("rich_matrix.nex"));
    ASSERT_NE(document, nullptr);
    const std::string output = folder.File("paragraph.rtf");
    auto dialog = [] { return FindDialog("Save Character Report As"); };
    auto panel = [&] { return FindWindowExA(dialog(), nullptr, "#32770", nullptr); };
    std::vector<std::string> seen;
    for (int round = 0; round < 2; ++round) {
        wintest::DialogAnswerer answerer;
        answerer.Ignore("Save Character Report As");
        TimedScript script;
        script.Step(
            [&] {
                return dialog() != nullptr && panel() != nullptr &&
                       GetDlgItem(panel(), IDC_REPORT_NOTES) != nullptr;
            },
            [&] {
                HWND options = panel();
                seen.push_back(
                    std::string("notes=") +
                    (IsDlgButtonChecked(options, IDC_REPORT_NOTES) ? "1" : "0") +
                    " list=" + (IsDlgButtonChecked(options, IDC_REPORT_LIST) ? "1" : "0"));
                CheckDlgButton(options, IDC_REPORT_NOTES, BST_UNCHECKED);
                CheckRadioButton(options, IDC_REPORT_LIST, IDC_REPORT_PARAGRAPH,
                                 IDC_REPORT_PARAGRAPH);
                SetDlgItemTextA(dialog(), wintest::kFileNameControl,
                                (output + std::to_string(round)).c_str());
                PostMessageA(dialog(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                             reinterpret_cast<LPARAM>(GetDlgItem(dialog(), IDOK)));
            });
        script.Start(10000, [&] { PostMessageA(dialog(), WM_COMMAND, IDCANCEL, 0); });
        SendMessageA(_hWndFrame, WM_COMMAND, IDM_CHARACTER_REPORT, 0);
        EXPECT_FALSE(script.GaveUp());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"notes=1 list=1", "notes=0 list=0"}));
    const std::string theirs = folder.File("theirs.rtf");
    ASSERT_EQ(RunConverter(Quoted(DataFile("rich_matrix.nex")) +
                           " -t rtf --layout paragraph --no-notes -o " + Quoted(theirs)),
              0);
    EXPECT_TRUE(wintest::ReadFileBytes(output + "0") == wintest::ReadFileBytes(theirs));
}

// The simple table with "One space" and column titles, and Hennig86 from a polymorphic
// matrix in the NONA form; Cancel in either option dialog writes nothing.
TEST_F(TavikViewExportsTest, OptionDialogsChooseTheFormOrCancel) {
    TavikDoc* document = Open(DataFile("rich_matrix.nex"));
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(document->GetNEXUSFile().GetData().HasPolymorphism());
    struct Case {
        int command;
        const char* caption;
        std::function<void(HWND)> choose;
        int button;
        const char* converter;
    } cases[] = {
        {IDM_EXPORT_TABLE, "Options for Simple Table",
         [](HWND d) {
             CheckDlgButton(d, IDC_TABLE_TITLES, BST_CHECKED);
             CheckRadioButton(d, IDC_TABLE_TAB, IDC_TABLE_SPACE, IDC_TABLE_SPACE);
         },
         IDOK, "-t table --separator blank"},
        {IDM_EXPORT_TABLE, "Options for Simple Table", [](HWND) {}, IDCANCEL, nullptr},
        {IDM_EXPORT_HENNIG, "Polymorphic Taxa Found",
         [](HWND d) {
             CheckRadioButton(d, IDC_POLYMORPHIC_HENNIG, IDC_POLYMORPHIC_NONA,
                              IDC_POLYMORPHIC_NONA);
         },
         IDOK, "-t hennig86"},
        {IDM_EXPORT_HENNIG, "Polymorphic Taxa Found", [](HWND) {}, IDCANCEL, nullptr},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        const std::string ours = folder.File("options" + std::to_string(round++) +
                                             (c.command == IDM_EXPORT_TABLE ? ".txt" : ".ss"));
        wintest::DialogAnswerer answerer;
        answerer.Ignore(c.caption);
        answerer.Expect(wintest::DialogAnswer{"", IDOK, wintest::kFileNameControl, ours});
        TimedScript script;
        script.Step([&] { return FindDialog(c.caption) != nullptr; },
                    [&] {
                        c.choose(FindDialog(c.caption));
                        PostClick(FindDialog(c.caption), c.button);
                    });
        script.Start(10000, [&] { PostClick(FindDialog(c.caption), IDCANCEL); });
        SendMessageA(_hWndFrame, WM_COMMAND, static_cast<WPARAM>(c.command), 0);
        EXPECT_FALSE(script.GaveUp());
        EXPECT_EQ(answerer.Unexpected(), 0) << answerer.Describe();
        if (c.converter == nullptr) {
            EXPECT_EQ(GetFileAttributesA(ours.c_str()), INVALID_FILE_ATTRIBUTES);
            continue;
        }
        const std::string theirs = ours + ".converted";
        ASSERT_EQ(RunConverter(Quoted(DataFile("rich_matrix.nex")) + " " + c.converter + " -o " +
                               Quoted(theirs)),
                  0);
        EXPECT_EQ(wintest::ReadFileBytes(ours), wintest::ReadFileBytes(theirs));
    }
}

// A name outside ASCII is written as given; a file another program holds open without
// sharing, and a folder that cannot be written, give the message naming the file and
// leave the old file as it was.
TEST_F(TavikViewExportsTest, NamesOutsideASCIIAndFailedWrites) {
    TavikDoc* document = Open(DataFile("rich_matrix.nex"));
    ASSERT_NE(document, nullptr);
    const std::string beetle = folder.File(
        "K\xe4"
        "fer.html");
    {
        wintest::DialogAnswerer answerer;
        Export(answerer, IDM_EXPORT_HTML, beetle);
        EXPECT_EQ(answerer.Unexpected(), 0) << answerer.Describe();
    }
    EXPECT_FALSE(wintest::ReadFileBytes(beetle).empty());
    WIN32_FIND_DATAA found{};
    HANDLE search = FindFirstFileA(folder.File("K*fer.html").c_str(), &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    FindClose(search);
    EXPECT_STREQ(found.cFileName,
                 "K\xe4"
                 "fer.html");

    const std::string held = folder.File("held.html");
    ASSERT_TRUE(wintest::WriteFileBytes(held, "old contents"));
    HANDLE holder = CreateFileA(held.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    {
        wintest::DialogAnswerer answerer;
        Export(answerer, IDM_EXPORT_HTML, held, {IDYES, IDOK});  // replace it?, the message
        const std::vector<wintest::SeenDialog>& seen = answerer.Seen();
        ASSERT_FALSE(seen.empty());
        EXPECT_NE(seen.back().text.find("Cannot write to file \"" + held +
                                        "\"\n(it may be in use by another application)"),
                  std::string::npos)
            << answerer.Describe();
    }
    CloseHandle(holder);
    EXPECT_EQ(wintest::ReadFileBytes(held), "old contents");

    const std::string locked = folder.File("locked");
    CreateDirectoryA(locked.c_str(), nullptr);
    const std::string inLocked = locked + "\\table.txt";
    ASSERT_TRUE(wintest::WriteFileBytes(inLocked, "old table"));
    SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_READONLY);
    const std::string probe = locked + "\\probe";
    if (wintest::WriteFileBytes(probe, "x")) {
        DeleteFileA(probe.c_str());
        SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_NORMAL);
        std::printf(
            "a read-only folder can still be written here (run as the superuser): "
            "that case is not checked\n");
        return;
    }
    {
        wintest::DialogAnswerer answerer;
        // Replace it?, the table's options, the message.
        Export(answerer, IDM_EXPORT_TABLE, inLocked, {IDYES, IDOK, IDOK});
        ASSERT_FALSE(answerer.Seen().empty());
        EXPECT_NE(answerer.Seen().back().text.find("Cannot write to file"), std::string::npos);
    }
    SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(wintest::ReadFileBytes(inLocked), "old table");
}

// A DELTA set without a notes file writes no notes file; two files of the same name are
// refused and the dialog goes on.
TEST_F(TavikViewExportsTest, DELTAFilesMustDifferAndNotesAreOptional) {
    TavikDoc* document = Open(DataFile("rich_matrix.nex"));
    ASSERT_NE(document, nullptr);
    const std::string stem = folder.File("set-");
    ASSERT_TRUE(ExportDELTA({stem + "chars", stem + "items", stem + "specs"}));
    for (const char* name : {"chars", "items", "specs"}) {
        EXPECT_FALSE(wintest::ReadFileBytes(stem + name).empty()) << name;
    }
    EXPECT_EQ(GetFileAttributesA((stem + "cnotes").c_str()), INVALID_FILE_ATTRIBUTES);

    wintest::DialogAnswerer answerer;
    answerer.Ignore("Export to DELTA");
    const std::string same = folder.File("same");
    for (const std::string& file : {same, folder.File("other-items"), same}) {
        answerer.Expect(wintest::DialogAnswer{"", IDOK, wintest::kFileNameControl, file});
    }
    answerer.Expect(IDOK);  // the refusal
    auto dialog = [] { return FindDialog("Export to DELTA"); };
    auto idle = [&] { return dialog() != nullptr && IsWindowEnabled(dialog()); };
    TimedScript script;
    script.Step(idle, [&] { PostClick(dialog(), IDC_DELTA_CHARS_OPEN); });
    script.Step(
        [&] { return idle() && IsWindowEnabled(GetDlgItem(dialog(), IDC_DELTA_ITEMS_OPEN)); },
        [&] { PostClick(dialog(), IDC_DELTA_ITEMS_OPEN); });
    script.Step(
        [&] { return idle() && IsWindowEnabled(GetDlgItem(dialog(), IDC_DELTA_SPECS_OPEN)); },
        [&] { PostClick(dialog(), IDC_DELTA_SPECS_OPEN); });
    script.Step([&] { return idle() && IsWindowEnabled(GetDlgItem(dialog(), IDOK)); },
                [&] { PostClick(dialog(), IDOK); });
    script.Step([&] { return idle() && answerer.Seen().size() == 4; },
                [&] { PostClick(dialog(), IDCANCEL); });
    script.Start(20000, [&] { PostClick(dialog(), IDCANCEL); });
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_EXPORT_DELTA, 0);
    EXPECT_FALSE(script.GaveUp());
    ASSERT_EQ(answerer.Seen().size(), 4u) << answerer.Describe();
    EXPECT_NE(answerer.Seen()[3].text.find("is given twice"), std::string::npos);
    EXPECT_EQ(GetFileAttributesA(same.c_str()), INVALID_FILE_ATTRIBUTES);
}

// The whole file named by a wide path, "" when it cannot be read.
std::string ReadWideFile(const std::wstring& path) {
    FileInput in;
    std::string reason;
    if (!in.Open(path, reason)) {
        return std::string();
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Exports and imports take any path Windows accepts: a Hennig86 file and a DELTA set with
// Japanese names, chosen in the wide save dialogs, are written byte for byte as under a
// plain name. Behind the dialogs, exports, the chosen files and the DELTA import's reading
// take the long-path form: in a folder whose path is longer than 300 characters the files
// are written, read back and imported with every taxon and character. (Wine's file dialogs
// cannot return a path longer than 260 characters, and its open dialog does not take a
// typed Japanese name, so those parts name the files directly.)
TEST_F(TavikViewExportsTest, ExportsAndImportsTakeAnyPathWindowsAccepts) {
    TavikDoc* document = Open(DataFile("rich_matrix.nex"));
    ASSERT_NE(document, nullptr);
    const Data& data = document->GetNEXUSFile().GetData();
    const int taxa = data.GetNumTaxa();
    const int characters = data.GetNumCharacters();
    const std::vector<int> options(data.HasPolymorphism() ? 1 : 0, IDOK);
    const std::wstring japanese = WidenAnsi(folder.Path().c_str()) + L"\\";

    const std::string plain = folder.File("plain.ss");
    const std::wstring hennig = japanese + L"\u7532\u866B.ss";
    {
        wintest::DialogAnswerer answerer;
        Export(answerer, IDM_EXPORT_HENNIG, plain, options);
        answerer.ExpectWide(wintest::DialogAnswer{"", IDOK, wintest::kFileNameControl, ""}, hennig);
        for (int button : options) {
            answerer.Expect(button);
        }
        SendMessageA(_hWndFrame, WM_COMMAND, IDM_EXPORT_HENNIG, 0);
        wintest::PumpFor(20);
        EXPECT_EQ(answerer.Unexpected(), 0) << answerer.Describe();
    }
    const std::string bytes = ReadWideFile(hennig);
    EXPECT_FALSE(bytes.empty());
    EXPECT_TRUE(bytes == wintest::ReadFileBytes(plain));

    const std::vector<std::wstring> delta = {japanese + L"\u7532chars", japanese + L"\u7532items",
                                             japanese + L"\u7532specs"};
    ASSERT_TRUE(RunDELTADialog("Export to DELTA", IDM_EXPORT_DELTA, delta));
    for (const std::wstring& file : delta) {
        EXPECT_FALSE(ReadWideFile(file).empty()) << AnsiOf(file);
    }

    std::wstring deep = WidenAnsi(folder.Path().c_str());
    for (int level = 0; level < 6; ++level) {
        deep += std::wstring(50, static_cast<wchar_t>(L'a' + level)) + L"\\";
        ASSERT_TRUE(CreateDirectoryW(FileSystemPath(deep).c_str(), nullptr));
    }
    ASSERT_GT(deep.size(), 300u);
    const std::wstring longHennig = deep + L"\u7532\u866B.ss";
    ASSERT_TRUE(WriteExportText(longHennig, bytes));
    EXPECT_TRUE(ReadWideFile(longHennig) == bytes);
    VFile chosen;
    chosen.SetFilePath(longHennig);
    EXPECT_EQ(chosen.GetSizeOfFile(), static_cast<int>(bytes.size()));
    std::istream* in = chosen.GetInputStream();
    ASSERT_NE(in, nullptr);
    EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(*in),
                            std::istreambuf_iterator<char>()) == bytes);
    chosen.Close();

    // The import reads the DELTA files it is given through the same wide functions.
    DELTAFile files[3];
    for (std::size_t k = 0; k < delta.size(); ++k) {
        const std::wstring longFile = deep + NameOfPath(delta[k]);
        ASSERT_TRUE(WriteExportText(longFile, ReadWideFile(delta[k])));
        FileInput input;
        std::string reason;
        ASSERT_TRUE(input.Open(longFile, reason)) << reason;
        ReadDELTAFile(input, AnsiOf(longFile).c_str(), files[k]);
    }
    NEXUSReaderFile read;
    ASSERT_EQ(LoadDELTA(read, files[0], files[1], files[2], nullptr), 0);
    EXPECT_EQ(read.GetData().GetNumTaxa(), taxa);
    EXPECT_EQ(read.GetData().GetNumCharacters(), characters);
    document->SetModified(0);
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_CLOSE, 0);
    wintest::PumpFor(20);
}

}  // namespace
