/*
 * Keeps a label's text settings together with a cached layout of its text. Setters that affect the
 * layout ignore equal values and otherwise call Changed, which marks the cache dirty and queues
 * the label. Queries about the label's lines and height go through LayoutNow, which lays out again
 * only when the cache is dirty or the box width differs. Measure, the PreferredSize that takes a
 * text, and the preferred width run their own layout calls and leave the cache alone.
 */
#include "engine/ui/mesh_text.h"

#include <algorithm>

#include "engine/reflect/type_registry.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"

namespace engine {

MeshText::MeshText() = default;
MeshText::~MeshText() = default;

// A label that is not awake yet is not queued, but dirty_ stays set, so the first query still lays
// it out.
void MeshText::Changed() {
    dirty_ = true;
    SetLayoutDirty();
    if (isAwoken()) LayoutRebuilder::QueueLabel(*this);
}

void MeshText::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Changed();
}

void MeshText::SetFont(std::shared_ptr<FontAsset> font) {
    // Compares pointers, not contents. A font altered in place looks equal here, which is why
    // RefreshFont marks the label without comparing.
    if (font == font_) return;
    font_ = std::move(font);
    Changed();
}

AssetRef<FontAsset> MeshText::fontRef() const { return ToAssetRef(font_); }

void MeshText::SetFontRef(const AssetRef<FontAsset>& ref) { SetFont(LoadFontAsset(ref)); }

void MeshText::SetFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    Changed();
}

void MeshText::SetLineSpacing(float spacing) {
    if (spacing == lineSpacing_) return;
    lineSpacing_ = spacing;
    Changed();
}

void MeshText::SetCharacterSpacing(float spacing) {
    if (spacing == characterSpacing_) return;
    characterSpacing_ = spacing;
    Changed();
}

void MeshText::SetRichText(bool v) {
    if (v == richText_) return;
    richText_ = v;
    Changed();
}

void MeshText::SetWordWrapping(bool v) {
    if (v == wrapping_) return;
    wrapping_ = v;
    Changed();
}

void MeshText::RefreshFont() { Changed(); }

// Without a rectangle the width counts as 0.
float MeshText::BoxWidth() const {
    const RectTransform* rt = rectTransform();
    return rt != nullptr ? rt->size().x : 0.0f;
}

// Wrapping and width are parameters so that callers can lay out under conditions other than the
// label's own. Alignment, the right-to-left flag and the visible-character limit are not passed
// on, so changing them needs no new layout.
TextLayoutSettings MeshText::Settings(bool wrapping, float width) const {
    TextLayoutSettings st;
    st.size = fontSize_;
    st.lineSpacing = lineSpacing_;
    st.meshLineHeight = true;
    st.characterSpacing = characterSpacing_;
    st.tags = richText_ ? TagSet::Mesh : TagSet::None;
    st.wrap = wrapping;
    st.width = width;
    return st;
}

MeshTextInfo MeshText::ToInfo(const TextLayoutResult& r) {
    MeshTextInfo info;
    info.characterCount = r.characterCount();
    info.lineCount = static_cast<int>(r.lines.size());
    for (const LaidLine& l : r.lines) {
        MeshTextLine line;
        line.firstVisibleIndex = l.firstCharacter;
        line.firstSourceIndex = l.firstSourceIndex;
        line.lastVisibleIndex = l.lastCharacter;
        // Both indices are inclusive: first 3 and last 4 make 2 characters, and a last index one
        // below the first makes 0.
        line.visibleCount = l.lastCharacter - l.firstCharacter + 1;
        line.width = l.width;
        line.height = l.height;
        info.lines.push_back(line);
    }
    return info;
}

const MeshTextInfo& MeshText::LayoutNow() const {
    const float width = BoxWidth();
    // The width is compared as well because resizing the box does not go through Changed. The
    // returned reference points into the cache, so the next layout overwrites what the caller
    // sees, including the line records.
    if (dirty_ || width != laidWidth_) {
        layout_ = TextLayout::Layout(text_, Settings(wrapping_, width));
        info_ = ToInfo(layout_);
        laidWidth_ = width;
        dirty_ = false;
    }
    return info_;
}

