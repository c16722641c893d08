#pragma once
// SdlTextPainter: pictures of text lines for the scene renderer, drawn with
// SDL2_ttf (FreeType, and HarfBuzz shaping where the library has it).
//
// Fonts come from the engine's fontconfig resolver, chosen by what the text
// is written in: Arabic letters ask for the font asset's "ar" pattern,
// Chinese characters for its "zh-cn" pattern, anything else for the
// asset's default. When the asset has no pattern for that language, its
// fallback assets are tried, then the best installed sans font for the
// language. A label without a font asset takes that last step directly.
//
// Characters the chosen font has no glyph for are drawn with the best
// installed font for their own script, on the same baseline.
//
// Right-to-left lines hold the logical display string of ArabicShaper
// (presentation forms, left-to-right runs already reversed), which reads
// right to left when placed from the right edge leftwards: with HarfBuzz
// the line is laid out right to left; without it, its code points are
// reversed and laid out left to right, which gives the same picture.
//
// Line pictures are white with the glyphs' coverage as alpha, so one
// picture serves every colour (colour and alpha modulation). They are kept
// while in use and dropped by EndFrame after a few frames unused; past a
// bound of pictures (texts that change every frame) EndFrame keeps only the
// pictures of the frame just drawn.
// A font that cannot be found or opened logs one error and gives no
// picture; callers draw their magenta placeholder.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/text/font_resolver.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontAsset;

struct SdlTextLine {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
};

class SdlTextPainter {
  public:
    explicit SdlTextPainter(SDL_Renderer* renderer);
    ~SdlTextPainter();
    SdlTextPainter(const SdlTextPainter&) = delete;
    SdlTextPainter& operator=(const SdlTextPainter&) = delete;

    // "ar" for text holding Arabic letters, "zh-cn" for text holding CJK
    // characters (Arabic wins when both occur), else "".
    static std::string LanguageOf(std::string_view utf8);
    // The font file for drawing `utf8` with `asset` (null: no asset). See
    // the file comment. The file is empty when none was found.
    ResolvedFont FontFor(const std::shared_ptr<FontAsset>& asset, std::string_view utf8);

    // The picture of one line at `pixelSize` pixels per em. Null when the
    // text is empty, the font cannot be opened, or drawing fails (the last
    // two logged once per font). Valid until the next EndFrame.
    const SdlTextLine* Line(const ResolvedFont& font, int pixelSize, const std::string& utf8, bool rightToLeft);
    // Height in pixels of one line of the font at `pixelSize` (0 without font).
    int FontHeight(const ResolvedFont& font, int pixelSize);

    // Drops line pictures not used for a few frames.
    void EndFrame();
    // True when SDL2_ttf lays lines out with HarfBuzz (direction and script).
    bool shaping() const { return shaping_; }
    int cachedLines() const { return static_cast<int>(lines_.size()); }

  private:
    struct LineEntry {
        SdlTextLine line;
        std::uint64_t lastUse = 0;
    };
    struct ResolvedEntry {
        std::weak_ptr<FontAsset> asset;
        ResolvedFont font;
    };

    TTF_Font* Open(const ResolvedFont& font, int pixelSize);
    // One piece of a line in one font (white, coverage as alpha); null on failure.
    SDL_Surface* Render(TTF_Font* font, const std::string& utf8, bool rightToLeft);
    ResolvedFont Resolve(const FontAsset* asset, const std::string& language);

    SDL_Renderer* renderer_;
    bool ttfReady_ = false;
    bool shaping_ = false;
    std::uint64_t frame_ = 1;
    std::unordered_map<std::string, TTF_Font*> fonts_;  // "<file>|<index>|<size>"; null: failed
    std::unordered_set<std::string> failedFiles_;
    std::unordered_map<std::string, LineEntry> lines_;
    std::unordered_map<std::string, ResolvedEntry> resolved_;  // "<asset address>|<language>"
    std::unordered_set<std::string> reportedMissing_;
};

}  // namespace engine
