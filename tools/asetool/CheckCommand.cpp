// asetool check (placeholder until the command is built).
#include "tools/asetool/Commands.h"

#include <cstdio>

int RunCheck(int, char**) {
    std::fprintf(stderr, "asetool check: not available yet\n");
    return 2;
}
