// The per-frame turn of every drawn object about the scene origin, rewriting vertex positions
// in place. No state of its own: each frame starts from the positions the last one left.
#pragma once

// Turns the three floats at `position` (x, y, z) by the angles in degrees about X, then Y,
// then Z. A zero angle (+0 or -0) leaves its two coordinates bit for bit unchanged.
void RotateVector(float* position, float ax, float ay, float az);

// Turns the drawn vertices of every drawn object by its fixed step per frame. Allocates nothing.
void AnimateObjects();
