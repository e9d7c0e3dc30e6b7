#include "tools/convert/OutputFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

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
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        failure = "cannot replace " + target + ": " + std::strerror(errno);
        return false;
    }
    committed = true;
    return true;
}
