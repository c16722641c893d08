#pragma once
// Story animations: an AnimController decides when its scripted sequence
// runs, counts the runs in the story section ("Anim_Savedata": id -> count)
// and starts its behaviours' trees by a first-time rule.
//
// Check(): nothing while `requireMiniGameUnlock` (a minigame id; "None" for
// no requirement) is not solved; an invalid `animID` ("" or "None") is
// logged and runs nothing; otherwise it asks whether `animID` was
// counted before, counts one more run, and plays every behaviour in order:
//   FirstTimeOnly   only on the first counted check of the id ever,
//   ExceptFirstTime on every later one,
//   Always          every time.
// A controller checks at every "OnMiniGameUnlock" of its requirement (a
// repeated unlock checks again), and an AnimTreeListener checks its
// controllers before its first frame, so a sequence whose puzzle was solved
// on an earlier visit runs at the level's start.

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "framework/core/base_object.h"
#include "framework/core/event_center.h"

namespace engine::bt {
class TreeComponent;
}

namespace Brinmor4 {

struct AnimBehavior {
    enum class EPlayAnimCondition { FirstTimeOnly = 1, ExceptFirstTime = 2, Always = 3 };

    bool isFirstTime = false;
    EPlayAnimCondition condition = EPlayAnimCondition::Always;
    engine::Ref<engine::bt::TreeComponent> behaviorTree;

    // Runs the tree when the condition holds for isFirstTime.
    void Play();
    // Starts the tree, when there is one.
    void RunBehavior();
};

class AnimController : public VyrGame::BaseObject {
  public:
    std::string requireMiniGameUnlock = "None";
    std::string animID;
    std::vector<AnimBehavior> behaviors;

    void Check();

    // The story section's answers.
    static bool PlayedAnim(const std::string& animID);
    static int PlayCount(const std::string& animID);
    static void PlayAnim(const std::string& animID);

  protected:
    void OnAwake() override;
    void OnDestroyed() override;

  private:
    void OnUnlock(const engine::Any& id);
    VyrGame::EventHandle<engine::Any> _onUnlock;
};

class AnimTreeListener : public VyrGame::BaseObject {
  public:
    std::vector<engine::Ref<AnimController>> animCtrls;

  protected:
    void OnStart() override;
};

}  // namespace Brinmor4
