// The DirectDraw 4 and Direct3D 3 interfaces that the program calls, as COM-style method
// tables: each holds only the methods the program uses. DirectDrawCreate gives the software
// device's objects, or whatever a test installed through DirectDrawFactory.h.
#pragma once

#include "platform/directx/DirectXTypes.h"

// Every interface here derives from these three methods, so a pointer to any of them can be
// counted and released through IUnknown.
struct IUnknown {
    virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

  protected:
    // Being protected and not virtual, the destructor stops code outside the hierarchy from
    // deleting an object through an interface pointer.
    ~IUnknown() = default;  // objects end through Release, never through delete
};

// Forward declarations let the pointer aliases below name every interface before its methods are
// declared.
struct IDirectDraw;
struct IDirectDraw4;
struct IDirectDrawSurface4;
struct IDirectDrawClipper;
struct IDirect3D3;
struct IDirect3DDevice3;
struct IDirect3DViewport3;
struct IDirect3DMaterial3;
struct IDirect3DLight;

using LPUNKNOWN = IUnknown*;
using LPDIRECTDRAW = IDirectDraw*;
using LPDIRECTDRAW4 = IDirectDraw4*;
using LPDIRECTDRAWSURFACE4 = IDirectDrawSurface4*;
using LPDIRECTDRAWCLIPPER = IDirectDrawClipper*;
using LPDIRECT3D3 = IDirect3D3*;
using LPDIRECT3DDEVICE3 = IDirect3DDevice3*;
using LPDIRECT3DVIEWPORT3 = IDirect3DViewport3*;
using LPDIRECT3DMATERIAL3 = IDirect3DMaterial3*;
using LPDIRECT3DLIGHT = IDirect3DLight*;
using LPDDSURFACEDESC2 = DDSURFACEDESC2*;
using LPDDSCAPS2 = DDSCAPS2*;
using LPDDPIXELFORMAT = DDPIXELFORMAT*;
using LPD3DMATERIAL = D3DMATERIAL*;
using LPD3DLIGHT = D3DLIGHT*;
using LPD3DVIEWPORT2 = D3DVIEWPORT2*;
using LPD3DMATRIX = D3DMATRIX*;
using LPD3DRECT = D3DRECT*;
using LPD3DMATERIALHANDLE = D3DMATERIALHANDLE*;
using LPRECT = RECT*;
using LPWORD = WORD*;
using LPGUID = GUID*;

using LPD3DENUMPIXELFORMATSCALLBACK = HRESULT (*)(LPDDPIXELFORMAT format, LPVOID context);

// Carries only the IUnknown methods; the object DirectDrawCreate gives has to be asked through
// QueryInterface for IDirectDraw4 before a display mode, surface or clipper can be requested.
struct IDirectDraw : IUnknown {
  protected:
    ~IDirectDraw() = default;
};

struct IDirectDraw4 : IUnknown {
    virtual HRESULT SetCooperativeLevel(HWND window, DWORD flags) = 0;
    virtual HRESULT SetDisplayMode(DWORD width, DWORD height, DWORD bitsPerPixel,
                                   DWORD refreshRate, DWORD flags) = 0;
    // The description's dwSize is 124, and its dwFlags (the DDSD_ bits) say which of its fields
    // are set.
    virtual HRESULT CreateSurface(LPDDSURFACEDESC2 description, LPDIRECTDRAWSURFACE4* surface,
                                  LPUNKNOWN outer) = 0;
    virtual HRESULT CreateClipper(DWORD flags, LPDIRECTDRAWCLIPPER* clipper, LPUNKNOWN outer) = 0;

  protected:
    ~IDirectDraw4() = default;
};

struct IDirectDrawSurface4 : IUnknown {
    virtual HRESULT GetAttachedSurface(LPDDSCAPS2 caps, LPDIRECTDRAWSURFACE4* surface) = 0;
    virtual HRESULT AddAttachedSurface(LPDIRECTDRAWSURFACE4 surface) = 0;
    virtual HRESULT SetClipper(LPDIRECTDRAWCLIPPER clipper) = 0;
    // Copies sourceRect of source to (x, y) on this surface; flags take DDBLTFAST_NOCOLORKEY and
    // DDBLTFAST_WAIT.
    virtual HRESULT BltFast(DWORD x, DWORD y, LPDIRECTDRAWSURFACE4 source, LPRECT sourceRect,
                            DWORD flags) = 0;
    // GetDC and ReleaseDC come in pairs, and ReleaseDC takes back the dc that GetDC gave.
    virtual HRESULT GetDC(HDC* dc) = 0;
    virtual HRESULT ReleaseDC(HDC dc) = 0;
    virtual HRESULT Flip(LPDIRECTDRAWSURFACE4 target, DWORD flags) = 0;

