#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "nexus/FileEdits.h"
#include "nexus/KeptCommands.h"
#include "tests/TestSupport.h"

namespace {

const char kMatrix[] =
    "#NEXUS\nBEGIN TAXA; DIMENSIONS NTAX=3; TAXLABELS a b c; END;\n"
    "BEGIN CHARACTERS; DIMENSIONS NCHAR=5; FORMAT;\n"
    "OPTIONS GAPMODE=NEWSTATE; ELIMINATE 5;\nMATRIX a 01010 b 10101 c 11111; END;\n"
    "BEGIN SETS; CHARSET odd = 1 3 5; TAXSET two = 2-3;\n"
    "  CHARPARTITION p = one: 1-2, two: 3-.; END;\n"
    "BEGIN ASSUMPTIONS; EXSET * gone = 2 4; USERTYPE costs STEPMATRIX = 2 0 1 0 1 0 1 1 0;\n"
    "  WTSET w (VECTOR) = 1 2 1 1 1; END;\n";

// The save of `file` without its time stamp line, so that two saves compare equal however
// far apart in time they were made.
std::string Saved(NEXUSReaderFile& file) {
    std::ostringstream out;
    file.Write(out);
    std::string text = out.str();
    const std::size_t stamp = text.find("[ File saved by ");
    if (stamp != std::string::npos) {
        text.erase(stamp, text.find('\n', stamp) - stamp);
    }
    return text;
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

}  // namespace

TEST(KeptCommands, RenumbersSetLists) {
    struct Case {
        const char* text;
        std::vector<int> newNumber;
        const char* renumbered;  // null: cannot be renumbered
    };
    const Case cases[] = {
        {"EXSET * gone = 2 4;", {1, 0, 2, 3}, "EXSET * gone = 3;"},
        {"CHARSET x (CHARACTERS = 'm=1') = 1-3 5;",
         {2, 1, 3, 0, 4},
         "CHARSET x (CHARACTERS = 'm=1') = 1-4;"},
        {"CHARPARTITION p = one: 1-2, two: 3-.;", {0, 0, 1}, "CHARPARTITION p = two: 1;"},
        {"WTSET w = 2: 1 3, 1: 2;", {3, 2, 1}, "WTSET w = 2: 1 3, 1: 2;"},
        {"CHARSET s = 1-6\\2 rest;", {1, 2, 3, 4, 5, 6}, "CHARSET s = 1 3 5 rest;"},
        {"EXSET e = 2;", {1, 0}, nullptr},
        {"WTSET w (VECTOR) = 1 2;", {1, 2}, nullptr},
        {"EXSET e = 1 - ;", {1}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string out;
        const bool done = RenumberCommand(c.text, c.newNumber, out);
        EXPECT_EQ(done, c.renumbered != nullptr);
        if (done && c.renumbered != nullptr) {
            EXPECT_EQ(out, c.renumbered);
        }
    }
}

TEST(KeptCommands, TellsWhatTheNumbersCount) {
    const std::pair<KeptCommand, NumberedItems> cases[] = {
        {{"SETS", "TAXSET", "TAXSET t = 1-2;", 1}, NumberedItems::kTaxa},
        {{"ASSUMPTIONS", "EXSET", "EXSET e = 3;", 1}, NumberedItems::kCharacters},
        {{"SETS", "CHARPARTITION", "CHARPARTITION p = a: x, b: y;", 1}, NumberedItems::kNone},
        {{"ASSUMPTIONS", "USERTYPE", "USERTYPE u = 2 0 1 1 0;", 1}, NumberedItems::kNone},
        {{"CHARACTERS", "ELIMINATE", "ELIMINATE 5;", 1}, NumberedItems::kUnknown},
        {{"CHARACTERS", "OPTIONS", "OPTIONS GAPMODE=NEWSTATE;", 1}, NumberedItems::kNone},
        {{"NOTES", "SUTM", "SUTM t='1 2';", 1}, NumberedItems::kNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first.text);
        EXPECT_EQ(ItemsNumberedBy(c.first), c.second);
    }
}

// Commands of the blocks read that the reader does not understand come back in their
// blocks; after characters or taxa are deleted or moved their set lists are renumbered, and
// those that cannot be are left out and named (a step matrix numbers no character: it stays).
TEST(KeptCommands, AreWrittenBackAndRenumbered) {
    for (bool repair : {false, true}) {
        SCOPED_TRACE(repair ? "with repairs" : "strict");
        ReadingOptions options;
        options.repair = repair;
        CapturedLog log;
        NEXUSReaderFile file;
        ASSERT_EQ(LoadText(file, kMatrix, options), 0) << log.Text();
        std::string saved = Saved(file);
        EXPECT_TRUE(Contains(saved, "\tOPTIONS GAPMODE=NEWSTATE;\n\tELIMINATE 5;\n\tMATRIX\n"))
            << saved;
        EXPECT_TRUE(Contains(saved,
                             "\nBEGIN ASSUMPTIONS;\n\tEXSET * gone = 2 4;\n"
                             "\tUSERTYPE costs STEPMATRIX = 2 0 1 0 1 0 1 1 0;\n"
                             "\tWTSET w (VECTOR) = 1 2 1 1 1;\nEND;\n"))
            << saved;
        EXPECT_TRUE(Contains(saved,
                             "\nBEGIN SETS;\n\tTAXSET two = 2-3;\n"
                             "\tCHARPARTITION p = one: 1-2, two: 3-.;\nEND;\n"))
            << saved;
        EXPECT_TRUE(file.CommandsLeftOutOnSave().empty());
        NEXUSReaderFile back;
        ASSERT_EQ(LoadText(back, saved, options), 0) << saved;
        EXPECT_EQ(Saved(back), saved);

        // Character 2 deleted, the last two swapped; taxon 1 deleted.
        CharactersReorderEdit characters(file, {0, 2, 4, 3});
        characters.Do();
        TaxaReorderEdit taxa(file, {1, 2});
        taxa.Do();
        saved = Saved(file);
        EXPECT_TRUE(Contains(saved, "\tEXSET * gone = 4;\n")) << saved;
        EXPECT_TRUE(Contains(saved, "\tTAXSET two = 1-2;\n")) << saved;
        EXPECT_TRUE(Contains(saved, "\tCHARPARTITION p = one: 1, two: 2-4;\n")) << saved;
        EXPECT_TRUE(Contains(saved, "\tCHARSET odd = 1-3;\n")) << saved;
        EXPECT_FALSE(Contains(saved, "ELIMINATE")) << saved;
        EXPECT_TRUE(Contains(saved, "USERTYPE")) << saved;
        EXPECT_FALSE(Contains(saved, "WTSET")) << saved;
        EXPECT_EQ(file.CommandsLeftOutOnSave(),
                  (std::vector<std::string>{"ELIMINATE command of the CHARACTERS block (line 4)",
                                            "WTSET command of the ASSUMPTIONS block (line 9)"}));
        taxa.Undo();
        characters.Undo();
        EXPECT_TRUE(file.CommandsLeftOutOnSave().empty());
    }
}

// CHARSET commands inside the matrix block, where other programs put them, are character
// sets with repairs (before or after the matrix); the strict reading keeps one before the
// matrix as it stood and refuses one after it, as it always has.
TEST(KeptCommands, CharSetsInsideTheMatrixBlock) {
    const std::string before =
        "#NEXUS\nBEGIN DATA; DIMENSIONS NTAX=2 NCHAR=3; FORMAT;\nCHARSET first = 1-2;\n"
        "MATRIX a 010 b 101;\nEND;\n";
    const std::string after =
        "#NEXUS\nBEGIN DATA; DIMENSIONS NTAX=2 NCHAR=3; FORMAT;\n"
        "MATRIX a 010 b 101;\nCHARSET first = 1-2; CHARSET last = 3;\nEND;\n";
    CapturedLog log;
    NEXUSReaderFile strict;
    ASSERT_EQ(LoadText(strict, before), 0) << log.Text();
    EXPECT_FALSE(strict.HasCharSets());
    EXPECT_TRUE(Contains(Saved(strict), "\tCHARSET first = 1-2;\n\tMATRIX\n"));
    NEXUSReaderFile refused;
    EXPECT_NE(LoadText(refused, after), 0);
    ReadingOptions repairing;
    repairing.repair = true;
    for (const std::string& text : {before, after}) {
        NEXUSReaderFile file;
        ASSERT_EQ(LoadText(file, text, repairing), 0) << log.Text();
        ASSERT_TRUE(file.HasCharSets());
        const std::string saved = Saved(file);
        EXPECT_TRUE(Contains(saved, "BEGIN SETS;\n\tCHARSET first = 1-2;\n")) << saved;
        EXPECT_FALSE(Contains(saved, "\tCHARSET first = 1-2;\n\tMATRIX\n")) << saved;
        EXPECT_NE(file.GetRepairs().front().text.find("a CHARSET inside the DATA block"),
                  std::string::npos);
    }
}

// A note that names the TAXA block it belongs to may belong to another taxa block (kept as
// it stands): it is kept as it stood, like the NOTES commands the reader does not know.
TEST(KeptCommands, NotesThatNameTheirBlockAreKept) {
    const std::string text =
        "#NEXUS\nBEGIN TAXA; DIMENSIONS NTAX=2; TAXLABELS a b; END;\n"
        "BEGIN CHARACTERS; DIMENSIONS NCHAR=1; FORMAT; MATRIX a 0 b 1; END;\n"
        "BEGIN NOTES;\nTEXT TAXA = other TAXON = 1 TEXT = far;\nSUTM t = 1;\n"
        "TEXT TAXON = 2 TEXT = near;\nEND;\n";
    CapturedLog log;
    NEXUSReaderFile file;
    ASSERT_EQ(LoadText(file, text), 0) << log.Text();
    EXPECT_EQ(file.GetData().GetIthTaxon(0)->GetComment(), nullptr);
    EXPECT_STREQ(file.GetData().GetIthTaxon(1)->GetComment(), "near");
    const std::string saved = Saved(file);
    EXPECT_TRUE(Contains(saved,
                         "\nBEGIN NOTES;\n\tTEXT TAXA = other TAXON = 1 TEXT = far;\n"
                         "\tSUTM t = 1;\nEND;\n"))
        << saved;
}

// A context line names the blocks of the notes after it: they are kept as they stood with
// it, to the end of the block, and not attached to the taxa and characters read.
TEST(KeptCommands, NotesAfterAContextLineAreKeptWithIt) {
    const std::string text =
        "#NEXUS\nBEGIN TAXA; DIMENSIONS NTAX=2; TAXLABELS a b; END;\n"
        "BEGIN CHARACTERS; DIMENSIONS NCHAR=1; FORMAT; MATRIX a 0 b 1; END;\n"
        "BEGIN NOTES;\nTEXT TAXON = 1 TEXT = near;\n"
        "CHARACTERS = other TAXA = others;\nTEXT TAXON = 2 CHARACTER = 1 TEXT = far;\n"
        "PICTURE TAXON = 2 PICTURE = far.gif;\nEND;\n"
        "BEGIN NOTES;\nTEXT TAXON = 2 TEXT = again;\nEND;\n";
    for (bool repair : {false, true}) {
        SCOPED_TRACE(repair ? "with repairs" : "strict");
        ReadingOptions options;
        options.repair = repair;
        CapturedLog log;
        NEXUSReaderFile file;
        ASSERT_EQ(LoadText(file, text, options), 0) << log.Text();
        const Data& data = file.GetData();
        EXPECT_STREQ(data.GetIthTaxon(0)->GetComment(), "near");
        EXPECT_STREQ(data.GetIthTaxon(1)->GetComment(), "again");
        EXPECT_EQ(data.GetAttributeComment(1, 0), nullptr);
        EXPECT_EQ(data.GetAttributePicture(1, 0), nullptr);
        EXPECT_EQ(data.GetIthTaxon(1)->GetPicture(), nullptr);
        const std::string saved = Saved(file);
        EXPECT_TRUE(Contains(saved,
                             "\nBEGIN NOTES;\n\tCHARACTERS = other TAXA = others;\n"
                             "\tTEXT TAXON = 2 CHARACTER = 1 TEXT = far;\n"
                             "\tPICTURE TAXON = 2 PICTURE = far.gif;\nEND;\n"))
            << saved;
    }
}

// The options and the types of a TYPESET that the reader does not read are kept: options
// in the OPTIONS command a save writes, the parts of the default typeset in the TYPESET it
// writes (after the kept USERTYPE that defines a type), those of another in a TYPESET of
// its own name. A save of the save is the same.
TEST(KeptCommands, OptionsAndTypesNotReadAreWrittenBack) {
    struct Case {
        const char* assumptions;
        const char* ours;  // our ASSUMPTIONS block, or "" for none
        const char* kept;  // the kept ASSUMPTIONS block, or "" for none
    };
    const Case cases[] = {
        {"OPTIONS GAPMODE=NEWSTATE;",
         "BEGIN ASSUMPTIONS;\n\tOPTIONS DEFTYPE=UNORD POLYTCOUNT=MINSTEPS GAPMODE=NEWSTATE;\n"
         "ENDBLOCK;\n",
         ""},
        {"OPTIONS DEFTYPE=Dollo POLYTCOUNT=MAXSTEPS;",
         "BEGIN ASSUMPTIONS;\n\tOPTIONS DEFTYPE=Dollo POLYTCOUNT=MAXSTEPS;\nENDBLOCK;\n", ""},
        {"OPTIONS GAPMODE=MISSING DEFTYPE=ORD; OPTIONS gapmode = 'new state';",
         "BEGIN ASSUMPTIONS;\n\tOPTIONS DEFTYPE=ORD POLYTCOUNT=MINSTEPS gapmode='new state';\n"
         "ENDBLOCK;\n",
         ""},
        {"USERTYPE u = 2 0 1 1 0; TYPESET * t = ORD: 1-2, u: 3, DOLLO: 4 5;",
         "BEGIN ASSUMPTIONS;\n\tOPTIONS DEFTYPE=UNORD POLYTCOUNT=MINSTEPS;\nENDBLOCK;\n",
         "\nBEGIN ASSUMPTIONS;\n\tUSERTYPE u = 2 0 1 1 0;\n"
         "\tTYPESET * default = ORD: 1 - 2, u: 3, DOLLO: 4-5;\nEND;\n"},
        {"TYPESET alt = IRREV: 2-3, ORD: 1;",
         "BEGIN ASSUMPTIONS;\n\tOPTIONS DEFTYPE=UNORD POLYTCOUNT=MINSTEPS;\n"
         "\tTYPESET * default = ORD: 1;\nENDBLOCK;\n",
         "\nBEGIN ASSUMPTIONS;\n\tTYPESET alt = IRREV: 2-3;\nEND;\n"},
        {"OPTIONS DEFTYPE=DOLLO; TYPESET * t = UNORD: 5, ORD: 1;",
         "BEGIN ASSUMPTIONS;\n\tOPTIONS DEFTYPE=DOLLO POLYTCOUNT=MINSTEPS;\nENDBLOCK;\n",
         "\nBEGIN ASSUMPTIONS;\n\tTYPESET * default = ORD: 1, UNORD: 5;\nEND;\n"},
        {"TYPESET * t (CHARACTERS = m) = ORD: 1, DOLLO: 2;",
         "BEGIN ASSUMPTIONS;\n\tOPTIONS DEFTYPE=UNORD POLYTCOUNT=MINSTEPS;\n"
         "\tTYPESET * default = ORD: 1;\nENDBLOCK;\n",
         "\nBEGIN ASSUMPTIONS;\n\tTYPESET * t (CHARACTERS = m) = DOLLO: 2;\nEND;\n"},
        {"TYPESET * t = UNORD: 1-5;", "", ""},
    };
    for (bool repair : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(repair ? "with repairs: " : "strict: ") + c.assumptions);
            ReadingOptions options;
            options.repair = repair;
            CapturedLog log;
            NEXUSReaderFile file;
            const std::string text =
                "#NEXUS\nBEGIN TAXA; DIMENSIONS NTAX=2; TAXLABELS a b; END;\n"
                "BEGIN CHARACTERS; DIMENSIONS NCHAR=5; FORMAT; MATRIX a 01010 b 10101; END;\n"
                "BEGIN ASSUMPTIONS; " +
                std::string(c.assumptions) + " END;\n";
            ASSERT_EQ(LoadText(file, text, options), 0) << log.Text();
            const std::string saved = Saved(file);
            EXPECT_EQ(Count(saved, "BEGIN ASSUMPTIONS;"), (*c.ours != '\0') + (*c.kept != '\0'))
                << saved;
            EXPECT_TRUE(Contains(saved, c.ours)) << saved;
            EXPECT_TRUE(Contains(saved, c.kept)) << saved;
            EXPECT_TRUE(file.CommandsLeftOutOnSave().empty());
            NEXUSReaderFile back;
            ASSERT_EQ(LoadText(back, saved, options), 0) << saved;
            EXPECT_EQ(Saved(back), saved);
        }
    }
}

