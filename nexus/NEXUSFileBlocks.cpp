// The blocks around the matrix:
//   DISTANCES    DIMENSIONS NTAX=n ; FORMAT ... ; [commands] MATRIX|DMATRIX rows ; END ;
//   NOTES        { TEXT ... ; | PICTURE ... ; | other tokens } END ;
//   ASSUMPTIONS  { CHARSET ... ; | OPTIONS ... ; | TYPESET ... ; | other commands } END ;
//   SETS         { CHARSET ... ; | other commands } END ;
//   PAUP         raw lines up to the first line holding END; or ENDBLOCK;
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "model/NXSet.h"
#include "model/TextTools.h"
#include "nexus/ErrorMessages.h"
#include "nexus/NEXUSFile.h"

namespace {

// Reads the blocks around the matrix and hands their contents to the virtual store callbacks. Each
// block method clears fileError, then works through commands: DISTANCES goes on to its rows once
// the matrix command appears, NOTES, ASSUMPTIONS and SETS loop until END, and PAUP takes raw
// characters instead of tokens. The methods share the reader's scanner state (token, kind, error),
// so the token one helper stops on is where its caller carries on. A nonzero code from a helper
// ends the block at once, and Fail has by then filled the error record.
const char* const kPictureFormats[] = {"PICT", "TIF", "TIFF", "EPS", "JPG", "JPEG", "JPE", "GIF"};

// Compares the whole word, so "tiff" and "TIF" both match but a longer word starting with one of
// them does not.
bool IsPictureFormat(const char* word) {
    for (const char* format : kPictureFormats) {
        if (EqualIgnoringCase(format, word)) {
            return true;
        }
    }
    return false;
}

// The first word of a NOTES context line, which names the blocks of the notes after it.
bool IsNotesContextWord(const char* word) {
    return EqualIgnoringCase(word, "TAXA") || EqualIgnoringCase(word, "CHARACTERS") ||
           EqualIgnoringCase(word, "DATA") || EqualIgnoringCase(word, "TREES");
}

// The upper-case form of a line contains `word`.
bool ContainsIgnoringCase(const std::string& line, const char* word) {
    // Only the line is turned to upper case, so `word` must already be given in capitals to be
    // found.
    std::string upper(line);
    for (char& c : upper) {
        c = AsciiUpper(c);
    }
    return upper.find(word) != std::string::npos;
}

}  // namespace

// A command the block does not read, up to its semicolon; the reader's error, if any, ends
// the block.
int NEXUSFile::SkipOtherCommand() {
    SkippingCommand(token.c_str());
    if (SkipCommand() != 0) {
        return Fail(error);
    }
    return 0;
}

int NEXUSFile::KeepOtherCommand(const char* block) {
    if (kind != kWord) {
        return SkipOtherCommand();
    }
    const std::string word = TokenAsWritten();
    const int line = GetTokenLine();
    KeepingCommand(word.c_str());
    StartRecording();
    const int code = SkipCommand();
    StopRecording();
    if (code != 0) {
        return Fail(error);
    }
    std::string name = word;
    for (char& c : name) {
        c = AsciiUpper(c);
    }
    keptCommands.push_back(KeptCommand{block, name, word + GetRecorded(), line});
    return 0;
}

void NEXUSFile::KeepingCommand(const char* name) {
    Trace("\tKeeping ", name, " command...\n");
}

// Used once everything before the semicolon has been read: after the word END in NOTES,
// ASSUMPTIONS and SETS, and after the last matrix row in DISTANCES.
int NEXUSFile::EndBlockWithSemicolon() {
    if (!ExpectToken(kSemicolon, kExpectingSemicolon)) {
        return fileError;
    }
    return 0;
}

