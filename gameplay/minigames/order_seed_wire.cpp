/*
 * Runs three puzzles: pressing six buttons in the right order, flipping seeds to a wanted pattern,
 * and joining wires with three buttons. Order buttons and seeds change their own picture first and
 * then report their id or name through OnValueChange, while the wire buttons call the puzzle
 * through onClick. The puzzle updates its state and calls CheckCanUnlock, and CanUnlock holds the
 * condition for a solve. Handlers are taken off when a puzzle is left or disabled and put back
 * when it is enabled, but only once it has been initialized.
 */
#include "gameplay/minigames/order_seed_wire.h"

#include "engine/core/guarded.h"
#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "framework/core/visitor.h"
#include "game/global_data.h"
#include "game/player/player_data.h"
#include "gameplay/minigames/mini_game_manager.h"
#include "gameplay/minigames/puzzle_input.h"
#include "gameplay/utility/play_sound.h"

namespace Brinmor4 {

namespace {
// Sets both the length of the press list and the press that triggers the check, so a correctValue
// has to lie between 1 and 6.
constexpr std::size_t kOrderPresses = 6;
constexpr float kShakeTime = 0.2f;
constexpr float kShakeStrength = 40.0f;
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90.0f;
constexpr float kWireMove = 0.3f;
// When a wire is open, its first part stands this far above its joined position and its second
// part kWireDown below it.
constexpr float kWireUp = 0.48f;
constexpr float kWireDown = 1.0f;

// Sets a button's handler, or clears it when it is still ours.
void SetHandler(MiniGameButton* button, const engine::Delegate<>& handler, bool on) {
    if (!button) return;
    // Turning on replaces whatever handler the button had. Turning off compares first, so a
    // handler that another owner has set meanwhile survives.
    if (on) button->onClick = handler;
    else if (button->onClick == handler) button->onClick = engine::Delegate<>();
}
}  // namespace

// --- order buttons ---

void OrderClickObj::OnClick() {
    Clickable::OnClick();
    // A button that is already down is ignored until the attempt is judged, so pressing one button
    // repeatedly cannot fill the six places.
    if (!PlayerData::Controlable() || isGameUnlocked || isUnlocked) return;
    isUnlocked = true;
    // From the first press on, Show also shakes the picture; the states set at the start appear
    // without a shake.
    _inited = true;
    // Drawn before the event is raised, because the sixth press can reset the buttons inside that
    // call and the reset has to have the last word.
    Show();
    engine::RaiseGuarded(OnValueChange, "OrderClickObj.OnValueChange", id);
}

// Sets both flags together: true leaves the button down and locked as solved, false releases it
// for a new attempt.
void OrderClickObj::ShowState(bool value) {
    isUnlocked = value;
    isGameUnlocked = value;
    Show();
}

// Icon 0 is the released picture and icon 1 the pressed one; a missing icon is skipped and does
// not stop the other from switching.
void OrderClickObj::Show() {
    engine::SpriteRenderer* up = !icons.empty() ? icons[0].get() : nullptr;
    engine::SpriteRenderer* down = icons.size() > 1 ? icons[1].get() : nullptr;
    if (up) up->sceneObject().SetActive(!isUnlocked);
    if (down) down->sceneObject().SetActive(isUnlocked);
    engine::SpriteRenderer* shown = isUnlocked ? down : up;
    if (_inited && shown) {
        engine::ShakeLocalRotation(shown->transform(), kShakeTime, kShakeStrength, kShakeVibrato, kShakeRandomness,
                                   true);
    }
}

void MGOrderClick::Subscribe() {
    // Initializing and enabling both subscribe; the flag keeps a press from being entered twice in
    // the order.
    if (_listening) return;
    for (OrderItemInfo& item : items) {
        if (OrderClickObj* b = item.numObj.get())
            b->OnValueChange.Add(engine::Delegate<std::string>(this, &MGOrderClick::OnPress));
    }
    _listening = true;
}

void MGOrderClick::Unsubscribe() {
    if (!_listening) return;
    for (OrderItemInfo& item : items) {
        if (OrderClickObj* b = item.numObj.get())
            b->OnValueChange.Remove(engine::Delegate<std::string>(this, &MGOrderClick::OnPress));
    }
    _listening = false;
}

void MGOrderClick::OnInit() {
    MiniGame::OnInit();
    auto games = VyrGame::Visitor::MiniGame();
    isGameUnlocked = games && games->IsUnlock(miniGameID);
    // OnPress writes by index and does not grow the list, so all six places have to exist
    // beforehand.
    orderList.assign(kOrderPresses, std::string());
    counter = 0;
    Subscribe();
    for (OrderItemInfo& item : items) {
        // A puzzle solved earlier starts with all its buttons down and locked, so they raise no
        // presses.
        if (OrderClickObj* b = item.numObj.get()) b->ShowState(isGameUnlocked);
    }
    _initialized = true;
}

// The presses made so far are not stored; OnInit starts the order afresh.
void MGOrderClick::OnLeave() {
    MiniGame::OnLeave();
    Unsubscribe();
}

void MGOrderClick::OnEnabled() {
    MiniGame::OnEnabled();
    if (_initialized) Subscribe();
}

void MGOrderClick::OnPress(const std::string& id) {
    if (!audioID.empty()) PlaySound(audioID);
    if (counter < 0 || static_cast<std::size_t>(counter) >= kOrderPresses) return;
    orderList[static_cast<std::size_t>(counter)] = id;
    ++counter;
    // Nothing is judged before the sixth press, so a wrong button gives no hint until then.
    if (static_cast<std::size_t>(counter) == kOrderPresses) CheckCanUnlock();
}

// Judging also ends the attempt: either outcome empties the order and resets the buttons, so a
// second call would look at blank places. correctValue counts from 1: a button with value 3 has to
// be the id in place 2 of the list.
bool MGOrderClick::CanUnlock() {
    for (const OrderItemInfo& item : items) {
        const OrderClickObj* b = item.numObj.get();
        const int at = item.correctValue - 1;
        const bool ok = b && at >= 0 && static_cast<std::size_t>(at) < orderList.size() &&
                        orderList[static_cast<std::size_t>(at)] == b->id;
        if (!ok) {
            // One misplaced button is enough; all are released and the next press counts as the
            // first again.
            ResetAll(false);
            return false;
        }
    }
    ResetAll(true);
    return true;
}

void MGOrderClick::ResetAll(bool solved) {
    orderList.assign(kOrderPresses, std::string());
    counter = 0;
    for (OrderItemInfo& item : items) {
        if (OrderClickObj* b = item.numObj.get()) b->ShowState(solved);
    }
}

// --- seeds ---

void SeedObj::Show() {
    engine::SpriteRenderer* r = icon.get();
    if (!r) return;
    const std::size_t index = opened ? 1 : 0;
    // Sprite 0 is closed and sprite 1 open. When the list is too short the seed keeps its present
    // picture.
    if (index < sprites.size()) r->SetSpritePath(sprites[index]);
}

// The seed flips itself before it reports, so the puzzle has only the other seeds left to flip.
void SeedObj::OnClick() {
    Clickable::OnClick();
    opened = !opened;
    Show();
    engine::RaiseGuarded(OnValueChange, "SeedObj.OnValueChange", name);
}

void SeedObj::Init(bool value) {
    opened = value;
    Show();
}

// Flips without raising the event. If it reported like a tap, one seed would set off its
// neighbours and those theirs in turn.
void SeedObj::ChangeState() {
    opened = !opened;
    Show();
}

void SeedObj::OnReset() {
    opened = false;
    Show();
}

void MGSeed::Subscribe() {
    if (_listening) return;
    for (SeedItemInfo& item : items) {
        if (SeedObj* s = item.seedObj.get()) s->OnValueChange.Add(engine::Delegate<std::string>(this, &MGSeed::OnSeed));
    }
    _listening = true;
}

void MGSeed::Unsubscribe() {
    if (!_listening) return;
    for (SeedItemInfo& item : items) {
        if (SeedObj* s = item.seedObj.get())
            s->OnValueChange.Remove(engine::Delegate<std::string>(this, &MGSeed::OnSeed));
    }
    _listening = false;
}

void MGSeed::OnInit() {
    MiniGame::OnInit();
    // Without player data _initialized stays false, so leaving stores nothing over an existing
    // save and enabling adds no handlers.
    if (!PlayerData::IsInitialized()) return;
    itemDic.clear();
    for (std::size_t i = 0; i < items.size(); ++i) {
        SeedObj* s = items[i].seedObj.get();
        if (!s) continue;
        // The shared pictures have to be handed out before Restore, which draws each seed.
        s->sprites = sprites;
        // The map leads from a name to the position in items. With two equal names the first keeps
        // the entry, so the second seed cannot be reached as a neighbour.
        if (!itemDic.emplace(s->name, i).second) engine::Log::Error("MGSeed: two seeds are named " + s->name);
    }
    Subscribe();
    // Read once here, so the rule for flipping neighbours does not change while the puzzle runs.
    _round = GlobalData::Round();
    if (MiniGameButton* reset = resetBtn.get()) reset->onClick = engine::Delegate<>(this, &MGSeed::OnResetButton);
    SaveKey = miniGameID;
    Restore(PuzzleInput::Load(SaveKey));
    _initialized = true;
}

void MGSeed::OnLeave() {
    MiniGame::OnLeave();
    // Leaving before the restore would write the untouched seeds over the saved ones.
    if (!_initialized) return;
    PuzzleInput::Store(SaveKey, SaveContent());
    Unsubscribe();
}

void MGSeed::OnEnabled() {
    MiniGame::OnEnabled();
    if (_initialized) Subscribe();
}

void MGSeed::OnSeed(const std::string& name) {
    PlaySound(audioID);
    // In other rounds a tap changes only the tapped seed.
    if (_round == "2") {
        auto tapped = itemDic.find(name);
        if (tapped != itemDic.end()) {
            // A copy: the list stays as it is while seeds flip.
            const std::vector<std::string> others = items[tapped->second].otherAffected;
            // If A lists B and C, a tap on A flips all three: A in its own OnClick, B and C here.
            // A name listed twice flips back to where it was.
            for (const std::string& other : others) {
                auto found = itemDic.find(other);
                if (found == itemDic.end()) {
                    engine::Log::Error("MGSeed: no seed named " + other);
                    // An unknown name is logged and skipped, and the remaining neighbours still
                    // flip.
                    continue;
                }
                if (SeedObj* s = items[found->second].seedObj.get()) s->ChangeState();
            }
        }
    }
    // Checked after the last flip, so a pattern that appears halfway through the loop does not
    // count.
    CheckCanUnlock();
}

void MGSeed::OnResetButton() {
    // Resetting raises no events and runs no check; the next tap is what gets judged.
    for (SeedItemInfo& item : items) {
        if (SeedObj* s = item.seedObj.get()) s->OnReset();
    }
}

bool MGSeed::CanUnlock() {
    for (const SeedItemInfo& item : items) {
        const SeedObj* s = item.seedObj.get();
        if (!s || s->opened != item.correctValue) return false;
    }
    return true;
}

void MGSeed::Restore(const std::string& content) {
    const std::optional<PuzzleInput::Array> saved = PuzzleInput::Read(content, miniGameID);
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Values belong to seeds by position, so reordering items changes the meaning of a save. A
        // missing entry leaves the seed closed.
        if (SeedObj* s = items[i].seedObj.get()) s->Init(saved ? PuzzleInput::BoolAt(*saved, i).value_or(false) : false);
    }
}

