// [SECTION] Textures: pixels kept for restores, premultiplied or converted at upload
// [SECTION] Output: window or off-screen surface, and the drawing calls of RenderContext
// [SECTION] Renderer: registration, the frame, screenshots, events

#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Logger.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <unordered_set>

namespace engine
{

namespace
{
constexpr const char* k_tag = "Renderer";
/// Side of the soft particle dot in pixels.
constexpr int k_softDotSize = 32;
/// Pixels of conversion buffer kept between uploads (a 512 x 512 picture); larger ones are freed.
constexpr std::size_t k_keptScratchPixels = 512 * 512;

void Log(LogSeverity severity, const std::string& message)
{
    Logger::Default().Write(severity, k_tag, message);
}

// Clamps before scaling, so channels outside 0 to 1 saturate instead of wrapping; 0.5 becomes
// 127.5 and rounds to 128.
Uint8 ToByte(float channel)
{
    return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

/// Premultiplied ARGB to straight ARGB, for renderers without the premultiplied blend mode.
void Unpremultiply(const std::vector<std::uint32_t>& from, std::vector<std::uint32_t>& to)
{
    to.resize(from.size());
    for (std::size_t i = 0; i < from.size(); ++i)
    {
        std::uint32_t p = from[i];
        std::uint32_t a = p >> 24;
        // Alpha 0 would divide by zero below and carries no visible colour; at alpha 255 the
        // premultiplied and straight forms are equal.
        if (a == 255 || a == 0)
        {
            to[i] = a == 0 ? 0u : p;
            continue;
        }
        auto channel = [&](int shift)
        {
            std::uint32_t c = (p >> shift) & 0xffu;
            // Adding half of the alpha rounds to nearest: c = 64 at a = 128 gives (16320 + 64) /
            // 128 = 128. The cap keeps a colour greater than its alpha from spilling into the next
            // channel.
            return std::min<std::uint32_t>(255u, (c * 255u + a / 2u) / a) << shift;
        };
        to[i] = (a << 24) | channel(16) | channel(8) | channel(0);
    }
}

// Result = source + destination x (1 - source alpha), for colour and alpha alike. The source
// factor is one because the pixels already contain their alpha.
SDL_BlendMode PremultipliedBlendMode()
{
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}
} // namespace

// [SECTION] Textures ------------------------------------------------------------------------

/// A renderer texture and where its pixels come from again for a restore: the image it came
/// from, shared with the caller, or a painter that makes it anew (then no pixels are kept at all);
/// `owner` goes null when the renderer dies.
class SdlTexture final : public Texture
{
public:
    ~SdlTexture() override
    {
        // Null when the renderer went first, when creation failed, or when a deferred texture was
        // never used.
        if (handle)
        {
            SDL_DestroyTexture(handle);
        }
    }
    int Width() const override { return width; }
    int Height() const override { return height; }

    /// The pixels for a restore; empty when there is no source.
    Image Pixels() const
    {
        // Kept pixels win over the painter. They are returned as a copy, so the shared image stays
        // unchanged.
        if (kept)
        {
            return *kept;
        }
        return repaint ? repaint() : Image{};
    }

    // Address of the Impl that made the texture; Resolve compares it to refuse textures of another
    // renderer.
    const void* owner = nullptr;
    // May be null while the handle object lives on, so drawing code gets it through Resolve.
    SDL_Texture* handle = nullptr;
    // The size given to UploadDeferred until the first paint, then the size of the image last
    // uploaded.
    int width = 0;
    int height = 0;
    std::shared_ptr<const Image> kept;
    // Called again for each restore, so it must be able to produce the image more than once.
    std::function<Image()> repaint;
    bool deferred = false; ///< not painted yet: made on its first use
};

// [SECTION] Output --------------------------------------------------------------------------

struct Renderer::Impl final : public RenderContext
{
    // Null when headless; many methods use this to tell the two modes apart.
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    // Only set when headless: the memory the software renderer draws into, so it must outlive that
    // renderer.
    SDL_Surface* surface = nullptr;
    // Set only after the video subsystem was started here, so that the destructor balances exactly
    // that start.
    bool videoStarted = false;
    // Decided once by ProbeBlending. Uploaded pixels, texture blend modes and tints all depend on
    // it, so it must not change while textures exist.
    bool premultiplied = false;
    // Size in pixels as last read by RefreshOutput, not a live value.
    Vec2 output;
    // Weak, so the list does not keep textures alive; it lets a reset or the destructor reach
    // those still in use. Expired entries are swept when a texture is added.
    std::vector<std::weak_ptr<SdlTexture>> textures;
    // Counts passes through Fill: first uploads, updates and restores.
    std::uint64_t uploads = 0;
    std::vector<std::uint32_t> scratch;
    std::vector<SDL_Vertex> vertices;
    // Texts already logged by WarnOnce. A message with changing numbers in it would count as new
    // each time.
    std::unordered_set<std::string> warned;

