// Takes the screen and builds the Direct3D device, its viewport, light, shared material, render
// states and transforms, once at start-up. Fills GraphicsDevice; E_FAIL when it cannot.
#pragma once

#include "platform/directx/DirectX.h"

// The depth format that ZBufferFormatCallback picked: dwSize is 32 exactly when one was copied.
extern DDPIXELFORMAT ZBufferFormat;

// S_OK with every GraphicsDevice member set, or E_FAIL. Objects made before a failure are kept.
HRESULT SetupDisplay(HWND window);

// Enumeration callback: takes the first offered format whose flags are exactly DDPF_ZBUFFER,
// copying it to *context (a DDPIXELFORMAT) and cancelling; passes over every other format.
HRESULT ZBufferFormatCallback(LPDDPIXELFORMAT format, LPVOID context);
