// Frame drawing over the GraphicsDevice. Each object's material is loaded into the shared
// material (the device's light-state material) right before its draw. Allocates nothing.
#include "render/RenderFrame.h"

#include "render/Animation.h"
#include "render/DrawFrameRate.h"
#include "render/GraphicsDevice.h"
#include "render/RenderData.h"

namespace {

constexpr D3DCOLOR White = 0x00FFFFFF;
constexpr D3DVALUE FarthestDepth = 1.0f;

}  // namespace

int RenderFrame() {
    const GraphicsDeviceObjects& gd = GraphicsDevice;
    AnimateObjects();

    D3DRECT wholeScreen{0, 0, static_cast<LONG>(DisplayWidth), static_cast<LONG>(DisplayHeight)};
    gd.viewport->Clear2(1, &wholeScreen, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, White, FarthestDepth,
                        0);

    gd.device->BeginScene();
    for (int32_t i = 0; i < RenderObjectCount; ++i) {
        RenderObject& object = RenderObjects[i];
        gd.sharedMaterial->SetMaterial(&object.material);
        // A line list takes the indices in pairs; three per face gives a-b, c-a', b'-c', ...
        gd.device->DrawIndexedPrimitive(D3DPT_LINELIST, D3DFVF_VERTEX, object.vertices,
                                        object.drawnVertexCount, IndexStore[i],
                                        object.drawnIndexCount, 0);
    }
    gd.device->EndScene();

    gd.backBuffer->BltFast(0, 0, gd.renderTarget, nullptr, DDBLTFAST_WAIT);
    DrawFrameRate(gd.backBuffer);
    gd.primarySurface->Flip(nullptr, DDFLIP_WAIT);
    return 1;
}
