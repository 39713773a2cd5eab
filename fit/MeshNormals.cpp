// Face and smooth vertex normals: cross products of face edges, summed per shared vertex.
// Every index is checked against the object's arrays before use.
#include "fit/MeshNormals.h"

#include <array>
#include <cmath>
#include <vector>

namespace {

using Vec3 = std::array<double, 3>;

// !(length > 0) also catches a not-a-number length; both that case and an infinite length give the
// zero vector.
Vec3 Normalized(const Vec3& v) {
    double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (!(length > 0) || !std::isfinite(length)) return {0, 0, 0};
    return {v[0] / length, v[1] / length, v[2] / length};
}

// The cross product of two sides: the face's normal, its length twice the face's area; zero
// for a face whose cross product is not finite.
Vec3 AreaNormal(const VertexPosition& p, const VertexPosition& q, const VertexPosition& r) {
    // The sides are subtracted in double, so close float coordinates keep their difference.
    Vec3 e1{double(q.x) - p.x, double(q.y) - p.y, double(q.z) - p.z};
    Vec3 e2{double(r.x) - p.x, double(r.y) - p.y, double(r.z) - p.z};
    // The sides follow p, q, r. For example, p=(0,0,0), q=(1,0,0), r=(0,1,0) gives (0,0,1), whose
    // length 1 is twice the triangle's area of 0.5.
    Vec3 n{e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
           e1[0] * e2[1] - e1[1] * e2[0]};
    if (!std::isfinite(n[0]) || !std::isfinite(n[1]) || !std::isfinite(n[2])) return {0, 0, 0};
    return n;
}

NormalRecord Record(int index, const Vec3& n) {
    // Adding +0 turns -0 into 0, so flat faces print plain zeros.
    return {static_cast<int16_t>(index), static_cast<float>(n[0] + 0.0),
            static_cast<float>(n[1] + 0.0), static_cast<float>(n[2] + 0.0)};
}

}  // namespace

void ComputeNormals(GeomObject& object) {
    // Both counts are clamped to the declared count and to the list's real size, so neither count
    // can index past either one.
    size_t vertexCount = object.vertices ? object.vertices->size() : 0;
    if (object.numVertex < vertexCount) vertexCount = object.numVertex;
    size_t faceCount = object.faces ? std::min<size_t>(object.faces->size(), object.numFaces) : 0;

    std::vector<Vec3> faceNormals(faceCount, Vec3{0, 0, 0});
    std::vector<Vec3> sums(vertexCount, Vec3{0, 0, 0});
    for (size_t i = 0; i < faceCount; ++i) {
        const MeshFace& f = (*object.faces)[i];
        // A face with any corner out of range adds nothing to the sums and keeps a zero face
        // normal.
        if (f.a >= vertexCount || f.b >= vertexCount || f.c >= vertexCount) continue;
        const Vec3 n =
            AreaNormal((*object.vertices)[f.a], (*object.vertices)[f.b], (*object.vertices)[f.c]);
        faceNormals[i] = n;
        // Unnormalised area normals are summed, so a large face bends a shared vertex's normal
        // more than a small one.
        for (uint16_t corner : {f.a, f.b, f.c}) {
            for (int k = 0; k < 3; ++k)
                sums[corner][static_cast<size_t>(k)] += n[k];
        }
    }

    // emplace replaces any normal lists the object already held.
    object.faceNormals.emplace();
    object.vertexNormals.emplace();
    object.faceNormals->reserve(object.numFaces);
    object.vertexNormals->reserve(3 * size_t{object.numFaces});
    // The loop runs to numFaces, not faceCount. The lists thus always hold numFaces and 3*numFaces
    // records, and faces missing from a short list are filled in with MeshFace{}.
    for (size_t i = 0; i < object.numFaces; ++i) {
        Vec3 faceNormal = i < faceCount ? Normalized(faceNormals[i]) : Vec3{0, 0, 0};
        object.faceNormals->push_back(Record(static_cast<int>(i), faceNormal));
        MeshFace f = i < faceCount ? (*object.faces)[i] : MeshFace{};
        for (uint16_t corner : {f.a, f.b, f.c}) {
            // A corner out of range still keeps its own index in the record, paired with a zero
            // normal.
            Vec3 n = corner < vertexCount ? Normalized(sums[corner]) : Vec3{0, 0, 0};
            object.vertexNormals->push_back(Record(corner, n));
        }
    }
}

std::vector<NormalRecord> SmoothVertexNormals(const std::vector<VertexPosition>& vertices,
                                              const std::vector<FlaggedTriangle>& triangles) {
    std::vector<Vec3> sums(vertices.size(), Vec3{0, 0, 0});
    for (const FlaggedTriangle& t : triangles) {
        const uint32_t* c = t.corners;
        // These bounds checks keep the sums in range even for triangles built without cleaning.
        if (c[0] >= vertices.size() || c[1] >= vertices.size() || c[2] >= vertices.size()) continue;
        const Vec3 n = AreaNormal(vertices[c[0]], vertices[c[1]], vertices[c[2]]);
        for (size_t k = 0; k < 3; ++k) {
            for (size_t axis = 0; axis < 3; ++axis)
                sums[c[k]][axis] += n[axis];
        }
    }
    std::vector<NormalRecord> normals;
    normals.reserve(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i)
        normals.push_back(Record(0, Normalized(sums[i])));
    return normals;
}
