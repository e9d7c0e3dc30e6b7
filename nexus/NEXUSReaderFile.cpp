/*
 * Turns the parser's callbacks into one in-memory matrix and then serves that matrix as an
 * editable document. During a parse, taxa arrive by name, characters come into being as cells and
 * labels show them, and a closing validation step adds the rest and completes states and empty
 * cells. The parser's counts and the matrix's counts are separate numbers, so code that changes
 * the size has to update both. Commands kept as text are renumbered on saving by comparing the ids
 * recorded after the parse with the ids of the moment. The loading functions at the end drive a
 * whole reading, and can repeat it with repairs in a scratch document to tell what repairs would
 * achieve.
 */
#include "nexus/NEXUSReaderFile.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

#include "model/NXSet.h"
#include "model/TextTools.h"
#include "nexus/ErrorMessages.h"
#include "nexus/ReadingLog.h"

namespace {

// The highest state considered when completing a character's states: every state a cell
// can name, so that no cell refers to a state its character lacks.
constexpr int kHighestCompletedState = Character::kMaxStates - 1;

}  // namespace

NEXUSReaderFile::NEXUSReaderFile()
    : modified(0), indexing(false), declaredCharacters(0), renumberingNoted(false) {
    fileName[0] = '\0';
    // The document has no console: skipped blocks and commands leave no trace.
    SetTraceStream(nullptr);
}

NEXUSReaderFile::~NEXUSReaderFile() = default;

// The name index lives just for the base parser's run: StoreTaxonName fills it and LookUpTaxonName
// reads it while indexing is true. Afterwards look-ups scan the matrix, because later edits do not
// maintain the index. The steps after the base call also run when it failed, so the counts agree
// with whatever part of the matrix was built.
int NEXUSReaderFile::Parse() {
    indexing = true;
    taxonIndex.clear();
    int code = NEXUSFile::Parse();
    indexing = false;
    taxonIndex.clear();
    // Keep the parser's counts equal to the matrix's, whatever the file declared.
    taxaCount = matrix.GetNumTaxa();
    charCount = matrix.GetNumCharacters();
    matrix.SetUsesCharStateLabels(GetCharStateLabelsRead());
    readCharacterIDs.clear();
    readTaxonIDs.clear();
    // The ids are recorded only when some kept command numbers taxa or characters. Empty id lists
    // therefore tell KeptCommandsToWrite that it has nothing to compare, and nothing counts as
    // moved.
    bool numbered = false;
    for (const KeptCommand& command : keptCommands) {
        numbered = numbered || ItemsNumberedBy(command) != NumberedItems::kNone;
    }
    if (numbered) {
        readCharacterIDs = CurrentCharacterIDs();
        readTaxonIDs = CurrentTaxonIDs();
    }
    return code;
}

// The list is in column order, so comparing two such lists shows an addition, a deletion and a
// move alike.
std::vector<int> NEXUSReaderFile::CurrentCharacterIDs() const {
    std::vector<int> ids(static_cast<std::size_t>(matrix.GetNumCharacters()));
    for (int c = 0; c < matrix.GetNumCharacters(); ++c) {
        ids[static_cast<std::size_t>(c)] = matrix.GetIthCharacter(c)->GetID();
    }
    return ids;
}

std::vector<int> NEXUSReaderFile::CurrentTaxonIDs() const {
    std::vector<int> ids(static_cast<std::size_t>(matrix.GetNumTaxa()));
    for (int t = 0; t < matrix.GetNumTaxa(); ++t) {
        ids[static_cast<std::size_t>(t)] = matrix.GetIthTaxon(t)->GetID();
    }
    return ids;
}

