// Fitting a loose scene to the viewer: the stages in order, then the objects built, normals made
// in the file's axes, and moved into the view.
#include "fit/SceneFit.h"

#include <cstdio>

#include "fit/FitStages.h"
#include "fit/LegibleColours.h"
#include "fit/MeshNormals.h"
#include "fit/ReportText.h"

namespace {

// The comment line of a wireframe: one token, as the layout holds it.
constexpr char WireframeComment[] =
    "\"wireframe:_faces_are_index_triples_whose_pairs_are_edges,_not_triangles\"";

// snprintf cuts the text to capacity - 1 characters and always ends the field with a terminator.
void SetText(char* field, size_t capacity, const std::string& text) {
    std::snprintf(field, capacity, "%s", text.c_str());
}

GeomObject BuildObject(const Piece& piece, int position) {
    GeomObject o = piece.source->record;  // names, transform, properties, keys
    SetText(o.nodeName, sizeof o.nodeName, piece.name);
    // The 16-bit casts assume that splitting has already brought the piece within one object's
    // room.
    o.numVertex = static_cast<uint16_t>(piece.vertices.size());
    o.numFaces = static_cast<uint16_t>(piece.faces.size());
    o.vertices = piece.vertices;
    o.faces.emplace();
    // Normals from the file are used only if every face has them. Otherwise all of them are
    // computed, so an object never mixes the two kinds.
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
            // The index is renumbered to the face's place in this piece, since merging and
            // splitting move faces.
            n.index = static_cast<int16_t>(i);
            o.faceNormals->push_back(n);
            for (size_t k = 0; k < 3; ++k) {
                NormalRecord c = face.cornerNormals[k];
                // A corner normal's index is the vertex it belongs to, not its face.
                c.index = static_cast<int16_t>(face.corners[k]);
                o.vertexNormals->push_back(c);
            }
        }
    } else {
        // Normals are computed here in the file's axes, before MoveObject turns them with the
        // object.
        ComputeNormals(o);
    }
    o.materialRef = static_cast<int16_t>(position);
    return o;
}

// One note is added per kind of skipped content, and only for counts that are not zero.
void NoteSkipped(const LooseScene& in, FitReport& report) {
    for (const auto& [name, count] : in.skipped.topLevel) {
        report.notes.push_back(
            FitNote("skipped %zu %s block%s", count, name.c_str(), count == 1 ? "" : "s"));
    }
    if (in.skipped.sampledTracks) {
        report.notes.push_back(
            FitNote("dropped %s (keys kept)",
                    Counted(in.skipped.sampledTracks, "sampled animation track").c_str()));
    }
    if (in.skipped.otherControllers) {
        report.notes.push_back(
            FitNote("dropped %s of other kinds",
                    Counted(in.skipped.otherControllers, "animation controller").c_str()));
    }
    if (in.skipped.unclosedBlocks) {
        report.notes.push_back(
            FitNote("closed blocks left open before %s",
                    Counted(in.skipped.unclosedBlocks, "top-level block").c_str()));
    }
    if (in.skipped.objectsBeyondLimit) {
        report.notes.push_back(FitNote("skipped %s beyond the first 4096",
                                       Counted(in.skipped.objectsBeyondLimit, "object").c_str()));
    }
    if (in.skipped.materialsBeyondLimit) {
        report.notes.push_back(
            FitNote("skipped %s beyond the first 16384 (their objects "
                    "get the default material)",
                    Counted(in.skipped.materialsBeyondLimit, "material").c_str()));
    }
    if (in.skipped.extraMeshes) {
        report.notes.push_back(
            FitNote("skipped %s of objects that had one",
                    Counted(in.skipped.extraMeshes, "further mesh", "further meshes").c_str()));
    }
}

}  // namespace

