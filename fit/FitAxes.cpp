// Turning the file's axes to the view's: Z-up to Y-up, then the broad side to the front. The
// view looks along +z with y up, and object 0 turns about x, so the thinnest extent goes to z
// (the first frame shows the broad side) and the longest to x (it stays in view as it turns).
#include <algorithm>
#include <cmath>

#include "fit/FitStages.h"

namespace {

// File (X, Y, Z) -> view (X, Z, Y). The file's axes are right-handed with Z up, the view's
// left-handed with y up and z into the screen, so exchanging Y and Z shows the model as its
// package's front view does (X right, Z up, Y away from the viewer): no mirror image.
constexpr AxisTurn ZUpToYUp{{0, 2, 1}, {1, 1, 1}};

// Quarter turns about the view's own axes.
constexpr AxisTurn TopToViewer{{0, 2, 1}, {1, 1, -1}};     // about x: the top faces the viewer
constexpr AxisTurn SideToViewer{{2, 1, 0}, {1, 1, -1}};    // about y: the +x side faces the viewer
constexpr AxisTurn LongSideAcross{{1, 0, 2}, {1, -1, 1}};  // about z: the top goes to the right

// An extent counts as larger only beyond this ratio, so near-ties keep the file's axes.
constexpr double ClearlyLarger = 1.1;

// The extents of the pieces' finite vertices along the view's axes after `turn`.
void Extents(const std::vector<Piece>& pieces, const AxisTurn& turn, double* extent) {
    double low[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL}, high[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (const Piece& piece : pieces) {
        for (const VertexPosition& v : piece.vertices) {
            float xyz[3] = {v.x, v.y, v.z};
            if (!std::isfinite(xyz[0]) || !std::isfinite(xyz[1]) || !std::isfinite(xyz[2]))
                continue;
            turn.TurnDirection(xyz);
            for (int k = 0; k < 3; ++k) {
                low[k] = std::min(low[k], double(xyz[k]));
                high[k] = std::max(high[k], double(xyz[k]));
            }
        }
    }
    for (int k = 0; k < 3; ++k)
        extent[k] = low[k] <= high[k] ? high[k] - low[k] : 0;
}

}  // namespace

AxisTurn PlanAxisTurn(const std::vector<Piece>& pieces, const FitOptions& options,
                      FitReport& report) {
    AxisTurn turn;
    if (options.zUpToYUp) {
        turn = ZUpToYUp;
        report.turnedZUpToYUp = true;
    }
    if (!options.broadSideFirst) return turn;
    double extent[3];
    Extents(pieces, turn, extent);
    if (extent[2] > ClearlyLarger * std::min(extent[0], extent[1])) {
        bool flat = extent[1] <= extent[0];
        turn = turn.Then(flat ? TopToViewer : SideToViewer);
        report.broadSideTurns.push_back(flat ? "turned its top to the front"
                                             : "turned its side to the front");
        Extents(pieces, turn, extent);
    }
    if (extent[1] > ClearlyLarger * extent[0]) {
        turn = turn.Then(LongSideAcross);
        report.broadSideTurns.push_back("laid its long side across");
    }
    return turn;
}
