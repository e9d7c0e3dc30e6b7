#ifndef TAVIK_EDITOR_DELTAFILEPICKER_H
#define TAVIK_EDITOR_DELTAFILEPICKER_H

#include <string>

#include "framework/Files.h"

class VDialog;

// DELTAFilePicker runs the file choice of the DELTA dialogs (import 146, export 130): the
// characters, items, specifications and (optional) character notes files, in this order,
// each picked with its "OPEN" button and shown by name beside it. Each file's button is
// enabled once the file before it is chosen; OK once the first three are. The import
// opens existing files; the export asks for names to save under.
class DELTAFilePicker {
  public:
    static constexpr int kFiles = 4;
    enum Use { kOpening, kSaving };

    DELTAFilePicker(VDialog& shownIn, Use use);

    // The characters file starts in the application's working directory. OK and the OPEN
    // buttons after the first are disabled.
    void Start();

    // Runs the file dialog of the OPEN button `id` (other ids are ignored). A chosen file
    // shows its name, lets the next file be chosen and, for the characters file, makes
    // the other three start in its folder; a cancelled dialog leaves that file unchosen.
    void Hit(int id);

    // True when the characters, items and specifications files are chosen.
    bool Ready() const { return chosen[0] && chosen[1] && chosen[2]; }

    // The chosen path of file k (wide: any file Windows accepts), "" when it is not chosen;
    // its name in the Windows character set, for showing.
    std::wstring Path(int k) const { return chosen[k] ? files[k].GetFilePath() : std::wstring(); }
    std::string ShownPath(int k) const { return chosen[k] ? files[k].GetFileName() : ""; }

  private:
    static int IndexOfButton(int id);
    bool Choose(int k);

    VDialog& dialog;
    Use use;
    VFile files[kFiles];
    bool chosen[kFiles] = {};
};

#endif
