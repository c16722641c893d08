#pragma once
// Puzzles solved by using props on them:
//
//   MGPropCollection        a list of places, one prop each: a used prop pops
//                           into its place; solved when every place is filled.
//                           A place whose prop was used up anywhere counts as
//                           filled. Saved: "1"/"0" per place.
//   MGPropRecycleCollection slots that each take one right prop. A used prop
//                           goes to the slot nearest the tap (probed on the
//                           "PropUse" layer) and can be picked up again, which
//                           frees the slot (its use area returns 1 s later).
//                           Props "5" to "8" take the slot ids "55" to "58".
//                           Saved: each slot's id ("" when free); a saved array
//                           is repaired against the inventory before it is
//                           restored.

#include <string>
#include <vector>

#include "engine/core/any.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "framework/core/event_center.h"
#include "gameplay/minigames/mini_game.h"
#include "gameplay/props/prop.h"

namespace Brinmor4 {

struct PropCollectionItemInfo {
    engine::Ref<engine::SceneObject> prop;
    std::string propID;
    std::string unlocked = "0";
};

class MGPropCollection : public MiniGame {
  public:
    std::string audioID;
    std::vector<PropCollectionItemInfo> items;
    std::string SaveKey;

    bool CanUnlock() override;

  protected:
    void OnInit() override;
    void OnLeave() override;
    void OnEnabled() override;

  private:
    void OnUseProp(const engine::Any& args);
    void Subscribe();
    void Unsubscribe();
    void Store();
    VyrGame::EventHandle<engine::Any> _onUse;
    bool _initialized = false;
    bool _listening = false;
};

struct RecycleItemInfo {
    std::string propID;
    engine::Ref<engine::SceneObject> propUseArea;
    engine::Ref<engine::Transform> refPoint;
    std::string curProp;
};

struct RecycleTargetInfo {
    std::string originPropID;
    std::string propID;
    engine::Ref<Prop> prop;
};

class MGPropRecycleCollection : public MiniGame {
  public:
    std::string audioID;
    std::vector<RecycleItemInfo> items;
    std::vector<RecycleTargetInfo> targets;
    std::string SaveKey;

    bool CanUnlock() override;

    // The id a slot keeps for a used prop ("5".."8" become "55".."58").
    static std::string GetCurPropID(const std::string& used);
    // The repair of a saved array against the inventory (see above).
    static std::vector<std::string> FixData(std::vector<std::string> entries);

  protected:
    void OnInit() override;
    void OnLeave() override;
    void OnEnabled() override;

  private:
    void OnUseProp(const engine::Any& args);
    void OnPickUpProp(const engine::Any& id);
    void Subscribe();
    void Unsubscribe();
    void Store();
    void Restore(const std::string& content);
    std::size_t NearestSlot(const engine::Vector3& position) const;
    VyrGame::EventHandle<engine::Any> _onUse;
    VyrGame::EventHandle<engine::Any> _onPick;
    bool _initialized = false;
    bool _listening = false;
};

}  // namespace Brinmor4
