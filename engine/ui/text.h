#pragma once
// Text: the legacy UI label. Integer font size, line spacing as a
// multiplier, nine-way alignment, horizontal and vertical overflow, and the
// legacy rich tags (b, i, size, color; text_layout.h).
//
// Layout is lazy: changing the text or a setting marks the label dirty, and
// dirty labels lay out again at frame step 7b (LayoutRebuilder), so a
// routine resuming in the next frame reads fresh line records. lines(),
// preferredWidth() and preferredHeight() lay out first when dirty, so they
// are always current. MarkGlyphsDirty() only marks the label dirty.
//
// Line records: startIndex is the UTF-16 index in the text of the line's
// first character (tags included before it), height the line height and
// topY the line's top edge in the rectangle's local space. A text ending in
// "\n" has an empty last line whose startIndex is the text's length.

#include <memory>
#include <string>
#include <vector>

#include "engine/text/font_asset.h"
#include "engine/text/text_layout.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_item.h"

namespace engine {

enum class TextAlign {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8
};
enum class HorizontalOverflow { Wrap = 0, Overflow = 1 };
enum class VerticalOverflow { Truncate = 0, Overflow = 1 };

struct TextLineInfo {
    int startIndex = 0;
    float height = 0.0f;
    float topY = 0.0f;
};

class Text : public Graphic, public LayoutItem {
  public:
    Text();
    ~Text() override;

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    const std::shared_ptr<FontAsset>& font() const { return font_; }
    void SetFont(std::shared_ptr<FontAsset> font);
    // The font as a content path (scene files).
    AssetRef<FontAsset> fontRef() const;
    void SetFontRef(const AssetRef<FontAsset>& ref);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);
    TextAlign alignment() const { return alignment_; }
    void SetAlignment(TextAlign a);
    HorizontalOverflow horizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalOverflow o);
    VerticalOverflow verticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalOverflow o);
    bool supportRichText() const { return richText_; }
    void SetSupportRichText(bool v);

    // Line records of the current layout (laid out now when dirty).
    const std::vector<TextLineInfo>& lines() const;
    int lineCount() const { return static_cast<int>(lines().size()); }
    // The full layout (characters and lines) at the current width.
    const TextLayoutResult& layout() const;
    // Widest unwrapped line; height of the lines at the current width.
    float preferredWidth() const;
    float preferredHeight() const;
    // Height of one line at the current size and spacing.
    float lineHeight() const;

    void MarkGlyphsDirty() { dirty_ = true; }
    bool layoutDirty() const { return dirty_; }
    // Lays out now when dirty (frame step 7b does this for every label).
    void LayoutNow() const;

    // LayoutItem
    float layoutPreferredWidth() const override { return preferredWidth(); }
    float layoutPreferredHeight() const override { return preferredHeight(); }

  private:
    void Changed();
    TextLayoutSettings Settings(bool wrapping) const;

    std::string text_;
    std::shared_ptr<FontAsset> font_;
    int fontSize_ = 14;
    float lineSpacing_ = 1.0f;
    TextAlign alignment_ = TextAlign::UpperLeft;
    HorizontalOverflow horizontalOverflow_ = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow_ = VerticalOverflow::Truncate;
    bool richText_ = true;

    mutable bool dirty_ = true;
    mutable float laidWidth_ = -1.0f;
    mutable TextLayoutResult layout_;
    mutable std::vector<TextLineInfo> lines_;
};

}  // namespace engine
