#include "platform/Display.h"
#include "platform/Platform.h"

#include "SdlState.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <unordered_map>

namespace platform {
namespace {

#include "DefaultFont.inc"

constexpr int kLogicalW = 800;
constexpr int kLogicalH = 600;

// One draw of a frame with the state it was made in. Textures are named by
// their id, which is never given out twice, so equal commands draw equal
// pixels.
struct DrawCommand {
    enum class Kind : uint8_t { Clear, FillRect, Rect, Line, Texture, Text };
    Kind kind = Kind::Clear;
    Blend blend = Blend::Solid;
    uint8_t r = 0, g = 0, b = 0, a = 255;
    int flip = SDL_FLIP_NONE;
    TextureId id = kNoTexture;
    SDL_Texture* texture = nullptr;
    SDL_Rect src{};
    SDL_FRect dst{}; // a line runs from (x, y) to (w, h)
    SDL_FPoint centre{};
    float rotation = 0.0f;
    size_t textAt = 0, textLength = 0;
};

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

    // Whether the window shows the logical target as it stands. A frame
    // that leaves the target as it was is not shown again; a frame that
    // draws, a new renderer and a window whose picture may be lost
    // (exposed, resized, restored) make the next flip show it. The window
    // events arrive through an event watch, which SDL may call from any
    // thread that queues an event.
    bool targetChanged = true;
    std::atomic<bool> windowDamaged{true};
    bool eventWatch = false;
    int shownWidth = 0, shownHeight = 0;
    // Frames that show nothing new are paced at the display's refresh
    // rate: the next is due one period after the last shown frame ended, or
    // one period after the last one due.
    double refreshMs = 1000.0 / 60.0;
    double nextFrameDue = 0.0;

    int r = 255, g = 255, b = 255;
    float alpha = 1.0f;
    Blend blend = Blend::Solid;
    float rotation = 0.0f;
    float scaleX = 1.0f, scaleY = 1.0f;

    std::unordered_map<TextureId, SDL_Texture*> textures;
    TextureId nextId = 1;
    SDL_Texture* fontAtlas = nullptr;

