/*
 * Keeps a draggable knob and a video in step. Once the "L13Video" event has started playback,
 * L13VideoCtrl turns the video's progress into a knob position each update, and L13Drag stores the
 * positions it accepts. In the other direction L13Drag raises OnValueChange with a distance, which
 * L13VideoCtrl converts to seconds and hands to VideoController. The controller subscribes in
 * OnAwake because the knob already raises OnValueChange from its OnStart when a position was
 * stored.
 */
#include "gameplay/scene/video_scrubber.h"

#include "engine/core/guarded.h"
#include "engine/json/number_text.h"
#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "framework/core/visitor.h"
#include "game/save/global_save_data.h"

namespace Brinmor4 {

namespace {
// Added to an x, this gives the distance from x = -6.34, the default minX of L13VideoCtrl; the two
// must agree for a restored knob to seek to the right place.
constexpr float kLeftEnd = 6.34f;
constexpr float kInitDelay = 0.12f;
constexpr float kBusyTime = 0.06f;
constexpr const char* kPosKey = "L13Pos";
}  // namespace

// --- VideoController ---

void VideoController::OnStart() {
    BaseObject::OnStart();
    if (engine::VideoPlayer* p = vPlayer.get()) {
        p->onEnd.Add(engine::Delegate<engine::VideoPlayer*>(this, &VideoController::OnVideoEnd));
        _listening = true;
    }
}

void VideoController::OnDestroyed() {
    BaseObject::OnDestroyed();
    if (engine::VideoPlayer* p = vPlayer.get(); p && _listening)
        p->onEnd.Remove(engine::Delegate<engine::VideoPlayer*>(this, &VideoController::OnVideoEnd));
    _listening = false;
}

void VideoController::OnVideoEnd(engine::VideoPlayer* player) {
    if (player) player->ReleaseTargetTexture();
}

void VideoController::Play(bool loop) {
    engine::VideoPlayer* p = vPlayer.get();
    if (!p) return;
    p->isLooping = loop;
    if (engine::SpriteRenderer* out = outputRender.get()) out->SetEnabled(true);
    p->Play();
}

void VideoController::Close() {
    if (engine::VideoPlayer* p = vPlayer.get()) p->Stop();
    if (engine::SpriteRenderer* out = outputRender.get()) out->SetEnabled(false);
}

void VideoController::Skip(double seconds) {
    if (engine::VideoPlayer* p = vPlayer.get()) p->SetTime(p->time() + seconds);
}

double VideoController::Length() const {
    const engine::VideoPlayer* p = vPlayer.get();
    return p ? p->length() : 0.0;
}

double VideoController::Progress() const {
    const engine::VideoPlayer* p = vPlayer.get();
    const double length = Length();
    // Without a player or with a length of 0 the progress is 0, which avoids a division by zero.
    return p && length > 0.0 ? p->time() / length : 0.0;
}

// --- L13Drag ---

void L13Drag::OnStart() {
    DragArea::OnStart();
    const std::string stored = GlobalSaveData::Instance().Get(kPosKey);
    if (!stored.empty()) {
        std::optional<float> x = engine::json::ParseFloat(stored);
        if (!x) {
            engine::Log::Warning("L13Drag: the stored knob position is not a number: " + stored);
            // An unreadable text still takes the path below: x = 0 is raised as a distance of
            // 6.34, not as "no change".
            x = 0.0f;
        }
        xPos = *x;
        engine::Vector3 p = transform().position();
        p.x = xPos;
        transform().SetPosition(p);
        // Raised as if the knob had been dragged from the left end: a stored -1.65 gives -1.65 +
        // 6.34 = 4.69.
        engine::RaiseGuarded(OnValueChange, "L13Drag.OnValueChange", xPos + kLeftEnd);
    }
    CallLater("SetInit", kInitDelay);
}

void L13Drag::OnDragBegin() {
    DragArea::OnDragBegin();
    draging = true;
    // SetPos moves the transform without touching xPos, so the start of the drag is read afresh
    // here.
    xPos = transform().position().x;
}

void L13Drag::OnDragEnd() {
    DragArea::OnDragEnd();
    // Set before draging is cleared, so SetPos stays blocked without a gap until NotBusy runs and
    // playback cannot pull the knob away right after the release.
    _busy = true;
    const float x = transform().position().x;
    engine::RaiseGuarded(OnValueChange, "L13Drag.OnValueChange", x - xPos);
    xPos = x;
    draging = false;
    CallLater("NotBusy", kBusyTime);
}

void L13Drag::SetPos(float x) {
    if (draging || _busy || !_initialized) return;
    // Only x changes; y and z come from the _pos field, not from the transform, so _pos must hold
    // the height and depth of the knob's track.
    _pos.x = x;
    transform().SetPosition(_pos);
    GlobalSaveData::Instance().Set(kPosKey, engine::json::FloatToText(x));
}

// --- L13VideoCtrl ---

void L13VideoCtrl::OnAwake() {
    BaseObject::OnAwake();
    if (L13Drag* drag = dragObj.get()) drag->OnValueChange.Add(engine::Delegate<float>(this, &L13VideoCtrl::OnSeek));
    _onPlay = VyrGame::EventHandle<>(this, &L13VideoCtrl::PlayVideo);
    VyrGame::Visitor::EventCenter().AddListener("L13Video", _onPlay);
    _initialized = true;
}

void L13VideoCtrl::OnDestroyed() {
    BaseObject::OnDestroyed();
    if (!_initialized) return;
    if (L13Drag* drag = dragObj.get()) drag->OnValueChange.Remove(engine::Delegate<float>(this, &L13VideoCtrl::OnSeek));
    VyrGame::Visitor::EventCenter().RemoveListener("L13Video", _onPlay);
    _initialized = false;
}

void L13VideoCtrl::PlayVideo() {
    _playing = true;
    if (VideoController* v = videoCtrl.get()) v->Play(isLoop);
}

void L13VideoCtrl::OnUpdate() {
    BaseObject::OnUpdate();
    if (!_playing) return;
    VideoController* v = videoCtrl.get();
    L13Drag* drag = dragObj.get();
    // Maps progress 0..1 onto minX..maxX: with the defaults, half way gives -6.34 + 9.38 * 0.5 =
    // -1.65.
    if (v && drag) drag->SetPos(minX + (maxX - minX) * static_cast<float>(v->Progress()));
}

void L13VideoCtrl::OnSeek(float distance) {
    VideoController* v = videoCtrl.get();
    // Equal ends would make the division below one by zero.
    if (!v || maxX == minX) return;
    // The moved share of the track becomes the same share of the clip: 4.69 of 9.38 units in an 8
    // s video skips 4 s. A negative distance seeks back.
    v->Skip(v->Length() * distance / (maxX - minX));
}

}  // namespace Brinmor4

