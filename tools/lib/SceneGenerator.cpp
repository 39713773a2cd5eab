// Procedural scenes: shapes built from grid patches and fans, wound outward, with smooth normals.
// Faces are ordered so that the viewer's pairing of indices into lines draws the mesh's grid.
#include "tools/lib/SceneGenerator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "fit/MeshNormals.h"
#include "fit/SceneWriter.h"

namespace {

constexpr float Pi = 3.14159265358979f;
constexpr size_t MaxCount = 65535;  // the 16-bit vertex and face counts

using Vec3 = std::array<float, 3>;

Vec3 Sub(const Vec3& p, const Vec3& q) {
    return {p[0] - q[0], p[1] - q[1], p[2] - q[2]};
}
Vec3 Cross(const Vec3& p, const Vec3& q) {
    return {p[1] * q[2] - p[2] * q[1], p[2] * q[0] - p[0] * q[2], p[0] * q[1] - p[1] * q[0]};
}
float Dot(const Vec3& p, const Vec3& q) {
    return p[0] * q[0] + p[1] * q[1] + p[2] * q[2];
}
Vec3 Scale(const Vec3& p, float s) {
    return {p[0] * s, p[1] * s, p[2] * s};
}
Vec3 Add(const Vec3& p, const Vec3& q) {
    return {p[0] + q[0], p[1] + q[1], p[2] + q[2]};
}
Vec3 Normalized(const Vec3& p) {
    float length = std::sqrt(Dot(p, p));
    return length > 0 ? Scale(p, 1.0f / length) : Vec3{0, 0, 0};
}

struct Mesh {
    std::vector<Vec3> positions;
    std::vector<std::array<uint16_t, 3>> faces;

    uint16_t Add(const Vec3& p) {
        positions.push_back(p);
        return static_cast<uint16_t>(positions.size() - 1);
    }
};

// A point on a surface, with a point inside the solid near it that tells which way is out.
struct SurfacePoint {
    Vec3 position;
    Vec3 inside;
};
using Surface = std::function<SurfacePoint(float u, float v)>;

// Which way a patch's triangles face compared with "outward"; positive when they face out.
float Outwardness(const Surface& surface, int nu, int nv) {
    float sum = 0;
    for (int j = 0; j < nv; ++j) {
        for (int i = 0; i < nu; ++i) {
            float u = (static_cast<float>(i) + 0.5f) / static_cast<float>(nu);
            float v = (static_cast<float>(j) + 0.5f) / static_cast<float>(nv);
            float du = 0.25f / static_cast<float>(nu), dv = 0.25f / static_cast<float>(nv);
            SurfacePoint p = surface(u, v);
            Vec3 n = Cross(Sub(surface(u + du, v).position, surface(u - du, v).position),
                           Sub(surface(u, v + dv).position, surface(u, v - dv).position));
            sum += Dot(n, Sub(p.position, p.inside));
        }
    }
    return sum;
}

// Adds an nu x nv grid of quads, each as the faces (p00, p10, p01) and (p01, p10, p11): taken
// in pairs, their indices draw the bottom and right edge of every quad. A wrapped direction
// reuses its first column or row in place of the last. Returns the grid's vertex indices.
std::vector<uint16_t> AddGrid(Mesh& mesh, const Surface& surface, int nu, int nv, bool wrapU,
                              bool wrapV) {
    bool mirror = Outwardness(surface, nu, nv) < 0;
    int columns = wrapU ? nu : nu + 1, rows = wrapV ? nv : nv + 1;
    std::vector<uint16_t> index(static_cast<size_t>(columns) * static_cast<size_t>(rows));
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            float u = static_cast<float>(mirror ? nu - i : i) / static_cast<float>(nu);
            float v = nv > 0 ? static_cast<float>(j) / static_cast<float>(nv) : 0.0f;
            index[static_cast<size_t>(j) * static_cast<size_t>(columns) + static_cast<size_t>(i)] =
                mesh.Add(surface(u, v).position);
        }
    }
    auto at = [&](int i, int j) {
        return index[static_cast<size_t>(j % rows) * static_cast<size_t>(columns) +
                     static_cast<size_t>(i % columns)];
    };
    for (int j = 0; j < nv; ++j) {
        for (int i = 0; i < nu; ++i) {
            mesh.faces.push_back({at(i, j), at(i + 1, j), at(i, j + 1)});
            mesh.faces.push_back({at(i, j + 1), at(i + 1, j), at(i + 1, j + 1)});
        }
    }
    return index;
}

