// Fitting a loose scene to the viewer: drop faces with bad corners and unused vertices, merge
// the smallest objects down to five, split large ones at 3333 faces, then centre and scale.
#include "fit/SceneFit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>

#include "fit/LegibleColours.h"
#include "fit/MeshEdges.h"
#include "fit/MeshNormals.h"
#include "fit/WireframeObject.h"

namespace {

constexpr size_t MaxNamedNotes = 6;  // merges and drops named one by one before summing up

// The comment line of a wireframe: one token, as the layout holds it.
constexpr char WireframeComment[] =
    "\"wireframe:_faces_are_index_triples_whose_pairs_are_edges,_not_triangles\"";

struct FitFace {
    uint32_t corners[3];
    uint16_t edges[3];
    bool hasNormals;
    NormalRecord faceNormal;
    NormalRecord cornerNormals[3];
    uint16_t drawn[3];  // wireframe: non-zero where this side draws its edge (each edge once)
};

// A mesh on its way out: one object, or several merged, or one part of a split.
struct Piece {
    const LooseObject* source;  // names, transform, properties and keys come from here
    std::string name;
    MaterialRecord material;
    long materialKey;  // equal keys: the same material of the file
    std::vector<VertexPosition> vertices;
    std::vector<FitFace> faces;
};

std::string Quoted(const char* text) {
    return std::string(text, strnlen(text, 255));
}

std::string Printf(const char* format, auto... values) {
    char text[512];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

// The object's material: its own through "*MATERIAL_REF", or for a multi-material the
// sub-material most of its faces name by "*MESH_MTLID" (ids wrap round the sub-material count).
void ResolveMaterial(const LooseScene& in, const LooseObject& object, Piece& piece,
                     FitReport& report) {
    int32_t ref = object.materialRef;
    if (ref < 0 || static_cast<size_t>(ref) >= in.materials.size()) {
        if (ref >= 0 && ++report.objectsMissingMaterial <= MaxNamedNotes) {
            report.notes.push_back(Printf("object %s names material %d, which the file lacks: "
                                          "default material",
                                          piece.name.c_str(), ref));
        }
        piece.material = DefaultMaterial();
        piece.materialKey = -1;
        return;
    }
    const LooseMaterial& material = in.materials[static_cast<size_t>(ref)];
    piece.materialKey = static_cast<long>(ref) << 16;
    if (material.subMaterials.empty()) {
        piece.material = material.record;
        return;
    }
    long count = static_cast<long>(material.subMaterials.size());
    std::vector<size_t> uses(material.subMaterials.size(), 0);
    for (const LooseFace& face : object.faces) {
        ++uses[static_cast<size_t>(((face.materialId % count) + count) % count)];
    }
    size_t most = static_cast<size_t>(std::max_element(uses.begin(), uses.end()) - uses.begin());
    piece.material = material.subMaterials[most];
    piece.materialKey += static_cast<long>(most) + 1;
}

bool HasAllNormals(const LooseObject& object) {
    return !object.faces.empty() && object.faceNormals.size() == object.faces.size() &&
           object.vertexNormals.size() == 3 * object.faces.size();
}

// Keeps the faces whose corners all name vertices, and only the vertices they name.
Piece CleanObject(const LooseScene& in, const LooseObject& object, FitReport& report) {
    Piece piece{&object, Quoted(object.record.nodeName), {}, 0, {}, {}};
    ResolveMaterial(in, object, piece, report);
    bool normals = HasAllNormals(object);
    size_t vertexCount = object.vertices.size();
    std::vector<uint32_t> remap(vertexCount, UINT32_MAX);
    size_t bad = 0;
    for (size_t i = 0; i < object.faces.size(); ++i) {
        const LooseFace& face = object.faces[i];
        if (face.corners[0] >= vertexCount || face.corners[1] >= vertexCount ||
            face.corners[2] >= vertexCount) {
            ++bad;
            continue;
        }
        FitFace out{};
        for (size_t k = 0; k < 3; ++k) {
            uint32_t& slot = remap[face.corners[k]];
            if (slot == UINT32_MAX) {
                slot = static_cast<uint32_t>(piece.vertices.size());
                piece.vertices.push_back(object.vertices[face.corners[k]]);
            }
            out.corners[k] = slot;
            out.edges[k] = face.edges[k];
        }
        out.hasNormals = normals;
        if (normals) {
            out.faceNormal = object.faceNormals[i];
            for (size_t k = 0; k < 3; ++k)
                out.cornerNormals[k] = object.vertexNormals[3 * i + k];
        }
        piece.faces.push_back(out);
    }
    report.facesBadCorners += bad;
    report.verticesUnreferenced += vertexCount - piece.vertices.size();
    if (bad > 0 && ++report.objectsWithBadCorners <= MaxNamedNotes) {
        report.notes.push_back(Printf("object %s: dropped %zu faces whose corners lie beyond its "
                                      "%zu vertices",
                                      piece.name.c_str(), bad, vertexCount));
    }
    return piece;
}

// Readies a cleaned object for drawing as a wireframe: marks which side draws each visible edge
// (per file object, so its own flags decide) and gives every corner its vertex's smooth normal,
// made before any merge or split so the parts of a model are lit alike.
void PrepareWireframe(Piece& piece) {
    std::vector<FlaggedTriangle> triangles;
    triangles.reserve(piece.faces.size());
    for (const FitFace& f : piece.faces) {
        triangles.push_back(
            {{f.corners[0], f.corners[1], f.corners[2]}, {f.edges[0], f.edges[1], f.edges[2]}});
    }
    MarkDrawnEdges(triangles);
    std::vector<NormalRecord> normals;
    if (!piece.faces.empty() && piece.faces.front().hasNormals) {
        // The file's corner normals, averaged over each vertex's corners.
        std::vector<double> sums(3 * piece.vertices.size(), 0.0);
        for (const FitFace& f : piece.faces) {
            for (size_t k = 0; k < 3; ++k) {
                const NormalRecord& n = f.cornerNormals[k];
                if (!std::isfinite(n.x) || !std::isfinite(n.y) || !std::isfinite(n.z)) continue;
                sums[3 * f.corners[k]] += n.x;
                sums[3 * f.corners[k] + 1] += n.y;
                sums[3 * f.corners[k] + 2] += n.z;
            }
        }
        normals.assign(piece.vertices.size(), NormalRecord{});
        for (size_t v = 0; v < normals.size(); ++v) {
            double x = sums[3 * v], y = sums[3 * v + 1], z = sums[3 * v + 2];
            double length = std::sqrt(x * x + y * y + z * z);
            if (length > 0 && std::isfinite(length)) {
                normals[v] = {0, static_cast<float>(x / length), static_cast<float>(y / length),
                              static_cast<float>(z / length)};
            }
        }
    } else {
        normals = SmoothVertexNormals(piece.vertices, triangles);
    }
    for (size_t i = 0; i < piece.faces.size(); ++i) {
        FitFace& f = piece.faces[i];
        for (size_t k = 0; k < 3; ++k) {
            f.drawn[k] = triangles[i].edges[k];
            f.cornerNormals[k] = normals[f.corners[k]];
        }
        f.hasNormals = true;
    }
}

size_t DrawnEdges(const FitFace& face) {
    return (face.drawn[0] != 0) + (face.drawn[1] != 0) + (face.drawn[2] != 0);
}

size_t DrawnEdges(const Piece& piece) {
    size_t count = 0;
    for (const FitFace& face : piece.faces)
        count += DrawnEdges(face);
    return count;
}

std::string Name(const Piece& piece) {
    return piece.name.empty() ? "(unnamed)" : piece.name;
}

void Append(Piece& into, Piece&& from) {
    uint32_t offset = static_cast<uint32_t>(into.vertices.size());
    into.vertices.insert(into.vertices.end(), from.vertices.begin(), from.vertices.end());
    for (FitFace face : from.faces) {
        for (uint32_t& corner : face.corners)
            corner += offset;
        into.faces.push_back(face);
    }
}

// Merges the smallest piece into the smallest other piece of the same material (or the smallest
// other piece when no other has it) until at most five remain; file order is kept. Pieces are
// kept ordered by size, overall and per material, so each merge costs a logarithm, not a scan.
void MergeSmallest(std::vector<Piece>& pieces, FitReport& report) {
    if (pieces.size() <= FitMaxObjects) return;
    using Entry = std::pair<size_t, size_t>;  // faces, position in `pieces`
    std::set<Entry> all;
    std::map<long, std::set<Entry>> byMaterial;
    for (size_t i = 0; i < pieces.size(); ++i) {
        all.insert({pieces[i].faces.size(), i});
        byMaterial[pieces[i].materialKey].insert({pieces[i].faces.size(), i});
    }
    auto remove = [&](const Entry& entry) {
        all.erase(entry);
        byMaterial[pieces[entry.second].materialKey].erase(entry);
    };
    std::vector<bool> merged(pieces.size(), false);
    size_t named = 0, sameMaterial = 0, otherMaterial = 0;
    while (all.size() > FitMaxObjects) {
        Entry smallest = *all.begin();
        remove(smallest);
        const std::set<Entry>& same = byMaterial[pieces[smallest.second].materialKey];
        Entry partner = same.empty() ? *all.begin() : *same.begin();
        remove(partner);
        Piece &from = pieces[smallest.second], &into = pieces[partner.second];
        bool isSame = from.materialKey == into.materialKey;
        (isSame ? sameMaterial : otherMaterial) += 1;
        if (named++ < MaxNamedNotes) {
            report.notes.push_back(Printf("merged %s (%zu faces) into %s%s", Name(from).c_str(),
                                          from.faces.size(), Name(into).c_str(),
                                          isSame ? " (same material)" : " (takes its material)"));
        }
        Append(into, std::move(from));
        merged[smallest.second] = true;
        all.insert({into.faces.size(), partner.second});
        byMaterial[into.materialKey].insert({into.faces.size(), partner.second});
    }
    std::vector<Piece> kept;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (!merged[i]) kept.push_back(std::move(pieces[i]));
    }
    report.objectsMerged = pieces.size() - kept.size();
    report.notes.push_back(Printf("merged %zu objects to keep within %zu: %zu into one of "
                                  "the same material, %zu into another",
                                  report.objectsMerged, FitMaxObjects, sameMaterial,
                                  otherMaterial));
    pieces = std::move(kept);
}

// Where each part of consecutive faces starts: runs of equal face counts, or for a wireframe
// runs filled up to one object's room of edges, so that the parts kept when not all fit are
// full ones.
std::vector<size_t> PartStarts(const Piece& piece, size_t count, bool wireframe) {
    std::vector<size_t> starts;
    if (!wireframe) {
        size_t perPart = (piece.faces.size() + count - 1) / count;
        for (size_t first = 0; first < piece.faces.size(); first += perPart)
            starts.push_back(first);
        return starts;
    }
    size_t inPart = 0;
    for (size_t i = 0; i < piece.faces.size(); ++i) {
        size_t edges = DrawnEdges(piece.faces[i]);
        if (starts.empty() || inPart + edges > MaxSegmentsPerObject) {
            starts.push_back(i);
            inPart = 0;
        }
        inPart += edges;
    }
    return starts;
}

// Cuts a piece into parts of consecutive faces, each with only the vertices it names.
std::vector<Piece> Split(const Piece& piece, size_t count, bool wireframe) {
    std::vector<Piece> parts;
    std::vector<size_t> starts = PartStarts(piece, count, wireframe);
    for (size_t p = 0; p < starts.size(); ++p) {
        Piece part{piece.source, piece.name, piece.material, piece.materialKey, {}, {}};
        std::map<uint32_t, uint32_t> remap;
        size_t first = starts[p];
        size_t last = p + 1 < starts.size() ? starts[p + 1] : piece.faces.size();
        for (size_t i = first; i < last; ++i) {
            FitFace face = piece.faces[i];
            for (uint32_t& corner : face.corners) {
                auto [slot, added] =
                    remap.try_emplace(corner, static_cast<uint32_t>(part.vertices.size()));
                if (added) part.vertices.push_back(piece.vertices[corner]);
                corner = slot->second;
            }
            part.faces.push_back(face);
        }
        parts.push_back(std::move(part));
    }
    return parts;
}

// How many objects a piece needs: by faces, or for a wireframe by the edges it draws.
size_t PartsNeeded(const Piece& piece, bool wireframe) {
    size_t used = wireframe ? DrawnEdges(piece) : piece.faces.size();
    size_t room = wireframe ? MaxSegmentsPerObject : FitMaxFaces;
    return std::max<size_t>(1, (used + room - 1) / room);
}

// Splits every piece above 3333 faces; when the parts do not fit in five objects, keeps the
// five largest parts (in their order) and drops the rest.
std::vector<Piece> SplitLarge(std::vector<Piece> pieces, bool wireframe, FitReport& report) {
    std::vector<Piece> parts;
    for (Piece& piece : pieces) {
        size_t count = PartsNeeded(piece, wireframe);
        if (count == 1) {
            parts.push_back(std::move(piece));
            continue;
        }
        std::vector<Piece> split = Split(piece, count, wireframe);
        size_t vertices = 0;
        for (size_t i = 0; i < split.size(); ++i) {
            vertices += split[i].vertices.size();
            if (split.size() > 1) {
                // The part number goes inside the closing quote of the name.
                std::string& name = split[i].name;
                size_t at = !name.empty() && name.back() == '"' && name.size() > 1 ? name.size() - 1
                                                                                   : name.size();
                name = name.substr(0, at) + "_" + std::to_string(i + 1) + name.substr(at);
            }
        }
        report.verticesSharedBySplits += vertices - piece.vertices.size();
        ++report.objectsSplit;
        report.notes.push_back(Printf("split %s (%zu faces) into %zu objects of at most %zu faces",
                                      piece.name.c_str(), piece.faces.size(), split.size(),
                                      FitMaxFaces));
        for (Piece& part : split)
            parts.push_back(std::move(part));
    }
    if (parts.size() <= FitMaxObjects) return parts;

    std::vector<size_t> order(parts.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (wireframe) return DrawnEdges(parts[a]) > DrawnEdges(parts[b]);
        return parts[a].faces.size() > parts[b].faces.size();
    });
    std::vector<bool> keep(parts.size(), false);
    for (size_t i = 0; i < FitMaxObjects; ++i)
        keep[order[i]] = true;
    std::vector<Piece> kept;
    size_t dropped = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (keep[i]) {
            kept.push_back(std::move(parts[i]));
            continue;
        }
        ++dropped;
        report.facesOverLimit += parts[i].faces.size();
        report.verticesWithDroppedParts += parts[i].vertices.size();
    }
    report.notes.push_back(Printf("dropped %zu parts (%zu faces): the scene needs more than %zu "
                                  "objects of at most %zu faces; kept the largest",
                                  dropped, report.facesOverLimit, FitMaxObjects, FitMaxFaces));
    return kept;
}

