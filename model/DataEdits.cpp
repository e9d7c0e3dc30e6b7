/*
 * Builds and carries out undoable changes to a matrix, each held as an object that knows the
 * values on both sides of the change. A CellEdit lists its cells as runs along rows, with two
 * parallel lists of cell codes, and storing one list or the other does or undoes it; ClearBlock
 * and FillBlock only prepare such an edit and leave the matrix as it is. The remaining edits keep
 * the texts of elements, state lists or the matrix note. Some entry points expect to be called
 * before the change and read the old side from the matrix, while AddMade, Made and StateListEdit
 * are called after it and read the new side. Targets are found by position, so an edit must run
 * while the positions mean what they did when it was made.
 */
#include "model/DataEdits.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "model/CellBlock.h"

// Builds the value that typing would give without touching the matrix; it starts from the old
// cell, so whatever the steps below do not set comes from there. The result always counts as
// modified, even if the typed set equals the old one.
CellValue CellValue::Typed(const Data& data, const Attribute& old, long set, char sign) {
    CellValue value(old);
    Attribute& cell = value.cell;
    // The steps of Data::SetAttributeState, on a copy.
    cell.SetStateSet(set);
    // Missing and gap share one state set, so only the sign tells them apart: the matrix's missing
    // symbol gives kMissing, any other sign kInapplicable.
    if (set == kMissingOrGap) {
        cell.SetType(sign == data.GetMissingChar() ? Attribute::kMissing
                                                   : Attribute::kInapplicable);
    }
    cell.SetMultiStateInterpretation(sign == '+'   ? Attribute::kPolymorphic
                                     : sign == '/' ? Attribute::kUncertain
                                                   : Attribute::kNoInterpretation);
    value.modified = true;
    return value;
}

// The modified flag is held beside the cell, so it is set after the assignment, which replaces the
// target as a whole.
void CellValue::StoreInto(Attribute& target) const {
    target = Attribute(cell);
    target.SetModified(modified);
}

// Adds one code for each value, so that index k means the same cell in both lists of an edit. A
// value that no code can express goes into `whole` as well.
void CellEdit::Values::Append(const CellValue& value) {
    const CellCode code = CellCodes::Of(value.cell, value.modified);
    if (code == CellCodes::kKeptWhole) {
        // Must run before the code is pushed: codes.size() is still the index that this value's
        // code is about to take. It also keeps `whole` sorted by cell, which the search in Whole
        // relies on.
        whole.push_back(WholeValue{codes.size(), value});
    }
    codes.push_back(code);
}

// Records a cell as it stands in the matrix. A CellValue is built only when the cell has to be
// kept whole; a position without a cell gets a default value, so that the two lists stay equally
// long.
void CellEdit::Values::AppendPresent(const Attribute* cell) {
    if (cell == nullptr) {
        Append(CellValue());
        return;
    }
    const CellCode code = CellCodes::Of(*cell, cell->GetModified());
    if (code == CellCodes::kKeptWhole) {
        Append(CellValue(*cell));
        return;
    }
    codes.push_back(code);
}

// Binary search by cell index. Call it only for a k whose code is kKeptWhole: the entry found is
// returned without checking that it exists or belongs to k.
const CellValue& CellEdit::Values::Whole(std::size_t k) const {
    auto found = std::lower_bound(
        whole.begin(), whole.end(), k,
        [](const WholeValue& entry, std::size_t cell) { return entry.cell < cell; });
    return found->value;
}

// Extends the last run when the cell is its right-hand neighbour, else starts a new one. Adding
// (2,5), (2,6), (2,7), (3,5) gives two runs: 3 cells from firstCell 0 and 1 cell from firstCell 3.
// It must be called before the values are appended, because firstCell is taken from the present
// length of `before`.
void CellEdit::AddCell(int taxon, int character) {
    if (!runs.empty()) {
        Run& last = runs.back();
        if (last.taxon == taxon && last.firstCharacter + last.count == character) {
            ++last.count;
            return;
        }
    }
    runs.push_back(Run{taxon, character, 1, before.codes.size()});
}