std::string MGSeed::SaveContent() const {
    PuzzleInput::Array array = PuzzleInput::Array::array();
    for (const SeedItemInfo& item : items) {
        const SeedObj* s = item.seedObj.get();
        // A missing seed writes false to hold its place for the seeds behind it.
        array.push_back(s && s->opened);
    }
    return PuzzleInput::Write(array);
}

// --- wires ---

void Wire::OnAwake() {
    BaseObject::OnAwake();
    originPos.clear();
    // The places in the scene are taken as the joined state, hence the start value 1 below. A
    // missing part gets a zero entry so that the indexes of both lists stay equal.
    for (const engine::Ref<engine::SceneObject>& part : wire)
        originPos.push_back(part ? part->transform().position() : engine::Vector3{});
    curState = 1;
}

void Wire::Switch(int state) {
    // Apply passes the whole row after each button, so wires that keep their state have to leave
    // their parts alone.
    if (state == curState) return;
    curState = state;
    if (state != 0 && state != 1) return;
    for (std::size_t i = 0; i < wire.size() && i < 2 && i < originPos.size(); ++i) {
        engine::SceneObject* part = wire[i].get();
        if (!part) continue;
        // Targets come from the remembered position and not from the present one, so interrupted
        // moves do not add up. The depth is set to 0.
        engine::Vector3 to{originPos[i].x, originPos[i].y, 0.0f};
        // With both parts at y 2, opening sends the first to 2.48 and the second to 1.0; state 1
        // brings both back to 2.
        if (state == 0) to.y += i == 0 ? kWireUp : -kWireDown;
        // A move still running is stopped first, or two tweens would pull the part to different
        // places.
        if (auto* tweens = engine::TweenManager::Current()) tweens->Kill(engine::TweenTarget(&part->transform()));
        engine::TweenPosition(part->transform(), to, kWireMove);
    }
}

