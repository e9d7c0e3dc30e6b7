/*
 * Moves commands between two stacks, done and undone, each with its newest entry at the back. Undo
 * and Redo carry one command across and run it, while recording a new command first destroys the
 * undone ones. The saved state is kept as a length of the done stack, so undoing and redoing can
 * lead back to it without any marking. A group passes the calls on to its commands and is itself
 * recorded as one.
 */
#include "model/EditHistory.h"

EditCommand::~EditCommand() = default;

bool EditCommand::ChangedCell(int&, int&) const {
    return false;
}

bool EditGroup::ChangedCell(int& taxon, int& character) const {
    for (const auto& command : commands) {
        if (command->ChangedCell(taxon, character)) {
            return true;
        }
    }
    return false;
}

bool EditCommand::ChangedBlock(int&, int&, int&, int&) const {
    return false;
}

// The first block is taken as it is and later ones widen it: rows 2..3 and 5..6 give 2..6. An
// empty group returns false. On false the arguments may already hold part of a result and must not
// be used.
bool EditGroup::ChangedBlock(int& top, int& left, int& bottom, int& right) const {
    bool any = false;
    for (const auto& command : commands) {
        int t = 0;
        int l = 0;
        int b = 0;
        int r = 0;
        if (!command->ChangedBlock(t, l, b, r)) {
            return false;
        }
        top = any && top < t ? top : t;
        left = any && left < l ? left : l;
        bottom = any && bottom > b ? bottom : b;
        right = any && right > r ? right : r;
        any = true;
    }
    return any;
}

void EditGroup::Do() {
    for (auto& command : commands) {
        command->Do();
    }
}

void EditGroup::Undo() {
    for (auto k = commands.rbegin(); k != commands.rend(); ++k) {
        (*k)->Undo();
    }
}

// The command runs before it is recorded, so one that throws leaves both stacks as they were.
void EditHistory::Perform(std::unique_ptr<EditCommand> command) {
    command->Do();
    Record(std::move(command));
}

void EditHistory::Record(std::unique_ptr<EditCommand> command) {
    DropUndone();
    done.push_back(std::move(command));
}

void EditHistory::DropUndone() {
    if (undone.empty()) {
        return;
    }
    // Saved with five commands done, then two undone, the mark is 5 and the stack holds 3. Were
    // the mark kept, two new commands would bring the length back to 5 and a different document
    // would pass for the saved one.
    if (savedPoint > static_cast<long>(done.size())) {
        // The saved state lay among the undone commands: it cannot be reached any more.
        savedPoint = -1;
    }
    // Newest undone first, so that each command goes before the older ones it follows.
    while (!undone.empty()) {
        undone.pop_back();
    }
}

std::string EditHistory::UndoDescription() const {
    return done.empty() ? std::string() : done.back()->Describe();
}

std::string EditHistory::RedoDescription() const {
    return undone.empty() ? std::string() : undone.back()->Describe();
}

bool EditHistory::Undo() {
    if (done.empty()) {
        return false;
    }
    std::unique_ptr<EditCommand> command = std::move(done.back());
    done.pop_back();
    command->Undo();
    undone.push_back(std::move(command));
    return true;
}

bool EditHistory::Redo() {
    if (undone.empty()) {
        return false;
    }
    std::unique_ptr<EditCommand> command = std::move(undone.back());
    undone.pop_back();
    command->Do();
    done.push_back(std::move(command));
    return true;
}

void EditHistory::MarkSaved() {
    savedPoint = static_cast<long>(done.size());
}

// Commands are destroyed newest first, undone before done. The mark is set last because DropUndone
// may change it; -1 can match no stack length.
void EditHistory::Clear(bool saved) {
    DropUndone();
    while (!done.empty()) {
        done.pop_back();
    }
    savedPoint = saved ? 0 : -1;
}
