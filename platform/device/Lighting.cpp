// Lighting stage: emissive + ambient + diffuse N.L per light, and a Blinn highlight (N.H)^power
// with a local viewer. Normals are normalised first, with zero-length normals left unlit.
#include "platform/device/Lighting.h"

#include <algorithm>
#include <cmath>

namespace aseview::device {
namespace {

float Clamp01(float value) {
    return std::min(1.0f, std::max(0.0f, value));
}

// Whole powers up to 64 by repeated squaring, the rest through std::pow: the common material
// powers then cost a few multiplies instead of a logarithm and an exponential.
struct Power {
    float exponent;
    unsigned whole;  // 0 when the exponent is not a whole number in 1..64
};

Power MakePower(float exponent) {
    Power power{exponent, 0};
    if (exponent >= 1.0f && exponent <= 64.0f && std::floor(exponent) == exponent) {
        power.whole = static_cast<unsigned>(exponent);
    }
    return power;
}

float Raise(float base, const Power& power) {
    if (power.whole == 0) return std::pow(base, power.exponent);
    float result = 1.0f;
    float square = base;
    for (unsigned bits = power.whole; bits != 0; bits >>= 1) {
        if (bits & 1u) result *= square;
        square *= square;
    }
    return result;
}

Vector3 TowardLightInModelSpace(const LightSource& light, const Matrix4& world,
                                const Matrix4& worldInverse) {
    Vector3 toward{};
    if (light.kind == LightKind::Directional) {
        toward = {-light.direction.x, -light.direction.y, -light.direction.z};
    } else {
        // One direction for the whole mesh: from the light to the mesh origin in world space.
        const Vector3 origin{world.m[3][0], world.m[3][1], world.m[3][2]};
        toward = {light.position.x - origin.x, light.position.y - origin.y,
                  light.position.z - origin.z};
    }
    return Normalize(TransformDirection(toward, worldInverse));
}

}  // namespace

LightingSetup PrepareLighting(const MaterialColours& material, const Colour& ambientLight,
                              const LightSource* lights, int lightCount, const Matrix4& world,
                              const Matrix4& view, bool specularEnabled) {
    LightingSetup setup{};
    setup.material = material;
    setup.ambientLight = ambientLight;
    setup.lightCount = std::clamp(lightCount, 0, MaxLights);
    const Matrix4 worldInverse = Inverse(world);
    for (int i = 0; i < setup.lightCount; ++i) {
        setup.lightColour[i] = lights[i].colour;
        setup.towardLight[i] = TowardLightInModelSpace(lights[i], world, worldInverse);
    }
    const Vector3 eyeInWorld = TransformPoint({0.0f, 0.0f, 0.0f}, Inverse(view));
    setup.eye = TransformPoint(eyeInWorld, worldInverse);
    setup.specular = specularEnabled && material.power > 0.0f;
    return setup;
}

void LightVertices(const LightingSetup& setup, const ModelVertex* vertices, std::size_t count,
                   Colour* out) {
    const MaterialColours& material = setup.material;
    const Colour base{material.emissive.r + setup.ambientLight.r * material.ambient.r,
                      material.emissive.g + setup.ambientLight.g * material.ambient.g,
                      material.emissive.b + setup.ambientLight.b * material.ambient.b};
    const Power power = MakePower(material.power);
    for (std::size_t i = 0; i < count; ++i) {
        const ModelVertex& vertex = vertices[i];
        const Vector3 normal = Normalize({vertex.nx, vertex.ny, vertex.nz});
        Vector3 towardEye{};
        if (setup.specular) {
            towardEye =
                Normalize({setup.eye.x - vertex.x, setup.eye.y - vertex.y, setup.eye.z - vertex.z});
        }
        Colour lit = base;
        Colour highlight{0.0f, 0.0f, 0.0f};
        for (int l = 0; l < setup.lightCount; ++l) {
            const Colour& light = setup.lightColour[l];
            const Vector3& toward = setup.towardLight[l];
            const float diffuse = std::max(0.0f, Dot(normal, toward));
            lit.r += diffuse * light.r * material.diffuse.r;
            lit.g += diffuse * light.g * material.diffuse.g;
            lit.b += diffuse * light.b * material.diffuse.b;
            if (setup.specular) {
                const Vector3 halfway = Normalize(
                    {toward.x + towardEye.x, toward.y + towardEye.y, toward.z + towardEye.z});
                const float shine = Raise(std::max(0.0f, Dot(normal, halfway)), power);
                highlight.r += shine * light.r * material.specular.r;
                highlight.g += shine * light.g * material.specular.g;
                highlight.b += shine * light.b * material.specular.b;
            }
        }
        out[i] = {Clamp01(lit.r) + Clamp01(highlight.r), Clamp01(lit.g) + Clamp01(highlight.g),
                  Clamp01(lit.b) + Clamp01(highlight.b)};
    }
}

void FillUnlitColours(std::size_t count, Colour* out) {
    std::fill(out, out + count, Colour{1.0f, 1.0f, 1.0f});
}

}  // namespace aseview::device
