// A stand-in web browser for the help tests: records how it was started. Its first
// argument names the record file; the file gets the whole command line, then the number of
// arguments and each argument on a line of its own.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 2) {
        return 2;
    }
    FILE* record = std::fopen(argv[1], "wb");
    if (record == nullptr) {
        return 1;
    }
    std::fprintf(record, "%s\n%d\n", GetCommandLineA(), argc);
    for (int i = 0; i < argc; ++i) {
        std::fprintf(record, "%s\n", argv[i]);
    }
    std::fclose(record);
    return 0;
}
