/*
 * Turns lines of UTF-8 text into SDL textures and caches what it makes. A caller asks FontFor
 * which font file suits an asset and a text, then hands the result to Line, which splits the text
 * by font, renders the pieces through Open and Render, and joins them into one texture. Resolved
 * fonts, open faces and finished lines sit in maps with string keys, and failures are stored there
 * too, so a bad font is not retried on every call. EndFrame belongs after the drawing of each
 * frame: it advances the frame counter and frees old textures and faces.
 */
#include "engine/render/sdl_text_painter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <vector>

#include "engine/log/log.h"
#include "engine/res/resources.h"
#include "engine/text/arabic_shaper.h"
#include "engine/text/font_asset.h"
#include "engine/text/utf.h"

namespace engine {

namespace {

bool IsArabic(char32_t cp) {
    // The last two ranges are presentation forms; ArabicShaper's display strings hold them, and
    // they still need the "ar" font.
    return (cp >= 0x0600 && cp <= 0x06FF) || (cp >= 0x0750 && cp <= 0x077F) || (cp >= 0x08A0 && cp <= 0x08FF) ||
           (cp >= 0xFB50 && cp <= 0xFDFF) || (cp >= 0xFE70 && cp <= 0xFEFF);
}

bool IsCjk(char32_t cp) {
    return (cp >= 0x3000 && cp <= 0x303F) || (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x4E00 && cp <= 0x9FFF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

bool HasPatternFor(const FontAsset& asset, const std::string& language) {
    for (const auto& [code, pattern] : asset.patterns())
        if (code == language) return true;
    return false;
}

// Open and Line both clamp to this range before they build a key, so sizes 0 and 1 share one
// entry.
constexpr int kMinPixelSize = 1;
constexpr int kMaxPixelSize = 512;
// Line pictures unused for this many frames are dropped.
constexpr std::uint64_t kLineKeepFrames = 30;
constexpr std::size_t kMaxLines = 2048;
constexpr std::size_t kMaxOpenFonts = 64;

}  // namespace

SdlTextPainter::SdlTextPainter(SDL_Renderer* renderer) : renderer_(renderer) {
    // TTF_Init counts its calls, so the destructor calls TTF_Quit only after a success. After a
    // failure Open returns null and no line gets a picture.
    if (TTF_Init() == 0) {
        ttfReady_ = true;
    } else {
        Log::Error(std::string("text drawing is not available: ") + TTF_GetError());
    }
    int major = 0, minor = 0, patch = 0;
    TTF_GetHarfBuzzVersion(&major, &minor, &patch);
    shaping_ = ttfReady_ && major > 0;
}

SdlTextPainter::~SdlTextPainter() {
    // The renderer must outlive the painter, because destroying it frees its textures. Faces have
    // to be closed before TTF_Quit shuts the library down.
    for (auto& [key, entry] : lines_)
        if (entry.line.texture != nullptr) SDL_DestroyTexture(entry.line.texture);
    for (auto& [key, font] : fonts_)
        if (font != nullptr) TTF_CloseFont(font);
    if (ttfReady_) TTF_Quit();
}

std::string SdlTextPainter::LanguageOf(std::string_view utf8) {
    bool cjk = false;
    // CJK is only noted, since Arabic further on would still win. The loop relies on DecodeUtf8
    // moving pos forward.
    for (std::size_t pos = 0; pos < utf8.size();) {
        const char32_t cp = utf::DecodeUtf8(utf8, pos);
        if (IsArabic(cp)) return "ar";
        if (IsCjk(cp)) cjk = true;
    }
    return cjk ? "zh-cn" : "";
}

ResolvedFont SdlTextPainter::FontFor(const std::shared_ptr<FontAsset>& asset, std::string_view utf8) {
    const std::string language = LanguageOf(utf8);
    const std::string key = std::to_string(reinterpret_cast<std::uintptr_t>(asset.get())) + "|" + language;
    auto it = resolved_.find(key);
    // The key holds a bare address, which a new asset may get after the old one is freed. For a
    // dead asset lock() gives null, so the entry is resolved again. Without an asset both sides
    // are null and match.
    if (it != resolved_.end() && it->second.asset.lock() == asset) return it->second.font;
    ResolvedEntry entry{asset, Resolve(asset.get(), language)};
    if (entry.font.file.empty() && reportedMissing_.insert(key).second)
        Log::Error("no font for text of language \"" + language + "\"" +
                   (asset != nullptr && !asset->path().empty() ? " in " + asset->path() : std::string()));
    resolved_[key] = entry;
    return entry.font;
}

ResolvedFont SdlTextPainter::Resolve(const FontAsset* asset, const std::string& language) {
    if (asset == nullptr) return FontResolver::ForLanguage(language);
    // An asset that names a font file keeps it for every script. With just a "default" pattern,
    // Latin text stops here while Arabic text goes on to the fallbacks.
    if (language.empty() || !asset->file().empty() || HasPatternFor(*asset, language))
        return FontResolver::ForAsset(*asset, language);
    // The asset does not name a font for this script: its fallbacks may.
    for (const std::string& path : asset->fallbacks()) {
        std::shared_ptr<FontAsset> fallback = Resources::Load<FontAsset>(path);
        // A fallback's own fallbacks are not followed, and an asset that lists itself is skipped.
        if (fallback != nullptr && fallback.get() != asset && HasPatternFor(*fallback, language))
            return FontResolver::ForAsset(*fallback, language);
    }
    return FontResolver::ForLanguage(language);
}

TTF_Font* SdlTextPainter::Open(const ResolvedFont& font, int pixelSize) {
    if (!ttfReady_ || font.file.empty()) return nullptr;
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    const std::string key = font.file + "|" + std::to_string(font.index) + "|" + std::to_string(pixelSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;

    // At SDL2_ttf's 72 dpi a point is a pixel.
    TTF_Font* opened = TTF_OpenFontIndex(font.file.c_str(), pixelSize, font.index);
    if (opened == nullptr && failedFiles_.insert(font.file).second)
        Log::Error("font could not be opened: " + font.file + ": " + TTF_GetError());
    fonts_[key] = opened;
    return opened;
}

int SdlTextPainter::FontHeight(const ResolvedFont& font, int pixelSize) {
    TTF_Font* f = Open(font, pixelSize);
    return f != nullptr ? TTF_FontHeight(f) : 0;
}

const SdlTextLine* SdlTextPainter::Line(const ResolvedFont& font, int pixelSize, const std::string& utf8,
                                        bool rightToLeft) {
    if (utf8.empty()) return nullptr;
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    std::string key = font.file;
    key += '|';
    key += std::to_string(font.index);
    key += '|';
    key += std::to_string(pixelSize);
    key += rightToLeft ? "|r|" : "|l|";
    key += utf8;
    if (auto it = lines_.find(key); it != lines_.end()) {
        it->second.lastUse = frame_;
        // An entry without a texture is an earlier failure. Asking again refreshes lastUse, so it
        // is not retried while in use.
        return it->second.line.texture != nullptr ? &it->second.line : nullptr;
    }
    // Made before the font is opened, so the early returns below leave a remembered failure. The
    // reference stays valid because unordered_map does not move its elements.
    LineEntry& entry = lines_[key];
    entry.lastUse = frame_;
    TTF_Font* f = Open(font, pixelSize);
    if (f == nullptr) return nullptr;

    // Pieces the font has no glyphs for (a Chinese name in a Latin font, say)
    // are drawn with the best font for their own script.
    struct Piece {
        std::string text;
        TTF_Font* font;
    };
    std::vector<Piece> pieces;
    // With a Latin font "ab 中文" becomes the pieces "ab " and "中文". Spaces and control characters
    // skip the glyph check, and a missing character of neither script stays in the main font.
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::size_t from = pos;
        const char32_t cp = utf::DecodeUtf8(utf8, pos);
        const bool covered = cp <= U' ' || TTF_GlyphIsProvided32(f, static_cast<Uint32>(cp)) != 0;
        TTF_Font* use = f;
        if (!covered) {
            const std::string language = LanguageOf(utf8.substr(from, pos - from));
            if (!language.empty()) {
                TTF_Font* other = Open(FontResolver::ForLanguage(language), pixelSize);
                if (other != nullptr) use = other;
            }
        }
        if (pieces.empty() || pieces.back().font != use) pieces.push_back({std::string(), use});
        pieces.back().text.append(utf8, from, pos - from);
    }

    std::vector<SDL_Surface*> surfaces;
    bool failed = false;
    for (const Piece& piece : pieces) {
        SDL_Surface* surface = Render(piece.font, piece.text, rightToLeft);
        failed = failed || surface == nullptr;
        surfaces.push_back(surface);
    }
    SDL_Surface* line = nullptr;
    if (!failed && surfaces.size() == 1) {
        line = surfaces.front();
        // The surface now belongs to line; clearing the list keeps the loop below from freeing it.
        surfaces.clear();
    } else if (!failed) {
        // Side by side on a shared baseline; right to left, the first piece
        // is rightmost.
        int width = 0;
        int ascent = 0;
        int descent = 0;
        // Example: a piece 30 high with ascent 24 and one 36 high with ascent 26 give ascent 26,
        // descent max(6, 10) = 10 and height 36; the first is then placed at y = 2.
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            width += surfaces[i]->w;
            ascent = std::max(ascent, TTF_FontAscent(pieces[i].font));
            descent = std::max(descent, surfaces[i]->h - TTF_FontAscent(pieces[i].font));
        }
        line = SDL_CreateRGBSurfaceWithFormat(0, width, ascent + descent, 32, SDL_PIXELFORMAT_ARGB8888);
        if (line != nullptr) {
            // Transparent white, because linear filtering would mix the dark of transparent black
            // into the glyph edges.
            SDL_FillRect(line, nullptr, SDL_MapRGBA(line->format, 255, 255, 255, 0));
            // With widths 40 and 25, right to left starts at 65 and puts the first piece at 25,
            // the second at 0.
            int x = rightToLeft ? width : 0;
            for (std::size_t i = 0; i < pieces.size(); ++i) {
                SDL_Surface* piece = surfaces[i];
                if (rightToLeft) x -= piece->w;
                SDL_Rect at{x, ascent - TTF_FontAscent(pieces[i].font), piece->w, piece->h};
                SDL_SetSurfaceBlendMode(piece, SDL_BLENDMODE_NONE);
                SDL_BlitSurface(piece, nullptr, line, &at);
                if (!rightToLeft) x += piece->w;
            }
        }
    }
    for (SDL_Surface* surface : surfaces)
        if (surface != nullptr) SDL_FreeSurface(surface);
    if (line == nullptr) {
        if (failedFiles_.insert(font.file + "|draw").second)
            Log::Error("text could not be drawn with " + font.file + ": " + TTF_GetError());
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, line);
    const int w = line->w;
    const int h = line->h;
    SDL_FreeSurface(line);
    if (texture == nullptr) {
        if (failedFiles_.insert(font.file + "|texture").second)
            Log::Error(std::string("text picture could not be made: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    entry.line = SdlTextLine{texture, w, h};
    return &entry.line;
}

SDL_Surface* SdlTextPainter::Render(TTF_Font* f, const std::string& utf8, bool rightToLeft) {
    std::string text = utf8;
    bool laidOut = false;
    if (shaping_) {
        const std::string language = LanguageOf(utf8);
        // Arabic laid out left to right is already in display order (the
        // reversed form): the common script keeps HarfBuzz from joining it again.
        const char* script = rightToLeft           ? "Arab"
                             : language == "ar"    ? "Zyyy"
                             : language == "zh-cn" ? "Hani"
                                                   : "Latn";
        // Direction and script are stored in the face, which the cache shares between lines, so
        // they are set before each render. Where shaping is off, a right-to-left "ab" is reversed
        // to "ba" below.
        laidOut = TTF_SetFontDirection(f, rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR) == 0 &&
                  TTF_SetFontScriptName(f, script) == 0;
    }
    // Without HarfBuzz a right-to-left line is its code points reversed.
    if (rightToLeft && !laidOut) text = ArabicShaper::ReverseCodePoints(utf8);
    return TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
}

void SdlTextPainter::EndFrame() {
    // Sizes that change continuously (a scaling canvas) would open a face per
    // size: past a bound every face is closed, to be reopened on demand.
    if (fonts_.size() > kMaxOpenFonts) {
        // Line and FontHeight are done with their faces when they return, and finished textures do
        // not depend on them, so closing here leaves nothing dangling.
        for (auto& [k, f] : fonts_)
            if (f != nullptr) TTF_CloseFont(f);
        fonts_.clear();
    }
    // Past the bound only this frame's pictures stay.
    const std::uint64_t keep = lines_.size() > kMaxLines ? 0 : kLineKeepFrames;
    for (auto it = lines_.begin(); it != lines_.end();) {
        // A line last used in frame 1 goes at the end of frame 32, as 1 + 30 < 32. Writing frame_
        // - keep instead would wrap around in the first frames.
        if (it->second.lastUse + keep < frame_) {
            if (it->second.line.texture != nullptr) SDL_DestroyTexture(it->second.line.texture);
            it = lines_.erase(it);
        } else {
            ++it;
        }
    }
    // Must follow the sweep: with keep at 0, an earlier step would also drop the pictures just
    // drawn.
    ++frame_;
}

}  // namespace engine
