/*
 * Checks that the kind of a matrix file can be told from its first words and that the same stream
 * can then be read from its start, even when it cannot seek. A ForwardOnly buffer holds the text,
 * an InputHead stands in front of it, and an istream reads through the head. The order is
 * ReadInputKind, then Rewind, then a loader on the same istream.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <sstream>
#include <string>

#include "formats/Hennig86.h"
#include "formats/InputHead.h"
#include "tests/TestSupport.h"

namespace {

// A stream buffer that cannot seek, as a pipe's.
class ForwardOnly : public std::streambuf {
  public:
    // The get area is the whole text at once. Seeking is left to std::streambuf, whose own
    // functions report failure, so tellg and seekg on this source fail.
    explicit ForwardOnly(const std::string& text) : kept(text) {
        setg(&kept[0], &kept[0], &kept[0] + kept.size());
    }

  private:
    std::string kept;
};

std::string ReadAll(std::istream& in) {
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(InputHead, TellsTheKindByTheFirstWords) {
    const struct {
        std::string text;
        InputKind kind;
    } cases[] = {
        {"#NEXUS\nBEGIN TAXA;", InputKind::kNEXUS},
        {"\xEF\xBB\xBF[written by hand] #nexus", InputKind::kNEXUS},
        {"XREAD\n2 1", InputKind::kHennig86},
        {"nstates 8;\nnstates nogaps;\nxread\n10 5", InputKind::kTNT},
        {"piwe=; mxr 100 ; nsta 8 ; xread 4 3", InputKind::kTNT},
        {"taxname +100 ; taxonomy=; xread", InputKind::kTNT},
        {"nstates of a text that is no matrix", InputKind::kOther},
        {"nstates 8; hello; xread", InputKind::kOther},
        {"Report 2;", InputKind::kOther},
        {"", InputKind::kOther},
        {std::string(100000, '\0'), InputKind::kOther},
        {"\xEF\xBB#NEXUS", InputKind::kOther},
    };
    for (const auto& c : cases) {
        // The trace is cut to 40 characters, as one case is 100000 zero bytes.
        SCOPED_TRACE(c.text.substr(0, 40));
        std::istringstream in(c.text);
        EXPECT_EQ(ReadInputKind(in), c.kind);
    }
}

// The head is given twice, then the rest of the source follows unchanged; a source read
// past the kept head cannot go back.
TEST(InputHead, GivesTheHeadAgainAndThenTheRest) {
    std::string text = "#NEXUS\n";
    // Each bracket holds its own offset, so a lost, repeated or misplaced piece shows in the
    // comparison; the length takes the read well past the kept head.
    while (text.size() < 3 * InputHead::kKept) {
        text += "[" + std::to_string(text.size()) + "]\n";
    }
    ForwardOnly source(text);
    InputHead head(&source);
    std::istream in(&head);
    EXPECT_EQ(ReadInputKind(in), InputKind::kNEXUS);
    ASSERT_TRUE(head.Rewind());
    EXPECT_FALSE(head.Rewind());
    // ReadAll takes its bytes straight from the buffer, so flags that ReadInputKind left on the
    // stream do not matter here.
    EXPECT_EQ(ReadAll(in), text);

    ForwardOnly longSource(text);
    InputHead longHead(&longSource);
    std::istream longIn(&longHead);
    // One byte more than the head keeps is enough to make Rewind refuse.
    std::string first(InputHead::kKept + 1, '\0');
    longIn.read(&first[0], static_cast<std::streamsize>(first.size()));
    EXPECT_FALSE(longHead.Rewind());
}

// Read through a stream that cannot seek, a file gives the same matrix and kept blocks as
// from one that can, and so does a Hennig86 file.
TEST(InputHead, ReadersTakeTheStreamAsItComes) {
    const std::string nexus =
        "#NEXUS\n[before]\nBEGIN TAXA; DIMENSIONS NTAX=2; TAXLABELS a b; END;\n"
        "[a comment before a kept block]\nBEGIN TREES; TREE t = (a,b); END;\n";
    NEXUSReaderFile direct;
    NEXUSReaderFile piped;
    CapturedLog log;
    ASSERT_EQ(LoadText(direct, nexus), 0);
    ForwardOnly source(nexus);
    InputHead head(&source);
    std::istream in(&head);
    ASSERT_EQ(ReadInputKind(in), InputKind::kNEXUS);
    ASSERT_TRUE(head.Rewind());
    // Rewind works on the buffer and does not reach the flags of the istream: an end of file met
    // while telling the kind would stop the loader without clear().
    in.clear();
    ASSERT_EQ(LoadNEXUS(piped, in, "pipe"), 0) << log.Text();
    ASSERT_EQ(piped.GetKeptBlocks().size(), 1u);
    EXPECT_EQ(piped.GetKeptBlocks()[0].text, direct.GetKeptBlocks()[0].text);
    EXPECT_EQ(piped.GetKeptBlocks()[0].text.rfind("[a comment before a kept block]", 0), 0u);

    ForwardOnly hennig("nstates 8;\nxread\n2 2\na 01\nb 10\n;\n");
    InputHead hennigHead(&hennig);
    std::istream hennigIn(&hennigHead);
    ASSERT_EQ(ReadInputKind(hennigIn), InputKind::kTNT);
    ASSERT_TRUE(hennigHead.Rewind());
    hennigIn.clear();
    NEXUSReaderFile imported;
    ASSERT_EQ(LoadHennig86(imported, hennigIn, "pipe"), 0);
    EXPECT_EQ(imported.GetData().GetNumTaxa(), 2);
}
