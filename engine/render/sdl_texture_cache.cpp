/*
 * Turns content paths and in-memory textures into SDL textures for one renderer, and keeps them
 * until they fall out of use. On a software renderer it also makes cheaper variants of them:
 * copies at the drawn size, copies in the window's channel order, and a grid of clear, opaque and
 * blended parts. Both kinds of copy are rendered through DrawInto and charged to one shared pixel
 * count. The facts noted about a texture are keyed by its pointer, so they must go when it does.
 * Callers end each drawn frame with EndFrame, whose frame counter decides what is copied and what
 * is freed.
 */
#include "engine/render/sdl_texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/log/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/render/sprite.h"
#include "engine/render/texture2d.h"
#include "engine/res/content_path.h"

namespace engine {

namespace {

// True when the surface has no alpha channel, colour key or palette: every
// pixel is opaque without looking.
bool OpaqueByFormat(const SDL_Surface& surface) {
    // A paletted surface has no alpha mask either, yet its palette entries or colour key can make
    // pixels transparent, so a zero mask alone proves nothing.
    return surface.format != nullptr && surface.format->Amask == 0 && surface.format->palette == nullptr &&
           !SDL_HasColorKey(const_cast<SDL_Surface*>(&surface));
}

// Calls `use` with the surface's pixels as RGBA32 (rows of `pitch` bytes);
// false when they cannot be had.
template <typename Use>
bool WithRgbaPixels(SDL_Surface& surface, Use&& use) {
    // RGBA32 names a byte order, not a packed integer, so alpha is the fourth byte of each pixel
    // on any platform. The converted surface lives only for the call; `use` must copy whatever it
    // wants to keep.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba == nullptr) return false;
    const bool locked = SDL_LockSurface(rgba) == 0;
    if (locked) use(static_cast<const unsigned char*>(rgba->pixels), rgba->w, rgba->h, rgba->pitch);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return locked;
}

bool NoTransparentPixel(const unsigned char* rgba, int width, int height, int pitch) {
    for (int y = 0; y < height; ++y) {
        // Rows are stepped by pitch, since a surface may pad them beyond width * 4 bytes.
        const unsigned char* row = rgba + static_cast<std::ptrdiff_t>(y) * pitch;
        for (int x = 0; x < width; ++x)
            if (row[x * 4 + 3] != 0xFF) return false;
    }
    return true;
}

}  // namespace

// Pixels kept in stretched copies at most (four bytes each), and the
// largest copy.
constexpr std::int64_t kStretchedPixelBudget = std::int64_t{32} << 20;
// The limit is on area, not on either side: 8192 x 2048 is 16,777,216 pixels and just passes. That
// is half the budget, so two copies of this size use it up.
constexpr std::int64_t kLargestStretched = std::int64_t{4096} * 4096;

SdlTextureCache::SdlTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info;
    // Copies are made by drawing into a target texture, so a software renderer without target
    // support counts as not software here, and Stretched then returns null for everything.
    if (renderer_ != nullptr && SDL_GetRendererInfo(renderer_, &info) == 0)
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0 && (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
    // The window's own format, where it has four bytes a pixel: copies in it
    // are copied to the window byte for byte.
    if (software_) {
        // A renderer with no window leaves windowFormat_ at 0, which turns InWindowOrder off.
        if (SDL_Window* window = SDL_RenderGetWindow(renderer_)) {
            const Uint32 format = SDL_GetWindowPixelFormat(window);
            if (SDL_ISPIXELFORMAT_PACKED(format) && SDL_BYTESPERPIXEL(format) == 4) windowFormat_ = format;
        }
    }
}

SdlTextureCache::~SdlTextureCache() { Clear(); }

// Entries for failed paths go too, so the next ForPath tries the disk again. Every pointer handed
// out earlier is dead after this call.
void SdlTextureCache::Clear() {
    for (auto& [texture, entry] : ordered_)
        if (entry.copy != nullptr) SDL_DestroyTexture(entry.copy);
    ordered_.clear();
    for (auto& [key, entry] : stretched_) FreeStretched(entry);
    stretched_.clear();
    // Window-order and stretched copies share this count, and both maps are empty by now, so it is
    // set to zero instead of being counted down.
    stretchedPixels_ = 0;
    pictures_.clear();
    for (auto& [path, entry] : byPath_)
        if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
    for (auto& [key, entry] : byTexture_)
        if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
    byPath_.clear();
    byTexture_.clear();
    failedUploads_.clear();
    opaque_.clear();
    parts_.clear();
}

// Only the first request for a path loads it. A failed load leaves its entry in place with a null
// texture and size 0 x 0, so later calls return null without touching the disk or logging again.
SDL_Texture* SdlTextureCache::ForPath(const std::string& path, int* width, int* height) {
    auto [it, inserted] = byPath_.try_emplace(path);
    PathEntry& entry = it->second;
    // Marked on every call, not just on loading: EndFrame measures a picture's idle time from
    // here.
    entry.lastUse = frame_;
    if (inserted) Load(path, entry);
    if (width != nullptr) *width = entry.width;
    if (height != nullptr) *height = entry.height;
    return entry.texture;
}

SDL_Texture* SdlTextureCache::Load(const std::string& path, PathEntry& entry) {
    if (renderer_ == nullptr) return nullptr;
    if (!ContentPath::IsValid(path)) {
        Log::Error("texture not found: " + path);
        return nullptr;
    }
    std::filesystem::path file;
    std::error_code ec;
    // The order is the precedence: with both door.png and door.svg present, the PNG is taken. The
    // error_code overload makes a failed file query count as not found instead of throwing.
    for (const char* ext : {".png", ".svg", ".jpg", ".jpeg"}) {
        auto candidate = ContentPath::Resolve(path, ext);
        if (candidate && std::filesystem::is_regular_file(*candidate, ec)) {
            file = *candidate;
            break;
        }
    }
    if (file.empty()) {
        Log::Error("texture not found: " + path);
        return nullptr;
    }
    // The bytes are read once, as a regular file of bounded size; the
    // decoder works on them in memory.
    FileReadResult read = ReadWholeFile(file);
    if (!read) {
        Log::Error("texture could not be read: " + path + ": " + read.error);
        return nullptr;
    }
    const bool svg = file.extension() == ".svg";
    if (file.extension() == ".png" || svg) {
        // The header first: no decoder runs on bytes that are no PNG, nor on
        // a picture larger than the engine takes anywhere else. A drawing is
        // rasterized at the size its root element gives.
        int w = 0;
        int h = 0;
        // The first 24 bytes of a PNG reach just past its width and height: 8 of signature, 4 of
        // chunk length, 4 of chunk type, then 4 for each side. An SVG needs its whole text, as the
        // root element may start anywhere.
        if (svg ? !Sprite::ReadSvgSize(read.data, path, w, h) : !Sprite::ReadPngSize(read.data.substr(0, 24), path, w, h))
            return nullptr;
        if (!Texture2D::SizeAccepted(w, h)) {
            Log::Error("texture too large: " + path + " (" + std::to_string(w) + "x" + std::to_string(h) + ")");
            return nullptr;
        }
    }
    // The stream reads straight from read.data without copying it, so that buffer has to outlive
    // the decoding. The 1 passed to the loaders makes them close the stream, on failure as well.
    SDL_RWops* rw = SDL_RWFromConstMem(read.data.data(), static_cast<int>(read.data.size()));
    SDL_Surface* surface = rw == nullptr ? nullptr : svg ? IMG_LoadTyped_RW(rw, 1, "SVG") : IMG_Load_RW(rw, 1);
    if (surface == nullptr) {
        Log::Error("texture could not be read: " + path + ": " + IMG_GetError());
        return nullptr;
    }
    bool opaque = OpaqueByFormat(*surface);
    // Measured by area: 256 x 64 gives 16,384, exactly kSplitPixels, and is split. Asked before
    // the pixel scan, so a surface opaque by format never has its pixels copied.
    const bool split = !opaque && std::int64_t{surface->w} * surface->h >= kSplitPixels;
    std::vector<unsigned char> pixels;  // RGBA32, kept to split the picture
    if (!opaque) {
        // If the conversion fails the callback never runs: opaque stays false and pixels stays
        // empty, so the picture is simply blended whole.
        WithRgbaPixels(*surface, [&](const unsigned char* rgba, int w, int h, int pitch) {
            opaque = NoTransparentPixel(rgba, w, h, pitch);
            if (split && !opaque) pixels.assign(rgba, rgba + static_cast<std::ptrdiff_t>(h) * pitch);
        });
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    entry.width = surface->w;
    entry.height = surface->h;
    SDL_FreeSurface(surface);
    if (texture == nullptr) {
        Log::Error("texture could not be made: " + path + ": " + SDL_GetError());
        // The size was stored before the surface was freed; a failed entry must report 0 x 0
        // again.
        entry.width = entry.height = 0;
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Pictures are drawn larger or smaller than their pixels: filtered, so
    // their edges stay smooth.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    if (opaque) opaque_.insert(texture);
    // The buffer was kept with the surface's own pitch, and dividing its size by the height gives
    // that pitch back.
    if (!pixels.empty()) NoteParts(texture, pixels.data(), entry.width, entry.height, static_cast<int>(pixels.size()) / entry.height);
    // Only textures loaded from paths enter this set, which is what keeps Stretched away from
    // uploads whose pixels can change.
    pictures_.insert(texture);
    entry.texture = texture;
    return texture;
}

// Returns the cached upload while its size and apply count still match the source, and uploads
// again otherwise. The entry holds the source weakly, so the cache does not keep a Texture2D
// alive.
SDL_Texture* SdlTextureCache::ForTexture(const std::shared_ptr<Texture2D>& texture) {
    if (texture == nullptr || renderer_ == nullptr) return nullptr;
    // Counts calls, not uploads. The sweep has to come before the entry is looked up, because it
    // erases from the same map.
    if (++uploadsSinceSweep_ >= 256) DropExpiredUploads();
    const Texture2D* key = texture.get();
    auto [it, inserted] = byTexture_.try_emplace(key);
    UploadEntry& entry = it->second;
    // The same address may belong to a new texture once the old one is gone.
    if (!inserted && entry.source.lock() != texture) {
        if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
        entry = UploadEntry{};
        // The new owner of the address has not failed yet, so its first failure must be logged.
        failedUploads_.erase(key);
    }
    entry.source = texture;
    if (entry.texture != nullptr && entry.applyCount == texture->applyCount() &&
        entry.width == texture->width() && entry.height == texture->height())
        return entry.texture;
    // A failed upload is tried again on each call; the set only keeps the error from being logged
    // every time.
    if (!Upload(*texture, entry)) {
        if (failedUploads_.insert(key).second)
            Log::Error(std::string("texture upload failed: ") + SDL_GetError());
        return nullptr;
    }
    return entry.texture;
}

bool SdlTextureCache::Upload(const Texture2D& source, UploadEntry& entry) {
    const int w = source.width();
    const int h = source.height();
    // A texture of the right size is refilled in place, so its pointer stays the same across
    // Apply() calls; a change of size gives a new pointer.
    if (entry.texture == nullptr || entry.width != w || entry.height != h) {
        if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
        entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        if (entry.texture == nullptr) return false;
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
        entry.width = w;
        entry.height = h;
    }
    // Texture2D keeps its rows bottom first; SDL wants the top row first.
    const std::vector<Color8> pixels = source.GetPixels32();
    std::vector<Color8> flipped(pixels.size());
    // With h = 3, source row 0 goes to row 2, row 1 stays and row 2 goes to row 0. GetPixels32
    // must give w * h pixels for this to stay in bounds.
    for (int y = 0; y < h; ++y)
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(y) * w, w,
                    flipped.begin() + static_cast<std::ptrdiff_t>(h - 1 - y) * w);
    static_assert(sizeof(Color8) == 4, "Color8 is four bytes of RGBA");
    if (SDL_UpdateTexture(entry.texture, nullptr, flipped.data(), w * 4) != 0) return false;
    // Recorded only after the pixels arrived, so a failed update still looks out of date and is
    // repeated.
    entry.applyCount = source.applyCount();
    return true;
}

std::size_t SdlTextureCache::StretchKeyHash::operator()(const StretchKey& k) const {
    std::size_t h = std::hash<const void*>()(k.picture);
    // Multiplying before each xor makes the order count, so x = 1, y = 2 does not simply hash like
    // x = 2, y = 1.
    for (int v : {k.x, k.y, k.w, k.h, k.width, k.height}) h = h * 1000003u ^ std::hash<int>()(v);
    return h;
}

// Gives a copy from the second frame in a row on. Asked first in frame 7, the entry is only noted
// and null returned, also for a repeat in frame 7. EndFrame keeps it, and in frame 8 the test 7 <
// 8 holds and the copy is made. When the budget is full the entry stays noted and is tried again
// on later frames.
SDL_Texture* SdlTextureCache::Stretched(SDL_Texture* picture, const SDL_Rect& source, int width, int height) {
    if (!software_ || width <= 0 || height <= 0 || pictures_.count(picture) == 0) return nullptr;
    const std::int64_t pixels = std::int64_t{width} * height;
    if (pixels > kLargestStretched) return nullptr;
    const StretchKey key{picture, source.x, source.y, source.w, source.h, width, height};
    auto [it, inserted] = stretched_.try_emplace(key);
    StretchEntry& entry = it->second;
    // New: noted only. Kept from the frame before (entries not drawn in a
    // frame are gone after it): the stretch held, so it is copied.
    if (!inserted && entry.copy == nullptr && entry.lastFrame < frame_ &&
        stretchedPixels_ + pixels <= kStretchedPixelBudget) {
        entry.copy = MakeStretched(key);
        if (entry.copy != nullptr) stretchedPixels_ += pixels;
    }
    entry.lastFrame = frame_;
    return entry.copy;
}

// Returns whether the copy was drawn. A failed read-back only empties `rgba`, so the copy is still
// usable, just without parts.
bool SdlTextureCache::DrawInto(SDL_Texture* copy, SDL_Texture* picture, const SDL_Rect* source,
                               std::vector<unsigned char>* rgba) {
    // Drawn into the copy as the picture would be drawn (stretched to the
    // copy's size), without its tint and blending (those apply when the copy
    // is drawn); the renderer's target and clip and the picture's settings
    // are put back.
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_Rect clip{0, 0, 0, 0};
    // The clip is read while the caller's target is still set; after the switch below it would be
    // the copy's.
    const bool clipped = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
    if (clipped) SDL_RenderGetClipRect(renderer_, &clip);
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureBlendMode(picture, &blend);
    SDL_GetTextureColorMod(picture, &r, &g, &b);
    SDL_GetTextureAlphaMod(picture, &a);
    // Without blending, alpha is written as it is, so clear pixels stay clear in the copy and
    // nothing of its undefined first contents shows through.
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(picture, 255, 255, 255);
    SDL_SetTextureAlphaMod(picture, 255);
    const bool drawn = SDL_SetRenderTarget(renderer_, copy) == 0 &&
                       SDL_RenderCopy(renderer_, picture, source, nullptr) == 0;
    if (drawn && rgba != nullptr) {
        int w = 0;
        int h = 0;
        SDL_QueryTexture(copy, nullptr, nullptr, &w, &h);
        rgba->resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
        if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba->data(), w * 4) != 0) rgba->clear();
    }
    // Reached on failure too, so the caller's target, clip and tint come back whatever happened
    // above.
    SDL_SetRenderTarget(renderer_, target);
    SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
    SDL_SetTextureBlendMode(picture, blend);
    SDL_SetTextureColorMod(picture, r, g, b);
    SDL_SetTextureAlphaMod(picture, a);
    return drawn;
}

