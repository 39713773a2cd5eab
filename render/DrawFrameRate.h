// The frame-rate overlay: counts frames and writes, at (10, 10) of a surface, how many frames
// were drawn in the last period of a little over a second.
#pragma once

#include "platform/directx/DirectX.h"

// Counts this frame, replaces the shown number once more than 1000 ms have passed since the
// last replacement, and writes the number on `surface` through its device context.
void DrawFrameRate(IDirectDrawSurface4* surface);

// Back to the program-start state: no frames counted, last update at clock 0, empty text.
// The viewer runs one overlay per process; tests and tools start afresh.
void ResetFrameRateOverlay();
