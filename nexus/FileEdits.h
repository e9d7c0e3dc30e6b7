#ifndef TAVIK_NEXUS_FILEEDITS_H
#define TAVIK_NEXUS_FILEEDITS_H

#include <string>
#include <vector>

#include "model/CellBlock.h"
#include "model/EditHistory.h"
#include "model/NXSet.h"
#include "model/Progress.h"
#include "nexus/NEXUSReaderFile.h"

// The undoable edits of a document that reach beyond single cells and texts: adding,
// deleting and moving taxa and characters, appending characters, the character sets and
// the PAUP block. Rows and columns taken out of the matrix stay alive in the command (they
// are not copied), so undoing a deletion gives back the very objects, and character sets
// that named them name them again.

// TaxaAddEdit adds n taxa named "Taxon %d" with missing cells at the end.
class TaxaAddEdit : public EditCommand {
  public:
    TaxaAddEdit(NEXUSReaderFile& file, int count);
    ~TaxaAddEdit() override;
    void Do() override;
    // The first Do, telling `progress` of each taxon added; when it asks to stop, the taxa
    // added so far go again and the result is false: the document is as before, and the
    // edit may be dropped (or done again).
    bool DoUnlessStopped(Progress* progress);
    void Undo() override;
    std::string Describe() const override;

  private:
    NEXUSReaderFile& file;
    int count;
    int firstID;
    int nextID = 0;
    std::vector<Taxon*> held;  // the added rows while undone
};

// TaxaReorderEdit deletes and reorders taxa in one step: new row k is old row order[k];
// rows not named are deleted.
class TaxaReorderEdit : public EditCommand {
  public:
    TaxaReorderEdit(NEXUSReaderFile& file, std::vector<int> order);
    ~TaxaReorderEdit() override;
    void Do() override;
    // Do, unless `progress` asks to stop before it starts (the rows move as a list of
    // pointers, too quickly to report); false when stopped, with nothing changed.
    bool DoUnlessStopped(Progress* progress);
    void Undo() override;
    std::string Describe() const override;

  private:
    NEXUSReaderFile& file;
    std::vector<int> removed;      // old positions of the deleted rows, ascending
    std::vector<int> permutation;  // new row k is kept row permutation[k]
    std::vector<Taxon*> held;      // the deleted rows while done
};

// CharactersAddEdit adds n characters named "Character %d", each with two unnamed states
// and missing cells, at the end.
class CharactersAddEdit : public EditCommand {
  public:
    CharactersAddEdit(NEXUSReaderFile& file, int count);
    ~CharactersAddEdit() override;
    void Do() override;
    // The first Do, telling `progress` of each character added; when it asks to stop, the
    // characters added so far go again and the result is false: the document is as
    // before.
    bool DoUnlessStopped(Progress* progress);
    void Undo() override;
    std::string Describe() const override;

  private:
    NEXUSReaderFile& file;
    int count;
    int firstID;
    int nextID = 0;
    std::vector<Character*> held;  // the added columns while undone
    std::vector<Attribute> cells;  // their cells, row by row
};

// CharactersReorderEdit deletes and reorders characters in one step: new column k is old
// column order[k]; columns not named are deleted, and leave the character sets.
class CharactersReorderEdit : public EditCommand {
  public:
    CharactersReorderEdit(NEXUSReaderFile& file, std::vector<int> order);
    ~CharactersReorderEdit() override;
    void Do() override;
    // Do, telling `progress` of each row reshaped; when it asks to stop, the rows done are
    // put back and the result is false: the document is as before.
    bool DoUnlessStopped(Progress* progress);
    void Undo() override;
    std::string Describe() const override;

  private:
    // A set that named deleted characters, with its members before the deletion.
    struct SetMembers {
        NXListSet* set;
        std::vector<NXObject*> members;
    };

    NEXUSReaderFile& file;
    std::vector<int> removed;
    std::vector<int> permutation;
    std::vector<Character*> held;  // the deleted columns while done
    std::vector<Attribute> cells;  // their cells, row by row
    std::vector<SetMembers> sets;
};

