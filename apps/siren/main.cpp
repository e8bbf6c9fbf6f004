// siren: the one binary of the game. Subcommands are added as the hosts land.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0) {
        std::puts("usage: siren play|console|sim|bench [options]");
        return argc < 2 ? 2 : 0;
    }
    std::fprintf(stderr, "siren: '%s' is not available yet\n", argv[1]);
    return 2;
}