void CenterAndScale(std::vector<Piece>& pieces, const FitOptions& options, FitReport& report) {
    double low[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL}, high[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (const Piece& piece : pieces) {
        for (const VertexPosition& v : piece.vertices) {
            const float xyz[3] = {v.x, v.y, v.z};
            if (!std::isfinite(xyz[0]) || !std::isfinite(xyz[1]) || !std::isfinite(xyz[2]))
                continue;
            for (int k = 0; k < 3; ++k) {
                low[k] = std::min(low[k], double(xyz[k]));
                high[k] = std::max(high[k], double(xyz[k]));
            }
        }
    }
    if (low[0] > high[0]) return;  // no finite vertex
    double shift[3] = {0, 0, 0};
    if (options.center) {
        for (int k = 0; k < 3; ++k)
            shift[k] = -(low[k] + high[k]) / 2;
    }
    double radius = 0;
    for (const Piece& piece : pieces) {
        for (const VertexPosition& v : piece.vertices) {
            double d = std::hypot(v.x + shift[0], v.y + shift[1], v.z + shift[2]);
            if (std::isfinite(d)) radius = std::max(radius, d);
        }
    }
    double scale = 1;
    if (options.scaleTo > 0) {
        if (radius > 0) {
            scale = options.scaleTo / radius;
        } else {
            report.notes.push_back("not scaled: every vertex stands at the origin");
        }
    }
    for (Piece& piece : pieces) {
        for (VertexPosition& v : piece.vertices) {
            v = {static_cast<float>((v.x + shift[0]) * scale),
                 static_cast<float>((v.y + shift[1]) * scale),
                 static_cast<float>((v.z + shift[2]) * scale)};
        }
    }
    if (options.center) {
        report.notes.push_back(
            Printf("centred: moved by (%g, %g, %g)", shift[0], shift[1], shift[2]));
    }
    if (scale != 1) {
        report.notes.push_back(Printf("scaled by %g to radius %g", scale, double(options.scaleTo)));
    }
}

void SetText(char* field, size_t capacity, const std::string& text) {
    std::snprintf(field, capacity, "%s", text.c_str());
}

// The piece as a wireframe: its drawn edges in face order, lit by its vertices' normals.
GeomObject BuildWireframeObject(const Piece& piece, int position, FitReport& report) {
    GeomObject o = piece.source->record;  // names, transform, properties, keys
    SetText(o.nodeName, sizeof o.nodeName, piece.name);
    std::vector<MeshEdge> edges;
    std::vector<NormalRecord> normals(piece.vertices.size(), NormalRecord{});
    for (const FitFace& face : piece.faces) {
        for (size_t k = 0; k < 3; ++k) {
            normals[face.corners[k]] = face.cornerNormals[k];
            uint32_t a = face.corners[k], b = face.corners[(k + 1) % 3];
            if (face.drawn[k] != 0) edges.push_back({std::min(a, b), std::max(a, b)});
        }
    }
    report.verticesOnNoEdge += FillWireframe(piece.vertices, normals, edges, o);
    report.edgesOut += edges.size();
    report.triplesOut += o.numFaces;
    o.numTVertex = 0;
    o.numCVertex = 0;
    o.materialRef = static_cast<int16_t>(position);
    return o;
}

GeomObject BuildObject(const Piece& piece, int position) {
    GeomObject o = piece.source->record;  // names, transform, properties, keys
    SetText(o.nodeName, sizeof o.nodeName, piece.name);
    o.numVertex = static_cast<uint16_t>(piece.vertices.size());
    o.numFaces = static_cast<uint16_t>(piece.faces.size());
    o.vertices = piece.vertices;
    o.faces.emplace();
    bool normals = true;
    for (const FitFace& face : piece.faces) {
        o.faces->push_back(
            {static_cast<uint16_t>(face.corners[0]), static_cast<uint16_t>(face.corners[1]),
             static_cast<uint16_t>(face.corners[2]), face.edges[0], face.edges[1], face.edges[2]});
        normals = normals && face.hasNormals;
    }
    o.numTVertex = 0;
    o.numCVertex = 0;
    if (normals) {
        o.faceNormals.emplace();
        o.vertexNormals.emplace();
        for (size_t i = 0; i < piece.faces.size(); ++i) {
            const FitFace& face = piece.faces[i];
            NormalRecord n = face.faceNormal;
            n.index = static_cast<int16_t>(i);
            o.faceNormals->push_back(n);
            for (size_t k = 0; k < 3; ++k) {
                NormalRecord c = face.cornerNormals[k];
                c.index = static_cast<int16_t>(face.corners[k]);
                o.vertexNormals->push_back(c);
            }
        }
    } else {
        ComputeNormals(o);
    }
    o.materialRef = static_cast<int16_t>(position);
    return o;
}

void NoteSkipped(const LooseScene& in, FitReport& report) {
    for (const auto& [name, count] : in.skipped.topLevel) {
        report.notes.push_back(
            Printf("skipped %zu %s block%s", count, name.c_str(), count == 1 ? "" : "s"));
    }
    if (in.skipped.sampledTracks) {
        report.notes.push_back(
            Printf("dropped %zu sampled animation tracks (keys kept)", in.skipped.sampledTracks));
    }
    if (in.skipped.otherControllers) {
        report.notes.push_back(Printf("dropped %zu animation controllers of other kinds",
                                      in.skipped.otherControllers));
    }
    if (in.skipped.unclosedBlocks) {
        report.notes.push_back(Printf("closed blocks left open before %zu top-level blocks",
                                      in.skipped.unclosedBlocks));
    }
    if (in.skipped.objectsBeyondLimit) {
        report.notes.push_back(
            Printf("skipped %zu objects beyond the first 4096", in.skipped.objectsBeyondLimit));
    }
    if (in.skipped.materialsBeyondLimit) {
        report.notes.push_back(Printf("skipped %zu materials beyond the first 16384 (their objects "
                                      "get the default material)",
                                      in.skipped.materialsBeyondLimit));
    }
    if (in.skipped.extraMeshes) {
        report.notes.push_back(
            Printf("skipped %zu further meshes of objects that had one", in.skipped.extraMeshes));
    }
}

}  // namespace