// Moves each value one place left and the first to the end: 1 0 0 1 0 becomes 0 0 1 0 1.
std::vector<int> MGWire::ShiftLeft(std::vector<int> s) {
    if (s.empty()) return s;
    const int first = s.front();
    for (std::size_t i = 0; i + 1 < s.size(); ++i) s[i] = s[i + 1];
    s.back() = first;
    return s;
}

std::vector<int> MGWire::ShiftRight(std::vector<int> s) {
    // Besides having nothing to rotate, an empty list would make size() - 1 wrap round to a huge
    // index.
    if (s.empty()) return s;
    const int last = s.back();
    // Runs from the end, so each value is copied before it is overwritten: 1 0 0 1 0 becomes 0 1 0
    // 0 1.
    for (std::size_t i = s.size() - 1; i > 0; --i) s[i] = s[i - 1];
    s.front() = last;
    return s;
}

// Inverts places 1 to 3 and keeps the rest: 0 1 0 1 0 becomes 0 0 1 0 0. In a shorter row only the
// places that exist are flipped.
std::vector<int> MGWire::FlipCentre(std::vector<int> s) {
    for (std::size_t i = 1; i <= 3 && i < s.size(); ++i) s[i] = s[i] == 0 ? 1 : 0;
    return s;
}

// Needs no flag like the other puzzles, since assigning the same handler again leaves a single one
// in the button.
void MGWire::Subscribe() {
    SetHandler(leftBtn.get(), engine::Delegate<>(this, &MGWire::OnLeft), true);
    SetHandler(centerBtn.get(), engine::Delegate<>(this, &MGWire::OnCenter), true);
    SetHandler(rightBtn.get(), engine::Delegate<>(this, &MGWire::OnRight), true);
}

