/*
 * Turns game events into achievement grants and derived solved marks. One rule object made for the
 * launcher handles the fixed rules, and scene components add rules configured on their objects.
 * They meet in two places: NotTheBirdListener posts an event that the rule object turns into a
 * grant, and the grants go through one static method that filters repeats. That filter lets
 * handlers test their conditions again on later events without remembering what they have granted.
 */
#include "gameplay/scene/achievement_rules.h"

#include <memory>

#include "engine/reflect/type_registry.h"
#include "framework/core/visitor.h"
#include "framework_data/social/social_manager.h"
#include "game/achievement/achievement_listener.h"
#include "game/event_const.h"
#include "game/save/game_save_sections.h"
#include "game/utility/game_utility.h"
#include "gameplay/minigames/mini_game_manager.h"

namespace Brinmor4 {

using VyrGame::Visitor;

namespace {

// A missing minigame manager counts as unsolved, which holds a grant back.
bool IsSolved(const std::string& id) {
    auto minigames = Visitor::MiniGame();
    return minigames != nullptr && minigames->IsUnlock(id);
}

}  // namespace

void AchievementUnlockListener::Init() {
    // A second Init would otherwise subscribe the three handlers twice.
    if (_listening) return;
    // Needs an object already owned by a shared_ptr, so Init cannot be called from the constructor
    // or on a local object.
    auto self = shared_from_this();
    auto& center = Visitor::EventCenter();
    center.AddListener(EventConst::OnMiniGameUnlock,
                       VyrGame::EventHandle<engine::Any>(self, &AchievementUnlockListener::OnMiniGameUnlock));
    center.AddListener(EventConst::DeerOnAutumn, VyrGame::EventHandle<>(self, &AchievementUnlockListener::OnDeerOnAutumn));
    center.AddListener(EventConst::GainNotTheBird,
                       VyrGame::EventHandle<>(self, &AchievementUnlockListener::OnGainNotTheBird));
    _listening = true;
}

void AchievementUnlockListener::UnlockAchievement(const std::string& id) {
    auto& social = VyrGame::SocialManager::Instance();
    if (!social.IsAchievementUnlocked(id)) social.UnlockAchievement(id);
}

// The posted id is ignored and the solved state is read instead, so a mark set earlier is also
// honoured at the next unlock.
void AchievementUnlockListener::OnMiniGameUnlock(const engine::Any&) {
    auto minigames = Visitor::MiniGame();
    if (!minigames) return;
    // TryUnlock posts the same event, so this handler is entered again from within itself. The
    // leading test on the mark stops that inner call from unlocking it once more.
    if (!minigames->IsUnlock("FindFourOfBirds") && minigames->IsUnlock("L_p6_Use_Tower") &&
        minigames->IsUnlock("L_p11_Use_Octopus") && minigames->IsUnlock("L_p15_1_Game") &&
        minigames->IsUnlock("L_p17_1_Game")) {
        minigames->TryUnlock("FindFourOfBirds");
    }
    if (minigames->IsUnlock("TheLiveOfMan")) UnlockAchievement("12");
    if (minigames->IsUnlock("TalkToTheMan")) UnlockAchievement("16");
}

void AchievementUnlockListener::OnDeerOnAutumn() {
    MiniGameSaveData& section = MiniGameSaveData::Instance();
    // Written straight to the save section, so listeners for minigame unlocks hear nothing. An
    // UnlockAchievementListener requiring this id would notice it only in its start check.
    if (!section.IsUnlock("L_11_Autumn")) section.Unlock("L_11_Autumn");
}

void AchievementUnlockListener::OnGainNotTheBird() { UnlockAchievement("15"); }

void AchievementUnlockListener::InstallForLauncher() {
    // Only the maker is stored here; nothing is subscribed until it is called. The void pointer
    // shares ownership with the typed one, so the caller can keep the rules without knowing their
    // class.
    AchievementListeners::makeUnlockRules = [] {
        auto rules = std::make_shared<AchievementUnlockListener>();
        rules->Init();
        return std::static_pointer_cast<void>(rules);
    };
}

void UnlockAchievementListener::OnStart() {
    BaseObject::OnStart();
    _onUnlock = VyrGame::EventHandle<engine::Any>(this, &UnlockAchievementListener::OnMiniGameUnlock);
    Visitor::EventCenter().AddListener(EventConst::OnMiniGameUnlock, _onUnlock);
    _listening = true;
    // TryDoExecute is looked up by name, so the string must match the method registered at the end
    // of the file.
    if (doOnStart) CallLater("TryDoExecute", kStartDelaySeconds);
}

void UnlockAchievementListener::OnDestroyed() {
    // OnStart may never have run, in which case there is no handler to remove.
    if (_listening) Visitor::EventCenter().RemoveListener(EventConst::OnMiniGameUnlock, _onUnlock);
    _listening = false;
    BaseObject::OnDestroyed();
}

void UnlockAchievementListener::OnMiniGameUnlock(const engine::Any& id) {
    const auto* text = id.TryGet<std::string>();
    // Works whatever `doOnStart` says, and needs an exact match with a string payload.
    if (text != nullptr && *text == requireMiniGame) DoExecute();
}

void UnlockAchievementListener::TryDoExecute() {
    // "None" and the empty id are not valid game ids, so they skip the solved test and grant at
    // once. An unsolved "L_3_Game" returns here and is left to OnMiniGameUnlock.
    if (GameUtility::IsValidGameID(requireMiniGame) && !IsSolved(requireMiniGame)) return;
    DoExecute();
}

void UnlockAchievementListener::DoExecute() {
    if (achievementID.empty()) return;
    AchievementUnlockListener::UnlockAchievement(achievementID);
}

void NotTheBirdListener::OnStart() {
    BaseObject::OnStart();
    // The counter is a reflected field, so a value set on the object is discarded and counting
    // starts from zero.
    counter = 0;
    _onPost = VyrGame::EventHandle<>(this, &NotTheBirdListener::OnNotTheBird);
    Visitor::EventCenter().AddListener(EventConst::NotTheBird, _onPost);
    _listening = true;
}

void NotTheBirdListener::OnDestroyed() {
    if (_listening) Visitor::EventCenter().RemoveListener(EventConst::NotTheBird, _onPost);
    _listening = false;
    BaseObject::OnDestroyed();
}

void NotTheBirdListener::OnNotTheBird() {
    ++counter;
    // Counts 1 and 2 stay silent; 3, 4 and so on post each time, and UnlockAchievement absorbs the
    // repeats.
    if (counter > 2) Visitor::EventCenter().PostEvent(EventConst::GainNotTheBird);
}

}  // namespace Brinmor4

ENGINE_REFLECT(Brinmor4::UnlockAchievementListener, "Brinmor4.UnlockAchievementListener") {
    t.Base<VyrGame::BaseObject>();
    t.Field("achievementID", &Brinmor4::UnlockAchievementListener::achievementID);
    t.Field("doOnStart", &Brinmor4::UnlockAchievementListener::doOnStart);
    t.Field("requireMiniGame", &Brinmor4::UnlockAchievementListener::requireMiniGame);
    t.Method("TryDoExecute", &Brinmor4::UnlockAchievementListener::TryDoExecute);
}
ENGINE_REFLECT(Brinmor4::NotTheBirdListener, "Brinmor4.NotTheBirdListener") {
    t.Base<VyrGame::BaseObject>();
    t.Field("counter", &Brinmor4::NotTheBirdListener::counter);
}
