// Every kind of matrix edit done, undone and redone through the edit history, with the
// matrix compared cell by cell and by its NEXUS text against the states before and after.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "model/DataEdits.h"
#include "model/NXSet.h"
#include "model/Progress.h"
#include "model/TaxonOrder.h"
#include "nexus/FileEdits.h"
#include "tests/TestSupport.h"
#include "tests/formats/FormatsTestSupport.h"

namespace {

// Everything a cell holds, as text.
std::string CellDump(const Data& data, int t, int c) {
    const Attribute* cell = data.GetAttribute(t, c);
    // A position without a cell still gets an entry, so the dumps of two documents stay comparable
    // entry by entry.
    if (cell == nullptr) {
        return "null";
    }
    std::ostringstream out;
    // A null note or picture prints as "~", which keeps it apart from an empty one: an undo that
    // brought back "" instead of null would show as a difference. The modified mark is part of the
    // dump too, so undoing an edit has to restore it along with the states.
    out << data.GetAttributeAsString(t, c, true, true) << '|' << cell->GetType() << '|'
        << cell->GetMultiStateInterpretation() << '|'
        << (cell->GetComment() ? cell->GetComment() : "~") << '|'
        << (cell->GetPicture() ? cell->GetPicture() : "~") << '|' << cell->GetModified();
    return out.str();
}

// The document as the tests compare it: every cell, and the file it saves.
struct DocumentState {
    // Row by row, all characters of taxon 0 first. A matrix of 4 taxa and 12 characters gives 48
    // entries, so an added or deleted taxon or character changes the length as well as the
    // contents.
    std::vector<std::string> cells;
    std::string nexus;
    bool operator==(const DocumentState& other) const {
        return cells == other.cells && nexus == other.nexus;
    }
    bool operator!=(const DocumentState& other) const { return !(*this == other); }
};

// Takes the snapshot by reading each cell and then writing the whole file into a string. The
// written text covers what the cells do not show, such as names, sets and blocks. Two snapshots
// can only be equal if the writing time is fixed, so callers set SOURCE_DATE_EPOCH first.
DocumentState StateOf(NEXUSReaderFile& file) {
    DocumentState state;
    const Data& data = file.GetData();
    for (int t = 0; t < data.GetNumTaxa(); ++t) {
        for (int c = 0; c < data.GetNumCharacters(); ++c) {
            state.cells.push_back(CellDump(data, t, c));
        }
    }
    std::ostringstream out;
    file.Write(out);
    state.nexus = out.str();
    return state;
}

// Compares the two halves separately, so a failure tells whether the cells or the written text
// went wrong. It uses EXPECT, so the calling test goes on to its later steps after a mismatch.
void ExpectSame(const DocumentState& expected, const DocumentState& actual, const char* when) {
    EXPECT_EQ(expected.cells, actual.cells) << when;
    EXPECT_EQ(expected.nexus, actual.nexus) << when;
}

// The rich fixture, loaded, with a fixed writing time so that two saves give the same bytes.
struct RichFile : ::testing::Test {
    // A failed ASSERT here keeps googletest from running the test body, so the tests need not
    // check that the fixture was loaded.
    void SetUp() override {
        std::string text = ReadFileText(TestDataPath("rich_matrix.nex"));
        ASSERT_EQ(LoadText(file, text), 0) << log.Text();
    }
    Data& data() { return file.GetData(); }

