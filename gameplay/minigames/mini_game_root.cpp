/*
 * Opens and closes a puzzle's popup and takes its entry object away once the puzzle is solved. A
 * tap on an entry leads to the root's Show, while a background tap or the unlock event leads to
 * Hide, which deactivates the popup after a delay. Root and entry listen to the same global event
 * and compare its id with the puzzle the root found in OnAwake, so that lookup has to come before
 * an entry's OnStart.
 */
#include "gameplay/minigames/mini_game_root.h"

#include "engine/core/guarded.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_registry.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "framework/core/visitor.h"
#include "game/audio_const.h"
#include "game/event_const.h"
#include "game/utility/delay_utility.h"
#include "gameplay/minigames/mini_game_manager.h"
#include "gameplay/utility/play_sound.h"

namespace Brinmor4 {

using VyrGame::Visitor;

namespace {
// The event carries its id as an Any. A value that is not a std::string becomes an empty id, which
// cannot match a puzzle that has one.
std::string IdOf(const engine::Any& id) {
    const std::string* text = id.TryGet<std::string>();
    return text ? *text : std::string();
}
}  // namespace

void MiniGameRoot::OnAwake() {
    BaseObject::OnAwake();
    // Without a child "Game" miniGame stays empty, and then OnStart adds no unlock listener.
    if (engine::Transform* game = transform().Find("Game"))
        miniGame = engine::Ref<MiniGame>(game->sceneObject().GetComponentInChildren<MiniGame>(true));
    if (hideOnAwake) sceneObject().SetActive(false);
}

void MiniGameRoot::OnStart() {
    BaseObject::OnStart();
    if (Clickable* bg = background.get()) {
        // Kept as a member so that OnDestroyed can remove the very delegate that was added.
        _onBackground = engine::Delegate<engine::PointerEventData>(this, &MiniGameRoot::OnBackground);
        bg->OnClickEvent.Add(_onBackground);
        _listening = true;
    }
    if (hideOnGameUnlock && miniGame) {
        _onUnlock = VyrGame::EventHandle<engine::Any>(this, &MiniGameRoot::OnUnlock);
        Visitor::EventCenter().AddListener(EventConst::OnMiniGameUnlock, _onUnlock);
        _unlockListening = true;
    }
}

void MiniGameRoot::OnDestroyed() {
    BaseObject::OnDestroyed();
    // The flags record what OnStart really added; the background may also be gone by now, so it is
    // fetched again.
    if (_listening)
        if (Clickable* bg = background.get()) bg->OnClickEvent.Remove(_onBackground);
    if (_unlockListening) Visitor::EventCenter().RemoveListener(EventConst::OnMiniGameUnlock, _onUnlock);
    _listening = _unlockListening = false;
}

// Reads the object's own flag, so a popup under an inactive parent still counts as active.
bool MiniGameRoot::IsActive() const { return sceneObject().activeSelf(); }

void MiniGameRoot::Show() {
    // A second Show on an active popup does not replay the show tweens.
    if (IsActive()) return;
    sceneObject().SetActive(true);
    if (VyrGame::TriggerObject* tweens = onShowTweener.get()) tweens->TurnOn();
}

void MiniGameRoot::Hide() {
    if (VyrGame::TriggerObject* tweens = onHideTweener.get()) tweens->TurnOn();
    // The root can be destroyed during the delay, so the callback holds a Ref and does nothing
    // when it has become empty.
    engine::Ref<MiniGameRoot> self(this);
    DelayUtility::Run(hideDelay, [self] {
        if (MiniGameRoot* root = self.get()) root->sceneObject().SetActive(false);
    });
}

// The event is raised for other puzzles too, so a foreign id is ignored. The two delays add up:
// with unlockDelay 1 and hideDelay 0.5 the popup goes inactive 1.5 s after the event.
void MiniGameRoot::OnUnlock(const engine::Any& id) {
    MiniGame* game = miniGame.get();
    if (!game || IdOf(id) != game->miniGameID) return;
    engine::Ref<MiniGameRoot> self(this);
    DelayUtility::Run(unlockDelay, [self] {
        if (MiniGameRoot* root = self.get()) root->Hide();
    });
}

void MiniGameEntry::OnStart() {
    Clickable::OnStart();
    MiniGameRoot* root = miniGameRoot.get();
    if (!hideIfGameUnlocked || !root || !root->miniGame) return;
    auto games = Visitor::MiniGame();
    // A puzzle solved earlier needs no listener: the entry is already gone from view, and nothing
    // is left to wait for.
    if (games && games->IsUnlock(root->miniGame->miniGameID)) {
        sceneObject().SetActive(false);
        return;
    }
    _onUnlock = VyrGame::EventHandle<engine::Any>(this, &MiniGameEntry::OnUnlock);
    Visitor::EventCenter().AddListener(EventConst::OnMiniGameUnlock, _onUnlock);
    _listening = true;
}

void MiniGameEntry::OnDestroyed() {
    Clickable::OnDestroyed();
    if (_listening) Visitor::EventCenter().RemoveListener(EventConst::OnMiniGameUnlock, _onUnlock);
    _listening = false;
}

void MiniGameEntry::ShowGame() {
    if (MiniGameRoot* root = miniGameRoot.get()) root->Show();
}

void MiniGameEntry::OnClick() {
    Clickable::OnClick();
    ShowGame();
}

void MiniGameEntry::OnUnlock(const engine::Any& id) {
    MiniGameRoot* root = miniGameRoot.get();
    // The entry vanishes at once, without the root's delays, so it is already gone while the popup
    // is still closing.
    if (root && root->miniGame && IdOf(id) == root->miniGame->miniGameID) sceneObject().SetActive(false);
}

void MiniGameButton::OnClick() {
    Clickable::OnClick();
    engine::CallGuarded(onClick, "MiniGameButton.onClick");
    PlaySound(AudioConst::Audio_Btn_Electronic);
}

void MiniGameButton::OnClickDown() {
    Clickable::OnClickDown();
    // The target is an absolute scale, so after the release a button rests at 1 whatever scale it
    // had in the scene.
    engine::TweenLocalScale(transform(), 0.9f, 0.2f);
}

void MiniGameButton::OnClickUp() {
    Clickable::OnClickUp();
    engine::TweenLocalScale(transform(), 1.0f, 0.2f);
}

}  // namespace Brinmor4

