/*
 * Maps a component to its shared entity and passes playback, mixing, skin and sorting calls on to
 * it. Calls on a component look the entity up by instance id, creating it when absent, and do
 * nothing for a null component. Only Remove and Clear take entries out, destroying the entities as
 * they go. The data queries bypass the table and read the skeleton data directly, either from an
 * asset or from the component that holds one.
 */
#include "framework/skeleton/skeleton_anim_control.h"

#include <algorithm>

#include "engine/skeleton/skeleton_animator.h"
#include "framework/skeleton/sk_anim_ctl.h"

namespace VyrGame {

// The function-local static is built on the first call, so code running during static
// initialisation can use the table too. It is returned by reference because callers insert and
// erase through it.
std::unordered_map<int, std::shared_ptr<SkeletonEntity>>& SkeletonAnimControl::Table() {
    static std::unordered_map<int, std::shared_ptr<SkeletonEntity>> animCtlTable;
    return animCtlTable;
}

// Returns null only for a null component. An unsupported component still gets an entry, whose
// entity has no controller; keeping that entry is what stops each later call from building another
// entity and logging the error again. The table owns the result, so the raw pointer must not be
// kept across Remove or Clear.
SkeletonEntity* SkeletonAnimControl::GetOrCreateAnimCtl(engine::Component* component) {
    if (component == nullptr) return nullptr;
    auto& table = Table();
    auto it = table.find(component->instanceId());
    if (it == table.end()) it = table.emplace(component->instanceId(), std::make_shared<SkeletonEntity>(component)).first;
    return it->second.get();
}

bool SkeletonAnimControl::PlayAnimation(engine::Component* component, const std::string& animName, bool isLoop,
                                        BaseSkCtl::CompleteCallback complete) {
    SkeletonEntity* entity = GetOrCreateAnimCtl(component);
    if (entity == nullptr) return false;
    // An entity without a controller reports "" as its name, so playing "" on an unsupported
    // component stops here, while playing "walk" passes this test and stops at the next one. Both
    // give false.
    if (entity->AnimationName() == animName) return false;
    if (entity->Controller() == nullptr) return false;
    entity->PlayAnimation(animName, isLoop, std::move(complete));
    return true;
}

void SkeletonAnimControl::ReloadAnimation(engine::Component* component, std::shared_ptr<engine::SkeletonData> asset) {
    if (auto* e = GetOrCreateAnimCtl(component)) e->Reset(std::move(asset));
}
void SkeletonAnimControl::UpdateAnimationImmediately(engine::Component* component) {
    if (auto* e = GetOrCreateAnimCtl(component)) e->UpdateImmediately();
}
void SkeletonAnimControl::ClearTrack(engine::Component* component, int trackIndex) {
    if (auto* e = GetOrCreateAnimCtl(component)) e->ClearTrack(trackIndex);
}
void SkeletonAnimControl::ClearTracks(engine::Component* component) {
    if (auto* e = GetOrCreateAnimCtl(component)) e->ClearTracks();
}
float SkeletonAnimControl::GetDefaultMix(engine::Component* component) {
    auto* e = GetOrCreateAnimCtl(component);
    return e ? e->DefaultMix() : 0.0f;
}
void SkeletonAnimControl::SetDefaultMix(engine::Component* component, float duration) {
    if (auto* e = GetOrCreateAnimCtl(component)) e->SetDefaultMix(duration);
}
void SkeletonAnimControl::ChangeSkin(engine::Component* component, const std::string& skin) {
    if (auto* e = GetOrCreateAnimCtl(component)) e->ChangeSkin(skin);
}
void SkeletonAnimControl::SetMix(engine::Component* component, const std::string& fromName, const std::string& toName,
                                 float duration) {
    if (auto* e = GetOrCreateAnimCtl(component)) e->SetMix(fromName, toName, duration);
}

// Sorting exists only on SKAnimCtl, so the cast skips UI skeletons as well as entities without a
// controller. The entity is still created by the lookup.
void SkeletonAnimControl::UpdateAnimationSorting(engine::Component* component, const std::string& sortingLayer) {
    auto* e = GetOrCreateAnimCtl(component);
    if (auto* ctl = e ? dynamic_cast<SKAnimCtl*>(e->Controller()) : nullptr) ctl->UpdateSortingLayer(sortingLayer);
}

void SkeletonAnimControl::UpdateAnimationSorting(engine::Component* component, const std::string& sortingLayer,
                                                 int sortingOrder) {
    auto* e = GetOrCreateAnimCtl(component);
    if (auto* ctl = e ? dynamic_cast<SKAnimCtl*>(e->Controller()) : nullptr) {
        ctl->UpdateSortingLayer(sortingLayer);
        ctl->UpdateSortingOrder(sortingOrder);
    }
}

// Looks up without creating, so removing a component that was never used leaves the table
// untouched.
void SkeletonAnimControl::Remove(engine::Component* component) {
    if (component == nullptr) return;
    auto& table = Table();
    auto it = table.find(component->instanceId());
    if (it == table.end()) return;
    // This copy keeps the entity alive past the erase. The entry is gone before Destroy runs, so a
    // lookup made during Destroy would not find the dying entity.
    std::shared_ptr<SkeletonEntity> entity = it->second;
    table.erase(it);
    entity->Destroy();
}

void SkeletonAnimControl::Clear() {
    auto& table = Table();
    // Destroy runs while the table is being walked, so nothing it triggers may add or remove
    // entries.
    for (auto& [id, entity] : table) entity->Destroy();
    table.clear();
}

namespace {
// Gives null for a null component, for one that is not a SkeletonAnimator and for one without
// data. The component queries below rely on this instead of checking for null themselves.
std::shared_ptr<engine::SkeletonData> DataOf(engine::Component* component) {
    auto* animator = dynamic_cast<engine::SkeletonAnimator*>(component);
    return animator ? animator->dataAsset() : nullptr;
}
}  // namespace

bool SkeletonAnimControl::HasSkeletonAnimation(engine::Component* component, const std::string& name) {
    if (component == nullptr) return false;
    return HasSkeletonAnimation(DataOf(component), name);
}

bool SkeletonAnimControl::HasSkeletonAnimation(const std::shared_ptr<engine::SkeletonData>& asset,
                                               const std::string& name) {
    if (!asset || name.empty()) return false;
    return asset->FindAnimation(name) != nullptr;
}

std::optional<std::vector<std::string>> SkeletonAnimControl::GetSkeletonAnimations(
    const std::shared_ptr<engine::SkeletonData>& asset) {
    // nullopt means there is no data to ask, which callers can tell apart from data that holds an
    // empty list.
    if (!asset) return std::nullopt;
    return asset->AnimationNames();
}

std::optional<std::vector<std::string>> SkeletonAnimControl::GetSkeletonAnimations(engine::Component* component) {
    auto data = DataOf(component);
    if (!data) return std::nullopt;
    return GetSkeletonAnimations(data);
}

std::optional<std::vector<std::string>> SkeletonAnimControl::GetSkeletonSkinNames(
    const std::shared_ptr<engine::SkeletonData>& asset) {
    if (!asset) return std::nullopt;
    return asset->SkinNames();
}

std::optional<std::vector<std::string>> SkeletonAnimControl::GetSkeletonSkinNames(engine::Component* component) {
    auto data = DataOf(component);
    if (!data) return std::nullopt;
    return GetSkeletonSkinNames(data);
}

std::vector<const engine::EventTimeline*> SkeletonAnimControl::GetAnimationEvents(
    const std::shared_ptr<engine::SkeletonData>& asset, const std::string& animationName) {
    return GetAnimationEventTimeLines(asset, animationName);
}

// The pointers refer to timelines inside the asset, so the asset must outlive the list. A null
// asset or an unknown animation gives an empty list.
std::vector<const engine::EventTimeline*> SkeletonAnimControl::GetAnimationEventTimeLines(
    const std::shared_ptr<engine::SkeletonData>& asset, const std::string& animationName) {
    std::vector<const engine::EventTimeline*> list;
    const engine::AnimationData* anim = asset ? asset->FindAnimation(animationName) : nullptr;
    if (anim == nullptr) return list;
    for (const auto& timeline : anim->timelines) list.push_back(&timeline);
    return list;
}

// Collects matches timeline by timeline, in stored order within each. Events without a definition
// are skipped, and the pointers stay tied to the asset's lifetime.
std::vector<const engine::SkeletonEvent*> SkeletonAnimControl::GetEventDatas(
    const std::shared_ptr<engine::SkeletonData>& asset, const std::string& animation, const std::string& eventName) {
    std::vector<const engine::SkeletonEvent*> list;
    for (const engine::EventTimeline* timeline : GetAnimationEventTimeLines(asset, animation))
        for (const auto& ev : timeline->events)
            if (ev.data != nullptr && ev.data->name == eventName) list.push_back(&ev);
    return list;
}

}  // namespace VyrGame
