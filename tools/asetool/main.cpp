// asetool: inspects, renders and converts scene files with the viewer's own code.
#include "tools/asetool/Commands.h"

#include <cstdio>
#include <cstring>

namespace {

struct Command {
    const char* name;
    const char* usage;
    int (*run)(int, char**);
};

constexpr Command commands[] = {
    {"check", "check FILE", RunCheck},
    {"dump", "dump FILE", RunDump},
    {"render", "render FILE -o OUT.png [--frames N]", RunRender},
    {"fit",
     "fit IN.ase OUT.ase [--parts] [--keep-position] [--keep-scale] [--keep-axes] [--keep-facing] "
     "[--scale-to R]",
     RunFit},
};

int PrintUsage() {
    std::fprintf(stderr, "usage:\n");
    for (const Command& command : commands)
        std::fprintf(stderr, "  asetool %s\n", command.usage);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return PrintUsage();
    for (const Command& command : commands) {
        if (std::strcmp(argv[1], command.name) == 0) return command.run(argc - 2, argv + 2);
    }
    return PrintUsage();
}
