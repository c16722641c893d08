/*
 * Lays out a world text lazily and turns the result into a local rectangle and world bounds.
 * Setters whose value feeds the layout mark it dirty, and layout() rebuilds it on the next
 * request. LocalRect() scales that layout and places it by the anchor, and bounds() carries the
 * rectangle through the object's transform.
 */
#include "engine/render/world_text.h"

#include "engine/core/transform.h"
#include "engine/math/matrix4.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/material.h"

ENGINE_REFLECT(engine::WorldTextAnchor, "engine.WorldTextAnchor") {
    using A = engine::WorldTextAnchor;
    t.Value("UpperLeft", A::UpperLeft);
    t.Value("UpperCenter", A::UpperCenter);
    t.Value("UpperRight", A::UpperRight);
    t.Value("MiddleLeft", A::MiddleLeft);
    t.Value("MiddleCenter", A::MiddleCenter);
    t.Value("MiddleRight", A::MiddleRight);
    t.Value("LowerLeft", A::LowerLeft);
    t.Value("LowerCenter", A::LowerCenter);
    t.Value("LowerRight", A::LowerRight);
}
ENGINE_REFLECT(engine::WorldTextAlignment, "engine.WorldTextAlignment") {
    t.Value("Left", engine::WorldTextAlignment::Left);
    t.Value("Center", engine::WorldTextAlignment::Center);
    t.Value("Right", engine::WorldTextAlignment::Right);
}

ENGINE_REFLECT(engine::WorldText, "engine.WorldText") {
    using engine::WorldText;
    t.Base<engine::Renderer>();
    // The setters are registered rather than the fields, so a value set through reflection also
    // marks the layout dirty where needed.
    t.Property("text", &WorldText::text, &WorldText::SetText);
    t.Property("font", &WorldText::fontRef, &WorldText::SetFontRef);
    t.Property("fontSize", &WorldText::fontSize, &WorldText::SetFontSize);
    t.Property("characterSize", &WorldText::characterSize, &WorldText::SetCharacterSize);
    t.Property("lineSpacing", &WorldText::lineSpacing, &WorldText::SetLineSpacing);
    t.Property("anchor", &WorldText::anchor, &WorldText::SetAnchor);
    t.Property("alignment", &WorldText::alignment, &WorldText::SetAlignment);
    t.Property("richText", &WorldText::richText, &WorldText::SetRichText);
    t.Property("color", &WorldText::color, &WorldText::SetColor);
}

namespace engine {

void WorldText::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Changed();
}

void WorldText::SetFont(std::shared_ptr<FontAsset> font) {
    // Compares pointers, not contents: another FontAsset object counts as a change even if its
    // data is equal.
    if (font == font_) return;
    font_ = std::move(font);
    Changed();
}

AssetRef<FontAsset> WorldText::fontRef() const { return ToAssetRef(font_); }

void WorldText::SetFontRef(const AssetRef<FontAsset>& ref) { SetFont(LoadFontAsset(ref)); }

void WorldText::SetFontSize(int size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    Changed();
}

// No Changed() here: the size is applied after layout, through UnitsPerPoint(), so the cached
// layout stays valid.
void WorldText::SetCharacterSize(float size) { characterSize_ = size; }

void WorldText::SetLineSpacing(float spacing) {
    if (spacing == lineSpacing_) return;
    lineSpacing_ = spacing;
    Changed();
}

void WorldText::SetRichText(bool v) {
    if (v == richText_) return;
    richText_ = v;
    Changed();
}

float WorldText::EffectiveFontSize() const {
    return static_cast<float>(fontSize_ > 0 ? fontSize_ : kDefaultFontSize);
}

// Const, but it refreshes the mutable cache. The returned reference points at that cache, so its
// contents change when a later call lays the text out again.
const TextLayoutResult& WorldText::layout() const {
    if (dirty_) {
        TextLayoutSettings st;
        st.size = EffectiveFontSize();
        st.lineSpacing = lineSpacing_;
        st.meshLineHeight = false;
        st.tags = richText_ ? TagSet::Legacy : TagSet::None;
        st.wrap = false;
        st.width = 0.0f;
        layout_ = TextLayout::Layout(text_, st);
        dirty_ = false;
    }
    return layout_;
}

Rect WorldText::LocalRect() const {
    const TextLayoutResult& l = layout();
    const float w = l.width * UnitsPerPoint();
    const float h = l.height * UnitsPerPoint();
    const int a = static_cast<int>(anchor_);
    // The anchor values form a 3 x 3 grid: the remainder by 3 is the column, the quotient the row.
    // MiddleRight is 5, so column 2 gives left = -w and row 1 gives top = h / 2. Renumbering the
    // enum would break this.
    const float left = (a % 3 == 0) ? 0.0f : (a % 3 == 1) ? -w * 0.5f : -w;
    const float top = (a / 3 == 0) ? 0.0f : (a / 3 == 1) ? h * 0.5f : h;
    // Rect takes the lower edge and y points up, hence top - h.
    return Rect(left, top - h, w, h);
}

Bounds WorldText::bounds() const {
    if (text_.empty()) return Renderer::bounds();
    const Rect r = LocalRect();
    const Matrix4 toWorld = transform().localToWorldMatrix();
    // Starts as a point at the first corner, so the world origin is not drawn into the box. All
    // four corners are needed because a rotation can make any of them the outermost.
    Bounds out(toWorld.MultiplyPoint3x4(Vector3(r.xMin(), r.yMin(), 0.0f)), Vector3::zero());
    out.Encapsulate(toWorld.MultiplyPoint3x4(Vector3(r.xMax(), r.yMin(), 0.0f)));
    out.Encapsulate(toWorld.MultiplyPoint3x4(Vector3(r.xMin(), r.yMax(), 0.0f)));
    out.Encapsulate(toWorld.MultiplyPoint3x4(Vector3(r.xMax(), r.yMax(), 0.0f)));
    return out;
}

}  // namespace engine