namespace {

// newNumber[k]: where the item read as number k + 1 is now (1-based), 0 when it is gone.
std::vector<int> NewNumbers(const std::vector<int>& readIDs, const std::vector<int>& currentIDs) {
    // Ids stay with an item while its position changes, so they link the old numbering to the new
    // one. With read ids 4, 5, 6 and current ids 6, 4 the result is 2, 0, 1: the first item is now
    // second, the second is gone and the third is now first.
    std::unordered_map<int, int> position;
    for (std::size_t k = 0; k < currentIDs.size(); ++k) {
        position.emplace(currentIDs[k], static_cast<int>(k) + 1);
    }
    std::vector<int> numbers(readIDs.size(), 0);
    for (std::size_t k = 0; k < readIDs.size(); ++k) {
        auto found = position.find(readIDs[k]);
        numbers[k] = found != position.end() ? found->second : 0;
    }
    return numbers;
}

// The list must end with a null pointer, which stops the loop. The comparison is exact, so both
// sides have to use the same case.
bool NamesBlock(const char* const* blocks, const std::string& name) {
    for (const char* const* block = blocks; *block != nullptr; ++block) {
        if (name == *block) {
            return true;
        }
    }
    return false;
}

// A kept command that begins with "#" stood after something else on its line; a save
// begins a line with it, where a reading with repairs would take it for a "#" comment
// line. An empty comment before it keeps it a command for every reading.
std::string AsWrittenCommand(const std::string& text) {
    return !text.empty() && text[0] == '#' ? "[]" + text : text;
}

}  // namespace

std::vector<std::string> NEXUSReaderFile::KeptCommandsToWrite(
    const char* const* blocks, std::vector<std::string>* leftOutParts) const {
    std::vector<std::string> texts;
    // Items added at the end also count as moved, since the two lists then differ in length, and
    // the commands go through renumbering.
    const bool charactersMoved =
        !readCharacterIDs.empty() && CurrentCharacterIDs() != readCharacterIDs;
    const bool taxaMoved = !readTaxonIDs.empty() && CurrentTaxonIDs() != readTaxonIDs;
    for (const KeptCommand& command : keptCommands) {
        if (command.place != KeptPlace::kOwnCommand || !NamesBlock(blocks, command.block)) {
            continue;
        }
        const NumberedItems items = ItemsNumberedBy(command);
        // A command whose numbered items are unknown is stale as soon as either taxa or characters
        // have moved. One that numbers nothing stays as it stood whatever happens to the matrix.
        const bool moved = items == NumberedItems::kCharacters ? charactersMoved
                           : items == NumberedItems::kTaxa     ? taxaMoved
                           : items == NumberedItems::kUnknown  ? charactersMoved || taxaMoved
                                                               : false;
        if (!moved) {
            texts.push_back(AsWrittenCommand(command.text));
            continue;
        }
        std::string renumbered;
        // An unknown kind has no table of new numbers to apply, so it goes straight to the
        // left-out branch, as does a command that RenumberCommand refuses.
        if (items != NumberedItems::kUnknown &&
            RenumberCommand(command.text,
                            items == NumberedItems::kCharacters
                                ? NewNumbers(readCharacterIDs, CurrentCharacterIDs())
                                : NewNumbers(readTaxonIDs, CurrentTaxonIDs()),
                            renumbered)) {
            texts.push_back(AsWrittenCommand(renumbered));
        } else if (leftOutParts != nullptr) {
            leftOutParts->push_back(command.name + " command of the " + command.block +
                                    " block (line " + std::to_string(command.line) + ")");
        }
    }
    return texts;
}

std::vector<std::string> NEXUSReaderFile::KeptOptions() const {
    std::vector<std::string> texts;
    for (const KeptCommand& command : keptCommands) {
        if (command.place == KeptPlace::kOption) {
            texts.push_back(command.text);
        }
    }
    return texts;
}

std::string NEXUSReaderFile::KeptTypesetParts() const {
    std::vector<int> newNumber = NewNumbers(readCharacterIDs, CurrentCharacterIDs());
    // A character ordered now has the type it was given since: its kept type is gone.
    for (int& number : newNumber) {
        // The numbers are 1-based and 0 already means gone, so the test for a positive number must
        // come before the subtraction that gives the matrix position.
        if (number > 0 && matrix.GetIthCharacter(number - 1)->GetType() == Character::kOrdered) {
            number = 0;
        }
    }
    std::string parts;
    for (const KeptCommand& command : keptCommands) {
        std::string renumbered;
        // The kept parts hold numbers and ranges alone, which can always be renumbered: a
        // command left with no character has nothing to say.
        if (command.place != KeptPlace::kTypesetParts ||
            !RenumberCommand(command.text, newNumber, renumbered)) {
            continue;
        }
        // sizeof counts the terminating null, hence the subtraction. The substr below drops the
        // head and the final character of the command: with a head of 10 characters and a text of
        // 25 it takes 14 characters, positions 10 to 23. The pieces of several commands are then
        // joined with commas into one list.
        const std::size_t head = sizeof kKeptTypesetHead - 1;
        parts += (parts.empty() ? "" : ",") + renumbered.substr(head, renumbered.size() - 1 - head);
    }
    return parts;
}

