#pragma once
// The window kit's small widgets: a frame-by-frame image animation
// (AntiLoadingAnimation), a panel the player drags and that slides back
// into the screen when let go (AntiDragContent), an anchor switch between
// landscape and portrait layouts (AntiUIAutoFix), a label that takes the
// settings asset's font (AntiText) and a button label's two colours
// (AntiButtonLabel).

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/input/event_handlers.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/reflect/field_table.h"
#include "engine/render/sprite.h"

namespace engine {
class Image;
class MeshText;
class RectTransform;
}  // namespace engine

// Shows SpriteFrames one after another on its object's image, FPS frames a
// second of scaled time, forwards or backwards; at either end it wraps with
// Loop and stops otherwise (the last frame shown stays).
class AntiLoadingAnimation : public engine::Component {
  public:
    engine::Ref<engine::Image> ImageSource;
    float FPS = 5.0f;
    std::vector<engine::AssetRef<engine::Sprite>> SpriteFrames;
    bool IsPlaying = false;
    bool Foward = true;
    bool AutoPlay = false;
    bool Loop = false;

    void Play();
    void PlayReverse();
    void Pause() { IsPlaying = false; }
    void Resume() { IsPlaying = true; }
    void Stop();
    void Rewind();
    int FrameCount() const { return static_cast<int>(SpriteFrames.size()); }
    int CurrentFrame() const { return mCurFrame; }
    // Shows that frame at its native size (an index out of range is ignored).
    void SetSprite(int index);

  protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnUpdate() override;

  private:
    int mCurFrame = 0;
    float mDelta = 0.0f;
};

// A panel on an overlay canvas (world space = screen pixels) that follows
// the pointer while dragged; let go, it slides back inside the screen in
// 0.2 s when an edge has left it.
class AntiDragContent : public engine::Component,
                        public engine::BeginDragHandler,
                        public engine::DragHandler,
                        public engine::EndDragHandler {
  public:
    void HandleBeginDrag(engine::PointerEventData& e) override;
    void HandleDrag(engine::PointerEventData& e) override;
    void HandleEndDrag(engine::PointerEventData& e) override;
    // Moves the panel back inside the screen.
    void CheckOut();

  private:
    engine::RectTransform* Rect();
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Vector2 _offset;
};

// Switches its rectangle's anchors between a landscape and a portrait pair,
// following the compliance layer's start-up data (landscape without it).
class AntiUIAutoFix : public engine::Component {
  public:
    struct AnchorData {
        engine::Vector2 anchorMin;
        engine::Vector2 anchorMax;
    };
    AnchorData horizontalData;
    AnchorData verticalData;
    bool isHorizontal = true;

    void UpdateSize();

  protected:
    void OnFirstFrame() override { UpdateSize(); }
};

// A UI label that takes the settings asset's textFont, when one is set.
class AntiText : public engine::Component {
  public:
    void UpdateFont();

  protected:
    void OnFirstFrame() override { UpdateFont(); }
};

namespace VyrGame {
// A button's label in its normal or disabled colour.
class AntiButtonLabel : public engine::Component {
  public:
    engine::Ref<engine::MeshText> text;
    engine::Color normalColor{1, 1, 1, 1};
    engine::Color disableColor{1, 1, 1, 1};

    void UpdateLabelState(bool disable);
    void Normal() { UpdateLabelState(false); }
    void Disable() { UpdateLabelState(true); }
};
}  // namespace VyrGame
