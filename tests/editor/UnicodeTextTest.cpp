// Window tests of names and notes in UTF-8: a file whose text is UTF-8 shows its texts
// whole in the dialogs, lists and row labels, takes edited text back as UTF-8 and saves
// every untouched text byte for byte; a file in the ANSI code page stays as it was.
#include <string>

#include "EditorTestSupport.h"
#include "framework/ButtonRow.h"
#include "framework/ModelText.h"
#include "nexus/NEXUSReaderFile.h"
#include "resources/resource.h"

namespace {

std::wstring WideText(HWND dialog, int id) {
    HWND control = GetDlgItem(dialog, id);
    const int length = GetWindowTextLengthW(control);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(control, &text[0], length + 1);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

std::wstring WideLine(HWND dialog, int id, int line) {
    HWND list = GetDlgItem(dialog, id);
    const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(line), 0);
    std::wstring text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, L'\0');
    SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(&text[0]));
    text.resize(static_cast<std::size_t>(length > 0 ? length : 0));
    return text;
}

// Puts wide text into an edit as typing does (marked modified, its change notified).
void TypeWide(HWND dialog, int id, const std::wstring& text) {
    HWND edit = GetDlgItem(dialog, id);
    SetWindowTextW(edit, text.c_str());
    SendMessageW(edit, EM_SETMODIFY, TRUE, 0);
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, EN_CHANGE), reinterpret_cast<LPARAM>(edit));
}

class UnicodeTextTest : public EditorFixture {
  protected:
    void Open(const char* name) {
        path = CopyDataFile(folder, name);
        MoveWindow(_hWndFrame, 0, 0, 1000, 800, TRUE);
        document = OpenMatrix(path);
        ASSERT_NE(document, nullptr) << LogText();
        view = document->GetView();
        wintest::PumpFor(30);
    }

    Data& Matrix() { return document->GetNEXUSFile().GetData(); }

    // Opens the Taxa dialog on the first taxon, runs `act` on it and presses `button`.
    void InTaxaDialog(std::function<void(HWND)> act, int button) {
        TimedScript script;
        script.Step(
            [] {
                HWND dialog = FindDialog("Taxa");
                return dialog != nullptr && IsWindowVisible(dialog) && IsWindowEnabled(dialog);
            },
            [act, button] {
                HWND dialog = FindDialog("Taxa");
                act(dialog);
                PostClick(dialog, button);
            });
        script.Start(10000, [] { PostClick(FindDialog("Taxa"), IDCANCEL); });
        wintest::DialogAnswerer answerer;
        answerer.Ignore("Taxa");
        SendMessageA(_hWndFrame, WM_COMMAND, IDM_TAXA, 0);
        wintest::PumpUntil([&] { return script.Finished(); }, 10000);
        wintest::PumpFor(20);
        EXPECT_FALSE(script.GaveUp());
        EXPECT_EQ(answerer.Unexpected(), 0) << answerer.Describe();
    }

    wintest::TemporaryFolder folder;
    std::string path;
    TavikDoc* document = nullptr;
    TavikView* view = nullptr;
};

}  // namespace

TEST_F(UnicodeTextTest, AUtf8FileShowsItsNamesAndNotesWhole) {
    Open("utf8_names.nex");
    EXPECT_TRUE(document->IsUtf8Text());
    EXPECT_TRUE(ModelTextIsUtf8());
    ClickCell(view, 0, 0);
    wintest::SaveWindowPng(view->GetHandle(), "view-utf8-names.png");
    std::wstring name;
    std::wstring notes;
    std::wstring second;
    std::wstring third;
    InTaxaDialog(
        [&](HWND dialog) {
            name = WideText(dialog, IDC_TAXON_NAME);
            notes = WideText(dialog, IDC_TAXON_NOTES);
            wintest::SaveWindowPng(dialog, "dialog-taxa-utf8.png");
            second = WideLine(dialog, IDC_TAXON_LIST, 1);
            third = WideLine(dialog, IDC_TAXON_LIST, 2);
        },
        IDCANCEL);
    EXPECT_EQ(name, L"Ort\u00ed");
    EXPECT_EQ(notes, L"Se\u00f1or Ort\u00ed\u2019s note");
    EXPECT_NE(second.find(L"\u201cQuoted\u201d"), std::wstring::npos);
    // A character beyond 16 bits reaches the list as its surrogate pair.
    EXPECT_NE(third.find(L"Math \xd835\xdd38"), std::wstring::npos);
    EXPECT_EQ(document->GetModified(), 0);
}

// An edited name goes back as UTF-8; the save keeps every other text's bytes.
TEST_F(UnicodeTextTest, AnEditedNameIsStoredAndSavedAsUtf8) {
    Open("utf8_names.nex");
    InTaxaDialog([](HWND dialog) { TypeWide(dialog, IDC_TAXON_NAME, L"Ort\u00edz \u2713"); }, IDOK);
    EXPECT_STREQ(Matrix().GetIthTaxonName(0), "Ort\xC3\xADz \xE2\x9C\x93");
    SendMessageA(_hWndFrame, WM_COMMAND, IDM_SAVE, 0);
    wintest::PumpFor(20);
    const std::string saved = wintest::ReadFileBytes(path);
    for (const char* bytes : {"'Ort\xC3\xADz \xE2\x9C\x93'", "'\xE2\x80\x9CQuoted\xE2\x80\x9D'",
                              "'Math \xF0\x9D\x94\xB8'",
                              "'gr\xC3\xB6\xC3\x9F"
                              "e'",
                              "'gro\xC3\x9F'", "'Se\xC3\xB1or Ort\xC3\xAD\xE2\x80\x99s note'"}) {
        EXPECT_NE(saved.find(bytes), std::string::npos) << bytes;
    }
}

// A long UTF-8 row label is cut between characters, with the ellipsis in UTF-8.
TEST_F(UnicodeTextTest, ALongUtf8RowLabelIsCutBetweenCharacters) {
    Open("utf8_names.nex");
    std::string longName;
    for (int k = 0; k < 20; ++k) {
        longName += "\xC3\xAD";  // 40 bytes of two-byte characters
    }
    Matrix().GetIthTaxon(0)->SetName(longName.c_str());
    const std::string shown = view->GetRowButtons()->GetLabelText(0);
    EXPECT_EQ(shown, longName.substr(0, 30) + "\xE2\x80\xA6");
}

TEST_F(UnicodeTextTest, AnAnsiFileStaysAsItWas) {
    Open("ansi_names.nex");
    EXPECT_FALSE(document->IsUtf8Text());
    EXPECT_FALSE(ModelTextIsUtf8());
    std::string name;
    InTaxaDialog(
        [&](HWND dialog) {
            char text[64] = "";
            GetDlgItemTextA(dialog, IDC_TAXON_NAME, text, sizeof text);
            name = text;
            HWND edit = GetDlgItem(dialog, IDC_TAXON_NAME);
            SetWindowTextA(edit, "Ort\xEDn");
            SendMessageA(edit, EM_SETMODIFY, TRUE, 0);
            PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_TAXON_NAME, EN_CHANGE),
                         reinterpret_cast<LPARAM>(edit));
        },
        IDOK);
    EXPECT_EQ(name, "Ort\xED");
    EXPECT_STREQ(Matrix().GetIthTaxonName(0), "Ort\xEDn");
}
