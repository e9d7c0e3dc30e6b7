#ifndef TAVIK_MODEL_DATAELEMENT_H
#define TAVIK_MODEL_DATAELEMENT_H

#include <array>
#include <iosfwd>
#include <map>
#include <memory>
#include <vector>

#include "model/Attribute.h"
#include "model/CellArena.h"
#include "model/CellCodes.h"
#include "model/NXObject.h"
#include "model/VArray.h"

// DataElement is what taxa, characters and states have in common beyond a name: a note, a
// picture file name and the identity number given when the element joins a matrix. It owns
// both texts.
class DataElement : public NXObject {
  public:
    DataElement() = default;
    DataElement(const DataElement& other);
    DataElement& operator=(const DataElement&) = delete;
    ~DataElement() override;

    virtual const char* GetComment() const { return comment.Get(); }
    virtual int GetID() const { return id; }
    virtual const char* GetPicture() const { return picture.Get(); }
    // Both setters store a copy; null clears the text.
    virtual void SetComment(const char* text) { comment.Set(text); }
    virtual void SetID(int value) { id = value; }
    virtual void SetPicture(const char* text) { picture.Set(text); }

  private:
    OwnedText comment;
    OwnedText picture;
    int id = 0;
};

// Taxon is one row of the matrix. It keeps its cells by column position as one-byte codes
// (CellCodes) in one block, and the few cells that no code names in a table beside the
// block, whole; a position may be empty (no cell yet) while a matrix is being built.
class Taxon : public DataElement {
  public:
    Taxon() = default;
    Taxon(const Taxon&) = delete;
    Taxon& operator=(const Taxon&) = delete;
    ~Taxon() override;

    // The cell at a column position, for changing it; null when the position is empty or
    // beyond the row. From now on the row keeps the cell whole, so the pointer stays valid
    // until the cell is stored anew (SetCell, SetAttribute, StoreCell, SettleCell) or the
    // row changes its width or order. Reading goes through PeekAttribute.
    virtual Attribute* GetAttribute(int column);
    const Attribute* GetAttribute(int column) const { return PeekAttribute(column); }
    // Stores a cell at a column position, growing the row; null empties the position. The
    // row takes the cell's value and destroys the object, which must come from new.
    virtual int SetAttribute(int column, Attribute* cell);
    // Rearranges the cells: new position k holds the old cell order[k]; cells of positions
    // not named are destroyed.
    virtual void ReorderAttributes(const int* order, int n);

    // The cell at a column position, for reading; null when the position is empty or
    // beyond the row. The pointer stays valid until the row or the cell changes.
    const Attribute* PeekAttribute(int column) const {
        if (column < 0 || column >= Width()) {
            return nullptr;
        }
        const CellCode code = codes[static_cast<std::size_t>(column)];
        if (CellCodes::IsValue(code)) {
            return &CellCodes::Cell(code);
        }
        return code == CellCodes::kEmpty ? nullptr : KeptCell(column);
    }
    // Makes the row `columns` wide and gives every empty position a missing cell.
    void FillEmptyPositions(int columns);
    // Stores a cell value directly, not edited (the loaders' path).
    void SetCell(int column, long set, Attribute::AttributeType kind, int interpretation);
    // Stores a copy of `cell` at an existing position with `edited` as its edited mark.
    void StoreCell(int column, const Attribute& cell, bool edited);
    // Stores a value code (CellCodes::Of, not kKeptWhole) at an existing position.
    void StoreCode(int column, CellCode code) {
        DropKept(column);
        codes[static_cast<std::size_t>(column)] = code;
    }
    // After a change through GetAttribute: the row keeps the cell as a code again when one
    // names its value (the pointer GetAttribute gave is then no longer valid).
    void SettleCell(int column);
    // Makes the row `columns` positions wide; new positions are empty.
    void SetWidth(int columns);
    int Width() const { return static_cast<int>(codes.size()); }
    // The code at a column position (CellCodes::kEmpty beyond the row).
    CellCode CodeAt(int column) const {
        return column >= 0 && column < Width() ? codes[static_cast<std::size_t>(column)]
                                               : CellCodes::kEmpty;
    }
    // Makes room for `columns` cells at once (the model knows the final width).
    void ReserveColumns(int columns) { codes.reserve(static_cast<std::size_t>(columns)); }
    // Takes the cell block of an empty row from `arena` (the matrix's) from now on.
    void UseArena(CellArena* arena);
    // The first column from `column` on whose cell the row keeps whole (the only cells that
    // can have a note, a picture or a value other than a set of states), or -1: a writer
    // looking for notes goes through these alone.
    int NextCellKeptWhole(int column) const {
        if (kept == nullptr) {
            return -1;
        }
        auto found = kept->lower_bound(column < 0 ? 0 : column);
        return found != kept->end() ? found->first : -1;
    }
    // The loaders' path for whole runs of cells: makes the row at least first + count wide
    // and gives the codes of those positions, for the caller to write value codes
    // (CellCodes::Of) into. Valid until the row changes.
    CellCode* CodesForLoading(int first, int count);
    // After codes were written at positions first to first + count - 1: cells kept whole
    // there before are dropped.
    void CodesLoaded(int first, int count) {
        if (kept != nullptr) {
            kept->erase(kept->lower_bound(first), kept->lower_bound(first + count));
        }
    }
    // Raises top[c] to the value part of the code at position c, for c below `columns` and
    // the width: the highest code of each column over rows (codes rise with the highest
    // state of their sets).
    void RaiseToCodes(CellCode* top, int columns) const;
    // Moves the cells at `positions` (ascending) out of the row onto the end of `taken`,
    // in that order, and closes the gaps; the cells keep their notes and edited marks.
    void TakeCells(const std::vector<int>& positions, std::vector<Attribute>& taken);
    // The reverse of TakeCells: cells from taken[first] on go back to `positions`
    // (ascending, positions of the widened row), the others move up to make room.
    void PutCells(const std::vector<int>& positions, std::vector<Attribute>& taken,
                  std::size_t first);