bool FitScene(const LooseScene& in, const FitOptions& options, Scene& out, FitReport& report) {
    // Both outputs are reset first, so a false return leaves an empty scene and a report of what
    // was read.
    report = FitReport{};
    out = Scene{};
    report.objectsIn = in.objects.size();
    std::vector<Piece> pieces;
    size_t faceless = 0;
    for (const LooseObject& object : in.objects) {
        report.facesIn += object.faces.size();
        report.verticesIn += object.vertices.size();
        // The input counts are taken before cleaning, so in the report they include faces and
        // vertices that cleaning drops.
        Piece piece = CleanObject(in, object, report);
        if (piece.faces.empty()) {
            ++faceless;
            continue;
        }
        // Wireframe preparation must come before merging: each object's own flags decide what it
        // shows, and merge and split then plan in edges.
        if (!options.triangles) PrepareWireframe(piece);
        pieces.push_back(std::move(piece));
    }
    // Up to MaxNamedNotes such objects are presumably noted one by one during cleaning. Beyond
    // that, only this total is added.
    if (report.objectsMissingMaterial > MaxNamedNotes) {
        report.notes.push_back(FitNote("%zu objects in all name a material the file lacks",
                                       report.objectsMissingMaterial));
    }
    if (report.objectsWithBadCorners > MaxNamedNotes) {
        report.notes.push_back(FitNote("%zu objects in all had faces with corners beyond their "
                                       "vertices",
                                       report.objectsWithBadCorners));
    }
    NoteSkipped(in, report);
    if (faceless > 0)
        report.notes.push_back(
            FitNote("left out %s without faces", Counted(faceless, "object").c_str()));
    // With no faces anywhere there is nothing to place, but the notes gathered so far stay in the
    // report.
    if (pieces.empty()) return false;

    if (options.keepWhole) {
        MergeWhole(pieces, report);
    } else {
        MergeSmallest(pieces, report);
    }
    // Splitting comes after merging, since a merge can leave a piece that needs more than one
    // object.
    pieces = SplitLarge(std::move(pieces), report);
    // The turn is planned on the final pieces, and the placement is measured after that turn, so
    // centring and scale fit the view's axes.
    const SceneMove move =
        PlanPlacement(pieces, PlanAxisTurn(pieces, options, report), options, report);

    out.header = in.header;
    // A header whose version is 0 is written as version 200.
    if (out.header.version == 0) out.header.version = 200;
    if (!options.triangles) {
        // Readers of the file learn from its first lines that the faces are not triangles.
        SetText(out.header.comment, sizeof out.header.comment, WireframeComment);
    }
    if (in.hasSceneInfo) {
        out.sceneInfo = in.sceneInfo;
    } else {
        // Scenes without their own scene info get 100 frames at 30 frames per second and 160 ticks
        // per frame.
        out.sceneInfo.lastFrame = 100;
        out.sceneInfo.frameSpeed = 30;
        out.sceneInfo.ticksPerFrame = 160;
    }
    // One material is written per piece, and the count is cast to 16 bits.
    out.materialList.count = static_cast<uint16_t>(pieces.size());
    out.materialList.materials.emplace();
    for (size_t i = 0; i < pieces.size(); ++i) {
        // Only wireframe colours are capped for contrast; triangles keep the file's colours.
        MaterialRecord material =
            options.triangles ? pieces[i].material : LegibleMaterial(pieces[i].material);
        // Material i's index matches the materialRef that BuildObject or BuildWireframeObject
        // gives object i.
        material.index = static_cast<int16_t>(i);
        out.materialList.materials->push_back(material);
        out.objects.push_back(options.triangles
                                  ? BuildObject(pieces[i], static_cast<int>(i))
                                  : BuildWireframeObject(pieces[i], static_cast<int>(i), report));
        // The move comes after the build, so normals computed in the file's axes are turned along
        // with the vertices.
        MoveObject(out.objects.back(), move);
        // facesOut counts the piece's faces even for a wireframe, whose written faces are index
        // triples counted in triplesOut.
        report.facesOut += pieces[i].faces.size();
        // Vertices are taken from the built object, so a wireframe counts only the vertices on its
        // edges.
        report.verticesOut += out.objects.back().numVertex;
    }
    out.objectCount = static_cast<int32_t>(out.objects.size());
    report.objectsOut = out.objects.size();
    return true;
}