// Runs the same selection as a save and keeps just the list of refusals, so the report cannot
// disagree with KeptCommandsToWrite. A command of a block not named in this list is not reported.
std::vector<std::string> NEXUSReaderFile::CommandsLeftOutOnSave() const {
    static const char* const kEveryBlock[] = {"TAXA", "DATA",        "CHARACTERS", "NOTES",
                                              "SETS", "ASSUMPTIONS", nullptr};
    std::vector<std::string> parts;
    KeptCommandsToWrite(kEveryBlock, &parts);
    return parts;
}

// Names are found without regard to case, and an underscore matches a blank: a name
// quoted in one block (underscores kept) and written bare in another is the same taxon.
std::string NEXUSReaderFile::IndexKey(const char* name) {
    // "Homo_sapiens" and "homo sapiens" both become "HOMO SAPIENS" and so share one index entry.
    std::string key(name);
    for (char& c : key) {
        c = c == '_' ? ' ' : AsciiUpper(c);
    }
    return key;
}

int NEXUSReaderFile::StoreTaxonName(int, const char* name) {
    Taxon* taxon = new Taxon;
    taxon->SetName(name);
    matrix.AddTaxon(taxon);
    if (indexing) {
        // The new taxon is the last row, hence the count minus one. emplace leaves an existing
        // entry alone, so a repeated name keeps pointing at its first row.
        taxonIndex.emplace(IndexKey(name), matrix.GetNumTaxa() - 1);
    }
    return 0;
}

int NEXUSReaderFile::FindTaxonInMatrix(const char* name) const {
    // taxaCount can differ from the number of rows while a file is being read; the smaller of the
    // two keeps the scan within both.
    int count = taxaCount < matrix.GetNumTaxa() ? taxaCount : matrix.GetNumTaxa();
    for (int t = 0; t < count; ++t) {
        const char* taxonName = matrix.GetIthTaxonName(t);
        if (taxonName != nullptr && EqualIgnoringCase(taxonName, name)) {
            return t;
        }
    }
    return -1;
}

int NEXUSReaderFile::LookUpTaxonName(const char* name) {
    if (!indexing) {
        return FindTaxonInMatrix(name);
    }
    auto found = taxonIndex.find(IndexKey(name));
    // A name may be indexed at a row beyond the parser's current taxaCount. It counts as not
    // found, which matches the limit of the scan in FindTaxonInMatrix.
    if (found == taxonIndex.end() || found->second >= taxaCount) {
        return -1;
    }
    return found->second;
}

// Sets the ceiling that ProveCharacters works under. A matrix that already has 10 characters and a
// block with a charCount of 5 give declaredCharacters 15; the new columns are made later.
void NEXUSReaderFile::PrepareCharacterMatrix() {
    matrix.SetMissingChar(missingChar);
    matrix.SetGapChar(gapChar);
    matrix.SetSymbols(symbols);
    matrix.SetDataType(dataType);
    // The characters are made as the block proves them (a cell, a label), so that a
    // declared size the file does not hold costs nothing.
    declaredCharacters = matrix.GetNumCharacters() + charCount;
}

// Can be called again for the same column at no cost: when the matrix already has `count`
// characters, the loop adds none. A count above declaredCharacters is cut down to it, not
// reported.
int NEXUSReaderFile::ProveCharacters(int count) {
    if (count > declaredCharacters) {
        count = declaredCharacters;
    }
    // The difference is negative when the matrix is already larger than `count`, and then both the
    // size test and the loop are passed over.
    long long added = static_cast<long long>(count) - matrix.GetNumCharacters();
    // A cell or a label makes one character at a time. More at once (a state label of a
    // later character, a block without rows) are characters nothing has shown yet: the
    // file has to hold at least a byte for each of them, as every saved file does, or
    // the number is a declaration the file does not hold.
    long long size = GetInputSize() > GetPosition() ? GetInputSize() : GetPosition();
    // With 3 characters present, a count of 1003 and a size of 400, the 1000 new ones exceed 400
    // and the call fails before allocating. A single new character passes whatever the size. The
    // larger of input size and position is used, so text already read counts even if the reported
    // size is smaller.
    if (added > 1 && added > size) {
        return kSizeBeyondFile;
    }
    while (matrix.GetNumCharacters() < count) {
        matrix.AddCharacter(new Character);
    }
    return 0;
}