// Closes a ring of vertices with faces (tip, ring[i], ring[i + 1]) wound away from `inside`:
// in pairs they draw every spoke and every other ring edge.
void AddFan(Mesh& mesh, std::vector<uint16_t> ring, const Vec3& tip, const Vec3& inside) {
    const Vec3 &p0 = mesh.positions[ring[0]], &p1 = mesh.positions[ring[1 % ring.size()]];
    if (Dot(Cross(Sub(p0, tip), Sub(p1, tip)), Sub(tip, inside)) < 0) {
        std::reverse(ring.begin(), ring.end());
    }
    uint16_t centre = mesh.Add(tip);
    for (size_t i = 0; i < ring.size(); ++i) {
        mesh.faces.push_back({centre, ring[i], ring[(i + 1) % ring.size()]});
    }
}

std::vector<uint16_t> Row(const std::vector<uint16_t>& grid, int columns, int row) {
    auto first = grid.begin() + static_cast<std::ptrdiff_t>(row) * columns;
    return {first, first + columns};
}

Vec3 OnCircle(float radius, float angle, float z) {
    return {radius * std::cos(angle), radius * std::sin(angle), z};
}

Mesh Sphere(int detail) {
    int rings = std::max(2, detail), segments = std::max(4, 2 * detail);
    Mesh mesh;
    // Rows from just below the north pole to just above the south pole; poles close with fans.
    Surface band = [&](float u, float v) {
        float polar = Pi * (1 + v * static_cast<float>(rings - 2)) / static_cast<float>(rings);
        return SurfacePoint{OnCircle(std::sin(polar), 2 * Pi * u, std::cos(polar)), {0, 0, 0}};
    };
    std::vector<uint16_t> grid = AddGrid(mesh, band, segments, rings - 2, true, false);
    AddFan(mesh, Row(grid, segments, 0), {0, 0, 1}, {0, 0, 0});
    AddFan(mesh, Row(grid, segments, rings - 2), {0, 0, -1}, {0, 0, 0});
    return mesh;
}

Mesh Torus(int detail) {
    constexpr float major = 0.7f, minor = 0.3f;
    Surface tube = [](float u, float v) {
        Vec3 centre = OnCircle(major, 2 * Pi * u, 0);
        Vec3 out = Scale(OnCircle(1, 2 * Pi * u, 0), minor * std::cos(2 * Pi * v));
        out[2] = minor * std::sin(2 * Pi * v);
        return SurfacePoint{Add(centre, out), centre};
    };
    Mesh mesh;
    AddGrid(mesh, tube, 3 * std::max(2, detail), std::max(3, detail), true, true);
    return mesh;
}

Mesh Cube(int detail) {
    const float half = 1.0f / std::sqrt(3.0f);
    int n = std::max(1, detail);
    Mesh mesh;
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            Surface face = [=](float u, float v) {
                Vec3 p{};
                p[static_cast<size_t>(axis)] = side * half;
                p[static_cast<size_t>((axis + 1) % 3)] = (2 * u - 1) * half;
                p[static_cast<size_t>((axis + 2) % 3)] = (2 * v - 1) * half;
                return SurfacePoint{p, {0, 0, 0}};
            };
            AddGrid(mesh, face, n, n, false, false);
        }
    }
    return mesh;
}

