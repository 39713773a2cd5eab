// Number conversions of scene tokens, bit-identical to atoi / strtod-then-float.
// Plain short decimals take an exact fast path; everything else goes to strtod itself.
#include "scene/Conversions.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale.h>

#include "scene/LineTokens.h"

namespace {

bool IsDigit(char c) {
    return static_cast<unsigned char>(c - '0') < 10;
}

// Powers of ten that a double holds exactly (10^22 is the last one).
constexpr double ExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Reads a plain decimal ([sign] digits [. digits] [e [sign] digits]) from NUL-ended text and
// sets `end` after it. A mantissa that fits 2^53 scaled by 10^-22..10^22 converts exactly:
// both operands are exact doubles, so one multiplication or division rounds once, as strtod
// does. False for anything else (no digits, more than 19 digits, a dangling or large exponent),
// which then goes to strtod; hex, inf and nan end the scan early and fail the caller's check.
bool ScanPlainDecimal(const char* p, const char*& end, double& result) {
    bool negative = false;
    if (*p == '-' || *p == '+') negative = *p++ == '-';
    // Every digit, leading zeros included, goes into the mantissa (exporters write few).
    uint64_t mantissa = 0;
    const char* digitsStart = p;
    while (IsDigit(*p))
        mantissa = mantissa * 10 + static_cast<uint64_t>(*p++ - '0');
    int digits = static_cast<int>(p - digitsStart);
    int scale = 0;  // power of ten applied to the mantissa
    if (*p == '.') {
        const char* fractionStart = ++p;
        while (IsDigit(*p))
            mantissa = mantissa * 10 + static_cast<uint64_t>(*p++ - '0');
        scale = -static_cast<int>(p - fractionStart);
        digits -= scale;
    }
    if (digits == 0 || digits > 19) return false;
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        bool negativeExponent = false;
        if (*q == '-' || *q == '+') negativeExponent = *q++ == '-';
        if (!IsDigit(*q)) return false;  // a dangling exponent: strtod reads up to the 'e'
        int exponent = 0;
        for (; IsDigit(*q); ++q) {
            if (exponent > 1000) return false;
            exponent = exponent * 10 + (*q - '0');
        }
        scale += negativeExponent ? -exponent : exponent;
        p = q;
    }
    if (mantissa > (uint64_t{1} << 53)) return false;
    double value = static_cast<double>(mantissa);
    if (mantissa != 0) {
        if (scale < -22 || scale > 22) return false;
        value = scale < 0 ? value / ExactPowersOfTen[-scale] : value * ExactPowersOfTen[scale];
    }
    result = negative ? -value : value;
    end = p;
    return true;
}

// atoi over NUL-ended text, saturating beyond the 32-bit range; sets `end` after the digits.
int32_t ScanInt(const char* p, const char*& end) {
    bool negative = false;
    if (*p == '-' || *p == '+') negative = *p++ == '-';
    // Accumulate towards the negative side, whose magnitude is one larger.
    constexpr int64_t limit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    int64_t magnitude = 0;
    for (; IsDigit(*p); ++p) {
        magnitude = magnitude * 10 + (*p - '0');
        if (magnitude > limit) magnitude = limit;
    }
    end = p;
    if (negative) return static_cast<int32_t>(-magnitude);
    return magnitude >= limit ? std::numeric_limits<int32_t>::max()
                              : static_cast<int32_t>(magnitude);
}

locale_t CLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

// A NUL-ended copy of a token, cut to the bytes a token holds.
struct TokenCopy {
    char text[MaxTokenLength + 1];
    size_t length;
    TokenCopy(const char* token, size_t tokenLength) {
        length = tokenLength < MaxTokenLength ? tokenLength : MaxTokenLength;
        std::memcpy(text, token, length);
        text[length] = '\0';
    }
};

}  // namespace

int32_t ConvertInt(const char* token, size_t length) {
    const TokenCopy copy(token, length);
    const char* end = nullptr;
    return ScanInt(copy.text, end);
}

float ConvertFloat(const char* token, size_t length) {
    const TokenCopy copy(token, length);
    const char* end = nullptr;
    double value = 0;
    if (ScanPlainDecimal(copy.text, end, value) && end == copy.text + copy.length) {
        return static_cast<float>(value);
    }
    return static_cast<float>(strtod_l(copy.text, nullptr, CLocale()));
}

const char* ReadIntToken(const char* p, int32_t& value) {
    const char* start = SkipSpace(p);
    const char* end = nullptr;
    value = ScanInt(start, end);
    // Digits that run past the token's first MaxTokenLength bytes would be cut: convert the cut.
    if (static_cast<size_t>(end - start) >= MaxTokenLength)
        value = ConvertInt(start, MaxTokenLength);
    return SkipTokenBytes(end);
}

const char* ReadFloatToken(const char* p, float& value) {
    const char* start = SkipSpace(p);
    const char* end = nullptr;
    double plain = 0;
    if (ScanPlainDecimal(start, end, plain) && ClassOf(*end) != TokenByte &&
        static_cast<size_t>(end - start) <= MaxTokenLength) {
        value = static_cast<float>(plain);
        return end;
    }
    end = SkipTokenBytes(start);
    value = end == start ? 0.0f : ConvertFloat(start, static_cast<size_t>(end - start));
    return end;
}
