/*
 * Finds the font file and face index for a font asset, a language code or a fontconfig pattern,
 * with a flag for whether the request was really met. ForAsset prefers the asset's own file and
 * otherwise goes by pattern, and ForLanguage builds a pattern from the code. Patterns end in
 * Resolve, which asks fontconfig, checks the answer with Covers and falls back to the default
 * font. Its results stay in a process-wide cache until ClearCache.
 */
#include "engine/text/font_resolver.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

#include "engine/core/ascii_text.h"
#include "engine/log/log.h"
#include "engine/res/content_path.h"
#include "engine/text/font_asset.h"

namespace engine {

namespace {

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

// The transparent comparator lets Resolve look up a string_view without first building a string.
std::map<std::string, ResolvedFont, std::less<>>& Cache() {
    static std::map<std::string, ResolvedFont, std::less<>> cache;
    return cache;
}

// Fontconfig maps these names to a real family, so the match carries another name and Covers must
// not compare it.
bool IsGenericFamily(std::string_view family) {
    return engine::EqualsIgnoreAsciiCase(family, "sans") ||
           engine::EqualsIgnoreAsciiCase(family, "sans-serif") ||
           engine::EqualsIgnoreAsciiCase(family, "serif") ||
           engine::EqualsIgnoreAsciiCase(family, "monospace") ||
           engine::EqualsIgnoreAsciiCase(family, "mono");
}

std::string StringOf(FcPattern* pattern, const char* object) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || value == nullptr) return {};
    // The value belongs to the pattern, so it is copied out before the pattern is destroyed.
    return reinterpret_cast<const char*>(value);
}

// The best match of a parsed pattern, or null.
PatternPtr Match(FcPattern* request) {
    // FcFontMatch expects both substitutions to have been done. They edit the request in place,
    // adding families and defaults that the caller never named.
    FcConfigSubstitute(nullptr, request, FcMatchPattern);
    FcDefaultSubstitute(request);
    FcResult result = FcResultNoMatch;
    return PatternPtr(FcFontMatch(nullptr, request, &result));
}

ResolvedFont ToResolved(FcPattern* match, bool exact) {
    ResolvedFont font;
    // A null match leaves the file empty, which the callers log as "no font".
    if (match == nullptr) return font;
    font.file = StringOf(match, FC_FILE);
    font.family = StringOf(match, FC_FAMILY);
    int index = 0;
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) font.index = index;
    font.exact = exact;
    return font;
}

// Whether one of the match's family names is `family`. A font has a name
// per language, and fontconfig puts the one of the user's language first
// ("文泉驿微米黑" before "WenQuanYi Micro Hei" in a Chinese session).
bool HasFamily(FcPattern* match, const std::string& family) {
    FcChar8* value = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
        if (value != nullptr && engine::EqualsIgnoreAsciiCase(family, reinterpret_cast<const char*>(value)))
            return true;
    }
    return false;
}

// Whether the match has what the request names: its languages and a
// non-generic family.
bool Covers(FcPattern* request, FcPattern* match) {
    // Fontconfig nearly always returns some font, however unlike the request, so the answer is
    // checked here. The request must be the unsubstituted pattern, or added defaults would be
    // demanded too. One without a language skips this part.
    FcLangSet* wanted = nullptr;
    if (FcPatternGetLangSet(request, FC_LANG, 0, &wanted) == FcResultMatch && wanted != nullptr) {
        FcLangSet* has = nullptr;
        if (FcPatternGetLangSet(match, FC_LANG, 0, &has) != FcResultMatch || has == nullptr) return false;
        // This set is a new one to be freed below, while the language sets belong to their
        // patterns.
        FcStrSet* langs = FcLangSetGetLangs(wanted);
        FcStrList* list = FcStrListCreate(langs);
        bool all = true;
        while (FcChar8* lang = FcStrListNext(list)) {
            // The same language for another territory is accepted; only a different language
            // fails.
            if (FcLangSetHasLang(has, lang) == FcLangDifferentLang) all = false;
        }
        FcStrListDone(list);
        FcStrSetDestroy(langs);
        if (!all) return false;
    }
    FcChar8* family = nullptr;
    // Only the first family counts: for "A,B" a match named B is not covered.
    if (FcPatternGetString(request, FC_FAMILY, 0, &family) == FcResultMatch && family != nullptr) {
        const std::string wantedFamily = reinterpret_cast<const char*>(family);
        if (!IsGenericFamily(wantedFamily) && !HasFamily(match, wantedFamily)) return false;
    }
    return true;
}

