#pragma once
// MeshText: the mesh label, on a canvas (as a Graphic) or in the world
// (its rectangle then sizes the text box; no canvas needed). Float size,
// line spacing in hundredths of an em, character spacing, horizontal and
// vertical alignment, a right-to-left flag, the mesh rich tags
// (text_layout.h), wrapping, a visible-character limit, colour and alpha,
// a font asset and a font material.
//
// Layout is lazy like Text's: dirty labels lay out at frame step 7b;
// LayoutNow() lays out at once and every query below lays out first when
// dirty. Measure(text) lays out another text with the same settings
// without changing the label.
//
// Line records: firstVisibleIndex and lastVisibleIndex are character
// indices (visible characters, tags excluded), firstSourceIndex the UTF-16
// index in the text of the line's first character (tags included before
// it). On plain text the two first indices agree.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector2.h"
#include "engine/text/font_asset.h"
#include "engine/text/text_layout.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_item.h"

namespace engine {

class Material;

enum class MeshTextHAlign { Left = 0, Center = 1, Right = 2, Justified = 3 };
enum class MeshTextVAlign { Top = 0, Middle = 1, Bottom = 2 };

struct MeshTextLine {
    int firstVisibleIndex = 0;
    int firstSourceIndex = 0;
    int lastVisibleIndex = -1;
    int visibleCount = 0;  // characters on the line
    float width = 0.0f;
    float height = 0.0f;
};

struct MeshTextInfo {
    int characterCount = 0;  // visible characters of the whole text
    int lineCount = 0;
    std::vector<MeshTextLine> lines;
};

class MeshText : public Graphic, public LayoutItem {
  public:
    MeshText();
    ~MeshText() override;

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    const std::shared_ptr<FontAsset>& font() const { return font_; }
    void SetFont(std::shared_ptr<FontAsset> font);
    AssetRef<FontAsset> fontRef() const;
    void SetFontRef(const AssetRef<FontAsset>& ref);
    const std::shared_ptr<Material>& fontMaterial() const { return material_; }
    void SetFontMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);
    float characterSpacing() const { return characterSpacing_; }
    void SetCharacterSpacing(float spacing);
    MeshTextHAlign horizontalAlignment() const { return hAlign_; }
    void SetHorizontalAlignment(MeshTextHAlign a) { hAlign_ = a; }
    MeshTextVAlign verticalAlignment() const { return vAlign_; }
    void SetVerticalAlignment(MeshTextVAlign a) { vAlign_ = a; }
    bool isRightToLeft() const { return rightToLeft_; }
    void SetRightToLeft(bool v) { rightToLeft_ = v; }
    bool richText() const { return richText_; }
    void SetRichText(bool v);
    bool wordWrapping() const { return wrapping_; }
    void SetWordWrapping(bool v);
    // Characters drawn (the rest stay hidden); negative: all.
    int maxVisibleCharacters() const { return maxVisible_; }
    void SetMaxVisibleCharacters(int n) { maxVisible_ = n; }
    // The colour's alpha (the colour itself is Graphic::color()).
    float alpha() const { return color().a; }

    // Font changed outside (a language switch): marks the layout dirty.
    void RefreshFont();
    // Lays out now (when dirty) and returns the result.
    const MeshTextInfo& LayoutNow() const;
    // Lays out `text` with this label's settings and width, without
    // changing the label.
    MeshTextInfo Measure(std::string_view text) const;
    // Visible characters of the current text (after layout).
    int visibleCount() const { return LayoutNow().characterCount; }
    const std::vector<MeshTextLine>& lines() const { return LayoutNow().lines; }
    // Preferred size of `text` laid out in a box of width w (0 or less:
    // unconstrained; h is accepted for symmetry and does not limit): x the
    // widest line, y the lines' height, both at that width.
    Vector2 PreferredSize(std::string_view text, float w = 0.0f, float h = 0.0f) const;
    // Of the label's own text: x the widest unwrapped line, y the height
    // of the lines at the box's current width.
    Vector2 PreferredSize() const;
    float preferredWidth() const { return PreferredSize().x; }
    float preferredHeight() const;
    // The full layout of the current text.
    const TextLayoutResult& layout() const;
    bool layoutDirty() const { return dirty_; }

    // LayoutItem
    float layoutPreferredWidth() const override;
    float layoutPreferredHeight() const override { return preferredHeight(); }

  private:
    void Changed();
    TextLayoutSettings Settings(bool wrapping, float width) const;
    float BoxWidth() const;
    static MeshTextInfo ToInfo(const TextLayoutResult& r);

    std::string text_;
    std::shared_ptr<FontAsset> font_;
    std::shared_ptr<Material> material_;
    float fontSize_ = 36.0f;
    float lineSpacing_ = 0.0f;
    float characterSpacing_ = 0.0f;
    MeshTextHAlign hAlign_ = MeshTextHAlign::Left;
    MeshTextVAlign vAlign_ = MeshTextVAlign::Top;
    bool rightToLeft_ = false;
    bool richText_ = true;
    bool wrapping_ = true;
    int maxVisible_ = -1;

    mutable bool dirty_ = true;
    mutable float laidWidth_ = -1.0f;
    mutable TextLayoutResult layout_;
    mutable MeshTextInfo info_;
};

}  // namespace engine
