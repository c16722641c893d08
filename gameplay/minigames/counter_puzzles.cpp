/*
 * Runs puzzles built from tappable counters, from the saved text to the unlock. On start a puzzle
 * hands its images to the pieces, subscribes to them and restores their counters silently. A tap
 * then advances one counter, redraws the piece and raises OnValueChange, and the puzzle answers
 * with a sound and the solved check. Leaving stores the counters and unsubscribes. Subclasses
 * change only steps of this sequence: preparing pieces, extra saved data, an extra condition or
 * work after the restore.
 */
#include "gameplay/minigames/counter_puzzles.h"

#include "engine/core/guarded.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/type_registry.h"
#include "engine/tween/sprite_tweens.h"
#include "engine/tween/tween_manager.h"
#include "framework/core/visitor.h"
#include "game/player/player_data.h"
#include "gameplay/minigames/mini_game_manager.h"
#include "gameplay/minigames/puzzle_input.h"
#include "gameplay/utility/play_sound.h"

namespace Brinmor4 {

namespace {
// Used for the fade out and again for the fade in, so a P17NumObj is busy for about 0.5 s per tap.
constexpr float kFadeTime = 0.25f;
constexpr float kCoverFade = 0.5f;
constexpr float kTeleCheckDelay = 0.5f;

// An index without an image clears the renderer instead of leaving the previous picture: with
// three sprites, index 3 shows nothing.
void ShowSprite(engine::SpriteRenderer* renderer, const std::vector<engine::AssetRef<engine::Sprite>>& sprites,
                int index) {
    if (!renderer) return;
    if (index < 0 || index >= static_cast<int>(sprites.size())) renderer->SetSprite(nullptr);
    else renderer->SetSpritePath(sprites[static_cast<std::size_t>(index)]);
}

// Without a minigame service the id counts as unsolved.
bool IsSolved(const std::string& id) {
    auto games = VyrGame::Visitor::MiniGame();
    return games && games->IsUnlock(id);
}
}  // namespace

// --- pieces ---

void CounterObj::ShowState(int v) {
    counter = v;
    ShowNow();
}

bool CounterObj::CanTap() const { return PlayerData::Controlable(); }

// The counter can briefly equal numLitmit, and ShowTapped wraps it. It must therefore run before
// the callbacks, which read value(): at limit 10 a tap on 9 gives 10, then 0, and listeners see 1.
void CounterObj::OnClick() {
    Clickable::OnClick();
    if (!CanTap()) return;
    ++counter;
    ShowTapped();
    engine::RaiseGuarded(OnValueChange, "CounterObj.OnValueChange");
}

void NumClickObj::ShowNow() {
    if (counter >= numLitmit) counter = 0;
    ShowSprite(icon.get(), sprites, counter);
}

void GraphNumObj::CollectIcons() {
    icons.clear();
    _shown.clear();
    // Without an iconsRoot the search starts at the piece itself.
    engine::Transform* root = iconsRoot ? iconsRoot.get() : &transform();
    for (engine::SpriteRenderer* r : root->sceneObject().GetComponentsInChildren<engine::SpriteRenderer>()) {
        icons.emplace_back(r);
        _shown.push_back(false);
    }
}

// Only icons whose state differs from _shown are touched. Going from position 1 to 2 sets just
// icon 2, while wrapping from 9 to 0 clears icons 1 to 9.
void GraphNumObj::ShowNow() {
    if (counter >= numLitmit) counter = 0;
    if (_shown.size() != icons.size()) _shown.assign(icons.size(), false);
    for (std::size_t i = 0; i < icons.size(); ++i) {
        const bool want = static_cast<int>(i) <= counter;
        if (_shown[i] == want) continue;
        _shown[i] = want;
        if (engine::SpriteRenderer* r = icons[i].get()) {
            if (want) r->SetSpritePath(sprite);
            else r->SetSprite(nullptr);
        }
    }
}

void TeleObj::ShowNow() {
    engine::Transform& t = dial ? *dial : transform();
    if (counter >= numLitmit) {
        counter = 0;
        t.SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
        return;
    }
    // Both branches turn by -45 degrees a step, with the angle kept between -180 and 135: counter
    // 3 gives -135, 4 gives -180, and 5 gives 45 * 3 = 135, the same direction as -225.
    const float z = counter >= 0 && counter <= 4 ? -45.0f * static_cast<float>(counter)
                                                 : 45.0f * static_cast<float>(8 - counter);
    t.SetLocalEulerAngles({0.0f, 0.0f, z});
}

bool P17NumObj::CanTap() const { return !_busy && CounterObj::CanTap(); }

void P17NumObj::ShowImage() { ShowSprite(icon.get(), sprites, counter); }

void P17NumObj::ShowNow() {
    if (counter >= numLitmit) counter = 0;
    ShowImage();
}

void P17NumObj::ShowTapped() {
    // Wrapped before the fade starts, because OnClick raises OnValueChange right after this call,
    // while the old image is still visible.
    if (counter >= numLitmit) counter = 0;
    engine::SpriteRenderer* renderer = icon.get();
    if (!renderer) {
        ShowImage();
        return;
    }
    _busy = true;
    // The callbacks run later, when the piece or its renderer may be gone, so they hold Refs and
    // test them instead of capturing this.
    engine::Ref<P17NumObj> self(this);
    engine::Ref<engine::SpriteRenderer> target(renderer);
    engine::TweenAlpha(*renderer, 0.0f, kFadeTime)->OnKill([self, target] {
        P17NumObj* piece = self.get();
        engine::SpriteRenderer* r = target.get();
        if (!piece || !r) return;
        // The image is swapped between the two fades. ShowImage reads counter at that moment, so a
        // ShowState made during the fade out is kept.
        piece->ShowImage();
        engine::TweenAlpha(*r, 1.0f, kFadeTime)->OnKill([self] {
            if (P17NumObj* p = self.get()) p->_busy = false;
        });
    });
}

// --- the shared puzzle side ---

void CounterMiniGame::Subscribe() {
    // OnInit and OnEnabled can both get here; the flag keeps a piece from being given the handler
    // twice.
    if (_listening) return;
    for (CounterItemInfo& item : items) {
        if (CounterObj* piece = item.numObj.get())
            piece->OnValueChange.Add(engine::Delegate<>(this, &CounterMiniGame::OnPieceChanged));
    }
    _listening = true;
}

void CounterMiniGame::Unsubscribe() {
    if (!_listening) return;
    for (CounterItemInfo& item : items) {
        if (CounterObj* piece = item.numObj.get())
            piece->OnValueChange.Remove(engine::Delegate<>(this, &CounterMiniGame::OnPieceChanged));
    }
    _listening = false;
}

// The order matters. Pieces need their images before Restore draws them, and AfterRestore comes
// last because overrides read restored state.
void CounterMiniGame::OnInit() {
    MiniGame::OnInit();
    PreparePieces();
    Subscribe();
    SaveKey = miniGameID;
    Restore(PuzzleInput::Load(SaveKey));
    _initialized = true;
    AfterRestore();
}

void CounterMiniGame::OnLeave() {
    MiniGame::OnLeave();
    // Before OnInit nothing has been restored, so storing would write counters that do not come
    // from the save.
    if (!_initialized) return;
    PuzzleInput::Store(SaveKey, SaveContent());
    Unsubscribe();
}

void CounterMiniGame::OnEnabled() {
    MiniGame::OnEnabled();
    // The first enabling may precede OnInit, which subscribes by itself. Later ones renew the
    // subscription that OnLeave removed.
    if (_initialized) Subscribe();
}

void CounterMiniGame::OnPieceChanged() {
    if (!audioID.empty()) PlaySound(audioID);
    if (CanUnlock()) Unlock();
}

// Text must match exactly: counter 6 gives "7", which equals "7" but not "07". A missing piece
// keeps the puzzle unsolved, and an empty item list counts as solved.
bool CounterMiniGame::CanUnlock() {
    for (const CounterItemInfo& item : items) {
        const CounterObj* piece = item.numObj.get();
        if (!piece || std::to_string(piece->value()) != item.correctValue) return false;
    }
    return true;
}

void CounterMiniGame::Restore(const std::string& content) {
    const std::optional<PuzzleInput::Array> saved = PuzzleInput::Read(content, miniGameID);
    for (std::size_t i = 0; i < items.size(); ++i) {
        CounterObj* piece = items[i].numObj.get();
        if (!piece) continue;
        // Unreadable input or a missing entry puts the piece at 0.
        piece->ShowState(saved ? PuzzleInput::IntAt(*saved, i).value_or(0) : 0);
    }
}

std::string CounterMiniGame::SaveContent() const {
    PuzzleInput::Array array = PuzzleInput::Array::array();
    for (const CounterItemInfo& item : items) {
        const CounterObj* piece = item.numObj.get();
        // A missing piece still writes a 0, so that later entries keep the index Restore looks
        // them up by.
        array.push_back(PuzzleInput::NumberText(piece ? piece->counter : 0));
    }
    return PuzzleInput::Write(array);
}

void MGNumClick::PreparePieces() {
    for (CounterItemInfo& item : items) {
        if (auto* piece = dynamic_cast<NumClickObj*>(item.numObj.get())) piece->sprites = sprites;
    }
}

void MGGraphNumClick::PreparePieces() {
    for (CounterItemInfo& item : items) {
        if (auto* piece = dynamic_cast<GraphNumObj*>(item.numObj.get())) {
            // Collecting has to precede the restore, since ShowNow draws only on the icons found
            // here.
            piece->CollectIcons();
            piece->sprite = sprite;
        }
    }
}

bool MGTele::CanUnlock() { return IsSolved("L_p17_1_Game") && CounterMiniGame::CanUnlock(); }

// Restoring raises no OnValueChange, so dials that already stand right would go unnoticed until
// another tap; this check covers the case where "L_p17_1_Game" was solved in the meantime.
void MGTele::AfterRestore() { CallLater("CheckLater", kTeleCheckDelay); }

void P17NumMgr::PreparePieces() {
    for (CounterItemInfo& item : items) {
        if (auto* piece = dynamic_cast<P17NumObj*>(item.numObj.get())) piece->sprites = sprites;
    }
}

// The flags follow the counters: with four items, entries 0 to 3 are counters and 4 to 7 are
// flags. Without a readable save the flags keep their present values.
void P17NumMgr::Restore(const std::string& content) {
    CounterMiniGame::Restore(content);
    const std::optional<PuzzleInput::Array> saved = PuzzleInput::Read(content, miniGameID);
    if (!saved) return;
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i].isCoverHid = PuzzleInput::TextAt(*saved, items.size() + i) == "True";
}

