#pragma once
// The video wrapper and the level-13 scrubber.
//
// VideoController: plays the engine video player `vPlayer` (looping or not),
// closes it (stops it and hides `outputRender`), skips by seconds (clamped to
// the clip) and tells its length and progress. At each end of the video it
// releases the player's target texture.
//
// L13Drag: a horizontal knob (a drag area). Its drag end tells OnValueChange
// how far the knob moved; SetPos moves it while no drag runs (nor in the
// 0.06 s after one, nor in the first 0.12 s) and stores its x under "L13Pos"
// in the game-wide section. At its first frame a stored "L13Pos" moves it
// there and skips the video to match (a text that is no number counts as 0,
// with a warning).
//
// L13VideoCtrl: plays the video on "L13Video"; while it plays the knob follows
// it between minX and maxX; a drag of the knob seeks by the same share.

#include "engine/core/delegate.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/render/sprite_renderer.h"
#include "engine/video/video_player.h"
#include "framework/core/base_object.h"
#include "framework/core/event_center.h"
#include "gameplay/minigames/drag_area.h"

namespace Brinmor4 {

class VideoController : public VyrGame::BaseObject {
  public:
    engine::Ref<engine::VideoPlayer> vPlayer;
    engine::Ref<engine::SpriteRenderer> outputRender;

    void Play(bool loop);
    void Close();
    void Skip(double seconds);
    double Length() const;
    double Progress() const;

  protected:
    void OnStart() override;
    void OnDestroyed() override;

  private:
    void OnVideoEnd(engine::VideoPlayer* player);
    bool _listening = false;
};

class L13Drag : public DragArea {
  public:
    engine::DelegateList<float> OnValueChange;
    float xPos = 0.0f;
    engine::Vector3 _pos{-6.34f, -4.49f, 0.0f};
    bool draging = false;

    void SetPos(float x);
    // Delayed calls by name.
    void SetInit() { _initialized = true; }
    void NotBusy() { _busy = false; }
    bool IsInitialized() const { return _initialized; }
    bool IsBusy() const { return _busy; }

  protected:
    void OnStart() override;
    void OnDragBegin() override;
    void OnDragEnd() override;

  private:
    bool _busy = false;
    bool _initialized = false;
};

class L13VideoCtrl : public VyrGame::BaseObject {
  public:
    engine::Ref<VideoController> videoCtrl;
    engine::Ref<L13Drag> dragObj;
    bool isLoop = false;
    float minX = -6.34f;
    float maxX = 3.04f;

    void PlayVideo();
    bool IsPlaying() const { return _playing; }

  protected:
    void OnAwake() override;
    void OnUpdate() override;
    void OnDestroyed() override;

  private:
    void OnSeek(float distance);
    VyrGame::EventHandle<> _onPlay;
    bool _initialized = false;
    bool _playing = false;
};

}  // namespace Brinmor4
