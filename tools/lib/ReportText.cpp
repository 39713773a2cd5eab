// Counted nouns and decimals for the tools' reports.
#include "tools/lib/ReportText.h"

#include <cstdio>
#include <cstdlib>

std::string Counted(uint64_t count, const char* singular, const char* plural) {
    std::string text = std::to_string(count) + " ";
    if (count == 1) return text + singular;
    return plural != nullptr ? text + plural : text + singular + "s";
}

std::string Decimal(double value, int digits) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*g", digits, value);
    // A small negative value prints as "-0" once rounded; so does -0.0 itself.
    if (text[0] == '-' && std::strtod(text, nullptr) == 0.0) return std::string(text + 1);
    return text;
}