Mesh Cylinder(int detail) {
    const float radius = std::sqrt(0.5f), half = std::sqrt(0.5f);
    int segments = std::max(4, 2 * detail), levels = std::max(1, detail);
    Surface side = [=](float u, float v) {
        float z = (2 * v - 1) * half;
        return SurfacePoint{OnCircle(radius, 2 * Pi * u, z), {0, 0, z}};
    };
    Mesh mesh;
    AddGrid(mesh, side, segments, levels, true, false);
    for (float z : {-half, half}) {
        // Caps get their own ring, so their normals stay flat.
        std::vector<uint16_t> ring;
        for (int i = 0; i < segments; ++i) {
            float angle = 2 * Pi * static_cast<float>(i) / static_cast<float>(segments);
            ring.push_back(mesh.Add(OnCircle(radius, angle, z)));
        }
        AddFan(mesh, ring, {0, 0, z}, {0, 0, 0});
    }
    return mesh;
}

Mesh Cone(int detail) {
    constexpr float radius = 0.7f, half = 0.7f;
    int segments = std::max(4, 2 * detail), levels = std::max(1, detail - 1);
    // The side runs from the base up to one level below the apex, which closes it as a fan.
    Surface side = [=](float u, float v) {
        float t = v * static_cast<float>(levels) / static_cast<float>(levels + 1);
        return SurfacePoint{OnCircle(radius * (1 - t), 2 * Pi * u, (2 * t - 1) * half),
                            {0, 0, -half / 2}};
    };
    Mesh mesh;
    std::vector<uint16_t> grid = AddGrid(mesh, side, segments, levels, true, false);
    AddFan(mesh, Row(grid, segments, levels), {0, 0, half}, {0, 0, 0});
    std::vector<uint16_t> base;
    base.reserve(static_cast<size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        base.push_back(mesh.Add(OnCircle(
            radius, 2 * Pi * static_cast<float>(i) / static_cast<float>(segments), -half)));
    }
    AddFan(mesh, base, {0, 0, -half}, {0, 0, 0});
    return mesh;
}

// A trefoil knot: a tube around the curve that winds twice round the axis and three times
// through the hole.
Mesh Knot(int detail) {
    constexpr float tubeRadius = 0.16f;
    auto curve = [](float t) {
        float a = 2 * Pi * t;
        float r = 0.52f + 0.25f * std::cos(3 * a);
        return Vec3{r * std::cos(2 * a), r * std::sin(2 * a), 0.25f * std::sin(3 * a)};
    };
    Surface tube = [&](float u, float v) {
        constexpr float step = 1e-3f;
        Vec3 centre = curve(u);
        Vec3 tangent = Normalized(Sub(curve(u + step), curve(u - step)));
        Vec3 bend = Sub(Add(curve(u + step), curve(u - step)), Scale(centre, 2));
        Vec3 normal = Normalized(Sub(bend, Scale(tangent, Dot(bend, tangent))));
        Vec3 binormal = Cross(tangent, normal);
        float angle = 2 * Pi * v;
        Vec3 offset = Add(Scale(normal, std::cos(angle)), Scale(binormal, std::sin(angle)));
        return SurfacePoint{Add(centre, Scale(offset, tubeRadius)), centre};
    };
    Mesh mesh;
    AddGrid(mesh, tube, 8 * std::max(2, detail), std::max(3, detail), true, true);
    return mesh;
}

// Shapes are built around the z axis, which the viewer's camera looks along. Tilting them 50
// degrees about x and 25 about y shows their depth and turns their front towards the light above.
void Tilt(Mesh& mesh) {
    const float ax = 50 * Pi / 180, ay = 25 * Pi / 180;
    const float cx = std::cos(ax), sx = std::sin(ax), cy = std::cos(ay), sy = std::sin(ay);
    for (Vec3& p : mesh.positions) {
        float y = p[1] * cx - p[2] * sx, z = p[1] * sx + p[2] * cx;
        float x = p[0] * cy + z * sy;
        p = {x, y, z * cy - p[0] * sy};
    }
}

