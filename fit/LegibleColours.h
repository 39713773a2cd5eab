// Material colours capped so that every lit line keeps a contrast of at least 3:1 against the
// white background, whatever way the object is turned, with the material's hue kept.
#pragma once

#include "scene/SceneRecords.h"

// The brightest relative luminance (0..1, of sRGB-coded values) a lit line may reach: below
// 0.3, which is 3:1 against white, by a margin for rounding to 16-bit pixels and dithering.
inline constexpr double MaxLineLuminance = 0.25;

// Relative luminance of a colour whose channels are sRGB-coded values in 0..1.
double RelativeLuminance(const float (&rgb)[3]);

// The brightest colour the viewer can give a line of this material, channel by channel: the
// fixed emissive grey plus the full diffuse (N.L = 1) plus the full highlight ((N.H)^p = 1)
// under its one white light, clamped as the lighting and the pixels clamp it. Negative and
// not-a-number values count as 0.
void BrightestLitColour(const MaterialRecord& material, float (&rgb)[3]);

// The material unchanged when its brightest colour stays within MaxLineLuminance; otherwise
// its diffuse and specular scaled down until it does. The highlight is first limited to a
// quarter of the diffuse's strongest channel, so that the diffuse hue and not a white sheen
// decides the line's colour. Every other field is kept.
MaterialRecord LegibleMaterial(const MaterialRecord& material);
