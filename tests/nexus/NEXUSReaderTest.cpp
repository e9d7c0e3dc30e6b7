/*
 * Checks how the NEXUS reader turns text into codes, values and state sets, from single keywords
 * up to block starts, commands and matrix cells. Most tests are tables: a row holds the input
 * text, the return code expected and what must be left behind. Where tokens or cells are read, a
 * row gets a fresh reader over its own stream, so that an error or a half-read command cannot
 * spill into the next row. Several tests then read one more token to show where the reader
 * stopped.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "model/Attribute.h"
#include "nexus/ErrorMessages.h"
#include "nexus/NEXUSReader.h"

namespace {

// Keeps a text and the reader over it together. The stream is declared before the reader, so it is
// built first and destroyed last, and SetInput runs once both exist.
struct Reader {
    explicit Reader(const std::string& text) : input(text) { reader.SetInput(input); }
    std::istringstream input;
    NEXUSReader reader;
};

TEST(NEXUSReader, LooksUpKeywordsByWholeWord) {
    struct Case {
        const char* word;
        // 0 in either column means the word is not in that table. MATRICES and RESPECTCASES give 0
        // because a keyword with letters added or changed is no match, while case makes no
        // difference.
        int command;
        int block;
    } cases[] = {
        {"matrix", 34, 0},
        {"MATRICES", 0, 0},
        {"endblock", 2, 0},
        {"END", 2, 0},
        {"RESPECTCASES", 0, 0},
        {"RespectCase", 95, 0},
        {"StateLabels", 96, 0},
        {"ALL", 1, 0},
        {"gapmode", 55, 0},
        {"polytcount", 90, 0},
        {"data", 0, 1},
        {"taxa", 0, 5},
        {"Characters", 0, 17},
        {"RECONSTRUCTIONS", 0, 22},
        {"sets", 0, 4},
        {"notes", 0, 7},
        {"", 0, 0},
        {"a", 0, 0},
        {"DISTANCES", 0, 15},
        {"assumptions", 0, 18},
    };
    // Each word goes to both lookups, so a block name such as data must also be refused as a
    // command.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(LookupCommand(c.word), c.command);
        EXPECT_EQ(LookupBlock(c.word), c.block);
    }
}

// A known block name takes its semicolon with it, so the token after "BEGIN trees;" is x. An
// unknown name gives code 0 with no scanner error and leaves the semicolon to be read next, which
// tells it apart from the failures, where the error is set.
TEST(NEXUSReader, ReadsBlockStarts) {
    struct Case {
        const char* text;
        int code;
        int error;
        const char* next;  // the token read after GetBlock
    } cases[] = {
        {"BEGIN trees; x", 8, 0, "x"},
        {"BEGIN foo; x", 0, 0, ";"},
        {"BEGIN data other", 0, 6, ""},
        {"begin 'DATA'; x", 1, 0, "x"},
        {"END;", 0, 14, ""},
        {"BEGIN ;", 0, 15, ""},
        {"; x", 0, 1, ""},
        {"", 0, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Reader r(c.text);
        EXPECT_EQ(r.reader.GetBlock(), c.code);
        EXPECT_EQ(r.reader.GetScannerError(), c.error);
        // An empty next marks the rows where the position after the call is not checked.
        if (*c.next != '\0') {
            r.reader.GetToken(0);
            EXPECT_STREQ(r.reader.GetTokenText(), c.next);
        }
    }
}

TEST(NEXUSReader, ReadsValueCommands) {
    struct Case {
        const char* text;
        int code;
        double value;
    } cases[] = {
        {"=12;", 0, 12.0}, {"= 2.5 ;", 0, 2.5}, {"=-3;", 25, 0},
        {"=abc;", 25, 0},  {"12;", 12, 0},      {"=12 x", 6, 12.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Reader r(c.text);
        double value = 0;
        EXPECT_EQ(r.reader.GetValueCommand(value), c.code);
        // With "=12 x" the number is stored before the missing semicolon is noticed, so the value
        // is checked for code 6 too. "=-3;" gives 25 because the minus is a token of its own, not
        // part of the number.
        if (c.code == 0 || c.code == 6) {
            EXPECT_DOUBLE_EQ(value, c.value);
        }
    }
}

TEST(NEXUSReader, ReadsStringAndSymbolFields) {
    // Five bytes hold four characters and the terminating zero, so a longer string is cut to
    // "long" and still returns 0.
    char buffer[5];
    Reader word("='longer than the buffer';");
    EXPECT_EQ(word.reader.GetStringCommand(buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "long");
    Reader number("=12;");
    // An unquoted number is not taken as a string.
    EXPECT_EQ(number.reader.GetStringField(buffer, sizeof buffer), 24);
    Reader noEquals("DNA;");
    EXPECT_EQ(noEquals.reader.GetStringField(buffer, sizeof buffer), 12);
    char symbol = 0;
    Reader gap("=-");
    EXPECT_EQ(gap.reader.GetSymbolField(symbol), 0);
    EXPECT_EQ(symbol, '-');
    Reader missing("= ?");
    EXPECT_EQ(missing.reader.GetSymbolField(symbol), 0);
    EXPECT_EQ(symbol, '?');
    Reader bad("='open");
    EXPECT_EQ(bad.reader.GetSymbolField(symbol), 1);
}

// A tilde stands for a range: "0~4 A" gives 0, 1, 2, 3, 4 and then A. The symbols gather in the
// token text, so after a refusal both it and the offending token hold those read before the bad
// character.
TEST(NEXUSReader, ReadsSymbolLists) {
    struct Case {
        const char* text;  // after the opening double quote
        int code;
        const char* symbols;
    } cases[] = {
        {"0 1 2\"", 0, "012"}, {"0~4 A\"", 0, "01234A"}, {"A~D\"", 0, "ABCD"},
        {"0 (1)\"", 53, "0"},  {"0 1", 0, "01"},  // the end of input ends the list
        {"ab<c\"", 53, "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Reader r(c.text);
        EXPECT_EQ(r.reader.GetStateSymbols(), c.code);
        EXPECT_STREQ(r.reader.GetTokenText(), c.symbols);
        if (c.code != 0) {
            EXPECT_STREQ(GetOffendingToken(), c.symbols);
        }
    }
}

TEST(NEXUSReader, ReadsMatrixCells) {
    struct Case {
        const char* text;
        bool ignoreNewlines;
        bool bracketIsSet;
        int code;
        // Bit i stands for the symbol at position i of "01?-": 1 alone gives 2, and 0 with 1 gives
        // 1 + 2 = 3.
        long set;
        char closer;
    } cases[] = {
        {"1", true, false, 0, 2, 0},
        {"(0 1)", true, false, 0, 3, ')'},
        {"{01}", true, false, 0, 3, '}'},
        {"?", true, false, 0, kMissingOrGap, '?'},
        {"-", true, false, 0, kMissingOrGap, '-'},
        {"[comment]0", true, false, 0, 1, 0},
        {"  \n 1", true, false, 0, 2, 0},
        {"  \n 1", false, false, 0, 0, '\n'},
        {"(,x)", true, false, 0, 0, ')'},
        {"[01]", true, true, 0, 3, ']'},
        {"2", true, false, 53, 0, 0},
        {"*", true, false, 53, 0, 0},
        {"", true, false, 0, 0, 0},
        {"(01", true, false, 0, 3, ')'},  // the end of input closes the set
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Reader r(c.text);
        // No row expects x as the closer, so a call that returned 0 without writing it would fail,
        // also where the closer due is 0.
        long set = -1;
        char closer = 'x';
        EXPECT_EQ(r.reader.GetDataStateSet("01?-", set, closer, '?', '-', c.ignoreNewlines,
                                           c.bracketIsSet),
                  c.code);
        if (c.code == 0) {
            EXPECT_EQ(set, c.set);
            EXPECT_EQ(closer, c.closer);
        } else {
            EXPECT_STREQ(GetOffendingToken(), c.text);
        }
    }
}

TEST(NEXUSReader, RefusesSetMembersBeyondThe32BitsOfASet) {
    // 34 state symbols: W and X stand at positions 32 and 33.
    const char* symbols = "0123456789ABCDEFGHIJKLMNOPQRSTUVWX?-";
    struct Case {
        const char* text;
        int code;
        long set;
        // The symbol that was refused, not the whole cell: "(0X)" names X although 0 was read
        // first. Position 32 would need a thirty-third bit.
        const char* token;
    } cases[] = {
        {"(0X)", 53, 0, "X"},
        {"{W1}", 53, 0, "W"},
        {"(0 1 ? -)", 0, 3, ""},  // missing and gap inside a set are passed over
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Reader r(c.text);
        long set = -1;
        char closer = 0;
        EXPECT_EQ(r.reader.GetDataStateSet(symbols, set, closer, '?', '-', true, false), c.code);
        if (c.code == 0) {
            EXPECT_EQ(set, c.set);
        } else {
            EXPECT_STREQ(GetOffendingToken(), c.token);
        }
    }
}

TEST(NEXUSReader, NucleotideLettersAreStatesOfTheirOwn) {
    Reader r("ACGTM");
    // M is at position 2 and gives 4, its own bit, not the 1 + 2 = 3 of A and C together. T at
    // position 7 gives 128.
    const char* dna = "ACMGRSVTWYHKDB?-";
    long expected[] = {1, 2, 8, 128, 4};
    for (long bits : expected) {
        long set = 0;
        char closer = 0;
        // The five cells come from one stream with no blanks between them, so a failed read would
        // put the later ones out of step.
        ASSERT_EQ(r.reader.GetDataStateSet(dna, set, closer, '?', '-', true, false), 0);
        EXPECT_EQ(set, bits);
    }
}

TEST(NEXUSReader, SkipsCommandsAndBlocks) {
    // The semicolon inside the quotes does not end the command; the one after d does.
    Reader command("a 'b;c' d; next");
    EXPECT_EQ(command.reader.SkipCommand(), 0);
    command.reader.GetToken(0);
    EXPECT_STREQ(command.reader.GetTokenText(), "next");
    Reader block("TREE t = (a,b); TRANSLATE 1 a; ENDBLOCK; next");
    EXPECT_EQ(block.reader.SkipBlock(), 0);
    block.reader.GetToken(0);
    EXPECT_STREQ(block.reader.GetTokenText(), "next");
    Reader unfinished("TREE t = (a,b)");
    EXPECT_EQ(unfinished.reader.SkipBlock(), 1);  // the end of input where a command is due
}

// The mark must be the first token and a whole word: a comment may stand before it, but "#NEXUSX"
// is refused.
TEST(NEXUSReader, RecognisesTheFileStart) {
    for (const char* start : {"#NEXUS", "#nexus\n", "[comment] #NEXUS"}) {
        Reader r(start);
        EXPECT_EQ(r.reader.IsNEXUSFile(), 1) << start;
    }
    for (const char* start : {"BEGIN DATA;", "#NEXUSX", "", "xread"}) {
        Reader r(start);
        EXPECT_EQ(r.reader.IsNEXUSFile(), 0) << start;
    }
}

}  // namespace
