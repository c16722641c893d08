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
// A texture that cannot be had (missing file, undecodable bytes, a refused
// path, an upload the renderer refuses) logs one error per asset and gives
// null; callers draw their magenta placeholder in its place. Every texture
// is freed with the cache, which must go before its renderer.

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

struct SDL_Renderer;
struct SDL_Texture;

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

    // Frees every texture (the next use loads again) and forgets which
    // failures were logged.
    void Clear();
    // Ends a drawn frame. A picture's texture unused for kKeepFrames drawn
    // frames is freed (a failed one stays, so its error is not logged again).
    void EndFrame();
    static constexpr long long kKeepFrames = 600;
    int size() const { return static_cast<int>(byPath_.size() + byTexture_.size()); }

  private:
    struct PathEntry {
        SDL_Texture* texture = nullptr;  // null: failed, logged
        int width = 0;
        int height = 0;
        long long lastUse = 0;  // the drawn frame that last used it
    };
    struct UploadEntry {
        std::weak_ptr<Texture2D> source;
        SDL_Texture* texture = nullptr;
        int applyCount = -1;
        int width = 0;
        int height = 0;
    };

    SDL_Texture* Load(const std::string& path, PathEntry& entry);
    bool Upload(const Texture2D& source, UploadEntry& entry);
    void DropExpiredUploads();

    SDL_Renderer* renderer_;
    std::unordered_map<std::string, PathEntry> byPath_;
    std::unordered_map<const Texture2D*, UploadEntry> byTexture_;
    std::unordered_set<const Texture2D*> failedUploads_;
    std::unordered_set<SDL_Texture*> opaque_;
    int uploadsSinceSweep_ = 0;
    long long frame_ = 0;
};

}  // namespace engine
