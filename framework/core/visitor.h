#pragma once
// The static service locator through which the framework and the game reach
// their long-lived services. Three kinds of entry:
//   - plain references the launcher fills in at start-up (none until set);
//   - services made on first use and kept for the rest of the process;
//   - pass-throughs to another class's own single instance.
//
// The framework knows nothing of the game beyond the game's service slots.
// The game's flow, dialogue, prop and minigame managers are made on first
// use through factories the game layers register once at start-up
// (Brinmor4::RegisterGameplayServices); reading such a slot before that logs
// an error and gives none.
//
// Later services (save stores and slots, user data, localization, the social
// platform, rich tags, focus navigation, the main-thread queue, the
// application centre, loaders, logic, views and windows, audio, cameras and
// layers, the level manager...) join here as they are built.

#include <functional>
#include <memory>

#include "framework/core/driver_manager.h"
#include "framework/core/event_center.h"
#include "framework/core/iflow_manager.h"
#include "framework/core/vyr_setting.h"

namespace Brinmor4 {
class PropManager;
class MiniGameManager;
class DialogueManager;
class GameController;
class FlowManager;
}  // namespace Brinmor4

namespace VyrGame {

// Makers of the game's services; an empty member leaves that slot's factory
// as it was.
struct GameServiceFactories {
    std::function<std::shared_ptr<IFlowManager>()> flow;
    std::function<std::shared_ptr<Brinmor4::DialogueManager>()> dialogue;
    std::function<std::shared_ptr<Brinmor4::PropManager>()> propMgr;
    std::function<std::shared_ptr<Brinmor4::MiniGameManager>()> miniGame;
};

class Visitor {
  public:
    Visitor() = delete;

    // --- plain references, written by the launcher ---
    static inline std::shared_ptr<Brinmor4::GameController> GameController;
    // True once a launcher has been created; never false again.
    static inline bool IsReady = false;

    // --- made on first use ---
    // The program-wide event table.
    static VyrGame::EventCenter& EventCenter();
    // The game's flow manager; none when the game has not registered it.
    static std::shared_ptr<IFlowManager> Flow();
    // Shuts the stored manager down first; none makes the next read create a
    // new one.
    static void SetFlow(std::shared_ptr<IFlowManager> flow);
    static std::shared_ptr<Brinmor4::PropManager> PropMgr();
    static std::shared_ptr<Brinmor4::MiniGameManager> MiniGame();
    static std::shared_ptr<Brinmor4::DialogueManager> Dialogue();

    // The project settings asset "VyrSetting", loaded once. While it is
    // missing every read tries again, logs "项目未设置VyrSetting" and gives a
    // settings object with the documented defaults.
    static VyrSetting& Settings();

    // --- pass-throughs ---
    // The per-frame driver (DriverManager::Instance()).
    static DriverManager* Driver() { return DriverManager::Instance(); }

    // Registers the game's service factories (see GameServiceFactories).
    static void SetGameServiceFactories(GameServiceFactories factories);

    // Forgets every stored service, the factories and the ready flag, and
    // resets the driver (tests).
    static void Internal_Reset();

  private:
    static inline std::unique_ptr<VyrGame::EventCenter> _eventCenter;
    static inline std::shared_ptr<IFlowManager> _flow;
    static inline std::shared_ptr<Brinmor4::PropManager> _propMgr;
    static inline std::shared_ptr<Brinmor4::MiniGameManager> _miniGame;
    static inline std::shared_ptr<Brinmor4::DialogueManager> _dialogueManager;
    static inline std::shared_ptr<VyrSetting> _setting;
    static inline GameServiceFactories factories_;
};

}  // namespace VyrGame
