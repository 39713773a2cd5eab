// Counted nouns and decimals for the reports of the fit and the tools.
#include "fit/ReportText.h"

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
    // -0.0 prints as "-0"; a person reads that as a different number from 0.
    if (text[0] == '-' && std::strtod(text, nullptr) == 0.0) return std::string(text + 1);
    return text;
}
