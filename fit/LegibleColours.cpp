// Caps a material's lit colour by the worst case of the viewer's lighting: emissive grey, full
// diffuse and full highlight at once, which bounds every turn of the object and every position.
#include "fit/LegibleColours.h"

#include <algorithm>
#include <cmath>

#include "render/MaterialLevels.h"

namespace {

constexpr double HighlightShareOfDiffuse = 0.25;

// A channel as the lighting sees it: not-a-number and negative values light nothing, and the
// lit parts are clamped at 1 anyway.
float Usable(float value) {
    return value > 0.0f ? std::min(value, 1.0f) : 0.0f;
}

double Linear(double coded) {
    return coded <= 0.04045 ? coded / 12.92 : std::pow((coded + 0.055) / 1.055, 2.4);
}

float MaxChannel(const float (&rgb)[3]) {
    return std::max({rgb[0], rgb[1], rgb[2]});
}

}  // namespace

double RelativeLuminance(const float (&rgb)[3]) {
    return 0.2126 * Linear(rgb[0]) + 0.7152 * Linear(rgb[1]) + 0.0722 * Linear(rgb[2]);
}

void BrightestLitColour(const MaterialRecord& material, float (&rgb)[3]) {
    for (int c = 0; c < 3; ++c) {
        float lit = std::min(1.0f, MaterialEmissiveLevel + Usable(material.diffuse[c]));
        rgb[c] = std::min(1.0f, lit + Usable(material.specular[c]));
    }
}

MaterialRecord LegibleMaterial(const MaterialRecord& material) {
    float brightest[3];
    BrightestLitColour(material, brightest);
    if (RelativeLuminance(brightest) <= MaxLineLuminance) return material;

    MaterialRecord capped = material;
    for (int c = 0; c < 3; ++c) {
        capped.diffuse[c] = Usable(material.diffuse[c]);
        capped.specular[c] = Usable(material.specular[c]);
    }
    const float diffuseTop = MaxChannel(capped.diffuse), specularTop = MaxChannel(capped.specular);
    const float highlightLimit = static_cast<float>(HighlightShareOfDiffuse) * diffuseTop;
    if (specularTop > highlightLimit) {
        for (float& channel : capped.specular)
            channel *= highlightLimit / specularTop;
    }
    // The luminance grows with the scale, so halving the interval keeps the largest scale that
    // passes; scale 0 leaves only the emissive grey, which always passes.
    auto scaled = [&](double scale) {
        MaterialRecord m = capped;
        for (int c = 0; c < 3; ++c) {
            m.diffuse[c] = static_cast<float>(capped.diffuse[c] * scale);
            m.specular[c] = static_cast<float>(capped.specular[c] * scale);
        }
        return m;
    };
    double pass = 0, fail = 1;
    for (int step = 0; step < 30; ++step) {
        double middle = (pass + fail) / 2;
        BrightestLitColour(scaled(middle), brightest);
        (RelativeLuminance(brightest) <= MaxLineLuminance ? pass : fail) = middle;
    }
    return scaled(pass);
}
