// The floor for reading a file: every byte through std::ifstream's stream buffer
// (sbumpc), counting blanks. Prints the count so the work cannot be optimised away.
#include <cstdio>
#include <fstream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: scan-floor FILE\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot open %s\n", argv[1]);
        return 1;
    }
    std::streambuf* buffer = in.rdbuf();
    long blanks = 0;
    for (int c = buffer->sbumpc(); c != std::char_traits<char>::eof(); c = buffer->sbumpc()) {
        blanks += (c == ' ' || c == '\t' || c == '\n' || c == '\r');
    }
    std::printf("%ld\n", blanks);
    return 0;
}
