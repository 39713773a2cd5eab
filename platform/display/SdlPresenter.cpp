// Choosing how pictures reach the window, and the renderer path: a streaming RGB565 texture
// drawn at a logical size of the picture (SDL scales it to fit and letterboxes the rest),
// presented in step with the refresh where the renderer offers that.
#include "platform/display/SdlPresenter.h"

#include "platform/display/Display.h"

#include <cctype>
#include <string>

namespace aseview::display {
namespace {

class RendererPresenter final : public SdlPresenter {
  public:
    explicit RendererPresenter(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~RendererPresenter() override {
        if (texture_ != nullptr) SDL_DestroyTexture(texture_);
        SDL_DestroyRenderer(renderer_);
    }
    RendererPresenter(const RendererPresenter&) = delete;
    RendererPresenter& operator=(const RendererPresenter&) = delete;

    bool Prepare() {
        if (SDL_RenderSetLogicalSize(renderer_, PictureWidth, PictureHeight) != 0) return false;
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING,
                                     PictureWidth, PictureHeight);
        if (texture_ == nullptr) return false;
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderPresent(renderer_);
        return true;
    }

    void Present(const uint16_t* pixels, int pitchInPixels) override {
        SDL_UpdateTexture(texture_, nullptr, pixels,
                          pitchInPixels * static_cast<int>(sizeof *pixels));
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
    }

  private:
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
};

std::unique_ptr<SdlPresenter> OpenRendererPresenter(SDL_Renderer* renderer) {
    if (renderer == nullptr) return nullptr;
    auto presenter = std::make_unique<RendererPresenter>(renderer);
    if (!presenter->Prepare()) return nullptr;
    return presenter;
}

std::string Lowered(const char* text) {
    std::string lowered = text != nullptr ? text : "";
    for (char& c : lowered)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lowered;
}

}  // namespace

bool RendersInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0) return true;
    if ((info.flags & SDL_RENDERER_ACCELERATED) == 0) return true;
    const std::string name = Lowered(info.name);
    if (name != "opengl" && name != "opengles2" && name != "opengles") return false;
    // The GL renderers leave their context current; its renderer string names the driver.
    constexpr unsigned GlRenderer = 0x1F01;
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (getString == nullptr) return false;
    const std::string driver = Lowered(reinterpret_cast<const char*>(getString(GlRenderer)));
    for (const char* software : {"llvmpipe", "softpipe", "software", "swrast", "swr"}) {
        if (driver.find(software) != std::string::npos) return true;
    }
    return false;
}

std::unique_ptr<SdlPresenter> OpenSdlPresenter(SDL_Window* window) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");  // crisp lines and text when scaled
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer != nullptr && !RendersInSoftware(renderer)) {
        return OpenRendererPresenter(renderer);
    }
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (auto presenter = OpenSurfacePresenter(window)) return presenter;
    // A window whose surface the scaler cannot write: whatever renderer SDL has.
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, 0);
    return OpenRendererPresenter(renderer);
}

}  // namespace aseview::display