std::string FormatFitReport(const FitReport& r) {
    const auto counts = [](size_t objects, size_t faces, size_t vertices) {
        return Counted(objects, "object") + ", " + Counted(faces, "face") + ", " +
               Counted(vertices, "vertex", "vertices") + "\n";
    };
    // The in and out lines are always written; each later line appears only when its count is not
    // zero. Two spaces after "in:" line the counts up with "out: ".
    std::string text = "in:  " + counts(r.objectsIn, r.facesIn, r.verticesIn);
    text += "out: " + counts(r.objectsOut, r.facesOut, r.verticesOut);
    if (r.verticesUnreferenced) {
        text += "dropped " + Counted(r.verticesUnreferenced, "vertex", "vertices") +
                " that no face names\n";
    }
    if (r.edgesOut) {
        text += "drawn as a wireframe of " + Counted(r.edgesOut, "edge") +
                " (faces written as index triples, not triangles)\n";
    }
    if (r.verticesOnNoEdge) {
        text += "left out " + Counted(r.verticesOnNoEdge, "vertex", "vertices") +
                " on no visible edge\n";
    }
    if (r.verticesSharedBySplits) {
        text += "copied " + Counted(r.verticesSharedBySplits, "vertex", "vertices") +
                " shared across split parts\n";
    }
    if (r.turnedZUpToYUp) text += "turned Z-up to Y-up: (X, Y, Z) -> (X, Z, Y), no mirror image\n";
    for (const std::string& turn : r.broadSideTurns)
        text += turn + " (a quarter turn)\n";
    for (const std::string& note : r.notes)
        text += note + "\n";
    return text;
}

namespace {

// A count with thousands grouped by commas: 12345 -> "12,345".
std::string Grouped(size_t value) {
    // For 12345 there are 5 digits, and a comma goes before index 2, where (5 - 2) % 3 == 0,
    // giving "12,345". The i > 0 test stops a leading comma for lengths that are multiples of
    // three, such as 123456.
    std::string digits = std::to_string(value), text;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
        text += digits[i];
    }
    return text;
}

}  // namespace

std::string FormatFitSummary(const FitReport& r) {
    // The summary is one line, with each clause appended only when its count or flag is set.
    std::string text =
        FitNote("%zu object%s -> %zu, %s face%s", r.objectsIn, r.objectsIn == 1 ? "" : "s",
                r.objectsOut, Grouped(r.facesOut).c_str(), r.facesOut == 1 ? "" : "s");
    if (r.edgesOut) {
        text +=
            FitNote(" drawn as %s edge%s", Grouped(r.edgesOut).c_str(), r.edgesOut == 1 ? "" : "s");
    }
    if (r.turnedZUpToYUp) text += ", Z-up turned to Y-up";
    for (const std::string& turn : r.broadSideTurns)
        text += ", " + turn;
    if (r.centred) text += ", centred";
    // An exact comparison is used, so any scale that is not exactly 1 is shown, to three
    // significant digits.
    if (r.scale != 1) text += FitNote(", scaled x%.3g", r.scale);
    if (r.facesBadCorners) {
        text += FitNote(", %s face%s with corners out of range left out",
                        Grouped(r.facesBadCorners).c_str(), r.facesBadCorners == 1 ? "" : "s");
    }
    if (r.facesOverLimit) {
        text += FitNote(", %s face%s beyond the render limits left out",
                        Grouped(r.facesOverLimit).c_str(), r.facesOverLimit == 1 ? "" : "s");
    }
    if (r.listsLongerThanCounts) {
        text += FitNote(", %s longer than their counts read whole",
                        Counted(r.listsLongerThanCounts, "list").c_str());
    }
    return text;
}