    // The members are destroyed in the reverse of this order: the history and the edits it owns go
    // first, then the file those edits were made for, and the environment variable last. Keep
    // history below file.
    ScopedEnvironment epoch{"SOURCE_DATE_EPOCH", "0"};
    CapturedLog log;
    NEXUSReaderFile file;
    EditHistory history;
};

// Starts from a copy of the cell, so the states and whichever text is passed as null stay as they
// are. Null therefore cannot clear a note here; the "cell note cleared" case sets it on the value
// itself.
CellValue WithNote(const Data& data, int t, int c, const char* note, const char* picture) {
    CellValue value(*data.GetAttribute(t, c));
    if (note != nullptr) {
        value.cell.SetComment(note);
    }
    if (picture != nullptr) {
        value.cell.SetPicture(picture);
    }
    return value;
}

// Builds the edit without doing it. The caller hands it to EditHistory::Perform, which does it and
// keeps it.
std::unique_ptr<EditCommand> OneCell(Data& data, int t, int c, const CellValue& value,
                                     const char* description) {
    auto edit = std::make_unique<CellEdit>(data, description);
    edit->Add(t, c, value);
    return edit;
}

// Works on its own copy of the texts and replaces just those that are not null. Starting from a
// default ElementTexts it describes a new element, as the "state added" case does.
ElementTexts Renamed(ElementTexts texts, const char* name, const char* note, const char* picture) {
    if (name != nullptr) {
        texts.name.Set(name);
    }
    if (note != nullptr) {
        texts.comment.Set(note);
    }
    if (picture != nullptr) {
        texts.picture.Set(picture);
    }
    return texts;
}

// 0..n-1 without the given positions.
std::vector<int> AllBut(int n, const std::vector<int>& dropped) {
    std::vector<int> order;
    for (int k = 0; k < n; ++k) {
        if (std::find(dropped.begin(), dropped.end(), k) == dropped.end()) {
            order.push_back(k);
        }
    }
    return order;
}

// Each position occurs once, so as an order for a reorder edit this moves everything and deletes
// nothing: for 4 it gives 3, 2, 1, 0.
std::vector<int> Reversed(int n) {
    std::vector<int> order;
    for (int k = n - 1; k >= 0; --k) {
        order.push_back(k);
    }
    return order;
}

// The order lists old positions in their new sequence, and a position left out is deleted. With
// four taxa, {3, 0} puts the last taxon first, the first taxon second, and deletes taxa 1 and 2.
// Characters below takes its order in the same way.
std::unique_ptr<EditCommand> Taxa(NEXUSReaderFile& f, std::vector<int> order) {
    return std::make_unique<TaxaReorderEdit>(f, std::move(order));
}

std::unique_ptr<EditCommand> Characters(NEXUSReaderFile& f, std::vector<int> order) {
    return std::make_unique<CharactersReorderEdit>(f, std::move(order));
}

using Rows = std::vector<std::vector<std::string>>;

struct EditCase {
    const char* name;
    // Builds the edit from the file as it is at that moment and leaves the file as it found it,
    // since the tests take their snapshot and call Perform around it.
    std::function<std::unique_ptr<EditCommand>(NEXUSReaderFile&)> make;
    // What the history must report for both undo and redo, checked on a freshly loaded fixture.
    // Counts in it, such as "delete 8 characters", hold for that fixture's size.
    const char* description;
};

// Reads the element's present texts, replaces those that are given, and makes an edit that carries
// the complete new set. The state argument matters for kState alone; the other kinds pass -1.
std::unique_ptr<EditCommand> Element(NEXUSReaderFile& f, ElementEdit::Kind kind, int position,
                                     int state, const char* name, const char* note,
                                     const char* picture) {
    Data& d = f.GetData();
    const DataElement* target = d.GetIthTaxon(position);
    if (kind != ElementEdit::kTaxon) {
        target = d.GetIthCharacter(position);
    }
    if (kind == ElementEdit::kState) {
        target = d.GetIthCharacter(position)->GetIthState(state);
    }
    // A character is passed as a Character and not through target, whose static type is
    // DataElement, because C++ picks an overload by the static type. The texts of a character also
    // carry its type, which the "character type" case changes.
    ElementTexts texts = kind == ElementEdit::kCharacter
                             ? ElementTexts::Of(*d.GetIthCharacter(position))
                             : ElementTexts::Of(*target);
    return std::make_unique<ElementEdit>(
        d, kind, position, state, Renamed(std::move(texts), name, note, picture), "properties");
}

// The new value of a cell is made from the cell that is there, so the matrix has to be grown
// before the cell edit can be built. The two additions are therefore done for a moment, the cells
// collected, and the additions taken back, which leaves the file unchanged until the group is
// performed.
std::unique_ptr<EditCommand> Paste(NEXUSReaderFile& f) {
    // A block over the last taxon and character that needs one more taxon and two more
    // characters.
    const int lastTaxon = f.GetData().GetNumTaxa() - 1;
    const int lastCharacter = f.GetData().GetNumCharacters() - 1;
    auto group = std::make_unique<EditGroup>("paste");
    std::unique_ptr<EditCommand> taxa = std::make_unique<TaxaAddEdit>(f, 1);
    std::unique_ptr<EditCommand> characters = std::make_unique<CharactersAddEdit>(f, 2);
    taxa->Do();
    characters->Do();
    auto cells = std::make_unique<CellEdit>(f.GetData(), "paste");
    // Two taxa by three characters. On the fixture's 4 by 12 matrix these are taxa 3 and 4 and
    // characters 11 to 13: six cells, of which only the one at 3, 11 is there before the
    // additions.
    for (int t = lastTaxon; t < lastTaxon + 2; ++t) {
        for (int c = lastCharacter; c < lastCharacter + 3; ++c) {
            cells->Add(t, c, CellValue::Typed(f.GetData(), *f.GetData().GetAttribute(t, c), 2, 0));
        }
    }
    // Undone here, so that the group's Do does all three.
    characters->Undo();
    taxa->Undo();
    // The additions go into the group ahead of the cells, because the cell edit addresses
    // positions that exist only once the matrix has grown.
    group->Add(std::move(taxa));
    group->Add(std::move(characters));
    group->Add(std::move(cells));
    return group;
}

// Swaps the first member for the last character of the matrix. Both contents are read from the
// same unchanged set, one kept as the state to return to and the other altered, so the set itself
// changes only when the edit is done.
std::unique_ptr<EditCommand> Members(NEXUSReaderFile& f) {
    NXListSet* set = CharSetAt(f, 0);
    CharSetContents before = CharSetContents::Of(*set);
    CharSetContents after = CharSetContents::Of(*set);
    // Erasing from an empty vector is undefined, and a set can have lost its members to the
    // character deletions that run earlier in the one-history test.
    if (!after.members.empty()) {
        after.members.erase(after.members.begin());
    }
    after.members.push_back(f.GetData().GetIthCharacter(f.GetData().GetNumCharacters() - 1));
    return std::make_unique<CharSetChangeEdit>(f, 0, std::move(before), std::move(after),
                                               "edit set");
}

// Works on the second set, so at least two sets must be left when this case has its turn.
std::unique_ptr<EditCommand> RenameSet(NEXUSReaderFile& f) {
    NXListSet* set = CharSetAt(f, 1);
    CharSetContents before = CharSetContents::Of(*set);
    CharSetContents after = CharSetContents::Of(*set);
    after.name.Set("others");
    return std::make_unique<CharSetChangeEdit>(f, 1, std::move(before), std::move(after),
                                               "rename set");
}

// The set is created and filled but not stored in the file: storing it is left to the edit's Do.
// ASetMadeBeforeRecordingUndoes covers the other way round, where the set is stored first and
// recorded afterwards.
std::unique_ptr<EditCommand> AddSet(NEXUSReaderFile& f) {
    NXSet* set = f.CreateCharSet();
    set->SetName("Untitled");
    set->AddElement(4);
    return std::make_unique<CharSetAddEdit>(f, set);
}

// EveryEditUndoesAndRedoes runs each entry on a fresh fixture, while AllEditsInOneHistory runs
// them in this order on one file, each on what the earlier ones left. A new or moved entry has to
// find its positions in both situations, and on the fresh fixture it must change something, or the
// test fails.
const EditCase kEdits[] = {
    {"typed state",
     [](NEXUSReaderFile& f) {
         // Positions count from 0 and descriptions from 1, so character 4 is the 5 in the expected
         // text.
         Data& d = f.GetData();
         return OneCell(d, 2, 4, CellValue::Typed(d, *d.GetAttribute(2, 4), 2, 0),
                        TypingDescription(d, 2, 4).c_str());
     },
     "typing in O'Brien, 5"},
    {"typed gap",
     [](NEXUSReaderFile& f) {
         Data& d = f.GetData();
         return OneCell(d, 0, 0, CellValue::Typed(d, *d.GetAttribute(0, 0), kMissingOrGap, '-'),
                        "typing");
     },
     "typing"},
    {"typed polymorphism",
     [](NEXUSReaderFile& f) {
         Data& d = f.GetData();
         // The states are a set of bits, so 3 is 1 + 2, the first two states together.
         return OneCell(d, 1, 3, CellValue::Typed(d, *d.GetAttribute(1, 3), 3, '+'), "typing");
     },
     "typing"},
    {"cell note and picture",
     [](NEXUSReaderFile& f) {
         return OneCell(f.GetData(), 3, 2, WithNote(f.GetData(), 3, 2, "odd", "odd.gif"), "cell");
     },
     "cell"},
    {"cell note cleared",
     [](NEXUSReaderFile& f) {
         CellValue value(*f.GetData().GetAttribute(0, 0));
         // Null, not an empty string: the dump and the comparison treat the two as different.
         value.cell.SetComment(nullptr);
         return OneCell(f.GetData(), 0, 0, value, "cell");
     },
     "cell"},
    {"taxon name",
     [](NEXUSReaderFile& f) {
         return Element(f, ElementEdit::kTaxon, 1, -1, "Beta", nullptr, nullptr);
     },
     "properties"},
    {"taxon note and picture",
     [](NEXUSReaderFile& f) {
         return Element(f, ElementEdit::kTaxon, 3, -1, nullptr, "late", "late.gif");
     },
     "properties"},
    {"character name, note, picture",
     [](NEXUSReaderFile& f) {
         return Element(f, ElementEdit::kCharacter, 1, -1, "legs", "six", "legs.gif");
     },
     "properties"},
    {"character type",
     [](NEXUSReaderFile& f) {
         // Renamed changes texts only, so the type is set on the element's texts directly and the
         // name, note and picture go in unchanged.
         ElementTexts texts = ElementTexts::Of(*f.GetData().GetIthCharacter(0));
         texts.type = Character::kOrdered;
         return std::make_unique<ElementEdit>(f.GetData(), ElementEdit::kCharacter, 0, -1,
                                              std::move(texts), "type");
     },
     "type"},
    {"state name, note, picture",
     [](NEXUSReaderFile& f) {
         return Element(f, ElementEdit::kState, 2, 1, "longer", "seen", "s.gif");
     },
     "properties"},
    {"state added",
     [](NEXUSReaderFile& f) {
         return std::make_unique<StateAddEdit>(f.GetData(), 2,
                                               Renamed(ElementTexts(), "huge", nullptr, nullptr));
     },
     "new state"},
    {"state deleted",
     [](NEXUSReaderFile& f) { return std::make_unique<StateDeleteEdit>(f.GetData(), 3, 1); },
     "delete state"},
    {"state moved",
     [](NEXUSReaderFile& f) { return std::make_unique<StateMoveEdit>(f.GetData(), 3, 0, 1); },
     "move state"},
    {"taxa added", [](NEXUSReaderFile& f) { return std::make_unique<TaxaAddEdit>(f, 2); },
     "add 2 taxa"},
    {"taxon deleted",
     [](NEXUSReaderFile& f) { return Taxa(f, AllBut(f.GetData().GetNumTaxa(), {1})); },
     "delete 1 taxon"},
    {"taxa moved", [](NEXUSReaderFile& f) { return Taxa(f, Reversed(f.GetData().GetNumTaxa())); },
     "move taxa"},
    {"taxa deleted and moved",
     [](NEXUSReaderFile& f) {
         // Keeps the last and the first of the fixture's four taxa and swaps them. An order that
         // both deletes and moves is described by its deletions, hence "delete 2 taxa".
         return Taxa(f, {f.GetData().GetNumTaxa() - 1, 0});
     },
     "delete 2 taxa"},
    {"characters added",
     [](NEXUSReaderFile& f) { return std::make_unique<CharactersAddEdit>(f, 3); },
     "add 3 characters"},
    {"characters deleted, sets losing members",
     [](NEXUSReaderFile& f) {
         return Characters(f, AllBut(f.GetData().GetNumCharacters(), {1, 2, 11}));
     },
     "delete 3 characters"},
    {"characters moved",
     [](NEXUSReaderFile& f) { return Characters(f, Reversed(f.GetData().GetNumCharacters())); },
     "move characters"},
    {"characters deleted and moved",
     [](NEXUSReaderFile& f) {
         // With 12 characters the order is 11, 1, 9, 0: four are kept in a new sequence and eight
         // go.
         const int n = f.GetData().GetNumCharacters();
         return Characters(f, {n - 1, 1, n - 3, 0});
     },
     "delete 8 characters"},
    {"set added", AddSet, "new set"},
    {"set deleted", [](NEXUSReaderFile& f) { return std::make_unique<CharSetDeleteEdit>(f, 0); },
     "delete set"},
    {"set renamed", RenameSet, "rename set"},
    {"set members", Members, "edit set"},
    {"PAUP block",
     [](NEXUSReaderFile& f) {
         return std::make_unique<PAUPTextEdit>(f, OwnedText(f.GetPAUPBlockText()),
                                               OwnedText("\tbootstrap;\n"));
     },
     "PAUP block"},
    {"data comment",
     [](NEXUSReaderFile& f) {
         return std::make_unique<CommentsEdit>(f.GetData(), "Scored again in 2026");
     },
     "notes on the data"},
    {"paste past the matrix", Paste, "paste"},
    {"block cleared",
     [](NEXUSReaderFile& f) {
         // The arguments are top, left, bottom and right with both ends included: taxa 0 to 3 and
         // characters 2 to 5 make the 16 cells of the description.
         return std::unique_ptr<EditCommand>(ClearBlock(f.GetData(), 0, 2, 3, 5, "clearing"));
     },
     "clearing 16 cells"},
    {"cell cut",
     [](NEXUSReaderFile& f) {
         // A block of a single cell is described by its taxon and character instead of a count.
         return std::unique_ptr<EditCommand>(ClearBlock(f.GetData(), 2, 4, 2, 4, "cutting"));
     },
     "cutting O'Brien, 5"},
    {"block fill",
     [](NEXUSReaderFile& f) {
         int column = -1;
         long result = 0;
         return std::unique_ptr<EditCommand>(
             FillBlock(f.GetData(), 0, 2, 3, 5, "(01)", column, result));
     },
     "filling 16 cells"},
    {"taxa sorted",
     [](NEXUSReaderFile& f) {
         // The group gives the edit its own description; the reorder edit inside it would on its
         // own be called "move taxa".
         auto sort = std::make_unique<EditGroup>("sort taxa");
         sort->Add(Taxa(f, TaxaSortedByName(f.GetData(), true)));
         return std::unique_ptr<EditCommand>(std::move(sort));
     },
     "sort taxa"},
};

TEST_F(RichFile, EveryEditUndoesAndRedoes) {
    for (const EditCase& edit : kEdits) {
        SCOPED_TRACE(edit.name);
        NEXUSReaderFile fresh;
        ASSERT_EQ(LoadText(fresh, ReadFileText(TestDataPath("rich_matrix.nex"))), 0);
        EditHistory record;
        const DocumentState before = StateOf(fresh);
        record.Perform(edit.make(fresh));
        EXPECT_EQ(record.UndoDescription(), edit.description);
        const DocumentState after = StateOf(fresh);
        // Without this an edit that did nothing would pass all the comparisons below.
        ASSERT_NE(before, after);
        ASSERT_TRUE(record.Undo());
        ExpectSame(before, StateOf(fresh), "undone");
        EXPECT_EQ(record.RedoDescription(), edit.description);
        ASSERT_TRUE(record.Redo());
        ExpectSame(after, StateOf(fresh), "redone");
        // Undone a second time, because a redo may leave the edit in another condition than the
        // first Do did, and what it holds must still suffice to go back.
        ASSERT_TRUE(record.Undo());
        ExpectSame(before, StateOf(fresh), "undone again");
        EXPECT_EQ(fresh.GetData().GetNumTaxa(), fresh.GetData().GetNumTaxa());
    }
}

// All edits one after the other, then all undone newest first, then all redone.
TEST_F(RichFile, AllEditsInOneHistory) {
    // states[k] is the document after k edits, so there is one more state than there are edits.
    // Undoing edit number k - 1 must lead to states[k - 1], and redoing it to states[k].
    std::vector<DocumentState> states{StateOf(file)};
    for (const EditCase& edit : kEdits) {
        history.Perform(edit.make(file));
        states.push_back(StateOf(file));
    }
    for (std::size_t k = states.size() - 1; k > 0; --k) {
        SCOPED_TRACE(kEdits[k - 1].name);
        ASSERT_TRUE(history.Undo());
        ExpectSame(states[k - 1], StateOf(file), "undone");
    }
    // With every edit undone, a further Undo reports false; the same is checked for Redo after the
    // last loop.
    EXPECT_FALSE(history.Undo());
    for (std::size_t k = 1; k < states.size(); ++k) {
        SCOPED_TRACE(kEdits[k - 1].name);
        ASSERT_TRUE(history.Redo());
        ExpectSame(states[k], StateOf(file), "redone");
    }
    EXPECT_FALSE(history.Redo());
}

// A progress that asks to stop at its step number `stopAt` (from 0; -1 never) and counts
// the steps it was told of.
class StopAtStep : public Progress {
  public:
    explicit StopAtStep(long long at) : stopAt(at) {}
    // The comparison uses the count from before the increment, so the refused step is counted too:
    // with stopAt 2 the calls return true, true, false and steps ends at 3. A call after the
    // refusal would be answered true again and raise steps further, which is how the test notices
    // an edit that does not stop at once. A stopAt of -1 is never met, as the count starts at 0.
    bool Step(long long done, long long total) override {
        EXPECT_GE(done, 0);
        EXPECT_LT(done, total);
        return steps++ != stopAt;
    }
    long long steps = 0;

