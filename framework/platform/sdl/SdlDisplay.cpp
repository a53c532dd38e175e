#include "platform/Display.h"
#include "platform/Platform.h"

#include "SdlState.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <unordered_map>

namespace platform {
namespace {

#include "DefaultFont.inc"

constexpr int kLogicalW = 800;
constexpr int kLogicalH = 600;

struct DisplayState {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* target = nullptr;
    std::string rendererName;
    bool fullScreen = false;
    int vsync = -2; // unknown until first set
    bool vsyncPaced = false;
    Uint64 lastFlip = 0;
    sdl::Letterbox box;

    int r = 255, g = 255, b = 255;
    float alpha = 1.0f;
    Blend blend = Blend::Solid;
    float rotation = 0.0f;
    float scaleX = 1.0f, scaleY = 1.0f;

    std::unordered_map<TextureId, SDL_Texture*> textures;
    TextureId nextId = 1;
    SDL_Texture* fontAtlas = nullptr;
};

// Never destroyed: pictures held by program-wide objects may release their
// textures after the end of main.
DisplayState& g = *new DisplayState;

// SDL render driver for each back end. On this platform the first back end
// is the software renderer; a headless run uses it for both.
const char* DriverName(int backend) {
    if (Headless()) return "software";
    return backend == kBackendOpenGL ? "opengl" : "software";
}

bool DriverPresent(const char* name) {
    const int n = SDL_GetNumRenderDrivers();
    for (int i = 0; i < n; ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, name) == 0) {
            return true;
        }
    }
    return false;
}

SDL_BlendMode ToSdl(Blend mode) {
    switch (mode) {
    case Blend::Solid:
        return SDL_BLENDMODE_NONE;
    case Blend::Alpha:
        return SDL_BLENDMODE_BLEND;
    case Blend::Light:
        return SDL_BLENDMODE_ADD;
    }
    return SDL_BLENDMODE_BLEND;
}

Uint8 AlphaByte() {
    return static_cast<Uint8>(std::lround(std::clamp(g.alpha, 0.0f, 1.0f) * 255.0f));
}

void UpdateLetterbox() {
    int ww = kLogicalW, wh = kLogicalH;
    if (g.window) SDL_GetWindowSize(g.window, &ww, &wh);
    if (ww <= 0 || wh <= 0) return;
    const float scale =
        std::min(static_cast<float>(ww) / kLogicalW, static_cast<float>(wh) / kLogicalH);
    g.box.w = kLogicalW * scale;
    g.box.h = kLogicalH * scale;
    g.box.x = (static_cast<float>(ww) - g.box.w) / 2.0f;
    g.box.y = (static_cast<float>(wh) - g.box.h) / 2.0f;
}

void DestroyRenderer() {
    for (auto& [id, tex] : g.textures) SDL_DestroyTexture(tex);
    g.textures.clear();
    if (g.fontAtlas) SDL_DestroyTexture(g.fontAtlas);
    g.fontAtlas = nullptr;
    if (g.target) SDL_DestroyTexture(g.target);
    g.target = nullptr;
    if (g.renderer) SDL_DestroyRenderer(g.renderer);
    g.renderer = nullptr;
    g.rendererName.clear();
    g.vsync = -2;
}

// Textures and the logical target share the software renderer's own pixel
// layout, so its blits copy and blend without converting every pixel of
// every frame; decoded pictures (bytes R, G, B, A) are converted once when
// uploaded.
constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_ARGB8888;

void UploadRGBA(SDL_Texture* texture, int width, int height, const unsigned char* rgba) {
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_ABGR8888, rgba, width * 4, kTextureFormat,
                      pixels.data(), width * 4);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
}

bool CreateRenderer(const char* driver) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
    g.renderer = SDL_CreateRenderer(g.window, -1, SDL_RENDERER_TARGETTEXTURE);
    if (!g.renderer) {
        std::fprintf(stderr, "Cannot create the %s renderer: %s\n", driver, SDL_GetError());
        return false;
    }
    g.target = SDL_CreateTexture(g.renderer, kTextureFormat, SDL_TEXTUREACCESS_TARGET, kLogicalW,
                                 kLogicalH);
    if (!g.target) {
        DestroyRenderer();
        return false;
    }
    SDL_SetRenderTarget(g.renderer, g.target);
    g.rendererName = driver;
    SDL_SetRenderDrawColor(g.renderer, 0, 0, 0, 255);
    SDL_RenderClear(g.renderer);
    return true;
}

void ApplyDrawColour() {
    SDL_SetRenderDrawBlendMode(g.renderer, ToSdl(g.blend));
    SDL_SetRenderDrawColor(g.renderer, static_cast<Uint8>(g.r), static_cast<Uint8>(g.g),
                           static_cast<Uint8>(g.b), AlphaByte());
}

