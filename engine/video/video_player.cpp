/*
 * Keeps a playback clock and shows the matching frame of a clip on a sprite renderer. Clip() loads
 * on first need and again when the path changes; the other methods go through it before touching
 * loaded_. Moves of the clock end in ShowFrame, which picks the frame by time_.
 */
#include "engine/video/video_player.h"

#include <algorithm>

#include "engine/core/guarded.h"
#include "engine/reflect/type_registry.h"
#include "engine/time/time.h"

namespace engine {

const std::shared_ptr<VideoClip>& VideoPlayer::Clip() {
    if (loadedPath_ != clip.path) {
        // Stored before loading, so a path that fails is not tried again every frame.
        loadedPath_ = clip.path;
        loaded_ = clip.empty() ? nullptr : Resources::Load<VideoClip>(clip.path);
    }
    return loaded_;
}

double VideoPlayer::length() const {
    return const_cast<VideoPlayer*>(this)->Clip() ? loaded_->length : 0.0;
}

void VideoPlayer::OnCreate() {
    if (playOnAwake) Play();
    ShowFrame();
}

void VideoPlayer::Play() {
    if (!Clip()) return;
    playing_ = true;
    hasTarget_ = true;
    ShowFrame();
}

void VideoPlayer::Pause() { playing_ = false; }

void VideoPlayer::Stop() {
    playing_ = false;
    time_ = 0.0;
    ShowFrame();
}

void VideoPlayer::SetTime(double seconds) {
    time_ = std::clamp(seconds, 0.0, length());
    ShowFrame();
}

void VideoPlayer::Advance(double seconds) {
    if (!playing_ || !Clip()) return;
    const double len = loaded_->length;
    time_ += std::max(0.0, seconds);
    if (time_ >= len) {
        if (isLooping) {
            // Keeps the overshoot: length 8 and time 8.5 continue at 0.5.
            time_ = std::fmod(time_, len);
        } else {
            time_ = len;
            playing_ = false;
        }
        ShowFrame();
        // Comes last, so what a handler does to the clock or playback is not overwritten.
        RaiseGuarded(onEnd, "VideoPlayer.onEnd", this);
        return;
    }
    ShowFrame();
}

void VideoPlayer::OnUpdate() { Advance(Time::unscaledDeltaTime()); }

void VideoPlayer::ShowFrame() {
    SpriteRenderer* out = outputRender.get();
    if (!out || !Clip()) return;
    const std::string& frame = loaded_->FrameAt(time_);
    // The sprite test lets the same frame be set again if the renderer has lost it.
    if (frame == shownFrame_ && out->sprite()) return;
    shownFrame_ = frame;
    if (frame.empty()) out->SetSprite(nullptr);
    else out->SetSpritePath({frame});
}

}  // namespace engine

ENGINE_REFLECT(engine::VideoPlayer, "engine.VideoPlayer") {
    t.Field("clip", &engine::VideoPlayer::clip);
    t.Field("isLooping", &engine::VideoPlayer::isLooping);
    t.Field("playOnAwake", &engine::VideoPlayer::playOnAwake);
    t.Field("outputRender", &engine::VideoPlayer::outputRender);
}