  private:
    long long stopAt;
};

// An edit that reshapes the matrix, done through its DoUnlessStopped: `made` is its result.
struct StoppableCase {
    const char* name;
    // The progress may be null, which runs the edit unwatched. The edit is handed back whether or
    // not it was completed, so that the test can check what destroying a stopped one does.
    std::function<std::unique_ptr<EditCommand>(NEXUSReaderFile&, Progress*, bool& made)> run;
};

// A template, so that DoUnlessStopped is called on the concrete edit before it is returned as an
// EditCommand. The edit comes back already done when made is true; it must then be recorded, not
// performed.
template <typename Edit>
std::unique_ptr<EditCommand> DoneUnlessStopped(std::unique_ptr<Edit> edit, Progress* progress,
                                               bool& made) {
    made = edit->DoUnlessStopped(progress);
    return edit;
}

const StoppableCase kStoppable[] = {
    {"characters deleted, sets losing members",
     [](NEXUSReaderFile& f, Progress* p, bool& made) {
         return DoneUnlessStopped(std::make_unique<CharactersReorderEdit>(
                                      f, AllBut(f.GetData().GetNumCharacters(), {1, 2, 11})),
                                  p, made);
     }},
    {"characters moved",
     [](NEXUSReaderFile& f, Progress* p, bool& made) {
         return DoneUnlessStopped(
             std::make_unique<CharactersReorderEdit>(f, Reversed(f.GetData().GetNumCharacters())),
             p, made);
     }},
    {"characters deleted and moved",
     [](NEXUSReaderFile& f, Progress* p, bool& made) {
         const int n = f.GetData().GetNumCharacters();
         return DoneUnlessStopped(
             std::make_unique<CharactersReorderEdit>(f, std::vector<int>{n - 1, 1, n - 3, 0}), p,
             made);
     }},
    {"taxa deleted and moved",
     [](NEXUSReaderFile& f, Progress* p, bool& made) {
         const int n = f.GetData().GetNumTaxa();
         return DoneUnlessStopped(std::make_unique<TaxaReorderEdit>(f, std::vector<int>{n - 1, 0}),
                                  p, made);
     }},
    {"taxa added",
     [](NEXUSReaderFile& f, Progress* p, bool& made) {
         return DoneUnlessStopped(std::make_unique<TaxaAddEdit>(f, 3), p, made);
     }},
    {"characters added",
     [](NEXUSReaderFile& f, Progress* p, bool& made) {
         return DoneUnlessStopped(std::make_unique<CharactersAddEdit>(f, 3), p, made);
     }},
};

// Let run, a watched reshaping gives the matrix and the file the edit's Do gives, and
// undoes and redoes as it does; stopped at any of its steps, it leaves the document as it
// was, byte for byte, with the same numbers for the next taxon and character.
TEST(FileEdits, AReshapeStoppedAtAnyStepLeavesTheDocumentAsItWas) {
    // This test has no RichFile fixture, so it fixes the writing time itself.
    ScopedEnvironment epoch{"SOURCE_DATE_EPOCH", "0"};
    const std::string text = ReadFileText(TestDataPath("rich_matrix.nex"));
    for (const StoppableCase& edit : kStoppable) {
        SCOPED_TRACE(edit.name);
        NEXUSReaderFile unwatched;
        ASSERT_EQ(LoadText(unwatched, text), 0);
        const DocumentState before = StateOf(unwatched);
        bool made = false;
        // The run without a progress is the reference: its states before and after are what the
        // watched and the stopped runs are measured against.
        std::unique_ptr<EditCommand> plain = edit.run(unwatched, nullptr, made);
        ASSERT_TRUE(made);
        const DocumentState after = StateOf(unwatched);
        ASSERT_NE(before, after);

        NEXUSReaderFile watched;
        ASSERT_EQ(LoadText(watched, text), 0);
        StopAtStep never(-1);
        EditHistory history;
        // Record, since the edit has already been done by run; Perform would do it a second time.
        history.Record(edit.run(watched, &never, made));
        ASSERT_TRUE(made);
        // The loop below takes its stopping points from this count, so with no steps reported it
        // would check nothing.
        EXPECT_GT(never.steps, 0);
        ExpectSame(after, StateOf(watched), "done watched");
        ASSERT_TRUE(history.Undo());
        ExpectSame(before, StateOf(watched), "undone");
        ASSERT_TRUE(history.Redo());
        ExpectSame(after, StateOf(watched), "redone");

        // The uninterrupted run told how many steps there are. If it took five, the edit is now
        // stopped at steps 0 to 4, each time on a newly loaded file.
        for (long long stop = 0; stop < never.steps; ++stop) {
            SCOPED_TRACE("stopped at step " + std::to_string(stop));
            NEXUSReaderFile file;
            ASSERT_EQ(LoadText(file, text), 0);
            // The numbers for the next taxon and character appear neither in the cell dumps nor
            // necessarily in the written text, so they are noted and compared on their own.
            const int taxonID = file.GetData().GetTaxonID();
            const int characterID = file.GetData().GetCharacterID();
            StopAtStep stopping(stop);
            std::unique_ptr<EditCommand> stopped = edit.run(file, &stopping, made);
            EXPECT_FALSE(made);
            // One step more than the number of the refused one means that no step was reported
            // after the refusal.
            EXPECT_EQ(stopping.steps, stop + 1);
            ExpectSame(before, StateOf(file), "stopped");
            // The file keeps its own counts next to those of the matrix, and a stopped edit has to
            // leave the two in agreement.
            EXPECT_EQ(file.GetNumTaxa(), file.GetData().GetNumTaxa());
            EXPECT_EQ(file.GetNumChar(), file.GetData().GetNumCharacters());
            EXPECT_EQ(file.GetData().GetTaxonID(), taxonID);
            EXPECT_EQ(file.GetData().GetCharacterID(), characterID);
            // The stopped edit goes without taking anything of the matrix with it.
            stopped.reset();
            ExpectSame(before, StateOf(file), "stopped edit dropped");
        }
    }
}

TEST_F(RichFile, DeletedCharactersComeBackIntoTheirSets) {
    NXListSet* ordered = CharSetAt(file, 0);
    // Pointers to the members, so the comparison after the undo demands the same character objects
    // in the same order, not equal copies.
    const std::vector<NXObject*> members = CharSetContents::Of(*ordered).members;
    // Keeps positions 0, 3, 4 and 5, that is characters 1, 4, 5 and 6. The set loses its members
    // 2, 3 and 7.
    history.Perform(Characters(file, {0, 3, 4, 5}));
    EXPECT_EQ(CharSetContents::Of(*ordered).members.size(), 2u);  // 5 and 6 stay of 2 3 5-7
    history.Undo();
    EXPECT_EQ(CharSetContents::Of(*ordered).members, members);
    // The index counts from 1: the character back at position 1 carries number 2 again.
    EXPECT_EQ(file.GetData().GetIthCharacter(1)->GetIndex(), 2);
    EXPECT_STREQ(file.GetData().GetIthCharacter(2)->GetName(), "tail length");
}

TEST_F(RichFile, AppendedCharactersUndoAndRedo) {
    NEXUSReaderFile other;
    ASSERT_EQ(LoadText(other, ReadFileText(TestDataPath("rich_matrix.nex"))), 0);
    const DocumentState before = StateOf(file);
    // Both values have to be read before the append: the position where the new characters begin
    // and the symbols as they were. Afterwards the matrix no longer shows them, and the edit needs
    // them to undo.
    const int first = data().GetNumCharacters();
    const std::string symbols = data().GetSymbols();
    ASSERT_TRUE(file.AppendCharacters(other.GetData()));
    // The characters are already in the matrix, so the edit is recorded. Appending the fixture to
    // itself gives 12 + 12 = 24 characters, the new ones from position 12 on.
    history.Record(std::make_unique<CharactersAppendEdit>(file, first, symbols.c_str()));
    const DocumentState after = StateOf(file);
    ASSERT_EQ(data().GetNumCharacters(), 24);
    history.Undo();
    ExpectSame(before, StateOf(file), "undone");
    history.Redo();
    ExpectSame(after, StateOf(file), "redone");
}

TEST_F(RichFile, ASetMadeBeforeRecordingUndoes) {
    const DocumentState before = StateOf(file);
    NXSet* set = file.CreateCharSet();
    set->SetName("Untitled");
    // The set is in the file before any edit exists, and even gains its member afterwards. Made
    // therefore builds an edit that counts as done, where the constructor used in AddSet builds
    // one still to be done.
    file.StoreCharSet(set);
    set->AddElement(2);
    history.Record(CharSetAddEdit::Made(file, set));
    const DocumentState after = StateOf(file);
    history.Undo();
    ExpectSame(before, StateOf(file), "undone");
    history.Redo();
    ExpectSame(after, StateOf(file), "redone");
}

// Dialogs change the matrix and then record what they changed.
TEST_F(RichFile, EditsRecordedAfterTheyWereMadeUndo) {
    struct Case {
        const char* name;
        // Changes the matrix itself and returns the edit that describes the change, already done.
        // The old values must be captured before the first setter runs, as nothing can recover
        // them later.
        std::function<std::unique_ptr<EditCommand>(Data&)> change;
    };
    const Case cases[] = {
        {"taxon texts",
         [](Data& d) {
             ElementTexts before = ElementTexts::Of(*d.GetIthTaxon(2));
             d.GetIthTaxon(2)->SetName("Brien");
             d.GetIthTaxon(2)->SetComment("renamed");
             return std::unique_ptr<EditCommand>(
                 ElementEdit::Made(d, ElementEdit::kTaxon, 2, -1, std::move(before), "taxon"));
         }},
        {"character type and name",
         [](Data& d) {
             ElementTexts before = ElementTexts::Of(*d.GetIthCharacter(4));
             d.GetIthCharacter(4)->SetType(Character::kOrdered);
             d.GetIthCharacter(4)->SetName("c5 again");
             return std::unique_ptr<EditCommand>(ElementEdit::Made(
                 d, ElementEdit::kCharacter, 4, -1, std::move(before), "character"));
         }},
        {"states renamed and added",
         [](Data& d) {
             // This change touches the states and the symbols of the matrix, so both are saved
             // first and both go into the edit; with the states alone, an undo would leave "01234"
             // behind.
             std::vector<ElementTexts> before = StateTextsOf(*d.GetIthCharacter(2));
             const std::string symbols = d.GetSymbols();
             d.SetSymbols("01234");
             d.GetIthCharacter(2)->GetIthState(0)->SetName("tiny");
             CharacterState* added = new CharacterState;
             added->SetName("giant");
             added->SetPicture("giant.gif");
             // The character takes the raw pointer; nothing here deletes the new state.
             d.GetIthCharacter(2)->AddState(added);
             return std::make_unique<StateListEdit>(d, 2, std::move(before), symbols, "states");
         }},
        {"cell note",
         [](Data& d) {
             CellValue before(*d.GetAttribute(1, 1));
             d.SetAttributeComment(1, 1, "looked again");
             auto edit = std::make_unique<CellEdit>(d, "cell");
             // Add takes the value a cell is to get, AddMade the value it had before a change that
             // has already happened.
             edit->AddMade(1, 1, before);
             EXPECT_FALSE(edit->ChangesNothing());
             return std::unique_ptr<EditCommand>(std::move(edit));
         }},
    };
    // All cases share one file, and each ends with a redo, so the next case starts from the
    // changes of those before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DocumentState before = StateOf(file);
        history.Record(c.change(data()));
        const DocumentState after = StateOf(file);
        ASSERT_NE(before, after);
        history.Undo();
        ExpectSame(before, StateOf(file), "undone");
        history.Redo();
        ExpectSame(after, StateOf(file), "redone");
    }
}

