/*
 * Drives the small widgets by frame updates, pointer events and direct calls. The animation's play
 * calls only set flags, and its update step reads them, counts time and moves the frame cursor.
 * The drag panel stores the gap between pointer and panel when a drag begins, applies it on each
 * move and leaves the final correction to a position tween. The remaining widgets push a setting,
 * an anchor pair or a colour into another component each time they are called. The tables at the
 * end register the types by name.
 */
#include "compliance/ui/anti_widgets.h"

#include "compliance/settings/anti_setting.h"
#include "compliance/system/anti_addiction_system.h"
#include "compliance/ui/anti_tweener.h"
#include "engine/core/transform.h"
#include "engine/input/pointer_event_data.h"
#include "engine/platform/screen.h"
#include "engine/reflect/type_registry.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "engine/ui/mesh_text.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

// ---- AntiLoadingAnimation

void AntiLoadingAnimation::OnCreate() { ImageSource = GetComponent<engine::Image>(); }

void AntiLoadingAnimation::OnFirstFrame() {
    if (AutoPlay) {
        Play();
    } else {
        IsPlaying = false;
    }
}

// Keeps the current frame and the time already counted, so the animation goes on from where it
// stands; Rewind is the call that starts from frame 0.
void AntiLoadingAnimation::Play() {
    IsPlaying = true;
    Foward = true;
}

void AntiLoadingAnimation::PlayReverse() {
    IsPlaying = true;
    Foward = false;
}

void AntiLoadingAnimation::Stop() {
    mCurFrame = 0;
    SetSprite(0);
    IsPlaying = false;
}

// Ends in Play, so the direction becomes forwards even after PlayReverse.
void AntiLoadingAnimation::Rewind() {
    mCurFrame = 0;
    SetSprite(0);
    Play();
}

void AntiLoadingAnimation::SetSprite(int index) {
    // An empty SpriteFrames is covered too: FrameCount() is then 0 and even index 0 is refused, so
    // Stop and Rewind can be called without frames or image.
    if (!ImageSource || index < 0 || index >= FrameCount()) return;
    ImageSource->SetSpritePath(SpriteFrames[static_cast<std::size_t>(index)]);
    ImageSource->SetNativeSize();
}

void AntiLoadingAnimation::OnUpdate() {
    // FPS divides below, so a value of zero or less holds the animation here.
    if (!IsPlaying || SpriteFrames.empty() || FPS <= 0.0f) return;
    mDelta += engine::Time::deltaTime();
    if (mDelta <= 1.0f / FPS) return;
    // The time beyond one frame is dropped and one update moves at most one frame, so a long hitch
    // slows the animation instead of skipping pictures.
    mDelta = 0.0f;
    const int last = FrameCount() - 1;
    int next = Foward ? mCurFrame + 1 : mCurFrame - 1;
    // With 3 frames last is 2: forwards from 2 gives 3 and wraps to 0, backwards from 0 gives -1
    // and wraps to 2. Without Loop the cursor is left untouched.
    if (next > last) {
        if (!Loop) {
            IsPlaying = false;
            return;
        }
        next = 0;
    } else if (next < 0) {
        if (!Loop) {
            IsPlaying = false;
            return;
        }
        next = last;
    }
    mCurFrame = next;
    SetSprite(mCurFrame);
}

// ---- AntiDragContent

engine::RectTransform* AntiDragContent::Rect() {
    if (!_rectTransform) _rectTransform = GetComponent<engine::RectTransform>();
    return _rectTransform.get();
}

void AntiDragContent::HandleBeginDrag(engine::PointerEventData& e) {
    const engine::Vector3 p = transform().position();
    // Keeping this gap stops the panel from jumping its centre to the pointer: a panel at (960,
    // 540) grabbed at (900, 500) stores (60, 40).
    _offset = engine::Vector2{p.x - e.position.x, p.y - e.position.y};
}

void AntiDragContent::HandleDrag(engine::PointerEventData& e) {
    transform().SetPosition({e.position.x + _offset.x, e.position.y + _offset.y, 0.0f});
}

void AntiDragContent::HandleEndDrag(engine::PointerEventData& e) {
    (void)e;
    CheckOut();
}

