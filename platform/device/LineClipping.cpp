// Line clipping stage: parametric (Liang-Barsky) clipping against six planes in clip space.
// Interpolating in clip space before the divide keeps cut ends exactly on the boundary.
#include "platform/device/LineClipping.h"

#include <cmath>

namespace aseview::device {
namespace {

bool IsFinite(const ClipPosition& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) && std::isfinite(p.w);
}

ClipEnd Interpolate(const ClipEnd& a, const ClipEnd& b, float t) {
    const auto mix = [t](float from, float to) { return from + (to - from) * t; };
    return {
        {mix(a.position.x, b.position.x), mix(a.position.y, b.position.y),
         mix(a.position.z, b.position.z), mix(a.position.w, b.position.w)},
        {mix(a.colour.r, b.colour.r), mix(a.colour.g, b.colour.g), mix(a.colour.b, b.colour.b)}};
}

}  // namespace

bool ClipLine(const ClipVolume& volume, ClipEnd& a, ClipEnd& b) {
    if (!IsFinite(a.position) || !IsFinite(b.position)) return false;
    const ClipPosition& p = a.position;
    const ClipPosition& q = b.position;
    // Signed distances of both ends to each plane; inside is >= 0.
    const float distanceA[6] = {p.x - volume.left * p.w,   volume.right * p.w - p.x,
                                p.y - volume.bottom * p.w, volume.top * p.w - p.y,
                                p.z - volume.nearZ * p.w,  volume.farZ * p.w - p.z};
    const float distanceB[6] = {q.x - volume.left * q.w,   volume.right * q.w - q.x,
                                q.y - volume.bottom * q.w, volume.top * q.w - q.y,
                                q.z - volume.nearZ * q.w,  volume.farZ * q.w - q.z};
    float enter = 0.0f;
    float leave = 1.0f;
    for (int plane = 0; plane < 6; ++plane) {
        const float da = distanceA[plane];
        const float db = distanceB[plane];
        if (!std::isfinite(da) || !std::isfinite(db)) return false;
        if (da < 0.0f && db < 0.0f) return false;
        if (da < 0.0f) {
            enter = std::fmax(enter, da / (da - db));
        } else if (db < 0.0f) {
            leave = std::fmin(leave, da / (da - db));
        }
    }
    if (enter > leave) return false;
    const ClipEnd from = a;
    if (enter > 0.0f) a = Interpolate(from, b, enter);
    if (leave < 1.0f) b = Interpolate(from, b, leave);
    // A segment through the eye point (w = 0) passes every plane test but cannot be divided.
    return a.position.w > 0.0f && b.position.w > 0.0f && IsFinite(a.position) &&
           IsFinite(b.position);
}

}  // namespace aseview::device
