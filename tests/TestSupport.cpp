/*
 * Finds the tests' folders and reads whole files: both folders are compile-time macros, and the
 * corpus counts as present only if its manifest.json opens.
 */
#include "tests/TestSupport.h"

#include <fstream>
#include <iterator>

std::string CorpusDir() {
    std::string dir = TAVIK_CORPUS_DIR;
    std::ifstream probe(dir + "/manifest.json");
    return probe ? dir : std::string();
}

std::string TestDataPath(const std::string& name) {
    return std::string(TAVIK_TEST_DATA_DIR) + "/" + name;
}

std::string ReadFileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
