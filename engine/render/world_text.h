#pragma once
// WorldText: a text drawn in the world by the cameras, like a sprite (no
// canvas). It is its own renderer: sorting layer and order, visibility and
// bounds work as for sprites, and it keeps the materials it is drawn with.
//
// Units: the text is laid out at fontSize (0: the default 13) with the UI
// rich tags (<b>, <i>, <size>, <color>) when richText is on; one point of
// that layout is characterSize / 10 local units, so a text of size 10 at
// characterSize 1 is one unit high per line. Lines break only at "\n". The
// anchor says which point of the text block sits at the object's position;
// alignment places each line inside the block.

#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/render/renderer.h"
#include "engine/text/font_asset.h"
#include "engine/text/text_layout.h"

namespace engine {

class Material;

enum class WorldTextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};
enum class WorldTextAlignment { Left = 0, Center = 1, Right = 2 };

class WorldText : public Renderer {
  public:
    static constexpr int kDefaultFontSize = 13;

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    const std::shared_ptr<FontAsset>& font() const { return font_; }
    void SetFont(std::shared_ptr<FontAsset> font);
    AssetRef<FontAsset> fontRef() const;
    void SetFontRef(const AssetRef<FontAsset>& ref);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    float characterSize() const { return characterSize_; }
    void SetCharacterSize(float size);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);
    WorldTextAnchor anchor() const { return anchor_; }
    void SetAnchor(WorldTextAnchor a) { anchor_ = a; }
    WorldTextAlignment alignment() const { return alignment_; }
    void SetAlignment(WorldTextAlignment a) { alignment_ = a; }
    bool richText() const { return richText_; }
    void SetRichText(bool v);
    const Color& color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }

    // What it is drawn with (the font's material once a font module set it).
    const std::vector<std::shared_ptr<Material>>& materials() const { return materials_; }
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials) { materials_ = std::move(materials); }

    // The size used for layout (fontSize, or the default for 0 or less).
    float EffectiveFontSize() const;
    // Local units per layout point.
    float UnitsPerPoint() const { return characterSize_ * 0.1f; }
    const TextLayoutResult& layout() const;
    // The text block in local units, placed by the anchor (y up).
    Rect LocalRect() const;

    Bounds bounds() const override;
    bool hasContent() const override { return !text_.empty(); }

  private:
    void Changed() { dirty_ = true; }

    std::string text_;
    std::shared_ptr<FontAsset> font_;
    int fontSize_ = 0;
    float characterSize_ = 1.0f;
    float lineSpacing_ = 1.0f;
    WorldTextAnchor anchor_ = WorldTextAnchor::UpperLeft;
    WorldTextAlignment alignment_ = WorldTextAlignment::Left;
    bool richText_ = true;
    Color color_ = Color::white();
    std::vector<std::shared_ptr<Material>> materials_;

    mutable bool dirty_ = true;
    mutable TextLayoutResult layout_;
};

}  // namespace engine