// DISTANCES: only the taxon names are kept.
int NEXUSFile::DoDISTANCESBlock() {
    fileError = 0;
    // The block's own settings: an interleaved matrix block before it does not carry over.
    interleaved = false;
    fullDistanceRows = false;
    bool lowerTriangle = true;
    bool diagonal = true;
    int n = 0;
    int code = ReadTaxaDimensions(n);
    if (code != 0) {
        return code;
    }
    if ((code = ReadDistanceFormat(lowerTriangle, diagonal)) != 0) {
        return code;
    }
    for (;;) {
        int command = GetCommand();
        if (command == kCmdMatrix || command == kCmdDmatrix) {
            break;
        }
        if (error != 0 && kind == kEnd) {
            YieldToOthers();
            return Fail(kExpectingDmatrix);
        }
        if ((code = SkipOtherCommand()) != 0) {
            return code;
        }
    }
    YieldToOthers();
    EnteringCommand("DMATRIX");
    PrepareDistanceMatrix();
    if ((code = ReadDistanceRows(n, lowerTriangle, diagonal)) != 0) {
        return code;
    }
    fileError = ValidateDistanceMatrix();
    if (fileError != 0) {
        return Fail(fileError);
    }
    if ((code = EndBlockWithSemicolon()) != 0) {
        return code;
    }
    return EndTaxaOrDataBlock();
}

// FORMAT subcommand... ;  of a DISTANCES block
int NEXUSFile::ReadDistanceFormat(bool& lowerTriangle, bool& diagonal) {
    if (!ExpectCommand(kCmdFormat, kExpectingFormat)) {
        return fileError;
    }
    EnteringCommand("FORMAT");
    for (;;) {
        int subcommand = GetCommand();
        if (subcommand == kCmdNone) {
            break;
        }
        char word[64];
        int code = 0;
        switch (subcommand) {
            case kCmdTriangle:
                EnteringStatement("TRIANGLE");
                if ((code = GetStringField(word, sizeof word)) != 0) {
                    return Fail(code);
                }
                if (EqualIgnoringCase(word, "LOWER")) {
                    lowerTriangle = true;
                    fullDistanceRows = false;
                } else if (EqualIgnoringCase(word, "UPPER") || EqualIgnoringCase(word, "BOTH")) {
                    lowerTriangle = false;
                    fullDistanceRows = EqualIgnoringCase(word, "BOTH");
                } else {
                    return Fail(kSyntaxError);
                }
                break;
            case kCmdLabelpos:
                EnteringStatement("LABELPOS");
                if ((code = GetStringField(word, sizeof word)) != 0) {
                    return Fail(code);
                }
                if (!EqualIgnoringCase(word, "LEFT") && !EqualIgnoringCase(word, "RIGHT")) {
                    return Fail(kSyntaxError);
                }
                break;
            case kCmdLabels:
                EnteringStatement("LABELS");
                break;
            case kCmdNolabels:
                EnteringStatement("NOLABELS");
                break;
            case kCmdDiagonal:
                EnteringStatement("DIAGONAL");
                diagonal = true;
                break;
            case kCmdNodiagonal:
                EnteringStatement("NODIAGONAL");
                diagonal = false;
                break;
            case kCmdInterleave:
                EnteringStatement("INTERLEAVE");
                interleaved = true;
                break;
            case kCmdMissing: {
                EnteringStatement("MISSING");
                char symbol = '\0';
                if ((code = GetSymbolField(symbol)) != 0) {
                    return Fail(code);
                }
                break;
            }
            default:
                break;
        }
    }
    error = 0;
    return 0;
}

// Rows of a lower-triangle distance matrix: name, then i values (and the diagonal). Upper
// and full matrices are read as names alone and interleaved ones not at all, so their
// values meet the name or the closing semicolon check.
int NEXUSFile::ReadDistanceRows(int n, bool lowerTriangle, bool diagonal) {
    if (interleaved) {
        interleaved = false;
        return 0;
    }
    // The repairing reading reads the rows of upper and full matrices too (the block is kept
    // as it stands either way; its rows give the taxon names).
    const bool otherRows = options.repair && !lowerTriangle;
    if (otherRows) {
        NoteRepair(std::string("a distance matrix of TRIANGLE=") +
                   (fullDistanceRows ? "BOTH" : "UPPER") + " read");
    }
    bool stored = false;
    for (int i = 0; i < n; ++i) {
        if (!ExpectToken(kWord, kExpectingTaxonName)) {
            return fileError;
        }
        if (taxaDefined) {
            LookUpTaxonName(WordAsName(token.c_str()));
        } else {
            StoreTaxonName(i, WordAsName(token.c_str()));
            stored = true;
        }
        int values = !lowerTriangle ? 0 : (diagonal ? i + 1 : i);
        if (otherRows) {
            values = (fullDistanceRows ? n : n - i) - (diagonal ? 0 : 1);
        }
        for (int j = 0; j < values; ++j) {
            GetToken(0);
            if (otherRows && kind == kWord && token == "?") {
                continue;  // a missing distance
            }
            if (kind != kNumber) {
                return Fail(kNotAValidNumber);
            }
            StorePairwiseDistance(i, j, BufferToNumber());
            error = 0;
        }
        WriteNewline();
    }
    if (stored) {
        // Names stored here are the file's taxa: a later matrix looks them up.
        taxaDefined = true;
    }
    YieldToOthers();
    return 0;
}

