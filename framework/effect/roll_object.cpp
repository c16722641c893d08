/*
 * Drives the digit reel from one target position, moveToPosi. Next, Last and the AddSize family
 * only move that target; OnUpdate then glides the reel toward it and calls WrapStep, which
 * recycles digits and reports a change of selection. SetIndex and OnEnd call WrapStep themselves,
 * so their effect on index is immediate. Events go out through OnRollObjectEvent, and forwarder_
 * relays them to rollObjectEvent while the component is enabled.
 */
#include "framework/effect/roll_object.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_registry.h"
#include "engine/time/time.h"
#include "framework/tool/vyr_math.h"

ENGINE_REFLECT_ENUM(VyrGame::RollObjectEventType, "VyrGame.RollObjectEventType") {
    t.Value("Last", VyrGame::RollObjectEventType::Last);
    t.Value("Next", VyrGame::RollObjectEventType::Next);
    t.Value("End", VyrGame::RollObjectEventType::End);
}

ENGINE_REFLECT_ENUM(VyrGame::RollObjectState, "VyrGame.RollObjectState") {
    t.Value("Max", VyrGame::RollObjectState::Max);
    t.Value("Min", VyrGame::RollObjectState::Min);
    t.Value("Normal", VyrGame::RollObjectState::Normal);
}

ENGINE_REFLECT(VyrGame::RollObject, "VyrGame.RollObject") {
    using C = VyrGame::RollObject;
    t.Field("index", &C::index);
    t.Field("spacing", &C::spacing);
    t.Field("bg", &C::bg);
    t.Field("bgReSetSize", &C::bgReSetSize);
    t.Field("digiParent", &C::digiParent);
    t.Field("rollObjectEvent", &C::rollObjectEvent);
    t.Method("Next", &C::Next);
    t.Method("Last", &C::Last);
    t.Method("OnEnd", &C::OnEnd);
}

namespace VyrGame {

void RollObject::OnCreate() {
    forwarder_ = engine::Delegate<RollObjectEventType>(this, &RollObject::Forward);
    if (!digiParent) return;
    digiParent->SetLocalPosition(engine::Vector3::zero());
    moveToPosi = digiParent->localPosition();
    digiList.clear();
    const std::vector<engine::Transform*> children = digiParent->children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        digiList.emplace_back(children[i]);
        // Digit i starts at spacing * (i - 1). With the reel at -spacing * (i - 2), as SetIndex
        // puts it, the selected digit ends up one spacing above the reel's zero position.
        children[i]->SetLocalPosition({-0.08f, spacing * static_cast<float>(i) - spacing, 0.0f});
    }
    // Needs the filled digiList, since WrapStep does nothing while the list is empty.
    SetIndex(index);
}

void RollObject::OnEnabled() { OnRollObjectEvent.Add(forwarder_); }

// Removal works by equality, so the same stored delegate is used for both adding and removing.
void RollObject::OnDisabled() { OnRollObjectEvent.Remove(forwarder_); }

void RollObject::Forward(const RollObjectEventType& type) { rollObjectEvent.Invoke(type); }

// Setting index before WrapStep makes the derived digit equal to it, so for i in [0, count)
// neither an event nor a state change follows. With spacing 1, i = 9 gives y = -7, and 2 + 7 is 9
// again.
void RollObject::SetIndex(int i) {
    index = i;
    const engine::Vector3 p(0.0f, -spacing * static_cast<float>(i - 2), 0.0f);
    moveToPosi = p;
    if (digiParent) digiParent->SetLocalPosition(p);
    WrapStep();
}