// The caller adds the copy's pixels to the budget; nothing is counted here. The copy keeps the
// picture's format and inherits its opaque mark.
SDL_Texture* SdlTextureCache::MakeStretched(const StretchKey& key) {
    Uint32 format = 0;
    if (SDL_QueryTexture(key.picture, &format, nullptr, nullptr, nullptr) != 0) return nullptr;
    SDL_Texture* copy = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, key.width, key.height);
    if (copy == nullptr) return nullptr;
    // A large copy of a picture with transparent pixels is split as pictures
    // are, from the pixels the stretch made.
    const bool opaque = opaque_.count(key.picture) != 0;
    std::vector<unsigned char> pixels;
    const bool split = !opaque && std::int64_t{key.width} * key.height >= kSplitPixels;
    const SDL_Rect source{key.x, key.y, key.w, key.h};
    if (!DrawInto(copy, key.picture, &source, split ? &pixels : nullptr)) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    if (opaque) opaque_.insert(copy);
    if (!pixels.empty()) NoteParts(copy, pixels.data(), key.width, key.height, key.width * 4);
    return copy;
}

// The copy has the texture's own size, so the rectangles from PartsOf fit it unchanged. For a
// split texture only the opaque rectangles may be drawn from it: it is copied without blending,
// and clear pixels would overwrite what lies beneath.
SDL_Texture* SdlTextureCache::InWindowOrder(SDL_Texture* texture) {
    if (windowFormat_ == 0 || texture == nullptr) return nullptr;
    if (opaque_.count(texture) == 0) {
        const Parts* parts = PartsOf(texture);
        if (parts == nullptr || parts->opaque.empty()) return nullptr;
    }
    // The entry goes in before the checks below, so a refusal is remembered as a null copy with 0
    // pixels. It lasts while the texture is asked for each frame; after a frame without it, the
    // checks run afresh.
    auto [it, inserted] = ordered_.try_emplace(texture);
    OrderEntry& entry = it->second;
    entry.lastFrame = frame_;
    if (!inserted) return entry.copy;  // made, or not to be made, before
    Uint32 format = 0;
    int w = 0;
    int h = 0;
    if (SDL_QueryTexture(texture, &format, nullptr, &w, &h) != 0 || format == windowFormat_) return nullptr;
    const std::int64_t pixels = std::int64_t{w} * h;
    if (pixels > kLargestStretched || stretchedPixels_ + pixels > kStretchedPixelBudget) return nullptr;
    SDL_Texture* copy = SDL_CreateTexture(renderer_, windowFormat_, SDL_TEXTUREACCESS_TARGET, w, h);
    if (copy == nullptr) return nullptr;
    if (!DrawInto(copy, texture, nullptr, nullptr)) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_NONE);
    entry.copy = copy;
    entry.pixels = pixels;
    stretchedPixels_ += pixels;
    return copy;
}