// NOTES: TEXT and PICTURE commands; other tokens are passed over one at a time. A
// context line ("CHARACTERS = name TAXA = name;") says which blocks the notes after it
// belong to: it and every note after it in the block are kept as they stood, not
// attached to the taxa and characters read.
int NEXUSFile::DoNOTESBlock() {
    fileError = 0;
    bool otherContext = false;
    for (;;) {
        int command = GetCommand();
        if (command == kCmdEnd) {
            break;
        }
        if (kind == kEnd) {
            return Fail(kSyntaxError);
        }
        int code = 0;
        if (command == kCmdText || command == kCmdPicture) {
            code = ReadNoteCommand(command == kCmdPicture, otherContext);
        } else if (kind == kWord) {
            otherContext = otherContext || IsNotesContextWord(token.c_str());
            code = KeepOtherCommand("NOTES");
        }
        if (code != 0) {
            return code;
        }
    }
    return EndBlockWithSemicolon();
}

// = n  for TAXON, CHARACTER and STATE; the value less `adjustment`.
int NEXUSFile::ReadNoteNumber(int& target, int adjustment) {
    double value = 0;
    int code = GetValueField(value);
    if (code != 0) {
        return Fail(code);
    }
    // TAXON and CHARACTER count from 1 in the file and from 0 in the callbacks, so TAXON=3 with
    // adjustment 1 gives 2. STATE is passed with adjustment 0 and keeps its number.
    target = TruncateCount(value) - adjustment;
    return 0;
}

// = word  or  = number, the picture's file name
int NEXUSFile::ReadPictureName(std::string& name) {
    if (!ExpectToken(kEquals, kExpectingEquals)) {
        return fileError;
    }
    GetToken(0);
    if (kind == kNumber) {
        BufferToNumber();
        if (error != 0) {
            return Fail(kBadNumber);
        }
    } else if (kind != kWord) {
        return Fail(kExpectingString);
    }
    name = token;
    return 0;
}