Mesh BuildShape(ShapeKind shape, int detail) {
    switch (shape) {
    case ShapeKind::Sphere:
        return Sphere(detail);
    case ShapeKind::Torus:
        return Torus(detail);
    case ShapeKind::Cube:
        return Cube(detail);
    case ShapeKind::Cylinder:
        return Cylinder(detail);
    case ShapeKind::Cone:
        return Cone(detail);
    case ShapeKind::Knot:
        return Knot(detail);
    }
    return Sphere(detail);
}

// Faces a shape has at a detail, from the counts its builder uses.
size_t FaceCount(ShapeKind shape, int detail) {
    size_t d = static_cast<size_t>(std::max(1, detail));
    size_t segments = std::max<size_t>(4, 2 * d);
    switch (shape) {
    case ShapeKind::Sphere:
        return 2 * segments * (std::max<size_t>(2, d) - 1);
    case ShapeKind::Torus:
        return 6 * std::max<size_t>(2, d) * std::max<size_t>(3, d);
    case ShapeKind::Cube:
        return 12 * d * d;
    case ShapeKind::Cylinder:
        return 2 * segments * d + 2 * segments;
    case ShapeKind::Cone:
        return 2 * segments * std::max<size_t>(1, d - 1) + 2 * segments;
    case ShapeKind::Knot:
        return 16 * std::max<size_t>(2, d) * std::max<size_t>(3, d);
    }
    return 0;
}

// Values on a 1/10000 grid print short and read back exactly.
float Rounded(float value) {
    return std::round(value * 10000.0f) / 10000.0f;
}

void CopyText(char* field, size_t capacity, const char* text) {
    std::snprintf(field, capacity, "%s", text);
}

void SetIdentityTransform(GeomObject& o, const float centre[3]) {
    o.tmRow0[0] = o.tmRow1[1] = o.tmRow2[2] = 1;
    for (int k = 0; k < 3; ++k)
        o.tmRow3[k] = o.tmPos[k] = Rounded(centre[k]);
    o.tmScale[0] = o.tmScale[1] = o.tmScale[2] = 1;
}

// A small deterministic generator (xorshift), so a seed always gives the same scene.
struct Random {
    uint32_t state;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state >> 8) / 16777216.0f;
    }
};

MaterialRecord MakeMaterial(int position, Random& random) {
    // Distinct hues around the colour wheel, slightly varied by the seed.
    static constexpr float palette[][3] = {{0.85f, 0.25f, 0.20f}, {0.20f, 0.45f, 0.85f},
                                           {0.95f, 0.70f, 0.15f}, {0.25f, 0.70f, 0.35f},
                                           {0.60f, 0.30f, 0.75f}, {0.15f, 0.70f, 0.75f}};
    const float* base = palette[static_cast<size_t>(position) % std::size(palette)];
    MaterialRecord m{};
    m.index = static_cast<int16_t>(position);
    char name[64];
    std::snprintf(name, sizeof name, "\"Material_%d\"", position + 1);
    CopyText(m.name, sizeof m.name, name);
    CopyText(m.className, sizeof m.className, "\"Standard\"");
    for (int k = 0; k < 3; ++k) {
        float jitter = (random.Next() - 0.5f) * 0.1f;
        m.diffuse[k] = std::round(std::clamp(base[k] + jitter, 0.0f, 1.0f) * 100) / 100;
        m.ambient[k] = std::round(m.diffuse[k] * 20) / 100;
        m.specular[k] = 0.6f;
    }
    m.shine = 0.25f;
    m.shineStrength = 0.6f;
    m.wireSize = 1.0f;
    CopyText(m.shading, sizeof m.shading, "Blinn");
    CopyText(m.falloff, sizeof m.falloff, "In");
    CopyText(m.xpType, sizeof m.xpType, "Filter");
    return m;
}