void RollObject::OnUpdate() {
    if (!digiParent) return;
    // The upper limit of 1 keeps a long frame from carrying the reel past its target.
    const float f = std::clamp(engine::Time::deltaTime() * 10.0f, 0.0f, 1.0f);
    digiParent->SetLocalPosition(engine::Vector3::Lerp(digiParent->localPosition(), moveToPosi, f));
    // fmod by zero gives NaN, hence the size check. The result keeps the sign of y: -7 with size 3
    // gives -1.
    if (bg && bgReSetSize != 0)
        bg->SetLocalPosition(
            {0.0f, std::fmod(digiParent->localPosition().y, static_cast<float>(bgReSetSize)), 0.05f});
    WrapStep();
}

// Reads the target and not the reel's current place, so the selection changes while the reel is
// still gliding. The caller must rule out zero spacing and an empty list first.
int RollObject::SelectedFromTarget() const {
    float q = 2.0f - moveToPosi.y / spacing;
    // The quotient of two floats that stand for a whole number of steps can
    // land just below it; snap it so the truncation keeps that digit.
    const float nearest = std::nearbyint(q);
    if (std::fabs(q - nearest) < 1e-4f) q = nearest;
    return VyrMath::RepeatIndex(static_cast<int>(std::trunc(q)), static_cast<int>(digiList.size()));
}

void RollObject::WrapStep() {
    const int n = static_cast<int>(digiList.size());
    if (n == 0 || spacing == 0.0f) return;
    const float reelY = digiParent ? digiParent->localPosition().y : 0.0f;
    const float length = spacing * static_cast<float>(n);
    const float half = length / 2.0f;
    for (const engine::Ref<engine::Transform>& digit : digiList) {
        if (!digit) continue;
        engine::Vector3 p = digit->localPosition();
        // With 10 digits at spacing 1 and the reel at -7, digit 0 at -1 sits at -8, below -5, so
        // it moves up by 10 to 9. A call shifts a digit by one length at most.
        if (p.y + reelY < -half)
            p.y += length;
        else if (p.y + reelY > half)
            p.y -= length;
        else
            continue;
        digit->SetLocalPosition(p);
    }
    const int selected = SelectedFromTarget();
    if (selected == index) return;
    RollObjectEventType step;
    // The two ends are neighbours: with 10 digits, 0 to 9 counts as Last and 9 to 0 as Next,
    // although the numbers compare the other way.
    if (index == 0 && selected == n - 1)
        step = RollObjectEventType::Last;
    else if (selected == 0 && index == n - 1)
        step = RollObjectEventType::Next;
    else
        step = selected > index ? RollObjectEventType::Next : RollObjectEventType::Last;
    // Raised before index and rollObjectState change, so a handler that reads them sees the
    // previous digit. A move over several digits within one call still gives a single event.
    OnRollObjectEvent.Invoke(step);
    rollObjectState = selected == n - 1 ? RollObjectState::Max
                                        : (selected == 0 ? RollObjectState::Min : RollObjectState::Normal);
    index = selected;
}

// Nothing is reported here; the step event comes from the next WrapStep.
void RollObject::Next() { moveToPosi.y -= spacing; }

void RollObject::Last() { moveToPosi.y += spacing; }

void RollObject::OnEnd() {
    // Example with spacing 1: digit 5 has its target at -3, and a drag of 0.5 makes it -2.5, which
    // rounds to -2 and selects digit 4.
    if (spacing != 0.0f) moveToPosi.y = std::floor(moveToPosi.y / spacing + 0.5f) * spacing;
    WrapStep();
    // End follows the step event that the rounding may have caused, and is sent even when the
    // digit did not change.
    OnRollObjectEvent.Invoke(RollObjectEventType::End);
}

// Adds a free offset without rounding. OnEnd rounds only y, so an x or z offset stays in the
// target until SetIndex replaces it.
void RollObject::AddSize(const engine::Vector3& delta) { moveToPosi += delta; }

void RollObject::AddSize(engine::Vector2 delta) {
    moveToPosi.x += delta.x;
    moveToPosi.y += delta.y;
}

void RollObject::AddYSize(float delta) { moveToPosi.y += delta; }

}  // namespace VyrGame
