#ifndef TAVIK_MODEL_EDITHISTORY_H
#define TAVIK_MODEL_EDITHISTORY_H

#include <memory>
#include <string>
#include <vector>

// EditCommand is one change a user makes to a document, able to make the change (Do) and
// to take it back (Undo). A command keeps only what its change needs to be reversed: the
// old and new values it replaces, the rows or columns it takes out of the matrix. Do and
// Undo alternate, starting with Do (or with Undo for a command recorded after its change
// was made); between them the document is exactly as the other call left it, so commands
// address rows, columns and states by position.
class EditCommand {
  public:
    EditCommand() = default;
    EditCommand(const EditCommand&) = delete;
    EditCommand& operator=(const EditCommand&) = delete;
    virtual ~EditCommand();

    virtual void Do() = 0;
    virtual void Undo() = 0;
    // What the change is, as the Undo and Redo menu items say it: "typing in t3, 5".
    virtual std::string Describe() const = 0;
    // For a change of cells, the first cell it changes (so that a view can show it when the
    // change is undone or redone); false for any other change.
    virtual bool ChangedCell(int& taxon, int& character) const;
    // For a change of nothing but the values of cells, the block of taxa top..bottom and
    // characters left..right that holds every cell it changes (so that a view repaints just
    // those); false for any other change.
    virtual bool ChangedBlock(int& top, int& left, int& bottom, int& right) const;
};

// EditGroup is several commands that undo and redo as one: done in order, undone in the
// reverse order. It owns them.
class EditGroup : public EditCommand {
  public:
    explicit EditGroup(std::string description) : description(std::move(description)) {}

    void Add(std::unique_ptr<EditCommand> command) { commands.push_back(std::move(command)); }
    bool IsEmpty() const { return commands.empty(); }
    void Do() override;
    void Undo() override;
    std::string Describe() const override { return description; }
    // The changed cell of the first command that has one.
    bool ChangedCell(int& taxon, int& character) const override;
    // The block of all its commands' blocks, when every one changes cells only.
    bool ChangedBlock(int& top, int& left, int& bottom, int& right) const override;

  private:
    std::string description;
    std::vector<std::unique_ptr<EditCommand>> commands;
};

// EditHistory is the undo and redo record of one document: the commands done, newest
// last, and the commands undone since, which Redo does again. A new command drops the
// undone ones. It also remembers where in the record the document was last saved, so
// that the document is unmodified exactly when it is back at that point.
//
// Commands may hold rows and columns taken out of the matrix, so a history must go before
// the matrix it edits.
class EditHistory {
  public:
    EditHistory() = default;
    EditHistory(const EditHistory&) = delete;
    EditHistory& operator=(const EditHistory&) = delete;

    // Does the command and records it.
    void Perform(std::unique_ptr<EditCommand> command);
    // Records a command whose change has already been made.
    void Record(std::unique_ptr<EditCommand> command);
    bool CanUndo() const { return !done.empty(); }
    bool CanRedo() const { return !undone.empty(); }
    // The description of the command Undo (Redo) would take back (do again), or "".
    std::string UndoDescription() const;
    std::string RedoDescription() const;
    // The command Undo (Redo) would take back (do again), or null.
    const EditCommand* NextUndo() const { return done.empty() ? nullptr : done.back().get(); }
    const EditCommand* NextRedo() const { return undone.empty() ? nullptr : undone.back().get(); }
    // Each returns false when there is nothing to undo (redo).
    bool Undo();
    bool Redo();
    // The document was saved in its present state.
    void MarkSaved();
    // The document changed outside the history: no undo leads back to the saved state.
    void LoseSavedPoint() { savedPoint = -1; }
    // True when the document is as it was last saved (or loaded).
    bool IsAtSavedPoint() const { return savedPoint == static_cast<long>(done.size()); }
    // Forgets every command; the present state counts as saved when `saved`.
    void Clear(bool saved);
    std::size_t UndoCount() const { return done.size(); }
    std::size_t RedoCount() const { return undone.size(); }

  private:
    void DropUndone();

    std::vector<std::unique_ptr<EditCommand>> done;
    std::vector<std::unique_ptr<EditCommand>> undone;
    // The number of done commands when the document was saved; -1 when no sequence of
    // undo and redo leads back there.
    long savedPoint = 0;
};

#endif