bool FitScene(const LooseScene& in, const FitOptions& options, Scene& out, FitReport& report) {
    report = FitReport{};
    out = Scene{};
    report.objectsIn = in.objects.size();
    std::vector<Piece> pieces;
    size_t faceless = 0;
    for (const LooseObject& object : in.objects) {
        report.facesIn += object.faces.size();
        report.verticesIn += object.vertices.size();
        Piece piece = CleanObject(in, object, report);
        if (piece.faces.empty()) {
            ++faceless;
            continue;
        }
        if (!options.triangles) PrepareWireframe(piece);
        pieces.push_back(std::move(piece));
    }
    if (report.objectsMissingMaterial > MaxNamedNotes) {
        report.notes.push_back(Printf("%zu objects in all name a material the file lacks",
                                      report.objectsMissingMaterial));
    }
    if (report.objectsWithBadCorners > MaxNamedNotes) {
        report.notes.push_back(Printf("%zu objects in all had faces with corners beyond their "
                                      "vertices",
                                      report.objectsWithBadCorners));
    }
    NoteSkipped(in, report);
    if (faceless > 0)
        report.notes.push_back(Printf("left out %zu objects without faces", faceless));
    if (pieces.empty()) return false;

    MergeSmallest(pieces, report);
    pieces = SplitLarge(std::move(pieces), !options.triangles, report);
    CenterAndScale(pieces, options, report);

    out.header = in.header;
    if (out.header.version == 0) out.header.version = 200;
    if (!options.triangles) {
        // Readers of the file learn from its first lines that the faces are not triangles.
        SetText(out.header.comment, sizeof out.header.comment, WireframeComment);
    }
    if (in.hasSceneInfo) {
        out.sceneInfo = in.sceneInfo;
    } else {
        out.sceneInfo.lastFrame = 100;
        out.sceneInfo.frameSpeed = 30;
        out.sceneInfo.ticksPerFrame = 160;
    }
    out.materialList.count = static_cast<uint16_t>(pieces.size());
    out.materialList.materials.emplace();
    for (size_t i = 0; i < pieces.size(); ++i) {
        MaterialRecord material =
            options.triangles ? pieces[i].material : LegibleMaterial(pieces[i].material);
        material.index = static_cast<int16_t>(i);
        out.materialList.materials->push_back(material);
        out.objects.push_back(options.triangles
                                  ? BuildObject(pieces[i], static_cast<int>(i))
                                  : BuildWireframeObject(pieces[i], static_cast<int>(i), report));
        report.facesOut += pieces[i].faces.size();
        report.verticesOut += out.objects.back().numVertex;
    }
    out.objectCount = static_cast<int32_t>(out.objects.size());
    report.objectsOut = out.objects.size();
    return true;
}

std::string FormatFitReport(const FitReport& r) {
    std::string text =
        Printf("in:  %zu objects, %zu faces, %zu vertices\n", r.objectsIn, r.facesIn, r.verticesIn);
    text += Printf("out: %zu objects, %zu faces, %zu vertices\n", r.objectsOut, r.facesOut,
                   r.verticesOut);
    if (r.verticesUnreferenced) {
        text += Printf("dropped %zu vertices that no face names\n", r.verticesUnreferenced);
    }
    if (r.edgesOut) {
        text += Printf("drawn as a wireframe of %zu edges (faces written as index triples, "
                       "not triangles)\n",
                       r.edgesOut);
    }
    if (r.verticesOnNoEdge) {
        text += Printf("left out %zu vertices on no visible edge\n", r.verticesOnNoEdge);
    }
    if (r.verticesSharedBySplits) {
        text += Printf("copied %zu vertices shared across split parts\n", r.verticesSharedBySplits);
    }
    for (const std::string& note : r.notes)
        text += note + "\n";
    return text;
}
