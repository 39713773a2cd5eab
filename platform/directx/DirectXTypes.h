// The DirectDraw 4 / Direct3D 3 records and constants that the program uses, laid out at the
// sizes the program stores in their dwSize fields.
#pragma once

#include "platform/win32/Win32.h"

#include <cstddef>
#include <cstdint>

// Sixteen bytes in all; the identifiers at the end of this file fill it.
struct GUID {
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];
};
using IID = GUID;
using CLSID = GUID;
using REFIID = const IID&;
using REFCLSID = const CLSID&;
// Compares field by field rather than bytewise; the identifiers below differ only in Data1 and
// Data4[7], so the loop has to reach the last byte.
inline bool operator==(const GUID& a, const GUID& b) {
    if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
    for (int i = 0; i < 8; ++i) {
        if (a.Data4[i] != b.Data4[i]) return false;
    }
    return true;
}

using D3DVALUE = float;
using D3DCOLOR = DWORD;  // 0xAARRGGBB
using D3DMATERIALHANDLE = DWORD;

struct D3DCOLORVALUE {
    D3DVALUE r, g, b, a;
};

struct D3DVECTOR {
    D3DVALUE x, y, z;
};

// Untransformed, unlit vertex: position, normal, one pair of texture coordinates.
struct D3DVERTEX {
    D3DVALUE x, y, z;
    D3DVALUE nx, ny, nz;
    D3DVALUE tu, tv;
};
// Eight floats of 4 bytes each: the 32-byte stride that D3DFVF_VERTEX describes.
static_assert(sizeof(D3DVERTEX) == 32);
// The normal follows three position floats (12 bytes), the texture pair six floats (24 bytes).
static_assert(offsetof(D3DVERTEX, nx) == 12 && offsetof(D3DVERTEX, tu) == 24);

// 4 (dwSize) + 4 × 16 (four colours) + 3 × 4 (power, hTexture, dwRampSize) = 80 bytes.
struct D3DMATERIAL {
    DWORD dwSize;  // 80
    D3DCOLORVALUE diffuse;
    D3DCOLORVALUE ambient;
    D3DCOLORVALUE specular;
    D3DCOLORVALUE emissive;
    D3DVALUE power;
    DWORD hTexture;
    DWORD dwRampSize;
};
static_assert(sizeof(D3DMATERIAL) == 80);

struct D3DRECT {
    LONG x1, y1, x2, y2;
};
static_assert(sizeof(D3DRECT) == 16);

// Row-major: a vertex is the row vector [x y z 1] multiplied on the left.
struct D3DMATRIX {
    // _41, _42 and _43 carry the translation: the transform stage adds the fourth row whole
    // because a vertex's w is 1.
    D3DVALUE _11, _12, _13, _14;
    D3DVALUE _21, _22, _23, _24;
    D3DVALUE _31, _32, _33, _34;
    D3DVALUE _41, _42, _43, _44;
};
static_assert(sizeof(D3DMATRIX) == 64);

// Eleven 4-byte fields make 44 bytes, the dwSize the program stores.
struct D3DVIEWPORT2 {
    DWORD dwSize;  // 44
    DWORD dwX, dwY;
    DWORD dwWidth, dwHeight;
    D3DVALUE dvClipX, dvClipY;
    D3DVALUE dvClipWidth, dvClipHeight;
    D3DVALUE dvMinZ, dvMaxZ;
};
static_assert(sizeof(D3DVIEWPORT2) == 44);

enum D3DLIGHTTYPE : DWORD {
    D3DLIGHT_POINT = 1,
    D3DLIGHT_SPOT = 2,
    D3DLIGHT_DIRECTIONAL = 3,
    D3DLIGHT_PARALLELPOINT = 4,
};

// 4 + 4 + 16 (colour) + 12 + 12 (two vectors) + 7 × 4 (range through phi) = 76 bytes.
struct D3DLIGHT {
    DWORD dwSize;  // 76
    D3DLIGHTTYPE dltType;
    D3DCOLORVALUE dcvColor;
    D3DVECTOR dvPosition;
    D3DVECTOR dvDirection;
    D3DVALUE dvRange;
    D3DVALUE dvFalloff;
    D3DVALUE dvAttenuation0;
    D3DVALUE dvAttenuation1;
    D3DVALUE dvAttenuation2;
    D3DVALUE dvTheta;
    D3DVALUE dvPhi;
};
static_assert(sizeof(D3DLIGHT) == 76);

// Eight DWORDs, 32 bytes; it sits inside DDSURFACEDESC2 at offset 72.
struct DDPIXELFORMAT {
    DWORD dwSize;  // 32
    DWORD dwFlags;
    DWORD dwFourCC;
    DWORD dwBitCount;  // RGB bit count, or the depth buffer's bit depth for DDPF_ZBUFFER
    DWORD dwStencilBitDepth;
    DWORD dwZBitMask;
    DWORD dwStencilBitMask;
    DWORD dwReserved;
};
static_assert(sizeof(DDPIXELFORMAT) == 32);