// Resetting the ceiling to 0, on failure too, closes the block: a later ProveCharacters adds
// nothing until PrepareCharacterMatrix sets a new ceiling.
int NEXUSReaderFile::AddUnprovenCharacters() {
    int code = ProveCharacters(declaredCharacters);
    declaredCharacters = 0;
    return code;
}

// A cell outside the matrix is passed over and still returns 0. The range test comes after the
// attempt to make the column, so it also catches a column that ProveCharacters did not make
// because it lies beyond the declared ones.
int NEXUSReaderFile::StoreCharacterStateSet(int taxon, int character, long set, char closer) {
    if (character >= matrix.GetNumCharacters()) {
        ProveCharacters(character + 1);
    }
    if (taxon < 0 || taxon >= matrix.GetNumTaxa() || character < 0 ||
        character >= matrix.GetNumCharacters()) {
        return 0;
    }
    // These are the values of a plain state set; they stand unless CellValueOf derives others from
    // the closer.
    Attribute::AttributeType type = Attribute::kStateSet;
    int interpretation = Attribute::kNoInterpretation;
    CellValueOf(closer, type, interpretation);
    matrix.GetIthTaxon(taxon)->SetCell(character, set, type, interpretation);
    return 0;
}

// Lends the row's own storage for `count` codes, or null when there is no such row. The column may
// lie beyond the present characters, since CellCodesRead makes those afterwards.
CellCode* NEXUSReaderFile::CellCodesOfRow(int taxon, int character, int count) {
    if (taxon < 0 || taxon >= matrix.GetNumTaxa() || character < 0) {
        return nullptr;
    }
    return matrix.GetIthTaxon(taxon)->CodesForLoading(character, count);
}

// Completes a loan made by CellCodesOfRow. The taxon is not checked again here, so this may follow
// only a call that returned storage for the same row.
void NEXUSReaderFile::CellCodesRead(int taxon, int character, int count) {
    matrix.GetIthTaxon(taxon)->CodesLoaded(character, count);
    if (character + count > matrix.GetNumCharacters()) {
        // A stretch of several cells can ask for several new characters at once, and then the size
        // test in ProveCharacters applies to it.
        ProveCharacters(character + count);
    }
}

// The label of a character beyond the declared ones is dropped: ProveCharacters stops at the
// ceiling and the checks below find no such column.
int NEXUSReaderFile::StoreCharacterLabel(int character, const char* label) {
    ProveCharacters(character + 1);
    if (Character* column = matrix.GetIthCharacter(character)) {
        if (character < matrix.GetNumCharacters()) {
            column->SetName(label);
        }
    }
    return 0;
}

int NEXUSReaderFile::StoreCharacterStateLabel(int character, int state, const char* label) {
    // A state label may name a character far beyond those made so far, so the size error is passed
    // on to the caller here, unlike in StoreCharacterLabel.
    if (int code = ProveCharacters(character + 1)) {
        return code;
    }
    Character* column = matrix.GetIthCharacter(character);
    if (column == nullptr || character >= matrix.GetNumCharacters() || state < 0 ||
        state >= Character::kMaxStates) {
        return 0;
    }
    // States are 0-based. A label for state 3 of a character with one state adds three, and those
    // in between stay unnamed until a label reaches them.
    EnsureStates(column, state + 1);
    column->GetIthState(state)->SetName(std::strcmp(label, "_") == 0 ? "Untitled" : label);
    return 0;
}

int NEXUSReaderFile::StoreComments(OwnedText text) {
    // A null text leaves the comments already in the matrix as they are.
    if (!text.IsNull()) {
        matrix.SetComments(std::move(text));
    }
    return 0;
}

