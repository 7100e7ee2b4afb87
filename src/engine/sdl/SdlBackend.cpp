#include "engine/sdl/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <vector>

#include "engine/backend/KeyInput.h"
#include "engine/sdl/UrlLauncher.h"
#include "engine/system/Log.h"
#include "engine/ui/PictureFile.h"
#include "engine/ui/Texture.h"

namespace engine {

namespace {

// One SDL texture per engine texture and renderer, uploaded again when the engine texture's version rises.
// The window's uploads live as long as the window and hold each picture from a file themselves, so the cache's
// copy of its pixels goes once it is up; a screenshot's uploads last one frame and leave the cache's copy be.
class TextureUploads {
public:
    TextureUploads(SDL_Renderer* renderer, bool holdsPictures) : _renderer(renderer), _holdsPictures(holdsPictures) {}
    ~TextureUploads() {
        for (auto& [id, entry] : _entries) {
            if (entry.normal) SDL_DestroyTexture(entry.normal);
            if (entry.grey) SDL_DestroyTexture(entry.grey);
        }
    }

    SDL_Texture* Get(int id, bool grey) {
        auto texture = TextureCache::Find(id);
        if (!texture || texture->width <= 0 || texture->height <= 0) return nullptr;
        Entry& e = _entries[id];
        if (e.version != texture->version) {
            if (e.normal) SDL_DestroyTexture(e.normal);
            if (e.grey) SDL_DestroyTexture(e.grey);
            e = Entry{};
            e.version = texture->version;
            e.normal = Upload(*texture, false);
            if (_holdsPictures) TextureCache::LetGo(*texture);
        }
        if (!grey) return e.normal;
        if (!e.grey) {
            e.grey = Upload(*texture, true);
            if (_holdsPictures) TextureCache::LetGo(*texture);
        }
        return e.grey;
    }

private:
    struct Entry {
        uint64_t version = 0;
        SDL_Texture* normal = nullptr;
        SDL_Texture* grey = nullptr;
    };

    SDL_Texture* Upload(const Texture& t, bool grey) {
        SDL_Texture* tex =
            SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, t.width, t.height);
        if (!tex) return nullptr;
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        const std::vector<uint8_t>& source = TextureCache::Pixels(t);
        if (!grey) {
            SDL_UpdateTexture(tex, nullptr, source.data(), t.width * 4);
            return tex;
        }
        // Grey-scale copy for sprites switched grey (locked items, unaffordable offers).
        std::vector<uint8_t> pixels(source);
        for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
            uint8_t luma = uint8_t((pixels[i] * 77 + pixels[i + 1] * 150 + pixels[i + 2] * 29) >> 8);
            pixels[i] = pixels[i + 1] = pixels[i + 2] = luma;
        }
        SDL_UpdateTexture(tex, nullptr, pixels.data(), t.width * 4);
        return tex;
    }

    SDL_Renderer* _renderer;
    bool _holdsPictures;
    std::map<int, Entry> _entries;
};