SDL_Texture* FontAtlas() {
    if (g.fontAtlas || !g.renderer) return g.fontAtlas;
    const int count = kFallbackLast - kFallbackFirst + 1;
    const int w = kFallbackCellW * count;
    const int h = kFallbackCellH;
    std::vector<unsigned char> rgba(static_cast<size_t>(w * h * 4), 255);
    for (int c = 0; c < count; ++c) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < kFallbackCellW; ++x) {
                const unsigned char a =
                    kFallbackCoverage[static_cast<size_t>((c * h + y) * kFallbackCellW + x)];
                rgba[static_cast<size_t>((y * w + c * kFallbackCellW + x) * 4 + 3)] = a;
            }
        }
    }
    g.fontAtlas = SDL_CreateTexture(g.renderer, kTextureFormat, SDL_TEXTUREACCESS_STATIC, w, h);
    if (g.fontAtlas) {
        UploadRGBA(g.fontAtlas, w, h, rgba.data());
        SDL_SetTextureBlendMode(g.fontAtlas, SDL_BLENDMODE_BLEND);
    }
    return g.fontAtlas;
}

} // namespace

namespace sdl {

SDL_Window* Window() {
    return g.window;
}
const Letterbox& CurrentLetterbox() {
    return g.box;
}

void WindowToLogical(int wx, int wy, int& lx, int& ly) {
    lx = static_cast<int>(std::floor((static_cast<float>(wx) - g.box.x) * kLogicalW / g.box.w));
    ly = static_cast<int>(std::floor((static_cast<float>(wy) - g.box.y) * kLogicalH / g.box.h));
}

void LogicalToWindow(int lx, int ly, int& wx, int& wy) {
    wx = static_cast<int>(
        std::lround(g.box.x + (static_cast<float>(lx) + 0.5f) * g.box.w / kLogicalW - 0.5f));
    wy = static_cast<int>(
        std::lround(g.box.y + (static_cast<float>(ly) + 0.5f) * g.box.h / kLogicalH - 0.5f));
}

bool HeadlessVideo() {
    return Headless();
}

} // namespace sdl

bool BackendAvailable(int backend) {
    return DriverPresent(DriverName(backend));
}

int CountGraphicsModes() {
    const int n = SDL_GetNumDisplayModes(0);
    // The dummy video driver reports one fixed mode; a negative count means
    // no video device at all.
    return n < 0 ? 0 : std::max(n, 1);
}

bool GraphicsModeExists(int width, int height, int depth) {
    // Full screen is desktop full screen: the logical picture is scaled, so
    // any desktop at least as deep as asked will do.
    (void)width;
    (void)height;
    return depth == 32 || depth == 24 || depth == 16;
}

DesktopMode Desktop() {
    DesktopMode mode{kLogicalW, kLogicalH, 60};
    SDL_DisplayMode dm;
    if (SDL_GetDesktopDisplayMode(0, &dm) == 0) {
        mode.width = dm.w;
        mode.height = dm.h;
        if (dm.refresh_rate > 0) mode.refreshRate = dm.refresh_rate;
    }
    return mode;
}

bool OpenDisplay(int width, int height, bool fullScreen, int backend) {
    const char* driver = DriverName(backend);
    if (!g.window) {
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        g.window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                    height, flags);
        if (!g.window) {
            std::fprintf(stderr, "Cannot create the window: %s\n", SDL_GetError());
            return false;
        }
        SDL_SetWindowMinimumSize(g.window, width / 4, height / 4);
    } else if (fullScreen != g.fullScreen) {
        if (SDL_SetWindowFullscreen(g.window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) !=
            0) {
            return false;
        }
        if (!fullScreen) SDL_SetWindowSize(g.window, width, height);
    }
    g.fullScreen = fullScreen;
    // The renderer is replaced only when the back end really changes; its
    // textures go with it and are uploaded again on their next draw.
    if (g.renderer && g.rendererName != driver) DestroyRenderer();
    if (!g.renderer && !CreateRenderer(driver)) return false;
    UpdateLetterbox();
    return true;
}

void CloseDisplay() {
    DestroyRenderer();
    if (g.window) SDL_DestroyWindow(g.window);
    g.window = nullptr;
}

bool DisplayOpen() {
    return g.renderer != nullptr;
}

int DisplayRefreshRate() {
    if (!g.window) return -1;
    SDL_DisplayMode dm;
    if (SDL_GetWindowDisplayMode(g.window, &dm) != 0 || dm.refresh_rate <= 0) return -1;
    return dm.refresh_rate;
}

