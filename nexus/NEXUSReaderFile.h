#ifndef TAVIK_NEXUS_NEXUSREADERFILE_H
#define TAVIK_NEXUS_NEXUSREADERFILE_H

#include <istream>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/Data.h"
#include "nexus/NEXUSFile.h"

// NEXUSReaderFile is the content of one document: the NEXUS block parser joined to one
// matrix. Its callbacks build the matrix while a file is parsed and write the reading log;
// afterwards it serves as the document's data: file name, modified flag, character sets
// and growth of the matrix. It owns the matrix and the character sets.
//
// The parser's taxaCount and charCount must agree with the matrix's own numbers: after a
// parse they do, and operations here that change the size keep them so; callers that
// reshape the matrix directly set them with SetNumTaxa and SetNumChar.
class NEXUSReaderFile : public NEXUSFile {
  public:
    static constexpr int kFileNameSize = 256;

    NEXUSReaderFile();
    ~NEXUSReaderFile() override;

    int Parse() override;
    int StoreTaxonName(int i, const char* name) override;
    // The position of the first taxon (among the first taxaCount) whose name equals `name`
    // without regard to case, or -1.
    int LookUpTaxonName(const char* name) override;
    int StoreCharacterStateSet(int taxon, int character, long set, char closer) override;
    // The fused reading stores plain cells straight into the rows.
    CellCode* CellCodesOfRow(int taxon, int character, int count) override;
    void CellCodesRead(int taxon, int character, int count) override;
    int StoreCharacterLabel(int character, const char* label) override;
    int StoreCharacterStateLabel(int character, int state, const char* label) override;
    int StoreComments(OwnedText text) override;
    int StoreTextComment(int taxon, int character, int state, const char* text) override;
    int StorePicture(int taxon, int character, int state, const char* format, const char* encoding,
                     const char* source, const char* picture) override;
    int SetCharacterType(int character, NX_CharacterType type) override;
    int SetDefaultCharacterType() override;
    void PrepareCharacterMatrix() override;
    // Makes the declared characters no cell or label has made yet, completes the states
    // of every character and gives every empty position a missing cell. Returns 0, or
    // kSizeBeyondFile when a block without rows declares more characters than its text
    // could hold.
    int ValidateCharacterMatrix() override;
    void ShowErrorMsg() override;
    // Repairs, kept blocks and commands that are not kept on saving go to the log.
    void ReportRepair(const ReadingRepair& repair) override;
    void SkippingBlock(const char* name) override;
    void SkippingCommand(const char* name) override;
    void KeepingCommand(const char* name) override;
    void ShowWarning(const char* text) override;
    void EnteringBlock(const char* name) override;
    void EnteringCommand(const char* name) override;
    void EnteringStatement(const char* name) override;
    void WriteNewline() override {}
    NXSet* CreateCharSet() override;

    // Adds n taxa named "Taxon %d" with missing cells.
    virtual void AddNewTaxa(int n);
    // Adds n characters named "Character %d", each with two unnamed states and missing
    // cells.
    virtual void AddNewCharacters(int n);
    virtual const char* GetFileName() const { return fileName; }
    virtual bool GetModified() const { return modified != 0 || matrix.GetModified(); }
    // The text of a cell in the NEXUS form (shared buffer, valid until the next call).
    virtual const char* GetAttributeAsString(int taxon, int character, int symbolic) const;
    virtual const char* GetIthTaxonName(int k) const { return matrix.GetIthTaxonName(k); }
    // Copies at most 256 characters.
    virtual void SetFileName(const char* name);
    virtual void SetModified(int value) { modified = value; }
    // The whole NEXUS file: header, matrix blocks, character sets and PAUP text
    // (formats/). Always returns true; stream errors are the caller's to detect.
    virtual bool Write(std::ostream& out);
    // The RTF character report with notes, in the list layout.
    virtual void WriteCharacterReport(std::ostream& out);
    // The DELTA specifications, characters and items files, and the character notes
    // when withNotes is non-zero.
    virtual void WriteDELTA(std::ostream& chars, std::ostream& items, std::ostream& specs,
                            std::ostream& notes, int withNotes);
    virtual void NewMatrix(int ntax, int nchar);
    virtual bool HasCharSets() const { return !charSets.IsEmpty(); }
    // Removes and destroys the k-th character set.
    virtual void DeleteCharSet(int k) { DestroyCharSet(k); }
    // Drops from every set the characters whose 0-based positions are not among
    // kept[0..count-1]; called before the surviving characters are renumbered.
    virtual void UpdateCharactersInCharSets(const int* kept, int count);
    // True when both files have the same number of taxa and every taxon of `other` is
    // named in this one; the first mismatch is written to the log.
    virtual bool HasSameTaxa(NEXUSReaderFile* other);
    // Appends copies of the other matrix's characters and its cells, row by row: each row
    // takes the cells of the other file's taxon of the same name.
    virtual bool AppendCharacters(Data& other);