SDL_Color ToSdl(const Color& c) {
    auto byte = [](float v) { return Uint8(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// An upright rectangle that reaches beyond the target is cut to it, its texture coordinates with it: SDL's software
// renderer samples the texture of such geometry off the sprite (a dimmer stretched past the screen read outside its
// texture and crashed, or drew nothing). Turned or skewed quads go as they are.
DrawQuad CutToTarget(const DrawQuad& q, float width, float height) {
    const Vector2* c = q.corners;
    const bool upright = c[0].x == c[3].x && c[1].x == c[2].x && c[0].y == c[1].y && c[2].y == c[3].y &&
                         c[0].x < c[1].x && c[0].y < c[3].y;
    if (!upright) return q;
    const float x0 = std::max(c[0].x, 0.f), x1 = std::min(c[1].x, width);
    const float y0 = std::max(c[0].y, 0.f), y1 = std::min(c[3].y, height);
    if (x0 >= x1 || y0 >= y1 || (x0 == c[0].x && x1 == c[1].x && y0 == c[0].y && y1 == c[3].y)) return q;
    auto lerp = [](Vector2 a, Vector2 b, float t) { return Vector2{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; };
    // The texture coordinates at a point of the rectangle, s across and t up.
    auto uv = [&](float s, float t) { return lerp(lerp(q.uvs[0], q.uvs[1], s), lerp(q.uvs[3], q.uvs[2], s), t); };
    const float s0 = (x0 - c[0].x) / (c[1].x - c[0].x), s1 = (x1 - c[0].x) / (c[1].x - c[0].x);
    const float t0 = (y0 - c[0].y) / (c[3].y - c[0].y), t1 = (y1 - c[0].y) / (c[3].y - c[0].y);
    DrawQuad cut = q;
    cut.corners[0] = {x0, y0};
    cut.corners[1] = {x1, y0};
    cut.corners[2] = {x1, y1};
    cut.corners[3] = {x0, y1};
    cut.uvs[0] = uv(s0, t0);
    cut.uvs[1] = uv(s1, t0);
    cut.uvs[2] = uv(s1, t1);
    cut.uvs[3] = uv(s0, t1);
    return cut;
}

// The point of a quad at s across and t up, for its corners and for its texture coordinates alike.
Vector2 QuadPoint(const Vector2 (&p)[4], float s, float t) {
    auto lerp = [](Vector2 a, Vector2 b, float k) { return Vector2{a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k}; };
    return lerp(lerp(p[0], p[1], s), lerp(p[3], p[2], s), t);
}

// SDL's software triangle filler multiplies a corner's texel coordinate by eight times the triangle's area in square
// pixels, in 32-bit integers: a sprite far into a large atlas stretched over much of the screen (a dimmer) wraps
// around and draws nothing or the wrong texels. Such a quad goes in pieces small enough for that product; the pieces
// share their edges exactly, so they meet without seams. Everything else goes whole.
void SplitForRasterizer(const DrawQuad& q, const Texture* texture, std::vector<DrawQuad>& out) {
    out.clear();
    float maxTexel = 0;
    if (texture)
        for (const Vector2& uv : q.uvs)
            maxTexel =
                std::max({maxTexel, std::abs(uv.x) * float(texture->width), std::abs(uv.y) * float(texture->height)});
    const Vector2* c = q.corners;
    auto cross = [](Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    // The bigger of the two triangles, in square pixels.
    const double area =
        0.5 * std::max(std::abs(double(cross(c[0], c[1], c[2]))), std::abs(double(cross(c[0], c[2], c[3]))));
    // Kept within half the 32-bit range, for the filler's rounding of the corners to half pixels.
    constexpr double kLimit = double(1u << 30);
    const double product = double(maxTexel + 1) * 8.0 * area;
    const int n = product <= kLimit ? 1 : int(std::ceil(std::sqrt(product / kLimit)));
    if (n == 1) {
        out.push_back(q);
        return;
    }
    for (int row = 0; row < n; ++row) {
        for (int col = 0; col < n; ++col) {
            const float s0 = float(col) / float(n), s1 = float(col + 1) / float(n);
            const float t0 = float(row) / float(n), t1 = float(row + 1) / float(n);
            DrawQuad piece = q;
            const float ss[4] = {s0, s1, s1, s0}, ts[4] = {t0, t0, t1, t1};
            for (int i = 0; i < 4; ++i) {
                piece.corners[i] = QuadPoint(q.corners, ss[i], ts[i]);
                piece.uvs[i] = QuadPoint(q.uvs, ss[i], ts[i]);
            }
            out.push_back(piece);
        }
    }
}

// The frame's clear colour over the whole target, opaque: nothing shows through a screen.
void FillClear(SDL_Renderer* renderer, Color clear) {
    const SDL_Color c = ToSdl({clear.r, clear.g, clear.b, 1});
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, 255);
    SDL_RenderClear(renderer);
}

// Screen coordinates of the engine have their origin at the bottom left; SDL's at the top left.
void DrawQuads(SDL_Renderer* renderer, TextureUploads& uploads, const DrawList& list, int width, int height) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    // Every quad is drawn under a clip rectangle, the whole target at least: SDL's software renderer has been seen
    // to write past the target for geometry that reaches beyond its edges.
    const SDL_Rect full{0, 0, width, height};
    std::vector<DrawQuad> pieces;
    for (const DrawQuad& q : list.quads) {
        SDL_Rect r = full;
        if (q.clipped) {
            SDL_Rect c{int(q.clip.x), int(height - q.clip.y - q.clip.height), int(q.clip.width), int(q.clip.height)};
            if (!SDL_IntersectRect(&c, &full, &r)) continue;
        }
        SDL_Texture* tex = q.texture >= 0 ? uploads.Get(q.texture, q.grey) : nullptr;
        if (q.texture >= 0 && !tex) continue;
        SDL_RenderSetClipRect(renderer, &r);
        const SDL_Color color = ToSdl(q.color);
        const auto texture = q.texture >= 0 ? TextureCache::Find(q.texture) : nullptr;
        SplitForRasterizer(CutToTarget(q, float(width), float(height)), texture.get(), pieces);
        for (const DrawQuad& piece : pieces) {
            SDL_Vertex v[4];
            for (int i = 0; i < 4; ++i) {
                v[i].position = {piece.corners[i].x, float(height) - piece.corners[i].y};
                v[i].color = color;
                v[i].tex_coord = {piece.uvs[i].x, piece.uvs[i].y};
            }
            SDL_RenderGeometry(renderer, tex, v, 4, kIndices, 6);
        }
    }
    SDL_RenderSetClipRect(renderer, nullptr);
}

bool EnsureSdl(Uint32 flags) {
    if ((SDL_WasInit(flags) & flags) == flags) return true;
    if (SDL_InitSubSystem(flags) != 0) {
        Log::Error(std::string("SDL cannot start: ") + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace

struct SdlBackend::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<TextureUploads> uploads;
    DrawList last;
    bool mouseDown = false;
    ~Impl() {
        uploads.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }
};

std::unique_ptr<SdlBackend> SdlBackend::Create(const Options& options) {
    if (!EnsureSdl(SDL_INIT_VIDEO | SDL_INIT_EVENTS)) return nullptr;
    auto impl = std::make_unique<Impl>();
    Uint32 flags =
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    options.width, options.height, flags);
    if (!impl->window) {
        Log::Error(std::string("SDL cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_ACCELERATED);
    if (!impl->renderer) impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl->renderer) {
        Log::Error(std::string("SDL cannot create a renderer: ") + SDL_GetError());
        return nullptr;
    }
    impl->uploads = std::make_unique<TextureUploads>(impl->renderer, true);
    return std::unique_ptr<SdlBackend>(new SdlBackend(std::move(impl)));
}

SdlBackend::SdlBackend(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

SdlBackend::~SdlBackend() = default;

Vector2 SdlBackend::ScreenSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_impl->renderer, &w, &h);
    return {float(w), float(h)};
}

float SdlBackend::ScreenDpi() const {
    const int display = SDL_GetWindowDisplayIndex(_impl->window);
    float diagonal = 0;
    if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0) return 0;
    return diagonal;
}

namespace {

std::optional<Key> ToolKey(SDL_Keycode code) {
    switch (code) {
        case SDLK_1:
            return Key::Alpha1;
        case SDLK_2:
            return Key::Alpha2;
        case SDLK_KP_1:
            return Key::Keypad1;
        case SDLK_KP_2:
            return Key::Keypad2;
        case SDLK_KP_3:
            return Key::Keypad3;
        case SDLK_KP_4:
            return Key::Keypad4;
        case SDLK_KP_5:
            return Key::Keypad5;
        case SDLK_KP_6:
            return Key::Keypad6;
        case SDLK_KP_7:
            return Key::Keypad7;
        case SDLK_KP_PERIOD:
            return Key::KeypadPeriod;
        default:
            return std::nullopt;
    }
}

}  // namespace

void SdlBackend::PollEvents(std::vector<PlatformEvent>& out) {
    SDL_Event e;
    Vector2 size = ScreenSize();
    int winW = 0, winH = 0;
    SDL_GetWindowSize(_impl->window, &winW, &winH);
    // Mouse positions come in window points; the renderer may have more pixels (high-DPI screens).
    float sx = winW > 0 ? size.x / float(winW) : 1.f, sy = winH > 0 ? size.y / float(winH) : 1.f;
    auto screen = [&](int x, int y) { return Vector2{float(x) * sx, size.y - float(y) * sy}; };
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                out.push_back({.kind = PlatformEvent::Kind::Quit});
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    out.push_back({.kind = PlatformEvent::Kind::Pause, .flag = false});
                    out.push_back({.kind = PlatformEvent::Kind::Focus, .flag = true});
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    out.push_back({.kind = PlatformEvent::Kind::Focus, .flag = false});
                    out.push_back({.kind = PlatformEvent::Kind::Pause, .flag = true});
                }
                break;
            case SDL_KEYDOWN:
                if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE ||
                                      e.key.keysym.sym == SDLK_AC_BACK))
                    out.push_back({.kind = PlatformEvent::Kind::BackKey});
                break;
            case SDL_KEYUP:
                if (auto key = ToolKey(e.key.keysym.sym)) KeyInput::Release(*key);
                break;
            case SDL_TEXTINPUT:
                out.push_back({.kind = PlatformEvent::Kind::Text, .text = e.text.text});
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    _impl->mouseDown = true;
                    out.push_back({.kind = PlatformEvent::Kind::TouchDown, .screen = screen(e.button.x, e.button.y)});
                }
                break;
            case SDL_MOUSEMOTION:
                if (_impl->mouseDown)
                    out.push_back({.kind = PlatformEvent::Kind::TouchMove, .screen = screen(e.motion.x, e.motion.y)});
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && _impl->mouseDown) {
                    _impl->mouseDown = false;
                    out.push_back({.kind = PlatformEvent::Kind::TouchUp, .screen = screen(e.button.x, e.button.y)});
                }
                break;
            case SDL_MOUSEWHEEL: {
#if SDL_VERSION_ATLEAST(2, 0, 18)
                float steps = e.wheel.preciseY;
#else
                float steps = float(e.wheel.y);
#endif
                if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
                int x = 0, y = 0;
                SDL_GetMouseState(&x, &y);
                if (steps != 0)
                    out.push_back({.kind = PlatformEvent::Kind::Scroll, .screen = screen(x, y), .scroll = steps});
                break;
            }
            default:
                break;
        }
    }
}