// TEXT  [TAXON=n] [CHARACTER=n] [STATE=n] [SOURCE=w] TEXT=w ;
// PICTURE [TAXON=n] [CHARACTER=n] [STATE=n] [FORMAT=w] [SOURCE=w] [ENCODE=w] PICTURE=w ;
int NEXUSFile::ReadNoteCommand(bool picture, bool otherContext) {
    int taxon = -1;
    int character = -1;
    int state = -1;
    char source[32];
    char format[32] = "";
    char encoding[32] = "NONE";
    std::string text;
    std::strcpy(source, picture ? "FILE" : "INLINE");
    // A note that names the TAXA or CHARACTERS block it belongs to (TAXA = name), or that
    // follows a context line naming them, may belong to a block kept as it stands: it is
    // kept as it stood instead of attached.
    const std::string word = TokenAsWritten();
    const int line = GetTokenLine();
    bool namesBlock = otherContext;
    StartRecording();
    for (;;) {
        int subcommand = GetCommand();
        if (kind == kWord && (EqualIgnoringCase(token.c_str(), "TAXA") ||
                              EqualIgnoringCase(token.c_str(), "CHARACTERS"))) {
            namesBlock = true;
            if (GetToken(0) == kEquals) {
                GetToken(0);
            }
            continue;
        }
        if (subcommand == kCmdNone) {
            break;
        }
        int code = 0;
        switch (subcommand) {
            case kCmdTaxon:
                code = ReadNoteNumber(taxon, 1);
                break;
            case kCmdCharacter:
                code = ReadNoteNumber(character, 1);
                break;
            case kCmdState:
                code = ReadNoteNumber(state, 0);
                break;
            case kCmdSource:
                if ((code = GetStringField(source, sizeof source)) != 0) {
                    code = Fail(code);
                } else if (picture && !EqualIgnoringCase(source, "FILE")) {
                    ShowWarning("Picture format not supported");
                }
                break;
            case kCmdText:
                if (!picture && options.repair) {
                    code = ReadNoteTextRepairing(text);
                } else if (!picture && (code = GetStringField(text)) != 0) {
                    code = Fail(code);
                }
                break;
            case kCmdFormat:
                if (picture) {
                    if ((code = GetStringField(format, sizeof format)) != 0) {
                        code = Fail(code);
                    } else if (!IsPictureFormat(format)) {
                        code = Fail(kUnsupportedPictureFormat);
                    }
                }
                break;
            case kCmdEncode:
                if (picture && (code = GetStringField(encoding, sizeof encoding)) != 0) {
                    code = Fail(code);
                }
                break;
            case kCmdPicture:
                if (picture) {
                    code = ReadPictureName(text);
                }
                break;
            default:
                break;
        }
        if (code != 0) {
            StopRecording();
            return code;
        }
    }
    error = 0;
    // A subcommand the reader does not know keeps the whole command as it stood, as a note
    // naming another block does; read on, its rest would be taken for further commands.
    const bool unknownSubcommand = kind != kSemicolon && kind != kEnd;
    if (namesBlock || unknownSubcommand) {
        if (unknownSubcommand && SkipCommand() != 0) {
            StopRecording();
            return Fail(error);
        }
        StopRecording();
        KeepingCommand(word.c_str());
        keptCommands.push_back(
            KeptCommand{"NOTES", picture ? "PICTURE" : "TEXT", word + GetRecorded(), line});
        return 0;
    }
    StopRecording();
    if (taxon >= 0 || character >= 0) {
        if (picture) {
            StorePicture(taxon, character, state, format, encoding, source, text.c_str());
        } else {
            StoreTextComment(taxon, character, state, text.c_str());
        }
    }
    return 0;
}

// CHARSET [*] name [(STANDARD)] = members ;
int NEXUSFile::ReadCharSetCommand() {
    EnteringCommand("CHARSET");
    NXSet* set = CreateCharSet();
    if (set == nullptr) {
        return 0;
    }
    const std::string word = TokenAsWritten();
    const int line = GetTokenLine();
    // Recorded, so that a set in a form the reader does not read can be kept as it stood.
    StartRecording();
    int code = set->ReadName(*this);
    if (code == 0) {
        code = set->Read(*this, charCount);
    }
    // With repairs, a set in a form the reader does not read (members named by their
    // labels, a VECTOR form) is kept as it stood, as the commands it does not understand
    // are; the strict reading refuses it, as it always has.
    if (code != 0 && options.repair) {
        delete set;
        if (options.repair) {
            NoteRepair("a CHARSET in a form not read is kept as it stands");
        }
        if (kind != kSemicolon && kind != kEnd) {
            error = 0;
            SkipCommand();
        }
        StopRecording();
        error = 0;
        if (kind == kSemicolon) {
            keptCommands.push_back(
                KeptCommand{currentBlock, "CHARSET", word + GetRecorded(), line});
        }
        return 0;
    }
    StopRecording();
    if (code != 0) {
        delete set;
        return Fail(code);
    }
    StoreCharSet(set);
    return 0;
}

