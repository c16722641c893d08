#pragma once
// Base of the compliance layer's own components (the tweens). It splits the
// engine's creation and first-frame callbacks into an ordered pair each:
//   creation:           OnReadyAwake, then OnAwake;
//   before first frame: OnReadyStart, then isStarted becomes true, then OnStart.
// The enable, disable and destroy hooks are the engine's own (OnEnabled,
// OnDisabled, OnDestroyed); subclasses call the base hook first. The editor
// drawing hooks are kept for tools; nothing draws them in the game.

#include "engine/core/component.h"

class AntiBaseObject : public engine::Component {
  public:
    // True once the engine has destroyed the component.
    bool IsDestroyed() const { return removed() || destroyedHookRan_; }

    void DrawGizmos() { OnGizmosHandle(); }
    void DrawGizmosSelected() { OnGizmosSelectedHandle(); }

  protected:
    virtual void OnReadyAwake() {}
    virtual void OnAwake() {}
    virtual void OnReadyStart() {}
    virtual void OnStart() {}
    virtual void OnGizmosHandle() {}
    virtual void OnGizmosSelectedHandle() {}

    void OnCreate() final;
    void OnFirstFrame() final;
    void OnDestroyed() override;

    bool isStarted = false;

  private:
    bool destroyedHookRan_ = false;
};
