/*
 * Checks through a recording subclass which name and parameter each request hands to the load
 * hook.
 */
#include "framework/core/base_level_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace VyrGame {
namespace {

using Strings = std::vector<std::string>;

// Notes each request with its scene name and level parameter.
class ProbeLevelManager : public BaseLevelManager {
  public:
    Strings calls;

  protected:
    void OnLoadHandle(const std::string& sceneName, const engine::Any& levelParam) override {
        // A parameter that is not null is read as an int, so the tests must pass ints.
        calls.push_back("load " + sceneName + " " +
                        (levelParam.IsNull() ? std::string("none") : std::to_string(levelParam.Get<int>())));
    }
    void OnBackToMenu() override { calls.push_back("menu"); }
};

TEST(BaseLevelManagerTest, RestartAsksAgainForTheLastSceneWithTheNewParameter) {
    ProbeLevelManager level;
    level.RestartScene(engine::Any(1));  // nothing asked for yet: nothing
    EXPECT_TRUE(level.calls.empty());

    level.LoadScene("Level01", engine::Any(3));
    level.LoadScene("Level02");
    // The name comes from the last LoadScene, Level02, and the parameter from this call. The
    // restart after it passes none, which shows that the 5 is not kept.
    level.RestartScene(engine::Any(5));
    level.RestartScene();
    level.BackToMenu();
    EXPECT_EQ(level.calls, (Strings{"load Level01 3", "load Level02 none", "load Level02 5", "load Level02 none",
                                    "menu"}));
    EXPECT_EQ(level.SceneName(), "Level02");
}

}  // namespace
}  // namespace VyrGame
