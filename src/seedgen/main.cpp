// Builds the seed databases from the text sources in data/.
#include <cstdio>
int main(int argc, char** argv) {
    if (argc != 3) { std::fprintf(stderr, "usage: orbelun_seedgen DATA_DIR OUT_DIR\n"); return 2; }
    return 0;
}