    // Takes things down in the reverse order of use: textures, renderer, then the surface or
    // window it drew to, then the video subsystem. It also runs when Renderer's constructor throws
    // part way, hence the null checks.
    ~Impl() override
    {
        for (auto& weak : textures)
        {
            // Callers may still hold this texture. Clearing both fields keeps its own destructor
            // from destroying the SDL texture twice and makes another renderer refuse it.
            if (auto texture = weak.lock())
            {
                // The renderer frees its textures with it; forget them so handles stay harmless.
                if (texture->handle)
                {
                    SDL_DestroyTexture(texture->handle);
                }
                texture->handle = nullptr;
                texture->owner = nullptr;
            }
        }
        if (renderer)
        {
            SDL_DestroyRenderer(renderer);
        }
        if (surface)
        {
            SDL_FreeSurface(surface);
        }
        if (window)
        {
            SDL_DestroyWindow(window);
        }
        if (videoStarted)
        {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }

    void WarnOnce(const std::string& message)
    {
        // insert() reports whether the text was new, so a fault repeated every frame is logged
        // once.
        if (warned.insert(message).second)
        {
            Log(LogSeverity::Warning, message);
        }
    }

    // Tries the custom blend mode on a throwaway 1x1 texture, since not all SDL render drivers
    // support it. Must run before the first upload, because Fill and Create read the outcome.
    void ProbeBlending()
    {
        SDL_Texture* probe =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
        premultiplied = probe && SDL_SetTextureBlendMode(probe, PremultipliedBlendMode()) == 0;
        if (probe)
        {
            SDL_DestroyTexture(probe);
        }
        // Plain fills and untextured triangles use this mode and so take straight alpha, whatever
        // the textures use.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }

    // Asks the renderer rather than the window, as a high-DPI window has more pixels than window
    // units.
    void RefreshOutput()
    {
        int w = 0;
        int h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        output = {static_cast<float>(w), static_cast<float>(h)};
    }

    // Expects a texture that already has an SDL handle and a valid image of the same size; Create
    // and UpdateTexture see to both.
    void Fill(SdlTexture& texture, const Image& image)
    {
        const std::vector<std::uint32_t>* pixels = &image.pixels;
        if (!premultiplied)
        {
            // The image itself stays premultiplied; only the uploaded copy is converted.
            Unpremultiply(image.pixels, scratch);
            pixels = &scratch;
        }
        if (SDL_UpdateTexture(texture.handle, nullptr, pixels->data(), image.width * 4) != 0)
        {
            Log(LogSeverity::Error, std::string("texture upload failed: ") + SDL_GetError());
        }
        if (scratch.size() > k_keptScratchPixels)
        {
            // A large picture's conversion buffer would otherwise stay for the whole run.
            std::vector<std::uint32_t>().swap(scratch);
        }
        ++uploads;
    }

    /// (Re)creates the SDL texture of `texture` from `image`.
    void Create(SdlTexture& texture, const Image& image)
    {
        // A restore or a change of size comes here with an old handle, which would leak if it were
        // just overwritten.
        if (texture.handle)
        {
            SDL_DestroyTexture(texture.handle);
        }
        texture.width = image.width;
        texture.height = image.height;
        texture.handle = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                           image.width, image.height);
        // The handle stays null, so Resolve refuses the texture later, while its source is kept
        // for another try at the next reset.
        if (!texture.handle)
        {
            Log(LogSeverity::Error, "cannot create a " + std::to_string(image.width) + "x" +
                                        std::to_string(image.height) + " texture: " + SDL_GetError());
            return;
        }
        // Must match the form Fill writes: premultiplied pixels under the normal blend mode would
        // have their alpha applied twice.
        SDL_SetTextureBlendMode(texture.handle,
                                premultiplied ? PremultipliedBlendMode() : SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture.handle, SDL_ScaleModeLinear);
        Fill(texture, image);
    }

    static bool Valid(const Image& image)
    {
        // SDL reads width x height pixels from a bare pointer, so a shorter vector would be read
        // past its end. The cast makes the product size_t instead of int.
        return !image.Empty() && image.pixels.size() == static_cast<std::size_t>(image.width) * image.height;
    }

    // Common path of the immediate uploads. At most one of `kept` and `repaint` is given by the
    // callers, and it becomes the source for restores. Returns null only for an invalid image; if
    // SDL cannot create the texture, the handle is returned but draws nothing.
    TextureHandle Make(const Image& image, std::shared_ptr<const Image> kept, std::function<Image()> repaint)
    {
        if (!Valid(image))
        {
            Log(LogSeverity::Warning, "Upload: the image is empty or its pixel count does not match " +
                                          std::to_string(image.width) + "x" + std::to_string(image.height) +
                                          "; no texture made");
            return nullptr;
        }
        auto texture = std::make_shared<SdlTexture>();
        texture->owner = this;
        texture->kept = std::move(kept);
        texture->repaint = std::move(repaint);
        Create(*texture, image);
        // Sweeping here bounds the list by the textures alive at the last upload, even when
        // textures come and go all the time.
        std::erase_if(textures, [](const std::weak_ptr<SdlTexture>& weak) { return weak.expired(); });
        textures.push_back(texture);
        return texture;
    }

    /// Re-creates the SDL texture from its source; false (logged) when the source gives no pixels.
    bool Restore(SdlTexture& texture)
    {
        Image image;
        // Painters are callers' code and may throw; catching it here lets the remaining textures
        // still be restored.
        try
        {
            image = texture.Pixels();
        }
        catch (const std::exception& e)
        {
            Log(LogSeverity::Error, std::string("render reset: repainting a texture failed: ") + e.what());
            return false;
        }
        if (!Valid(image))
        {
            Log(LogSeverity::Error, "render reset: a " + std::to_string(texture.width) + "x" +
                                        std::to_string(texture.height) + " texture has no pixels to restore");
            return false;
        }
        Create(texture, image);
        return true;
    }

    /// This renderer's live texture behind `texture`, or null with a warning.
    SdlTexture* Resolve(const Texture& texture)
    {
        // The const is cast away because a draw changes the SDL texture's colour modulation and
        // may paint a deferred texture.
        auto* sdl = dynamic_cast<SdlTexture*>(const_cast<Texture*>(&texture));
        if (sdl && sdl->owner == this && !sdl->handle && sdl->deferred)
        {
            // Painted on its first use (UploadDeferred).
            sdl->deferred = false;
            // The flag is already cleared, so a painter that fails is not called again at the next
            // draw; the null handle is then caught below.
            Restore(*sdl);
        }
        if (!sdl || sdl->owner != this || !sdl->handle)
        {
            WarnOnce("a texture not made by the current renderer was drawn and skipped (upload its image "
                     "with Renderer::Upload after the renderer is created)");
            return nullptr;
        }
        return sdl;
    }

    // RenderContext

    Vec2 OutputSize() const override { return output; }

    TextureHandle CreateTexture(const Image& image) override
    {
        // The caller may change or drop its image, so a copy is kept for restores. An invalid
        // image is not copied, as Make refuses it anyway.
        return Make(image, Valid(image) ? std::make_shared<const Image>(image) : nullptr, {});
    }

    TextureHandle CreateSharedTexture(std::shared_ptr<const Image> image) override
    {
        if (!image)
        {
            // Sends a null image through the same check and warning as an empty one.
            return Make(Image{}, nullptr, {});
        }
        // Holds the image while `image` is moved into Make's parameter, so the reference passed
        // beside it stays valid.
        const std::shared_ptr<const Image> source = image;
        return Make(*source, std::move(image), {});
    }

    void UpdateTexture(const TextureHandle& handle, const Image& image) override
    {
        if (!handle)
        {
            Log(LogSeverity::Warning, "UpdateTexture: the texture is null; make it with Upload first");
            return;
        }
        // A deferred texture is painted here first, and its painted pixels are then replaced.
        SdlTexture* texture = Resolve(*handle);
        if (!texture)
        {
            return;
        }
        if (!Valid(image))
        {
            Log(LogSeverity::Warning, "UpdateTexture: the image is empty or its pixel count does not match "
                                      "its size; texture left as it was");
            return;
        }
        // Compared now, since Create overwrites the stored size.
        const bool sameSize = image.width == texture->width && image.height == texture->height;
        // The new pixels become the restore source; otherwise a device reset would bring back the
        // old picture.
        texture->kept = std::make_shared<const Image>(image);
        // Also releases whatever the painter had captured.
        texture->repaint = nullptr;
        if (sameSize)
        {
            Fill(*texture, image);
        }
        else
        {
            // An SDL texture has a fixed size, so a new one is made; callers' handles stay valid
            // because only the inner pointer changes.
            Create(*texture, image);
        }
    }

    void DrawTexture(const Texture& handle, const RectF* src, const RectF& dst, float degrees, Vec2 pivot,
                     bool flipX, bool flipY, Color tint) override
    {
        SdlTexture* texture = Resolve(handle);
        if (!texture)
        {
            return;
        }
        const Uint8 alpha = ToByte(tint.a);
        if (alpha == 0)
        {
            return;
        }
        // Premultiplied pixels need the tint's colour premultiplied too.
        const float k = premultiplied ? tint.a : 1.0f;
        // SDL keeps these values on the texture, so they are set for every draw. A tint of (1,
        // 0.5, 0) at alpha 0.5 gives (128, 64, 0) when premultiplied and (255, 128, 0) otherwise.
        SDL_SetTextureColorMod(texture->handle, ToByte(tint.r * k), ToByte(tint.g * k), ToByte(tint.b * k));
        SDL_SetTextureAlphaMod(texture->handle, alpha);
        SDL_Rect source;
        if (src)
        {
            // SDL takes whole pixels for the source, while the target stays fractional so that
            // movement is smooth.
            source = {static_cast<int>(std::lround(src->x)), static_cast<int>(std::lround(src->y)),
                      static_cast<int>(std::lround(src->w)), static_cast<int>(std::lround(src->h))};
        }
        const SDL_FRect target{dst.x, dst.y, dst.w, dst.h};
        const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
        // The pivot only matters for a turn, so unturned and unflipped pictures take the simpler
        // call.
        if (degrees == 0.0f && flip == 0)
        {
            SDL_RenderCopyF(renderer, texture->handle, src ? &source : nullptr, &target);
            return;
        }
        const SDL_FPoint centre{pivot.x, pivot.y};
        SDL_RenderCopyExF(renderer, texture->handle, src ? &source : nullptr, &target, degrees, &centre,
                          static_cast<SDL_RendererFlip>(flip));
    }

    void DrawTriangles(const Texture* handle, std::span<const Vertex> from,
                       std::span<const int> indices) override
    {
        SdlTexture* texture = nullptr;
        if (handle)
        {
            texture = Resolve(*handle);
            // Skipped altogether; going on with a null texture would draw plain coloured triangles
            // instead.
            if (!texture)
            {
                return;
            }
            // Resets what an earlier DrawTexture left on the texture, as the vertices carry the
            // colour here.
            SDL_SetTextureColorMod(texture->handle, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture->handle, 255);
        }
        // Untextured triangles are blended with the renderer's own straight-alpha mode, so only
        // textured ones get premultiplied colours.
        const bool premultiply = texture && premultiplied;
        vertices.resize(from.size());
        for (std::size_t i = 0; i < from.size(); ++i)
        {
            const Vertex& v = from[i];
            const float k = premultiply ? v.color.a : 1.0f;
            vertices[i].position = {v.position.x, v.position.y};
            vertices[i].color = {ToByte(v.color.r * k), ToByte(v.color.g * k), ToByte(v.color.b * k),
                                 ToByte(v.color.a)};
            vertices[i].tex_coord = {v.uv.x, v.uv.y};
        }
        // With null indices SDL takes the vertices in order, three to a triangle.
        if (SDL_RenderGeometry(renderer, texture ? texture->handle : nullptr, vertices.data(),
                               static_cast<int>(vertices.size()), indices.empty() ? nullptr : indices.data(),
                               static_cast<int>(indices.size())) != 0)
        {
            WarnOnce(std::string("DrawTriangles refused: ") + SDL_GetError() +
                     " (indices must refer to the vertices given)");
        }
    }

    void FillRect(const RectF& rect, Color color) override
    {
        // The colour is passed straight, not premultiplied, to suit the draw blend mode set in
        // ProbeBlending.
        SDL_SetRenderDrawColor(renderer, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
        const SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
        SDL_RenderFillRectF(renderer, &r);
    }

    void SetClip(const RectF* rect) override
    {
        if (!rect)
        {
            SDL_RenderSetClipRect(renderer, nullptr);
            return;
        }
        // Rounds outwards so that partly covered edge pixels stay visible: x = 10.4 and w = 5.2
        // end at 15.6, which gives x = 10 and width 6.
        const int x = static_cast<int>(std::floor(rect->x));
        const int y = static_cast<int>(std::floor(rect->y));
        const SDL_Rect r{x, y, static_cast<int>(std::ceil(rect->x + rect->w)) - x,
                         static_cast<int>(std::ceil(rect->y + rect->h)) - y};
        SDL_RenderSetClipRect(renderer, &r);
    }

    void Clear(Color color)
    {
        // A clip left from earlier drawing would otherwise cut off the new frame's world.
        SDL_RenderSetClipRect(renderer, nullptr);
        // Alpha is fixed at 255, so the background is opaque whatever the camera's colour says.
        SDL_SetRenderDrawColor(renderer, ToByte(color.r), ToByte(color.g), ToByte(color.b), 255);
        SDL_RenderClear(renderer);
    }

    /// Writes what was drawn so far to `path` as PNG.
    bool SavePng(const std::filesystem::path& path)
    {
        // A folder that cannot be made is not reported here; writing the file then fails and logs
        // it.
        std::error_code error;
        if (path.has_parent_path())
        {
            std::filesystem::create_directories(path.parent_path(), error);
        }
        const int w = static_cast<int>(output.x);
        const int h = static_cast<int>(output.y);
        SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!shot)
        {
            Log(LogSeverity::Error, std::string("screenshot: cannot make a surface: ") + SDL_GetError());
            return false;
        }
        // Has to run before the frame is presented, because SDL does not promise the back buffer's
        // contents afterwards.
        bool ok =
            SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
        ok = ok && IMG_SavePNG(shot, path.string().c_str()) == 0;
        if (!ok)
        {
            Log(LogSeverity::Error, "screenshot: cannot write '" + path.string() + "': " + SDL_GetError());
        }
        SDL_FreeSurface(shot);
        return ok;
    }
};

// [SECTION] Renderer ------------------------------------------------------------------------

Renderer::Renderer(RendererConfig config) : m_config(std::move(config)), m_impl(std::make_unique<Impl>())
{
    // Checked before any SDL object is made, for windowed and headless use alike.
    if (m_config.width < 1 || m_config.height < 1)
    {
        throw std::runtime_error("Renderer: output size must be at least 1x1, got " +
                                 std::to_string(m_config.width) + "x" + std::to_string(m_config.height));
    }
    Impl& impl = *m_impl;
    if (m_config.headless)
    {
        // A software renderer on a surface needs no video subsystem and no display.
        impl.surface =
            SDL_CreateRGBSurfaceWithFormat(0, m_config.width, m_config.height, 32, SDL_PIXELFORMAT_ARGB8888);
        // A failed surface also leads to a null renderer, so the one check below covers both.
        impl.renderer = impl.surface ? SDL_CreateSoftwareRenderer(impl.surface) : nullptr;
        if (!impl.renderer)
        {
            throw std::runtime_error(std::string("Renderer: cannot make the off-screen renderer: ") +
                                     SDL_GetError());
        }
    }
    else
    {
        OpenWindow();
        const Uint32 vsync = m_config.vsync ? Uint32{SDL_RENDERER_PRESENTVSYNC} : 0u;
        // Tried from best to plainest, and the first that works is kept. Losing vsync is preferred
        // to losing acceleration.
        for (Uint32 flags : {SDL_RENDERER_ACCELERATED | vsync, Uint32{SDL_RENDERER_ACCELERATED},
                             SDL_RENDERER_SOFTWARE | vsync, Uint32{SDL_RENDERER_SOFTWARE}})
        {
            impl.renderer = SDL_CreateRenderer(impl.window, -1, flags);
            if (impl.renderer)
            {
                break;
            }
        }
        if (!impl.renderer)
        {
            throw std::runtime_error(std::string("Renderer: cannot create a renderer for the window: ") +
                                     SDL_GetError());
        }
    }
    // Needs the renderer and has to come before anything is uploaded.
    impl.ProbeBlending();
    impl.RefreshOutput();
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(impl.renderer, &info);
    // Logs what was obtained, which may differ from what was asked: vsync is listed only if the
    // renderer reports it.
    Log(LogSeverity::Log,
        std::string(m_config.headless ? "headless " : "") + "renderer '" + (info.name ? info.name : "?") +
            "', output " + std::to_string(int(impl.output.x)) + "x" + std::to_string(int(impl.output.y)) +
            (impl.window && (info.flags & SDL_RENDERER_PRESENTVSYNC) ? ", vsync" : "") +
            (impl.premultiplied ? ", premultiplied blending" : ", textures un-premultiplied at upload"));
}

void Renderer::OpenWindow()
{
    Impl& impl = *m_impl;
    // Remembered to tell a driver the user chose from one SDL fell back to.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    auto set = [](const char* name)
    {
        // A variable that is set but empty counts as not set.
        const char* value = SDL_getenv(name);
        return value && *value;
    };
    if (!set("SDL_VIDEODRIVER") && !set("DISPLAY") && !set("WAYLAND_DISPLAY"))
    {
        // Checked before SDL probes its drivers, whose libraries print their own complaints.
        throw NoDisplayError("no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                             "run with --headless where there is none");
    }
    if (!set("SDL_VIDEODRIVER") && !set("WAYLAND_DISPLAY"))
    {
        // Only X can serve; spares the Wayland client library's own complaint on stderr.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        throw NoDisplayError(std::string("no display to open the window on (") + SDL_GetError() +
                             "); run with --headless where there is none");
    }
    // Set at once, so that a throw further down still shuts the subsystem down through Impl's
    // destructor.
    impl.videoStarted = true;
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // These drivers show nothing on a screen, so they are accepted only when the environment
    // variable names a driver.
    if ((driver == "offscreen" || driver == "dummy") && !(asked && *asked))
    {
        throw NoDisplayError("no display to open the window on (DISPLAY and WAYLAND_DISPLAY lead nowhere); "
                             "run with --headless where there is none");
    }

    std::vector<ScreenRect> displays;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i)
    {
        SDL_Rect usable{};
        // Prefers the area free of panels and docks, then the full display; a display that gives
        // neither is left out.
        if (SDL_GetDisplayUsableBounds(i, &usable) == 0 || SDL_GetDisplayBounds(i, &usable) == 0)
        {
            displays.push_back({usable.x, usable.y, usable.w, usable.h});
        }
    }
    // The frame is only known once the window is mapped; assume a common title bar until then.
    const WindowBorders assumed{32, 2, 2, 2};
    const WindowRequest request{m_config.width, m_config.height, m_config.x, m_config.y};
    ScreenRect placed = PlaceWindow(request, displays, assumed);
    impl.window = SDL_CreateWindow(m_config.title.c_str(), placed.x, placed.y, placed.w, placed.h,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!impl.window)
    {
        throw std::runtime_error(std::string("Renderer: cannot create the window: ") + SDL_GetError());
    }
    WindowBorders real{};
    // Placement is repeated only if the real borders can be read and differ at the top or left,
    // the sides that shift the window's origin.
    if (SDL_GetWindowBordersSize(impl.window, &real.top, &real.left, &real.bottom, &real.right) == 0 &&
        (real.top != assumed.top || real.left != assumed.left))
    {
        const ScreenRect again = PlaceWindow(request, displays, real);
        if (!(again == placed))
        {
            SDL_SetWindowSize(impl.window, again.w, again.h);
            SDL_SetWindowPosition(impl.window, again.x, again.y);
            placed = again;
        }
    }
    // Stored before fullscreen is applied, so a session that starts in fullscreen still knows its
    // windowed placement.
    m_windowedRect = placed;
    Log(LogSeverity::Log, "window " + std::to_string(placed.w) + "x" + std::to_string(placed.h) + " at " +
                              std::to_string(placed.x) + "," + std::to_string(placed.y) + " on driver '" +
                              driver + "'");
    if (m_config.fullscreen)
    {
        SetFullscreen(true);
    }
}

// Remembers the placement only while the window is in its normal state. Saving a maximised or
// minimised rectangle would lose the size the player chose.
void Renderer::RefreshWindowedRect()
{
    if (!m_impl->window || m_fullscreen)
    {
        return;
    }
    const Uint32 flags = SDL_GetWindowFlags(m_impl->window);
    if (flags &
        (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED | SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP))
    {
        return;
    }
    ScreenRect rect;
    SDL_GetWindowPosition(m_impl->window, &rect.x, &rect.y);
    SDL_GetWindowSize(m_impl->window, &rect.w, &rect.h);
    m_windowedRect = rect;
}

std::optional<ScreenRect> Renderer::WindowedRect() const
{
    return m_windowedRect;
}

void Renderer::SetWindowIcon(const Image& icon)
{
    if (!m_impl->window || icon.Empty())
    {
        return;
    }
    // SDL builds the surface around this memory without copying it, so the vector must live until
    // the surface is freed. Icons take straight alpha, hence the conversion.
    std::vector<std::uint32_t> straight;
    Unpremultiply(icon.pixels, straight);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(straight.data(), icon.width, icon.height, 32,
                                                              icon.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
    {
        Log(LogSeverity::Warning, std::string("cannot make the window icon: ") + SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(m_impl->window, surface); // SDL copies the pixels
    SDL_FreeSurface(surface);
}

// Cameras and drawables can outlive the renderer; clearing their back pointers keeps a later
// OnDisable from calling into it. The SDL objects go afterwards with m_impl.
Renderer::~Renderer()
{
    for (Camera* camera : m_cameras)
    {
        camera->m_renderer = nullptr;
    }
    for (Drawable* drawable : m_drawables)
    {
        drawable->m_renderer = nullptr;
    }
}

void Renderer::HandleEvent(const SDL_Event& event)
{
    switch (event.type)
    {
    case SDL_KEYDOWN:
        // Key repeats are ignored, so holding F11 switches once instead of flickering.
        if (event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0 && !m_config.headless)
        {
            SetFullscreen(!m_fullscreen);
        }
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_MOVED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        {
            RefreshWindowedRect();
        }
        break;
    // Either event can mean that texture contents are lost, so both rebuild every texture already
    // in use.
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        RestoreTextures();
        break;
    default:
        break;
    }
}

TextureHandle Renderer::Upload(const Image& image)
{
    return m_impl->CreateTexture(image);
}

TextureHandle Renderer::Upload(std::shared_ptr<const Image> image)
{
    return m_impl->CreateSharedTexture(std::move(image));
}

// Makes a handle with no SDL texture behind it. Nothing is painted until Resolve first meets it in
// a draw or an update, so pictures never shown cost no painting or upload.
TextureHandle Renderer::UploadDeferred(int width, int height, std::function<Image()> paint)
{
    if (width < 1 || height < 1 || !paint)
    {
        Log(LogSeverity::Warning, "UploadDeferred: a texture needs a size and a painter; no texture made");
        return nullptr;
    }
    auto texture = std::make_shared<SdlTexture>();
    texture->owner = m_impl.get();
    texture->width = width;
    texture->height = height;
    texture->repaint = std::move(paint);
    texture->deferred = true;
    std::erase_if(m_impl->textures, [](const std::weak_ptr<SdlTexture>& weak) { return weak.expired(); });
    m_impl->textures.push_back(texture);
    return texture;
}

TextureHandle Renderer::Upload(const Image& image, std::function<Image()> repaint)
{
    // Without a painter there would be nothing to restore from, so the pixels are copied and kept
    // instead.
    if (!repaint)
    {
        return m_impl->CreateTexture(image);
    }
    return m_impl->Make(image, nullptr, std::move(repaint));
}

void Renderer::UpdateTexture(const TextureHandle& texture, const Image& image)
{
    m_impl->UpdateTexture(texture, image);
}

TextureHandle Renderer::SoftDotTexture()
{
    // Built on the first request and shared by later callers.
    if (!m_softDot)
    {
        Image dot(k_softDotSize, k_softDotSize);
        const float radius = 0.5f * k_softDotSize;
        for (int y = 0; y < dot.height; ++y)
        {
            for (int x = 0; x < dot.width; ++x)
            {
                // Measured from the pixel's centre: column 0 gives (0.5 - 16) / 16 = -0.96875, so
                // the dot is symmetric.
                float dx = (static_cast<float>(x) + 0.5f - radius) / radius;
                float dy = (static_cast<float>(y) + 0.5f - radius) / radius;
                float t = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                // Eases the falloff at both ends: t = 0.5 gives 0.25 x 2 = 0.5, so alpha 128,
                // while the centre and rim flatten out smoothly.
                std::uint32_t a = ToByte(t * t * (3.0f - 2.0f * t));
                // White in premultiplied form: each colour channel equals the alpha.
                dot.At(x, y) = (a << 24) | (a << 16) | (a << 8) | a;
            }
        }
        m_softDot = Upload(dot);
    }
    return m_softDot;
}

void Renderer::RestoreTextures()
{
    int restored = 0;
    for (auto& weak : m_impl->textures)
    {
        // Deferred textures have nothing to lose yet and would be painted needlessly.
        if (auto texture = weak.lock(); texture && !texture->deferred)
        {
            restored += m_impl->Restore(*texture) ? 1 : 0;
        }
    }
    Log(LogSeverity::Log, "render reset: " + std::to_string(restored) + " textures restored");
}

Vec2 Renderer::OutputSize() const
{
    return m_impl->output;
}

Vec2 Renderer::WindowSize() const
{
    // Window units, which can be fewer than output pixels on a high-DPI display; headless has no
    // such difference.
    if (!m_impl->window)
    {
        return m_impl->output;
    }
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(m_impl->window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void Renderer::SetTitle(const std::string& title)
{
    m_config.title = title;
    if (m_impl->window)
    {
        SDL_SetWindowTitle(m_impl->window, title.c_str());
    }
}

void Renderer::SetVsync(bool vsync)
{
    // Keeps the request even if SDL refuses the switch below.
    m_config.vsync = vsync;
    if (m_impl->renderer && m_impl->window && SDL_RenderSetVSync(m_impl->renderer, vsync ? 1 : 0) != 0)
    {
        Log(LogSeverity::Warning, std::string("cannot switch vsync: ") + SDL_GetError());
    }
}

void Renderer::SetFullscreen(bool fullscreen)
{
    if (fullscreen == m_fullscreen)
    {
        return;
    }
    if (!m_impl->window)
    {
        m_fullscreen = fullscreen; // headless: kept, so the settings read back what they set
        return;
    }
    // Desktop fullscreen keeps the display's resolution. On failure m_fullscreen is unchanged, so
    // it still matches the window.
    if (SDL_SetWindowFullscreen(m_impl->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    {
        Log(LogSeverity::Warning, std::string("cannot switch fullscreen: ") + SDL_GetError());
        return;
    }
    if (fullscreen)
    {
        RefreshWindowedRect(); // the size to come back to
    }
    m_fullscreen = fullscreen;
}

// The picture is taken at the first drawn frame whose index is at least `frame`, so 0 means the
// next one.
void Renderer::RequestScreenshot(std::filesystem::path path, std::uint64_t frame)
{
    if (path.empty())
    {
        Log(LogSeverity::Warning, "RequestScreenshot: the path is empty; give a .png file to write");
        return;
    }
    m_screenshots.push_back({std::move(path), frame});
}

void Renderer::AddOverlay(IRenderOverlay& overlay)
{
    // Adding an overlay twice would draw it twice per frame.
    if (std::find(m_overlays.begin(), m_overlays.end(), &overlay) == m_overlays.end())
    {
        m_overlays.push_back(&overlay);
    }
}

void Renderer::RemoveOverlay(IRenderOverlay& overlay)
{
    std::erase(m_overlays, &overlay);
}

Camera* Renderer::MainCamera() const
{
    Camera* main = nullptr;
    for (Camera* camera : m_cameras)
    {
        // Decided by creation order, not list order, so switching an older camera off and on gives
        // it the view back.
        if (camera->IsActiveAndEnabled() && (!main || camera->CreationSequence() < main->CreationSequence()))
        {
            main = camera;
        }
    }
    return main;
}

std::uint64_t Renderer::TextureUploadCount() const
{
    return m_impl->uploads;
}

bool Renderer::PremultipliedBlending() const
{
    return m_impl->premultiplied;
}

RenderContext& Renderer::Context()
{
    return *m_impl;
}

SDL_Window* Renderer::NativeWindow() const
{
    return m_impl->window;
}

SDL_Renderer* Renderer::NativeRenderer() const
{
    return m_impl->renderer;
}

void Renderer::Register(Camera& camera)
{
    // Makes a repeated call harmless; a second entry would survive in the list of cameras as a
    // duplicate.
    if (camera.m_renderer == this)
    {
        return;
    }
    // A camera belongs to one renderer at a time, so it leaves the old one's list first.
    if (camera.m_renderer)
    {
        camera.m_renderer->Unregister(camera);
    }
    m_cameras.push_back(&camera);
    camera.m_renderer = this;
}

void Renderer::Unregister(Camera& camera)
{
    std::erase(m_cameras, &camera);
    camera.m_renderer = nullptr;
}

void Renderer::Register(Drawable& drawable)
{
    if (drawable.m_renderer == this)
    {
        return;
    }
    // Without this the former renderer would go on listing the drawable.
    if (drawable.m_renderer)
    {
        drawable.m_renderer->Unregister(drawable);
    }
    m_drawables.push_back(&drawable);
    drawable.m_renderer = this;
}

void Renderer::Unregister(Drawable& drawable)
{
    std::erase(m_drawables, &drawable);
    drawable.m_renderer = nullptr;
}

void Renderer::OnRender()
{
    // Counts every call, including frames that are not drawn, so screenshot numbers mean the same
    // with and without a window.
    ++m_frameIndex;
    const bool screenshotDue = std::any_of(m_screenshots.begin(), m_screenshots.end(),
                                           [&](const Screenshot& s) { return s.frame <= m_frameIndex; });
    // Headless runs skip drawing unless it is switched on or a screenshot needs this frame.
    if (m_config.headless && !m_drawHeadless && !screenshotDue)
    {
        return;
    }
    // The window may have been resized since the last frame.
    m_impl->RefreshOutput();
    if (m_impl->output.x < 1.0f || m_impl->output.y < 1.0f)
    {
        return; // minimised: nothing to draw into
    }
    DrawWorld();
    DrawOverlays();
    // Taken after the overlays, so they are in the picture, and before presenting.
    if (screenshotDue)
    {
        TakeDueScreenshots();
    }
    if (m_impl->window)
    {
        const auto presentStart = std::chrono::steady_clock::now();
        SDL_RenderPresent(m_impl->renderer);
        // Adds up only the time spent in present, which includes any wait for vsync.
        m_presentSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - presentStart).count();
    }
    else
    {
        // There is nothing to present; flushing makes SDL carry out its queued draws on the
        // surface.
        SDL_RenderFlush(m_impl->renderer);
    }
    ++m_drawnFrames;
}

void Renderer::DrawWorld()
{
    Camera* camera = MainCamera();
    // Clears even without a camera, so the previous frame does not show through.
    m_impl->Clear(camera ? camera->backgroundColor : m_clearColor);
    if (!camera)
    {
        if (!m_drawables.empty() && !m_warnedNoCamera)
        {
            m_warnedNoCamera = true;
            Log(LogSeverity::Warning, "no enabled Camera: sprites, lines and particles are not drawn "
                                      "(add a Camera component to an active object)");
        }
        return;
    }
    // Must come before any Draw, as WorldToScreen and PixelsPerUnit depend on this size.
    camera->SetOutputSize(m_impl->output);
    // Draws from a copy, so a Draw that registers or unregisters others does not disturb the loop.
    // Being a member, it keeps its memory between frames.
    m_sorted = m_drawables;
    std::sort(m_sorted.begin(), m_sorted.end(),
              [](const Drawable* a, const Drawable* b)
              {
                  if (a->sortingLayer != b->sortingLayer)
                  {
                      return a->sortingLayer < b->sortingLayer;
                  }
                  if (a->orderInLayer != b->orderInLayer)
                  {
                      return a->orderInLayer < b->orderInLayer;
                  }
                  // The last key settles ties, so equal layers and orders do not swap from frame
                  // to frame.
                  return a->CreationSequence() < b->CreationSequence();
              });
    for (Drawable* drawable : m_sorted)
    {
        // One drawn earlier may have switched this one off.
        if (drawable->m_renderer != this || !drawable->IsActiveAndEnabled())
        {
            continue;
        }
        drawable->world().Invoke(*drawable, "Draw", [&] { drawable->Draw(*m_impl, *camera); });
    }
}

void Renderer::DrawOverlays()
{
    if (m_overlays.empty())
    {
        return;
    }
    // A copy, because an overlay's Draw may add or remove overlays; one added now appears in the
    // next drawn frame.
    std::vector<IRenderOverlay*> overlays = m_overlays;
    // Stable, so overlays of equal order are drawn in the order they were added.
    std::stable_sort(overlays.begin(), overlays.end(),
                     [](const IRenderOverlay* a, const IRenderOverlay* b)
                     { return a->OverlayOrder() < b->OverlayOrder(); });
    for (IRenderOverlay* overlay : overlays)
    {
        if (std::find(m_overlays.begin(), m_overlays.end(), overlay) == m_overlays.end())
        {
            continue; // removed by one drawn before it
        }
        // An exception from one overlay is logged and the rest are still drawn.
        try
        {
            overlay->Draw(*m_impl);
        }
        catch (const std::exception& e)
        {
            Log(LogSeverity::Error, std::string("exception in an overlay's Draw: ") + e.what());
        }
        // Runs after an exception too, so a clip one overlay left set does not cut the next.
        m_impl->SetClip(nullptr);
    }
}

void Renderer::TakeDueScreenshots()
{
    std::vector<Screenshot> due;
    // Requests leave the queue before they are written, so one that fails is logged and not tried
    // again every frame.
    std::erase_if(m_screenshots,
                  [&](const Screenshot& s)
                  {
                      if (s.frame <= m_frameIndex)
                      {
                          due.push_back(s);
                          return true;
                      }
                      return false;
                  });
    for (const Screenshot& shot : due)
    {
        if (m_impl->SavePng(shot.path))
        {
            // Names the frame really captured: a request for frame 10 served at frame 12 is logged
            // as 12.
            Log(LogSeverity::Log,
                "screenshot of frame " + std::to_string(m_frameIndex) + " written to " + shot.path.string());
        }
    }
}

} // namespace engine
