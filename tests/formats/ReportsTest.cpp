/*
 * Checks the three readable reports of a matrix: the HTML page, the rich text character report in
 * its two layouts, and the plain table. Each test builds a small matrix, sends the report to a
 * string stream through Data, and compares either the whole text or telling pieces of it. The rich
 * text tests that compare whole reports share kRTFHead as the opening. Tests that look for pieces
 * also check that something is absent, such as raw markup or notes that were not asked for. The
 * web page address is a program-wide setting, so the test that sets it also clears it.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "formats/ProgramInfo.h"
#include "formats/Reports.h"
#include "tests/TestSupport.h"
#include "tests/formats/FormatsTestSupport.h"

namespace {

// Two taxa and two characters with notes, pictures and every kind of cell.
void BuildReportMatrix(NEXUSReaderFile& file) {
    BuildMatrix(file,
                {{"wing_colour", Character::kUnordered, {"red", "dark_blue"}},
                 {nullptr, Character::kOrdered, {}}},
                {"Homo_sapiens", "Pan"});
    Data& data = file.GetData();
    data.GetIthTaxon(0)->SetPicture("a.gif");
    data.GetIthTaxon(0)->SetComment("Seen_in 1990");
    Character* wings = data.GetIthCharacter(0);
    wings->SetPicture("w.jpg");
    wings->SetComment("Colour of the fore_wing");
    wings->GetIthState(1)->SetComment("rare");
    // The number is a set of bits, one for each state: 2 is state 1 alone, and 3 is states 0 and 1
    // together. Cell (0, 1) is left as built, so the matrix also has a missing cell.
    SetCell(data, 0, 0, 2);
    data.SetAttributeComment(0, 0, "checked");
    SetCell(data, 1, 0, 3, Attribute::kStateSet, Attribute::kPolymorphic);
    SetCell(data, 1, 1, kMissingOrGap, Attribute::kInapplicable);
}

std::string HTMLText(const Data& data) {
    std::ostringstream out;
    data.WriteHTML(out, "ignored.html");
    return out.str();
}

std::string RTFText(const Data& data, bool notes, int layout) {
    std::ostringstream out;
    data.WriteCharacterReport(out, notes, layout);
    return out.str();
}

// The opening that comes before the first character. A matrix without characters gives exactly
// this followed by the closing "\par }", so a change to the header has to be made here as well.
const char kRTFHead[] =
    "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\froman Times New Roman;}}\n"
    "{\\colortbl\\red0\\green0\\blue0;}\nCharacters\\par \n\\par \n";

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

TEST(Reports, PrettyStringShowsUnderscoresAsBlanks) {
    std::ostringstream out;
    // Both calls write to the same stream, so the one comparison also proves that null adds
    // nothing. The final underscore becomes a blank too and is not trimmed.
    PrettyString("Homo_sapiens_", out);
    PrettyString(nullptr, out);
    EXPECT_EQ(out.str(), "Homo sapiens ");
}

TEST(Reports, WritesTheHTMLPage) {
    NEXUSReaderFile file;
    BuildReportMatrix(file);
    SetProgramWebPage("https://tavik.example/");
    std::string html = HTMLText(file.GetData());
    // The address is cleared as soon as the page is made, before any comparison, so that it does
    // not reach other tests.
    SetProgramWebPage(nullptr);
    EXPECT_EQ(html, ReadFileText(TestDataPath("report_example.html")));
    // The blanks shown for underscores belong to the page only; writing it must leave the name in
    // the matrix as it was.
    EXPECT_STREQ(file.GetData().GetIthCharacter(0)->GetName(), "wing_colour");
}

TEST(Reports, EscapesMarkupInTheHTMLPage) {
    NEXUSReaderFile file;
    BuildMatrix(file, {{"<b>", Character::kUnordered, {"x & y"}}}, {"<script>", "a & b"});
    Data& data = file.GetData();
    // The quotes in this name would end the HREF value early and turn the rest into an attribute.
    // Written as &quot; they stay part of the value.
    data.GetIthTaxon(0)->SetPicture("x\".gif\" onMouseOver=\"alert(1)");
    // Browsers drop leading blanks and tabs inside a link address and ignore the case of its
    // scheme, so this would be taken as a script. The "./" expected in front makes it a relative
    // file name.
    data.GetIthTaxon(1)->SetPicture(" Java\tScript:alert(1)");
    data.GetIthTaxon(1)->SetComment("1 < 2");
    std::string html = HTMLText(data);
    EXPECT_FALSE(Contains(html, "<script>"));
    EXPECT_FALSE(Contains(html, "<b>"));
    EXPECT_TRUE(Contains(html, "<LI>&lt;b&gt;<BR>\n     0 x &amp; y<BR>\n</LI>\n"));
    EXPECT_TRUE(Contains(html,
                         "<A HREF =\"x&quot;.gif&quot; onMouseOver=&quot;alert(1)\" "
                         "onClick=\"popDef()\" TARGET=\"picWindow\">&lt;script&gt;</A>\n"));
    EXPECT_TRUE(Contains(html, "<A HREF =\"./ Java\tScript:alert(1)\""));
    EXPECT_TRUE(Contains(html, "<B>Comment: </B>1 &lt; 2</UL>\n"));
    EXPECT_TRUE(Contains(html, "TARGET=\"picWindow\">a &amp; b</A></TD>\n"));
}

TEST(Reports, WritesTheCharacterReportInTheListLayout) {
    NEXUSReaderFile file;
    BuildReportMatrix(file);
    // Names get a capital first letter and blanks for underscores, and a note stands in italics on
    // its own line below what it describes. The second character has neither name, states nor
    // note, and shrinks to its number.
    EXPECT_EQ(RTFText(file.GetData(), true, kReportList),
              std::string(kRTFHead) +
                  "\\b 1.\\plain\\f0\\fs24 \\tab \\pard\\li720\\fi-720\\plain\\f0\\fs24 "
                  "\\b Wing colour: \\plain\\f0\\fs24 "
                  "\\par \n\\tab \\i Colour of the fore wing\\plain\\f0\\fs24 "
                  "\\par \n\\pard\\plain \\fi-720\\li1440\\nowidctlpar\\widctlpar\\adjustright "
                  "\\fs24\\lang2057\\cgrid \n"
                  "0.\\tab red\\par \n1.\\tab dark blue"
                  "\\par \n\\tab \\i rare\\plain\\f0\\fs24 "
                  "\\par \n\\pard \\nowidctlpar\\widctlpar\\adjustright \n"
                  "\\par \n"
                  "\\b 2.\\plain\\f0\\fs24 \\tab \\par \n"
                  "\\par }\n");
    std::string withoutNotes = RTFText(file.GetData(), false, kReportList);
    // The search uses the form the report prints, with a blank. Looking for "fore_wing" would
    // succeed even if the note were still there.
    EXPECT_FALSE(Contains(withoutNotes, "fore wing"));
    EXPECT_FALSE(Contains(withoutNotes, "rare"));
}

TEST(Reports, WritesTheCharacterReportInTheParagraphLayout) {
    NEXUSReaderFile file;
    BuildMatrix(file,
                {{"wing_colour", Character::kUnordered, {"red"}},
                 {"size", Character::kUnordered, {"small", "large"}},
                 {"tail", Character::kUnordered, {}}},
                {"t"});
    Data& data = file.GetData();
    // This note has no full stop and the next one has; the report adds one only where it is
    // lacking. The state note "(rare)" follows its state's name as it stands, before the mark that
    // closes the entry: ";" between states and "." after the last.
    data.GetIthCharacter(0)->SetComment("Measured in adults");
    data.GetIthCharacter(2)->SetComment("Ends here.");
    data.GetIthCharacter(1)->GetIthState(1)->SetComment("(rare)");
    std::string rtf = RTFText(data, true, kReportParagraph);
    EXPECT_TRUE(Contains(rtf,
                         "1.\\tab \\pard\\li720\\fi-720\\plain\\f0\\fs24 \\i Wing colour"
                         "\\plain\\f0\\fs24 :\\b  (0) \\plain\\f0\\fs24 red.\\par \n"
                         "\\plain \\fi360\\li0\\nowidctlpar\\widctlpar\\adjustright "
                         "\\fs24\\lang2057\\cgrid Measured in adults.\\par \n"));
    EXPECT_TRUE(Contains(rtf,
                         "2.\\tab \\pard\\li720\\fi-720\\plain\\f0\\fs24 \\i Size"
                         "\\plain\\f0\\fs24 :\\b  (0) \\plain\\f0\\fs24 small;"
                         "\\b  (1) \\plain\\f0\\fs24 large (rare).\\par \n"));
    EXPECT_TRUE(Contains(rtf, "\\cgrid Ends here.\\par \n"));
    EXPECT_FALSE(Contains(RTFText(data, false, kReportParagraph), "adults"));
}

TEST(Reports, EscapesRichTextControlCharacters) {
    NEXUSReaderFile file;
    BuildMatrix(file, {{"a{b}", Character::kUnordered, {"c:\\path"}}}, {"t"});
    // Bytes above ASCII are written as \' and two hex digits, so 0xE9 becomes \'e9. Braces and
    // backslashes carry meaning in rich text and get a backslash in front.
    file.GetData().GetIthCharacter(0)->SetComment("caf\xe9 \xa4");
    std::string rtf = RTFText(file.GetData(), true, kReportList);
    EXPECT_TRUE(Contains(rtf, "\\b A\\{b\\}: "));
    EXPECT_TRUE(Contains(rtf, "0.\\tab c:\\\\path"));
    EXPECT_TRUE(Contains(rtf, "\\i caf\\'e9 \\'a4\\plain"));
}

TEST(Reports, WritesOnlyTheFrameForAMatrixWithoutCharacters) {
    // With no characters the report must still open and close its outer group, so that the result
    // remains a complete rich text document.
    Data data;
    EXPECT_EQ(RTFText(data, true, kReportList), std::string(kRTFHead) + "\\par }\n");
}

TEST(Reports, WritesThePlainTable) {
    NEXUSReaderFile file;
    BuildMatrix(file,
                {{"a", Character::kUnordered, {"x", "y"}},
                 {"b", Character::kUnordered, {"x"}},
                 {"c", Character::kUnordered, {"x", "y"}}},
                {"A", "B c"});
    Data& data = file.GetData();
    SetCell(data, 0, 0, 1);
    // The table has no form for several states in a cell: this set of states 0 and 1 comes out as
    // "?", like the unset cell beside it and the removed one in the second row.
    SetCell(data, 0, 2, 3, Attribute::kStateSet, Attribute::kPolymorphic);
    SetCell(data, 1, 0, 2);
    SetCell(data, 1, 1, kMissingOrGap, Attribute::kInapplicable);
    data.GetIthTaxon(1)->SetAttribute(2, nullptr);
    std::ostringstream blank;
    data.WriteText(blank, ' ', true);
    // The last argument turns the line of character numbers on. That line starts with the
    // separator to leave room for the names, and each row of cells ends with one. Names are not
    // quoted, so "B c" looks like two columns when the separator is a blank.
    EXPECT_EQ(blank.str(), " 1 2 3\nA 0 ? ? \nB c 1 - ? \n");
    std::ostringstream tab;
    data.WriteText(tab, '\t', false);
    EXPECT_EQ(tab.str(), "A\t0\t?\t?\t\nB c\t1\t-\t?\t\n");
}
