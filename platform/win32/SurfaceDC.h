// How the DirectDraw layer lends a surface to GDI: a device context over 16-bit RGB565 pixels.
// Used by IDirectDrawSurface4::GetDC / ReleaseDC; TextOutA draws through the context.
#pragma once

#include "platform/win32/Win32.h"

#include <cstdint>

namespace aseview::gdi {

// A fresh context with the defaults of a new device context: black text on an opaque white
// background, text drawn from its top-left corner. `pixels` stays owned by the surface.
HDC CreateSurfaceDC(uint16_t* pixels, int width, int height, int pitchInPixels);
void DeleteSurfaceDC(HDC dc);

}  // namespace aseview::gdi
