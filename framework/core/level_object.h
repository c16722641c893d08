#pragma once
// A small scene marker: when created it hides its editor placeholder
// `fakeObj`. The static waiting scene name is only ever cleared.

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace VyrGame {

class LevelObject : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> fakeObj;

    // Does nothing (kept for the launchers that call it).
    static void ReloadLevel() {}
    static void CleanWaitingSceneName() { waitingSceneName.clear(); }
    static const std::string& WaitingSceneName() { return waitingSceneName; }

  protected:
    void OnCreate() override;
    void OnFirstFrame() override {}

  private:
    static inline std::string waitingSceneName;
};

}  // namespace VyrGame
