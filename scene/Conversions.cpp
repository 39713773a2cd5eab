// Number conversions of scene tokens, bit-identical to atoi / strtod-then-float.
// Plain short decimals take an exact fast path; everything else goes to strtod itself.
#include "scene/Conversions.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale.h>

namespace {

constexpr size_t MaxTokenLength = 79;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Powers of ten that a double holds exactly (10^22 is the last one).
constexpr double ExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// A decimal whose digits fit 2^53 and whose scale is within 10^+-22 converts exactly:
// both operands are exact doubles, so one multiplication or division rounds once, as strtod
// does. Returns false for anything else (hex, inf, nan, long mantissas, big exponents, and any
// token with bytes after the number), which then goes to strtod.
bool ConvertPlainDecimal(const char* token, size_t length, double& result) {
    const char* p = token;
    const char* end = token + length;
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
    uint64_t mantissa = 0;
    int digits = 0;  // significant digits taken into the mantissa
    int scale = 0;   // power of ten applied to the mantissa
    bool anyDigit = false;
    for (; p < end && IsDigit(*p); ++p) {
        anyDigit = true;
        if (mantissa == 0 && *p == '0') continue;
        if (++digits > 19) return false;
        mantissa = mantissa * 10 + static_cast<uint64_t>(*p - '0');
    }
    if (p < end && *p == '.') {
        for (++p; p < end && IsDigit(*p); ++p) {
            anyDigit = true;
            --scale;
            if (mantissa == 0 && *p == '0') continue;
            if (++digits > 19) return false;
            mantissa = mantissa * 10 + static_cast<uint64_t>(*p - '0');
        }
    }
    if (!anyDigit) return false;
    if (p < end && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        bool negativeExponent = false;
        if (q < end && (*q == '-' || *q == '+')) negativeExponent = *q++ == '-';
        if (q == end || !IsDigit(*q)) return false;  // a dangling exponent: let strtod decide
        int exponent = 0;
        for (; q < end && IsDigit(*q); ++q) {
            if (exponent > 1000) return false;
            exponent = exponent * 10 + (*q - '0');
        }
        scale += negativeExponent ? -exponent : exponent;
        p = q;
    }
    if (p != end) return false;
    if (mantissa > (uint64_t{1} << 53)) return false;
    double value = static_cast<double>(mantissa);
    if (mantissa != 0) {
        if (scale < -22 || scale > 22) return false;
        value = scale < 0 ? value / ExactPowersOfTen[-scale] : value * ExactPowersOfTen[scale];
    }
    result = negative ? -value : value;
    return true;
}

locale_t CLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

}  // namespace

int32_t ConvertInt(const char* token, size_t length) {
    const char* p = token;
    const char* end = token + length;
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
    // Accumulate towards the negative side, whose magnitude is one larger.
    constexpr int64_t limit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    int64_t magnitude = 0;
    for (; p < end && IsDigit(*p); ++p) {
        magnitude = magnitude * 10 + (*p - '0');
        if (magnitude > limit) magnitude = limit;
    }
    if (negative) return static_cast<int32_t>(-magnitude);
    return magnitude >= limit ? std::numeric_limits<int32_t>::max()
                              : static_cast<int32_t>(magnitude);
}

float ConvertFloat(const char* token, size_t length) {
    double value = 0;
    if (ConvertPlainDecimal(token, length, value)) return static_cast<float>(value);
    char copy[MaxTokenLength + 1];
    const size_t kept = length < MaxTokenLength ? length : MaxTokenLength;
    std::memcpy(copy, token, kept);
    copy[kept] = '\0';
    return static_cast<float>(strtod_l(copy, nullptr, CLocale()));
}