ENGINE_REFLECT(Brinmor4::VideoController, "Brinmor4.VideoController") {
    t.Base<VyrGame::BaseObject>();
    t.Field("vPlayer", &Brinmor4::VideoController::vPlayer);
    t.Field("outputRender", &Brinmor4::VideoController::outputRender);
}
ENGINE_REFLECT(Brinmor4::L13Drag, "Brinmor4.L13Drag") {
    t.Base<Brinmor4::DragArea>();
    t.Field("_pos", &Brinmor4::L13Drag::_pos);
    // CallLater finds these two by their text names, so a rename must also change the strings in
    // OnStart and OnDragEnd.
    t.Method("SetInit", &Brinmor4::L13Drag::SetInit);
    t.Method("NotBusy", &Brinmor4::L13Drag::NotBusy);
}
ENGINE_REFLECT(Brinmor4::L13VideoCtrl, "Brinmor4.L13VideoCtrl") {
    t.Base<VyrGame::BaseObject>();
    t.Field("videoCtrl", &Brinmor4::L13VideoCtrl::videoCtrl);
    t.Field("dragObj", &Brinmor4::L13VideoCtrl::dragObj);
    t.Field("isLoop", &Brinmor4::L13VideoCtrl::isLoop);
    t.Field("minX", &Brinmor4::L13VideoCtrl::minX);
    t.Field("maxX", &Brinmor4::L13VideoCtrl::maxX);
}