struct DDSCAPS2 {
    DWORD dwCaps;
    DWORD dwCaps2;
    DWORD dwCaps3;
    DWORD dwCaps4;
};
static_assert(sizeof(DDSCAPS2) == 16);

struct DDCOLORKEY {
    DWORD dwColorSpaceLowValue;
    DWORD dwColorSpaceHighValue;
};

// 10 × 4 (dwSize to dwSurfaceReserved) + 4 × 8 (colour keys) + 32 (pixel format) + 16 (caps) + 4 =
// 124 bytes.
struct DDSURFACEDESC2 {
    DWORD dwSize;  // 124
    DWORD dwFlags;
    DWORD dwHeight;
    DWORD dwWidth;
    LONG lPitch;
    DWORD dwBackBufferCount;
    DWORD dwRefreshRate;
    DWORD dwAlphaBitDepth;
    DWORD dwReserved;
    DWORD dwSurfaceReserved;  // the software device never hands out surface memory here
    DDCOLORKEY ddckCKDestOverlay;
    DDCOLORKEY ddckCKDestBlt;
    DDCOLORKEY ddckCKSrcOverlay;
    DDCOLORKEY ddckCKSrcBlt;
    DDPIXELFORMAT ddpfPixelFormat;
    DDSCAPS2 ddsCaps;
    DWORD dwTextureStage;
};
static_assert(sizeof(DDSURFACEDESC2) == 124);

// Result codes
constexpr HRESULT DD_OK = 0;
constexpr HRESULT D3D_OK = 0;
// Every failure code has its top bit set, so it is negative as an HRESULT and a success check is a
// sign test; DD_OK and D3D_OK are both 0.
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT DDERR_GENERIC = E_FAIL;
constexpr HRESULT DDERR_INVALIDPARAMS = E_INVALIDARG;
constexpr HRESULT DDERR_UNSUPPORTED = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT DDERR_NODIRECTDRAWHW = static_cast<HRESULT>(0x88760255u);
constexpr HRESULT DDERR_DCALREADYCREATED = static_cast<HRESULT>(0x8876026Cu);
constexpr HRESULT DDERR_NOTFOUND = static_cast<HRESULT>(0x887600FFu);
constexpr HRESULT D3DERR_NOHARDWARE = static_cast<HRESULT>(0x88760384u);
// Further failure codes of the software device (values are this layer's own).
constexpr HRESULT DDERR_NOEXCLUSIVEMODE = static_cast<HRESULT>(0x887600E1u);
constexpr HRESULT DDERR_SURFACEBUSY = static_cast<HRESULT>(0x887600AEu);
constexpr HRESULT D3DERR_SCENE_IN_SCENE = static_cast<HRESULT>(0x88760393u);
constexpr HRESULT D3DERR_SCENE_NOT_IN_SCENE = static_cast<HRESULT>(0x88760394u);

// Enumeration callback results
constexpr HRESULT D3DENUMRET_CANCEL = 0;
constexpr HRESULT D3DENUMRET_OK = 1;

// SetCooperativeLevel
constexpr DWORD DDSCL_FULLSCREEN = 0x00000001u;
// Exclusive full-screen use ORs the first two into 0x11; DDSCL_NORMAL is the windowed alternative.
constexpr DWORD DDSCL_EXCLUSIVE = 0x00000010u;
constexpr DWORD DDSCL_NORMAL = 0x00000008u;

// DDSURFACEDESC2::dwFlags
constexpr DWORD DDSD_CAPS = 0x00000001u;
// Each flag says a field of DDSURFACEDESC2 is filled; a flipping primary with a back buffer count
// sets DDSD_CAPS | DDSD_BACKBUFFERCOUNT = 0x21.
constexpr DWORD DDSD_HEIGHT = 0x00000002u;
constexpr DWORD DDSD_WIDTH = 0x00000004u;
constexpr DWORD DDSD_BACKBUFFERCOUNT = 0x00000020u;
constexpr DWORD DDSD_PIXELFORMAT = 0x00001000u;

// DDSCAPS2::dwCaps
constexpr DWORD DDSCAPS_BACKBUFFER = 0x00000004u;
// A primary with a flip chain asks for DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX =
// 0x218, and GetAttachedSurface with DDSCAPS_BACKBUFFER finds its back buffer.
constexpr DWORD DDSCAPS_COMPLEX = 0x00000008u;
constexpr DWORD DDSCAPS_FLIP = 0x00000010u;
constexpr DWORD DDSCAPS_FRONTBUFFER = 0x00000020u;
constexpr DWORD DDSCAPS_OFFSCREENPLAIN = 0x00000040u;
constexpr DWORD DDSCAPS_PRIMARYSURFACE = 0x00000200u;
constexpr DWORD DDSCAPS_SYSTEMMEMORY = 0x00000800u;
constexpr DWORD DDSCAPS_3DDEVICE = 0x00002000u;
constexpr DWORD DDSCAPS_VIDEOMEMORY = 0x00004000u;
constexpr DWORD DDSCAPS_ZBUFFER = 0x00020000u;

