#ifndef TAVIK_MODEL_DATAEDITS_H
#define TAVIK_MODEL_DATAEDITS_H

#include <memory>
#include <string>
#include <vector>

#include "model/Data.h"
#include "model/EditHistory.h"

// The undoable edits of one matrix: cells, the texts of taxa, characters and states, the
// states of a character and the note on the matrix. Each addresses its target by position
// and keeps the values it replaces.

// CellValue is everything a cell holds, its edited mark included.
struct CellValue {
    CellValue() = default;
    explicit CellValue(const Attribute& cell) : cell(cell), modified(cell.GetModified()) {}
    // The value of a cell after SetAttributeState(set, sign), marked edited: what typing
    // the entry stores (the note and picture of `old` stay).
    static CellValue Typed(const Data& data, const Attribute& old, long set, char sign);
    // Stores this value into `target`.
    void StoreInto(Attribute& target) const;

    Attribute cell;
    bool modified = false;
};

// CellEdit replaces the values of one or more cells (typing, paste, the cell dialog). It
// keeps the old and new values as one-byte cell codes (CellCodes), cells added along a
// row as one run, so that an edit of every cell of a large matrix takes a few bytes a
// cell; a value no code names is kept whole beside them.
class CellEdit : public EditCommand {
  public:
    CellEdit(Data& data, std::string description)
        : data(data), description(std::move(description)) {}

    // Adds the cell (taxon, character) with its new value; its present value is kept as
    // the one Undo restores. Each cell may be added once.
    void Add(int taxon, int character, const CellValue& value);
    // Adds a cell already changed: `before` is what Undo restores, its present value what
    // Do stores.
    void AddMade(int taxon, int character, const CellValue& before);
    // Room for `count` cells, so that a large block is held without spare capacity.
    void Reserve(std::size_t count);
    // True when no cell's value changes.
    bool ChangesNothing() const;
    bool IsEmpty() const { return before.codes.empty(); }
    std::size_t Size() const { return before.codes.size(); }
    void Do() override;
    void Undo() override;
    std::string Describe() const override { return description; }
    bool ChangedCell(int& taxon, int& character) const override;
    bool ChangedBlock(int& top, int& left, int& bottom, int& right) const override;

  private:
    // Cells added one after another along a row: count cells from firstCharacter on, the
    // first of them cell number firstCell of the edit.
    struct Run {
        int taxon;
        int firstCharacter;
        int count;
        std::size_t firstCell;
    };
    // A value that no code names, for cell number `cell` of the edit.
    struct WholeValue {
        std::size_t cell;
        CellValue value;
    };
    // One side of the edit (the values before, or after): a code per cell, and the values
    // kept whole (cell numbers ascending) for the cells whose code is CellCodes::kKeptWhole.
    struct Values {
        std::vector<CellCode> codes;
        std::vector<WholeValue> whole;

        void Append(const CellValue& value);
        // Appends the present value of a cell (null: none).
        void AppendPresent(const Attribute* cell);
        // The value of cell number k, as a code or (kKeptWhole) in `whole`.
        const CellValue& Whole(std::size_t k) const;
    };

    void AddCell(int taxon, int character);
    // Stores every cell's value of `side`, in the order of the cells or (reverse) the other.
    void Store(const Values& side, bool reverse);
    void StoreCell(const Run& run, std::size_t k, const Values& side);

    Data& data;
    std::string description;
    std::vector<Run> runs;
    Values before;
    Values after;
};

// The edit (not yet done) that makes every cell of taxa top..bottom and characters
// left..right missing, each marked edited, as Delete does to one cell (notes and pictures
// stay). `action` begins its description: "clearing Alpha, 3" for one cell, "clearing 6
// cells" for more. The block must lie inside the matrix.
std::unique_ptr<CellEdit> ClearBlock(Data& data, int top, int left, int bottom, int right,
                                     const char* action);

// The edit (not yet done) that gives every cell of taxa top..bottom and characters
// left..right the value `text` as typing it into each would ("(01)" read as "0+1"), each
// marked edited (notes and pictures stay). Null when a character of the block does not
// take the value: `badColumn` is then its column and `badResult` what
// IsValidNEXUSAttribute said (-1 a symbol that is no state of it, -2 no value at all).
// The description is "filling Alpha, 3" for one cell, "filling 6 cells" for more.
std::unique_ptr<CellEdit> FillBlock(Data& data, int top, int left, int bottom, int right,
                                    const std::string& text, int& badColumn, long& badResult);

// "<action> <taxon name>, <character number>": the description of an edit of one cell.
std::string CellEditDescription(const char* action, const Data& data, int taxon, int character);
// "typing in <taxon name>, <character number>": the description of a typed cell.
std::string TypingDescription(const Data& data, int taxon, int character);

