// Record-by-record comparison of two scenes for the tool tests: every field, floats by their bits,
// texts up to their NUL, arrays by presence and length. Failures name the field that differs.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <type_traits>

#include "scene/SceneRecords.h"

namespace scene_compare {

// Declared ahead because the SceneArray template below calls Same on its elements. The record
// types lie outside this namespace, so these overloads must be visible where that template is
// defined.
inline void Same(const MaterialRecord& a, const MaterialRecord& b, const std::string& w);
inline void Same(const GeomObject& a, const GeomObject& b, const std::string& w);

inline uint32_t Bits(float value) {
    // Copying the float's bytes makes the comparison exact: 0.0f and -0.0f differ, and two NaNs
    // with the same bits count as equal.
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

inline void Same(float a, float b, const std::string& where) {
    EXPECT_EQ(Bits(a), Bits(b)) << where << ": " << a << " vs " << b;
}
// Limited to integral types so that float values reach the bitwise overload and arrays reach the
// array overloads.
template <typename T>
requires std::is_integral_v<T>
void Same(T a, T b, const std::string& where) {
    EXPECT_EQ(a, b) << where;
}
template <size_t N> void Same(const char (&a)[N], const char (&b)[N], const std::string& where) {
    // strnlen is bounded by N, so a buffer with no NUL is compared over all N bytes, and bytes
    // after a NUL are ignored.
    EXPECT_EQ(std::string(a, strnlen(a, N)), std::string(b, strnlen(b, N))) << where;
}
// Element failures carry their index, for example "objects[0].tmRow3[1]".
template <typename T, size_t N>
void Same(const T (&a)[N], const T (&b)[N], const std::string& where) {
    for (size_t i = 0; i < N; ++i)
        Same(a[i], b[i], where + "[" + std::to_string(i) + "]");
}

inline void Same(const VertexPosition& a, const VertexPosition& b, const std::string& where) {
    Same(a.x, b.x, where + ".x");
    Same(a.y, b.y, where + ".y");
    Same(a.z, b.z, where + ".z");
}
inline void Same(const MeshFace& a, const MeshFace& b, const std::string& where) {
    // Corners a, b, c come first as 0 to 2, then edge flags ab, bc, ca as 3 to 5. The failure
    // message names only the position.
    const uint16_t left[6] = {a.a, a.b, a.c, a.ab, a.bc, a.ca};
    const uint16_t right[6] = {b.a, b.b, b.c, b.ab, b.bc, b.ca};
    for (int i = 0; i < 6; ++i)
        Same(left[i], right[i], where + " corner/edge " + std::to_string(i));
}
inline void Same(const NormalRecord& a, const NormalRecord& b, const std::string& where) {
    Same(a.index, b.index, where + ".index");
    Same(a.x, b.x, where + ".x");
    Same(a.y, b.y, where + ".y");
    Same(a.z, b.z, where + ".z");
}
inline void Same(const PosKey& a, const PosKey& b, const std::string& where) {
    Same(a.time, b.time, where + ".time");
    Same(a.values, b.values, where + ".values");
    Same(a.lastValue, b.lastValue, where + ".lastValue");
}
inline void Same(const RotKey& a, const RotKey& b, const std::string& where) {
    Same(a.time, b.time, where + ".time");
    Same(a.values, b.values, where + ".values");
}
inline void Same(const ScaleKey& a, const ScaleKey& b, const std::string& where) {
    Same(a.time, b.time, where + ".time");
    Same(a.values, b.values, where + ".values");
    Same(a.lastValue, b.lastValue, where + ".lastValue");
}

template <typename T>
void Same(const SceneArray<T>& a, const SceneArray<T>& b, const std::string& where) {
    // An ASSERT here returns only from this helper, so the caller goes on comparing the remaining
    // fields.
    ASSERT_EQ(a.has_value(), b.has_value()) << where << " present";
    // Both are absent at this point, which counts as equal.
    if (!a) return;
    ASSERT_EQ(a->size(), b->size()) << where << " length";
    for (size_t i = 0; i < a->size(); ++i) {
        Same((*a)[i], (*b)[i], where + "[" + std::to_string(i) + "]");
        if (::testing::Test::HasFailure()) return;  // one differing entry says enough
    }
}

inline void Same(const MaterialRecord& a, const MaterialRecord& b, const std::string& w) {
    // Each field's path extends the caller's prefix, for example "materials[0].diffuse[1]".
    Same(a.index, b.index, w + ".index");
    Same(a.name, b.name, w + ".name");
    Same(a.className, b.className, w + ".className");
    Same(a.ambient, b.ambient, w + ".ambient");
    Same(a.diffuse, b.diffuse, w + ".diffuse");
    Same(a.specular, b.specular, w + ".specular");
    Same(a.shine, b.shine, w + ".shine");
    Same(a.shineStrength, b.shineStrength, w + ".shineStrength");
    Same(a.transparency, b.transparency, w + ".transparency");
    Same(a.wireSize, b.wireSize, w + ".wireSize");
    Same(a.shading, b.shading, w + ".shading");
    Same(a.xpFalloff, b.xpFalloff, w + ".xpFalloff");
    Same(a.selfIllum, b.selfIllum, w + ".selfIllum");
    Same(a.falloff, b.falloff, w + ".falloff");
    Same(a.soften, b.soften, w + ".soften");
    Same(a.xpType, b.xpType, w + ".xpType");
}

// Every field except wireframeColor, which the writer does not carry.
inline void Same(const GeomObject& a, const GeomObject& b, const std::string& w) {
    // Fields follow the reader's order: node and transform, mesh lists, properties, animation,
    // then the trailer's material reference.
    Same(a.nodeName, b.nodeName, w + ".nodeName");
    Same(a.tmNodeName, b.tmNodeName, w + ".tmNodeName");
    Same(a.inheritPos, b.inheritPos, w + ".inheritPos");
    Same(a.inheritRot, b.inheritRot, w + ".inheritRot");
    Same(a.inheritScl, b.inheritScl, w + ".inheritScl");
    Same(a.tmRow0, b.tmRow0, w + ".tmRow0");
    Same(a.tmRow1, b.tmRow1, w + ".tmRow1");
    Same(a.tmRow2, b.tmRow2, w + ".tmRow2");
    Same(a.tmRow3, b.tmRow3, w + ".tmRow3");
    Same(a.tmPos, b.tmPos, w + ".tmPos");
    Same(a.tmRotAxis, b.tmRotAxis, w + ".tmRotAxis");
    Same(a.tmRotAngle, b.tmRotAngle, w + ".tmRotAngle");
    Same(a.tmScale, b.tmScale, w + ".tmScale");
    Same(a.tmScaleAxis, b.tmScaleAxis, w + ".tmScaleAxis");
    Same(a.tmScaleAxisAng, b.tmScaleAxisAng, w + ".tmScaleAxisAng");
    Same(a.timeValue, b.timeValue, w + ".timeValue");
    Same(a.numVertex, b.numVertex, w + ".numVertex");
    Same(a.numFaces, b.numFaces, w + ".numFaces");
    Same(a.vertices, b.vertices, w + ".vertices");
    Same(a.faces, b.faces, w + ".faces");
    Same(a.numTVertex, b.numTVertex, w + ".numTVertex");
    Same(a.numCVertex, b.numCVertex, w + ".numCVertex");
    Same(a.faceNormals, b.faceNormals, w + ".faceNormals");
    Same(a.vertexNormals, b.vertexNormals, w + ".vertexNormals");
    Same(a.motionBlur, b.motionBlur, w + ".motionBlur");
    Same(a.castShadow, b.castShadow, w + ".castShadow");
    Same(a.recvShadow, b.recvShadow, w + ".recvShadow");
    Same(a.animNodeName, b.animNodeName, w + ".animNodeName");
    Same(a.posKeys, b.posKeys, w + ".posKeys");
    Same(a.rotKeys, b.rotKeys, w + ".rotKeys");
    Same(a.scaleKeys, b.scaleKeys, w + ".scaleKeys");
    Same(a.materialRef, b.materialRef, w + ".materialRef");
}

}  // namespace scene_compare

// Expects `actual` to hold the same records as `expected`, field by field.
inline void ExpectSameScene(const Scene& expected, const Scene& actual) {
    using scene_compare::Same;
    // Header first, then scene info, then the material list and its records.
    Same(expected.header.version, actual.header.version, "header.version");
    Same(expected.header.comment, actual.header.comment, "header.comment");
    const SceneInfo &e = expected.sceneInfo, &a = actual.sceneInfo;
    Same(e.fileName, a.fileName, "sceneInfo.fileName");
    Same(e.firstFrame, a.firstFrame, "sceneInfo.firstFrame");
    Same(e.lastFrame, a.lastFrame, "sceneInfo.lastFrame");
    Same(e.frameSpeed, a.frameSpeed, "sceneInfo.frameSpeed");
    Same(e.ticksPerFrame, a.ticksPerFrame, "sceneInfo.ticksPerFrame");
    Same(e.background, a.background, "sceneInfo.background");
    Same(e.ambient, a.ambient, "sceneInfo.ambient");
    Same(expected.materialList.count, actual.materialList.count, "materialList.count");
    Same(expected.materialList.materials, actual.materialList.materials, "materials");
    // The counts must match before the loop, which indexes both object vectors by
    // expected.objectCount rather than by vector size.
    ASSERT_EQ(expected.objectCount, actual.objectCount);
    for (int32_t i = 0; i < expected.objectCount; ++i) {
        Same(expected.objects[static_cast<size_t>(i)], actual.objects[static_cast<size_t>(i)],
             "objects[" + std::to_string(i) + "]");
    }
}