void SetVSync(bool on) {
    if (!g.renderer) return;
    const int want = on ? 1 : 0;
    if (g.vsync == want) return;
    // A headless run never waits for a vertical blank: the software
    // renderer would otherwise simulate the wait on every flip.
    if (Headless()) {
        g.vsync = want;
        return;
    }
    // A renderer that cannot wait for the vertical blank (the software one)
    // is paced by the flip instead, so a window never spins a core.
    g.vsyncPaced = want == 1 && SDL_RenderSetVSync(g.renderer, want) != 0;
    if (want == 0) SDL_RenderSetVSync(g.renderer, 0);
    g.vsync = want;
}

void SetWindowTitle(const std::string& title) {
    if (g.window) SDL_SetWindowTitle(g.window, title.c_str());
}

void CentreWindow() {
    if (g.window && !g.fullScreen) {
        SDL_SetWindowPosition(g.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
}

void WindowPosition(int& x, int& y) {
    x = y = 0;
    if (g.window) SDL_GetWindowPosition(g.window, &x, &y);
}

void ClientPosition(int& x, int& y) {
    // SDL reports the client area's origin as the window position.
    WindowPosition(x, y);
}

void SetWindowIcon(int width, int height, const unsigned char* rgba) {
    if (!g.window || !rgba) return;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<unsigned char*>(rgba), width, height, 32, width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!s) return;
    SDL_SetWindowIcon(g.window, s);
    SDL_FreeSurface(s);
}

void MinimiseWindow() {
    if (g.window) SDL_MinimizeWindow(g.window);
}

bool WindowActive() {
    if (!g.window) return false;
    // The dummy video driver never reports focus: treat its window as active.
    if (Headless()) return true;
    return (SDL_GetWindowFlags(g.window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

void Flip(int sync) {
    if (!g.renderer) {
        AdvanceFrameClock();
        return;
    }
    if (sync >= 0) SetVSync(sync == 1);
    // Nobody sees a headless window: the picture stays in the logical
    // target, where screenshots read it.
    if (Headless()) {
        SDL_RenderFlush(g.renderer);
        AdvanceFrameClock();
        return;
    }
    SDL_SetRenderTarget(g.renderer, nullptr);
    SDL_SetRenderDrawBlendMode(g.renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(g.renderer, 0, 0, 0, 255);
    SDL_RenderClear(g.renderer);
    UpdateLetterbox();
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(g.window, &ww, &wh);
    SDL_GetRendererOutputSize(g.renderer, &ow, &oh);
    const float sx = static_cast<float>(ow) / static_cast<float>(ww);
    const float sy = static_cast<float>(oh) / static_cast<float>(wh);
    const SDL_FRect dst{g.box.x * sx, g.box.y * sy, g.box.w * sx, g.box.h * sy};
    SDL_SetTextureBlendMode(g.target, SDL_BLENDMODE_NONE);
    SDL_RenderCopyF(g.renderer, g.target, nullptr, &dst);
    SDL_RenderPresent(g.renderer);
    if (g.vsyncPaced && !Headless()) {
        // About one display refresh (60 Hz) between flips.
        const Uint64 now = SDL_GetTicks64();
        if (now - g.lastFlip < 16) SDL_Delay(static_cast<Uint32>(16 - (now - g.lastFlip)));
        g.lastFlip = SDL_GetTicks64();
    }
    SDL_SetRenderTarget(g.renderer, g.target);
    AdvanceFrameClock();
}

std::vector<unsigned char> GrabBackBuffer(int& width, int& height) {
    width = kLogicalW;
    height = kLogicalH;
    std::vector<unsigned char> pixels(static_cast<size_t>(width * height * 4), 0);
    if (!g.renderer) return pixels;
    SDL_RenderReadPixels(g.renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, pixels.data(), width * 4);
    // The logical picture is opaque whatever the blending left in alpha.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return pixels;
}

void Cls() {
    if (!g.renderer) return;
    SDL_SetRenderDrawBlendMode(g.renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(g.renderer, 0, 0, 0, 255);
    SDL_RenderClear(g.renderer);
}

void SetColor(int r, int gr, int b) {
    g.r = std::clamp(r, 0, 255);
    g.g = std::clamp(gr, 0, 255);
    g.b = std::clamp(b, 0, 255);
}

void SetAlpha(float alpha) {
    g.alpha = alpha;
}
void SetBlend(Blend mode) {
    g.blend = mode;
}
void SetRotation(float degrees) {
    g.rotation = degrees;
}

void SetScale(float x, float y) {
    g.scaleX = x;
    g.scaleY = y;
}

void GetColor(int& r, int& gr, int& b) {
    r = g.r;
    gr = g.g;
    b = g.b;
}

void GetScale(float& x, float& y) {
    x = g.scaleX;
    y = g.scaleY;
}

float GetAlpha() {
    return g.alpha;
}
Blend GetBlend() {
    return g.blend;
}

void DrawRect(float x, float y, float w, float h, bool filled) {
    if (!g.renderer) return;
    ApplyDrawColour();
    const SDL_FRect rect{x, y, w, h};
    if (filled) {
        SDL_RenderFillRectF(g.renderer, &rect);
    } else {
        SDL_RenderDrawRectF(g.renderer, &rect);
    }
}

void DrawLine(float x1, float y1, float x2, float y2) {
    if (!g.renderer) return;
    ApplyDrawColour();
    SDL_RenderDrawLineF(g.renderer, x1, y1, x2, y2);
}

TextureId CreateTexture(int width, int height, const unsigned char* rgba, bool smooth) {
    if (!g.renderer || width <= 0 || height <= 0) return kNoTexture;
    SDL_Texture* tex =
        SDL_CreateTexture(g.renderer, kTextureFormat, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!tex) return kNoTexture;
    UploadRGBA(tex, width, height, rgba);
    SDL_SetTextureScaleMode(tex, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    const TextureId id = g.nextId++;
    g.textures.emplace(id, tex);
    return id;
}

void DestroyTexture(TextureId texture) {
    auto it = g.textures.find(texture);
    if (it == g.textures.end()) return;
    SDL_DestroyTexture(it->second);
    g.textures.erase(it);
}

bool TextureAlive(TextureId texture) {
    return g.textures.count(texture) != 0;
}

void DrawTexture(TextureId texture, float sx, float sy, float sw, float sh, float x, float y,
                 float handleX, float handleY) {
    DrawTextureSized(texture, sx, sy, sw, sh, x, y, sw, sh, handleX, handleY);
}

void DrawTextureSized(TextureId texture, float sx, float sy, float sw, float sh, float x, float y,
                      float dw, float dh, float handleX, float handleY) {
    auto it = g.textures.find(texture);
    if (it == g.textures.end()) return;
    SDL_Texture* tex = it->second;
    SDL_SetTextureColorMod(tex, static_cast<Uint8>(g.r), static_cast<Uint8>(g.g),
                           static_cast<Uint8>(g.b));
    SDL_SetTextureAlphaMod(tex, AlphaByte());
    SDL_SetTextureBlendMode(tex, ToSdl(g.blend));
    int flip = SDL_FLIP_NONE;
    if (g.scaleX < 0) flip |= SDL_FLIP_HORIZONTAL;
    if (g.scaleY < 0) flip |= SDL_FLIP_VERTICAL;
    const float ax = std::fabs(g.scaleX);
    const float ay = std::fabs(g.scaleY);
    const SDL_Rect src{static_cast<int>(sx), static_cast<int>(sy), static_cast<int>(sw),
                       static_cast<int>(sh)};
    const SDL_FPoint centre{handleX * ax, handleY * ay};
    const SDL_FRect dst{x - centre.x, y - centre.y, dw * ax, dh * ay};
    SDL_RenderCopyExF(g.renderer, tex, &src, &dst, g.rotation, &centre,
                      static_cast<SDL_RendererFlip>(flip));
}

void DrawDefaultText(float x, float y, const std::string& latin1) {
    SDL_Texture* atlas = FontAtlas();
    if (!atlas) return;
    SDL_SetTextureColorMod(atlas, static_cast<Uint8>(g.r), static_cast<Uint8>(g.g),
                           static_cast<Uint8>(g.b));
    SDL_SetTextureAlphaMod(atlas, AlphaByte());
    float pen = x;
    for (unsigned char c : latin1) {
        if (c >= kFallbackFirst) {
            const SDL_Rect src{(c - kFallbackFirst) * kFallbackCellW, 0, kFallbackCellW,
                               kFallbackCellH};
            const SDL_FRect dst{pen, y, static_cast<float>(kFallbackCellW),
                                static_cast<float>(kFallbackCellH)};
            SDL_RenderCopyF(g.renderer, atlas, &src, &dst);
        }
        pen += kFallbackCellW;
    }
}

int DefaultTextWidth(const std::string& latin1) {
    return static_cast<int>(latin1.size()) * kFallbackCellW;
}

int DefaultTextHeight() {
    return kFallbackCellH;
}

void ShowSystemPointer(bool show) {
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void MovePointer(int x, int y) {
    if (!g.window || Headless()) return;
    int wx = 0, wy = 0;
    sdl::LogicalToWindow(x, y, wx, wy);
    SDL_WarpMouseInWindow(g.window, wx, wy);
}

} // namespace platform