void SdlBackend::Present(const DrawList& list) {
    _impl->last = list;
    FillClear(_impl->renderer, list.clear);
    DrawQuads(_impl->renderer, *_impl->uploads, list, int(ScreenSize().x), int(ScreenSize().y));
    SDL_RenderPresent(_impl->renderer);
}

bool SdlBackend::OpenUrl(const std::string& address) {
#if SDL_VERSION_ATLEAST(2, 0, 14)
#if defined(__linux__)
    // SDL reports success once it has started the launcher's process, found or not: without one no browser
    // answers, and the caller must hear that the page did not open.
    const char* searchPath = std::getenv("PATH");
    if (!HasUrlLauncher(searchPath ? searchPath : "")) return false;
#endif
    return SDL_OpenURL(address.c_str()) == 0;
#else
    (void)address;
    return false;
#endif
}

bool SdlBackend::SaveScreenshot(const std::string& path) {
    Vector2 size = ScreenSize();
    return RenderDrawListToPng(_impl->last, int(size.x), int(size.y), path);
}

namespace {
// The software drawing behind screenshots and picture checks: into a new surface the caller frees, or null.
SDL_Surface* DrawToSurface(const DrawList& list, int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    if (!EnsureSdl(SDL_INIT_VIDEO)) return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) return nullptr;
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    FillClear(renderer, list.clear);
    {
        TextureUploads uploads(renderer, false);
        DrawQuads(renderer, uploads, list, width, height);
    }
    SDL_RenderPresent(renderer);
    SDL_DestroyRenderer(renderer);
    return surface;
}
}  // namespace

