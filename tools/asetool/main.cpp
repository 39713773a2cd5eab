// asetool: inspects, renders and converts scene files with the viewer's own code. The command's
// own arguments, -h/--help and --version included, are left to the command.
#include "tools/asetool/Commands.h"

#include <string>
#include <string_view>
#include <vector>

#include "cli/CommandLine.h"

namespace {

struct Command {
    const char* name;
    const char* summary;
    int (*run)(int, char**);
};

constexpr Command commands[] = {
    {"check", "whether FILE reads complete in the viewer's layout, or where it stops", RunCheck},
    {"dump", "the records the viewer loads from FILE, as JSON", RunDump},
    {"info", "a summary of FILE in any layout, and what `aseview FILE` does with it", RunInfo},
    {"render", "FILE drawn by the viewer's pipeline, headless, as a PNG", RunRender},
    {"fit", "any layout of the format rewritten in the viewer's layout, within its limits", RunFit},
};

const Command* FindCommand(std::string_view name) {
    for (const Command& command : commands) {
        if (name == command.name) return &command;
    }
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Inspects, renders and converts scene files with the viewer's own code.\n"
                 "`asetool COMMAND --help` tells more about each command.",
                 "asetool"};
    SetUpCommandLine(app);
    for (const Command& command : commands) {
        CLI::App* subcommand = app.add_subcommand(command.name, command.summary);
        // Everything after the command's name, its help and version flags too, is the command's.
        subcommand->prefix_command();
        subcommand->set_help_flag();
    }
    // CLI11 would only say that a command is missing; name the word that is not one.
    if (argc > 1 && argv[1][0] != '-' && !FindCommand(argv[1])) {
        std::string names;
        for (const Command& command : commands)
            names += std::string(names.empty() ? "" : ", ") + command.name;
        return ReportUsageError(app, std::string("unknown command \"") + argv[1] +
                                         "\"; the commands are " + names);
    }
    if (const auto status = ParseCommandLine(app, argc, argv)) return *status;

    for (const Command& command : commands) {
        const CLI::App* subcommand = app.get_subcommand(command.name);
        if (!subcommand->parsed()) continue;
        std::vector<std::string> rest = subcommand->remaining();
        std::vector<char*> arguments;
        arguments.reserve(rest.size() + 1);
        for (std::string& argument : rest)
            arguments.push_back(argument.data());
        arguments.push_back(nullptr);
        return command.run(static_cast<int>(rest.size()), arguments.data());
    }
    return ReportUsageError(app, "a command is required");
}
