#pragma once
// VideoPlayer: plays a VideoClip on a clock of its own, advanced by the
// unscaled frame time in the player's update. `time` seeks (clamped to
// [0, length]); a seek before Play is kept. At the end of the clip
// `onEnd` runs (at every end of a looping clip too); a clip that does not
// loop then stops at its end. The frame for the current time is shown on
// `outputRender` (its sprite), drawn like any sprite when windowed.
// Releasing the target texture leaves the player usable.

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/delegate.h"
#include "engine/core/ref.h"
#include "engine/reflect/field_table.h"
#include "engine/render/sprite_renderer.h"
#include "engine/video/video_clip.h"

namespace engine {

class VideoPlayer : public Component {
  public:
    AssetRef<VideoClip> clip;
    bool isLooping = false;
    bool playOnAwake = false;
    Ref<SpriteRenderer> outputRender;
    DelegateList<VideoPlayer*> onEnd;

    void Play();
    void Pause();
    // Stops and goes back to time 0.
    void Stop();
    bool isPlaying() const { return playing_; }
    double time() const { return time_; }
    void SetTime(double seconds);
    // The clip's length in seconds (0 without a clip).
    double length() const;
    // Steps the clock by `seconds` (the update does it with the unscaled
    // frame time while playing).
    void Advance(double seconds);
    bool hasTargetTexture() const { return hasTarget_; }
    void ReleaseTargetTexture() { hasTarget_ = false; }
    const std::shared_ptr<VideoClip>& Clip();

  protected:
    void OnCreate() override;
    void OnUpdate() override;

  private:
    void ShowFrame();
    std::shared_ptr<VideoClip> loaded_;
    std::string loadedPath_;
    std::string shownFrame_;
    double time_ = 0.0;
    bool playing_ = false;
    bool hasTarget_ = false;
};

}  // namespace engine