// For a change still to be made: the old value is read from the matrix now, so the cell must not
// have been changed yet.
void CellEdit::Add(int taxon, int character, const CellValue& value) {
    AddCell(taxon, character);
    before.AppendPresent(data.PeekAttribute(taxon, character));
    after.Append(value);
}

// For a change already made: the caller hands over the old value in `made`, and the matrix
// supplies the new one.
void CellEdit::AddMade(int taxon, int character, const CellValue& made) {
    AddCell(taxon, character);
    before.Append(made);
    after.AppendPresent(data.PeekAttribute(taxon, character));
}

// Room for the codes only; the list of values kept whole still grows as needed.
void CellEdit::Reserve(std::size_t count) {
    before.codes.reserve(count);
    after.codes.reserve(count);
}

namespace {

bool SameCell(const CellValue& a, const CellValue& b) {
    // A null text is compared as a one-character string, so that having no note and having an
    // empty note count as different.
    const auto text = [](const char* t) { return std::string(t != nullptr ? t : "\x01"); };
    return a.modified == b.modified && a.cell.GetType() == b.cell.GetType() &&
           a.cell.GetStateBits() == b.cell.GetStateBits() &&
           a.cell.GetMultiStateInterpretation() == b.cell.GetMultiStateInterpretation() &&
           text(a.cell.GetComment()) == text(b.cell.GetComment()) &&
           text(a.cell.GetPicture()) == text(b.cell.GetPicture());
}

}  // namespace

// A code names a value without a note or picture of a type that a value kept whole never
// has with them, so a code and a value kept whole always differ.
bool CellEdit::ChangesNothing() const {
    // An edit without cells changes nothing, so it gives true.
    for (std::size_t k = 0; k < before.codes.size(); ++k) {
        const CellCode old = before.codes[k];
        const CellCode made = after.codes[k];
        // Two plain codes are compared directly. Otherwise at least one side is kept whole, and
        // the test for unequal codes comes first, so Whole is reached only when both sides have an
        // entry there.
        if (old != CellCodes::kKeptWhole && made != CellCodes::kKeptWhole) {
            if (old != made) {
                return false;
            }
        } else if (old != made || !SameCell(before.Whole(k), after.Whole(k))) {
            return false;
        }
    }
    return true;
}

// Gives the first cell added, not the topmost or leftmost; the arguments stay untouched when the
// edit is empty.
bool CellEdit::ChangedCell(int& taxon, int& character) const {
    if (runs.empty()) {
        return false;
    }
    taxon = runs.front().taxon;
    character = runs.front().firstCharacter;
    return true;
}

// The smallest rectangle around all runs, bounds included; it may cover cells the edit does not
// change. Runs in row 1, columns 2 to 4, and row 3, columns 0 to 1, give rows 1 to 3 and columns 0
// to 4.
bool CellEdit::ChangedBlock(int& top, int& left, int& bottom, int& right) const {
    if (runs.empty()) {
        return false;
    }
    top = bottom = runs.front().taxon;
    left = runs.front().firstCharacter;
    right = left + runs.front().count - 1;
    for (const Run& run : runs) {
        top = run.taxon < top ? run.taxon : top;
        bottom = run.taxon > bottom ? run.taxon : bottom;
        left = run.firstCharacter < left ? run.firstCharacter : left;
        const int last = run.firstCharacter + run.count - 1;
        right = last > right ? last : right;
    }
    return true;
}

void CellEdit::StoreCell(const Run& run, std::size_t k, const Values& side) {
    Taxon* row = data.GetIthTaxon(run.taxon);
    // The distance of k from the run's first cell is also the distance in columns: with
    // firstCharacter 5 and firstCell 10, k = 12 is column 7.
    const int character = run.firstCharacter + static_cast<int>(k - run.firstCell);
    // Only existing cells are overwritten; a position without a cell stays empty, although a
    // default value was recorded for it.
    if (row == nullptr || row->PeekAttribute(character) == nullptr) {
        return;
    }
    const CellCode code = side.codes[k];
    if (code == CellCodes::kKeptWhole) {
        const CellValue& value = side.Whole(k);
        row->StoreCell(character, value.cell, value.modified);
    } else {
        row->StoreCode(character, code);
    }
}

