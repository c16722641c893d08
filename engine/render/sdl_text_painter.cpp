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

constexpr int kMinPixelSize = 1;
constexpr int kMaxPixelSize = 512;
// Line pictures unused for this many frames are dropped.
constexpr std::uint64_t kLineKeepFrames = 30;
constexpr std::size_t kMaxLines = 2048;
constexpr std::size_t kMaxOpenFonts = 64;

}  // namespace

SdlTextPainter::SdlTextPainter(SDL_Renderer* renderer) : renderer_(renderer) {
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
    for (auto& [key, entry] : lines_)
        if (entry.line.texture != nullptr) SDL_DestroyTexture(entry.line.texture);
    for (auto& [key, font] : fonts_)
        if (font != nullptr) TTF_CloseFont(font);
    if (ttfReady_) TTF_Quit();
}

std::string SdlTextPainter::LanguageOf(std::string_view utf8) {
    bool cjk = false;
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
    if (language.empty() || !asset->file().empty() || HasPatternFor(*asset, language))
        return FontResolver::ForAsset(*asset, language);
    // The asset does not name a font for this script: its fallbacks may.
    for (const std::string& path : asset->fallbacks()) {
        std::shared_ptr<FontAsset> fallback = Resources::Load<FontAsset>(path);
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
    // Sizes that change continuously (a scaling canvas) would open a face per
    // size: past a bound every face is closed and reopened on demand.
    if (fonts_.size() >= kMaxOpenFonts) {
        for (auto& [k, f] : fonts_)
            if (f != nullptr) TTF_CloseFont(f);
        fonts_.clear();
    }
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
        return it->second.line.texture != nullptr ? &it->second.line : nullptr;
    }
    LineEntry& entry = lines_[key];
    entry.lastUse = frame_;
    TTF_Font* f = Open(font, pixelSize);
    if (f == nullptr) return nullptr;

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
        const bool ok = TTF_SetFontDirection(f, rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR) == 0 &&
                        TTF_SetFontScriptName(f, script) == 0;
        laidOut = ok;
    }
    // Without HarfBuzz a right-to-left line is its code points reversed.
    if (rightToLeft && !laidOut) text = ArabicShaper::ReverseCodePoints(utf8);

    SDL_Surface* surface = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (surface == nullptr) {
        if (failedFiles_.insert(font.file + "|draw").second)
            Log::Error("text could not be drawn with " + font.file + ": " + TTF_GetError());
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    const int w = surface->w;
    const int h = surface->h;
    SDL_FreeSurface(surface);
    if (texture == nullptr) {
        if (failedFiles_.insert(font.file + "|texture").second)
            Log::Error(std::string("text picture could not be made: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    entry.line = SdlTextLine{texture, w, h};
    return &entry.line;
}

void SdlTextPainter::EndFrame() {
    // Past the bound only this frame's pictures stay.
    const std::uint64_t keep = lines_.size() > kMaxLines ? 0 : kLineKeepFrames;
    for (auto it = lines_.begin(); it != lines_.end();) {
        if (it->second.lastUse + keep < frame_) {
            if (it->second.line.texture != nullptr) SDL_DestroyTexture(it->second.line.texture);
            it = lines_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
}

}  // namespace engine
