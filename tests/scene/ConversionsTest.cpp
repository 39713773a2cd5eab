// Token conversions against the C library: a table of hard cases, then a differential run over
// generated tokens comparing with strtol (saturated to 32 bits) and strtod rounded to float.
#include "scene/Conversions.h"

#include "scene/FieldParsers.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

namespace {

int32_t Int(const std::string& token) {
    return ConvertInt(token.data(), token.size());
}
float Float(const std::string& token) {
    return ConvertFloat(token.data(), token.size());
}

int32_t ReferenceInt(const std::string& token) {
    const long value = std::strtol(token.c_str(), nullptr, 10);
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(value);
}

float ReferenceFloat(const std::string& token) {
    return static_cast<float>(std::strtod(token.c_str(), nullptr));
}

TEST(ConvertInt, FollowsAtoiWithSaturation) {
    const struct {
        const char* token;
        int32_t expected;
    } cases[] = {
        {"0", 0},
        {"42", 42},
        {"+7", 7},
        {"-13", -13},
        {"007", 7},
        {"12abc", 12},
        {"12:", 12},
        {"", 0},
        {"-", 0},
        {"+", 0},
        {"+-3", 0},
        {"abc", 0},
        {"0x10", 0},
        {"1e5", 1},
        {"3.9", 3},
        {"-0", 0},
        {"2147483647", INT32_MAX},
        {"2147483648", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"-2147483649", INT32_MIN},
        {"99999999999999999999999999", INT32_MAX},
        {"-99999999999999999999999999", INT32_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Int(c.token), c.expected) << c.token;
}

TEST(ConvertFloat, HardCasesMatchStrtodRoundedToFloat) {
    const struct {
        const char* token;
        float expected;
    } cases[] = {
        {"1.5e2", 150.0f},
        {"-.5", -0.5f},
        {"1.", 1.0f},
        {".", 0.0f},
        {"-", 0.0f},
        {"1.5e", 1.5f},
        {"1.5e+", 1.5f},
        {"2e-1x", 0.2f},
        {"0x1p-2", 0.25f},
        {"0X1.8P1", 3.0f},
        {"0x", 0.0f},
        {"+12.25", 12.25f},
        {"1e39", INFINITY},
        {"-1e400", -INFINITY},
        {"inf", INFINITY},
        {"-Infinity", -INFINITY},
        {"1e-46", 0.0f},
        {"1.4e-45", 1.4e-45f},
        {"3.4028235e38", 3.4028235e38f},
        {"0.1", 0.1f},
        {"123456789012345678901234567890", 1.2345679e29f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(std::bit_cast<uint32_t>(Float(c.token)), std::bit_cast<uint32_t>(c.expected))
            << c.token;
    }
    EXPECT_EQ(std::bit_cast<uint32_t>(Float("-0")), 0x80000000u);
    EXPECT_EQ(std::bit_cast<uint32_t>(Float("-0.0e5")), 0x80000000u);
    EXPECT_TRUE(std::isnan(Float("nan")));
    EXPECT_TRUE(std::isnan(Float("-NaN(123)")));
}

// A decimal just above the midpoint between 1 and the next float: as a double it is the exact
// midpoint, which then rounds to even (1), while a direct float conversion would round up.
TEST(ConvertFloat, RoundsTwiceLikeStrtodThenFloat) {
    const std::string token = "1.00000005960464477539062500000001";
    EXPECT_EQ(Float(token), 1.0f);
    EXPECT_NE(std::strtof(token.c_str(), nullptr), 1.0f);
    // The same through the plain-decimal path: 9 digits, exactly the float midpoint's rounding.
    EXPECT_EQ(Float("16777217"), 16777216.0f);
    EXPECT_EQ(Float("16777219"), 16777220.0f);
}

// Builds tokens from the pieces that make conversions hard: signs, leading zeros, long
// mantissas, dangling or huge exponents, hex, inf/nan and trailing garbage.
std::string RandomToken(std::mt19937_64& random) {
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<uint64_t>(n)); };
    auto digits = [&](int count) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += static_cast<char>('0' + pick(10));
        return text;
    };
    static const char* const words[] = {
        "inf",     "INF", "infinity", "Infinity",       "nan",      "NaN",  "nan(1)", "nan(", "in",
        "infinit", "0x",  "0x1p",     "0x1.fffffep127", "0x1p-149", "0x.8", "0X1P+1"};
    static const char* const tails[] = {"",   "",  "",  "",   "x",  ":",   "e",  "e+",
                                        "E-", ".", "-", "e0", "p3", "abc", "\"", ","};
    std::string token;
    const int sign = pick(3);
    if (sign == 1) token.push_back('-');
    if (sign == 2) token.push_back('+');
    switch (pick(6)) {
    case 0:
        token += words[pick(std::size(words))];
        break;
    case 1: {  // a float printed with some digits, then perhaps extended
        std::uniform_real_distribution<double> exponent(-50, 40);
        char text[64];
        std::snprintf(text, sizeof text, "%.*g", 1 + pick(20),
                      std::pow(10.0, exponent(random)) * (1 + pick(1000) / 1000.0));
        token += text;
        break;
    }
    default: {
        if (pick(4) == 0) token += std::string(static_cast<size_t>(pick(5)), '0');
        token += digits(pick(4) == 0 ? pick(30) : pick(8));
        if (pick(3) != 0) {
            token.push_back('.');
            token += digits(pick(4) == 0 ? pick(30) : pick(8));
        }
        if (pick(3) == 0) {
            token.push_back(pick(2) ? 'e' : 'E');
            const int exponentSign = pick(3);
            if (exponentSign == 1) token.push_back('-');
            if (exponentSign == 2) token.push_back('+');
            token += digits(pick(5) == 0 ? pick(12) : pick(3));
        }
        break;
    }
    }
    token += tails[pick(std::size(tails))];
    if (pick(50) == 0) token.append(static_cast<size_t>(pick(90)), pick(2) ? '0' : '7');
    return token;
}

