#pragma once
// RendererEvent: passes the engine's notices that the object's renderer
// became visible to a camera, or invisible to all, on to its handlers.
#include "engine/core/component.h"
#include "engine/core/delegate.h"
#include "engine/render/renderer.h"

namespace VyrGame {

using SimpleHandle = engine::Delegate<>;

class RendererEvent : public engine::Component, public engine::VisibilityHandler {
  public:
    engine::DelegateList<> On_BecameVisible;
    engine::DelegateList<> On_BecameInvisible;

    void OnBecameVisible() override {
        if (!On_BecameVisible.Empty()) On_BecameVisible.Invoke();
    }
    void OnBecameInvisible() override {
        if (!On_BecameInvisible.Empty()) On_BecameInvisible.Invoke();
    }
};

}  // namespace VyrGame
