// Merging pieces to keep within the render limits: all into one so a model turns whole, or
// the smallest into its nearest kin until five remain.
#include <algorithm>
#include <map>
#include <set>

#include "fit/FitStages.h"
#include "fit/ObjectCapacity.h"
#include "fit/ReportText.h"

namespace {

void Append(Piece& into, Piece&& from) {
    uint32_t offset = static_cast<uint32_t>(into.vertices.size());
    into.vertices.insert(into.vertices.end(), from.vertices.begin(), from.vertices.end());
    for (FitFace face : from.faces) {
        for (uint32_t& corner : face.corners)
            corner += offset;
        into.faces.push_back(face);
    }
}

}  // namespace

// The smallest piece goes into the smallest other piece of the same material (or the smallest
// other piece when no other has it) until at most five remain; file order is kept. Pieces are
// kept ordered by size, overall and per material, so each merge costs a logarithm, not a scan.
void MergeSmallest(std::vector<Piece>& pieces, FitReport& report) {
    if (pieces.size() <= FitMaxObjects) return;
    using Entry = std::pair<size_t, size_t>;  // room used, position in `pieces`
    std::set<Entry> all;
    std::map<long, std::set<Entry>> byMaterial;
    for (size_t i = 0; i < pieces.size(); ++i) {
        all.insert({CapacityUsed(pieces[i]), i});
        byMaterial[pieces[i].materialKey].insert({CapacityUsed(pieces[i]), i});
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
            report.notes.push_back(FitNote("merged %s (%s) into %s%s", PieceName(from).c_str(),
                                           Counted(from.faces.size(), "face").c_str(),
                                           PieceName(into).c_str(),
                                           isSame ? " (same material)" : " (takes its material)"));
        }
        Append(into, std::move(from));
        merged[smallest.second] = true;
        const size_t used = CapacityUsed(into);
        all.insert({used, partner.second});
        byMaterial[into.materialKey].insert({used, partner.second});
    }
    std::vector<Piece> kept;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (!merged[i]) kept.push_back(std::move(pieces[i]));
    }
    report.objectsMerged = pieces.size() - kept.size();
    report.notes.push_back(FitNote("merged %s to keep within %zu: %zu into one of "
                                   "the same material, %zu into another",
                                   Counted(report.objectsMerged, "object").c_str(), FitMaxObjects,
                                   sameMaterial, otherMaterial));
    pieces = std::move(kept);
}

void MergeWhole(std::vector<Piece>& pieces, FitReport& report) {
    if (pieces.size() <= 1) return;
    size_t largest = 0;
    for (size_t i = 1; i < pieces.size(); ++i) {
        if (CapacityUsed(pieces[i]) > CapacityUsed(pieces[largest])) largest = i;
    }
    Piece whole{pieces[largest].source,
                pieces[largest].name,
                pieces[largest].material,
                pieces[largest].materialKey,
                {},
                {}};
    whole.drawsEdges = pieces[largest].drawsEdges;
    for (Piece& piece : pieces)
        Append(whole, std::move(piece));
    report.objectsMerged = pieces.size() - 1;
    report.notes.push_back(FitNote("merged %zu objects into one, with the material of %s, so the "
                                   "model turns whole",
                                   pieces.size(), PieceName(whole).c_str()));
    pieces.clear();
    pieces.push_back(std::move(whole));
}
