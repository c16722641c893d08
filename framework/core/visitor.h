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

namespace engine {
class Camera;
class Canvas;
class RectTransform;
class Transform;
}  // namespace engine

namespace Brinmor4 {
class PropManager;
class MiniGameManager;
class DialogueManager;
class GameController;
class FlowManager;
}  // namespace Brinmor4

namespace VyrGame {

class SaveDataManager;
class UserData;
class SaveSlotManager;
class SocialManager;
class MainThreadManager;
class BaseLoginFlow;
class LocalizationManager;
class RichTagManager;

// Services of the framework runtime (launcher, loaders, logic, screens).
class GameCenter;
class BaseLoaderEngine;
class LogicManager;
class ViewManager;
class WindowManager;
class BaseLevelManager;
class BaseBackManager;
class AdaptionModule;
class CameraFade;
class VyrNavigationControl;
class AudioSystem;
class EventDispatcher;

// Makers of the game's services; an empty member leaves that slot's factory
// as it was.
struct GameServiceFactories {
    std::function<std::shared_ptr<IFlowManager>()> flow;
    std::function<std::shared_ptr<Brinmor4::DialogueManager>()> dialogue;
    std::function<std::shared_ptr<Brinmor4::PropManager>()> propMgr;
    std::function<std::shared_ptr<Brinmor4::MiniGameManager>()> miniGame;
    // Services of framework_data (VyrGame::RegisterSaveServices).
    std::function<std::shared_ptr<SaveDataManager>()> saveData;
    std::function<std::shared_ptr<UserData>()> userData;
    std::function<std::shared_ptr<SaveSlotManager>()> saveSlot;
    // Hands out SocialManager's own single instance.
    std::function<std::shared_ptr<SocialManager>()> social;
    // Hands out MainThreadManager::Instance() (VyrGame::RegisterUtilServices).
    std::function<MainThreadManager*()> mainThread;
    // Hand out LocalizationManager::Instance() and RichTagManager::Instance()
    // (VyrGame::RegisterLocalizationServices).
    std::function<LocalizationManager*()> localization;
    std::function<RichTagManager*()> richTag;
    // The user's sound and music volumes and the dispatcher of their change
    // events (UserData), for the audio services.
    std::function<float()> soundVolume;
    std::function<float()> musicVolume;
    std::function<EventDispatcher*()> userDataEvents;
};

class Visitor {
  public:
    Visitor() = delete;

    // --- plain references, written by the launcher ---
    static inline std::shared_ptr<Brinmor4::GameController> GameController;
    // True once a launcher has been created; never false again.
    static inline bool IsReady = false;
    // The current login flow (LoginFlow::SmartLoginFlow(),
    // framework_data/login/login_flow.h).
    static inline std::shared_ptr<BaseLoginFlow> LoginFlow;

    // The launcher's services (framework/core/base_frame_work.h), in the
    // order a launcher registers them.
    static inline std::shared_ptr<VyrGame::GameCenter> GameCenter;
    static inline std::shared_ptr<BaseLoaderEngine> Loader;
    static inline std::shared_ptr<LogicManager> Logic;
    static inline std::shared_ptr<ViewManager> View;
    static inline std::shared_ptr<WindowManager> Window;
    static inline engine::Ref<engine::Camera> TopCamera;
    static inline engine::Ref<engine::Camera> UICamera;
    static inline std::shared_ptr<AdaptionModule> Adaption;
    static inline std::shared_ptr<BaseLevelManager> Level;
    static inline std::shared_ptr<BaseBackManager> Back;
    static inline std::shared_ptr<VyrGame::CameraFade> CameraFade;
    // The audio service (framework/audio/audio_system.h).
    static inline std::shared_ptr<AudioSystem> Audio;
    // The launcher's view and top layers (parents of pop-ups and click
    // effects), the root canvas's rectangle, the root canvas and camera.
    static inline engine::Ref<engine::Transform> PopUiLayer;
    static inline engine::Ref<engine::Transform> TopPopUiLayer;
    static inline engine::Ref<engine::RectTransform> CanvasRect;
    static inline engine::Ref<engine::Canvas> rootCanvas;
    static inline engine::Ref<engine::Camera> rootCamera;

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
    // The save stores by role (framework_data/save/save_data_manager.h).
    static std::shared_ptr<SaveDataManager> SaveData();
    // Replaces the save service; none makes the next read create a new one.
    static void SetSaveData(std::shared_ptr<SaveDataManager> saveData);
    // The user's language and volumes (framework_data/save/user_data.h).
    static std::shared_ptr<VyrGame::UserData> UserData();
    // Replaces the user settings; none makes the next read create new ones.
    static void SetUserData(std::shared_ptr<VyrGame::UserData> userData);
    // The named save slots (framework_data/save/save_slot_manager.h).
    static std::shared_ptr<SaveSlotManager> SaveSlot();
    static void SetSaveSlot(std::shared_ptr<SaveSlotManager> saveSlot);

    // --- pass-throughs (continued) ---
    // The achievement service, SocialManager's single instance
    // (framework_data/social/social_manager.h).
    static std::shared_ptr<SocialManager> Social();
    // The main-thread queue, MainThreadManager::Instance()
    // (framework_data/util/main_thread_manager.h); none before the data
    // layer has registered it.
    static MainThreadManager* MainThread();
    // The localization manager and the rich-tag conversion, their classes'
    // single instances (framework_data/localization/); none before the data
    // layer has registered them.
    static LocalizationManager* Localization();
    static RichTagManager* RichTag();
    // The user's volumes (1 while the data layer has not registered them)
    // and the dispatcher of "SOUND_VOLUME_CHANGED" and "MUSIC_VOLUME_CHANGED"
    // (none then).
    static float SoundVolume();
    static float MusicVolume();
    static EventDispatcher* UserDataEvents();

    // The project settings asset "VyrSetting", loaded once. While it is
    // missing every read tries again, logs "项目未设置VyrSetting" and gives a
    // settings object with the documented defaults.
    static VyrSetting& Settings();

    // The stored scene camera; while none is stored (or it was destroyed),
    // the current main camera is stored and returned.
    static engine::Camera* SceneCamera();
    static void SetSceneCamera(engine::Camera* camera);

    // --- pass-throughs ---
    // The per-frame driver (DriverManager::Instance()).
    static DriverManager* Driver() { return DriverManager::Instance(); }
    // The focus controller (VyrNavigationControl::Instance(),
    // framework/ui/vyr_navigation_control.h).
    static VyrNavigationControl* Navigation();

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
    static inline std::shared_ptr<SaveDataManager> _saveData;
    static inline std::shared_ptr<VyrGame::UserData> _userData;
    static inline std::shared_ptr<SaveSlotManager> _saveSlot;
    static inline std::shared_ptr<VyrSetting> _setting;
    static inline engine::Ref<engine::Camera> _sceneCamera;
    static inline GameServiceFactories factories_;
};

}  // namespace VyrGame