void AddAnimation(GeomObject& o, int keys, Random& random) {
    keys = std::max(1, keys);
    o.posKeys.emplace();
    o.rotKeys.emplace();
    o.scaleKeys.emplace();
    for (int k = 0; k < keys; ++k) {
        int32_t time = k * 160 * 10;  // ten frames of 160 ticks apart
        PosKey pos{time, {}, 0};
        for (int i = 0; i < 3; ++i)
            pos.values[i] = o.tmPos[i] + (random.Next() - 0.5f) * 4;
        RotKey rot{time, {0, 0, 1, static_cast<float>(k) * 0.3f, 0, 0, 0, 0, 0}};
        ScaleKey scale{time, {1, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}, 0};
        o.posKeys->push_back(pos);
        o.rotKeys->push_back(rot);
        o.scaleKeys->push_back(scale);
    }
}

// Where object i of n stands and how large it is. The viewer turns object i by the same small
// rotation about the origin every frame (about x for object 0, x and y for 1, x and z for 2, all
// three from 3 on); a point on that rotation's axis never moves. So objects 0 to 3 stand on their
// own axes and spin in place, and the last of up to five objects stands at the origin.
void Place(int i, int n, float radius, float centre[3], float& size) {
    static constexpr float axes[4][3] = {{-1.0f, 0.0f, 0.0f},
                                         {0.7071f, -0.7071f, -0.0062f},
                                         {0.7071f, -0.0062f, -0.7071f},
                                         {-0.5807f, 0.5706f, -0.5807f}};
    centre[0] = centre[1] = centre[2] = 0;
    if (n == 1) {
        size = radius;
        return;
    }
    if (i == n - 1 && n <= 5) {
        size = 0.4f * radius;
        return;
    }
    // Neighbouring axes lie at least 0.91 x distance apart, so objects of this size never meet.
    const float distance = 0.71f * radius;
    for (int k = 0; k < 3; ++k)
        centre[k] = axes[i % 4][k] * distance;
    size = 0.28f * radius;
}

void NameObject(GeomObject& o, ShapeKind shape, int number) {
    char name[64];
    std::snprintf(name, sizeof name, "\"%s%02d\"", ShapeName(shape), number);
    CopyText(o.nodeName, sizeof o.nodeName, name);
    CopyText(o.tmNodeName, sizeof o.tmNodeName, name);
    if (o.posKeys) CopyText(o.animNodeName, sizeof o.animNodeName, name);
}

}  // namespace

GeomObject GenerateObject(ShapeKind shape, const float centre[3], float size, int detail) {
    detail = std::max(1, detail);
    while (detail > 1 && FaceCount(shape, detail) > MaxCount)
        --detail;
    Mesh mesh = BuildShape(shape, detail);
    Tilt(mesh);

    GeomObject o{};
    SetIdentityTransform(o, centre);
    o.numVertex = static_cast<uint16_t>(mesh.positions.size());
    o.numFaces = static_cast<uint16_t>(mesh.faces.size());
    o.vertices.emplace();
    o.vertices->reserve(mesh.positions.size());
    for (const Vec3& p : mesh.positions) {
        o.vertices->push_back({Rounded(centre[0] + p[0] * size), Rounded(centre[1] + p[1] * size),
                               Rounded(centre[2] + p[2] * size)});
    }
    o.faces.emplace();
    o.faces->reserve(mesh.faces.size());
    for (const auto& f : mesh.faces)
        o.faces->push_back({f[0], f[1], f[2], 1, 1, 1});
    ComputeNormals(o);
    for (NormalRecord& n : *o.faceNormals)
        n = {n.index, Rounded(n.x), Rounded(n.y), Rounded(n.z)};
    for (NormalRecord& n : *o.vertexNormals) {
        n = {n.index, Rounded(n.x), Rounded(n.y), Rounded(n.z)};
    }
    o.castShadow = 1;
    o.recvShadow = 1;
    return o;
}