void MGWire::Unsubscribe() {
    SetHandler(leftBtn.get(), engine::Delegate<>(this, &MGWire::OnLeft), false);
    SetHandler(centerBtn.get(), engine::Delegate<>(this, &MGWire::OnCenter), false);
    SetHandler(rightBtn.get(), engine::Delegate<>(this, &MGWire::OnRight), false);
}

void MGWire::OnStart() {
    MiniGame::OnStart();
    if (!PlayerData::IsInitialized()) return;
    Subscribe();
    wireState.assign(wires.size(), 0);
    // In round 2 a row of five starts as 0 1 0 1 0; a shorter row sets only the places it has.
    if (GlobalData::IsOnRound("2")) {
        if (wireState.size() > 1) wireState[1] = 1;
        if (wireState.size() > 3) wireState[3] = 1;
    }
    _initialized = true;
    // Wires wake in state 1, so this first call moves those with 0 apart and leaves the others
    // where the scene put them.
    Apply();
}

void MGWire::OnDisabled() {
    MiniGame::OnDisabled();
    // Only the handlers go; wireState is kept, so an enabled puzzle continues with the same row.
    if (_initialized) Unsubscribe();
}

void MGWire::OnEnabled() {
    MiniGame::OnEnabled();
    if (_initialized) Subscribe();
}

