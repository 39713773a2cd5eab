// The fixed parts of every drawn material: a grey glow that keeps lines facing away from the
// light visible on white, and the sharpness of the highlight. Fitting caps colours against them.
#pragma once

inline constexpr float MaterialEmissiveLevel = 0.3f;  // red, green and blue alike, 0..1
inline constexpr float MaterialSpecularPower = 10.0f;
