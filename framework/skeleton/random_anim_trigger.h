#pragma once
// RandomAnimTrigger: turning on runs onHandles and plays one animation of
// `animations`, drawn uniformly with the engine's random generator, with
// onFinishHandles as its completion. Track 0's name is cleared first, so
// the drawn animation restarts even when it is the one played last. An
// empty list plays nothing. Turning off has no effect of its own.

#include <string>
#include <vector>

#include "engine/reflect/callback_list.h"
#include "framework/skeleton/sk_base_trigger.h"

namespace VyrGame {

class RandomAnimTrigger : public SKBaseTrigger {
  public:
    std::vector<std::string> animations;
    bool isLoop = false;
    engine::CallbackList<> onHandles;
    engine::CallbackList<> onFinishHandles;

    void TurnOnHandle() override;
};

}  // namespace VyrGame