// Type into three cells, delete a character, undo all four, save: the file is the one
// saved before, byte for byte.
TEST_F(RichFile, TypingAndDeletingUndoneSavesTheSameBytes) {
    std::ostringstream first;
    file.Write(first);
    NEXUSReaderFile saved;
    // The written text is loaded again and the edits are made on that copy, so the final
    // comparison is between two outputs of the writer and does not depend on how the fixture file
    // is laid out.
    ASSERT_EQ(LoadText(saved, first.str()), 0);
    Data& d = saved.GetData();
    const int cells[3][2] = {{0, 1}, {2, 5}, {3, 11}};
    for (const auto& cell : cells) {
        history.Perform(OneCell(d, cell[0], cell[1],
                                CellValue::Typed(d, *d.GetAttribute(cell[0], cell[1]), 1, 0),
                                "typing"));
    }
    history.Perform(Characters(saved, AllBut(12, {2})));
    EXPECT_EQ(history.UndoDescription(), "delete 1 character");
    // Three typed cells and one deletion. The deletion is undone first, so the cells are back at
    // the positions they were typed at when their turn comes.
    for (int k = 0; k < 4; ++k) {
        ASSERT_TRUE(history.Undo());
    }
    std::ostringstream second;
    saved.Write(second);
    EXPECT_EQ(second.str(), first.str());
}