// DDPIXELFORMAT::dwFlags
constexpr DWORD DDPF_RGB = 0x00000040u;
// With DDPF_ZBUFFER, dwBitCount holds the depth bits and dwZBitMask their mask.
constexpr DWORD DDPF_ZBUFFER = 0x00000400u;
constexpr DWORD DDPF_STENCILBUFFER = 0x00004000u;

// BltFast and Flip
constexpr DWORD DDBLTFAST_NOCOLORKEY = 0x00000000u;
// NOCOLORKEY is 0, so it adds nothing when ORed with WAIT.
constexpr DWORD DDBLTFAST_WAIT = 0x00000010u;
constexpr DWORD DDFLIP_WAIT = 0x00000001u;

// Clear2
constexpr DWORD D3DCLEAR_TARGET = 0x00000001u;
// Both together make 3: target and depth buffer are cleared in one call.
constexpr DWORD D3DCLEAR_ZBUFFER = 0x00000002u;

// Vertex format
constexpr DWORD D3DFVF_XYZ = 0x002u;
// One flag per field group of D3DVERTEX: the position, the normal, then one texture pair.
constexpr DWORD D3DFVF_NORMAL = 0x010u;
constexpr DWORD D3DFVF_TEX1 = 0x100u;
constexpr DWORD D3DFVF_VERTEX = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1;  // 0x112

// A line list takes two indices per segment; a strip shares each inner vertex, so n indices give n
// − 1 lines.
enum D3DPRIMITIVETYPE : DWORD {
    D3DPT_POINTLIST = 1,
    D3DPT_LINELIST = 2,
    D3DPT_LINESTRIP = 3,
    D3DPT_TRIANGLELIST = 4,
};

enum D3DLIGHTSTATETYPE : DWORD {
    D3DLIGHTSTATE_MATERIAL = 1,
    D3DLIGHTSTATE_AMBIENT = 2,
};

enum D3DRENDERSTATETYPE : DWORD {
    D3DRENDERSTATE_TEXTUREADDRESS = 3,
    D3DRENDERSTATE_TEXTUREPERSPECTIVE = 4,
    D3DRENDERSTATE_ZENABLE = 7,
    D3DRENDERSTATE_SHADEMODE = 9,
    D3DRENDERSTATE_DITHERENABLE = 26,
    D3DRENDERSTATE_SPECULARENABLE = 29,
};

// CLAMP goes with D3DRENDERSTATE_TEXTUREADDRESS, and the shade values with
// D3DRENDERSTATE_SHADEMODE.
constexpr DWORD D3DTADDRESS_CLAMP = 3;
constexpr DWORD D3DSHADE_FLAT = 1;
constexpr DWORD D3DSHADE_GOURAUD = 2;

enum D3DTRANSFORMSTATETYPE : DWORD {
    // SetTransform stores one matrix per state; the transform stage uses their product world *
    // view * projection.
    D3DTRANSFORMSTATE_WORLD = 1,
    D3DTRANSFORMSTATE_VIEW = 2,
    D3DTRANSFORMSTATE_PROJECTION = 3,
};

// Interface and device identifiers. The values are this layer's own; the program only
// passes them by name.
inline constexpr IID IID_IUnknown = {0xa5e70000, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0x01}};
// Every interface IID has Data1 0xa5e70000 and both device identifiers have 0xa5e70001, so a
// device identifier never equals an interface IID.
inline constexpr IID IID_IDirectDraw = {0xa5e70000, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0x10}};
inline constexpr IID IID_IDirectDraw4 = {0xa5e70000, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0x14}};
inline constexpr IID IID_IDirectDrawSurface4 = {0xa5e70000, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0x24}};
inline constexpr IID IID_IDirectDrawClipper = {0xa5e70000, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0x30}};
inline constexpr IID IID_IDirect3D3 = {0xa5e70000, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0x43}};
inline constexpr IID IID_IDirect3DDevice3 = {0xa5e70000, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0x53}};
inline constexpr IID IID_IDirect3DViewport3 = {0xa5e70000, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0x63}};
inline constexpr IID IID_IDirect3DMaterial3 = {0xa5e70000, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0x73}};
inline constexpr IID IID_IDirect3DLight = {0xa5e70000, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0x80}};
inline constexpr CLSID IID_IDirect3DHALDevice = {0xa5e70001, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0x01}};
inline constexpr CLSID IID_IDirect3DRGBDevice = {0xa5e70001, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0x02}};