std::string P17NumMgr::SaveContent() const {
    PuzzleInput::Array array = PuzzleInput::Array::array();
    for (const CounterItemInfo& item : items) {
        const CounterObj* piece = item.numObj.get();
        array.push_back(PuzzleInput::NumberText(piece ? piece->counter : 0));
    }
    for (const CounterItemInfo& item : items) array.push_back(item.isCoverHid ? "True" : "False");
    return PuzzleInput::Write(array);
}

// One index ties together the id, the digit, the cover and the item, so the order of this array
// must match the lists set on the puzzle.
void P17NumMgr::AfterRestore() {
    static const char* const kRevealers[] = {"L_p15_1_Game", "L_p17_1_Game", "L_p6_Use_Tower", "L_p11_Use_Octopus"};
    for (std::size_t i = 0; i < 4; ++i) {
        if (!IsSolved(kRevealers[i])) continue;
        if (i < numGos.size()) {
            if (engine::SceneObject* digit = numGos[i].get()) digit->SetActive(true);
        }
        if (i >= items.size()) continue;
        engine::SpriteRenderer* cover = i < coverSR.size() ? coverSR[i].get() : nullptr;
        // A cover lifted on an earlier visit is switched off at once. A newly lifted one fades,
        // and its flag is set as the fade starts, so leaving midway still saves it as lifted.
        if (items[i].isCoverHid) {
            if (cover) cover->sceneObject().SetActive(false);
        } else {
            if (cover) engine::TweenAlpha(*cover, 0.0f, kCoverFade);
            items[i].isCoverHid = true;
        }
    }
}

}  // namespace Brinmor4