// The field miniGame is left out because OnAwake finds it among the children.
ENGINE_REFLECT(Brinmor4::MiniGameRoot, "Brinmor4.MiniGameRoot") {
    t.Base<VyrGame::BaseObject>();
    t.Field("background", &Brinmor4::MiniGameRoot::background);
    t.Field("hideDelay", &Brinmor4::MiniGameRoot::hideDelay);
    t.Field("onShowTweener", &Brinmor4::MiniGameRoot::onShowTweener);
    t.Field("onHideTweener", &Brinmor4::MiniGameRoot::onHideTweener);
    t.Field("hideOnAwake", &Brinmor4::MiniGameRoot::hideOnAwake);
    t.Field("hideOnGameUnlock", &Brinmor4::MiniGameRoot::hideOnGameUnlock);
    t.Field("unlockDelay", &Brinmor4::MiniGameRoot::unlockDelay);
    t.Method("Show", &Brinmor4::MiniGameRoot::Show);
    t.Method("Hide", &Brinmor4::MiniGameRoot::Hide);
}
ENGINE_REFLECT(Brinmor4::MiniGameEntry, "Brinmor4.MiniGameEntry") {
    t.Base<Brinmor4::Clickable>();
    t.Field("miniGameRoot", &Brinmor4::MiniGameEntry::miniGameRoot);
    t.Field("hideIfGameUnlocked", &Brinmor4::MiniGameEntry::hideIfGameUnlocked);
    t.Method("ShowGame", &Brinmor4::MiniGameEntry::ShowGame);
}
// The delegate onClick is not registered, so scene data cannot set it by name; the owner assigns
// it in code.
ENGINE_REFLECT(Brinmor4::MiniGameButton, "Brinmor4.MiniGameButton") {
    t.Base<Brinmor4::Clickable>();
}