// Undoing walks the cells backwards because one cell may have been added more than once. If it was
// changed from 1 to 2 and then to 3 through AddMade, `before` holds 1 and 2; going backwards
// stores 2 and then 1, while going forwards would leave 2.
void CellEdit::Store(const Values& side, bool reverse) {
    if (!reverse) {
        for (const Run& run : runs) {
            for (std::size_t k = run.firstCell; k < run.firstCell + run.count; ++k) {
                StoreCell(run, k, side);
            }
        }
        return;
    }
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
        // The test compares k before decreasing it, so the body sees the last cell down to
        // firstCell, and the unsigned k works for a run that starts at 0.
        for (std::size_t k = run->firstCell + run->count; k-- > run->firstCell;) {
            StoreCell(*run, k, side);
        }
    }
}

void CellEdit::Do() {
    Store(after, false);
}

void CellEdit::Undo() {
    Store(before, true);
}

std::string CellEditDescription(const char* action, const Data& data, int taxon, int character) {
    const char* name = data.GetIthTaxonName(taxon);
    // The precision limits keep the text within the buffer: 60 + 1 + 255 + 2 characters and up to
    // 11 for the number make 329, plus the final NUL. Positions are shown counted from 1.
    char text[340];
    if (name != nullptr) {
        std::snprintf(text, sizeof text, "%.60s %.255s, %d", action, name, character + 1);
    } else {
        std::snprintf(text, sizeof text, "%.60s taxon %d, %d", action, taxon + 1, character + 1);
    }
    return text;
}

// Both bounds are inclusive. The count in the description is that of the block, while positions
// without a cell are left out of the edit.
std::unique_ptr<CellEdit> ClearBlock(Data& data, int top, int left, int bottom, int right,
                                     const char* action) {
    const long count = static_cast<long>(bottom - top + 1) * (right - left + 1);
    std::string description;
    if (count == 1) {
        description = CellEditDescription(action, data, top, left);
    } else {
        description = std::string(action) + " " + std::to_string(count) + " cells";
    }
    std::unique_ptr<CellEdit> edit(new CellEdit(data, description));
    edit->Reserve(static_cast<std::size_t>(count));
    for (int taxon = top; taxon <= bottom; ++taxon) {
        for (int character = left; character <= right; ++character) {
            const Attribute* cell = data.PeekAttribute(taxon, character);
            if (cell != nullptr) {
                edit->Add(taxon, character,
                          CellValue::Typed(data, *cell, kMissingOrGap, data.GetMissingChar()));
            }
        }
    }
    return edit;
}

// Checks the entry against every column before building anything, so one refusal gives null and no
// partial edit. badColumn and badResult are set only then, to the first refusing column and its
// negative code.
std::unique_ptr<CellEdit> FillBlock(Data& data, int top, int left, int bottom, int right,
                                    const std::string& text, int& badColumn, long& badResult) {
    const std::string typed = TypedFormOf(text);
    std::vector<long> sets;
    sets.reserve(static_cast<std::size_t>(right - left + 1));
    for (int character = left; character <= right; ++character) {
        // The same text can mean a different set, or no state at all, in another column, hence one
        // set per column. Row `top` stands for all rows in this check.
        const long set = data.IsValidNEXUSAttribute(top, character, typed.c_str());
        if (set < 0) {
            badColumn = character;
            badResult = set;
            return nullptr;
        }
        sets.push_back(set);
    }
    const char sign = data.TypedEntrySign(typed.c_str());
    const long count = static_cast<long>(bottom - top + 1) * (right - left + 1);
    std::unique_ptr<CellEdit> filled(
        new CellEdit(data, count == 1 ? CellEditDescription("filling", data, top, left)
                                      : "filling " + std::to_string(count) + " cells"));
    filled->Reserve(static_cast<std::size_t>(count));
    for (int taxon = top; taxon <= bottom; ++taxon) {
        for (int character = left; character <= right; ++character) {
            const Attribute* cell = data.PeekAttribute(taxon, character);
            if (cell != nullptr) {
                filled->Add(
                    taxon, character,
                    CellValue::Typed(data, *cell, sets[static_cast<std::size_t>(character - left)],
                                     sign));
            }
        }
    }
    return filled;
}