void AntiDragContent::CheckOut() {
    engine::RectTransform* rect = Rect();
    if (rect == nullptr) return;
    const engine::Vector2 size = rect->size();
    const engine::Vector3 scale = transform().lossyScale();
    // The half sizes are measured from the position, so the sums below hold for a panel whose
    // pivot is its centre.
    const float halfW = size.x * scale.x / 2.0f;
    const float halfH = size.y * scale.y / 2.0f;
    const float screenW = static_cast<float>(engine::Screen::width());
    const float screenH = static_cast<float>(engine::Screen::height());
    engine::Vector3 p = transform().position();
    // A 400 wide panel at x 1900 on a 1920 screen reaches 2100, so x becomes 1920 - 200 = 1720.
    if (p.x - halfW < 0.0f) {
        p.x = halfW;
    } else if (p.x + halfW > screenW) {
        p.x = screenW - halfW;
    }
    if (p.y - halfH < 0.0f) {
        p.y = halfH;
    } else if (p.y + halfH > screenH) {
        p.y = screenH - halfH;
    }
    // The tween is begun even when nothing was corrected; its target is then the present position.
    AntiTweenPosition::Begin(sceneObject(), 0.2f, p, true);
}

// ---- AntiUIAutoFix

void AntiUIAutoFix::UpdateSize() {
    AntiAddictionSystem* system = AntiAddictionSystem::Existing();
    isHorizontal = system == nullptr || system->IsLandscape();
    auto* rect = GetComponent<engine::RectTransform>();
    if (rect == nullptr) return;
    const AnchorData& data = isHorizontal ? horizontalData : verticalData;
    rect->SetAnchorMin(data.anchorMin);
    rect->SetAnchorMax(data.anchorMax);
}

// ---- AntiText

void AntiText::UpdateFont() {
    auto* text = GetComponent<engine::Text>();
    AntiSetting* setting = AntiSetting::Instance();
    if (text == nullptr || setting == nullptr || setting->textFont.empty()) return;
    // A font that already matches is not set again.
    if (text->fontRef().path == setting->textFont) return;
    text->SetFontRef(engine::AssetRef<engine::FontAsset>{setting->textFont});
}

// ---- AntiButtonLabel

void VyrGame::AntiButtonLabel::UpdateLabelState(bool disable) {
    if (text) text->SetColor(disable ? disableColor : normalColor);
}

// Callback lists in scene data find methods by these strings, so they must match what the content
// uses.
ENGINE_REFLECT(AntiLoadingAnimation, "AntiLoadingAnimation") {
    t.Field("ImageSource", &AntiLoadingAnimation::ImageSource);
    t.Field("FPS", &AntiLoadingAnimation::FPS);
    t.Field("SpriteFrames", &AntiLoadingAnimation::SpriteFrames);
    t.Field("Foward", &AntiLoadingAnimation::Foward);
    t.Field("AutoPlay", &AntiLoadingAnimation::AutoPlay);
    t.Field("Loop", &AntiLoadingAnimation::Loop);
    t.Method("Play", &AntiLoadingAnimation::Play);
    t.Method("PlayReverse", &AntiLoadingAnimation::PlayReverse);
    t.Method("Pause", &AntiLoadingAnimation::Pause);
    t.Method("Resume", &AntiLoadingAnimation::Resume);
    t.Method("Stop", &AntiLoadingAnimation::Stop);
    t.Method("Rewind", &AntiLoadingAnimation::Rewind);
}

ENGINE_REFLECT(AntiDragContent, "AntiDragContent") {}

ENGINE_REFLECT(AntiUIAutoFix::AnchorData, "AntiUIAutoFix.AnchorData") {
    t.Field("anchorMin", &AntiUIAutoFix::AnchorData::anchorMin);
    t.Field("anchorMax", &AntiUIAutoFix::AnchorData::anchorMax);
}

ENGINE_REFLECT(AntiUIAutoFix, "AntiUIAutoFix") {
    t.Field("horizontalData", &AntiUIAutoFix::horizontalData);
    t.Field("verticalData", &AntiUIAutoFix::verticalData);
    t.Field("isHorizontal", &AntiUIAutoFix::isHorizontal);
}

ENGINE_REFLECT(AntiText, "AntiText") {}

ENGINE_REFLECT(VyrGame::AntiButtonLabel, "VyrGame.AntiButtonLabel") {
    t.Field("text", &VyrGame::AntiButtonLabel::text);
    t.Field("normalColor", &VyrGame::AntiButtonLabel::normalColor);
    t.Field("disableColor", &VyrGame::AntiButtonLabel::disableColor);
}
