#pragma once
// The game's rules that grant achievements.
//   AchievementUnlockListener  process-wide (made by the launcher through
//       AchievementListeners): on every "OnMiniGameUnlock", in order,
//       (1) the four birds "L_p6_Use_Tower", "L_p11_Use_Octopus",
//       "L_p15_1_Game" and "L_p17_1_Game" all solved give the mark
//       "FindFourOfBirds" once, (2) "TheLiveOfMan" grants achievement "12",
//       (3) "TalkToTheMan" grants "16"; "DeerOnAutumn" records
//       "L_11_Autumn" as solved without posting; "GainNotTheBird" grants
//       "15".
//   UnlockAchievementListener  scene component: grants `achievementID` when
//       `requireMiniGame` is solved, and with `doOnStart` 0.3 s after its
//       first frame when the requirement ("None" or empty: none) holds.
//   NotTheBirdListener         scene component: counts "NotTheBird" posts
//       from its first frame; the third and every later one post
//       "GainNotTheBird".
// Granting does nothing for an achievement already unlocked.

#include <memory>
#include <string>

#include "framework/core/base_object.h"
#include "framework/core/event_center.h"

namespace Brinmor4 {

// Its handlers own it: it stays subscribed for the life of the event centre.
class AchievementUnlockListener : public std::enable_shared_from_this<AchievementUnlockListener> {
  public:
    void Init();
    static void UnlockAchievement(const std::string& id);

    // Makes the gameplay services' maker for the launcher.
    static void InstallForLauncher();

  private:
    void OnMiniGameUnlock(const engine::Any& id);
    void OnDeerOnAutumn();
    void OnGainNotTheBird();
    bool _listening = false;
};

class UnlockAchievementListener : public VyrGame::BaseObject {
  public:
    static constexpr float kStartDelaySeconds = 0.3f;

    std::string achievementID;
    bool doOnStart = false;
    std::string requireMiniGame;

    void TryDoExecute();
    void DoExecute();

  protected:
    void OnStart() override;
    void OnDestroyed() override;

  private:
    void OnMiniGameUnlock(const engine::Any& id);
    VyrGame::EventHandle<engine::Any> _onUnlock;
    bool _listening = false;
};

class NotTheBirdListener : public VyrGame::BaseObject {
  public:
    int counter = 0;

  protected:
    void OnStart() override;
    void OnDestroyed() override;

  private:
    void OnNotTheBird();
    VyrGame::EventHandle<> _onPost;
    bool _listening = false;
};

}  // namespace Brinmor4