// Attaches a note or a picture file name to what a NOTES command names: a taxon alone,
// a character alone, a state of a character, or a cell. Targets the matrix does not have
// are passed over.
void NEXUSReaderFile::AttachNote(int taxon, int character, int state, const char* text,
                                 bool picture) {
    // A negative number means that the command did not name that item, so only the upper bounds
    // are tested here.
    if (taxon >= matrix.GetNumTaxa() || character >= matrix.GetNumCharacters()) {
        return;
    }
    // When both are given the note belongs to the cell, and the state is ignored.
    if (taxon >= 0 && character >= 0) {
        if (picture) {
            matrix.SetAttributePicture(taxon, character, text);
        } else {
            matrix.SetAttributeComment(taxon, character, text);
        }
        return;
    }
    DataElement* target = nullptr;
    if (taxon >= 0) {
        target = matrix.GetIthTaxon(taxon);
    } else if (Character* column = matrix.GetIthCharacter(character)) {
        // A negative state selects the character itself. The cast gives both arms of the
        // conditional a common base type. A state the character lacks is caught by the null test
        // below.
        target = state < 0 ? static_cast<DataElement*>(column) : column->GetIthState(state);
    }
    if (target == nullptr) {
        return;
    }
    if (picture) {
        target->SetPicture(text);
    } else {
        target->SetComment(text);
    }
}

int NEXUSReaderFile::StoreTextComment(int taxon, int character, int state, const char* text) {
    AttachNote(taxon, character, state, text, false);
    return 0;
}

// Of the picture's description only the last argument is kept; format, encoding and source are
// dropped.
int NEXUSReaderFile::StorePicture(int taxon, int character, int state, const char*, const char*,
                                  const char*, const char* picture) {
    AttachNote(taxon, character, state, picture, true);
    return 0;
}

// The matrix is given just two types here: whatever is not kTypesetOrdered is stored as unordered.
int NEXUSReaderFile::SetCharacterType(int character, NX_CharacterType type) {
    if (character >= 0 && character < matrix.GetNumCharacters()) {
        matrix.GetIthCharacter(character)->SetType(type == kTypesetOrdered ? Character::kOrdered
                                                                           : Character::kUnordered);
    }
    return 0;
}

// Overwrites the type of each character in use, so a type given through SetCharacterType survives
// only when it is set after this call.
int NEXUSReaderFile::SetDefaultCharacterType() {
    int count = charCount < matrix.GetNumCharacters() ? charCount : matrix.GetNumCharacters();
    for (int c = 0; c < count; ++c) {
        matrix.GetIthCharacter(c)->SetType(defaultType == 1 ? Character::kOrdered
                                                            : Character::kUnordered);
    }
    return 0;
}

// Gives the set access to this document's matrix and to its list of character sets. The set is not
// put into that list here; the caller receives the pointer.
NXSet* NEXUSReaderFile::CreateCharSet() {
    NXCharSet* set = new NXCharSet;
    set->SetData(&matrix);
    set->SetEarlierSets(&charSets);
    return set;
}

// Only adds states, never removes any, and stops at kMaxStates however many are asked for.
void NEXUSReaderFile::EnsureStates(Character* character, int count) {
    if (count > Character::kMaxStates) {
        count = Character::kMaxStates;
    }
    while (character->GetNumStates() < count) {
        character->AddState(new CharacterState);
    }
}

// The order matters: the remaining characters are made first, so that filling the rows and
// completing the states cover them too. When that step fails, the rows and states are left as they
// are.
int NEXUSReaderFile::ValidateCharacterMatrix() {
    if (int code = AddUnprovenCharacters()) {
        return code;
    }
    // The repairing reading settles the symbols only after the cells.
    if (options.repair) {
        matrix.SetSymbols(symbols);
    }
    int numTaxa = matrix.GetNumTaxa();
    int numCharacters = matrix.GetNumCharacters();
    int usedTaxa = taxaCount < numTaxa ? taxaCount : numTaxa;
    int usedCharacters = charCount < numCharacters ? charCount : numCharacters;
    // All rows are filled across all columns, while the states below are completed only within the
    // parser's counts.
    for (int t = 0; t < numTaxa; ++t) {
        matrix.GetIthTaxon(t)->FillEmptyPositions(numCharacters);
    }
    // A character gets every state up to the highest one a cell names (and at least one).
    const std::vector<int> highest = matrix.HighestStates(usedTaxa, kHighestCompletedState);
    for (int c = 0; c < usedCharacters; ++c) {
        const int top = highest[static_cast<std::size_t>(c)];
        // States are numbered from 0, so a highest state of 2 needs three states. A column in
        // which no cell names a state still gets one.
        EnsureStates(matrix.GetIthCharacter(c), (top > 0 ? top : 0) + 1);
    }
    return 0;
}