// The kept types follow their characters when characters are deleted or moved; a
// character ordered since has lost its kept type.
TEST(KeptCommands, KeptTypesFollowTheirCharacters) {
    const std::string text =
        "#NEXUS\nBEGIN TAXA; DIMENSIONS NTAX=2; TAXLABELS a b; END;\n"
        "BEGIN CHARACTERS; DIMENSIONS NCHAR=5; FORMAT; MATRIX a 01010 b 10101; END;\n"
        "BEGIN ASSUMPTIONS; TYPESET * t = ORD: 1, DOLLO: 2-3, IRREV: 5; END;\n";
    CapturedLog log;
    NEXUSReaderFile file;
    ASSERT_EQ(LoadText(file, text), 0) << log.Text();
    EXPECT_EQ(file.GetData().GetIthCharacter(0)->GetType(), Character::kOrdered);
    EXPECT_EQ(file.GetData().GetIthCharacter(1)->GetType(), Character::kUnordered);
    // Character 3 deleted, 5 moved first.
    CharactersReorderEdit characters(file, {4, 0, 1, 3});
    characters.Do();
    std::string saved = Saved(file);
    EXPECT_TRUE(Contains(saved, "\tTYPESET * default = ORD: 2, DOLLO: 3, IRREV: 1;\n")) << saved;
    file.GetData().GetIthCharacter(2)->SetType(Character::kOrdered);
    saved = Saved(file);
    EXPECT_TRUE(Contains(saved, "\tTYPESET * default = ORD: 2 - 3, IRREV: 1;\n")) << saved;
    file.GetData().GetIthCharacter(0)->SetType(Character::kOrdered);
    saved = Saved(file);
    EXPECT_FALSE(Contains(saved, "IRREV")) << saved;
    EXPECT_TRUE(file.CommandsLeftOutOnSave().empty());
    characters.Undo();
}

