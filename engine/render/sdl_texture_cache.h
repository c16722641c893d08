#pragma once
// SdlTextureCache: the SDL textures of one renderer.
//
//   ForPath("Images/door")   the content PNG (SVG drawing, JPEG) of a sprite's texture,
//                            decoded with SDL2_image on first use and kept while
//                            it is drawn; EndFrame frees one no frame has drawn
//                            for kKeepFrames frames (a level left behind), and a
//                            later use loads it again
//   ForTexture(texture)      an in-memory Texture2D (raw images), uploaded on
//                            first use and again after each Apply()
//
// A software renderer stretches a picture again at every draw (filtered,
// through a scratch surface of the drawn size when it blends). Stretched(...)
// gives a copy already at the drawn size instead, made once the same
// stretch is drawn on two frames in a row (a size that changes every frame
// is never copied) and dropped after a frame that does not draw it. Copies
// are made only on software renderers, only of pictures (whose pixels never
// change), within a pixel budget.
//
// A large picture with clear or opaque stretches (a layer of scenery over
// the whole screen) is split into parts on a grid: PartsOf(texture) tells
// which parts have only opaque pixels and which have some pixel to blend; the
// parts with only clear pixels are in neither list. Drawn unstretched, a
// picture drawn part by part (its clear parts skipped, its opaque ones
// copied without blending when it is drawn untinted) gives the same pixels as
// one blended copy, at a fraction of the cost in software.
//
// A texture that cannot be had (missing file, undecodable bytes, a refused
// path, an upload the renderer refuses) logs one error per asset and gives
// null; callers draw their magenta placeholder in its place. Every texture
// is freed with the cache, which must go before its renderer.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace engine {

class Texture2D;

class SdlTextureCache {
  public:
    explicit SdlTextureCache(SDL_Renderer* renderer);
    ~SdlTextureCache();
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    // Null (logged once per path) when the picture cannot be loaded. The size
    // is the picture's own, in pixels.
    SDL_Texture* ForPath(const std::string& path, int* width = nullptr, int* height = nullptr);
    // Null (logged once per texture) when the upload fails.
    SDL_Texture* ForTexture(const std::shared_ptr<Texture2D>& texture);

    // True for a texture loaded from a picture with no transparent pixel:
    // drawn at full alpha it needs no blending.
    bool IsOpaque(SDL_Texture* texture) const { return opaque_.count(texture) != 0; }

    // A rectangle of a texture's pixels, from its upper left.
    struct PixelRect {
        int x = 0, y = 0, w = 0, h = 0;
    };
    struct Parts {
        std::vector<PixelRect> opaque;  // every pixel fully opaque
        std::vector<PixelRect> mixed;   // some pixel neither clear nor opaque
    };
    // Null when the texture is not split (small, wholly opaque, or with no
    // clear or opaque cell to gain from).
    const Parts* PartsOf(SDL_Texture* texture) const {
        const auto it = parts_.find(texture);
        return it == parts_.end() ? nullptr : &it->second;
    }
    // The grid's cell, in pixels, and the smallest picture split.
    static constexpr int kPartCell = 32;
    static constexpr int kSplitPixels = 128 * 128;

    // The part `source` of a picture texture stretched to width x height
    // pixels, or null when there is no such copy (yet): draw the picture
    // itself then. The copy is drawn whole, unstretched.
    SDL_Texture* Stretched(SDL_Texture* picture, const SDL_Rect& source, int width, int height);
    int stretchedCount() const;

    // A copy of an opaque texture (or of a split one, for its opaque parts)
    // in the window's own pixel format, for copies without blending: copied
    // to the window byte for byte, where a texture in another channel order
    // is converted pixel by pixel at every draw. Made on first use, within
    // the stretched copies' pixel budget, and freed after a drawn frame that
    // does not ask for it. Null when the texture is in that format already,
    // has no opaque part, or the renderer draws into no software window.
    SDL_Texture* InWindowOrder(SDL_Texture* texture);

    // Frees every texture (the next use loads again) and forgets which
    // failures were logged.
    void Clear();
    // Ends a drawn frame. Stretched copies not asked for during it are freed;
    // a picture's texture unused for kKeepFrames drawn frames is freed (a
    // failed one stays, so its error is not logged again).
    void EndFrame();
    static constexpr std::uint64_t kKeepFrames = 600;
    int size() const { return static_cast<int>(byPath_.size() + byTexture_.size()); }

  private:
    struct PathEntry {
        SDL_Texture* texture = nullptr;  // null: failed, logged
        int width = 0;
        int height = 0;
        std::uint64_t lastUse = 0;  // the drawn frame that last used it
    };
    struct UploadEntry {
        std::weak_ptr<Texture2D> source;
        SDL_Texture* texture = nullptr;
        int applyCount = -1;
        int width = 0;
        int height = 0;
    };

    struct StretchKey {
        SDL_Texture* picture;
        int x, y, w, h;    // the part of the picture
        int width, height; // drawn size
        bool operator==(const StretchKey&) const = default;
    };
    struct StretchKeyHash {
        std::size_t operator()(const StretchKey& k) const;
    };
    struct StretchEntry {
        SDL_Texture* copy = nullptr;
        std::uint64_t lastFrame = 0;
    };

    SDL_Texture* Load(const std::string& path, PathEntry& entry);
    SDL_Texture* MakeStretched(const StretchKey& key);
    void FreeStretched(StretchEntry& entry);
    bool Upload(const Texture2D& source, UploadEntry& entry);
    void DropExpiredUploads();
    bool DrawInto(SDL_Texture* copy, SDL_Texture* picture, const SDL_Rect* source, std::vector<unsigned char>* rgba);
    // Notes the texture's parts from its pixels (RGBA32, `pitch` bytes a row).
    void NoteParts(SDL_Texture* texture, const unsigned char* rgba, int width, int height, int pitch);
    void Forget(SDL_Texture* texture);

    SDL_Renderer* renderer_;
    std::unordered_map<std::string, PathEntry> byPath_;
    std::unordered_map<const Texture2D*, UploadEntry> byTexture_;
    std::unordered_set<const Texture2D*> failedUploads_;
    std::unordered_set<SDL_Texture*> opaque_;
    std::unordered_map<SDL_Texture*, Parts> parts_;
    int uploadsSinceSweep_ = 0;
    bool software_ = false;
    std::unordered_set<SDL_Texture*> pictures_;
    std::unordered_map<StretchKey, StretchEntry, StretchKeyHash> stretched_;
    std::uint64_t frame_ = 1;
    std::int64_t stretchedPixels_ = 0;
    struct OrderEntry {
        SDL_Texture* copy = nullptr;  // null: none to make
        std::int64_t pixels = 0;
        std::uint64_t lastFrame = 0;
    };
    std::uint32_t windowFormat_ = 0;  // 0: not a software window
    std::unordered_map<SDL_Texture*, OrderEntry> ordered_;
};

}  // namespace engine