void NEXUSReaderFile::ShowErrorMsg() {
    Log << "*"
        << "Error at [" << errorStart << "-" << errorEnd << "]: " << GetErrorMsg(fileError) << "\n";
}

void NEXUSReaderFile::ShowWarning(const char* text) {
    Log << "*"
        << "Warning: " << text << "\n\n";
}

void NEXUSReaderFile::ReportRepair(const ReadingRepair& repair) {
    Log << "\tRepaired at line " << repair.line << ", column " << repair.column << ": "
        << repair.text << "\n";
}

void NEXUSReaderFile::SkippingBlock(const char* name) {
    Log << "Keeping " << name << " block as it stands\n";
}

void NEXUSReaderFile::SkippingCommand(const char* name) {
    Log << "\tIgnoring " << name << " command: not kept on save\n";
}

void NEXUSReaderFile::KeepingCommand(const char* name) {
    Log << "\tKeeping " << name << " command as it stands\n";
}

void NEXUSReaderFile::NoteRenumbering() {
    // The flag is set only once there are kept blocks to warn about, so an earlier call without
    // them does not use up the single message. The warning concerns whole blocks; kept commands
    // are renumbered on saving.
    if (renumberingNoted || keptBlocks.empty()) {
        return;
    }
    renumberingNoted = true;
    Log << "Taxa or characters have been deleted or moved: the blocks kept as they stood ("
        << keptBlocks.size() << ") may refer to them by their old numbers\n";
}

void NEXUSReaderFile::EnteringBlock(const char* name) {
    Log << "Entering " << name << " block...\n";
}

void NEXUSReaderFile::EnteringCommand(const char* name) {
    Log << "\tEntering " << name << " command...\n";
}

void NEXUSReaderFile::EnteringStatement(const char* name) {
    Log << "\t\tEntering " << name << " statement...\n";
}

const char* NEXUSReaderFile::GetAttributeAsString(int taxon, int character, int symbolic) const {
    return matrix.GetAttributeAsString(taxon, character, symbolic != 0, true);
}

void NEXUSReaderFile::SetFileName(const char* name) {
    CopyBounded(fileName, name, sizeof fileName);
}

// The parser's counts are set beside the matrix's own, since the two must agree for later edits
// and look-ups.
void NEXUSReaderFile::NewMatrix(int ntax, int nchar) {
    dataType = kDataStandard;
    matrix.NewMatrix(ntax, nchar);
    taxaCount = ntax;
    charCount = nchar;
}

void NEXUSReaderFile::AddNewTaxa(int n) {
    char name[32];
    // A negative n reserves just the present size, and the loop below then does nothing.
    matrix.ReserveTaxa(matrix.GetNumTaxa() + (n > 0 ? n : 0));
    for (int k = 0; k < n; ++k) {
        Taxon* taxon = new Taxon;
        // The number comes from GetTaxonID, not from the row's position, so the two can differ.
        // "Taxon " and an int of up to 11 characters fit easily in the 32 bytes.
        std::snprintf(name, sizeof name, "Taxon %d", matrix.GetTaxonID() + 1);
        taxon->SetName(name);
        matrix.AddTaxon(taxon);
        ++taxaCount;
        // The new row gets an explicit missing cell for each column that both the parser and the
        // matrix count.
        for (int c = 0; c < charCount && c < matrix.GetNumCharacters(); ++c) {
            taxon->SetCell(c, kMissingOrGap, Attribute::kMissing, 0);
        }
    }
}

