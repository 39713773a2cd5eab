// Builds scenes from procedural shapes: one material and one object per shape, smooth vertex
// normals, optional key animation. The same options and seed always give the same scene.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "scene/SceneRecords.h"

enum class ShapeKind { Sphere, Torus, Cube, Cylinder, Cone, Knot };

struct GeneratorOptions {
    std::vector<ShapeKind> shapes{ShapeKind::Sphere};  // used in turn, one per object
    int objectCount = 0;                               // 0: one object per entry of `shapes`
    int detail = 12;            // segments along a shape's short way round; at least 1
    bool animate = false;       // give each object a "*TM_ANIMATION" block
    int animationKeys = 4;      // keys per controller when animating
    uint32_t seed = 1;          // varies the colours and the animation keys
    float sceneRadius = 40.0f;  // objects are placed and sized to stay within this radius
    // When nonzero: repeat the objects until the written file reaches about this many bytes
    // (objects beyond the viewer's render limits; the reader has none). objectCount is then
    // the least number of objects.
    uint64_t targetBytes = 0;
};

// The scene: objects 0 to 3 stand on the axes the viewer turns them about (so they spin in
// place), the last of up to five at the origin; one material per object, materialRef its position.
Scene GenerateScene(const GeneratorOptions& options);

// One object of the given shape within `size` (the radius of its bounding sphere) around
// `centre`, tilted towards the viewer's camera and light, every vertex named by a face. Faces
// stay within 65535 (the 16-bit counts): a larger detail is lowered to fit.
GeomObject GenerateObject(ShapeKind shape, const float centre[3], float size, int detail);

// The default scene the viewer shows: five shapes within the render limits, filling the view.
GeneratorOptions DemoSceneOptions();

// "sphere", "torus", "cube", "cylinder", "cone", "knot"; nothing for any other name.
std::optional<ShapeKind> ShapeFromName(std::string_view name);
const char* ShapeName(ShapeKind shape);