// OPTIONS option [= value] ... ;   DEFTYPE=ORD and DEFTYPE=UNORD set the characters'
// type, and POLYTCOUNT=MINSTEPS is what a save writes. Every other option (GAPMODE, a
// DEFTYPE of another type, POLYTCOUNT=MAXSTEPS, a program's own) is kept as it stood and
// written back in the OPTIONS command a save writes; a later setting of an option takes
// the place of an earlier one.
int NEXUSFile::ReadOptionsCommand() {
    EnteringCommand("OPTIONS");
    const std::string word = TokenAsWritten();
    const int line = GetTokenLine();
    // Recorded, so that a command that is no list of options can be kept whole.
    StartRecording();
    std::vector<std::pair<std::string, std::string>> readOptions;
    bool listOfOptions = true;
    GetToken(0);
    while (kind != kSemicolon) {
        if (kind == kEnd) {
            StopRecording();
            return Fail(error != 0 ? error : kExpectingSemicolon);
        }
        listOfOptions = listOfOptions && kind == kWord;
        const std::string key = TokenAsWritten();
        // The reader's own options take a word; the others keep any value.
        const bool wordValue = kind == kWord && (EqualIgnoringCase(key.c_str(), "DEFTYPE") ||
                                                 EqualIgnoringCase(key.c_str(), "POLYTCOUNT"));
        std::string value;
        GetToken(0);
        if (kind == kEquals) {
            GetToken(0);
            if (kind == kEnd || kind == kSemicolon || (wordValue && kind != kWord)) {
                StopRecording();
                return Fail(error != 0 ? error : kExpectingString);
            }
            listOfOptions = listOfOptions && (kind == kWord || kind == kNumber);
            value = TokenAsWritten();
            GetToken(0);
        } else if (wordValue) {
            StopRecording();
            return Fail(kExpectingEquals);
        }
        error = 0;
        readOptions.emplace_back(key, value);
    }
    StopRecording();
    error = 0;
    if (listOfOptions) {
        for (const auto& option : readOptions) {
            ReadOption(option.first, option.second, line);
        }
        return 0;
    }
    // Not a list of options (punctuation or quoted text among them): kept whole as it
    // stood, since option by option it would not read back the same; the reader's own
    // options in it still count.
    for (const auto& option : readOptions) {
        if (EqualIgnoringCase(option.first.c_str(), "DEFTYPE") ||
            EqualIgnoringCase(option.first.c_str(), "POLYTCOUNT")) {
            ReadOption(option.first, option.second, line);
        }
    }
    KeepingCommand(word.c_str());
    keptCommands.push_back(KeptCommand{"ASSUMPTIONS", "OPTIONS", word + GetRecorded(), line});
    return 0;
}

// One option of an OPTIONS command: read, or kept in the place of the same option kept
// before.
void NEXUSFile::ReadOption(const std::string& key, const std::string& value, int line) {
    const bool deftype = EqualIgnoringCase(key.c_str(), "DEFTYPE");
    const bool polytcount = EqualIgnoringCase(key.c_str(), "POLYTCOUNT");
    if (deftype) {
        EnteringStatement("DEFTYPE");
        defaultType = EqualIgnoringCase(value.c_str(), "ORD") ? 1 : 0;
        SetDefaultCharacterType();
    } else if (polytcount) {
        EnteringStatement("POLYTCOUNT");
        polytCount = EqualIgnoringCase(value.c_str(), "MAXSTEPS") ? 1 : 0;
    }
    std::string upperKey = key;
    for (char& c : upperKey) {
        c = AsciiUpper(c);
    }
    for (auto kept = keptCommands.begin(); kept != keptCommands.end(); ++kept) {
        if (kept->place == KeptPlace::kOption && OptionKey(kept->text) == upperKey) {
            keptCommands.erase(kept);
            break;
        }
    }
    const bool read = (deftype && (EqualIgnoringCase(value.c_str(), "ORD") ||
                                   EqualIgnoringCase(value.c_str(), "UNORD"))) ||
                      (polytcount && EqualIgnoringCase(value.c_str(), "MINSTEPS"));
    if (!read) {
        KeepingCommand(key.c_str());
        KeptCommand option{"ASSUMPTIONS", "OPTIONS", value.empty() ? key : key + "=" + value, line};
        option.place = KeptPlace::kOption;
        keptCommands.push_back(option);
    }
}

// True when the file's DEFTYPE is a type the reader does not read: it is kept.
bool NEXUSFile::KeepsDefaultType() const {
    for (const KeptCommand& kept : keptCommands) {
        if (kept.place == KeptPlace::kOption && OptionKey(kept.text) == "DEFTYPE") {
            return true;
        }
    }
    return false;
}

// The key of a kept option ("GAPMODE=NEWSTATE"), in upper case.
std::string NEXUSFile::OptionKey(const std::string& option) {
    std::string key = option.substr(0, option.find('='));
    for (char& c : key) {
        c = AsciiUpper(c);
    }
    return key;
}