    // The kept commands of the blocks named `blocks` (upper case, null-terminated list) as a
    // save writes them: as they stood while the taxa and characters they number are where
    // the file had them, renumbered after they were added, deleted or moved. A command
    // that cannot be renumbered is not written: `leftOut` (when given) gets a line naming it.
    std::vector<std::string> KeptCommandsToWrite(const char* const* blocks,
                                                 std::vector<std::string>* leftOut) const;
    // The options of OPTIONS commands kept as they stood ("GAPMODE=NEWSTATE"), in order.
    std::vector<std::string> KeptOptions() const;
    // The kept parts of default typesets, renumbered like the commands, for the TYPESET a
    // save writes: " DOLLO: 3-4, mytype: 5" (empty when none is left). A character that is
    // ordered now, or deleted, is left out of them.
    std::string KeptTypesetParts() const;
    // The kept commands that a save now leaves out, each named with its block and line.
    std::vector<std::string> CommandsLeftOutOnSave() const;

    // Writes to the log, once per document, that blocks kept as they stood may name taxa
    // or characters by their old numbers; called when rows or columns are deleted or moved.
    void NoteRenumbering();

    Data& GetData() { return matrix; }
    const Data& GetData() const { return matrix; }

  private:
    // Makes characters up to the first `count` of the matrix, within the declared ones.
    // Returns 0, or kSizeBeyondFile for more at once than the file could hold.
    int ProveCharacters(int count);
    int AddUnprovenCharacters();
    void EnsureStates(Character* character, int count);
    void AttachNote(int taxon, int character, int state, const char* text, bool picture);
    int FindTaxonInMatrix(const char* name) const;
    std::vector<int> CurrentCharacterIDs() const;
    std::vector<int> CurrentTaxonIDs() const;
    static std::string IndexKey(const char* name);

    Data matrix;
    char fileName[kFileNameSize + 1];
    int modified;
    // While a file is parsed, the taxon names by their upper-case form, so that looking up
    // every row of a matrix costs the same for 10 taxa as for 1,000.
    std::unordered_map<std::string, int> taxonIndex;
    bool indexing;
    int declaredCharacters;  // the matrix's characters once the current block is read
    bool renumberingNoted;
    // The ids of the characters and taxa in the order the file had them, when a kept
    // command numbers them (empty otherwise).
    std::vector<int> readCharacterIDs;
    std::vector<int> readTaxonIDs;
};

// What LoadNEXUS returns for a text whose first token is not #NEXUS.
constexpr int kNotNEXUS = -1;

// Opens a document's NEXUS stream the way the editor does: writes "Open" with the path to
// the log, checks the first token, parses, and on failure writes the error line. Returns 0
// on success, kNotNEXUS when the text is not a NEXUS file, else the parser's error code. With
// repairs a file that needed any is marked modified, so that saving writes the strict form.
int LoadNEXUS(NEXUSReaderFile& file, std::istream& in, const char* path,
              const ReadingOptions& options = ReadingOptions());

// After a strict reading of `path` failed: reads the file again with repairs (into a
// scratch document, without logging) and, when that succeeds, writes to the log that it
// opens with repairs and which command does that (`how`). Returns that line, or an empty
// text when the file does not open with repairs either.
std::string SuggestRepairs(const char* path, const char* how);

// After a reading of `path` left something out (GetLeftOut): true when the repairing
// reading opens the file and leaves nothing out.
bool RepairsKeepWhatIsLeftOut(const char* path);

#endif
