// Fitting's wireframe stage: which side of which triangle draws each visible edge, the smooth
// normal of every vertex, and the object built from those edges.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "fit/FitStages.h"
#include "fit/MeshEdges.h"
#include "fit/MeshNormals.h"
#include "fit/WireframeObject.h"

namespace {

// The file's corner normals averaged over each vertex's corners; zero where they cancel.
std::vector<NormalRecord> AveragedCornerNormals(const Piece& piece) {
    // sums holds each vertex's x, y and z at 3*v. Corner normals are added before any division, so
    // a vertex takes the direction of their combined sum: corners (1,0,0) and (0,1,0) give (0.707,
    // 0.707, 0).
    std::vector<double> sums(3 * piece.vertices.size(), 0.0);
    for (const FitFace& f : piece.faces) {
        for (size_t k = 0; k < 3; ++k) {
            const NormalRecord& n = f.cornerNormals[k];
            // A non-finite corner is passed over, so one bad corner cannot turn its vertex's whole
            // sum into not-a-number.
            if (!std::isfinite(n.x) || !std::isfinite(n.y) || !std::isfinite(n.z)) continue;
            // This needs every corner to index piece.vertices, which a cleaned piece's faces do.
            const size_t at = 3 * size_t{f.corners[k]};
            sums[at] += n.x;
            sums[at + 1] += n.y;
            sums[at + 2] += n.z;
        }
    }
    std::vector<NormalRecord> normals(piece.vertices.size(), NormalRecord{});
    for (size_t v = 0; v < normals.size(); ++v) {
        const double x = sums[3 * v], y = sums[3 * v + 1], z = sums[3 * v + 2];
        const double length = std::sqrt(x * x + y * y + z * z);
        // A sum of zero length (opposite corners, or a vertex no face names) or one that overflows
        // keeps the default NormalRecord{}.
        if (length > 0 && std::isfinite(length)) {
            normals[v] = {0, static_cast<float>(x / length), static_cast<float>(y / length),
                          static_cast<float>(z / length)};
        }
    }
    return normals;
}

}  // namespace

// triangles mirrors piece.faces one to one and in order, so triangles[i] is copied back into
// faces[i] below.
void PrepareWireframe(Piece& piece) {
    std::vector<FlaggedTriangle> triangles;
    triangles.reserve(piece.faces.size());
    for (const FitFace& f : piece.faces) {
        triangles.push_back(
            {{f.corners[0], f.corners[1], f.corners[2]}, {f.edges[0], f.edges[1], f.edges[2]}});
    }
    // The flags are resolved on this piece's own faces, before any merge. An object that marks no
    // side visible therefore shows every side, whatever the other objects mark.
    MarkDrawnEdges(triangles);
    // A cleaned piece has the file's normals on every face or on none.
    const bool fileNormals = !piece.faces.empty() && piece.faces.front().hasNormals;
    const std::vector<NormalRecord> normals =
        fileNormals ? AveragedCornerNormals(piece) : SmoothVertexNormals(piece.vertices, triangles);
    for (size_t i = 0; i < piece.faces.size(); ++i) {
        FitFace& f = piece.faces[i];
        for (size_t k = 0; k < 3; ++k) {
            // drawn takes the resolved, de-duplicated flags, while f.edges keeps the file's own
            // flags.
            f.drawn[k] = triangles[i].edges[k];
            f.cornerNormals[k] = normals[f.corners[k]];
        }
        f.hasNormals = true;
    }
    // From here on, CapacityUsed and ObjectCapacity count this piece in drawn edges rather than
    // faces.
    piece.drawsEdges = true;
}

GeomObject BuildWireframeObject(const Piece& piece, int position, FitReport& report) {
    // Copying the source record carries over its transform, properties and keys; only the name,
    // the counts and the material are rewritten.
    GeomObject o = piece.source->record;  // names, transform, properties, keys
    // snprintf cuts a name that is too long to the field's size and still ends it with a
    // terminator.
    std::snprintf(o.nodeName, sizeof o.nodeName, "%s", piece.name.c_str());
    std::vector<MeshEdge> edges;
    std::vector<NormalRecord> normals(piece.vertices.size(), NormalRecord{});
    for (const FitFace& face : piece.faces) {
        for (size_t k = 0; k < 3; ++k) {
            // Each corner of a vertex got the same normal in PrepareWireframe, so it does not
            // matter which face writes last.
            normals[face.corners[k]] = face.cornerNormals[k];
            const uint32_t a = face.corners[k], b = face.corners[(k + 1) % 3];
            // Each drawn flag already names a unique edge, so the edges need no second
            // de-duplication here. They are stored smaller index first.
            if (face.drawn[k] != 0) edges.push_back({std::min(a, b), std::max(a, b)});
        }
    }
    report.verticesOnNoEdge += FillWireframe(piece.vertices, normals, edges, o);
    report.edgesOut += edges.size();
    report.triplesOut += o.numFaces;
    o.numTVertex = 0;
    o.numCVertex = 0;
    // Object i points at material i, which FitScene writes at the same position.
    o.materialRef = static_cast<int16_t>(position);
    return o;
}