// CharactersAppendEdit records characters appended from another file (columns from
// `first` on), made before the command is recorded; Undo takes them out again and gives
// the matrix back its symbols.
class CharactersAppendEdit : public EditCommand {
  public:
    CharactersAppendEdit(NEXUSReaderFile& file, int first, const char* symbolsBefore);
    ~CharactersAppendEdit() override;
    void Do() override;
    void Undo() override;
    std::string Describe() const override { return "append characters"; }

  private:
    NEXUSReaderFile& file;
    std::vector<int> positions;
    std::string symbolsBefore;
    std::string symbolsAfter;
    std::vector<Character*> held;
    std::vector<Attribute> cells;
};

// The name and members of a character set.
struct CharSetContents {
    static CharSetContents Of(NXListSet& set);
    void StoreInto(NXListSet& set) const;

    OwnedText name;
    std::vector<NXObject*> members;
};

// CharSetAddEdit adds a set at the end of the file's sets (taking ownership).
class CharSetAddEdit : public EditCommand {
  public:
    CharSetAddEdit(NEXUSReaderFile& target, NXSet* added) : file(target), set(added), held(true) {}
    ~CharSetAddEdit() override;
    void Do() override;
    void Undo() override;
    std::string Describe() const override { return "new set"; }
    // A command for a set the file already keeps at the end of its sets.
    static std::unique_ptr<CharSetAddEdit> Made(NEXUSReaderFile& file, NXSet* set);

  private:
    NEXUSReaderFile& file;
    NXSet* set;
    bool held;
};

// CharSetDeleteEdit deletes the k-th set; Undo puts it back in its place.
class CharSetDeleteEdit : public EditCommand {
  public:
    CharSetDeleteEdit(NEXUSReaderFile& target, int k) : file(target), position(k) {}
    ~CharSetDeleteEdit() override;
    void Do() override;
    void Undo() override;
    std::string Describe() const override { return "delete set"; }

  private:
    NEXUSReaderFile& file;
    int position;
    NXSet* held = nullptr;
};

// CharSetChangeEdit gives the k-th set a new name or new members.
class CharSetChangeEdit : public EditCommand {
  public:
    CharSetChangeEdit(NEXUSReaderFile& file, int k, CharSetContents before, CharSetContents after,
                      std::string description);
    void Do() override { Store(after); }
    void Undo() override { Store(before); }
    std::string Describe() const override { return description; }

  private:
    void Store(const CharSetContents& contents);

    NEXUSReaderFile& file;
    int position;
    CharSetContents before;
    CharSetContents after;
    std::string description;
};

// PAUPTextEdit replaces the text of the PAUP block.
class PAUPTextEdit : public EditCommand {
  public:
    PAUPTextEdit(NEXUSReaderFile& target, OwnedText beforeText, OwnedText afterText)
        : file(target), before(std::move(beforeText)), after(std::move(afterText)) {}
    void Do() override { file.SetPAUPBlockText(after); }
    void Undo() override { file.SetPAUPBlockText(before); }
    std::string Describe() const override { return "PAUP block"; }

  private:
    NEXUSReaderFile& file;
    OwnedText before;
    OwnedText after;
};

// Pastes a block of fields at (top, left) as one edit: with `grow` the taxa and characters
// the block needs beyond the matrix are added first (otherwise what lies beyond is
// dropped); every value that lands in a cell is checked like a typed entry (the NEXUS form
// of a set, "(01)", is read as "0+1") and then stored. Returns the edit, already done; or
// null, with nothing changed and `bad` naming the first bad value (or `bad.stopped` set
// when `progress` asked the paste to stop). When memory runs out it takes back what it did
// and throws std::bad_alloc.
std::unique_ptr<EditCommand> PasteBlock(NEXUSReaderFile& file, int top, int left,
                                        const std::vector<std::vector<std::string>>& rows,
                                        bool grow, BadValue& bad, Progress* progress = nullptr);

// The k-th character set of the file as a list set, or null.
NXListSet* CharSetAt(NEXUSReaderFile& file, int k);

#endif
