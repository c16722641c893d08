#pragma once
// FontAsset: a font described by a "*.font.json" file under the content
// root, loaded with Resources::Load<FontAsset>(path):
//     {"file": "Fonts/NotoSans-Regular.ttf"}
//  or {"patterns": {"default": "sans", "ar": "sans:lang=ar", "zh": "sans:lang=zh-cn"},
//      "fallbacks": ["Fonts/Other"]}
// "file" names a bundled font file (relative to the content root);
// "patterns" are fontconfig patterns per language code ("default" for the
// rest); "fallbacks" are further font assets by content path. Headless runs
// open no font: labels measure with the headless metrics and the asset is
// only a reference.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/reflect/field_table.h"
#include "engine/res/resources.h"

namespace engine {

class Material;

class FontAsset final : public Asset {
  public:
    FontAsset() = default;
    // Reads the JSON form; false with a reason when it is not one.
    static bool Parse(std::string_view json, FontAsset& out, std::string& error);

    const std::string& file() const { return file_; }
    void SetFile(std::string file) { file_ = std::move(file); }
    // Language code -> fontconfig pattern, in file order.
    const std::vector<std::pair<std::string, std::string>>& patterns() const { return patterns_; }
    void SetPattern(std::string language, std::string pattern);
    // The pattern for a language code, else "default", else "".
    std::string PatternFor(std::string_view language) const;
    const std::vector<std::string>& fallbacks() const { return fallbacks_; }
    void SetFallbacks(std::vector<std::string> f) { fallbacks_ = std::move(f); }

    // The material world texts in this font are drawn with (shader "Font"),
    // one per asset, made on first use.
    const std::shared_ptr<Material>& material() const;

    // Registers the "font" kind (".font.json") with Resources; done once at
    // start-up and idempotent.
    static void RegisterKind();

  private:
    mutable std::shared_ptr<Material> material_;
    std::string file_;
    std::vector<std::pair<std::string, std::string>> patterns_;
    std::vector<std::string> fallbacks_;
};

// The content-path form of a font field (scene files), and back: a path
// that names no font asset gives none and the warning
// "font asset not found: <path>" (the label then uses the default font).
AssetRef<FontAsset> ToAssetRef(const std::shared_ptr<FontAsset>& font);
std::shared_ptr<FontAsset> LoadFontAsset(const AssetRef<FontAsset>& ref);

}  // namespace engine
