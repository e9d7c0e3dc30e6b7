/*
 * Carries out changes to a file's matrix and character sets as commands that can be undone and
 * done again. Do and Undo must alternate, and edits must be undone in the reverse of the order
 * they were done, because positions refer to the matrix as it stood at that moment. Taxa and
 * characters taken out of the matrix wait in the edit's `held` list and go back as the same
 * objects; whichever side has them at the end deletes them. Changes to the matrix's size finish by
 * copying its counts to the file. PasteBlock combines several of these edits into one group.
 */
#include "nexus/FileEdits.h"

#include <algorithm>

#include "model/DataEdits.h"

namespace {

// "3 characters", "1 character".
std::string Counted(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Splits a delete-and-reorder order (new position k holds old position order[k]) of a list
// of `total` entries into the deleted old positions (ascending) and the permutation of the
// kept entries that follows their removal.
void SplitOrder(const std::vector<int>& order, int total, std::vector<int>& removed,
                std::vector<int>& permutation) {
    // Here -1 marks a position that `order` does not name; the others get their place among the
    // kept entries. With total 5 and order 4, 0, 2, `removed` is 1, 3, the ranks are 0, -1, 1, -1,
    // 2 and `permutation` is 2, 0, 1. The entries of `order` must be distinct and below `total`.
    std::vector<int> rank(static_cast<std::size_t>(total), -1);
    for (int p : order) {
        rank[static_cast<std::size_t>(p)] = 0;
    }
    int kept = 0;
    for (int p = 0; p < total; ++p) {
        if (rank[static_cast<std::size_t>(p)] < 0) {
            removed.push_back(p);
        } else {
            rank[static_cast<std::size_t>(p)] = kept++;
        }
    }
    for (int p : order) {
        permutation.push_back(rank[static_cast<std::size_t>(p)]);
    }
}

// Needs a true permutation of 0 to n-1, since the values serve as indexes. The inverse of 2, 0, 1
// is 1, 2, 0.
std::vector<int> Inverse(const std::vector<int>& permutation) {
    std::vector<int> inverse(permutation.size());
    for (std::size_t k = 0; k < permutation.size(); ++k) {
        inverse[static_cast<std::size_t>(permutation[k])] = static_cast<int>(k);
    }
    return inverse;
}

// An empty permutation counts as the identity, so deleting every entry skips the reordering.
bool IsIdentity(const std::vector<int>& permutation) {
    for (std::size_t k = 0; k < permutation.size(); ++k) {
        if (permutation[k] != static_cast<int>(k)) {
            return false;
        }
    }
    return true;
}

// Positions from..from+count-1.
std::vector<int> Span(int from, int count) {
    std::vector<int> positions;
    for (int k = 0; k < count; ++k) {
        positions.push_back(from + k);
    }
    return positions;
}

// The file keeps its own counts beside the matrix's, so this must follow a change to the number of
// taxa or characters.
void SyncCounts(NEXUSReaderFile& file) {
    file.SetNumTaxa(file.GetData().GetNumTaxa());
    file.SetNumChar(file.GetData().GetNumCharacters());
}

template <typename T>
void DeleteAll(std::vector<T*>& objects) {
    for (T* object : objects) {
        delete object;
    }
    // Emptying the list keeps a later call from deleting the same objects twice.
    objects.clear();
}

// Part `which` (from 0) of `parts` equal parts of some work, told to `whole` as the
// progress of the whole work (nothing when `whole` is null).
class StepsOf : public Progress {
  public:
    StepsOf(Progress* overall, int which, int parts) : whole(overall), part(which), count(parts) {}
    bool Step(long long done, long long total) override {
        // Part 1 of 2 at 30 of 100 is reported as 130 of 200.
        return whole == nullptr || whole->Step(part * total + done, count * total);
    }
    // Null when there is no whole to tell, so that the work runs as if unwatched.
    Progress* OrNull() { return whole != nullptr ? this : nullptr; }

  private:
    Progress* whole;
    long long part;
    long long count;
};

// The description of a delete-and-reorder step.
std::string ReorderDescription(std::size_t deleted, const char* one, const char* many) {
    // A step that both deletes and moves is described by its deletions alone.
    if (deleted == 0) {
        return std::string("move ") + many;
    }
    return "delete " + Counted(deleted, one, many);
}

}  // namespace

// ---------------------------------------------------------------------------------------

TaxaAddEdit::TaxaAddEdit(NEXUSReaderFile& target, int added)
    : file(target), count(added), firstID(target.GetData().GetTaxonID()) {}

// `held` is filled only while the edit stands undone; after Do the taxa belong to the matrix.
TaxaAddEdit::~TaxaAddEdit() {
    DeleteAll(held);
}

void TaxaAddEdit::Do() {
    Data& data = file.GetData();
    // An empty `held` means the first Do, which creates the taxa. A redo puts the same objects
    // back, so pointers to them in later edits still hold.
    if (held.empty()) {
        file.AddNewTaxa(count);
        nextID = data.GetTaxonID();
    } else {
        data.PutTaxa(Span(data.GetNumTaxa(), count), held, 0);
        // Left in the list, these taxa would be deleted by the destructor while the matrix uses
        // them.
        held.clear();
        // Moves the taxon ID counter on to where the first Do left it, so that taxa added next do
        // not reuse the restored IDs.
        data.SetNextIDs(nextID, data.GetCharacterID());
    }
    SyncCounts(file);
}

// The taxa are added one by one as a single Do adds them, so that a completed run leaves
// the same matrix.
bool TaxaAddEdit::DoUnlessStopped(Progress* progress) {
    // A redo only puts existing taxa back and is not offered the chance to stop.
    if (progress == nullptr || !held.empty()) {
        Do();
        return true;
    }
    Data& data = file.GetData();
    const int first = data.GetNumTaxa();
    data.ReserveTaxa(first + count);
    for (int k = 0; k < count; ++k) {
        // Step is asked before taxon k is added, so a stop finds exactly k new rows. With 10 taxa
        // before and a stop at k = 3, rows 10, 11 and 12 are taken out.
        if (!progress->Step(k, count)) {
            std::vector<Taxon*> added;
            data.TakeTaxa(Span(first, k), added);
            DeleteAll(added);
            // The taxa just deleted give up their IDs, so another try numbers from the same start.
            data.SetNextIDs(firstID, data.GetCharacterID());
            SyncCounts(file);
            return false;
        }
        file.AddNewTaxa(1);
    }
    nextID = data.GetTaxonID();
    SyncCounts(file);
    return true;
}

// Takes the last `count` rows, so whatever was added or moved after this edit must be undone
// already.
void TaxaAddEdit::Undo() {
    Data& data = file.GetData();
    data.TakeTaxa(Span(data.GetNumTaxa() - count, count), held);
    data.SetNextIDs(firstID, data.GetCharacterID());
    SyncCounts(file);
}

std::string TaxaAddEdit::Describe() const {
    return "add " + Counted(static_cast<std::size_t>(count), "taxon", "taxa");
}

TaxaReorderEdit::TaxaReorderEdit(NEXUSReaderFile& target, std::vector<int> order) : file(target) {
    // The order is split against the present number of taxa, so Do must find the matrix at that
    // size.
    SplitOrder(order, target.GetData().GetNumTaxa(), removed, permutation);
}

TaxaReorderEdit::~TaxaReorderEdit() {
    DeleteAll(held);
}

void TaxaReorderEdit::Do() {
    Data& data = file.GetData();
    // Removal comes first because `permutation` numbers the rows that are left after it.
    data.TakeTaxa(removed, held);
    if (!IsIdentity(permutation)) {
        data.ReorderTaxa(permutation.data(), static_cast<int>(permutation.size()));
    }
    SyncCounts(file);
}

bool TaxaReorderEdit::DoUnlessStopped(Progress* progress) {
    // The one chance to stop is before anything has changed.
    if (progress != nullptr && !progress->Step(0, 1)) {
        return false;
    }
    Do();
    return true;
}

// Reverses Do step by step: the kept rows return to their old order, then the removed ones go back
// to their old positions. Rows A B C D E under order 4, 0, 2 became E A C; the inverse gives A C
// E, and B and D return at 1 and 3.
void TaxaReorderEdit::Undo() {
    Data& data = file.GetData();
    if (!IsIdentity(permutation)) {
        const std::vector<int> inverse = Inverse(permutation);
        data.ReorderTaxa(inverse.data(), static_cast<int>(inverse.size()));
    }
    data.PutTaxa(removed, held, 0);
    held.clear();
    SyncCounts(file);
}

std::string TaxaReorderEdit::Describe() const {
    return ReorderDescription(removed.size(), "taxon", "taxa");
}

// ---------------------------------------------------------------------------------------

CharactersAddEdit::CharactersAddEdit(NEXUSReaderFile& target, int added)
    : file(target), count(added), firstID(target.GetData().GetCharacterID()) {}

CharactersAddEdit::~CharactersAddEdit() {
    DeleteAll(held);
}

// Works as the adding of taxa does, except that a redo also brings back the columns' cells.
void CharactersAddEdit::Do() {
    Data& data = file.GetData();
    if (held.empty()) {
        file.AddNewCharacters(count);
        nextID = data.GetCharacterID();
    } else {
        data.PutCharacters(Span(data.GetNumCharacters(), count), held, cells, 0);
        held.clear();
        cells.clear();
        data.SetNextIDs(data.GetTaxonID(), nextID);
    }
    SyncCounts(file);
}

// Every row gets room for all the new cells first, as a single Do gives it; then the
// columns are added one by one.
bool CharactersAddEdit::DoUnlessStopped(Progress* progress) {
    if (progress == nullptr || !held.empty()) {
        Do();
        return true;
    }
    Data& data = file.GetData();
    const int first = data.GetNumCharacters();
    data.ReserveCharacters(first + count);
    for (int k = 0; k < count; ++k) {
        if (!progress->Step(k, count)) {
            // The cells come out along with the columns but are not kept, since a stopped run
            // leaves nothing to redo.
            std::vector<Character*> added;
            std::vector<Attribute> addedCells;
            data.TakeCharacters(Span(first, k), added, addedCells);
            DeleteAll(added);
            data.SetNextIDs(data.GetTaxonID(), firstID);
            SyncCounts(file);
            return false;
        }
        file.AddNewCharacters(1);
    }
    nextID = data.GetCharacterID();
    SyncCounts(file);
    return true;
}

void CharactersAddEdit::Undo() {
    Data& data = file.GetData();
    data.TakeCharacters(Span(data.GetNumCharacters() - count, count), held, cells);
    // Only the character counter goes back; the taxon counter is passed through as it is.
    data.SetNextIDs(data.GetTaxonID(), firstID);
    SyncCounts(file);
}

std::string CharactersAddEdit::Describe() const {
    return "add " + Counted(static_cast<std::size_t>(count), "character", "characters");
}

CharactersReorderEdit::CharactersReorderEdit(NEXUSReaderFile& target, std::vector<int> order)
    : file(target) {
    SplitOrder(order, target.GetData().GetNumCharacters(), removed, permutation);
}

CharactersReorderEdit::~CharactersReorderEdit() {
    DeleteAll(held);
}

// Without a progress to ask, no Step can stop the work.
void CharactersReorderEdit::Do() {
    DoUnlessStopped(nullptr);
}

// The rows are reshaped first, each step able to stop (the columns taken out, then the
// rest moved: each half of the progress); the sets change only once the rows are done.
bool CharactersReorderEdit::DoUnlessStopped(Progress* progress) {
    Data& data = file.GetData();
    const bool moves = !IsIdentity(permutation);
    // Without a move the removal is the whole work, so it is told as one part and not as the first
    // of two.
    StepsOf taking(progress, 0, moves ? 2 : 1);
    // Nothing is put back here on a stop, so this relies on TakeCharacters leaving the matrix
    // whole when it returns false.
    if (!data.TakeCharacters(removed, held, cells, taking.OrNull())) {
        return false;
    }
    StepsOf moving(progress, 1, 2);
    if (moves && !data.PermuteCharacters(permutation, moving.OrNull())) {
        // Putting the columns back at their old positions is right only while the kept ones stand
        // in their old order, which PermuteCharacters must have left when it returns false.
        data.PutCharacters(removed, held, cells, 0);
        held.clear();
        cells.clear();
        return false;
    }
    // The deleted characters leave every set that named them.
    sets.clear();
    for (NXObject* object = file.GetCharSets().FirstElement(); object != nullptr;
         object = file.GetCharSets().NextElement()) {
        NXListSet* set = static_cast<NXListSet*>(object);
        // Copied before the deletions, as Undo needs the full member list in its old order.
        CharSetContents contents = CharSetContents::Of(*set);
        bool touched = false;
        for (Character* gone : held) {
            // Repeats until the set no longer reports the character, so one listed twice leaves it
            // completely.
            while (set->IsNXElement(gone)) {
                set->DeleteNXElement(gone);
                touched = true;
            }
        }
        if (touched) {
            // Only changed sets are remembered, by pointer. The set must therefore still exist at
            // Undo, which is why the edit that deletes a set keeps the object.
            sets.push_back(SetMembers{set, std::move(contents.members)});
        }
    }
    SyncCounts(file);
    return true;
}

void CharactersReorderEdit::Undo() {
    Data& data = file.GetData();
    if (!IsIdentity(permutation)) {
        const std::vector<int> inverse = Inverse(permutation);
        data.ReorderCharacters(inverse.data(), static_cast<int>(inverse.size()));
    }
    data.PutCharacters(removed, held, cells, 0);
    held.clear();
    cells.clear();
    // The sets come after the characters: their members are pointers to the objects just put back.
    // Each set is emptied and refilled, which restores the order of its members too.
    for (const SetMembers& entry : sets) {
        entry.set->NullSet();
        for (NXObject* member : entry.members) {
            entry.set->AddNXElement(member);
        }
    }
    SyncCounts(file);
}

std::string CharactersReorderEdit::Describe() const {
    return ReorderDescription(removed.size(), "character", "characters");
}

// ---------------------------------------------------------------------------------------

CharactersAppendEdit::CharactersAppendEdit(NEXUSReaderFile& target, int first,
                                           const char* oldSymbols)
    : file(target),
      positions(Span(first, target.GetData().GetNumCharacters() - first)),
      symbolsBefore(oldSymbols),
      symbolsAfter(target.GetData().GetSymbols()) {}

// The constructor reads a matrix that already has the new characters, so the edit starts out done:
// the first call is Undo, and Do serves as the redo. With `first` 4 and 6 characters, `positions`
// is 4, 5.
CharactersAppendEdit::~CharactersAppendEdit() {
    DeleteAll(held);
}

void CharactersAppendEdit::Do() {
    Data& data = file.GetData();
    data.PutCharacters(positions, held, cells, 0);
    held.clear();
    cells.clear();
    data.SetSymbols(symbolsAfter.c_str());
    SyncCounts(file);
}

void CharactersAppendEdit::Undo() {
    Data& data = file.GetData();
    data.TakeCharacters(positions, held, cells);
    // The symbols list changes together with the columns, so that undoing also drops symbols that
    // came with them.
    data.SetSymbols(symbolsBefore.c_str());
    SyncCounts(file);
}

// ---------------------------------------------------------------------------------------

namespace {

// The walk uses the list's own cursor, so this must not be called inside another walk of the same
// list.
std::vector<NXObject*> Objects(NXList& list) {
    std::vector<NXObject*> objects;
    for (NXObject* object = list.FirstElement(); object != nullptr; object = list.NextElement()) {
        objects.push_back(object);
    }
    return objects;
}

// Relies on Clear dropping the entries without deleting the objects, which are added again right
// after.
void Refill(NXList& list, const std::vector<NXObject*>& objects) {
    list.Clear();
    for (NXObject* object : objects) {
        list.Add(object);
    }
}

}  // namespace

// A negative k is caught here; one past the end is left to the list's own indexing.
NXListSet* CharSetAt(NEXUSReaderFile& file, int k) {
    return k >= 0 ? static_cast<NXListSet*>(file.GetCharSets()[k]) : nullptr;
}

// Copies the pointers, not the characters, so the contents are usable only while those characters
// exist.
CharSetContents CharSetContents::Of(NXListSet& set) {
    CharSetContents contents;
    contents.name.Set(set.GetName());
    for (NXObject* member = set.FirstElement(); member != nullptr; member = set.NextElement()) {
        contents.members.push_back(member);
    }
    return contents;
}

void CharSetContents::StoreInto(NXListSet& set) const {
    set.SetName(name.Get());
    set.NullSet();
    for (NXObject* member : members) {
        set.AddNXElement(member);
    }
}

CharSetAddEdit::~CharSetAddEdit() {
    // `held` tells whether the edit owns the set: true while it is outside the file's list.
    if (held) {
        delete set;
    }
}

// For a set that is in the file already: clearing `held` marks the edit as done, so destroying it
// leaves the set alone and Undo is the next call.
std::unique_ptr<CharSetAddEdit> CharSetAddEdit::Made(NEXUSReaderFile& file, NXSet* set) {
    auto edit = std::make_unique<CharSetAddEdit>(file, set);
    edit->held = false;
    return edit;
}

void CharSetAddEdit::Do() {
    file.StoreCharSet(set);
    held = false;
}

void CharSetAddEdit::Undo() {
    // Must only unlink the set, as Do stores the same pointer again.
    file.GetCharSets().Delete(set);
    held = true;
}

CharSetDeleteEdit::~CharSetDeleteEdit() {
    // Null unless the deletion stands, and deleting null does nothing.
    delete held;
}

void CharSetDeleteEdit::Do() {
    held = static_cast<NXSet*>(file.GetCharSets()[position]);
    // With no set at the position, `held` stays null and Undo then does nothing.
    if (held != nullptr) {
        file.GetCharSets().Delete(held);
    }
}

void CharSetDeleteEdit::Undo() {
    if (held == nullptr) {
        return;
    }
    // To get the set back into the middle, the list is copied, completed and refilled. After B was
    // deleted at position 1 from A, B, C, the copy A, C becomes A, B, C. The position is capped at
    // the copy's size, since an iterator beyond the end must not be formed.
    std::vector<NXObject*> sets = Objects(file.GetCharSets());
    sets.insert(
        sets.begin() + std::min<std::ptrdiff_t>(position, static_cast<std::ptrdiff_t>(sets.size())),
        held);
    Refill(file.GetCharSets(), sets);
    // The file's list has the set again, so the destructor must not delete it.
    held = nullptr;
}

CharSetChangeEdit::CharSetChangeEdit(NEXUSReaderFile& target, int k, CharSetContents beforeContents,
                                     CharSetContents afterContents, std::string summary)
    : file(target),
      position(k),
      before(std::move(beforeContents)),
      after(std::move(afterContents)),
      description(std::move(summary)) {}

void CharSetChangeEdit::Store(const CharSetContents& contents) {
    // The set is looked up by position each time, so the list must be in the order it had when the
    // edit was made; a missing set is passed over.
    if (NXListSet* set = CharSetAt(file, position)) {
        contents.StoreInto(*set);
    }
}

// ---------------------------------------------------------------------------------------
// Paste

namespace {

// The cells of a paste: every field that lands in the matrix, checked already.
std::unique_ptr<CellEdit> PastedCells(Data& data, int top, int left,
                                      const std::vector<std::vector<std::string>>& rows,
                                      Progress* progress) {
    auto cells = std::make_unique<CellEdit>(data, "paste");
    // Rows below the last taxon are dropped, as are fields beyond the last character. In a matrix
    // of 10 taxa with `top` 8, only the first two of four rows land.
    for (std::size_t r = 0; r < rows.size() && top + static_cast<int>(r) < data.GetNumTaxa(); ++r) {
        if (progress != nullptr &&
            !progress->Step(static_cast<long long>(r), static_cast<long long>(rows.size()))) {
            // Null means stopped. The cells were only collected, so the matrix needs no repair.
            return nullptr;
        }
        const int t = top + static_cast<int>(r);
        for (std::size_t f = 0;
             f < rows[r].size() && left + static_cast<int>(f) < data.GetNumCharacters(); ++f) {
            const int c = left + static_cast<int>(f);
            const std::string typed = TypedFormOf(rows[r][f]);
            // The result is used without a test, because PasteBlock has run FirstBadValue over the
            // same block.
            const long set = data.IsValidNEXUSAttribute(t, c, typed.c_str());
            cells->Add(t, c,
                       CellValue::Typed(data, *data.GetAttribute(t, c), set,
                                        data.TypedEntrySign(typed.c_str())));
        }
    }
    return cells;
}

}  // namespace

// The command returned has already been done. Null means nothing was pasted, and `bad` then tells
// whether a value was refused (row 0 or more) or the user stopped.
std::unique_ptr<EditCommand> PasteBlock(NEXUSReaderFile& file, int top, int left,
                                        const std::vector<std::vector<std::string>>& rows,
                                        bool grow, BadValue& bad, Progress* progress) {
    Data& data = file.GetData();
    auto paste = std::make_unique<EditGroup>("paste");
    // The taxa and characters added (each done before it joins the group) are taken back
    // when the paste fails, by a bad value or for want of memory.
    try {
        // Growing comes before the check, which needs the rows and columns the values will land
        // in. With 10 taxa, `top` 8 and four rows, 8 + 4 - 10 = 2 taxa are added. Without `grow`,
        // what lies outside is left out.
        if (grow) {
            const int moreTaxa = top + static_cast<int>(rows.size()) - data.GetNumTaxa();
            const int moreCharacters = left + BlockWidth(rows) - data.GetNumCharacters();
            if (moreTaxa > 0) {
                std::unique_ptr<EditCommand> taxa = std::make_unique<TaxaAddEdit>(file, moreTaxa);
                // Should this throw, the group does not yet hold the edit, so the undo below
                // touches only finished ones.
                taxa->Do();
                paste->Add(std::move(taxa));
            }
            if (moreCharacters > 0) {
                std::unique_ptr<EditCommand> characters =
                    std::make_unique<CharactersAddEdit>(file, moreCharacters);
                characters->Do();
                paste->Add(std::move(characters));
            }
        }
        // The values are looked at, then made into cells: each half of the progress.
        StepsOf checking(progress, 0, 2);
        bad = FirstBadValue(data, top, left, rows, progress != nullptr ? &checking : nullptr);
        if (bad.row >= 0 || bad.stopped) {
            paste->Undo();
            return nullptr;
        }
        // The cells join the group first: undoing cells not yet stored restores what they
        // hold already.
        StepsOf making(progress, 1, 2);
        std::unique_ptr<CellEdit> cells =
            PastedCells(data, top, left, rows, progress != nullptr ? &making : nullptr);
        if (cells == nullptr) {
            // PastedCells gives null only after a refused Step, so the cause is known here.
            bad.stopped = true;
            paste->Undo();
            return nullptr;
        }
        // Taken before the move empties `cells`; the object itself stays where it is, owned by the
        // group.
        CellEdit& pasted = *cells;
        paste->Add(std::move(cells));
        pasted.Do();
    } catch (...) {
        paste->Undo();
        // The caller still gets the exception, after the additions have been taken back.
        throw;
    }
    return paste;
}
