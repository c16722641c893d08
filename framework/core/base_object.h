#pragma once
// Base of most framework and game scene components. It splits the engine's
// creation and first-frame callbacks into an ordered pair of hooks each:
//   creation:           OnReadyAwake, then OnAwake;
//   before first frame: OnReadyStart, then isStarted becomes true, then OnStart.
// The enable, disable and destroy hooks are the engine's own (OnEnabled,
// OnDisabled, OnDestroyed), open to override; subclasses call the base hook
// first. The editor-drawing hooks are kept for tools; nothing draws them in
// the game. Every hook is empty here.

#include "engine/core/component.h"

namespace VyrGame {

class BaseObject : public engine::Component {
  public:
    BaseObject() = default;

    // True once the engine has destroyed the component.
    bool IsDestroyed() const { return removed() || destroyedHookRan_; }

    // Editor drawing entry points (run by tools only).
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

    // Set just before OnStart; widgets read it to act only once started.
    bool isStarted = false;

  private:
    bool destroyedHookRan_ = false;
};

// A component that initialises itself on its first frame (OnInitHandle after
// OnStart) and again on demand through Init().
class VyrModule : public BaseObject {
  public:
    void Init() { OnInitHandle(); }

  protected:
    void OnStart() override;
    virtual void OnInitHandle() {}
};

}  // namespace VyrGame