// TYPESET [*] name = type : ranges [, type : ranges]... ;   ORD and UNORD parts set the
// characters' types. The parts of any other type (a USERTYPE, DOLLO, IRREV, ...) are kept
// as they stood: those of a default typeset (*) are written back in the TYPESET a save
// writes, those of another in a TYPESET of the same name.
int NEXUSFile::ReadTypesetCommand() {
    EnteringCommand("TYPESET");
    const int line = GetTokenLine();
    const bool isDefault = GetToken(0) == kAsterisk;
    if (isDefault) {
        GetToken(0);
    }
    if (kind != kWord) {
        return Fail(kSyntaxError);
    }
    std::string name = TokenAsWritten();
    bool namesMatrix = false;
    if (GetToken(0) == kLeftParenthesis) {
        // (CHARACTERS = name): the matrix the set belongs to; there is one. The parts kept
        // keep the option in a TYPESET of their own, for the matrix it names (and a save
        // of such parts reads again strictly).
        if (options.repair) {
            NoteRepair("TYPESET (...) passed over");
        }
        namesMatrix = true;
        name += " (";
        // The options end at ")", and at the latest with the command: a ";" before any ")"
        // is no TYPESET this reader reads (with repairs it is kept as it stood).
        // The options are words (a quoted word whole); a word run into quotes (a'') or an
        // empty quoted word cannot be written back as it stood and is no form read here.
        while (GetToken(0) != kRightParenthesis && kind != kEnd && kind != kSemicolon) {
            if (token.empty() || token.find('\'') != std::string::npos) {
                return Fail(kSyntaxError);
            }
            name += (name.back() == '(' ? "" : " ") + TokenAsWritten();
        }
        if (kind != kRightParenthesis) {
            return Fail(kSyntaxError);
        }
        name += ")";
        GetToken(0);
    }
    if (kind != kEquals) {
        return Fail(kExpectingEquals);
    }
    // The types are given once the whole command is read.
    std::vector<TypedRange> typed;
    std::string keptParts;
    for (;;) {
        if (!ExpectToken(kWord, kSyntaxError)) {
            return fileError;
        }
        const std::string type = TokenAsWritten();
        const bool ordered = EqualIgnoringCase(token.c_str(), "ORD");
        // Under a default type the reader does not read (DEFTYPE=DOLLO), UNORD is a type
        // of its own: it is kept too.
        const bool known =
            ordered || (EqualIgnoringCase(token.c_str(), "UNORD") && !KeepsDefaultType());
        if (!ExpectToken(kColon, kExpectingTypeColon)) {
            return fileError;
        }
        std::string ranges;
        int code = ReadTypesetRanges(ordered ? kTypesetOrdered : kTypesetUnordered,
                                     known ? &typed : nullptr, ranges);
        if (code != 0) {
            return code;
        }
        if (!known) {
            keptParts += (keptParts.empty() ? " " : ", ") + type + ":" + ranges;
        }
        if (kind == kSemicolon) {
            break;
        }
    }
    for (const TypedRange& range : typed) {
        for (int k = range.first; k <= range.last; ++k) {
            SetCharacterType(k - 1, range.type);
        }
    }
    if (!keptParts.empty()) {
        KeepingCommand("TYPESET");
        // The parts of a default typeset join the TYPESET a save writes, which has a name
        // of its own; those of another, or of one that names its matrix, keep their
        // typeset's name and options.
        const bool joined = isDefault && !namesMatrix;
        const std::string head =
            joined ? kKeptTypesetHead
                   : "TYPESET " + std::string(isDefault ? "* " : "") + name + " =";
        KeptCommand kept{"ASSUMPTIONS", "TYPESET", head + keptParts + ";", line};
        kept.place = joined ? KeptPlace::kTypesetParts : KeptPlace::kOwnCommand;
        keptCommands.push_back(kept);
    }
    return 0;
}

// With repairs, a TYPESET in a form the reader does not read (members named by labels or
// sets, a step) is kept as it stood, as the commands it does not understand are, and
// types no character.
int NEXUSFile::ReadTypesetRepairing() {
    const std::string word = TokenAsWritten();
    const int line = GetTokenLine();
    StartRecording();
    const int code = ReadTypesetCommand();
    if (code == 0 || kind == kEnd) {
        StopRecording();
        return code;
    }
    error = 0;
    if (kind != kSemicolon && SkipCommand() != 0) {
        StopRecording();
        return Fail(error);
    }
    StopRecording();
    if (kind != kSemicolon) {
        return Fail(kExpectingSemicolon);
    }
    fileError = 0;
    NoteRepair("a TYPESET in a form not read is kept as it stands");
    keptCommands.push_back(KeptCommand{"ASSUMPTIONS", "TYPESET", word + GetRecorded(), line});
    return 0;
}