    // The software renderer draws a frame only when it is shown (see
    // RenderFrame): `frame` collects this frame's draws, `shown` holds the
    // last frame drawn, and `snapshot` the target as it stood after the
    // first `snapshotAt` draws of `shown`.
    bool reuseFrames = true;
    std::vector<DrawCommand> frame;
    std::vector<DrawCommand> shown;
    std::string frameText, shownText;
    SDL_Texture* snapshot = nullptr;
    size_t snapshotAt = 0;
    bool snapshotValid = false;
    // Textures released during a frame live on until it is drawn.
    std::vector<SDL_Texture*> released;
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

void DropSnapshot();
void ReleaseTextures();

void DestroyRenderer() {
    g.frame.clear();
    g.frameText.clear();
    DropSnapshot();
    ReleaseTextures();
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

// Rows top .. top + height - 1 of the texture from RGBA bytes.
void UploadRGBA(SDL_Texture* texture, int top, int width, int height, const unsigned char* rgba) {
    // Converted a band of rows at a time: a copy of a whole large picture
    // would double the memory its upload takes.
    const int rowBytes = width * 4;
    const int band = std::max(1, std::min(height, (256 * 1024) / rowBytes));
    std::vector<unsigned char> pixels(static_cast<size_t>(rowBytes) * static_cast<size_t>(band));
    for (int y = 0; y < height; y += band) {
        const int rows = std::min(band, height - y);
        SDL_ConvertPixels(width, rows, SDL_PIXELFORMAT_ABGR8888,
                          rgba + static_cast<size_t>(y) * static_cast<size_t>(rowBytes), rowBytes,
                          kTextureFormat, pixels.data(), rowBytes);
        const SDL_Rect area{0, top + y, width, rows};
        SDL_UpdateTexture(texture, &area, pixels.data(), rowBytes);
    }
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
    g.targetChanged = true;
    return true;
}

// Window events after which the window may no longer show its last
// picture.
int WatchWindow(void*, SDL_Event* event) {
    if (event->type != SDL_WINDOWEVENT) return 0;
    switch (event->window.event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
        g.windowDamaged = true;
        break;
    default:
        break;
    }
    return 0;
}

double NowMs() {
    return static_cast<double>(SDL_GetPerformanceCounter()) * 1000.0 /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// Waits until the next frame is due or until new input arrives, so that a
// frame with nothing new to show takes a refresh of time as a shown one
// does, without holding input back. Events already queued are the caller's
// to take: they do not cut the wait short, so a loop that does not read
// events is still paced. Returns whether the wait asked the display server
// for input on its way.
bool WaitForNextFrame() {
    // A frame late by more than a period (a busy machine) does not make the
    // next ones hurry to catch up.
    const double now = NowMs();
    if (g.nextFrameDue < now - g.refreshMs) g.nextFrameDue = now;
    const double due = g.nextFrameDue;
    g.nextFrameDue += g.refreshMs;
    const bool queued = SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE;
    bool pumped = false;
    for (;;) {
        const double left = due - NowMs();
        if (left <= 0.0) return pumped;
        const int ms = static_cast<int>(std::ceil(left));
        if (queued) {
            SDL_Delay(static_cast<Uint32>(ms));
        } else {
            pumped = true;
            if (SDL_WaitEventTimeout(nullptr, ms) == 1) return true;
        }
    }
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
        UploadRGBA(g.fontAtlas, 0, w, h, rgba.data());
        SDL_SetTextureBlendMode(g.fontAtlas, SDL_BLENDMODE_BLEND);
    }
    return g.fontAtlas;
}

bool CoversTarget(const SDL_FRect& r) {
    return r.x <= 0.0f && r.y <= 0.0f && r.x + r.w >= kLogicalW && r.y + r.h >= kLogicalH;
}

// Whether a draw sets every pixel of the target whatever it held before, so
// a frame from it on does not depend on the frames before.
bool Overwrites(const DrawCommand& c) {
    switch (c.kind) {
    case DrawCommand::Kind::Clear:
        return true;
    case DrawCommand::Kind::FillRect:
        return c.blend == Blend::Solid && CoversTarget(c.dst);
    case DrawCommand::Kind::Texture: {
        if (c.blend != Blend::Solid || c.rotation != 0.0f || !CoversTarget(c.dst)) return false;
        int w = 0, h = 0;
        SDL_QueryTexture(c.texture, nullptr, nullptr, &w, &h);
        return c.src.x >= 0 && c.src.y >= 0 && c.src.w > 0 && c.src.h > 0 &&
               c.src.x + c.src.w <= w && c.src.y + c.src.h <= h;
    }
    default:
        return false;
    }
}

bool SameRect(const SDL_FRect& a, const SDL_FRect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool SameCommand(const DrawCommand& a, const std::string& aText, const DrawCommand& b,
                 const std::string& bText) {
    if (a.kind != b.kind || a.blend != b.blend || a.r != b.r || a.g != b.g || a.b != b.b ||
        a.a != b.a || a.flip != b.flip || a.id != b.id || a.rotation != b.rotation ||
        !SameRect(a.dst, b.dst) || a.centre.x != b.centre.x || a.centre.y != b.centre.y) {
        return false;
    }
    if (a.src.x != b.src.x || a.src.y != b.src.y || a.src.w != b.src.w || a.src.h != b.src.h) {
        return false;
    }
    return a.textLength == b.textLength &&
           aText.compare(a.textAt, a.textLength, bText, b.textAt, b.textLength) == 0;
}

void Execute(const DrawCommand& c, const std::string& text) {
    switch (c.kind) {
    case DrawCommand::Kind::Clear:
        SDL_SetRenderDrawBlendMode(g.renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(g.renderer, 0, 0, 0, 255);
        SDL_RenderClear(g.renderer);
        break;
    case DrawCommand::Kind::FillRect:
    case DrawCommand::Kind::Rect:
    case DrawCommand::Kind::Line:
        SDL_SetRenderDrawBlendMode(g.renderer, ToSdl(c.blend));
        SDL_SetRenderDrawColor(g.renderer, c.r, c.g, c.b, c.a);
        if (c.kind == DrawCommand::Kind::FillRect) {
            SDL_RenderFillRectF(g.renderer, &c.dst);
        } else if (c.kind == DrawCommand::Kind::Rect) {
            SDL_RenderDrawRectF(g.renderer, &c.dst);
        } else {
            SDL_RenderDrawLineF(g.renderer, c.dst.x, c.dst.y, c.dst.w, c.dst.h);
        }
        break;
    case DrawCommand::Kind::Texture:
        SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(c.texture, c.a);
        SDL_SetTextureBlendMode(c.texture, ToSdl(c.blend));
        // The plain copy skips the software renderer's rotation pass, which
        // makes a whole copy of the picture on every draw.
        if (c.rotation == 0.0f && c.flip == SDL_FLIP_NONE) {
            SDL_RenderCopyF(g.renderer, c.texture, &c.src, &c.dst);
        } else {
            SDL_RenderCopyExF(g.renderer, c.texture, &c.src, &c.dst, c.rotation, &c.centre,
                              static_cast<SDL_RendererFlip>(c.flip));
        }
        break;
    case DrawCommand::Kind::Text: {
        SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(c.texture, c.a);
        float pen = c.dst.x;
        for (size_t i = 0; i < c.textLength; ++i) {
            const auto ch = static_cast<unsigned char>(text[c.textAt + i]);
            if (ch >= kFallbackFirst) {
                const SDL_Rect src{(ch - kFallbackFirst) * kFallbackCellW, 0, kFallbackCellW,
                                   kFallbackCellH};
                const SDL_FRect dst{pen, c.dst.y, static_cast<float>(kFallbackCellW),
                                    static_cast<float>(kFallbackCellH)};
                SDL_RenderCopyF(g.renderer, c.texture, &src, &dst);
            }
            pen += kFallbackCellW;
        }
        break;
    }
    }
}

// Copies the part `area` (all when null) of one texture onto the same
// place of another render target, pixels as they are.
void CopyWhole(SDL_Texture* from, SDL_Texture* to, const SDL_Rect* area = nullptr) {
    SDL_SetRenderTarget(g.renderer, to);
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(from, 255, 255, 255);
    SDL_SetTextureAlphaMod(from, 255);
    SDL_RenderCopy(g.renderer, from, area, area);
    SDL_SetRenderTarget(g.renderer, g.target);
}

// The pixels a draw may touch, with a margin for rounding and filtering;
// false when it may touch any (a clear, which ignores the clip rectangle).
bool Bounds(const DrawCommand& c, SDL_Rect& out) {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    switch (c.kind) {
    case DrawCommand::Kind::Clear:
        return false;
    case DrawCommand::Kind::FillRect:
    case DrawCommand::Kind::Rect:
        x0 = std::min(c.dst.x, c.dst.x + c.dst.w);
        x1 = std::max(c.dst.x, c.dst.x + c.dst.w);
        y0 = std::min(c.dst.y, c.dst.y + c.dst.h);
        y1 = std::max(c.dst.y, c.dst.y + c.dst.h);
        break;
    case DrawCommand::Kind::Line:
        x0 = std::min(c.dst.x, c.dst.w);
        x1 = std::max(c.dst.x, c.dst.w);
        y0 = std::min(c.dst.y, c.dst.h);
        y1 = std::max(c.dst.y, c.dst.h);
        break;
    case DrawCommand::Kind::Texture: {
        // The corners turned about the centre, clockwise as SDL turns them.
        const float cx = c.dst.x + c.centre.x;
        const float cy = c.dst.y + c.centre.y;
        const float radians = c.rotation * 3.14159265f / 180.0f;
        const float cs = std::cos(radians), sn = std::sin(radians);
        x0 = y0 = 1e30f;
        x1 = y1 = -1e30f;
        for (const float px : {c.dst.x, c.dst.x + c.dst.w}) {
            for (const float py : {c.dst.y, c.dst.y + c.dst.h}) {
                const float dx = px - cx, dy = py - cy;
                const float rx = cx + dx * cs - dy * sn;
                const float ry = cy + dx * sn + dy * cs;
                x0 = std::min(x0, rx);
                x1 = std::max(x1, rx);
                y0 = std::min(y0, ry);
                y1 = std::max(y1, ry);
            }
        }
        break;
    }
    case DrawCommand::Kind::Text:
        x0 = c.dst.x;
        y0 = c.dst.y;
        x1 = c.dst.x + static_cast<float>(c.textLength * kFallbackCellW);
        y1 = c.dst.y + static_cast<float>(kFallbackCellH);
        break;
    }
    if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1)) {
        return false;
    }
    constexpr float kMargin = 2.0f;
    const float left = std::clamp(std::floor(x0 - kMargin), 0.0f, static_cast<float>(kLogicalW));
    const float top = std::clamp(std::floor(y0 - kMargin), 0.0f, static_cast<float>(kLogicalH));
    const float right = std::clamp(std::ceil(x1 + kMargin), 0.0f, static_cast<float>(kLogicalW));
    const float bottom = std::clamp(std::ceil(y1 + kMargin), 0.0f, static_cast<float>(kLogicalH));
    out = {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
           static_cast<int>(bottom - top)};
    return true;
}

// Adds to `area` what the draws [from, end) of a frame may touch; false when
// one of them may touch any pixel.
bool AddBounds(const std::vector<DrawCommand>& draws, size_t from, SDL_Rect& area) {
    for (size_t i = from; i < draws.size(); ++i) {
        SDL_Rect r;
        if (!Bounds(draws[i], r)) return false;
        if (r.w <= 0 || r.h <= 0) continue;
        if (area.w <= 0 || area.h <= 0) {
            area = r;
        } else {
            SDL_UnionRect(&area, &r, &area);
        }
    }
    return true;
}

void DropSnapshot() {
    if (g.snapshot) SDL_DestroyTexture(g.snapshot);
    g.snapshot = nullptr;
    g.snapshotValid = false;
    g.shown.clear();
    g.shownText.clear();
}

void ReleaseTextures() {
    for (SDL_Texture* t : g.released) SDL_DestroyTexture(t);
    g.released.clear();
}

DrawCommand& Record(DrawCommand::Kind kind) {
    DrawCommand& c = g.frame.emplace_back();
    c.kind = kind;
    c.blend = g.blend;
    c.r = static_cast<uint8_t>(g.r);
    c.g = static_cast<uint8_t>(g.g);
    c.b = static_cast<uint8_t>(g.b);
    c.a = AlphaByte();
    return c;
}

// Draws the frame's commands onto the logical target. The software renderer
// spends most of a frame blending full-screen layers that rarely change, so
// a frame that starts by covering the target is compared with the last one:
// only its draws from the first that differs are made again, on a snapshot
// of the target taken at that point, and a frame equal to the last one
// draws nothing. Other renderers, and frames that draw over the last
// picture, draw everything as it comes.
void RenderFrame() {
    if (g.frame.empty()) return;
    const size_t n = g.frame.size();
    size_t first = n;
    if (g.reuseFrames) {
        for (size_t i = 0; i < n; ++i) {
            if (Overwrites(g.frame[i])) {
                first = i;
                break;
            }
        }
    }
    if (first == n) {
        for (const DrawCommand& c : g.frame) Execute(c, g.frameText);
        DropSnapshot();
        g.targetChanged = true;
    } else {
        size_t same = 0;
        const size_t both = std::min(n, g.shown.size());
        while (same < both && SameCommand(g.frame[same], g.frameText, g.shown[same], g.shownText)) {
            ++same;
        }
        // The target still holds the last frame: an equal frame draws nothing.
        if (same != n || n != g.shown.size()) {
            const bool restore = g.snapshotValid && g.snapshotAt <= same;
            const size_t from = restore ? g.snapshotAt : first;
            // Outside what the differing draws of the two frames touch, the
            // target already holds this frame; a small difference (a caret,
            // a pointer) is put right there alone, under a clip rectangle,
            // instead of over the whole target.
            SDL_Rect area{0, 0, 0, 0};
            const auto clears = [](const DrawCommand& c) {
                return c.kind == DrawCommand::Kind::Clear;
            };
            const bool partial =
                restore && AddBounds(g.shown, same, area) && AddBounds(g.frame, same, area) &&
                area.w * area.h <= kLogicalW * kLogicalH / 4 &&
                std::none_of(g.frame.begin() + static_cast<std::ptrdiff_t>(from),
                             g.frame.begin() + static_cast<std::ptrdiff_t>(same), clears);
            if (partial && (area.w <= 0 || area.h <= 0)) area = {0, 0, 1, 1};
            if (partial) {
                CopyWhole(g.snapshot, g.target, &area);
                SDL_RenderSetClipRect(g.renderer, &area);
            } else if (restore) {
                CopyWhole(g.snapshot, g.target);
            }
            if (!g.snapshot) {
                g.snapshot = SDL_CreateTexture(g.renderer, kTextureFormat, SDL_TEXTUREACCESS_TARGET,
                                               kLogicalW, kLogicalH);
            }
            // The snapshot moves to where this frame parted from the last, so
            // the next frame that parts there again starts from it.
            const bool move =
                g.snapshot && same > first && same < n && !(restore && g.snapshotAt == same);
            for (size_t i = from; i < n; ++i) {
                if (move && i == same) {
                    // The whole target holds the frame up to here.
                    if (partial) SDL_RenderSetClipRect(g.renderer, nullptr);
                    CopyWhole(g.target, g.snapshot);
                    if (partial) SDL_RenderSetClipRect(g.renderer, &area);
                }
                Execute(g.frame[i], g.frameText);
            }
            if (partial) SDL_RenderSetClipRect(g.renderer, nullptr);
            if (move) g.snapshotAt = same;
            g.snapshotValid = move || restore;
            g.targetChanged = true;
        }
        g.shown.swap(g.frame);
        g.shownText.swap(g.frameText);
    }
    g.frame.clear();
    g.frameText.clear();
    ReleaseTextures();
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
    if (!g.eventWatch) {
        SDL_AddEventWatch(WatchWindow, nullptr);
        g.eventWatch = true;
    }
    g.windowDamaged = true;
    const int hertz = DisplayRefreshRate();
    g.refreshMs = 1000.0 / (hertz > 0 ? hertz : 60);
    g.nextFrameDue = NowMs() + g.refreshMs;
    return true;
}

void CloseDisplay() {
    DestroyRenderer();
    if (g.eventWatch) SDL_DelEventWatch(WatchWindow, nullptr);
    g.eventWatch = false;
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

bool Flip(int sync) {
    RenderFrame();
    if (!g.renderer) {
        AdvanceFrameClock();
        return false;
    }
    if (sync >= 0) SetVSync(sync == 1);
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(g.window, &ww, &wh);
    SDL_GetRendererOutputSize(g.renderer, &ow, &oh);
    const bool resized = ow != g.shownWidth || oh != g.shownHeight;
    const bool damaged = g.windowDamaged.exchange(false);
    const bool show = g.targetChanged || damaged || resized;
    g.targetChanged = false;
    g.shownWidth = ow;
    g.shownHeight = oh;
    // Nobody sees a headless window: the picture stays in the logical
    // target, where screenshots read it, and the virtual clock never waits.
    if (Headless()) {
        SDL_RenderFlush(g.renderer);
        AdvanceFrameClock();
        return show;
    }
    if (!show) {
        const bool pumped = WaitForNextFrame();
        AdvanceFrameClock();
        if (pumped) sdl::EventsPumped();
        return false;
    }
    SDL_SetRenderTarget(g.renderer, nullptr);
    UpdateLetterbox();
    const float sx = static_cast<float>(ow) / static_cast<float>(ww);
    const float sy = static_cast<float>(oh) / static_cast<float>(wh);
    const SDL_FRect dst{g.box.x * sx, g.box.y * sy, g.box.w * sx, g.box.h * sy};
    // Only bars beside the picture need clearing: a picture that fills the
    // window covers every pixel of it.
    if (dst.x > 0.0f || dst.y > 0.0f || dst.x + dst.w < static_cast<float>(ow) ||
        dst.y + dst.h < static_cast<float>(oh)) {
        SDL_SetRenderDrawBlendMode(g.renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(g.renderer, 0, 0, 0, 255);
        SDL_RenderClear(g.renderer);
    }
    SDL_SetTextureBlendMode(g.target, SDL_BLENDMODE_NONE);
    SDL_RenderCopyF(g.renderer, g.target, nullptr, &dst);
    SDL_RenderPresent(g.renderer);
    if (g.vsyncPaced) {
        // About one display refresh (60 Hz) between flips.
        const Uint64 now = SDL_GetTicks64();
        if (now - g.lastFlip < 16) SDL_Delay(static_cast<Uint32>(16 - (now - g.lastFlip)));
        g.lastFlip = SDL_GetTicks64();
    }
    SDL_SetRenderTarget(g.renderer, g.target);
    g.nextFrameDue = NowMs() + g.refreshMs;
    AdvanceFrameClock();
    return true;
}

void SetFrameReuse(bool on) {
    g.reuseFrames = on;
    if (!on) DropSnapshot();
}

std::vector<unsigned char> GrabBackBuffer(int& width, int& height) {
    width = kLogicalW;
    height = kLogicalH;
    std::vector<unsigned char> pixels(static_cast<size_t>(width * height * 4), 0);
    if (!g.renderer) return pixels;
    RenderFrame();
    SDL_RenderReadPixels(g.renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, pixels.data(), width * 4);
    // The logical picture is opaque whatever the blending left in alpha.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return pixels;
}

void Cls() {
    if (!g.renderer) return;
    Record(DrawCommand::Kind::Clear);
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
    Record(filled ? DrawCommand::Kind::FillRect : DrawCommand::Kind::Rect).dst = {x, y, w, h};
}

void DrawLine(float x1, float y1, float x2, float y2) {
    if (!g.renderer) return;
    Record(DrawCommand::Kind::Line).dst = {x1, y1, x2, y2};
}

TextureId CreateTexture(int width, int height, const unsigned char* rgba, bool smooth) {
    if (!g.renderer || width <= 0 || height <= 0) return kNoTexture;
    SDL_Texture* tex =
        SDL_CreateTexture(g.renderer, kTextureFormat, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!tex) return kNoTexture;
    if (rgba) UploadRGBA(tex, 0, width, height, rgba);
    SDL_SetTextureScaleMode(tex, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    const TextureId id = g.nextId++;
    g.textures.emplace(id, tex);
    return id;
}

void UpdateTextureRows(TextureId texture, int y, int rows, const unsigned char* rgba) {
    auto it = g.textures.find(texture);
    if (it == g.textures.end() || rows <= 0) return;
    int w = 0, h = 0;
    SDL_QueryTexture(it->second, nullptr, nullptr, &w, &h);
    if (y < 0 || y + rows > h) return;
    UploadRGBA(it->second, y, w, rows, rgba);
}

void DestroyTexture(TextureId texture) {
    auto it = g.textures.find(texture);
    if (it == g.textures.end()) return;
    // A draw of this frame still to be made keeps it until the frame is
    // drawn; one this frame does not use goes at once.
    SDL_Texture* doomed = it->second;
    const bool used = std::any_of(g.frame.begin(), g.frame.end(),
                                  [doomed](const DrawCommand& c) { return c.texture == doomed; });
    if (used) {
        g.released.push_back(doomed);
    } else {
        SDL_DestroyTexture(doomed);
    }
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
    DrawCommand& c = Record(DrawCommand::Kind::Texture);
    c.id = texture;
    c.texture = it->second;
    if (g.scaleX < 0) c.flip |= SDL_FLIP_HORIZONTAL;
    if (g.scaleY < 0) c.flip |= SDL_FLIP_VERTICAL;
    const float ax = std::fabs(g.scaleX);
    const float ay = std::fabs(g.scaleY);
    c.src = {static_cast<int>(sx), static_cast<int>(sy), static_cast<int>(sw),
             static_cast<int>(sh)};
    c.centre = {handleX * ax, handleY * ay};
    c.dst = {x - c.centre.x, y - c.centre.y, dw * ax, dh * ay};
    c.rotation = g.rotation;
}

void DrawDefaultText(float x, float y, const std::string& latin1) {
    SDL_Texture* atlas = FontAtlas();
    if (!atlas || latin1.empty()) return;
    DrawCommand& c = Record(DrawCommand::Kind::Text);
    c.texture = atlas;
    c.dst = {x, y, 0.0f, 0.0f};
    c.textAt = g.frameText.size();
    c.textLength = latin1.size();
    g.frameText += latin1;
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