// Initialises fontconfig once; its configuration and caches are released
// at exit.
bool EnsureFontconfig() {
    // The static runs the set-up once, and a failure is remembered as well.
    static const bool ready = [] {
        if (FcInit() != FcTrue) return false;
        std::atexit(FcFini);
        return true;
    }();
    return ready;
}

}  // namespace

ResolvedFont FontResolver::Resolve(std::string_view pattern) {
    auto& cache = Cache();
    if (auto it = cache.find(pattern); it != cache.end()) return it->second;
    // This failure is not cached, so each such call warns again.
    if (!EnsureFontconfig()) {
        Log::Warning("font not found: " + std::string(pattern) + ", fontconfig is not available",
                     "FontResolver");
        return {};
    }
    const std::string text(pattern);
    // Parsed twice: the substitution steps of Match add to the pattern.
    PatternPtr request(FcNameParse(reinterpret_cast<const FcChar8*>(text.c_str())));
    PatternPtr asked(FcNameParse(reinterpret_cast<const FcChar8*>(text.c_str())));
    ResolvedFont font;
    PatternPtr match = request ? Match(request.get()) : nullptr;
    if (match && asked && Covers(asked.get(), match.get())) {
        font = ToResolved(match.get(), true);
    } else {
        // An empty pattern is filled by the substitutions alone and so yields the system's default
        // font.
        PatternPtr fallbackRequest(FcPatternCreate());
        PatternPtr fallback = Match(fallbackRequest.get());
        font = ToResolved(fallback.get(), false);
        Log::Warning("font not found: " + text + ", using " + (font.file.empty() ? "no font" : font.file),
                     "FontResolver");
    }
    // The fallback is cached under the pattern asked for, so a missing font is matched and
    // reported once rather than at each call.
    cache.emplace(text, font);
    return font;
}

ResolvedFont FontResolver::ForLanguage(std::string_view languageCode) {
    if (languageCode.empty()) return Resolve("sans");
    return Resolve("sans:lang=" + std::string(languageCode));
}

ResolvedFont FontResolver::ForAsset(const FontAsset& asset, std::string_view languageCode) {
    if (!asset.file().empty()) {
        // The file is a content path like any other: nothing outside the
        // content folder is opened (the check logs a refused path).
        const std::filesystem::path file = ContentPath::Check(asset.file()) ? ContentPath::Root() / asset.file()
                                                                             : std::filesystem::path();
        // The error code keeps a file system failure from throwing; it then counts as a missing
        // file.
        std::error_code ec;
        if (!file.empty() && std::filesystem::is_regular_file(file, ec)) return {file.string(), {}, 0, true};
        // A missing file goes straight to the language's font, without trying the asset's
        // patterns. The result is a copy, so clearing exact leaves the cached entry as it was.
        ResolvedFont font = ForLanguage(languageCode);
        font.exact = false;
        Log::Warning(
            "font not found: " + asset.file() + ", using " + (font.file.empty() ? "no font" : font.file),
            "FontResolver");
        return font;
    }
    const std::string pattern = asset.PatternFor(languageCode);
    if (pattern.empty()) return ForLanguage(languageCode);
    return Resolve(pattern);
}

void FontResolver::ClearCache() {
    Cache().clear();
}

}  // namespace engine
