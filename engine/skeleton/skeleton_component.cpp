/*
 * Keeps a chosen animation name and loop flag across rebuilds and plays them on track 0. A name
 * set before a state exists is only stored, and OnRebuilt starts it later.
 */
#include "engine/skeleton/skeleton_component.h"

#include "engine/reflect/type_registry.h"

ENGINE_REFLECT(engine::SkeletonComponent, "engine.SkeletonComponent") {
    t.Base<engine::SkeletonAnimator>();
    t.Property("animationName", &engine::SkeletonComponent::animationName,
               &engine::SkeletonComponent::SetAnimationName);
    t.Property("loop", &engine::SkeletonComponent::loop, &engine::SkeletonComponent::SetLoop);
}

namespace engine {

void SkeletonComponent::SetAnimationName(const std::string& name) {
    AnimationState* s = state();
    if (s == nullptr) {
        animationName_ = name;
        return;
    }
    auto current = s->GetCurrent(0);
    // A finished entry stays current, so setting its name again does not replay it. A changed loop
    // flag does restart it.
    if (!name.empty() && current && current->animationName() == name && current->loop() == loop_) return;
    animationName_ = name;
    if (name.empty()) {
        s->ClearTrack(0);
        return;
    }
    s->SetAnimation(0, name, loop_);
}

void SkeletonComponent::OnRebuilt() {
    if (!animationName_.empty() && state()) state()->SetAnimation(0, animationName_, loop_);
}

void SkeletonComponent::Reinitialize() {
    SkeletonAnimator::Reinitialize();
    // Iterates over a copy, so a listener may add or remove listeners during the call. They are
    // told even when no data asset was found.
    const auto listeners = rebuild_;
    for (const auto& [id, fn] : listeners) fn(*this);
}

int SkeletonComponent::AddRebuildListener(std::function<void(SkeletonComponent&)> fn) {
    const int id = nextListener_++;
    rebuild_.emplace_back(id, std::move(fn));
    return id;
}

void SkeletonComponent::RemoveRebuildListener(int id) {
    std::erase_if(rebuild_, [id](const auto& p) { return p.first == id; });
}

}  // namespace engine