ENGINE_REFLECT(Brinmor4::CounterObj, "Brinmor4.CounterObj") {
    t.Base<Brinmor4::Clickable>();
    t.Field("numLitmit", &Brinmor4::CounterObj::numLitmit);
}
// The sprites list is not registered, because MGNumClick fills it in PreparePieces; P17NumObj gets
// its list from P17NumMgr likewise.
ENGINE_REFLECT(Brinmor4::NumClickObj, "Brinmor4.NumClickObj") {
    t.Base<Brinmor4::CounterObj>();
    t.Field("icon", &Brinmor4::NumClickObj::icon);
}
ENGINE_REFLECT(Brinmor4::GraphNumObj, "Brinmor4.GraphNumObj") {
    t.Base<Brinmor4::CounterObj>();
    t.Field("iconsRoot", &Brinmor4::GraphNumObj::iconsRoot);
}
ENGINE_REFLECT(Brinmor4::TeleObj, "Brinmor4.TeleObj") {
    t.Base<Brinmor4::CounterObj>();
    t.Field("dial", &Brinmor4::TeleObj::dial);
}
ENGINE_REFLECT(Brinmor4::P17NumObj, "Brinmor4.P17NumObj") {
    t.Base<Brinmor4::CounterObj>();
    t.Field("icon", &Brinmor4::P17NumObj::icon);
}
ENGINE_REFLECT(Brinmor4::CounterItemInfo, "Brinmor4.CounterItemInfo") {
    t.Field("numObj", &Brinmor4::CounterItemInfo::numObj);
    t.Field("correctValue", &Brinmor4::CounterItemInfo::correctValue);
    t.Field("isCoverHid", &Brinmor4::CounterItemInfo::isCoverHid);
}
// SaveKey is left out because OnInit sets it from miniGameID.
ENGINE_REFLECT(Brinmor4::CounterMiniGame, "Brinmor4.CounterMiniGame") {
    t.Base<Brinmor4::MiniGame>();
    t.Field("audioID", &Brinmor4::CounterMiniGame::audioID);
    t.Field("items", &Brinmor4::CounterMiniGame::items);
}
ENGINE_REFLECT(Brinmor4::MGNumClick, "Brinmor4.MGNumClick") {
    t.Base<Brinmor4::CounterMiniGame>();
    t.Field("sprites", &Brinmor4::MGNumClick::sprites);
}
ENGINE_REFLECT(Brinmor4::MGGraphNumClick, "Brinmor4.MGGraphNumClick") {
    t.Base<Brinmor4::CounterMiniGame>();
    t.Field("sprite", &Brinmor4::MGGraphNumClick::sprite);
}
ENGINE_REFLECT(Brinmor4::MGTele, "Brinmor4.MGTele") {
    t.Base<Brinmor4::CounterMiniGame>();
    // AfterRestore schedules the method by this text, so the two strings must stay equal.
    t.Method("CheckLater", &Brinmor4::MGTele::CheckLater);
}
ENGINE_REFLECT(Brinmor4::P17NumMgr, "Brinmor4.P17NumMgr") {
    t.Base<Brinmor4::CounterMiniGame>();
    t.Field("sprites", &Brinmor4::P17NumMgr::sprites);
    t.Field("numGos", &Brinmor4::P17NumMgr::numGos);
    t.Field("coverSR", &Brinmor4::P17NumMgr::coverSR);
}
