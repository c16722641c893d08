#pragma once
// Treats the world renderers below an object as one for colour, opacity,
// sorting and bounds. The list is collected once, at creation, from the
// object and its active children when it was not filled in the scene data;
// renderers added later are not picked up. A renderer's colour is a sprite
// renderer's colour, else the skeleton colour of a world skeleton on the
// renderer's object (its mesh renderer), else white. Writing a colour sets
// both the sprite's and that skeleton's.

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/render/renderer.h"
#include "framework/core/base_object.h"

namespace VyrGame {

class VyrRendererGroup : public BaseObject {
  public:
    std::vector<engine::Ref<engine::Renderer>> rendererList;
    // Editor values; no code reads them.
    engine::Color colour = engine::Color::white();
    bool updateColour = false;

    // Each renderer keeps its colour with the alpha replaced.
    void SetAlpha(float alpha);
    // The first renderer's alpha; 0 for an empty group.
    float Alpha() const;
    void SetColour(const engine::Color& colour);
    static void SetColour(engine::Renderer* renderer, const engine::Color& colour);
    static engine::Color GetColor(const engine::Renderer* renderer);
    void SetSortingLayer(const std::string& sortingLayer);
    void SetSortingOrder(int sortingOrder);
    // The first renderer's bounds grown over the others; empty bounds when
    // the list is empty or starts with a missing renderer.
    engine::Bounds RenderBound() const;
    // True for an empty group, else when any renderer is seen by a camera.
    bool IsVisible() const;

  protected:
    void OnAwake() override;
};

}  // namespace VyrGame