void MGWire::OnLeft() {
    wireState = ShiftLeft(wireState);
    Apply();
}

void MGWire::OnCenter() {
    wireState = FlipCentre(wireState);
    Apply();
}

void MGWire::OnRight() {
    wireState = ShiftRight(wireState);
    Apply();
}

void MGWire::Apply() {
    for (std::size_t i = 0; i < wires.size() && i < wireState.size(); ++i) {
        // A missing wire is skipped on screen, but its value stays in the row, still rotates and
        // still counts for the solve.
        if (Wire* w = wires[i].get()) w->Switch(wireState[i]);
    }
    CheckCanUnlock();
}

bool MGWire::CanUnlock() {
    // A row without wires would pass the loop below, so it is ruled out here.
    if (wireState.empty()) return false;
    for (int s : wireState)
        if (s == 0) return false;
    return true;
}

}  // namespace Brinmor4

ENGINE_REFLECT(Brinmor4::OrderClickObj, "Brinmor4.OrderClickObj") {
    t.Base<Brinmor4::Clickable>();
    t.Field("icons", &Brinmor4::OrderClickObj::icons);
    t.Field("id", &Brinmor4::OrderClickObj::id);
}
ENGINE_REFLECT(Brinmor4::OrderItemInfo, "Brinmor4.OrderItemInfo") {
    t.Field("numObj", &Brinmor4::OrderItemInfo::numObj);
    t.Field("correctValue", &Brinmor4::OrderItemInfo::correctValue);
}
ENGINE_REFLECT(Brinmor4::MGOrderClick, "Brinmor4.MGOrderClick") {
    t.Base<Brinmor4::MiniGame>();
    t.Field("audioID", &Brinmor4::MGOrderClick::audioID);
    t.Field("items", &Brinmor4::MGOrderClick::items);
}
// The seed's sprites are not registered, because MGSeed hands its own list to each seed.
ENGINE_REFLECT(Brinmor4::SeedObj, "Brinmor4.SeedObj") {
    t.Base<Brinmor4::Clickable>();
    t.Field("name", &Brinmor4::SeedObj::name);
    t.Field("icon", &Brinmor4::SeedObj::icon);
}
ENGINE_REFLECT(Brinmor4::SeedItemInfo, "Brinmor4.SeedItemInfo") {
    t.Field("seedObj", &Brinmor4::SeedItemInfo::seedObj);
    t.Field("correctValue", &Brinmor4::SeedItemInfo::correctValue);
    t.Field("otherAffected", &Brinmor4::SeedItemInfo::otherAffected);
}
ENGINE_REFLECT(Brinmor4::MGSeed, "Brinmor4.MGSeed") {
    t.Base<Brinmor4::MiniGame>();
    t.Field("resetBtn", &Brinmor4::MGSeed::resetBtn);
    t.Field("audioID", &Brinmor4::MGSeed::audioID);
    t.Field("sprites", &Brinmor4::MGSeed::sprites);
    t.Field("items", &Brinmor4::MGSeed::items);
}
ENGINE_REFLECT(Brinmor4::Wire, "Brinmor4.Wire") {
    t.Base<VyrGame::BaseObject>();
    t.Field("wire", &Brinmor4::Wire::wire);
}
// The row of states is not registered either; OnStart builds it from the number of wires and the
// round.
ENGINE_REFLECT(Brinmor4::MGWire, "Brinmor4.MGWire") {
    t.Base<Brinmor4::MiniGame>();
    t.Field("leftBtn", &Brinmor4::MGWire::leftBtn);
    t.Field("centerBtn", &Brinmor4::MGWire::centerBtn);
    t.Field("rightBtn", &Brinmor4::MGWire::rightBtn);
    t.Field("wires", &Brinmor4::MGWire::wires);
}
