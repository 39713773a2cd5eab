// Turning the file's axes to the view's: Z-up to Y-up, then the broad side to the front. The
// view looks along +z with y up; the first frame must not show the model end-on or edge-on, and
// since object 0 turns about x, a tall thin model is laid across so it stays in view.
#include <algorithm>
#include <cmath>

#include "fit/FitStages.h"
#include "fit/TurnedBounds.h"

namespace {

// File (X, Y, Z) -> view (X, Z, Y). The file's axes are right-handed with Z up, the view's
// left-handed with y up and z into the screen, so exchanging Y and Z shows the model as its
// package's front view does (X right, Z up, Y away from the viewer): no mirror image.
constexpr AxisTurn ZUpToYUp{{0, 2, 1}, {1, 1, 1}};

// Quarter turns about the view's own axes.
constexpr AxisTurn TopToViewer{{0, 2, 1}, {1, 1, -1}};     // about x: the top faces the viewer
constexpr AxisTurn SideToViewer{{2, 1, 0}, {1, 1, -1}};    // about y: the +x side faces the viewer
constexpr AxisTurn LongSideAcross{{1, 0, 2}, {1, -1, 1}};  // about z: the top goes to the right

// A view whose area (the product of the two extents it shows) is at least this share of the
// broadest view is broad enough: the model keeps its up and is turned about it at most.
constexpr double BroadEnough = 0.6;
// A model this many times taller than wide is laid on its side: it stays in view as it turns.
constexpr double Tall = 2;

// The extents of the pieces' finite vertices along the view's axes after `turn`.
void Extents(const std::vector<Piece>& pieces, const AxisTurn& turn, double* extent) {
    const TurnedBox box = BoxAfterTurn(pieces, turn);
    for (int k = 0; k < 3; ++k)
        extent[k] = box.Extent(k);
}

// How far off centre the drawing drifts as object 0 turns about x, as a share of the model's
// radius: the worst, over a full turn, of the middle of the y extent after centring on the box.
double WorstDrift(const std::vector<Piece>& pieces, const AxisTurn& turn) {
    const TurnedBox box = BoxAfterTurn(pieces, turn);
    const double midY = box.Middle(1), midZ = box.Middle(2);
    const double radius = std::hypot(box.Extent(0), box.Extent(1), box.Extent(2)) / 2;
    if (!(radius > 0) || !std::isfinite(radius)) return 0;
    std::vector<std::pair<double, double>> points;  // (y, z) about the box's middle
    ForEachTurnedVertex(
        pieces, turn, [&](const float* xyz) { points.emplace_back(xyz[1] - midY, xyz[2] - midZ); });
    double worst = 0;
    for (int degrees = 0; degrees < 360; degrees += 15) {
        const double angle = degrees * 3.14159265358979 / 180;
        const double c = std::cos(angle), s = std::sin(angle);
        double top = -HUGE_VAL, bottom = HUGE_VAL;
        for (const auto& [y, z] : points) {
            const double turned = y * c - z * s;
            top = std::max(top, turned);
            bottom = std::min(bottom, turned);
        }
        worst = std::max(worst, std::abs(top + bottom) / 2 / radius);
    }
    return worst;
}

// The drift beyond which a model lopsided across the turning axis is laid along it instead.
constexpr double DriftAllowed = 0.18;

}  // namespace

AxisTurn PlanAxisTurn(const std::vector<Piece>& pieces, const FitOptions& options,
                      FitReport& report) {
    AxisTurn turn;
    if (options.zUpToYUp) {
        turn = ZUpToYUp;
        report.turnedZUpToYUp = true;
    }
    if (!options.broadSideFirst) return turn;
    double e[3];
    Extents(pieces, turn, e);
    const double broadest = std::max({e[0] * e[1], e[1] * e[2], e[0] * e[2]});
    if (e[0] * e[1] < BroadEnough * broadest) {
        // The front shows the model end-on or edge-on: its side if that is broad enough (the
        // up stays up), otherwise its top (a flat model).
        const bool side = e[2] * e[1] >= BroadEnough * broadest;
        turn = turn.Then(side ? SideToViewer : TopToViewer);
        report.broadSideTurns.push_back(side ? "turned its side to the front"
                                             : "turned its top to the front");
        Extents(pieces, turn, e);
    }
    // Laid across when tall and thin, or when lopsided so that turning would carry it off
    // centre (a part far from the rest lies along the turning axis then).
    if (e[1] > Tall * e[0] ||
        (WorstDrift(pieces, turn) > DriftAllowed &&
         WorstDrift(pieces, turn.Then(LongSideAcross)) < WorstDrift(pieces, turn))) {
        turn = turn.Then(LongSideAcross);
        report.broadSideTurns.push_back("laid its long side across");
    }
    return turn;
}
