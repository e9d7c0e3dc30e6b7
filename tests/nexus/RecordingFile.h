/*
 * Runs the NEXUS parser over a text held in memory and keeps what it reports as plain lines. The
 * constructor attaches the stream, Run parses it, and the overridden callbacks add their lines
 * through Record in the order the parser makes the calls. A test then looks for one line with Has,
 * prints them with All, or reads the records directly. The overrides with a code to give return 0,
 * except the taxon lookup, so none of them stops the parser with an error.
 */
#ifndef TAVIK_TESTS_NEXUS_RECORDINGFILE_H
#define TAVIK_TESTS_NEXUS_RECORDINGFILE_H

#include <sstream>
#include <string>
#include <vector>

#include "model/NXSet.h"
#include "nexus/ErrorMessages.h"
#include "nexus/NEXUSFile.h"

// A NEXUS parser that writes every callback it receives as one line of text, so that tests
// can compare what the parser hands over with what they expect.
class RecordingFile : public NEXUSFile {
  public:
    explicit RecordingFile(const std::string& text) : input("#NEXUS\n" + text) {
        SetTraceStream(nullptr);
        SetStream(input);
        IsNEXUSFile();
    }
    // Parses and returns the error code.
    int Run() { return Parse(); }
    // Compares whole records, so "taxon 1" does not match "taxon 1 a".
    bool Has(const std::string& line) const {
        for (const std::string& record : records) {
            if (record == line) {
                return true;
            }
        }
        return false;
    }
    std::string All() const {
        std::string text;
        for (const std::string& record : records) {
            text += record + "\n";
        }
        return text;
    }

    int StoreTaxonName(int i, const char* name) override {
        Record("taxon " + std::to_string(i) + " " + name);
        ++storedTaxa;
        return 0;
    }
    int LookUpTaxonName(const char* name) override {
        Record(std::string("lookup ") + name);
        // Answers that the name is not known, whatever was stored before.
        return -1;
    }
    int StorePairwiseDistance(int i, int j, double d) override {
        // A stream writes 0.5 as it stands, where std::to_string would give 0.500000.
        std::ostringstream line;
        line << "distance " << i << " " << j << " " << d;
        Record(line.str());
        return 0;
    }
    int StoreCharacterStateSet(int t, int c, long set, char closer) override {
        std::ostringstream line;
        line << "cell " << t << " " << c << " " << set;
        if (closer != 0) {
            // A newline as the closer is written as N, so that the record stays on one line; a
            // closer of 0 is left out.
            line << " " << (closer == '\n' ? 'N' : closer);
        }
        Record(line.str());
        return 0;
    }
    int StoreCharacterLabel(int c, const char* label) override {
        Record("label " + std::to_string(c) + " " + label);
        return 0;
    }
    int StoreCharacterStateLabel(int c, int s, const char* label) override {
        Record("state " + std::to_string(c) + " " + std::to_string(s) + " " + label);
        return 0;
    }
    int StoreComments(OwnedText text) override {
        // The text may be null, and a std::string must not be built from a null pointer.
        if (!text.IsNull()) {
            Record(std::string("comments ") + text.Get());
        }
        return 0;
    }
    int StoreTextComment(int t, int c, int s, const char* text) override {
        Record("note " + std::to_string(t) + " " + std::to_string(c) + " " + std::to_string(s) +
               " " + text);
        return 0;
    }
    int StorePicture(int t, int c, int s, const char* format, const char* encoding,
                     const char* source, const char* picture) override {
        Record("picture " + std::to_string(t) + " " + std::to_string(c) + " " + std::to_string(s) +
               " " + format + " " + encoding + " " + source + " " + picture);
        return 0;
    }
    int SetCharacterType(int c, NX_CharacterType type) override {
        Record("type " + std::to_string(c) + " " + std::to_string(type));
        return 0;
    }
    int SetDefaultCharacterType() override {
        Record("default type " + std::to_string(defaultType));
        return 0;
    }
    void ShowWarning(const char* text) override { Record(std::string("warning ") + text); }
    void SkippingBlock(const char* name) override { Record(std::string("skip block ") + name); }
    // Sets of no matrix: definitions are read and checked, their members go nowhere.
    NXSet* CreateCharSet() override { return new NXCharSet; }
    void StoreCharSet(NXSet* set) override {
        // Takes the name before the set is handed on, so the record does not depend on what the
        // base class does with the set.
        Record(std::string("charset ") + set->GetName());
        NEXUSFile::StoreCharSet(set);
    }

    std::vector<std::string> records;
    int storedTaxa = 0;

  private:
    void Record(const std::string& line) { records.push_back(line); }

    std::istringstream input;
};

#endif
