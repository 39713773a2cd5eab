// The display mode and the DirectDraw / Direct3D objects that SetupDisplay creates and the
// frame path draws with. All of them live until the process ends; nothing is ever released.
#pragma once

#include "platform/directx/DirectX.h"

#include <cstdint>

inline constexpr uint32_t DisplayWidth = 640;
inline constexpr uint32_t DisplayHeight = 480;
inline constexpr uint32_t DisplayBitDepth = 16;

// Members in the order SetupDisplay fills them; each is null until then.
struct GraphicsDeviceObjects {
    IDirectDraw* directDraw;              // only asked for directDraw4
    IDirectDraw4* directDraw4;            // every DirectDraw call of set-up
    IDirectDrawSurface4* primarySurface;  // flipping chain with one back buffer + window clipper
    IDirectDrawSurface4* backBuffer;      // copy target of a frame; the overlay's device context
    IDirectDrawSurface4* renderTarget;    // off-screen DisplayWidth x DisplayHeight, drawn into
    IDirectDrawSurface4* zBuffer;         // depth surface attached to renderTarget
    IDirect3D3* direct3D;
    IDirect3DDevice3* device;            // on renderTarget
    IDirect3DViewport3* viewport;        // the device's only (and current) viewport
    IDirect3DMaterial3* sharedMaterial;  // its handle is the light-state material
    IDirect3DLight* light;               // the only light, added to viewport
};

extern GraphicsDeviceObjects GraphicsDevice;