  protected:
    ~IDirectDrawSurface4() = default;
};

struct IDirectDrawClipper : IUnknown {
    virtual HRESULT SetHWnd(DWORD flags, HWND window) = 0;

  protected:
    ~IDirectDrawClipper() = default;
};

struct IDirect3D3 : IUnknown {
    // The callback is called with each depth-buffer format and the given context; returning
    // D3DENUMRET_CANCEL ends the enumeration, D3DENUMRET_OK asks for the next format.
    virtual HRESULT EnumZBufferFormats(REFCLSID device, LPD3DENUMPIXELFORMATSCALLBACK callback,
                                       LPVOID context) = 0;
    // device names a device identifier such as IID_IDirect3DRGBDevice, and renderTarget is the
    // surface the device draws into.
    virtual HRESULT CreateDevice(REFCLSID device, LPDIRECTDRAWSURFACE4 renderTarget,
                                 LPDIRECT3DDEVICE3* result, LPUNKNOWN outer) = 0;
    virtual HRESULT CreateViewport(LPDIRECT3DVIEWPORT3* viewport, LPUNKNOWN outer) = 0;
    virtual HRESULT CreateMaterial(LPDIRECT3DMATERIAL3* material, LPUNKNOWN outer) = 0;
    virtual HRESULT CreateLight(LPDIRECT3DLIGHT* light, LPUNKNOWN outer) = 0;

  protected:
    ~IDirect3D3() = default;
};

// Drawing belongs between BeginScene and EndScene; SetTransform takes the world, view and
// projection matrices that the transform stage combines into one.
struct IDirect3DDevice3 : IUnknown {
    virtual HRESULT AddViewport(LPDIRECT3DVIEWPORT3 viewport) = 0;
    virtual HRESULT SetCurrentViewport(LPDIRECT3DVIEWPORT3 viewport) = 0;
    virtual HRESULT GetDirect3D(LPDIRECT3D3* direct3D) = 0;
    virtual HRESULT SetLightState(D3DLIGHTSTATETYPE state, DWORD value) = 0;
    virtual HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) = 0;
    virtual HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, LPD3DMATRIX matrix) = 0;
    virtual HRESULT BeginScene() = 0;
    virtual HRESULT EndScene() = 0;
    // With vertexFormat D3DFVF_VERTEX, vertices is an array of vertexCount 32-byte D3DVERTEX
    // records; indices are 16-bit, so a line list of n segments passes 2n of them.
    virtual HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, DWORD vertexFormat,
                                         LPVOID vertices, DWORD vertexCount, LPWORD indices,
                                         DWORD indexCount, DWORD flags) = 0;

  protected:
    ~IDirect3DDevice3() = default;
};

struct IDirect3DViewport3 : IUnknown {
    // data is a D3DVIEWPORT2 with dwSize 44, whose fields follow the device's Viewport in the same
    // order.
    virtual HRESULT SetViewport2(LPD3DVIEWPORT2 data) = 0;
    virtual HRESULT AddLight(LPDIRECT3DLIGHT light) = 0;
    // count and rects give the areas to clear; flags combine D3DCLEAR_TARGET and D3DCLEAR_ZBUFFER,
    // and color is 0xAARRGGBB.
    virtual HRESULT Clear2(DWORD count, LPD3DRECT rects, DWORD flags, D3DCOLOR color, D3DVALUE z,
                           DWORD stencil) = 0;

  protected:
    ~IDirect3DViewport3() = default;
};

struct IDirect3DMaterial3 : IUnknown {
    virtual HRESULT SetMaterial(LPD3DMATERIAL data) = 0;
    // The handle is the value that SetLightState(D3DLIGHTSTATE_MATERIAL, handle) selects.
    virtual HRESULT GetHandle(LPDIRECT3DDEVICE3 device, LPD3DMATERIALHANDLE handle) = 0;

  protected:
    ~IDirect3DMaterial3() = default;
};

struct IDirect3DLight : IUnknown {
    // data is a D3DLIGHT with dwSize 76; AddLight attaches the light to a viewport.
    virtual HRESULT SetLight(LPD3DLIGHT data) = 0;

  protected:
    ~IDirect3DLight() = default;
};

HRESULT DirectDrawCreate(GUID* driver, LPDIRECTDRAW* directDraw, LPUNKNOWN outer);
