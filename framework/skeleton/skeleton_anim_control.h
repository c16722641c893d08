#pragma once
// SkeletonAnimControl: the static entry point through which framework
// components play skeletal animations naming only the skeleton component.
// It keeps one SkeletonEntity per component (by identity) in a process-wide
// table, made on first use, kept until Remove or Clear (also after the
// component is destroyed), and forwards to the entity's controller.
//
// PlayAnimation(component, name, loop[, complete]): false for no component;
// false, doing nothing (no restart, loop flag unchanged, `complete`
// dropped) when track 0's current animation already has exactly that name;
// else the controller plays it on track 0 with `complete` as the track's
// completion callback, and the result is true. Playing "" clears the current
// name, so the next play of any name starts.
//
// The data queries answer editor tools: names in data order, an animation's
// event timelines, and its keyed events of one definition.

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/skeleton/skeleton_data.h"
#include "framework/skeleton/skeleton_entity.h"

namespace VyrGame {

class SkeletonAnimControl {
  public:
    static SkeletonEntity* GetOrCreateAnimCtl(engine::Component* component);
    static bool PlayAnimation(engine::Component* component, const std::string& animName, bool isLoop,
                              BaseSkCtl::CompleteCallback complete = {});
    static void ReloadAnimation(engine::Component* component, std::shared_ptr<engine::SkeletonData> asset = nullptr);
    static void UpdateAnimationImmediately(engine::Component* component);
    static void ClearTrack(engine::Component* component, int trackIndex);
    static void ClearTracks(engine::Component* component);
    static float GetDefaultMix(engine::Component* component);
    static void SetDefaultMix(engine::Component* component, float duration);
    static void ChangeSkin(engine::Component* component, const std::string& skin);
    static void SetMix(engine::Component* component, const std::string& fromName, const std::string& toName,
                       float duration);
    static void UpdateAnimationSorting(engine::Component* component, const std::string& sortingLayer);
    static void UpdateAnimationSorting(engine::Component* component, const std::string& sortingLayer,
                                       int sortingOrder);
    static void Remove(engine::Component* component);
    static void Clear();
    static std::size_t Count() { return Table().size(); }

    static bool HasSkeletonAnimation(engine::Component* component, const std::string& name);
    static bool HasSkeletonAnimation(const std::shared_ptr<engine::SkeletonData>& asset, const std::string& name);
    static std::optional<std::vector<std::string>> GetSkeletonAnimations(
        const std::shared_ptr<engine::SkeletonData>& asset);
    static std::optional<std::vector<std::string>> GetSkeletonAnimations(engine::Component* component);
    static std::optional<std::vector<std::string>> GetSkeletonSkinNames(
        const std::shared_ptr<engine::SkeletonData>& asset);
    static std::optional<std::vector<std::string>> GetSkeletonSkinNames(engine::Component* component);
    static std::vector<const engine::EventTimeline*> GetAnimationEvents(
        const std::shared_ptr<engine::SkeletonData>& asset, const std::string& animationName);
    static std::vector<const engine::EventTimeline*> GetAnimationEventTimeLines(
        const std::shared_ptr<engine::SkeletonData>& asset, const std::string& animationName);
    static std::vector<const engine::SkeletonEvent*> GetEventDatas(const std::shared_ptr<engine::SkeletonData>& asset,
                                                                   const std::string& animation,
                                                                   const std::string& eventName);

  private:
    // Keyed by the component's instance id, which is never reused, so a
    // stale entry cannot be mistaken for a new component at the same address.
    static std::unordered_map<int, std::shared_ptr<SkeletonEntity>>& Table();
};

}  // namespace VyrGame
