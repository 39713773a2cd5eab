// One frame: turn the objects, draw them as lit lines on white into the render target, copy it
// to the back buffer, write the frame rate on it and flip. Needs a set-up GraphicsDevice.
#pragma once

// Always 1: a frame has no failure result, and no call's result stops it.
int RenderFrame();
