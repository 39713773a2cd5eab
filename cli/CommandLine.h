// The command-line conventions every aseview program shares, over CLI11: -h/--help prints the
// usage on stdout (exit 0), --version the version; a usage error is one line on stderr naming the
// argument and what it allows, then the usage, and exit status 2.
#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

inline constexpr int UsageErrorStatus = 2;

// Gives `app` the shared -h/--help and --version flags; its name ("asetool check") starts the
// version line and every error line.
void SetUpCommandLine(CLI::App& app);

// Parses `arguments` (in order, without the program's name). Returns the status to end with when
// parsing already decided it (help or version: 0; usage error: 2), or nothing to carry on.
std::optional<int> ParseCommandLine(CLI::App& app, std::vector<std::string> arguments);
std::optional<int> ParseCommandLine(CLI::App& app, int argc, const char* const* argv);

// For a usage error found after parsing: the one line, then the usage; returns 2.
int ReportUsageError(const CLI::App& app, const std::string& problem);

// Checks on option values, with messages that give the allowed range.
CLI::Validator WholeNumberFrom(int64_t least, int64_t most);
CLI::Validator NumberAbove(double least, double most);  // least < value <= most
// Any case of `suffix` ("x.PNG" ends in ".png"); `what` says why it must.
CLI::Validator NameEndingIn(const std::string& suffix, const std::string& what);