std::string TypingDescription(const Data& data, int taxon, int character) {
    return CellEditDescription("typing in", data, taxon, character);
}

ElementTexts ElementTexts::Of(const DataElement& element) {
    ElementTexts texts;
    texts.name.Set(element.GetName());
    texts.comment.Set(element.GetComment());
    texts.picture.Set(element.GetPicture());
    return texts;
}

ElementTexts ElementTexts::Of(const Character& character) {
    // The cast selects the DataElement overload; without it this function would call itself
    // without end.
    ElementTexts texts = Of(static_cast<const DataElement&>(character));
    texts.type = character.GetType();
    texts.weight = character.GetWeight();
    return texts;
}

void ElementTexts::StoreInto(DataElement& element) const {
    element.SetName(name.Get());
    element.SetComment(comment.Get());
    element.SetPicture(picture.Get());
}

void ElementTexts::StoreInto(Character& character) const {
    // As in Of, the cast selects the other overload and prevents endless recursion.
    StoreInto(static_cast<DataElement&>(character));
    character.SetType(type);
    character.SetWeight(weight);
}

namespace {

bool SameText(const OwnedText& a, const OwnedText& b) {
    // Null equals only null, so a missing text differs from an empty one; the return below then
    // never builds a string from null.
    if (a.IsNull() || b.IsNull()) {
        return a.IsNull() == b.IsNull();
    }
    return std::string(a.Get()) == b.Get();
}

}  // namespace

bool ElementTexts::operator==(const ElementTexts& other) const {
    return SameText(name, other.name) && SameText(comment, other.comment) &&
           SameText(picture, other.picture) && type == other.type && weight == other.weight;
}

// The parameter `after` hides the member and has been moved from by the time the body runs, so the
// body writes through this->after. For a character the position must exist; a missing taxon or
// state leaves `before` with default texts.
ElementEdit::ElementEdit(Data& data, Kind kind, int position, int state, ElementTexts after,
                         std::string description)
    : data(data),
      kind(kind),
      position(position),
      state(state),
      after(std::move(after)),
      description(std::move(description)) {
    if (kind == kCharacter) {
        before = ElementTexts::Of(*data.GetIthCharacter(position));
    } else if (DataElement* target = Target()) {
        before = ElementTexts::Of(*target);
    }
    if (kind != kCharacter) {
        // Only characters have a type and a weight: the two sides must not differ there.
        this->after.type = before.type;
        this->after.weight = before.weight;
    }
}

std::unique_ptr<ElementEdit> ElementEdit::Made(Data& data, Kind kind, int position, int state,
                                               ElementTexts before, std::string description) {
    // Made with the present texts on both sides, then given the old ones to restore.
    std::unique_ptr<ElementEdit> edit(
        new ElementEdit(data, kind, position, state, ElementTexts(), std::move(description)));
    // The constructor has read the present texts into `before`; as the change is already made,
    // they are really the new side. They must be moved over before the old texts take their place.
    edit->after = std::move(edit->before);
    edit->before = std::move(before);
    if (kind != kCharacter) {
        edit->before.type = edit->after.type;
        edit->before.weight = edit->after.weight;
    }
    return edit;
}

// Looks the element up anew on each call, so no pointer is kept that could go stale between doing
// and undoing. For a state, `position` is its character and `state` the index within it.
DataElement* ElementEdit::Target() const {
    switch (kind) {
        case kTaxon:
            return data.GetIthTaxon(position);
        case kCharacter:
            return data.GetIthCharacter(position);
        case kState: {
            Character* character = data.GetIthCharacter(position);
            return character != nullptr ? character->GetIthState(state) : nullptr;
        }
    }
    return nullptr;
}

void ElementEdit::Store(const ElementTexts& texts) {
    // A character is handled apart because the overload is chosen by static type: through the
    // DataElement pointer its type and weight would not be stored.
    if (kind == kCharacter) {
        if (Character* character = data.GetIthCharacter(position)) {
            texts.StoreInto(*character);
        }
    } else if (DataElement* target = Target()) {
        texts.StoreInto(*target);
    }
}

