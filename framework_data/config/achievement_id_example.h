#pragma once
// A sample component showing an achievement-id field (marked in the editor
// with AchievementIdAttribute); nothing uses it.

#include <string>

#include "engine/core/component.h"

namespace VyrGame {

class AchievementIdExample : public engine::Component {
  public:
    std::string achievementId;
};

}  // namespace VyrGame
