// Lighting stage: emissive + ambient + diffuse N.L per light, and a Blinn highlight (N.H)^power
// with a local viewer. Normals are normalised first, with zero-length normals left unlit.
#include "platform/device/Lighting.h"

#include "platform/device/WideVectors.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace aseview::device {
namespace {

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

namespace {

// 1 / |v|, or 0 for a vector without length (or not a number): such a vector lights nothing.
// Both sides are computed and one selected, so the loops using this stay branch-free.
inline float InverseLength(float x, float y, float z) {
    const float squared = x * x + y * y + z * z;
    const bool usable = squared >= std::numeric_limits<float>::min();
    const float inverse = 1.0f / std::sqrt(usable ? squared : 1.0f);
    return usable ? inverse : 0.0f;
}

// N.L for every vertex, and N.H when highlights are on. Kept free of calls and of branches
// other than selects, so that the compiler can run it several vertices at a time.
template <bool Highlights>
ASEVIEW_WIDE_VECTORS void MeasureAnglesOf(const Vector3& eye, const Vector3& toward,
                                          const ModelVertex* vertices, std::size_t count,
                                          float* __restrict facing, float* __restrict shine) {
    for (std::size_t i = 0; i < count; ++i) {
        const ModelVertex& v = vertices[i];
        const float inverseNormal = InverseLength(v.nx, v.ny, v.nz);
        facing[i] =
            std::max(0.0f, (v.nx * toward.x + v.ny * toward.y + v.nz * toward.z) * inverseNormal);
        if constexpr (Highlights) {
            const float ex = eye.x - v.x, ey = eye.y - v.y, ez = eye.z - v.z;
            const float inverseEye = InverseLength(ex, ey, ez);
            const float hx = toward.x + ex * inverseEye, hy = toward.y + ey * inverseEye,
                        hz = toward.z + ez * inverseEye;
            const float inverseHalfway = InverseLength(hx, hy, hz);
            shine[i] = std::max(0.0f, (v.nx * hx + v.ny * hy + v.nz * hz) * inverseNormal *
                                          inverseHalfway);
        }
    }
}

void MeasureAngles(const LightingSetup& setup, const Vector3& toward, const ModelVertex* vertices,
                   std::size_t count, float* facing, float* shine) {
    if (setup.specular) {
        MeasureAnglesOf<true>(setup.eye, toward, vertices, count, facing, shine);
    } else {
        MeasureAnglesOf<false>(setup.eye, toward, vertices, count, facing, shine);
    }
}

// values[i] ^ power for every i, by squaring a whole array at a time for whole powers.
ASEVIEW_WIDE_VECTORS void RaiseAll(const Power& power, std::size_t count, float* __restrict values,
                                   float* __restrict square) {
    if (power.whole == 0) {
        for (std::size_t i = 0; i < count; ++i)
            values[i] = std::pow(values[i], power.exponent);
        return;
    }
    std::copy(values, values + count, square);
    std::fill(values, values + count, 1.0f);
    for (unsigned bits = power.whole; bits != 0; bits >>= 1) {
        if (bits & 1u) {
            for (std::size_t i = 0; i < count; ++i)
                values[i] *= square[i];
        }
        if (bits > 1) {
            for (std::size_t i = 0; i < count; ++i)
                square[i] *= square[i];
        }
    }
}

// v clamped to 0..1, not-a-number to 0: the clamp of the general loops, one channel at a time.
inline float Clamp01(float v) {
    v = v > 0.0f ? v : 0.0f;
    return v < 1.0f ? v : 1.0f;
}

// One light, the usual case: the sums and clamps of the general loops in one pass, a channel
// at a time, so the compiler runs several vertices per instruction and no sums are stored.
// Every value is computed as there (the highlight also starts from zero), so the colours match.
template <bool Highlights>
ASEVIEW_WIDE_VECTORS void LightByOne(const Float4& base, const Float4& diffuse,
                                     const Float4& specular, const float* __restrict facing,
                                     const float* __restrict shine, std::size_t count,
                                     Colour* __restrict out) {
    for (std::size_t i = 0; i < count; ++i) {
        const auto channel = [&](int c) {
            const float lit = Clamp01(base[c] + facing[i] * diffuse[c]);
            if constexpr (!Highlights) return lit;
            return lit + Clamp01(0.0f + shine[i] * specular[c]);
        };
        out[i] = {channel(0), channel(1), channel(2)};
    }
}

}  // namespace

ASEVIEW_WIDE_VECTORS void LightVertices(const LightingSetup& setup, const ModelVertex* vertices,
                                        std::size_t count, Colour* out, LightingScratch& scratch) {
    count = std::min(count, scratch.facing.size());
    const MaterialColours& m = setup.material;
    const Colour& ambient = setup.ambientLight;
    // The colours run as four-lane values, one vertex at a time across its channels.
    const Float4 base = {m.emissive.r + ambient.r * m.ambient.r,
                         m.emissive.g + ambient.g * m.ambient.g,
                         m.emissive.b + ambient.b * m.ambient.b, 0.0f};
    Float4* __restrict lit = scratch.lit.data();
    Float4* __restrict highlight = scratch.highlight.data();
    const Power power = MakePower(m.power);
    float* __restrict facing = scratch.facing.data();
    float* __restrict shine = scratch.shine.data();
    if (setup.lightCount == 0) std::fill(lit, lit + count, base);
    if (setup.lightCount == 1) {
        const Colour& light = setup.lightColour[0];
        MeasureAngles(setup, setup.towardLight[0], vertices, count, facing, shine);
        const Float4 diffuse = {light.r * m.diffuse.r, light.g * m.diffuse.g, light.b * m.diffuse.b,
                                0.0f};
        const Float4 specular = {light.r * m.specular.r, light.g * m.specular.g,
                                 light.b * m.specular.b, 0.0f};
        if (setup.specular) {
            RaiseAll(power, count, shine, scratch.square.data());
            LightByOne<true>(base, diffuse, specular, facing, shine, count, out);
        } else {
            LightByOne<false>(base, diffuse, specular, facing, shine, count, out);
        }
        return;
    }
    for (int l = 0; l < setup.lightCount; ++l) {
        const Colour& light = setup.lightColour[l];
        MeasureAngles(setup, setup.towardLight[l], vertices, count, facing, shine);
        const Float4 diffuse = {light.r * m.diffuse.r, light.g * m.diffuse.g, light.b * m.diffuse.b,
                                0.0f};
        // The first light starts the sums, so no separate pass has to clear them.
        const bool first = l == 0;
        for (std::size_t i = 0; i < count; ++i) {
            lit[i] = (first ? base : lit[i]) + facing[i] * diffuse;
        }
        if (!setup.specular) continue;
        RaiseAll(power, count, shine, scratch.square.data());
        const Float4 specular = {light.r * m.specular.r, light.g * m.specular.g,
                                 light.b * m.specular.b, 0.0f};
        for (std::size_t i = 0; i < count; ++i) {
            highlight[i] =
                (first ? Float4{0.0f, 0.0f, 0.0f, 0.0f} : highlight[i]) + shine[i] * specular;
        }
    }
    // Each part clamped to 0..1 on its own; a channel that is not a number clamps to 0.
    const Float4 zero = {0.0f, 0.0f, 0.0f, 0.0f};
    const Float4 one = {1.0f, 1.0f, 1.0f, 1.0f};
    const auto clamp = [&](Float4 v) {
        v = v > zero ? v : zero;
        return v < one ? v : one;
    };
    if (setup.specular && setup.lightCount > 0) {
        for (std::size_t i = 0; i < count; ++i) {
            const Float4 sum = clamp(lit[i]) + clamp(highlight[i]);
            out[i] = {sum[0], sum[1], sum[2]};
        }
    } else {
        for (std::size_t i = 0; i < count; ++i) {
            const Float4 sum = clamp(lit[i]);
            out[i] = {sum[0], sum[1], sum[2]};
        }
    }
}

void FillUnlitColours(std::size_t count, Colour* out) {
    std::fill(out, out + count, Colour{1.0f, 1.0f, 1.0f});
}

}  // namespace aseview::device
