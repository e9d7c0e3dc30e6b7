#ifndef TAVIK_EDITOR_TAVIKDOC_H
#define TAVIK_EDITOR_TAVIKDOC_H

#include <istream>

#include "framework/Document.h"
#include "framework/Files.h"
#include "model/EditHistory.h"
#include "nexus/NEXUSReaderFile.h"

class TavikView;

// TavikDoc is one matrix document: it holds its NEXUS file object (parser, matrix, file
// name, character sets and PAUP text) by value and shows it in exactly one matrix view.
// It comes to life new, opened from a NEXUS file or imported from a DELTA data set or a
// Hennig86 file; every save first keeps a copy "Backup of <name>" of the file it replaces.
// It owns its view (through the framework's view list) and its file object.
class TavikDoc : public VDocument {
  public:
    TavikDoc();
    ~TavikDoc() override;

    using VDocument::New;
    using VDocument::Open;
    int New() override;
    int OpenPath(const std::wstring& path) override;
    void SetModified(int value) override;
    int Write(std::ostream& out) override;
    void SetFileType() override;

    // How the next Open reads the file (strictly unless repairs are chosen).
    void SetReadingOptions(const ReadingOptions& chosen) { readingOptions = chosen; }
    virtual int DoDELTAImport();
    virtual int DoHennigImport();

    NEXUSReaderFile& GetNEXUSFile() { return nexusFile; }
    EditHistory& GetHistory() { return history; }
    // True when the file opened is valid UTF-8 and not plain ASCII: its texts are shown
    // and edited as UTF-8 and saved back in it. A new matrix, a file in the ANSI code
    // page and an import are not.
    bool IsUtf8Text() const { return utf8Text; }
    void SetUtf8Text(bool value) { utf8Text = value; }
    // Does an edit of the matrix and records it for undo (Record: an edit already made);
    // the document is then modified.
    void Perform(std::unique_ptr<EditCommand> command);
    void Record(std::unique_ptr<EditCommand> command);
    // Each returns false when there is nothing to undo (redo); the document is then
    // unmodified exactly when it is back as it was last saved.
    bool Undo();
    bool Redo();
    // Shows the document modified for a change a dialog records only when it closes with
    // OK (a picture chosen or cleared): the saved point stays, so that undoing the recorded
    // change makes the document unmodified again.
    void ShowPendingChange() { StoreModified(1); }
    // The document's matrix view (null before it has one).
    TavikView* GetView();

  private:
    // When another matrix document shows the file `path`, activates its window and returns
    // true.
    bool ActivateIfOpen(const std::wstring& path);
    // The box of an open that failed, with the reason (and advice when there is some); the
    // log comes to the front.
    void TellOpenFailed(const std::string& reason, const std::string& advice = std::string());
    // Tells the log and the user when the file given to Open (read from `in`) is a
    // Hennig86 or TNT file, which File > Import reads; true when it is one.
    bool TellIfHennig86(std::istream& in, const char* path);
    // Tells the log and the user when the file opened holds no matrix.
    void TellIfNoMatrix();
    int TellWhyNotOpened(const char* path, int code);
    bool TellWhatWasLeftOut(const char* path);
    static void OpenWithRepairs(const std::wstring& path);
    // Writes the matrix check's one-line summary to the log (for a file with a matrix).
    void LogCheckSummary();
    // Creates, adds and activates the matrix view titled `title`. Returns 0.
    int ShowMatrix(const char* title);
    // ShowMatrix for a matrix built by an import, which is marked modified. Returns 0.
    int ShowImportedMatrix(const char* title);

    // Marks the document modified, or not when the history is back at the saved state.
    void FollowHistory();
    // Sets the modified flags of the document, the file and the matrix.
    void StoreModified(int value);

    NEXUSReaderFile nexusFile;
    ReadingOptions readingOptions;
    // Declared after the file, so that it goes first: its commands may hold rows and
    // columns of the matrix.
    EditHistory history;
    bool utf8Text = false;
};

// VHennigFile is the file the Hennig86 import asks for: its open dialog offers Hennig86
// files (*.ss), text files and all files.
class VHennigFile : public VFile {
  public:
    void SetCreator(const char* extension) override;
};

#endif