Scene GenerateScene(const GeneratorOptions& options) {
    std::vector<ShapeKind> shapes = options.shapes;
    if (shapes.empty()) shapes.push_back(ShapeKind::Sphere);
    int count = options.objectCount > 0 ? options.objectCount : static_cast<int>(shapes.size());
    Random random{options.seed ? options.seed : 1};

    Scene scene{};
    scene.header.version = 200;
    CopyText(scene.header.comment, sizeof scene.header.comment, "\"asegen\"");
    CopyText(scene.sceneInfo.fileName, sizeof scene.sceneInfo.fileName, "\"generated.max\"");
    scene.sceneInfo.lastFrame = 100;
    scene.sceneInfo.frameSpeed = 30;
    scene.sceneInfo.ticksPerFrame = 160;
    for (float& a : scene.sceneInfo.ambient)
        a = 0.1f;

    size_t bytes = 0;
    std::string scratch;
    for (int i = 0; i < count; ++i) {
        ShapeKind shape = shapes[static_cast<size_t>(i) % shapes.size()];
        float centre[3], size;
        Place(i, std::min(count, 5), options.sceneRadius, centre, size);
        GeomObject o = GenerateObject(shape, centre, size, options.detail);
        if (options.animate) AddAnimation(o, options.animationKeys, random);
        NameObject(o, shape, i + 1);
        o.materialRef = static_cast<int16_t>(i);
        if (options.targetBytes) {
            scratch.clear();
            WriteGeomObject(o, scratch);
            bytes += scratch.size();
        }
        scene.objects.push_back(std::move(o));
    }
    // Repeat the objects in turn until the file is large enough.
    for (size_t next = 0; bytes < options.targetBytes && !scene.objects.empty(); ++next) {
        GeomObject copy = scene.objects[next % static_cast<size_t>(count)];
        int number = static_cast<int>(scene.objects.size()) + 1;
        NameObject(copy, shapes[next % static_cast<size_t>(count) % shapes.size()], number);
        copy.materialRef = static_cast<int16_t>(number - 1);
        scratch.clear();
        WriteGeomObject(copy, scratch);
        bytes += scratch.size();
        scene.objects.push_back(std::move(copy));
    }
    scene.objectCount = static_cast<int32_t>(scene.objects.size());

    // One material per object, so the viewer (which hands out materials by position) colours
    // each object by its own.
    size_t materials = std::min(scene.objects.size(), MaxCount);
    scene.materialList.count = static_cast<uint16_t>(materials);
    scene.materialList.materials.emplace();
    for (size_t i = 0; i < materials; ++i) {
        scene.materialList.materials->push_back(MakeMaterial(static_cast<int>(i), random));
    }
    return scene;
}

GeneratorOptions DemoSceneOptions() {
    GeneratorOptions options;
    options.shapes = {ShapeKind::Torus, ShapeKind::Sphere, ShapeKind::Cube, ShapeKind::Cone,
                      ShapeKind::Knot};
    options.detail = 12;  // the knot in the middle, the largest, has 2304 faces
    options.seed = 7;
    return options;
}

std::optional<ShapeKind> ShapeFromName(std::string_view name) {
    for (ShapeKind shape : {ShapeKind::Sphere, ShapeKind::Torus, ShapeKind::Cube,
                            ShapeKind::Cylinder, ShapeKind::Cone, ShapeKind::Knot}) {
        if (name == ShapeName(shape)) return shape;
    }
    return std::nullopt;
}

const char* ShapeName(ShapeKind shape) {
    switch (shape) {
    case ShapeKind::Sphere:
        return "sphere";
    case ShapeKind::Torus:
        return "torus";
    case ShapeKind::Cube:
        return "cube";
    case ShapeKind::Cylinder:
        return "cylinder";
    case ShapeKind::Cone:
        return "cone";
    case ShapeKind::Knot:
        return "knot";
    }
    return "shape";
}