void SdlTextureCache::FreeStretched(StretchEntry& entry) {
    if (entry.copy == nullptr) return;
    // Forgotten before it is destroyed: SDL may reuse the address for a new texture, which would
    // then pass for opaque or split. The budget is left to the caller.
    Forget(entry.copy);
    SDL_DestroyTexture(entry.copy);
    entry.copy = nullptr;
}

// Call it once per drawn frame, after the drawing: pointers from Stretched and InWindowOrder may
// be freed here, so they must be asked for anew each frame.
void SdlTextureCache::EndFrame() {
    for (auto it = ordered_.begin(); it != ordered_.end();) {
        if (it->second.lastFrame != frame_) {
            if (it->second.copy != nullptr) SDL_DestroyTexture(it->second.copy);
            stretchedPixels_ -= it->second.pixels;
            it = ordered_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = stretched_.begin(); it != stretched_.end();) {
        if (it->second.lastFrame != frame_) {
            if (it->second.copy != nullptr) {
                int w = 0;
                int h = 0;
                // The size has to be read before FreeStretched destroys the copy, or its pixels
                // could not be given back to the budget.
                SDL_QueryTexture(it->second.copy, nullptr, nullptr, &w, &h);
                stretchedPixels_ -= std::int64_t{w} * h;
            }
            FreeStretched(it->second);
            it = stretched_.erase(it);
        } else {
            ++it;
        }
    }
    // Advanced only after both sweeps, so entries used in this frame become those of the frame
    // before, which Stretched looks for.
    ++frame_;
    // A sweep a second or so is enough: what it frees has waited long already.
    // A picture left that long has no stretched copy: those go after the
    // first frame that does not draw them.
    if (frame_ % 60 != 0) return;
    for (auto it = byPath_.begin(); it != byPath_.end();) {
        PathEntry& entry = it->second;
        // A picture last used in frame 100 survives the sweep at 660 (560 frames) and goes at 720
        // (620 frames). A failed entry has no texture and is passed over.
        if (entry.texture != nullptr && frame_ - entry.lastUse > kKeepFrames) {
            Forget(entry.texture);
            pictures_.erase(entry.texture);
            SDL_DestroyTexture(entry.texture);
            it = byPath_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlTextureCache::Forget(SDL_Texture* texture) {
    opaque_.erase(texture);
    parts_.erase(texture);
}

// Sorts 32-pixel cells by their alpha, then merges like cells into rectangles: first along a row,
// then downwards. The work is done once per texture, so drawing has only short lists to walk.
void SdlTextureCache::NoteParts(SDL_Texture* texture, const unsigned char* rgba, int width, int height, int pitch) {
    if (texture == nullptr || width <= 0 || height <= 0) return;
    // Rounded up so a partial cell counts: a width of 100 gives 131 / 32 = 4 columns, the last one
    // 4 pixels wide.
    const int cols = (width + kPartCell - 1) / kPartCell;
    const int rows = (height + kPartCell - 1) / kPartCell;
    // What each cell holds: clear, opaque and in-between pixels.
    enum : unsigned char { kClear = 1, kOpaque = 2, kBetween = 4 };
    std::vector<unsigned char> cells(static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows), 0);
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = rgba + static_cast<std::ptrdiff_t>(y) * pitch;
        unsigned char* cellRow = cells.data() + static_cast<std::ptrdiff_t>(y / kPartCell) * cols;
        for (int c = 0; c < cols; ++c) {
            unsigned char seen = 0;
            const int end = std::min(width, (c + 1) * kPartCell);
            for (int x = c * kPartCell; x < end; ++x) {
                const unsigned char a = row[x * 4 + 3];
                seen |= a == 0 ? kClear : a == 0xFF ? kOpaque : kBetween;
            }
            cellRow[c] |= seen;
        }
    }
    bool gains = false;
    for (unsigned char& cell : cells) {
        // The flags were or-ed together, so a cell with both clear and opaque pixels holds 1 | 2 =
        // 3 and is blended, even with no in-between pixel.
        cell = cell == kClear ? 0 : cell == kOpaque ? 1 : 2;  // skipped, copied, blended
        gains = gains || cell != 2;
    }
    // If every cell needs blending, nothing is noted and PartsOf gives null, so the texture is
    // drawn whole.
    if (!gains) return;
    // Runs of like cells along each row, joined with the same run of the row
    // above into one rectangle.
    Parts parts;
    // A run of the row above that may still grow: columns c0 up to but not including c1, and its
    // place in its list. An index is kept because push_back may move the rectangles.
    struct Open {
        int c0, c1;
        unsigned char kind;
        std::size_t index;
    };
    std::vector<Open> open;
    std::vector<Open> next;
    for (int r = 0; r < rows; ++r) {
        const int y0 = r * kPartCell;
        const int h = std::min(height, y0 + kPartCell) - y0;
        next.clear();
        for (int c = 0; c < cols;) {
            const unsigned char kind = cells[static_cast<std::size_t>(r) * cols + c];
            int e = c + 1;
            while (e < cols && cells[static_cast<std::size_t>(r) * cols + e] == kind) ++e;
            if (kind != 0) {
                std::vector<PixelRect>& list = kind == 1 ? parts.opaque : parts.mixed;
                // Only a run with the same columns and kind is extended. Kinds 0 1 1 2 above 0 1 1
                // 1 give an opaque rectangle 64 wide at x = 32, then a new one 96 wide below it,
                // as the runs end differently.
                const auto above = std::find_if(open.begin(), open.end(), [&](const Open& o) {
                    return o.c0 == c && o.c1 == e && o.kind == kind;
                });
                if (above != open.end()) {
                    list[above->index].h += h;
                    next.push_back(*above);
                } else {
                    const int x0 = c * kPartCell;
                    // The right edge is cut to the picture, as h is to its lower edge, so no
                    // rectangle reaches past the pixels.
                    list.push_back(PixelRect{x0, y0, std::min(width, e * kPartCell) - x0, h});
                    next.push_back(Open{c, e, kind, list.size() - 1});
                }
            }
            c = e;
        }
        // Clear runs were not put in next, so a gap ends a rectangle: the same run further down
        // starts a new one.
        std::swap(open, next);
    }
    parts_[texture] = std::move(parts);
}

// Entries only noted, or whose copy could not be made, are not counted.
int SdlTextureCache::stretchedCount() const {
    int n = 0;
    for (const auto& [key, entry] : stretched_) n += entry.copy != nullptr ? 1 : 0;
    return n;
}

// Uploads are never marked opaque or split, so only the texture, the failure mark and the entry
// have to go. The failure mark is keyed by address and would otherwise silence a later texture
// placed there.
void SdlTextureCache::DropExpiredUploads() {
    uploadsSinceSweep_ = 0;
    for (auto it = byTexture_.begin(); it != byTexture_.end();) {
        if (it->second.source.expired()) {
            if (it->second.texture != nullptr) SDL_DestroyTexture(it->second.texture);
            failedUploads_.erase(it->first);
            it = byTexture_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
