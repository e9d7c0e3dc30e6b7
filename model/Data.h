#ifndef TAVIK_MODEL_DATA_H
#define TAVIK_MODEL_DATA_H

#include <cstddef>
#include <iosfwd>
#include <vector>

#include "model/Attribute.h"
#include "model/DataElement.h"
#include "model/DataType.h"
#include "model/OwnedText.h"
#include "model/Progress.h"
#include "model/VArray.h"

// Data is one taxon-by-character matrix: rows (taxa) and columns (characters) in display
// order, the symbols that write states, missing and gap cells, and a note on the whole
// matrix. It owns its taxa, characters and texts. Positions passed to its operations are
// 0-based and trusted: callers pass positions that exist.
//
// Invariants after every complete operation: `taxa` holds numTaxa rows and `characters`
// numCharacters columns; every row has a cell at every column position; the index of each
// character is its column position plus 1.
class Data {
  public:
    static constexpr int kSymbolsSize = 64;
    static constexpr int kTitleSize = 256;

    Data();
    Data(const Data&) = delete;
    Data& operator=(const Data&) = delete;
    virtual ~Data();

    // Appends a column: gives the character the next id and its 1-based index, and leaves
    // a null cell at the new position of every row (the caller fills it).
    virtual void AddCharacter(Character* character);
    // Appends a row with the next id and a null cell at every column (the caller fills them).
    virtual void AddTaxon(Taxon* taxon);
    virtual void DeleteState(int column, int state);
    // The cell (taxon, character) for reading, or null where the row has none; valid until
    // that cell or its row changes.
    virtual const Attribute* GetAttribute(int taxon, int character) const;
    // The cell for changing it (see Taxon::GetAttribute: the row keeps it whole from now on,
    // so that the pointer stays valid until the cell is stored anew or the row reshaped).
    virtual Attribute* GetAttribute(int taxon, int character);
    // GetAttribute for reading, also through a matrix that may be changed.
    const Attribute* PeekAttribute(int taxon, int character) const {
        const Taxon* row = taxa.GetData(taxon);
        return row != nullptr ? row->PeekAttribute(character) : nullptr;
    }
    virtual const char* GetAttributeComment(int taxon, int character) const;
    virtual bool GetAttributeModified(int taxon, int character) const;
    virtual const char* GetAttributePicture(int taxon, int character) const;
    // The text of one cell in the editor form or (nexus true) in the NEXUS form. The result
    // is a buffer shared by every matrix, valid until the next call.
    virtual const char* GetAttributeAsString(int taxon, int character, bool symbolic,
                                             bool nexus) const;
    // The same for a cell given itself (null: a position without a cell, "?"), in the same
    // shared buffer.
    const char* GetCellText(const Attribute* cell, bool nexus) const;
    virtual bool GetModified() const { return modified; }
    virtual Character* GetIthCharacter(int k) const { return characters.GetData(k); }
    virtual Taxon* GetIthTaxon(int k) const { return taxa.GetData(k); }
    virtual const char* GetIthTaxonName(int k) const;
    virtual int GetCharacterID() const { return characterID; }
    virtual const char* GetComments() const { return comments.Get(); }
    virtual char GetGapChar() const { return gapChar; }
    virtual int GetMaxStates() const;
    virtual char GetMissingChar() const { return missingChar; }
    virtual int GetNumCharacters() const { return numCharacters; }
    virtual int GetNumStates(int character) const;
    virtual int GetNumTaxa() const { return numTaxa; }
    virtual int GetTaxonID() const { return taxonID; }
    // What IsValidNEXUSAttribute gives for a matrix symbol that is no state of the
    // character, and for anything else that is no entry.
    static constexpr long kNotAState = -1;
    static constexpr long kBadEntry = -2;
    // Parses what a user typed for a cell of the character: the state set (>= 1),
    // kMissingOrGap for the missing or gap symbol, kNotAState for a matrix symbol that is
    // no state of this character, kBadEntry for anything else.
    virtual long IsValidNEXUSAttribute(int taxon, int character, const char* text) const;
    // The sign that stores an entry IsValidNEXUSAttribute accepted (SetAttributeState):
    // '/' when it holds one (uncertain), else '+' (polymorphic), else the gap or the missing
    // symbol when it holds that, else 0.
    char TypedEntrySign(const char* text) const;
    virtual void SetAttributeModified(int taxon, int character, bool value);
    // The TAXA, CHARACTERS, ASSUMPTIONS and NOTES blocks of a NEXUS file (formats/).
    virtual void WriteNEXUS(std::ostream& out) const;
    // The character report in Rich Text Format; layout 1 lists, 2 writes paragraphs.
    virtual void WriteCharacterReport(std::ostream& out, bool includeNotes, int layout) const;
    virtual void SetAttributeComment(int taxon, int character, const char* text);
    virtual void SetAttributePicture(int taxon, int character, const char* text);
    // Takes the text as the matrix's note, replacing (and freeing) the old one.
    virtual void SetComments(OwnedText text) { comments = std::move(text); }
    virtual void SetMissingChar(char c) { missingChar = c; }
    virtual void SetModified(bool value) { modified = value; }
    virtual void SetGapChar(char c) { gapChar = c; }
    // Stores a parsed value into an existing cell; `sign` tells how it was written.
    virtual void SetAttributeState(int taxon, int character, long stateSet, char sign);
    // Copies at most 64 characters of `text` into the symbol list.
    virtual void SetSymbols(const char* text);
    virtual void SwapStates(int column, int a, int b);
    // The four DELTA files (formats/). The specifications writer also stores maxStates.
    virtual void WriteDELTASpecs(std::ostream& out);
    virtual void WriteDELTAChars(std::ostream& out) const;
    virtual void WriteDELTAItems(std::ostream& out) const;
    virtual void WriteDELTANotes(std::ostream& out) const;
    // The matrix as a Hennig86 file; `brackets` false writes sets of states as missing.
    virtual void WriteHennig86(std::ostream& out, bool brackets) const;
    // Reads a DELTA data set into this empty matrix; 0 on success (formats/).
    virtual int ImportDELTA(const char* chars, const char* items, const char* specs,
                            const char* notes);
    // The HTML report; the file name is accepted and not used.
    virtual void WriteHTML(std::ostream& out, const char* fileName) const;
    // A plain table of state numbers.
    virtual void WriteText(std::ostream& out, char separator, bool columnTitles) const;
    virtual void ReorderTaxa(const int* order, int n);
    virtual void ReorderCharacters(const int* order, int n);
    virtual void NewMatrix(int ntax, int nchar);
    // Reads a Hennig86 file into this empty matrix; 0 on success (formats/).
    virtual int ImportHennig86(const char* fileName);
    virtual bool AppendCharacters(Data& other);
    virtual bool HasPolymorphism() const;
    // The symbol of state k: '\0' when the symbol list has no symbol at k, so that no
    // caller reads past the list's end.
    virtual char GetIthSymbol(int k) const;
    virtual bool GetLocked() const { return locked; }
    virtual void SetLocked(bool value) { locked = value; }

