/*
 * Hands out long-lived services from static slots, so callers need no instance and share one
 * object per service. A read of a game slot returns what is stored, or else runs the registered
 * factory and stores its result. Factories must therefore be registered through
 * SetGameServiceFactories before the first read. Other getters store nothing and ask their factory
 * or class again on each call. Settings and the scene camera are fetched on demand, and
 * Internal_Reset empties slots and factories together.
 */
#include "framework/core/visitor.h"

#include <string>

#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/res/resources.h"
#include "framework/ui/vyr_navigation_control.h"

namespace VyrGame {

namespace {

// Takes the slot by reference, so the object made here is the one later reads find. A factory must
// not read its own slot: it is still empty while the factory runs, so the factory would be called
// again.
template <class T>
std::shared_ptr<T> MakeGameService(std::shared_ptr<T>& slot,
                                   const std::function<std::shared_ptr<T>()>& factory, const char* name) {
    if (slot) return slot;
    // Checked only after the slot, so a service stored through a setter can be read even when no
    // factory was registered.
    if (!factory) {
        engine::Log::Error(std::string("Visitor.") + name + " read before the game registered its services");
        return nullptr;
    }
    // A factory that returns null leaves the slot empty, and the next read runs it again.
    slot = factory();
    return slot;
}

}  // namespace

VyrGame::EventCenter& Visitor::EventCenter() {
    // Needs no factory, so it works before the game has registered anything. The returned
    // reference stays valid until Internal_Reset destroys the centre.
    if (!_eventCenter) _eventCenter = std::make_unique<VyrGame::EventCenter>();
    return *_eventCenter;
}

std::shared_ptr<IFlowManager> Visitor::Flow() {
    return MakeGameService(_flow, factories_.flow, "Flow");
}

void Visitor::SetFlow(std::shared_ptr<IFlowManager> flow) {
    // Taken out first, so a shut-down hook that reads Flow sees no half state.
    std::shared_ptr<IFlowManager> previous = std::move(_flow);
    _flow.reset();
    // The local pointer keeps the old manager alive until its ShutDown has returned, even when the
    // slot was its last owner.
    if (previous) previous->ShutDown();
    _flow = std::move(flow);
}

std::shared_ptr<Brinmor4::PropManager> Visitor::PropMgr() {
    return MakeGameService(_propMgr, factories_.propMgr, "PropMgr");
}

std::shared_ptr<Brinmor4::MiniGameManager> Visitor::MiniGame() {
    return MakeGameService(_miniGame, factories_.miniGame, "MiniGame");
}

std::shared_ptr<Brinmor4::DialogueManager> Visitor::Dialogue() {
    return MakeGameService(_dialogueManager, factories_.dialogue, "Dialogue");
}

std::shared_ptr<SaveDataManager> Visitor::SaveData() {
    return MakeGameService(_saveData, factories_.saveData, "SaveData");
}

std::shared_ptr<VyrGame::UserData> Visitor::UserData() {
    return MakeGameService(_userData, factories_.userData, "UserData");
}

// Unlike SetFlow, this makes no call on the old service; it is just released, and lives on if
// others still hold it.
void Visitor::SetSaveData(std::shared_ptr<SaveDataManager> saveData) { _saveData = std::move(saveData); }

void Visitor::SetUserData(std::shared_ptr<VyrGame::UserData> userData) { _userData = std::move(userData); }

std::shared_ptr<SaveSlotManager> Visitor::SaveSlot() {
    return MakeGameService(_saveSlot, factories_.saveSlot, "SaveSlot");
}

void Visitor::SetSaveSlot(std::shared_ptr<SaveSlotManager> saveSlot) {
    _saveSlot = std::move(saveSlot);
}

std::shared_ptr<SocialManager> Visitor::Social() {
    if (!factories_.social) {
        engine::Log::Error("Visitor.Social read before the game registered its services");
        return nullptr;
    }
    return factories_.social();
}

VyrNavigationControl* Visitor::Navigation() {
    return VyrNavigationControl::Instance();
}

engine::Camera* Visitor::SceneCamera() {
    // A stored camera wins for as long as it exists, so a change of main camera is not noticed
    // until the stored one is cleared or destroyed.
    if (!_sceneCamera) _sceneCamera = engine::Ref<engine::Camera>(engine::Camera::main());
    return _sceneCamera.get();
}

void Visitor::SetSceneCamera(engine::Camera* camera) {
    _sceneCamera = engine::Ref<engine::Camera>(camera);
}

MainThreadManager* Visitor::MainThread() {
    if (!factories_.mainThread) {
        engine::Log::Error("Visitor.MainThread read before the game registered its services");
        return nullptr;
    }
    return factories_.mainThread();
}

LocalizationManager* Visitor::Localization() {
    if (!factories_.localization) {
        engine::Log::Error("Visitor.Localization read before the game registered its services");
        return nullptr;
    }
    return factories_.localization();
}

RichTagManager* Visitor::RichTag() {
    if (!factories_.richTag) {
        engine::Log::Error("Visitor.RichTag read before the game registered its services");
        return nullptr;
    }
    return factories_.richTag();
}

VyrSetting& Visitor::Settings() {
    if (!_setting) _setting = engine::Resources::Load<VyrSetting>("VyrSetting");
    if (!_setting) {
        engine::Log::Error("项目未设置VyrSetting");
        // Callers always get settings: the documented defaults stand in for
        // the missing asset (it is looked for again at the next read).
        static VyrSetting defaults;
        // Rewritten on each failed read, so changes a caller made to this shared object do not
        // carry over. A reference kept from such a read does not turn into the asset once that
        // loads; Settings has to be called again.
        defaults = VyrSetting::Defaults();
        return defaults;
    }
    return *_setting;
}

void Visitor::SetGameServiceFactories(GameServiceFactories factories) {
    // Each layer can register just its own makers, since empty members are skipped. A later maker
    // for the same slot replaces the earlier one, but a service already made stays stored.
    if (factories.flow) factories_.flow = std::move(factories.flow);
    if (factories.dialogue) factories_.dialogue = std::move(factories.dialogue);
    if (factories.propMgr) factories_.propMgr = std::move(factories.propMgr);
    if (factories.miniGame) factories_.miniGame = std::move(factories.miniGame);
    if (factories.saveData) factories_.saveData = std::move(factories.saveData);
    if (factories.userData) factories_.userData = std::move(factories.userData);
    if (factories.saveSlot) factories_.saveSlot = std::move(factories.saveSlot);
    if (factories.social) factories_.social = std::move(factories.social);
    if (factories.mainThread) factories_.mainThread = std::move(factories.mainThread);
    if (factories.localization) factories_.localization = std::move(factories.localization);
    if (factories.richTag) factories_.richTag = std::move(factories.richTag);
    if (factories.soundVolume) factories_.soundVolume = std::move(factories.soundVolume);
    if (factories.musicVolume) factories_.musicVolume = std::move(factories.musicVolume);
    if (factories.userDataEvents) factories_.userDataEvents = std::move(factories.userDataEvents);
}

float Visitor::SoundVolume() { return factories_.soundVolume ? factories_.soundVolume() : 1.0f; }
float Visitor::MusicVolume() { return factories_.musicVolume ? factories_.musicVolume() : 1.0f; }
EventDispatcher* Visitor::UserDataEvents() { return factories_.userDataEvents ? factories_.userDataEvents() : nullptr; }

void Visitor::Internal_Reset() {
    GameController.reset();
    IsReady = false;
    _eventCenter.reset();
    _flow.reset();
    _propMgr.reset();
    _miniGame.reset();
    _dialogueManager.reset();
    _saveData.reset();
    _userData.reset();
    _saveSlot.reset();
    LoginFlow.reset();
    // Screen services first: their showings and subscriptions refer to the
    // application centre, which goes last.
    Audio.reset();
    Back.reset();
    Level.reset();
    CameraFade.reset();
    Adaption.reset();
    Window.reset();
    View.reset();
    Logic.reset();
    Loader.reset();
    GameCenter.reset();
    TopCamera = nullptr;
    UICamera = nullptr;
    PopUiLayer = nullptr;
    TopPopUiLayer = nullptr;
    CanvasRect = nullptr;
    rootCanvas = nullptr;
    rootCamera = nullptr;
    _sceneCamera = nullptr;
    _setting.reset();
    factories_ = GameServiceFactories{};
    // These two hold their state in their own classes, so emptying the slots above does not reach
    // it.
    DriverManager::Internal_Reset();
    VyrNavigationControl::Internal_Reset();
}

}  // namespace VyrGame
