/*
 * Turns pointer positions into moves of a piece and snaps released knobs onto a rail. The
 * framework's drag calls the three On...Handle methods; each notes the finger, does its work and
 * then runs the matching hook. For a knob the end hook passes to the rail, which picks the nearest
 * stop, moves the knob and writes its value before listeners hear of it. SetValue enters the rail
 * by value instead of by position.
 */
#include "gameplay/minigames/drag_area.h"

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"

namespace Brinmor4 {

void DragArea::OnAwake() { VyrDragInput::OnAwake(); }

void DragArea::OnDragBeginHandle(engine::Vector2 fingerPos, engine::Vector2 startPos) {
    (void)startPos;
    _lastFinger = fingerPos;
    engine::Transform& t = cachedTransform();
    const engine::Vector3 current = t.position();
    const engine::Vector3 world = ExchangePosition(fingerPos);
    // Taken afresh at each begin. A piece at x 0.5 grabbed at x 1 gets -0.5, so a pointer at 2
    // later puts it at 1.5.
    if (useOffset) _offset = current - world;
    const engine::Vector3 target = world + (useOffset ? _offset : engine::Vector3::zero());
    // Starting from the current position keeps z and the locked axis as they are.
    engine::Vector3 next = current;
    if (movement != Movement::Vertical) next.x = target.x;
    if (movement != Movement::Horizontal) next.y = target.y;
    t.SetPosition(next);
    OnDragBegin();
}

void DragArea::OnDragMoveHandle(engine::Vector2 fingerPos, engine::Vector2 delta) {
    (void)delta;
    _lastFinger = fingerPos;
    engine::Transform& t = cachedTransform();
    const engine::Vector3 current = t.position();
    const engine::Vector3 world = ExchangePosition(fingerPos);
    // Computed from the pointer's absolute position, not from `delta`, so clamped moves leave no
    // error behind and the piece meets the pointer again once it is back in range.
    const engine::Vector3 target = world + (useOffset ? _offset : engine::Vector3::zero());
    float x = target.x;
    float y = target.y;
    if (maxPos) {
        const engine::Vector3 m = maxPos->position();
        x = std::min(x, m.x);
        y = std::min(y, m.y);
    }
    // Has to follow the upper bound. With min 3, max 2 and the pointer at 0, x goes 0, 0, then 3.
    if (minPos) {
        const engine::Vector3 m = minPos->position();
        x = std::max(x, m.x);
        y = std::max(y, m.y);
    }
    // Runs after the clamps, which would otherwise pull a locked coordinate into the bounds.
    if (movement == Movement::Vertical) x = current.x;
    if (movement == Movement::Horizontal) y = current.y;
    t.SetPosition(engine::Vector3(x, y, current.z));
    OnDragMove();
}

void DragArea::OnDragEndHandle(engine::Vector2 fingerPos) {
    _lastFinger = fingerPos;
    // The base class closes the drag first, so OnDragEnd may move the piece without a drag still
    // in progress.
    VyrDragInput::OnDragEndHandle(fingerPos);
    OnDragEnd();
}

void DragHandle::OnDragEnd() {
    // Snapping comes first so that listeners read the new value and position. Without a rail the
    // value stays and they still run.
    if (handle) handle->OnDragComplete(*this);
    OnValueChange.Invoke();
}

void DragHandle::SetValue(const std::string& val) {
    // Stored before the rail is asked, since AdsorbToValue only moves the knob and its result is
    // not used here.
    value = val;
    if (handle) handle->AdsorbToValue(*this, val);
}

bool DragAdsorbHandle::HasStops() const {
    if (!infos.empty()) return true;
    // The flag is mutable because const lookups come through here. It is not cleared again, so a
    // rail that is refilled and emptied stays silent.
    if (!_reportedEmpty) {
        engine::Log::Error("DragAdsorbHandle \"" + sceneObject().name() + "\": the rail has no stops");
        _reportedEmpty = true;
    }
    return false;
}

void DragAdsorbHandle::OnDragComplete(DragArea& target) {
    auto* knob = dynamic_cast<DragHandle*>(&target);
    if (knob == nullptr) {
        engine::Log::Error("DragAdsorbHandle \"" + sceneObject().name() + "\": \"" + target.sceneObject().name() + "\"" +
                           " is not a knob");
        return;
    }
    AdsorbAndSetValue(*knob);
}

void DragAdsorbHandle::AdsorbAndSetValue(DragHandle& target) {
    const int best = GetMostClosedValue(target.cachedTransform().position());
    if (best < 0) return;
    const PosInfo& stop = infos[static_cast<std::size_t>(best)];
    // Stops without a marker count as infinitely far, so one is chosen only if no stop has a
    // marker. The knob then stays put and takes the first stop's value.
    if (stop.transform) Adsorb(target, *stop.transform);
    target.value = stop.value;
}

bool DragAdsorbHandle::AdsorbToValue(DragArea& target, const std::string& value) {
    // Checked before the lookup, so an empty rail gives its single error and not a warning on each
    // call.
    if (!HasStops()) return false;
    const PosInfo* stop = GetInfo(value);
    if (stop == nullptr) {
        engine::Log::Warning("DragAdsorbHandle \"" + sceneObject().name() + "\": no stop holds \"" + value + "\"");
        return false;
    }
    if (stop->transform) Adsorb(target, *stop->transform);
    return true;
}

int DragAdsorbHandle::GetMostClosedValue(const engine::Vector3& position) const {
    if (!HasStops()) return -1;
    auto distance = [&](const PosInfo& info) {
        if (!info.transform) return INFINITY;
        const engine::Vector3 p = info.transform->position();
        // Only one axis counts; a rail set to Any measures by x.
        return movement == Movement::Vertical ? std::fabs(position.y - p.y) : std::fabs(position.x - p.x);
    };
    int best = 0;
    float bestDistance = distance(infos[0]);
    for (std::size_t i = 1; i < infos.size(); ++i) {
        const float d = distance(infos[i]);
        // Strictly less keeps the earlier stop: at 0.5 between stops 0 and 1 both distances are
        // 0.5 and index 0 remains.
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

const PosInfo* DragAdsorbHandle::GetInfo(const std::string& value) const {
    for (const PosInfo& info : infos)
        if (info.value == value) return &info;
    // A found pointer leads into `infos` and is valid only until that list changes.
    return nullptr;
}

void DragAdsorbHandle::Adsorb(DragArea& target, const engine::Transform& stop) const {
    engine::Transform& t = target.cachedTransform();
    const engine::Vector3 knob = t.position();
    const engine::Vector3 at = stop.position();
    // Only the rail's own axis is taken from the stop. With Any neither test holds, so the knob
    // rests where it was released.
    t.SetPosition(engine::Vector3(movement == Movement::Horizontal ? at.x : knob.x,
                                  movement == Movement::Vertical ? at.y : knob.y, knob.z));
}

}  // namespace Brinmor4

ENGINE_REFLECT_ENUM(Brinmor4::Movement, "Brinmor4.Movement") {
    t.Value("Horizontal", Brinmor4::Movement::Horizontal);
    t.Value("Vertical", Brinmor4::Movement::Vertical);
    t.Value("Any", Brinmor4::Movement::Any);
}
ENGINE_REFLECT(Brinmor4::DragArea, "Brinmor4.DragArea") {
    t.Base<VyrGame::VyrDragInput>();
    t.Field("useOffset", &Brinmor4::DragArea::useOffset);
    t.Field("movement", &Brinmor4::DragArea::movement);
    t.Field("minPos", &Brinmor4::DragArea::minPos);
    t.Field("maxPos", &Brinmor4::DragArea::maxPos);
}
ENGINE_REFLECT(Brinmor4::DragHandle, "Brinmor4.DragHandle") {
    t.Base<Brinmor4::DragArea>();
    t.Field("handle", &Brinmor4::DragHandle::handle);
    t.Field("value", &Brinmor4::DragHandle::value);
}
ENGINE_REFLECT(Brinmor4::PosInfo, "Brinmor4.PosInfo") {
    t.Field("value", &Brinmor4::PosInfo::value);
    t.Field("transform", &Brinmor4::PosInfo::transform);
}
// The elements of `infos` are registered separately as PosInfo above, so a new member of a stop
// needs its line there.
ENGINE_REFLECT(Brinmor4::DragAdsorbHandle, "Brinmor4.DragAdsorbHandle") {
    t.Base<VyrGame::BaseObject>();
    t.Field("infos", &Brinmor4::DragAdsorbHandle::infos);
    t.Field("movement", &Brinmor4::DragAdsorbHandle::movement);
}
