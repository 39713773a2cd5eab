// asetool fit (placeholder until the command is built).
#include "tools/asetool/Commands.h"

#include <cstdio>

int RunFit(int, char**) {
    std::fprintf(stderr, "asetool fit: not available yet\n");
    return 2;
}
