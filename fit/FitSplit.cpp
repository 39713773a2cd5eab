// Splitting pieces that need more than one object, and dropping what five objects cannot hold.
#include <algorithm>
#include <map>

#include "fit/FitStages.h"
#include "fit/ObjectCapacity.h"
#include "fit/ReportText.h"

namespace {

// Where each part of consecutive faces starts: `count` runs of equal face counts, or for a
// wireframe runs filled up to one object's room of edges, so that the parts kept when not all
// fit are full ones.
std::vector<size_t> PartStarts(const Piece& piece, size_t count) {
    std::vector<size_t> starts;
    if (!piece.drawsEdges) {
        size_t perPart = (piece.faces.size() + count - 1) / count;
        for (size_t first = 0; first < piece.faces.size(); first += perPart)
            starts.push_back(first);
        return starts;
    }
    size_t inPart = 0;
    for (size_t i = 0; i < piece.faces.size(); ++i) {
        size_t edges = DrawnEdges(piece.faces[i]);
        if (starts.empty() || inPart + edges > ObjectCapacity(piece)) {
            starts.push_back(i);
            inPart = 0;
        }
        inPart += edges;
    }
    return starts;
}

// Cuts a piece into parts of consecutive faces, each with only the vertices it names.
std::vector<Piece> Split(const Piece& piece, size_t count) {
    std::vector<Piece> parts;
    const std::vector<size_t> starts = PartStarts(piece, count);
    for (size_t p = 0; p < starts.size(); ++p) {
        Piece part{piece.source, piece.name, piece.material, piece.materialKey, {}, {}};
        part.drawsEdges = piece.drawsEdges;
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

}  // namespace

// Splits every piece beyond one object's room; when the parts do not fit in five objects, keeps the
// five largest parts (in their order) and drops the rest.
std::vector<Piece> SplitLarge(std::vector<Piece> pieces, FitReport& report) {
    std::vector<Piece> parts;
    for (Piece& piece : pieces) {
        size_t count = ObjectsNeeded(piece);
        if (count == 1) {
            parts.push_back(std::move(piece));
            continue;
        }
        std::vector<Piece> split = Split(piece, count);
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
        report.notes.push_back(FitNote("split %s (%zu faces) into %zu objects of at most %zu %s",
                                       piece.name.c_str(), piece.faces.size(), split.size(),
                                       ObjectCapacity(piece), CapacityUnit(piece)));
        for (Piece& part : split)
            parts.push_back(std::move(part));
    }
    if (parts.size() <= FitMaxObjects) return parts;
    const size_t room = ObjectCapacity(parts.front());
    const char* unit = CapacityUnit(parts.front());

    std::vector<size_t> order(parts.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return CapacityUsed(parts[a]) > CapacityUsed(parts[b]);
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
    report.notes.push_back(FitNote("dropped %s (%s): the scene needs more than %zu "
                                   "objects of at most %zu %s; kept the largest",
                                   Counted(dropped, "part").c_str(),
                                   Counted(report.facesOverLimit, "face").c_str(), FitMaxObjects,
                                   room, unit));
    return kept;
}