// ElementTexts are the name, note and picture of a taxon, character or state, and for a
// character its type and weight.
struct ElementTexts {
    static ElementTexts Of(const DataElement& element);
    static ElementTexts Of(const Character& character);
    void StoreInto(DataElement& element) const;
    void StoreInto(Character& character) const;
    bool operator==(const ElementTexts& other) const;
    bool operator!=(const ElementTexts& other) const { return !(*this == other); }

    OwnedText name;
    OwnedText comment;
    OwnedText picture;
    Character::CharacterType type = Character::kUnordered;
    float weight = 1.0f;
};

// ElementEdit gives a taxon, a character or a state of a character new texts.
class ElementEdit : public EditCommand {
  public:
    // A taxon (row position) or character (column position); `state` -1.
    enum Kind { kTaxon, kCharacter, kState };
    ElementEdit(Data& data, Kind kind, int position, int state, ElementTexts after,
                std::string description);
    // The edit of an element already changed: `before` is what Undo restores, the
    // element's present texts what Do stores.
    static std::unique_ptr<ElementEdit> Made(Data& data, Kind kind, int position, int state,
                                             ElementTexts before, std::string description);

    void Do() override { Store(after); }
    void Undo() override { Store(before); }
    std::string Describe() const override { return description; }
    // True when the new texts equal the old ones (nothing to record).
    bool ChangesNothing() const { return before == after; }

  private:
    DataElement* Target() const;
    void Store(const ElementTexts& texts);

    Data& data;
    Kind kind;
    int position;
    int state;
    ElementTexts before;
    ElementTexts after;
    std::string description;
};

// The texts of every state of a character, in order.
std::vector<ElementTexts> StateTextsOf(const Character& character);

// StateListEdit gives a character's states new texts and, at the end of the list, states
// added or taken away (which no cell names), with the matrix's symbols (a new state may
// have extended them): the state dialog's change, recorded once it is made.
class StateListEdit : public EditCommand {
  public:
    // `before` and `symbolsBefore` are what Undo restores, the character's present states
    // and the matrix's symbols what Do stores.
    StateListEdit(Data& data, int character, std::vector<ElementTexts> before,
                  std::string symbolsBefore, std::string description);
    void Do() override { Store(after, symbolsAfter); }
    void Undo() override { Store(before, symbolsBefore); }
    std::string Describe() const override { return description; }
    bool ChangesNothing() const { return before == after && symbolsBefore == symbolsAfter; }

  private:
    void Store(const std::vector<ElementTexts>& states, const std::string& symbols);

    Data& data;
    int character;
    std::vector<ElementTexts> before;
    std::vector<ElementTexts> after;
    std::string symbolsBefore;
    std::string symbolsAfter;
    std::string description;
};

// StateAddEdit appends a state with the given texts to a character.
class StateAddEdit : public EditCommand {
  public:
    StateAddEdit(Data& data, int character, ElementTexts texts)
        : data(data), character(character), texts(std::move(texts)) {}
    void Do() override;
    void Undo() override;
    std::string Describe() const override { return "new state"; }

  private:
    Data& data;
    int character;
    ElementTexts texts;
    bool added = false;  // false when the character had 26 states already
};

// StateDeleteEdit deletes a state (Data::DeleteState, which rescores the column); Undo
// puts the state back and the column's cells as they were.
class StateDeleteEdit : public EditCommand {
  public:
    StateDeleteEdit(Data& data, int character, int state);
    void Do() override;
    void Undo() override;
    std::string Describe() const override { return "delete state"; }

  private:
    Data& data;
    int character;
    int state;
    ElementTexts texts;
    std::vector<CellValue> column;
};

// StateMoveEdit exchanges two states of a character (Data::SwapStates), its own inverse.
class StateMoveEdit : public EditCommand {
  public:
    StateMoveEdit(Data& data, int character, int a, int b)
        : data(data), character(character), a(a), b(b) {}
    void Do() override { data.SwapStates(character, a, b); }
    void Undo() override { data.SwapStates(character, a, b); }
    std::string Describe() const override { return "move state"; }

  private:
    Data& data;
    int character;
    int a;
    int b;
};

// CommentsEdit replaces the note on the whole matrix.
class CommentsEdit : public EditCommand {
  public:
    CommentsEdit(Data& data, const char* after);
    void Do() override { data.SetComments(after); }
    void Undo() override { data.SetComments(before); }
    std::string Describe() const override { return "notes on the data"; }

  private:
    Data& data;
    OwnedText before;
    OwnedText after;
};

#endif