TEST_F(RichFile, APasteWithABadValueChangesNothing) {
    const DocumentState before = StateOf(file);
    BadValue bad;
    // Needs one more taxon and one more character, and its last value is no state.
    EXPECT_EQ(PasteBlock(file, 3, 11, {{"0", "1"}, {"1", "(01)", "x"}}, true, bad), nullptr);
    // Row and column count from 0 within the pasted block, not within the matrix: "x" is the third
    // value of the second row.
    EXPECT_EQ(bad.row, 1);
    EXPECT_EQ(bad.column, 2);
    EXPECT_EQ(bad.text, "x");
    ExpectSame(before, StateOf(file), "refused");
    EXPECT_EQ(data().GetNumTaxa(), 4);
}

TEST_F(RichFile, ACopiedBlockPastedBackGivesTheSameCells) {
    const std::string copied = BlockText(data(), 0, 2, 3, 5, false);
    BadValue bad;
    // The block is overwritten with missing cells, then pasted back.
    std::unique_ptr<EditCommand> blank =
        PasteBlock(file, 0, 2, Rows(4, std::vector<std::string>(4, "?")), false, bad);
    // PasteBlock returns an edit that is already done, or null when it refuses the block. The next
    // line therefore finds the cells missing before anything is recorded, and the edit goes to
    // Record.
    ASSERT_NE(blank, nullptr) << bad.text;
    EXPECT_EQ(BlockText(data(), 0, 2, 0, 5, false), "?\t?\t?\t?\r\n");
    history.Record(std::move(blank));
    std::unique_ptr<EditCommand> back = PasteBlock(file, 0, 2, ParseBlock(copied), false, bad);
    ASSERT_NE(back, nullptr) << bad.text;
    // Reading the block back as text closes the round trip: BlockText, ParseBlock and PasteBlock
    // must agree on tabs, line ends and the notation for sets of states.
    EXPECT_EQ(BlockText(data(), 0, 2, 3, 5, false), copied);
}