    const char* GetSymbols() const { return symbols; }
    // What the states stand for: 0 DNA, 1 RNA, 2 standard (morphological) data, 3 protein.
    // A file writes it back with the same DATATYPE.
    int GetDataType() const { return dataType; }
    void SetDataType(int type) { dataType = type; }
    const char* GetTitle() const { return title; }
    // The file the matrix was read from named its characters and states with
    // CHARSTATELABELS: a save names them the same way.
    bool GetUsesCharStateLabels() const { return usesCharStateLabels; }
    void SetUsesCharStateLabels(bool value) { usesCharStateLabels = value; }
    void SetMaxStates(int value) { maxStates = value; }
    const VArray<Taxon>& GetTaxa() const { return taxa; }
    const VArray<Character>& GetCharacters() const { return characters; }

    // For each column, the highest state up to `limit` that a cell of the first `rows` rows
    // holds (a missing or inapplicable cell none), or -1 when none holds any.
    std::vector<int> HighestStates(int rows, int limit) const;
    // Makes room for `total` columns in the column list and in every row, so that a
    // loader that knows the final width does not grow each row step by step.
    void ReserveCharacters(int total);
    // Makes room for `total` rows.
    void ReserveTaxa(int total) { taxa.Reserve(total); }

    // Removes the rows at `positions` (ascending) without destroying them: they go onto
    // the end of `taken` in that order. The caller owns them until PutTaxa.
    void TakeTaxa(const std::vector<int>& positions, std::vector<Taxon*>& taken);
    // The reverse of TakeTaxa: taken[first] on go back to `positions` (ascending,
    // positions of the grown matrix).
    void PutTaxa(const std::vector<int>& positions, const std::vector<Taxon*>& taken,
                 std::size_t first);
    // Removes the columns at `positions` (ascending) without destroying them: their
    // characters go onto the end of `taken`, their cells row by row onto `cells` (all
    // of the first row's, then the second's). Indexes follow the new positions.
    // With `progress` each row is told before it is reshaped (done counts rows); when it
    // asks to stop, the rows reshaped so far get their cells back, `taken` and `cells` are
    // as they were, and the result is false: the matrix is as before.
    bool TakeCharacters(const std::vector<int>& positions, std::vector<Character*>& taken,
                        std::vector<Attribute>& cells, Progress* progress = nullptr);
    // Moves the columns: new column k is old column permutation[k], every column named
    // once. With `progress` each row is told before it is reshaped; when it asks to stop,
    // the rows reshaped so far are put back and the result is false.
    bool PermuteCharacters(const std::vector<int>& permutation, Progress* progress = nullptr);
    // The reverse of TakeCharacters, from taken[first] and cells[first * numTaxa] on.
    void PutCharacters(const std::vector<int>& positions, const std::vector<Character*>& taken,
                       std::vector<Attribute>& cells, std::size_t first);
    // Sets the counters that give the next taxon and character their ids (and so the
    // numbers in "Taxon %d" and "Character %d").
    void SetNextIDs(int taxon, int character) {
        taxonID = taxon;
        characterID = character;
    }

  private:
    int numCharacters = 0;
    int numTaxa = 0;
    int maxStates = 0;
    VArray<Taxon> taxa;
    VArray<Character> characters;
    char missingChar = '?';
    char gapChar = '-';
    char symbols[kSymbolsSize + 1] = {};  // always NUL-terminated, zero beyond the list
    int dataType = kDataStandard;
    char title[kTitleSize] = {};
    bool modified = false;
    int taxonID = 0;
    int characterID = 0;
    OwnedText comments;
    bool locked = false;
    bool usesCharStateLabels = false;
    // Stores `rows` (or `columns`) as the matrix's rows (columns), emptying the slots
    // after them.
    void PlaceTaxa(const std::vector<Taxon*>& rows);
    void PlaceCharacters(const std::vector<Character*>& columns);
    // The column list's part of ReorderCharacters: new slot k holds old slot order[k],
    // characters of slots not named are destroyed, the indexes follow.
    void ReorderColumnList(const int* order, int n);

    // Where the rows keep their cells; it outlives the rows (they go in the destructor).
    CellArena cellArena;
};

// The number of set bits among bits 0 to 31 of a state set.
int CountStates(long stateSet);

#endif
