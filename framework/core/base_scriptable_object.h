#pragma once
// Base of settings assets that want the same split hooks as BaseObject:
//   creation (the fields are read):  OnReadyAwake, then OnAwake;
//   the asset becomes usable:        OnEnableHandle;
//   the asset is released:           OnDisableHandle, then OnDestroyHandle.
// A settings asset has no first frame, so OnReadyStart and OnStart never run
// and isStarted stays false. The editor hooks are kept for tools. Every hook
// is empty here. Derived records register with
//     t.Base<VyrGame::BaseScriptableObject>();

#include <string>

#include "engine/res/settings_hooks.h"

namespace VyrGame {

class BaseScriptableObject : public engine::SettingsHooks {
  public:
    // Editor description.
    std::string desc;

    // Editor drawing entry point (run by tools only).
    void GizmosHandle() { OnGizmosHandle(); }
    bool IsStarted() const { return isStarted; }

  protected:
    virtual void OnReadyAwake() {}
    virtual void OnAwake() {}
    virtual void OnReadyStart() {}
    virtual void OnStart() {}
    virtual void OnEnableHandle() {}
    virtual void OnDisableHandle() {}
    virtual void OnDestroyHandle() {}
    virtual void OnGizmosHandle() {}
    virtual void OnValidateHandle() {}

    bool isStarted = false;

  private:
    void OnSettingsCreate() final {
        OnReadyAwake();
        OnAwake();
    }
    void OnSettingsEnable() final { OnEnableHandle(); }
    void OnSettingsDisable() final { OnDisableHandle(); }
    void OnSettingsDestroy() final { OnDestroyHandle(); }
};

}  // namespace VyrGame