TEST_F(RichFile, APastePastTheMatrixGrowsItAndUndoesInOneStep) {
    const DocumentState before = StateOf(file);
    BadValue bad;
    std::unique_ptr<EditCommand> paste =
        PasteBlock(file, 3, 10, {{"0", "1", "?"}, {"-", "(01)", "1"}}, true, bad);
    ASSERT_NE(paste, nullptr);
    // Two rows from taxon 3 reach taxon 4, and three columns from character 10 reach character 12,
    // so the matrix grows from 4 by 12 to 5 by 13. The growth and the cells form one edit, which a
    // single Undo takes back.
    EXPECT_EQ(data().GetNumTaxa(), 5);
    EXPECT_EQ(data().GetNumCharacters(), 13);
    EXPECT_EQ(BlockText(data(), 3, 10, 4, 12, false), "0\t1\t?\r\n-\t(01)\t1\r\n");
    history.Record(std::move(paste));
    history.Undo();
    ExpectSame(before, StateOf(file), "undone");
}

// Stops after `steps` steps, counting what it was told.
class StopAfter : public Progress {
  public:
    explicit StopAfter(int count) : left(count) {}
    bool Step(long long done, long long total) override {
        lastTotal = total;
        // A count of 3 lets three steps pass and refuses the fourth. Unlike StopAtStep it keeps
        // refusing from then on, as left only goes further down.
        return left-- > 0;
    }
    int left;
    long long lastTotal = 0;
};