void NEXUSReaderFile::AddNewCharacters(int n) {
    char name[32];
    matrix.ReserveCharacters(matrix.GetNumCharacters() + (n > 0 ? n : 0));
    for (int k = 0; k < n; ++k) {
        Character* character = new Character;
        std::snprintf(name, sizeof name, "Character %d", matrix.GetCharacterID() + 1);
        character->SetName(name);
        matrix.AddCharacter(character);
        ++charCount;
        character->AddState(new CharacterState);
        character->AddState(new CharacterState);
        // Taken after AddCharacter, so the last column is the one just made; each existing row
        // then receives a missing cell there.
        int column = matrix.GetNumCharacters() - 1;
        for (int t = 0; t < matrix.GetNumTaxa(); ++t) {
            matrix.GetIthTaxon(t)->SetCell(column, kMissingOrGap, Attribute::kMissing, 0);
        }
    }
}

void NEXUSReaderFile::UpdateCharactersInCharSets(const int* kept, int count) {
    NoteRenumbering();
    // Members are looked up by their current 1-based index.
    std::vector<bool> keptIndex(static_cast<std::size_t>(matrix.GetNumCharacters()) + 2, false);
    // `kept` is 0-based and the table 1-based. Of 4 characters with kept 0 and 2, entries 1 and 3
    // become true, so set members with index 2 or 4 are dropped.
    for (int k = 0; k < count; ++k) {
        if (kept[k] >= 0 && static_cast<std::size_t>(kept[k]) + 1 < keptIndex.size()) {
            keptIndex[static_cast<std::size_t>(kept[k]) + 1] = true;
        }
    }
    for (NXObject* object = charSets.FirstElement(); object != nullptr;
         object = charSets.NextElement()) {
        NXCharSet* set = static_cast<NXCharSet*>(object);
        // Members are collected first and deleted afterwards, because FirstElement and NextElement
        // keep their place inside the set and a deletion during the walk could disturb it.
        std::vector<NXObject*> dropped;
        for (NXObject* member = set->FirstElement(); member != nullptr;
             member = set->NextElement()) {
            int index = member->GetIndex();
            bool isKept = index >= 0 && static_cast<std::size_t>(index) < keptIndex.size() &&
                          keptIndex[static_cast<std::size_t>(index)];
            if (!isKept) {
                dropped.push_back(member);
            }
        }
        for (NXObject* member : dropped) {
            set->DeleteNXElement(member);
        }
    }
}

bool NEXUSReaderFile::HasSameTaxa(NEXUSReaderFile* other) {
    // The counts are compared first: with equal numbers and distinct names, finding each of the
    // other file's taxa here is enough, and no check in the opposite direction is needed.
    if (matrix.GetNumTaxa() != other->GetData().GetNumTaxa()) {
        Log << "***Files have different numbers of taxa"
            << "\n";
        return false;
    }
    for (int t = 0; t < other->GetData().GetNumTaxa(); ++t) {
        const char* name = other->GetIthTaxonName(t);
        if (name == nullptr || LookUpTaxonName(name) < 0) {
            Log << "***Taxon " << (t + 1) << " not found"
                << "\n";
            return false;
        }
    }
    return true;
}

bool NEXUSReaderFile::AppendCharacters(Data& other) {
    // Taken before the append, since it is the offset of the new columns: with 10 characters here,
    // character 2 of the other matrix goes to column 12. When the append is refused, charCount
    // stays unchanged.
    int first = matrix.GetNumCharacters();
    if (!matrix.AppendCharacters(other)) {
        return false;
    }
    charCount += other.GetNumCharacters();
    for (int t = 0; t < matrix.GetNumTaxa(); ++t) {
        // The other file's row for this taxon: the first of the same name, else the row
        // at the same position.
        const char* name = matrix.GetIthTaxonName(t);
        int source = -1;
        // A row without a name skips this search and goes to the match by position.
        for (int r = 0; r < other.GetNumTaxa() && name != nullptr; ++r) {
            const char* otherName = other.GetIthTaxonName(r);
            if (otherName != nullptr && EqualIgnoringCase(otherName, name)) {
                source = r;
                break;
            }
        }
        // A row with neither a match by name nor a counterpart at its position keeps source -1 and
        // gets missing cells in the new columns.
        if (source < 0 && t < other.GetNumTaxa()) {
            source = t;
        }
        Taxon* row = matrix.GetIthTaxon(t);
        for (int c = 0; c < other.GetNumCharacters(); ++c) {
            const Attribute* cell = source >= 0 ? other.PeekAttribute(source, c) : nullptr;
            if (cell != nullptr) {
                // The cell is copied, so the two matrices do not share one attribute.
                row->SetAttribute(first + c, new Attribute(*cell));
            } else {
                row->SetCell(first + c, kMissingOrGap, Attribute::kMissing, 0);
            }
        }
    }
    return true;
}

