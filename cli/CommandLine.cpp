// CLI11 set up the same way for every program: version flag, help on stdout, usage errors on
// stderr with status 2, and value checks whose messages say what is allowed.
#include "cli/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "cli/Version.h"

void SetUpCommandLine(CLI::App& app) {
    // The version text is the app's name, a space and AseviewVersion; CLI11 hands it back through
    // CallForVersion, which ParseCommandLine prints.
    app.set_version_flag("--version", app.get_name() + " " + AseviewVersion,
                         "Print the version and exit");
    app.set_help_flag("-h,--help", "Print this help and exit");
}

int ReportUsageError(const CLI::App& app, const std::string& problem) {
    std::cerr << app.get_name() << ": " << problem << "\n" << app.help();
    return UsageErrorStatus;
}

std::optional<int> ParseCommandLine(CLI::App& app, std::vector<std::string> arguments) {
    std::reverse(arguments.begin(), arguments.end());  // CLI11 takes them last first
    try {
        // Callers give the arguments in their natural order; the reversal above is what CLI11's
        // vector form of parse expects.
        app.parse(arguments);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::CallForVersion& version) {
        std::cout << version.what() << "\n";
        return 0;
    } catch (const CLI::ParseError& error) {
        // Every other parse failure prints CLI11's message as the one error line, then the usage,
        // and gives UsageErrorStatus.
        return ReportUsageError(app, error.what());
    }
    return std::nullopt;
}

std::optional<int> ParseCommandLine(CLI::App& app, int argc, const char* const* argv) {
    // Skips argv[0], the program's name, as the vector form expects.
    return ParseCommandLine(app, std::vector<std::string>(argv + 1, argv + argc));
}

CLI::Validator WholeNumberFrom(int64_t least, int64_t most) {
    const std::string range =
        "a whole number from " + std::to_string(least) + " to " + std::to_string(most);
    return CLI::Validator(
        [least, most, range](std::string& text) -> std::string {
            // strtoll sets ERANGE on overflow but never clears errno, so a stale value would
            // reject a good number.
            errno = 0;
            char* end = nullptr;
            const long long value = std::strtoll(text.c_str(), &end, 10);
            // The whole text must be read: "12x" stops at 'x', an empty text reads nothing, and an
            // out-of-range number sets errno; strtoll skips leading spaces, so " 12" passes but
            // "12 " does not.
            const bool whole = !text.empty() && end == text.c_str() + text.size() && errno == 0;
            // For CLI11 an empty string means the value is accepted.
            if (whole && value >= least && value <= most) return {};
            return "\"" + text + "\" is not " + range;
        },
        range);
}

CLI::Validator NumberAbove(double least, double most) {
    char range[96];
    // %g keeps the bounds short: NumberAbove(0, 1000000) reads "a number above 0 and at most
    // 1e+06".
    std::snprintf(range, sizeof range, "a number above %g and at most %g", least, most);
    return CLI::Validator(
        [least, most, description = std::string(range)](std::string& text) -> std::string {
            char* end = nullptr;
            const double value = std::strtod(text.c_str(), &end);
            const bool number = !text.empty() && end == text.c_str() + text.size();
            // "nan" parses but fails both comparisons; an overflow to HUGE_VAL fails value <= most
            // whenever most is finite.
            if (number && value > least && value <= most) return {};
            return "\"" + text + "\" is not " + description;
        },
        range);
}

CLI::Validator NameEndingIn(const std::string& suffix, const std::string& what) {
    return CLI::Validator(
        [suffix, what](std::string& text) -> std::string {
            const auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
            // The name must be longer than the suffix, so ".png" alone is refused; the reverse
            // iterators compare from the last character back, one case-folded character at a time.
            if (text.size() > suffix.size() &&
                std::equal(suffix.rbegin(), suffix.rend(), text.rbegin(),
                           [&](char a, char b) { return lower(a) == lower(b); })) {
                return {};
            }
            return "\"" + text + "\" does not end in " + suffix + " (" + what + ")";
        },
        "*" + suffix);
}