const TextLayoutResult& MeshText::layout() const {
    // Called for its effect of refreshing layout_; the summary it returns is not needed here.
    LayoutNow();
    return layout_;
}

MeshTextInfo MeshText::Measure(std::string_view text) const {
    return ToInfo(TextLayout::Layout(text, Settings(wrapping_, BoxWidth())));
}

Vector2 MeshText::PreferredSize(std::string_view text, float w, float h) const {
    (void)h;
    // At font size 10, "aaaa bbbb" measures 45 by 12 with w 0, and 20 by 24 with w 25, where it
    // wraps into two lines.
    const TextLayoutResult r = TextLayout::Layout(text, Settings(wrapping_ && w > 0.0f, w));
    return {r.width, r.height};
}

Vector2 MeshText::PreferredSize() const {
    // The two numbers come from different layouts. At font size 10 in a box 15 wide, "aaaa bbbb"
    // gives 45 for the unwrapped width but 48 for the height of its four wrapped lines.
    return {TextLayout::PreferredWidth(text_, Settings(false, 0.0f)), preferredHeight()};
}

// Depends on the current box width, so a layout pass has to set the width before it asks for the
// height.
float MeshText::preferredHeight() const { return layout().height; }

// Measured without wrapping, so the answer does not change with the width a layout gives the
// label. It is worked out anew on each call.
float MeshText::layoutPreferredWidth() const { return TextLayout::PreferredWidth(text_, Settings(false, 0.0f)); }

}  // namespace engine

ENGINE_REFLECT(engine::MeshTextHAlign, "engine.MeshTextHAlign") {
    t.Value("Left", engine::MeshTextHAlign::Left);
    t.Value("Center", engine::MeshTextHAlign::Center);
    t.Value("Right", engine::MeshTextHAlign::Right);
    t.Value("Justified", engine::MeshTextHAlign::Justified);
}
ENGINE_REFLECT(engine::MeshTextVAlign, "engine.MeshTextVAlign") {
    t.Value("Top", engine::MeshTextVAlign::Top);
    t.Value("Middle", engine::MeshTextVAlign::Middle);
    t.Value("Bottom", engine::MeshTextVAlign::Bottom);
}

// The font is exposed as an asset reference, which SetFontRef loads before handing it to SetFont.
ENGINE_REFLECT(engine::MeshText, "engine.MeshText") {
    t.Base<engine::Graphic>();
    t.Property("text", &engine::MeshText::text, &engine::MeshText::SetText);
    t.Property("font", &engine::MeshText::fontRef, &engine::MeshText::SetFontRef);
    t.Property("fontSize", &engine::MeshText::fontSize, &engine::MeshText::SetFontSize);
    t.Property("lineSpacing", &engine::MeshText::lineSpacing, &engine::MeshText::SetLineSpacing);
    t.Property("characterSpacing", &engine::MeshText::characterSpacing, &engine::MeshText::SetCharacterSpacing);
    t.Property("horizontalAlignment", &engine::MeshText::horizontalAlignment,
               &engine::MeshText::SetHorizontalAlignment);
    t.Property("verticalAlignment", &engine::MeshText::verticalAlignment, &engine::MeshText::SetVerticalAlignment);
    t.Property("isRightToLeft", &engine::MeshText::isRightToLeft, &engine::MeshText::SetRightToLeft);
    t.Property("richText", &engine::MeshText::richText, &engine::MeshText::SetRichText);
    t.Property("wordWrapping", &engine::MeshText::wordWrapping, &engine::MeshText::SetWordWrapping);
    t.Property("maxVisibleCharacters", &engine::MeshText::maxVisibleCharacters,
               &engine::MeshText::SetMaxVisibleCharacters);
}
