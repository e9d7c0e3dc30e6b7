#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "nexus/ErrorMessages.h"
#include "nexus/Scanner.h"

namespace {

struct Token {
    int kind;
    std::string text;
    bool operator==(const Token& other) const { return kind == other.kind && text == other.text; }
};

// Lets a failed comparison print tokens in the form used in the table, as {kind, "text"}.
std::ostream& operator<<(std::ostream& out, const Token& token) {
    return out << "{" << token.kind << ", \"" << token.text << "\"}";
}

// Every token of `text` up to the end of input.
std::vector<Token> Tokens(const std::string& text) {
    std::istringstream in(text);
    Scanner scanner;
    scanner.SetInput(in);
    std::vector<Token> tokens;
    // Only the end of input stops the loop. A bad token is recorded like the others, which shows
    // where scanning goes on after it.
    while (scanner.GetToken(0) != Scanner::kEnd) {
        tokens.push_back({scanner.GetKind(), scanner.GetTokenText()});
    }
    return tokens;
}

constexpr int W = Scanner::kWord;
constexpr int N = Scanner::kNumber;
constexpr int B = Scanner::kBadToken;

// A bad token holds just the character at which it went wrong: "1e+5" gives + and then the number
// 5, and an unclosed quote gives its last character. A comment ends at the first closing bracket,
// so in "[a [b] c]" the c and the last bracket are read as tokens. A bracket with a backslash
// takes four characters in both rows: "[\i]" goes whole, while "[\bold]" leaves "ld" and a
// bracket.
TEST(Scanner, SplitsTokens) {
    struct Case {
        const char* text;
        std::vector<Token> tokens;
    } cases[] = {
        {"'it''s'", {{W, "it's"}}},
        {"'a b' c", {{W, "a b"}, {W, "c"}}},
        {"'a\nb'", {{W, "ab"}}},
        {"'runs to the end", {{B, "d"}}},
        {"abc'def'", {{B, "'"}, {W, "def"}}},
        {"1-10", {{N, "1"}, {Scanner::kMinus, "-"}, {N, "10"}}},
        {"-5", {{Scanner::kMinus, "-"}, {N, "5"}}},
        {"1e+5", {{B, "+"}, {N, "5"}}},
        {"12 0.5 1. 2e3 2E-3", {{N, "12"}, {N, "0.5"}, {N, "1."}, {N, "2e3"}, {N, "2E-3"}}},
        {"1.5-3", {{B, "-"}, {N, "3"}}},
        {"3rd", {{B, "r"}, {W, "d"}}},
        {"12;", {{N, "12"}, {Scanner::kSemicolon, ";"}}},
        {"#NEXUS begin", {{W, "#NEXUS"}, {W, "begin"}}},
        {"a_b.c?&<>~", {{W, "a_b.c?&<>~"}}},
        {"( ) = , * : ] { } \\ ` + \" /",
         {{5, "("},
          {6, ")"},
          {7, "="},
          {9, ","},
          {10, "*"},
          {11, ":"},
          {12, "]"},
          {12, "{"},
          {12, "}"},
          {12, "\\"},
          {12, "`"},
          {12, "+"},
          {15, "\""},
          {17, "/"}}},
        {"[comment] x [] y", {{W, "x"}, {W, "y"}}},
        {"[a [b] c]", {{W, "c"}, {12, "]"}}},
        {"[\\i]x", {{W, "x"}}},
        {"[\\bold]", {{W, "ld"}, {12, "]"}}},
        {"  \n\t[only a comment]\r\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Tokens(c.text), c.tokens);
    }
}

TEST(Scanner, KeepsTheLastOutputCommentOnce) {
    // The second comment replaces the first. Its carriage return is dropped and its line feed
    // kept.
    std::istringstream in("[!first] [!a\r\nnote] word");
    Scanner scanner;
    scanner.SetInput(in);
    scanner.GetToken(0);
    EXPECT_STREQ(scanner.GetTokenText(), "word");
    OwnedText comment = scanner.GetComments();
    EXPECT_STREQ(comment.Get(), "a\nnote");
    // The first call handed the text over, so nothing is left for a second.
    EXPECT_TRUE(scanner.GetComments().IsNull());
}

TEST(Scanner, ReadsWordsNumbersAndCommentsOfAnyLength) {
    std::string plain(100000, 'w');
    std::string quoted(5000, 'q');
    quoted[2500] = ' ';
    std::string digits(3000, '7');
    // Of the three quotes after the long text, the first two stand for one quote inside the word
    // and the third closes it.
    std::vector<Token> tokens = Tokens(plain + " '" + quoted + "''' " + digits + " ;");
    ASSERT_EQ(tokens.size(), 4u);
    EXPECT_EQ(tokens[0].text, plain);
    EXPECT_EQ(tokens[1].text, quoted + "'");
    EXPECT_EQ(tokens[2].kind, Scanner::kNumber);
    EXPECT_EQ(tokens[2].text, digits);
    EXPECT_EQ(tokens[3].kind, Scanner::kSemicolon);

    std::string note(100000, 'c');
    note[50000] = '\n';
    std::istringstream in("[!" + note + "] x");
    Scanner scanner;
    scanner.SetInput(in);
    scanner.GetToken(0);
    EXPECT_STREQ(scanner.GetTokenText(), "x");
    EXPECT_EQ(std::string(scanner.GetComments().Get()), note);
}

TEST(Scanner, CountsPositionAndLines) {
    std::istringstream in("ab\n  cd;\r\n'q' 5 x");
    Scanner scanner;
    scanner.SetInput(in);
    scanner.GetToken(0);
    EXPECT_EQ(scanner.GetPosition(), 2);
    scanner.GetToken(0);  // cd: a line feed counts two
    // 2 for ab, 2 for the line feed, 2 blanks and 2 for cd make 8.
    EXPECT_EQ(scanner.GetPosition(), 8);
    EXPECT_EQ(scanner.GetTokenLine(), 2);
    EXPECT_EQ(scanner.GetTokenColumn(), 3);
    scanner.GetToken(0);  // ;
    scanner.GetToken(0);  // 'q': carriage return counts none
    // From 8: the semicolon makes 9, the line feed 11, and 'q' with both its quotes 14.
    EXPECT_EQ(scanner.GetPosition(), 14);
    EXPECT_EQ(scanner.GetTokenLine(), 3);
    scanner.GetToken(0);  // 5 and the blank that ends it, which is not counted
    EXPECT_EQ(scanner.GetPosition(), 16);
    scanner.GetToken(0);
    EXPECT_EQ(scanner.GetTokenColumn(), 7);
}

// Line feeds, CR LF pairs and carriage returns alone each end one line, also mixed in one
// text, and a line end inside a quoted word or a comment counts as well.
TEST(Scanner, CountsLinesOfEveryLineEnd) {
    struct Case {
        const char* text;
        int line;
        int column;
    };
    const Case cases[] = {
        {"a\nb\n  last", 3, 3},     {"a\r\nb\r\n  last", 3, 3},    {"a\rb\r  last", 3, 3},
        {"a\r\rb\n\r\nlast", 5, 1}, {"'x\ry' [c\r\n] last", 3, 3}, {"\r\n\n\rlast", 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::istringstream in(c.text);
        Scanner scanner;
        scanner.SetInput(in);
        while (scanner.GetToken(0) != Scanner::kEnd &&
               std::string(scanner.GetTokenText()) != "last") {
        }
        EXPECT_STREQ(scanner.GetTokenText(), "last");
        EXPECT_EQ(scanner.GetTokenLine(), c.line);
        EXPECT_EQ(scanner.GetTokenColumn(), c.column);
    }
}

TEST(Scanner, PassesOverAByteOrderMark) {
    const struct {
        const char* text;
        bool passed;
        const char* first;
    } cases[] = {
        {"\xEF\xBB\xBF#NEXUS x", true, "#NEXUS"}, {"#NEXUS x", true, "#NEXUS"},    {"", true, ""},
        {"\xEF\xBB#NEXUS", false, "#NEXUS"},      {"\xEF#NEXUS", false, "#NEXUS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::istringstream in(c.text);
        Scanner scanner;
        scanner.SetInput(in);
        EXPECT_EQ(scanner.PassOverByteOrderMark(), c.passed);
        scanner.GetToken(0);
        EXPECT_STREQ(scanner.GetTokenText(), c.first);
        EXPECT_EQ(scanner.GetTokenColumn(), 1);
    }
}

// Under a token limit a word or an output comment keeps at most that many characters, a
// longer number is a bad token, and reading stops there; without a limit every token is
// whole.
TEST(Scanner, KeepsAtMostTheTokenLimit) {
    const std::string word(1000, 'w');
    const struct {
        std::string text;
        int kind;
        std::size_t length;
    } cases[] = {{word, W, 16}, {std::string(1000, '7'), B, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 2));
        std::istringstream in(c.text + " next");
        Scanner scanner;
        scanner.SetInput(in);
        scanner.SetTokenLimit(16);
        EXPECT_EQ(scanner.GetToken(0), c.kind);
        EXPECT_EQ(scanner.GetTokenLength(), c.length);
        scanner.SetTokenLimit(0);
        scanner.GetToken(0);
        EXPECT_EQ(scanner.GetTokenLength(), 984u);
    }
    std::istringstream in("[!" + word + "] x");
    Scanner scanner;
    scanner.SetInput(in);
    scanner.SetTokenLimit(16);
    scanner.GetToken(0);
    EXPECT_STREQ(scanner.GetTokenText(), "x");
    EXPECT_EQ(std::string(scanner.GetComments().Get()), word.substr(0, 16));
}

// A stream buffer that cannot seek, as a pipe's.
class ForwardOnly : public std::streambuf {
  public:
    explicit ForwardOnly(const std::string& text) : kept(text) {
        setg(&kept[0], &kept[0], &kept[0] + kept.size());
    }

  private:
    std::string kept;
};

// The recorded text is what the input held, whether the input can seek (read again when
// asked for) or not (kept as read); from one that cannot, a lead of blanks and comments
// longer than the limit is left out whole and its size told.
TEST(Scanner, RecordsTheTextAsItStood) {
    const std::string lead = "\r\n[a comment]\n ";
    const std::string block = "BEGIN TREES;\r\n  TREE t = (a,'b c');\nEND;";
    const std::string text = "#NEXUS" + lead + block + "\nrest";
    for (bool seekable : {true, false}) {
        SCOPED_TRACE(seekable);
        std::istringstream file(text);
        ForwardOnly pipe(text);
        std::istream piped(&pipe);
        Scanner scanner;
        scanner.SetInput(seekable ? static_cast<std::istream&>(file) : piped);
        scanner.GetToken(0);
        scanner.StartRecording();
        while (scanner.GetToken(0) != Scanner::kEnd &&
               std::string(scanner.GetTokenText()) != "END") {
        }
        scanner.GetToken(0);
        EXPECT_EQ(scanner.GetRecorded(), lead + block);  // asked while recording
        scanner.StopRecording();
        scanner.GetToken(0);
        EXPECT_STREQ(scanner.GetTokenText(), "rest");
        EXPECT_EQ(scanner.GetRecorded(), lead + block);
        EXPECT_EQ(scanner.GetDroppedLeadBytes(), 0);
    }
    const std::string longLead = "[" + std::string(Scanner::kRecordedLeadLimit, 'c') + "]\n";
    ForwardOnly pipe(longLead + block);
    std::istream piped(&pipe);
    Scanner scanner;
    scanner.SetInput(piped);
    scanner.StartRecording();
    while (scanner.GetToken(0) != Scanner::kEnd) {
    }
    scanner.StopRecording();
    EXPECT_EQ(scanner.GetRecorded(), block);
    EXPECT_EQ(scanner.GetDroppedLeadBytes(), static_cast<long long>(longLead.size()));
}

TEST(Scanner, ConvertsNumbers) {
    std::istringstream in("2.5e1");
    Scanner scanner;
    scanner.SetInput(in);
    scanner.GetToken(0);
    // Converts the number token just read, exponent included.
    EXPECT_DOUBLE_EQ(scanner.BufferToNumber(), 25.0);
    EXPECT_EQ(scanner.GetScannerError(), 0);
}

TEST(ErrorMessages, FormatsTheOffendingToken) {
    std::istringstream in("foo");
    Scanner scanner;
    scanner.SetInput(in);
    scanner.GetToken(0);
    EXPECT_STREQ(GetOffendingToken(), "foo");
    EXPECT_STREQ(GetErrorMsg(1), "Syntax error: \"foo\"");
    // Code 53 puts the token in front of its text, code 1 after it, and codes such as 52 leave it
    // out.
    EXPECT_STREQ(GetErrorMsg(53), "foo<-- invalid symbol");
    EXPECT_STREQ(GetErrorMsg(52), "Too many taxa");
    EXPECT_STREQ(GetErrorMsg(46), "Expecting a double quote \"");
    // Numbers beyond the table, below it, and unused ones inside it share one text, so any code
    // can be passed.
    EXPECT_STREQ(GetErrorMsg(99), "Undocumented error");
    EXPECT_STREQ(GetErrorMsg(-1), "Undocumented error");
    EXPECT_STREQ(GetErrorMsg(48), "Undocumented error");
    EXPECT_STREQ(GetErrorMsg(60), "Unterminated quote");
    // The two codes whose texts are the reader's own name what was found instead.
    EXPECT_STREQ(GetErrorMsg(54), "Character number \"foo\" is out of range");
    EXPECT_STREQ(GetErrorMsg(55), "Expecting \":\" after the type name, not \"foo\"");
    // A stored token is cut to 127 characters; the 200 given here must not run past that.
    SaveToken(std::string(200, 't').c_str());
    EXPECT_EQ(std::string(GetOffendingToken()).size(), 127u);
}

}  // namespace
