/*
 * Reads font descriptions from JSON, picks a pattern by language and makes the asset type known to
 * the resource loader. The static initialiser at the end registers the kind; its reader passes the
 * file's bytes to Parse and turns a failure into an error log line and a null asset. ToAssetRef
 * and LoadFontAsset convert between a loaded font and its content path.
 */
#include "engine/text/font_asset.h"

#include <nlohmann/json.hpp>

#include "engine/log/log.h"
#include "engine/render/material.h"

namespace engine {

const std::shared_ptr<Material>& FontAsset::material() const {
    // The member is mutable so that this const getter can fill it on the first call.
    if (!material_) material_ = std::make_shared<Material>("Font");
    return material_;
}

bool FontAsset::Parse(std::string_view json, FontAsset& out, std::string& error) {
    // Exceptions are off, so bad syntax comes back as a discarded value. The ordered form keeps
    // the patterns in file order.
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(json, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return false;
    }
    // Reads into a temporary, so a fault halfway leaves out unchanged.
    FontAsset f;
    if (j.contains("file")) {
        if (!j["file"].is_string()) {
            error = "\"file\" is not a string";
            return false;
        }
        f.file_ = j["file"].get<std::string>();
    }
    if (j.contains("patterns")) {
        if (!j["patterns"].is_object()) {
            error = "\"patterns\" is not an object";
            return false;
        }
        for (const auto& [lang, pattern] : j["patterns"].items()) {
            if (!pattern.is_string()) {
                error = "pattern \"" + lang + "\" is not a string";
                return false;
            }
            f.patterns_.emplace_back(lang, pattern.get<std::string>());
        }
    }
    if (j.contains("fallbacks")) {
        if (!j["fallbacks"].is_array()) {
            error = "\"fallbacks\" is not an array";
            return false;
        }
        for (const auto& v : j["fallbacks"]) {
            if (!v.is_string()) {
                error = "a fallback is not a string";
                return false;
            }
            f.fallbacks_.push_back(v.get<std::string>());
        }
    }
    // An empty "file" string counts as absent, and fallbacks alone are not enough.
    if (f.file_.empty() && f.patterns_.empty()) {
        error = "names neither \"file\" nor \"patterns\"";
        return false;
    }
    out.file_ = std::move(f.file_);
    out.patterns_ = std::move(f.patterns_);
    out.fallbacks_ = std::move(f.fallbacks_);
    return true;
}

void FontAsset::SetPattern(std::string language, std::string pattern) {
    // Replacing in place keeps the entry's position and avoids a second entry for the language.
    for (auto& [lang, p] : patterns_) {
        if (lang == language) {
            p = std::move(pattern);
            return;
        }
    }
    patterns_.emplace_back(std::move(language), std::move(pattern));
}

std::string FontAsset::PatternFor(std::string_view language) const {
    // The code must match exactly: "ar-EG" does not find "ar" and goes on to "default". The
    // separate second pass lets an exact entry win even when "default" is listed before it.
    for (const auto& [lang, p] : patterns_)
        if (lang == language) return p;
    for (const auto& [lang, p] : patterns_)
        if (lang == "default") return p;
    return {};
}

void FontAsset::RegisterKind() {
    AssetKind kind;
    kind.name = "font";
    kind.assetType = typeid(FontAsset);
    kind.extensions = {".font.json"};
    kind.read = [](std::string_view, std::string_view file, std::string bytes) -> std::shared_ptr<Asset> {
        auto font = std::make_shared<FontAsset>();
        std::string error;
        if (!Parse(bytes, *font, error)) {
            Log::Error(std::string(file) + ": " + error);
            return nullptr;
        }
        return font;
    };
    Resources::RegisterKind(std::move(kind));
}

AssetRef<FontAsset> ToAssetRef(const std::shared_ptr<FontAsset>& font) {
    return font ? AssetRef<FontAsset>{font->path()} : AssetRef<FontAsset>{};
}

std::shared_ptr<FontAsset> LoadFontAsset(const AssetRef<FontAsset>& ref) {
    // An empty reference means no font was chosen, so it gives null without a warning.
    if (ref.empty()) return nullptr;
    auto font = Resources::Load<FontAsset>(ref.path);
    if (!font) Log::Warning("font asset not found: " + ref.path);
    return font;
}

namespace {
// The kind is known from start-up, like the built-in ones.
[[maybe_unused]] const bool kFontKindRegistered = (FontAsset::RegisterKind(), true);
}  // namespace

}  // namespace engine
