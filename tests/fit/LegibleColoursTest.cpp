// Capped material colours: dark materials pass unchanged, bright ones come down to the limit with
// their hue, and values the lighting cannot use get a defined result.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "fit/LegibleColours.h"
#include "fit/TolerantReader.h"

namespace {

// Starts from DefaultMaterial so that only the diffuse channels and a single grey specular value
// differ between cases, and every other field stays as the default gives it.
MaterialRecord Material(float dr, float dg, float db, float specular) {
    MaterialRecord m = DefaultMaterial();
    m.diffuse[0] = dr, m.diffuse[1] = dg, m.diffuse[2] = db;
    m.specular[0] = m.specular[1] = m.specular[2] = specular;
    return m;
}

// The luminance of the brightest colour the lighting can make from m, as BrightestLitColour works
// it out; every check on the limit goes through this one measure.
double BrightestLuminance(const MaterialRecord& m) {
    float rgb[3];
    BrightestLitColour(m, rgb);
    return RelativeLuminance(rgb);
}

TEST(LegibleColours, DarkMaterialsAreKeptExactly) {
    for (const MaterialRecord& m :
         {Material(0, 0, 0, 0), Material(0.1f, 0.05f, 0.2f, 0.05f), Material(0.2f, 0, 0, 0)}) {
        // This guards the premise of the case: exact equality below is only expected for a
        // material already at or under MaxLineLuminance.
        ASSERT_LE(BrightestLuminance(m), MaxLineLuminance);
        MaterialRecord out = LegibleMaterial(m);
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(out.diffuse[c], m.diffuse[c]);
            EXPECT_EQ(out.specular[c], m.specular[c]);
        }
    }
}

TEST(LegibleColours, BrightMaterialsComeDownToTheLimitKeepingTheirHue) {
    const MaterialRecord bright[] = {DefaultMaterial(), Material(1, 1, 1, 1),
                                     Material(0.9f, 0.2f, 0.1f, 0.9f),
                                     Material(0.1f, 0.8f, 0.3f, 0), Material(0.2f, 0.3f, 1, 1)};
    for (const MaterialRecord& m : bright) {
        SCOPED_TRACE(testing::Message() << m.diffuse[0] << " " << m.diffuse[1] << " "
                                        << m.diffuse[2] << " / " << m.specular[0]);
        // Each case must start above the limit, or the drop to the limit checked below would prove
        // nothing.
        ASSERT_GT(BrightestLuminance(m), MaxLineLuminance);
        MaterialRecord out = LegibleMaterial(m);
        double luminance = BrightestLuminance(out);
        EXPECT_LE(luminance, MaxLineLuminance);
        // The 0.01 lower bound means the colour is scaled down only as far as the limit needs, not
        // to an arbitrarily dark result.
        EXPECT_GT(luminance, MaxLineLuminance - 0.01);  // not darker than it has to be
        // One factor for all diffuse channels: the ratios between them, the hue, stay.
        float scale = out.diffuse[0] / m.diffuse[0];
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(out.diffuse[c], m.diffuse[c] * scale, 1e-5);
            // Specular may be at most half of the largest output diffuse channel, and the 1e-6
            // allows for float rounding.
            EXPECT_LE(out.specular[c],
                      0.5f * std::max({out.diffuse[0], out.diffuse[1], out.diffuse[2]}) + 1e-6f);
        }
        EXPECT_EQ(std::string(out.name), std::string(m.name));
    }
}

TEST(LegibleColours, UnusableValuesGiveADefinedLegibleMaterial) {
    // The cases mix NaN, both infinities, a negative channel and a channel above 1. No particular
    // output is required, only finite, non-negative channels within the limit.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const MaterialRecord& m : {Material(nan, inf, -inf, nan), Material(5, -1, 0.5f, inf),
                                    Material(inf, inf, inf, inf)}) {
        MaterialRecord out = LegibleMaterial(m);
        for (int c = 0; c < 3; ++c) {
            EXPECT_TRUE(std::isfinite(out.diffuse[c]) && out.diffuse[c] >= 0);
            EXPECT_TRUE(std::isfinite(out.specular[c]) && out.specular[c] >= 0);
        }
        EXPECT_LE(BrightestLuminance(out), MaxLineLuminance);
    }
}

}  // namespace