std::vector<ElementTexts> StateTextsOf(const Character& character) {
    std::vector<ElementTexts> states;
    for (int k = 0; k < character.GetNumStates(); ++k) {
        states.push_back(ElementTexts::Of(*character.GetIthState(k)));
    }
    return states;
}

// Made after the change: the caller passes the old states and symbols, and the new ones are read
// from the matrix here. The character must exist.
StateListEdit::StateListEdit(Data& data, int character, std::vector<ElementTexts> before,
                             std::string symbolsBefore, std::string description)
    : data(data),
      character(character),
      before(std::move(before)),
      after(StateTextsOf(*data.GetIthCharacter(character))),
      symbolsBefore(std::move(symbolsBefore)),
      symbolsAfter(data.GetSymbols()),
      description(std::move(description)) {}

void StateListEdit::Store(const std::vector<ElementTexts>& states, const std::string& symbols) {
    data.SetSymbols(symbols.c_str());
    Character* column = data.GetIthCharacter(character);
    const int count = static_cast<int>(states.size());
    // Surplus states go from the end, so the indexes of the others hold: going from 5 states to 3
    // deletes state 4, then state 3.
    while (column->GetNumStates() > count) {
        column->DeleteState(column->GetNumStates() - 1);
    }
    while (column->GetNumStates() < count && column->AddState(new CharacterState)) {
    }
    // Bounded by the column's own count, since AddState may refuse and leave fewer states than
    // wanted. After the first loop there are never more than `count`, so the index stays inside
    // `states`.
    for (int k = 0; k < column->GetNumStates(); ++k) {
        states[static_cast<std::size_t>(k)].StoreInto(
            *static_cast<DataElement*>(column->GetIthState(k)));
    }
}

// Makes a fresh state from the kept texts each time, so it can be repeated after Undo. `added`
// remembers whether the character took it.
void StateAddEdit::Do() {
    CharacterState* state = new CharacterState;
    texts.StoreInto(*state);
    added = data.GetIthCharacter(character)->AddState(state);
}

void StateAddEdit::Undo() {
    Character* column = data.GetIthCharacter(character);
    // The added state is taken to be still the last one; when AddState refused, there is nothing
    // to remove.
    if (added) {
        column->DeleteState(column->GetNumStates() - 1);
    }
}

// Must be made before the state is deleted. It copies the whole column, so that Undo can put the
// cells back by value instead of working them out from the changed ones.
StateDeleteEdit::StateDeleteEdit(Data& data, int character, int state)
    : data(data), character(character), state(state) {
    if (CharacterState* deleted = data.GetIthCharacter(character)->GetIthState(state)) {
        texts = ElementTexts::Of(*deleted);
    }
    column.reserve(static_cast<std::size_t>(data.GetNumTaxa()));
    for (int t = 0; t < data.GetNumTaxa(); ++t) {
        const Attribute* cell = data.PeekAttribute(t, character);
        // A row without a cell still gets an entry, so that column[t] belongs to row t.
        column.push_back(cell != nullptr ? CellValue(*cell) : CellValue());
    }
}

void StateDeleteEdit::Do() {
    data.DeleteState(character, state);
}

// Puts the state back at its old index first, then restores the cells. It needs the rows in the
// same number and order as when the column was copied.
void StateDeleteEdit::Undo() {
    CharacterState* restored = new CharacterState;
    texts.StoreInto(*restored);
    data.GetIthCharacter(character)->InsertState(state, restored);
    for (int t = 0; t < data.GetNumTaxa(); ++t) {
        Taxon* row = data.GetIthTaxon(t);
        if (row->PeekAttribute(character) != nullptr) {
            const CellValue& value = column[static_cast<std::size_t>(t)];
            row->StoreCell(character, value.cell, value.modified);
        }
    }
}

// Reads the old note at construction, so it has to be made before the new note is stored.
CommentsEdit::CommentsEdit(Data& data, const char* after) : data(data), after(after) {
    before.Set(data.GetComments());
}
