#include "tools/convert/OutputFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

OutputFile::OutputFile(const std::string& path) : target(path) {
    temporary = path + ".tavik-tmp";
    stream.open(temporary, std::ios::binary | std::ios::trunc);
}

OutputFile::~OutputFile() {
    if (!committed) {
        if (stream.is_open()) {
            stream.close();
        }
        std::remove(temporary.c_str());
    }
}

bool OutputFile::Commit(std::string& failure) {
    stream.flush();
    bool written = static_cast<bool>(stream);
    stream.close();
    if (!written || stream.fail()) {
        failure = "cannot write " + target;
        return false;
    }
    // std::rename refuses to replace an existing file on Windows; the filesystem
    // library's rename replaces it on every system.
    std::error_code error;
    std::filesystem::rename(temporary, target, error);
    if (error) {
        failure = "cannot replace " + target + ": " + error.message();
        return false;
    }
    committed = true;
    return true;
}
