// Builds the seed databases from the text sources in data/.
// Usage: orbelun_seedgen DATA_DIR OUT_DIR
#include <cstdio>
#include <iostream>

#include "Generator.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: orbelun_seedgen DATA_DIR OUT_DIR\n");
        return 2;
    }
    return seedgen::Run(argv[1], argv[2], std::cerr, &std::cout);
}