// A paste stopped through its progress, while checking or while making the cells, takes
// back the taxa and characters it added and changes nothing.
TEST_F(RichFile, APasteStoppedHalfwayChangesNothing) {
    const DocumentState before = StateOf(file);
    // Three rows of two values from taxon 3 and character 11 need two more taxa and one more
    // character. The six values are the total the progress is told.
    const std::vector<std::vector<std::string>> rows = {{"0", "1"}, {"1", "0"}, {"0", "0"}};
    for (int steps : {0, 1, 3, 4}) {
        SCOPED_TRACE(steps);
        StopAfter progress(steps);
        BadValue bad;
        EXPECT_EQ(PasteBlock(file, 3, 11, rows, true, bad, &progress), nullptr);
        // Null is returned for a bad value as well as for a stop; the stopped flag tells them
        // apart, and the row stays -1 because no value was at fault.
        EXPECT_TRUE(bad.stopped);
        EXPECT_EQ(bad.row, -1);
        EXPECT_EQ(progress.lastTotal, 6);
        ExpectSame(before, StateOf(file), "stopped");
    }
    // More steps than the paste takes, so it runs to its end and shows that the refusals above
    // came from the progress and not from the block.
    StopAfter never(100);
    BadValue bad;
    EXPECT_NE(PasteBlock(file, 3, 11, rows, true, bad, &never), nullptr);
    EXPECT_FALSE(bad.stopped);
}

TEST_F(RichFile, AFillTheBlockDoesNotTakeChangesNothing) {
    int column = -1;
    long result = 0;
    // Character 1 names two states, so "3" is a symbol but no state of it.
    EXPECT_EQ(FillBlock(data(), 0, 0, 3, 2, "3", column, result), nullptr);
    // The first character that cannot take the value is reported in column. The result is -1 for a
    // symbol that is no state of that character, and -2 below for a text that is no symbol at all.
    EXPECT_EQ(column, 0);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(FillBlock(data(), 0, 0, 3, 2, "x", column, result), nullptr);
    EXPECT_EQ(result, -2);
    std::unique_ptr<CellEdit> fill = FillBlock(data(), 1, 1, 2, 1, "{01}", column, result);
    ASSERT_NE(fill, nullptr);
    // Unlike PasteBlock, FillBlock returns an edit that is still to be done.
    fill->Do();
    EXPECT_EQ(BlockText(data(), 1, 1, 2, 1, false), "{01}\r\n{01}\r\n");
    EXPECT_TRUE(data().GetAttributeModified(2, 1));
}

TEST(TaxonOrder, SortsByNameIgnoringCaseAndKeepsEqualNamesInOrder) {
    NEXUSReaderFile file;
    BuildMatrix(file, {{"c", Character::kUnordered, {}}}, {"beta", "Alpha", "gamma", "alpha"});
    // Takes the name "gamma" away, so the sort also meets a taxon without a name.
    file.GetData().GetIthTaxon(2)->SetName(nullptr);
    // With false the order ascends: the unnamed taxon 2, then Alpha and alpha (1 and 3), then
    // beta.
    EXPECT_EQ(TaxaSortedByName(file.GetData(), false), (std::vector<int>{2, 1, 3, 0}));
    // With true it descends, yet 1 still comes before 3. Simply reversing the ascending order
    // would give 0, 3, 1, 2 and swap the two equal names.
    EXPECT_EQ(TaxaSortedByName(file.GetData(), true), (std::vector<int>{0, 1, 3, 2}));
}

