#pragma once
// The game's flows, one stage of the program each:
//   FlowLogin          loads the stores; on success registers the save
//                      sections, gives control, applies volumes and language,
//                      then changes to the health advice (health mode) or the
//                      logo. A failed login stays here.
//   FlowAntiAddiction  "AntiAddictionScene" with the health-advice view.
//   FlowLogo           "LogoScene"; uncovers itself unless health mode.
//   FlowTitle          "TitleScene" with the title music and view.
//   FlowMenu           "MenuScene": menu music, "PlayFirstTime" "FALSE",
//                      control, "ClearPoolCache", the menu view.
//   FlowMainGame       the saved current level (else "Level_0") with the game
//                      view; the dialogue window opens at once.
//   FlowEnding         "Level_20" in round "1", else "Level_19".
// Every scene goes through Visitor::Level; RegisterGameFlows lists them by
// full name ("Brinmor4.FlowMenu") for the flow-change tree node.

#include <string>

#include "game/flow/flow.h"

namespace Brinmor4 {

class FlowLogin : public Flow {
  public:
    void OnEnter() override;
    bool IsComplete() const { return _complete; }

  protected:
    void OnUpdate() override;

  private:
    void LoginSuccess();
    void LoginFail(const std::string& reason);
    bool _complete = false;
};

class FlowAntiAddiction : public Flow {
  public:
    void OnEnter() override;
};

class FlowLogo : public Flow {
  public:
    void OnEnter() override;
    void OnLeave() override;
};

class FlowTitle : public Flow {
  public:
    void OnEnter() override;
    void OnLeave() override;
};

class FlowMenu : public Flow {
  public:
    void OnEnter() override;
    // Game time the menu music waits on the first return while the ending
    // music plays.
    static constexpr float kEndingMusicDelay = 5.0f;
};

class FlowMainGame : public Flow {
  public:
    static constexpr const char* DefaultFirstLevel = "Level_0";
    // A scene the login goes straight into (showcase scenes started from
    // the command line), played once in place of the saved level.
    static inline std::string startLevel;
    // "Showcase_*", "Scenery_*" (the scenery previews) and "Level_*" scenes
    // (not the two endings) start through the launcher and the login, then
    // play as a level with the game view: such a name becomes startLevel
    // and the first scene becomes the build list's first (the result).
    static std::string RouteFirstScene(const std::string& firstScene);
    void OnEnter() override;
};

class FlowEnding : public Flow {
  public:
    void OnEnter() override;
};

// Adds the flows to VyrGame::FlowTypeRegistry under "Brinmor4.<class>".
void RegisterGameFlows();

}  // namespace Brinmor4
