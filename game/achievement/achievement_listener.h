#pragma once
// The two achievement listeners that live for the whole process, made and
// initialised by the launcher (InstallProcessListeners).
//   AchievementListener        every unlock the achievement service reports
//                              plays "Normal_GainThing" at once and queues the
//                              row's banner in the pop-up. An id without a
//                              table row is logged and shows no banner.
//   the unlock rules           (AchievementUnlockListener, gameplay layer,
//                              which holds the minigame switchboard): the
//                              gameplay services install their maker in
//                              `makeUnlockRules`; without it an error is
//                              logged at launch.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/delegate.h"

namespace Brinmor4 {

class AchievementListener : public std::enable_shared_from_this<AchievementListener> {
  public:
    void Init();
    void OnAchievementUnlock(const std::string& id);
};

struct AchievementListeners {
    // Makes and initialises the unlock rules listener; the result is kept
    // for the process.
    static inline std::function<std::shared_ptr<void>()> makeUnlockRules;

    // Makes and initialises both listeners (once per launch; a later launch
    // replaces the earlier pair).
    static void InstallProcessListeners();

    static void Internal_Reset();

  private:
    static inline std::shared_ptr<AchievementListener> listener_;
    static inline std::shared_ptr<void> unlockRules_;
};

}  // namespace Brinmor4