bool RenderDrawListToPng(const DrawList& list, int width, int height, const std::string& path) {
    SDL_Surface* surface = DrawToSurface(list, width, height);
    if (!surface) return false;
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    std::string error;
    const bool ok = picture_file::WritePng(path, width, height, static_cast<const uint8_t*>(surface->pixels),
                                           size_t(surface->pitch), error);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (!ok) Log::Error("cannot write " + path + ": " + error);
    SDL_FreeSurface(surface);
    return ok;
}

bool RenderDrawListToPixels(const DrawList& list, int width, int height, std::vector<uint8_t>& rgba) {
    SDL_Surface* surface = DrawToSurface(list, width, height);
    if (!surface) return false;
    rgba.resize(size_t(width) * size_t(height) * 4);
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    for (int y = 0; y < height; ++y) {
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + size_t(y) * size_t(surface->pitch);
        std::copy(row, row + size_t(width) * 4, rgba.begin() + std::ptrdiff_t(size_t(y) * size_t(width) * 4));
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return true;
}

bool WriteTexturePng(const Texture& texture, const std::string& path) {
    const int w = texture.width, h = texture.height;
    const std::vector<uint8_t>& pixels = TextureCache::Pixels(texture);
    if (w <= 0 || h <= 0 || pixels.size() < size_t(w) * size_t(h) * 4) return false;
    std::string error;
    const bool ok = picture_file::WritePng(path, w, h, pixels.data(), size_t(w) * 4, error);
    if (!ok) Log::Error("cannot write " + path + ": " + error);
    return ok;
}

}  // namespace engine
