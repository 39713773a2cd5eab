// asetool dump (placeholder until the command is built).
#include "tools/asetool/Commands.h"

#include <cstdio>

int RunDump(int, char**) {
    std::fprintf(stderr, "asetool dump: not available yet\n");
    return 2;
}