// n [- m] ... up to "," or ";" (left in `kind`). The ranges go to `typed` for `type`; or,
// when it is null, to `kept` as they stood (" 3-4 7").
int NEXUSFile::ReadTypesetRanges(NX_CharacterType type, std::vector<TypedRange>* typed,
                                 std::string& kept) {
    GetToken(0);
    for (;;) {
        if (kind == kComma || kind == kSemicolon) {
            return 0;
        }
        if (kind != kNumber) {
            return Fail(kNotAValidNumber);
        }
        int first = TruncateCount(BufferToNumber());
        int last = first;
        GetToken(0);
        if (kind == kMinus) {
            if (!ExpectToken(kNumber, kNotAValidNumber)) {
                return fileError;
            }
            last = TruncateCount(BufferToNumber());
            GetToken(0);
        }
        error = 0;
        if (typed == nullptr) {
            kept += " " + std::to_string(first) +
                    (last != first ? "-" + std::to_string(last) : std::string());
            continue;
        }
        // Only characters of the matrix are typed; a range beyond it addresses nothing.
        if (first < 1) {
            first = 1;
        }
        if (last > charCount) {
            last = charCount;
        }
        typed->push_back(TypedRange{first, last, type});
    }
}

int NEXUSFile::DoASSUMPTIONSBlock() {
    fileError = 0;
    for (;;) {
        int command = GetCommand();
        if (command == kCmdEnd) {
            break;
        }
        int code = 0;
        if (command == kCmdCharset) {
            code = ReadCharSetCommand();
        } else if (command == kCmdOptions) {
            code = ReadOptionsCommand();
        } else if (command == kCmdTypeset) {
            code = options.repair ? ReadTypesetRepairing() : ReadTypesetCommand();
        } else {
            code = KeepOtherCommand("ASSUMPTIONS");
        }
        if (code != 0) {
            return code;
        }
    }
    return EndBlockWithSemicolon();
}

int NEXUSFile::DoSETSBlock() {
    fileError = 0;
    for (;;) {
        int command = GetCommand();
        if (command == kCmdEnd) {
            EnteringCommand("ENDBLOCK");
            break;
        }
        int code = 0;
        if (command == kCmdCharset) {
            code = ReadCharSetCommand();
        } else {
            code = KeepOtherCommand("SETS");
        }
        if (code != 0) {
            return code;
        }
    }
    return EndBlockWithSemicolon();
}

// PAUP: the block's lines as they stand, up to the line that ends it.
int NEXUSFile::DoPAUPBlock() {
    fileError = 0;
    std::string text;
    std::string line;
    bool more = true;
    while (more) {
        line.clear();
        for (;;) {
            int c = ReadChar();
            if (c == kEndOfInput) {
                more = false;
                break;
            }
            if (c == '\n') {
                break;
            }
            if (c == '\r') {
                int next = ReadChar();
                // A carriage return ends the line with or without a newline after it. Any other
                // character belongs to the next line and is put back so that it is not lost.
                if (next != '\n' && next != kEndOfInput) {
                    PutBack(next);
                }
                break;
            }
            line.push_back(static_cast<char>(c));
        }
        // Both spellings are needed, because "ENDBLOCK;" does not contain "END;". The match may be
        // anywhere in the line and the whole line is left out of the text. The semicolon goes with
        // it, so no EndBlockWithSemicolon follows.
        if (ContainsIgnoringCase(line, "END;") || ContainsIgnoringCase(line, "ENDBLOCK;")) {
            break;
        }
        // Input that ends right after a line break must not add an empty line. A last line without
        // a break is still kept and gets one: "a", newline, "b" is stored as two full lines.
        if (!more && line.empty()) {
            break;
        }
        text += line;
        text.push_back('\n');
    }
    OwnedText stored;
    stored.Set(text.c_str(), text.size());
    // The text is moved into the callback, so `stored` must not be used after this.
    SetPAUPBlockText(std::move(stored));
    return 0;
}
