// Cleaning one object of the file: faces whose corners name no vertex are left out, vertices no
// face names are dropped, normals are kept when the file gives them for every face.
#include <algorithm>
#include <cstring>

#include "fit/FitStages.h"
#include "fit/ReportText.h"

namespace {

std::string Quoted(const char* text) {
    // Reads at most 255 characters, so a name with no terminator in that span is cut there.
    return std::string(text, strnlen(text, 255));
}

// The object's material: its own through "*MATERIAL_REF", or for a multi-material the
// sub-material most of its faces name by "*MESH_MTLID" (ids wrap round the sub-material count).
void ResolveMaterial(const LooseScene& in, const LooseObject& object, Piece& piece,
                     FitReport& report) {
    int32_t ref = object.materialRef;
    // A negative reference means the object names no material and takes the default silently; only
    // a reference past the file's list is noted, and only the first MaxNamedNotes such objects are
    // named though all are counted.
    if (ref < 0 || static_cast<size_t>(ref) >= in.materials.size()) {
        if (ref >= 0 && ++report.objectsMissingMaterial <= MaxNamedNotes) {
            report.notes.push_back(FitNote("object %s names material %d, which the file lacks: "
                                           "default material",
                                           piece.name.c_str(), ref));
        }
        piece.material = DefaultMaterial();
        piece.materialKey = -1;
        return;
    }
    const LooseMaterial& material = in.materials[static_cast<size_t>(ref)];
    // The material's index sits above the low 16 bits, which hold 0 for a plain material or the
    // sub-material index plus one: material 3, sub-material 2 gives (3 << 16) + 3.
    piece.materialKey = static_cast<long>(ref) << 16;
    if (material.subMaterials.empty()) {
        piece.material = material.record;
        return;
    }
    long count = static_cast<long>(material.subMaterials.size());
    std::vector<size_t> uses(material.subMaterials.size(), 0);
    for (const LooseFace& face : object.faces) {
        // The double modulo maps negative ids into range too: with 4 sub-materials, id -1 gives
        // (-1 % 4 + 4) % 4 = 3 and id 9 gives 1.
        ++uses[static_cast<size_t>(((face.materialId % count) + count) % count)];
    }
    // max_element returns the first of equal counts, so ties and an object with no faces pick the
    // lowest sub-material.
    size_t most = static_cast<size_t>(std::max_element(uses.begin(), uses.end()) - uses.begin());
    piece.material = material.subMaterials[most];
    piece.materialKey += static_cast<long>(most) + 1;
}

bool HasAllNormals(const LooseObject& object) {
    // Vertex normals come three per face in face order, as CleanObject reads them at 3 * i + k.
    return !object.faces.empty() && object.faceNormals.size() == object.faces.size() &&
           object.vertexNormals.size() == 3 * object.faces.size();
}

// The lists are read whole whatever the counts say; a count below its list is worth a word.
void NoteListsLongerThanCounts(const LooseObject& object, const Piece& piece, FitReport& report) {
    // A negative stated count means none was given, so there is nothing to compare.
    bool vertices = object.statedVertices >= 0 &&
                    object.vertices.size() > static_cast<uint64_t>(object.statedVertices);
    bool faces =
        object.statedFaces >= 0 && object.faces.size() > static_cast<uint64_t>(object.statedFaces);
    if (!vertices && !faces) return;
    // Each true flag adds one, so an object with both lists too long counts twice.
    report.listsLongerThanCounts += vertices + faces;
    std::string what;
    if (vertices) {
        what = FitNote("%s where its count says %lld",
                       Counted(object.vertices.size(), "vertex", "vertices").c_str(),
                       static_cast<long long>(object.statedVertices));
    }
    if (faces) {
        // " and " joins the face part only when a vertex part comes before it.
        what += FitNote("%s%s where its count says %lld", vertices ? " and " : "",
                        Counted(object.faces.size(), "face").c_str(),
                        static_cast<long long>(object.statedFaces));
    }
    report.notes.push_back(
        FitNote("object %s lists %s: read them all", PieceName(piece).c_str(), what.c_str()));
}

}  // namespace

Piece CleanObject(const LooseScene& in, const LooseObject& object, FitReport& report) {
    Piece piece{&object, Quoted(object.record.nodeName), {}, 0, {}, {}};
    ResolveMaterial(in, object, piece, report);
    bool normals = HasAllNormals(object);
    size_t vertexCount = object.vertices.size();
    // Maps a file vertex index to its index in the piece; UINT32_MAX marks one no kept face has
    // named yet.
    std::vector<uint32_t> remap(vertexCount, UINT32_MAX);
    size_t bad = 0;
    for (size_t i = 0; i < object.faces.size(); ++i) {
        const LooseFace& face = object.faces[i];
        // A face with any corner past the vertex list is dropped whole, and its vertices are kept
        // only if another face names them.
        if (face.corners[0] >= vertexCount || face.corners[1] >= vertexCount ||
            face.corners[2] >= vertexCount) {
            ++bad;
            continue;
        }
        FitFace out{};
        for (size_t k = 0; k < 3; ++k) {
            uint32_t& slot = remap[face.corners[k]];
            // Vertices are numbered in the order kept faces first name them: faces (5, 2, 7) and
            // (2, 7, 9) give vertices [5, 2, 7, 9] and turn the second face into (1, 2, 3).
            if (slot == UINT32_MAX) {
                slot = static_cast<uint32_t>(piece.vertices.size());
                piece.vertices.push_back(object.vertices[face.corners[k]]);
            }
            out.corners[k] = slot;
            out.edges[k] = face.edges[k];
        }
        out.hasNormals = normals;
        if (normals) {
            // Normals are read by the file's face index i, not by the kept face's position, so
            // dropped faces leave them aligned.
            out.faceNormal = object.faceNormals[i];
            for (size_t k = 0; k < 3; ++k)
                out.cornerNormals[k] = object.vertexNormals[3 * i + k];
        }
        piece.faces.push_back(out);
    }
    report.facesBadCorners += bad;
    // Counts vertices no kept face names, including those named only by dropped faces.
    report.verticesUnreferenced += vertexCount - piece.vertices.size();
    if (bad > 0 && ++report.objectsWithBadCorners <= MaxNamedNotes) {
        report.notes.push_back(FitNote("object %s: dropped %s whose corners lie beyond its %s",
                                       piece.name.c_str(), Counted(bad, "face").c_str(),
                                       Counted(vertexCount, "vertex", "vertices").c_str()));
    }
    NoteListsLongerThanCounts(object, piece, report);
    return piece;
}