bool SameFloat(float a, float b) {
    return std::isnan(a) ? std::isnan(b) : std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

// Each token is converted on its own and inside a key line, where the parser splits and converts
// in one walk; both must give what the C library gives for the token cut to 79 bytes.
TEST(Conversions, AgreeWithTheCLibraryOnGeneratedTokens) {
    std::mt19937_64 random(20261212);
    for (int i = 0; i < 300000; ++i) {
        const std::string token = RandomToken(random);
        const std::string cut = token.substr(0, 79);
        const int32_t expectedInt = ReferenceInt(cut);
        const float expectedFloat = ReferenceFloat(cut);
        ASSERT_EQ(Int(token), expectedInt) << token;
        ASSERT_TRUE(SameFloat(Float(token), expectedFloat)) << token;

        std::string text = "*CONTROL_BEZIER_POS_KEY\t";
        for (int k = 0; k < 11; ++k)
            text.append(token).append(k % 2 ? " " : "\t");
        text.append("\r");  // the reader's lines end in a NUL where the CR stood
        text.back() = '\0';
        PosKey key{};
        ParsePosKey(key, SceneLine{text.data(), text.size() - 1, false});
        ASSERT_EQ(key.time, expectedInt) << token;
        ASSERT_TRUE(SameFloat(key.values[0], expectedFloat)) << token;
        ASSERT_TRUE(SameFloat(key.values[8], expectedFloat)) << token;
        ASSERT_EQ(key.lastValue, static_cast<int16_t>(static_cast<uint16_t>(expectedInt))) << token;
    }
}

// Every float printed as the file's exporters print them (fixed 4 or 6 decimals, or %g) must
// convert exactly; this is the plain-decimal path that carries nearly all real data.
TEST(Conversions, PlainDecimalsAgreeWithStrtod) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<float> value(-5000.0f, 5000.0f);
    const char* const formats[] = {"%.4f", "%.6f", "%g", "%.9g", "%.3e"};
    for (int i = 0; i < 200000; ++i) {
        char text[64];
        std::snprintf(text, sizeof text, formats[i % 5], static_cast<double>(value(random)));
        ASSERT_EQ(std::bit_cast<uint32_t>(Float(text)),
                  std::bit_cast<uint32_t>(ReferenceFloat(text)))
            << text;
    }
}

}  // namespace
