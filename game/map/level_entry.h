#pragma once
// Scene components of level entry.
//   LevelMapObject              before its first frame enters `levelName`
//                               (LevelMapManager::EnterLevel). Every level
//                               scene holds one; the endings do not.
//   FirstTimeEnterLevelTrigger  from its creation until it is destroyed,
//                               turns its `triggers` on whenever an entry is
//                               announced as a first entry. `levelName` is
//                               kept for the scene data; in play the only
//                               entry announced in a scene is its own.
//   AutoUnlockLevel             before its first frame enters every level not
//                               reached yet (LevelMapManager::UnlockAllLevels).

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "framework/core/base_object.h"
#include "framework/core/event_center.h"
#include "framework/trigger/trigger_object.h"

namespace Brinmor4 {

class LevelMapObject : public VyrGame::BaseObject {
  public:
    std::string levelName;

  protected:
    void OnStart() override;
};

class FirstTimeEnterLevelTrigger : public VyrGame::TriggerObject {
  public:
    std::string levelName;
    std::vector<engine::Ref<VyrGame::TriggerObject>> triggers;

  protected:
    void OnAwake() override;
    void OnDestroyed() override;

  private:
    void OnEnterLevel(const engine::Any& payload);
    VyrGame::EventHandle<engine::Any> _onEnter;
    bool _listening = false;
};

class AutoUnlockLevel : public VyrGame::BaseObject {
  protected:
    void OnStart() override;
};

}  // namespace Brinmor4
