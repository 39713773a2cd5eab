// Numbers in reports: counts agree with their noun, and no decimal shows a negative zero.
#include "fit/ReportText.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Counted uses the singular only for exactly 1 and the plural for 0 and above 1. Without an
// explicit plural, "s" is appended.
TEST(ReportText, CountsAgreeInNumberAndDecimalsNeverShowMinusZero) {
    EXPECT_EQ(Counted(0, "object"), "0 objects");
    EXPECT_EQ(Counted(1, "object"), "1 object");
    EXPECT_EQ(Counted(2, "object"), "2 objects");
    EXPECT_EQ(Counted(1, "vertex", "vertices"), "1 vertex");
    EXPECT_EQ(Counted(3, "vertex", "vertices"), "3 vertices");

    // A negative zero prints as "0", while a tiny negative value such as -1e-300 keeps its sign.
    // Six significant digits are kept, as 1/3 shows.
    const struct {
        double value;
        const char* text;
    } decimals[] = {
        {-0.0, "0"},           {0.0, "0"},        {-1e-300, "-1e-300"}, {-2.5, "-2.5"},
        {1.0 / 3, "0.333333"}, {-1e30, "-1e+30"}, {INFINITY, "inf"},    {-INFINITY, "-inf"}};
    for (const auto& d : decimals)
        EXPECT_EQ(Decimal(d.value), d.text) << d.text;
    // With 3 as the second argument, -0.0000004 keeps its sign and switches to exponent form
    // instead of becoming a minus zero.
    EXPECT_EQ(Decimal(-0.0000004, 3), "-4e-07");
}

}  // namespace