int LoadNEXUS(NEXUSReaderFile& file, std::istream& in, const char* path,
              const ReadingOptions& options) {
    file.SetReadingOptions(options);
    file.SetFileName(path);
    Log << "Open \"" << path << "\""
        << "\n\n";
    file.SetStream(in);
    // This check reads the first token from the stream, so it has to come after SetStream and
    // before Parse, which goes on from there.
    if (!file.IsNEXUSFile()) {
        Log << "Invalid file\n";
        return kNotNEXUS;
    }
    Log << "Is a valid NEXUS file\n";
    int code = file.Parse();
    if (code != 0) {
        Log << "Error: " << GetErrorMsg(code) << ", offending token = \"" << GetOffendingToken()
            << "\"\n";
    } else if (!file.GetRepairs().empty()) {
        // Repairs count only after a successful reading. Marking the document modified makes the
        // difference from the file on disk visible to whoever asks GetModified.
        Log << file.GetRepairs().size()
            << " repairs made: the file will be saved in the strict form\n";
        file.SetModified(1);
    }
    return code;
}

namespace {

// Keeps the reading log quiet while it lives.
class MutedLog {
  public:
    // Remembers the sink that was set and puts it back at the end of the scope, on an early exit
    // too. Copying is forbidden because a second object would restore the sink a second time,
    // perhaps after it had been changed.
    MutedLog() : sink(Log.GetSink()) { Log.SetSink(nullptr); }
    ~MutedLog() { Log.SetSink(sink); }
    MutedLog(const MutedLog&) = delete;
    MutedLog& operator=(const MutedLog&) = delete;

  private:
    LogSink* sink;
};

// What the repairing reading makes of `path`, read into a scratch document without
// logging: whether it opens the file with repairs, its first repair, and whether it leaves
// anything out. The offending token of the caller's reading stays for its report.
struct RepairingOutcome {
    bool opens = false;
    ReadingRepair first{0, 0, ""};
    bool leavesOut = false;
};

// The offending token is shared by all readings, so it is copied before the scratch reading can
// overwrite it and put back afterwards.
RepairingOutcome ReadWithRepairs(const char* path) {
    char offending[kOffendingTokenSize];
    CopyBounded(offending, GetOffendingToken(), sizeof offending);
    RepairingOutcome outcome;
    {
        // The inner scope ends the scratch reading completely: the log sink is restored and the
        // scratch document and stream are gone before the token is put back.
        std::ifstream in(path, std::ios::binary);
        NEXUSReaderFile scratch;
        MutedLog quiet;
        ReadingOptions repairing;
        repairing.repair = true;
        // A file that cannot be opened, one that fails even with repairs and one that needs no
        // repair all leave `opens` false.
        if (in && LoadNEXUS(scratch, in, path, repairing) == 0 && !scratch.GetRepairs().empty()) {
            outcome.opens = true;
            outcome.first = scratch.GetRepairs().front();
            outcome.leavesOut = !scratch.GetLeftOut().empty();
        }
    }
    SaveToken(offending);
    return outcome;
}

}  // namespace

// Also false when the repairing reading succeeds without making a repair, because ReadWithRepairs
// does not report that as opening with repairs.
bool RepairsKeepWhatIsLeftOut(const char* path) {
    const RepairingOutcome outcome = ReadWithRepairs(path);
    return outcome.opens && !outcome.leavesOut;
}

// Nothing is logged when the result is empty. Otherwise the logged line and the returned text are
// the same, including the line end.
std::string SuggestRepairs(const char* path, const char* how) {
    const RepairingOutcome outcome = ReadWithRepairs(path);
    const bool opens = outcome.opens;
    const ReadingRepair& first = outcome.first;
    if (!opens) {
        return std::string();
    }
    std::string line = std::string("The file opens with repairs (") + how + "); the first: line " +
                       std::to_string(first.line) + ", column " + std::to_string(first.column) +
                       ": " + first.text + "\n";
    Log << line;
    return line;
}