// What is kept as it stood must read back as it stood: a save of each of these, read again
// the same way, gives the same cells and keeps the same text.
TEST(KeptCommands, ReadBackAsTheyStood) {
    struct Case {
        const char* what;
        const char* blocks;  // after a TAXA block of a and b
        const char* kept;    // a part of the save
    };
    const Case cases[] = {
        {"a command whose first word is quoted",
         "BEGIN CHARACTERS; DIMENSIONS NCHAR=1; FORMAT; MATRIX a 0 b 1; END;\n"
         "BEGIN NOTES; 'it''s; END; BEGIN' x; END;\n",
         "\t'it''s; END; BEGIN' x;\n"},
        {"a note with a subcommand the reader does not know",
         "BEGIN CHARACTERS; DIMENSIONS NCHAR=1; FORMAT; MATRIX a 0 b 1; END;\n"
         "BEGIN NOTES; TEXT TAXON = 1 COLOUR = red TEXT = 'Three''s a crowd.'; END;\n",
         "\tTEXT TAXON = 1 COLOUR = red TEXT = 'Three''s a crowd.';\n"},
        {"a block the reader does not know, with comments before it and in it",
         "BEGIN CHARACTERS; DIMENSIONS NCHAR=1; FORMAT; MATRIX a 0 b 1; END;\n"
         "[lead]\nBEGIN[c]other; x BEGIN y; END;\n",
         "\n[lead]\nBEGIN[c]other; x BEGIN y; END;\n"},
        {"an OPTIONS command that is no list of options",
         "BEGIN CHARACTERS; DIMENSIONS NCHAR=1; FORMAT; MATRIX a 0 b 1; END;\n"
         "BEGIN ASSUMPTIONS; OPTIONS GAPMODE=MISSING (1 2) \"x\" 'it''s; END;' ; END;\n",
         "\tOPTIONS GAPMODE=MISSING (1 2) \"x\" 'it''s; END;' ;\n"},
        {"a TYPESET whose options run into the commands after it",
         "BEGIN CHARACTERS; DIMENSIONS NCHAR=2; FORMAT; MATRIX a 01 b 10; END;\n"
         "BEGIN ASSUMPTIONS; TYPESET * t (CHARACTERS = x = DOLLO: 1;\n"
         "OPTIONS x = \"'''y z';\nTYPESET u (CHARACTERS = y) = DOLLO: 2; END;\n",
         "\tTYPESET * t (CHARACTERS = x = DOLLO: 1;\n\tOPTIONS x = \"'''y z';\n"
         "\tTYPESET u (CHARACTERS = y) = DOLLO: 2;\n"},
        {"a command beginning with # after another on its line",
         "BEGIN CHARACTERS; DIMENSIONS NCHAR=1; FORMAT; MATRIX a 0 b 1; END;\n"
         "BEGIN SETS; #x\n;END;\n",
         "\t[]#x\n;\n"},
        {"a TYPESET whose options run a word into quotes",
         "BEGIN CHARACTERS; DIMENSIONS NCHAR=1; FORMAT; MATRIX a 0 b 1; END;\n"
         "BEGIN ASSUMPTIONS; TYPESET D(ab'')=r:; END;\n",
         "\tTYPESET D(ab'')=r:;\n"},
        {"a further matrix block after one without characters",
         "BEGIN CHARACTERS; DIMENSIONS NCHAR=0; FORMAT; MATRIX a b; END;\n"
         "BEGIN CHARACTERS; DIMENSIONS NCHAR=1; FORMAT; MATRIX a 0 b 1; END;\n",
         "\nBEGIN CHARACTERS; DIMENSIONS NCHAR=1; FORMAT; MATRIX a 0 b 1; END;\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text =
            std::string("#NEXUS\nBEGIN TAXA; DIMENSIONS NTAX=2; TAXLABELS a b; END;\n") + c.blocks;
        ReadingOptions repairing;
        repairing.repair = true;
        CapturedLog log;
        NEXUSReaderFile file;
        ASSERT_EQ(LoadText(file, text, repairing), 0) << log.Text();
        const std::string saved = Saved(file);
        EXPECT_TRUE(Contains(saved, c.kept)) << saved;
        NEXUSReaderFile back;
        ASSERT_EQ(LoadText(back, saved, repairing), 0) << log.Text() << saved;
        EXPECT_EQ(back.GetData().GetNumCharacters(), file.GetData().GetNumCharacters());
        EXPECT_EQ(Saved(back).substr(Saved(back).find("\nBEGIN TAXA")),
                  saved.substr(saved.find("\nBEGIN TAXA")));
    }
}

// A TYPESET in a form the reader does not read (a set named among its members) is refused
// by the strict reading; with repairs it is kept as it stood and types no character.
TEST(KeptCommands, TypesetsNotReadAreKeptWithRepairs) {
    const std::string text =
        "#NEXUS\nBEGIN TAXA; DIMENSIONS NTAX=2; TAXLABELS a b; END;\n"
        "BEGIN CHARACTERS; DIMENSIONS NCHAR=3; FORMAT; MATRIX a 010 b 101; END;\n"
        "BEGIN ASSUMPTIONS; CHARSET s = 2 3;\nTYPESET * t = ORD: 1 s, DOLLO: 2;\n"
        "TYPESET * u = ORD: 3; END;\n";
    CapturedLog log;
    NEXUSReaderFile strict;
    EXPECT_EQ(LoadText(strict, text), 25);
    ReadingOptions repairing;
    repairing.repair = true;
    NEXUSReaderFile file;
    ASSERT_EQ(LoadText(file, text, repairing), 0) << log.Text();
    EXPECT_EQ(file.GetData().GetIthCharacter(0)->GetType(), Character::kUnordered);
    EXPECT_EQ(file.GetData().GetIthCharacter(2)->GetType(), Character::kOrdered);
    const std::string saved = Saved(file);
    EXPECT_TRUE(Contains(saved, "\tTYPESET * default = ORD: 3;\n")) << saved;
    EXPECT_TRUE(
        Contains(saved, "\nBEGIN ASSUMPTIONS;\n\tTYPESET * t = ORD: 1 s, DOLLO: 2;\nEND;\n"))
        << saved;
    ASSERT_FALSE(file.GetRepairs().empty());
    EXPECT_EQ(file.GetRepairs().back().text, "a TYPESET in a form not read is kept as it stands");
    EXPECT_EQ(file.GetRepairs().back().line, 5);
}
