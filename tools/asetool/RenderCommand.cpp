// asetool render (placeholder until the command is built).
#include "tools/asetool/Commands.h"

#include <cstdio>

int RunRender(int, char**) {
    std::fprintf(stderr, "asetool render: not available yet\n");
    return 2;
}
