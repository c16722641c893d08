/*
 * Hands the service locator a set of factory lambdas; no service is built here, since each body
 * runs when its factory is called.
 */
#include "framework_data/save/save_services.h"

#include <memory>

#include "framework/core/visitor.h"
#include "framework_data/save/save_data_manager.h"
#include "framework_data/save/save_slot_manager.h"
#include "framework_data/save/user_data.h"
#include "framework_data/social/social_manager.h"

namespace VyrGame {

void RegisterSaveServices() {
    GameServiceFactories factories;
    factories.saveData = [] { return std::make_shared<SaveDataManager>(); };
    factories.userData = [] { return std::make_shared<UserData>(); };
    // The slots and the achievement service.
    factories.saveSlot = [] { return std::make_shared<SaveSlotManager>(); };
    // Hands on SocialManager's own shared instance instead of constructing one here.
    factories.social = [] { return SocialManager::SharedInstance(); };
    // The volumes the audio services follow.
    factories.soundVolume = [] { return Visitor::UserData()->SoundVolume(); };
    factories.musicVolume = [] { return Visitor::UserData()->MusicVolume(); };
    // The raw pointer owns nothing: it stays valid only while something holds the UserData object.
    factories.userDataEvents = []() -> EventDispatcher* { return Visitor::UserData().get(); };
    Visitor::SetGameServiceFactories(std::move(factories));
}

}  // namespace VyrGame