  private:
    // It reads the codes of whole runs of cells at once.
    friend class CellTexts;

    using CodeVector = std::vector<CellCode, CellAllocator<CellCode>>;
    using KeptCells = std::map<int, Attribute>;

    // The whole cell kept for a position whose code says so.
    const Attribute* KeptCell(int column) const;
    // Keeps `cell` whole for the position (its code becomes kKeptWhole); the cell's own
    // edited mark stays with it.
    Attribute* KeepWhole(int column, Attribute cell);
    // Forgets the whole cell of a position, if it has one (its code is the caller's).
    void DropKept(int column);
    // The cell a position holds as an object of its own, its edited mark included (an
    // empty position gives an empty-position cell).
    Attribute CellObjectAt(int column) const;
    // Stores a cell taken out by TakeCells (or any cell object) at an existing position.
    void PlaceCellObject(int column, Attribute&& cell);

    CodeVector codes;
    std::unique_ptr<KeptCells> kept;  // null while no cell is kept whole
};

// CharacterState is one named state of a character; its name is the state's label.
class CharacterState : public DataElement {
  public:
    CharacterState() = default;
    // Copies name, note and picture; the id is not copied.
    CharacterState(const CharacterState& other);
    ~CharacterState() override;

    // The state's DELTA entry: name, note in angle brackets, "/" (formats/).
    virtual void WriteDELTA(std::ostream& out) const;
};

// Character is one column of the matrix: its type, its weight and up to 26 named states,
// which it owns.
class Character : public DataElement {
  public:
    enum CharacterType {
        kUnordered = 0,
        kOrdered = 1,
        kIntegerNumeric = 2,
        kRealNumeric = 3,
        kText = 4
    };
    static constexpr int kMaxStates = 26;

    Character() = default;
    // Copies type, states (as new objects), weight, name, note and picture; not the id or
    // index.
    Character(const Character& other);
    Character& operator=(const Character&) = delete;
    ~Character() override;

    // Stores the state in the next slot and takes ownership. A character that already has
    // 26 states keeps them: the state is destroyed and false returned.
    virtual bool AddState(CharacterState* state);
    // Destroys state k and moves the later states down one slot.
    virtual void DeleteState(int k);
    // Puts the state into slot k and moves the states from k on up one slot; takes
    // ownership. False (and the state destroyed) when the character has 26 states.
    bool InsertState(int k, CharacterState* state);
    virtual int GetNumStates() const { return numStates; }
    // The state in slot k, or null beyond the last state.
    virtual CharacterState* GetIthState(int k) const;
    virtual float GetWeight() const { return weight; }
    virtual CharacterType GetType() const { return type; }
    virtual void SetWeight(float value) { weight = value; }
    virtual void SetType(CharacterType value) { type = value; }
    // Exchanges the states in slots a and b (both must be slots of the array).
    virtual void SwapStates(int a, int b);
    // The character's DELTA entry with its states (formats/).
    virtual void WriteDELTA(std::ostream& out) const;
    // The state label lines of the NEXUS STATELABELS command (formats/).
    virtual void WriteSTATELABELS(std::ostream& out) const;
    // The states part of the character in the RTF report (formats/).
    virtual void WriteReport(std::ostream& out, bool includeNotes, int layout) const;
    // The states part of the character in the HTML report (formats/).
    virtual void WriteHTMLReport(std::ostream& out) const;

  private:
    CharacterType type = kUnordered;
    int numStates = 0;
    float weight = 1.0f;
    std::array<std::unique_ptr<CharacterState>, kMaxStates> states;
};

#endif
