/*
 * Stores the label's text and settings and turns them into line records when they are needed. Each
 * setter ignores an unchanged value and otherwise calls Changed, which marks the layout stale and
 * queues the label. LayoutNow does the work, either for the queue or for a getter that reads
 * earlier, and caches the result with the width it was made for. The cache members are mutable so
 * that const getters can refresh them.
 */
#include "engine/ui/text.h"

#include "engine/reflect/type_registry.h"
#include "engine/res/resources.h"
#include "engine/text/font_asset.h"
#include "engine/text/headless_metrics.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"

namespace engine {

Text::Text() = default;
Text::~Text() = default;

void Text::Changed() {
    dirty_ = true;
    SetLayoutDirty();
    // A label that is not awake yet is only marked dirty; reading lines() or layout() still brings
    // it up to date.
    if (isAwoken()) LayoutRebuilder::QueueLabel(*this);
}

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Changed();
}

void Text::SetFont(std::shared_ptr<FontAsset> font) {
    // Compares pointers, so another FontAsset object counts as a change even if its contents are
    // equal.
    if (font == font_) return;
    font_ = std::move(font);
    Changed();
}

void Text::SetFontSize(int size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    Changed();
}

void Text::SetLineSpacing(float spacing) {
    if (spacing == lineSpacing_) return;
    lineSpacing_ = spacing;
    Changed();
}

void Text::SetAlignment(TextAlign a) {
    if (a == alignment_) return;
    alignment_ = a;
    Changed();
}

void Text::SetHorizontalOverflow(HorizontalOverflow o) {
    if (o == horizontalOverflow_) return;
    horizontalOverflow_ = o;
    Changed();
}

void Text::SetVerticalOverflow(VerticalOverflow o) {
    if (o == verticalOverflow_) return;
    verticalOverflow_ = o;
    Changed();
}

void Text::SetSupportRichText(bool v) {
    if (v == richText_) return;
    richText_ = v;
    Changed();
}

TextLayoutSettings Text::Settings(bool wrapping) const {
    TextLayoutSettings st;
    st.size = static_cast<float>(fontSize_);
    st.lineSpacing = lineSpacing_;
    st.meshLineHeight = false;
    st.tags = richText_ ? TagSet::Legacy : TagSet::None;
    // Wrapping needs both the caller's request and the Wrap mode. Preferred width passes false to
    // measure the lines unbroken.
    st.wrap = wrapping && horizontalOverflow_ == HorizontalOverflow::Wrap;
    const RectTransform* rt = rectTransform();
    st.width = rt != nullptr ? rt->size().x : 0.0f;
    return st;
}

void Text::LayoutNow() const {
    const RectTransform* rt = rectTransform();
    const float width = rt != nullptr ? rt->size().x : 0.0f;
    // Resizing the rectangle does not go through Changed, so the width is compared too. A label
    // laid out at 30 and widened to 100 wraps anew on the next read.
    if (!dirty_ && width == laidWidth_) return;
    layout_ = TextLayout::Layout(text_, Settings(true));
    laidWidth_ = width;
    dirty_ = false;
    // Line tops in the rectangle's local space, the block placed by the
    // vertical part of the alignment.
    const Rect r = rt != nullptr ? rt->rect() : Rect();
    // TextAlign lists three columns per row, so integer division gives the row: MiddleRight is 5,
    // and 5 / 3 = 1. Changing the enum's values would break this.
    const int row = static_cast<int>(alignment_) / 3;
    float top = r.yMax();
    // y points up, so the top of a centred block is half its height above the centre. With a
    // rectangle from -50 to 50 and three lines of 12, the block is 36 high: top is 50 for the
    // upper row, 18 for the middle and -50 + 36 = -14 for the lower.
    if (row == 1) top = r.center().y + layout_.height / 2.0f;
    if (row == 2) top = r.yMin() + layout_.height;
    lines_.clear();
    for (const LaidLine& l : layout_.lines) {
        lines_.push_back({l.firstSourceIndex, l.height, top});
        // Each line starts where the one above ends: 50, 38, 26 in the upper case.
        top -= l.height;
    }
}

const TextLayoutResult& Text::layout() const {
    LayoutNow();
    return layout_;
}

// The reference is to the label's own vector, which a later layout clears and refills. Don't hold
// on to its elements across a change of text, setting or width.
const std::vector<TextLineInfo>& Text::lines() const {
    LayoutNow();
    return lines_;
}

// Measured separately, without wrapping and without touching the cached layout, so the current
// width does not limit it.
float Text::preferredWidth() const { return TextLayout::PreferredWidth(text_, Settings(false)); }

// Depends on the current width through wrapping, so the width must be set before the height is
// read.
float Text::preferredHeight() const { return layout().height; }

AssetRef<FontAsset> Text::fontRef() const { return ToAssetRef(font_); }

void Text::SetFontRef(const AssetRef<FontAsset>& ref) { SetFont(LoadFontAsset(ref)); }

float Text::lineHeight() const { return HeadlessMetrics::UiLineHeight(static_cast<float>(fontSize_), lineSpacing_); }

}  // namespace engine

ENGINE_REFLECT(engine::TextAlign, "engine.TextAlign") {
    t.Value("UpperLeft", engine::TextAlign::UpperLeft);
    t.Value("UpperCenter", engine::TextAlign::UpperCenter);
    t.Value("UpperRight", engine::TextAlign::UpperRight);
    t.Value("MiddleLeft", engine::TextAlign::MiddleLeft);
    t.Value("MiddleCenter", engine::TextAlign::MiddleCenter);
    t.Value("MiddleRight", engine::TextAlign::MiddleRight);
    t.Value("LowerLeft", engine::TextAlign::LowerLeft);
    t.Value("LowerCenter", engine::TextAlign::LowerCenter);
    t.Value("LowerRight", engine::TextAlign::LowerRight);
}
ENGINE_REFLECT(engine::HorizontalOverflow, "engine.HorizontalOverflow") {
    t.Value("Wrap", engine::HorizontalOverflow::Wrap);
    t.Value("Overflow", engine::HorizontalOverflow::Overflow);
}
ENGINE_REFLECT(engine::VerticalOverflow, "engine.VerticalOverflow") {
    t.Value("Truncate", engine::VerticalOverflow::Truncate);
    t.Value("Overflow", engine::VerticalOverflow::Overflow);
}

ENGINE_REFLECT(engine::Text, "engine.Text") {
    t.Base<engine::Graphic>();
    t.Property("text", &engine::Text::text, &engine::Text::SetText);
    // Reflection sees the font as an asset reference; writing it loads the font and then goes
    // through SetFont.
    t.Property("font", &engine::Text::fontRef, &engine::Text::SetFontRef);
    t.Property("fontSize", &engine::Text::fontSize, &engine::Text::SetFontSize);
    t.Property("lineSpacing", &engine::Text::lineSpacing, &engine::Text::SetLineSpacing);
    t.Property("alignment", &engine::Text::alignment, &engine::Text::SetAlignment);
    t.Property("horizontalOverflow", &engine::Text::horizontalOverflow, &engine::Text::SetHorizontalOverflow);
    t.Property("verticalOverflow", &engine::Text::verticalOverflow, &engine::Text::SetVerticalOverflow);
    t.Property("supportRichText", &engine::Text::supportRichText, &engine::Text::SetSupportRichText);
}
