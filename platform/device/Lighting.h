// Lighting stage: one colour per vertex from its normal, the material and the lights, in the
// legacy single-colour light model. Works in model space, so normals are never transformed.
#pragma once

#include "platform/device/DeviceTypes.h"
#include "platform/device/Matrix.h"

#include <cstddef>
#include <vector>

namespace aseview::device {

struct MaterialColours {
    Colour diffuse, ambient, specular, emissive;
    float power;  // sharpness of the highlight; <= 0 means no highlight
};

enum class LightKind { Directional, ParallelPoint };

// A light in world space with one colour for its diffuse and specular contributions.
struct LightSource {
    LightKind kind;
    Colour colour;
    Vector3 position;   // ParallelPoint: its direction runs from here to the mesh origin
    Vector3 direction;  // Directional: the direction the light travels
};

constexpr int MaxLights = 8;

// Everything per draw that lighting needs, already moved into model space.
struct LightingSetup {
    MaterialColours material;
    Colour ambientLight;
    int lightCount;
    Colour lightColour[MaxLights];
    Vector3 towardLight[MaxLights];  // unit vector from the geometry toward the light, or zero
    Vector3 eye;                     // the camera position in model space
    bool specular;                   // highlights switched on and power > 0
};

// Builds the per-draw set-up: at most MaxLights lights are used, the rest ignored.
LightingSetup PrepareLighting(const MaterialColours& material, const Colour& ambientLight,
                              const LightSource* lights, int lightCount, const Matrix4& world,
                              const Matrix4& view, bool specularEnabled);

// Working arrays for LightVertices, made once for up to `capacity` vertices.
struct LightingScratch {
    explicit LightingScratch(std::size_t capacity)
        : facing(capacity), shine(capacity), square(capacity), lit(capacity), highlight(capacity) {}
    std::vector<float> facing;  // N.L of the light in hand
    std::vector<float> shine;   // N.H, then raised to the power
    std::vector<float> square;
    std::vector<Float4> lit;  // red, green, blue, unused
    std::vector<Float4> highlight;
};

// Writes each vertex's colour: clamp(emissive + ambient + diffuse) + clamp(specular), so a
// channel lies in 0..2; the rasterizer clamps after interpolating, which equals adding the
// highlight after interpolation.
// At most the scratch's capacity of vertices is lit.
void LightVertices(const LightingSetup& setup, const ModelVertex* vertices, std::size_t count,
                   Colour* out, LightingScratch& scratch);

// Colour of every vertex when no material is selected (lighting off): white, no highlight.
void FillUnlitColours(std::size_t count, Colour* out);

}  // namespace aseview::device
