/*
 * Applies colour, alpha and sorting to a set of renderers and sums up their bounds and visibility.
 * OnAwake fills the list unless it already has entries, and the other methods walk it, skipping
 * references that are empty. Colour access goes through the static GetColor and SetColour, which
 * hide whether the colour lives on a sprite or on a skeleton.
 */
#include "framework/ui/vyr_renderer_group.h"

#include "engine/reflect/type_registry.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_component.h"

ENGINE_REFLECT(VyrGame::VyrRendererGroup, "VyrGame.VyrRendererGroup") {
    using G = VyrGame::VyrRendererGroup;
    t.Base<VyrGame::BaseObject>();
    t.Field("rendererList", &G::rendererList);
    t.Field("colour", &G::colour);
    t.Field("updateColour", &G::updateColour);
    t.Method("SetAlpha", &G::SetAlpha);
    t.Method("SetSortingOrder", &G::SetSortingOrder);
}

namespace VyrGame {
namespace {

// The skeleton of the world skeleton component beside a renderer, if any.
engine::Skeleton* SkeletonBeside(const engine::Renderer* renderer) {
    if (renderer == nullptr) return nullptr;
    auto* component = renderer->GetComponent<engine::SkeletonComponent>();
    // A component can be present without a skeleton; callers then treat the renderer as having
    // none.
    return component ? component->skeleton() : nullptr;
}

}  // namespace

void VyrRendererGroup::OnAwake() {
    BaseObject::OnAwake();
    if (!rendererList.empty()) return;
    for (engine::Renderer* renderer : GetComponentsInChildren<engine::Renderer>(false))
        rendererList.emplace_back(renderer);
}

engine::Color VyrRendererGroup::GetColor(const engine::Renderer* renderer) {
    if (const auto* sprite = dynamic_cast<const engine::SpriteRenderer*>(renderer)) return sprite->color();
    if (const engine::Skeleton* skeleton = SkeletonBeside(renderer)) return skeleton->color;
    // Null also ends here: both lookups above yield nothing for it.
    return engine::Color::white();
}

void VyrRendererGroup::SetColour(engine::Renderer* renderer, const engine::Color& colour) {
    if (auto* sprite = dynamic_cast<engine::SpriteRenderer*>(renderer)) sprite->SetColor(colour);
    // Not an else: with a sprite and a skeleton on one object both are written, while GetColor
    // reads the sprite only. SetAlpha then gives the skeleton the sprite's RGB as well.
    if (engine::Skeleton* skeleton = SkeletonBeside(renderer)) skeleton->color = colour;
}

void VyrRendererGroup::SetAlpha(float alpha) {
    for (const auto& renderer : rendererList) {
        if (!renderer) continue;
        engine::Color c = GetColor(renderer.get());
        c.a = alpha;
        SetColour(renderer.get(), c);
    }
}

float VyrRendererGroup::Alpha() const {
    if (rendererList.empty()) return 0.0f;
    // A missing first renderer reads as white, so the result is 1 here, not the 0 of an empty
    // list.
    return GetColor(rendererList.front().get()).a;
}

void VyrRendererGroup::SetColour(const engine::Color& c) {
    for (const auto& renderer : rendererList)
        if (renderer) SetColour(renderer.get(), c);
}

void VyrRendererGroup::SetSortingLayer(const std::string& sortingLayer) {
    for (const auto& renderer : rendererList)
        if (renderer) renderer->SetSortingLayerName(sortingLayer);
}

void VyrRendererGroup::SetSortingOrder(int sortingOrder) {
    for (const auto& renderer : rendererList)
        if (renderer) renderer->SetSortingOrder(sortingOrder);
}

engine::Bounds VyrRendererGroup::RenderBound() const {
    if (rendererList.empty() || !rendererList.front()) return engine::Bounds();
    // Seeded from a real renderer, because growing default bounds would also take in the point
    // where those sit.
    engine::Bounds bounds = rendererList.front()->bounds();
    for (std::size_t i = 1; i < rendererList.size(); ++i)
        if (rendererList[i]) bounds.Encapsulate(rendererList[i]->bounds());
    return bounds;
}

bool VyrRendererGroup::IsVisible() const {
    if (rendererList.empty()) return true;
    for (const auto& renderer : rendererList)
        if (renderer && renderer->isVisible()) return true;
    // A list whose references are all empty ends here as not visible, unlike an empty list.
    return false;
}

}  // namespace VyrGame