// Clearing makes cells missing and marks them edited, as Delete on one cell does; their
// notes and pictures stay.
TEST_F(RichFile, ClearingABlockKeepsNotesAndPictures) {
    data().GetAttribute(1, 2)->SetPicture("cell.gif");
    std::vector<std::string> notes;
    for (int t = 0; t < 4; ++t) {
        for (int c = 0; c < 3; ++c) {
            const Attribute* cell = data().GetAttribute(t, c);
            notes.push_back(std::string(cell->GetComment() ? cell->GetComment() : "~") + "|" +
                            (cell->GetPicture() ? cell->GetPicture() : "~"));
        }
    }
    // The edit is a temporary, done and then destroyed at the end of this statement, so the checks
    // below also show that the cleared cells do not depend on it.
    ClearBlock(data(), 0, 0, 3, 2, "clearing")->Do();
    EXPECT_EQ(BlockText(data(), 0, 0, 3, 2, false), "?\t?\t?\r\n?\t?\t?\r\n?\t?\t?\r\n?\t?\t?\r\n");
    for (int t = 0; t < 4; ++t) {
        for (int c = 0; c < 3; ++c) {
            const Attribute* cell = data().GetAttribute(t, c);
            EXPECT_TRUE(cell->GetModified());
            EXPECT_EQ(std::string(cell->GetComment() ? cell->GetComment() : "~") + "|" +
                          (cell->GetPicture() ? cell->GetPicture() : "~"),
                      notes[t * 3 + c]);
        }
    }
}

// ---------------------------------------------------------------------------------------
// The saved point: the document is unmodified exactly when it is back where it was saved.

struct Counter : EditCommand {
    // Keeps a reference to the counter, so the counter must outlive the history that owns the
    // edit. The tests declare it first for that reason.
    explicit Counter(int& counter) : value(counter) {}
    void Do() override { ++value; }
    void Undo() override { --value; }
    std::string Describe() const override { return "count"; }
    int& value;
};

TEST(EditHistory, ChangesOfCellsAloneGiveTheirBlock) {
    Data data;
    data.NewMatrix(6, 6);
    auto cells = std::make_unique<CellEdit>(data, "paste");
    // The cells lie apart, and the block is the smallest rectangle around them: taxa 1 to 4 and
    // characters 0 to 3, including cells that no edit touches. None of the edits is done here; the
    // block comes from what they hold.
    for (const auto& at : {std::make_pair(1, 2), std::make_pair(1, 3), std::make_pair(4, 0)}) {
        cells->Add(at.first, at.second,
                   CellValue::Typed(data, *data.PeekAttribute(at.first, at.second), 1, 0));
    }
    int top = -1;
    int left = -1;
    int bottom = -1;
    int right = -1;
    ASSERT_TRUE(cells->ChangedBlock(top, left, bottom, right));
    EXPECT_EQ((std::vector<int>{top, left, bottom, right}), (std::vector<int>{1, 0, 4, 3}));
    EditGroup typing("typing");
    typing.Add(std::move(cells));
    EXPECT_TRUE(typing.ChangedBlock(top, left, bottom, right));
    // A new state is more than a change of cells.
    typing.Add(std::make_unique<StateAddEdit>(data, 0, ElementTexts()));
    EXPECT_FALSE(typing.ChangedBlock(top, left, bottom, right));
    // A group without edits has no block to give.
    EXPECT_FALSE(EditGroup("nothing").ChangedBlock(top, left, bottom, right));
}

TEST(EditHistory, SavedPointFollowsUndoRedoAndSaves) {
    int value = 0;
    EditHistory history;
    // A new history counts as saved, so an untouched document is not reported as modified.
    EXPECT_TRUE(history.IsAtSavedPoint());
    EXPECT_FALSE(history.CanUndo());
    EXPECT_EQ(history.UndoDescription(), "");
    history.Perform(std::make_unique<Counter>(value));
    EXPECT_FALSE(history.IsAtSavedPoint());
    history.Undo();
    EXPECT_TRUE(history.IsAtSavedPoint());
    history.Redo();
    history.Perform(std::make_unique<Counter>(value));
    history.MarkSaved();  // saved with two edits done
    EXPECT_TRUE(history.IsAtSavedPoint());
    EXPECT_TRUE(history.CanUndo());  // a save keeps the history
    history.Undo();
    EXPECT_FALSE(history.IsAtSavedPoint());
    history.Undo();
    // No edit is done now, which was the saved point at the start, but MarkSaved moved that point
    // to two edits done and there is only one at a time.
    EXPECT_FALSE(history.IsAtSavedPoint());
    EXPECT_EQ(value, 0);
    history.Redo();
    history.Redo();
    EXPECT_TRUE(history.IsAtSavedPoint());
    EXPECT_EQ(value, 2);
    // A new edit after undoing past the save: the saved state can no longer be reached.
    history.Undo();
    history.Perform(std::make_unique<Counter>(value));
    // Two edits are done again and the counter is back at 2, just as when it was saved, but the
    // second edit is a different one. Counting the edits done would not be enough: performing a
    // new edit drops the undone one and the saved point with it, so neither undo below reaches it.
    EXPECT_FALSE(history.CanRedo());
    history.Undo();
    EXPECT_FALSE(history.IsAtSavedPoint());
    history.Undo();
    EXPECT_FALSE(history.IsAtSavedPoint());
    // Saving sets a new point wherever the history stands, here with everything undone.
    history.MarkSaved();
    EXPECT_TRUE(history.IsAtSavedPoint());
}

}  // namespace
