/*
 * Runs a box whose lid closes and opens on alternate taps and which counts its openings. A tap
 * goes from the piece through OnValueChange to OnTap, which either closes the lid or starts a
 * timer; at its end OnOpened raises the count, checks the milestones and lets the piece draw the
 * number. isOpened tells which half comes next, and isAnimComplete shuts out taps while a half is
 * running. The box owns the count and each piece keeps the number it last showed; both are stored
 * on leaving and restored in OnInit.
 */
#include "gameplay/minigames/music_box.h"

#include "engine/core/guarded.h"
#include "engine/reflect/type_registry.h"
#include "engine/tween/value_tweens.h"
#include "framework/core/visitor.h"
#include "game/player/player_data.h"
#include "gameplay/minigames/mini_game_manager.h"
#include "gameplay/minigames/puzzle_input.h"
#include "gameplay/utility/play_sound.h"

namespace Brinmor4 {

namespace {
// The opening is timed by this value and not by the end of the lid animation, so changing the
// animation does not move the moment of the count.
constexpr float kOpenCount = 0.32f;
// OnMilestone uses the same number as a literal for its second id, so the two have to change
// together.
constexpr int kEyeCount = 50;
// The lid has a track of its own, so it can move while the idle on track 0 keeps looping.
constexpr int kLidTrack = 1;

void SetImage(engine::SpriteRenderer* r, const std::vector<engine::AssetRef<engine::Sprite>>& sprites, int index) {
    if (!r) return;
    // An index outside the list blanks the digit: with ten sprites a count of 120 would ask for
    // index 12 and show no tens digit.
    if (index < 0 || index >= static_cast<int>(sprites.size())) r->SetSprite(nullptr);
    else r->SetSpritePath(sprites[static_cast<std::size_t>(index)]);
}

engine::SpriteRenderer* Icon(const std::vector<engine::Ref<engine::SpriteRenderer>>& icons, std::size_t i) {
    return i < icons.size() ? icons[i].get() : nullptr;
}
}  // namespace

// The piece passes itself along, which tells the box whose digits to clear and whose limit to
// apply.
void LongPlayingNumObj::OnClick() {
    Clickable::OnClick();
    if (!PlayerData::Controlable()) return;
    engine::RaiseGuarded(OnValueChange, "LongPlayingNumObj.OnValueChange", this);
}

// Splits the value into two digits: 47 shows 4 and 7, and 7 shows 0 and 7. It does not hide the
// eye, so Clear has to run between 50 and the next number; the closing tap does that.
void LongPlayingNumObj::ShowState(int value) {
    counter = value;
    if (counter == kEyeCount) {
        if (auto* r = Icon(icons, 0)) r->SetSprite(nullptr);
        if (auto* r = Icon(icons, 1)) r->SetSprite(nullptr);
        if (auto* eye = Icon(icons, 2)) eye->sceneObject().SetActive(true);
        isEyeActive = true;
        return;
    }
    SetImage(Icon(icons, 0), sprites, counter / 10);
    SetImage(Icon(icons, 1), sprites, counter % 10);
}

// The counter is left alone, so a box left with its lid closed still saves the number it showed
// last.
void LongPlayingNumObj::Clear() {
    if (auto* r = Icon(icons, 0)) r->SetSprite(nullptr);
    if (auto* r = Icon(icons, 1)) r->SetSprite(nullptr);
    if (isEyeActive) {
        if (auto* eye = Icon(icons, 2)) eye->sceneObject().SetActive(false);
        isEyeActive = false;
    }
}

void MGLongPlaying::Subscribe() {
    // OnInit and OnEnabled both come here. Without the flag a piece could hold the handler twice
    // and one tap would close and count in the wrong rhythm.
    if (_listening) return;
    for (LongPlayingItemInfo& item : items) {
        if (LongPlayingNumObj* p = item.numObj.get())
            p->OnValueChange.Add(engine::Delegate<LongPlayingNumObj*>(this, &MGLongPlaying::OnTap));
    }
    _listening = true;
}

void MGLongPlaying::Unsubscribe() {
    if (!_listening) return;
    for (LongPlayingItemInfo& item : items) {
        // A freshly built delegate is passed, so the removal relies on delegates being equal when
        // object and method are the same.
        if (LongPlayingNumObj* p = item.numObj.get())
            p->OnValueChange.Remove(engine::Delegate<LongPlayingNumObj*>(this, &MGLongPlaying::OnTap));
    }
    _listening = false;
}

void MGLongPlaying::OnInit() {
    MiniGame::OnInit();
    Subscribe();
    for (LongPlayingItemInfo& item : items) {
        // An eye left from an earlier run is taken down before Restore shows the saved number,
        // since ShowState would leave it up.
        if (LongPlayingNumObj* p = item.numObj.get()) p->Clear();
    }
    if (!animCtl && skAnim) animCtl = std::make_shared<VyrGame::SkeletonEntity>(skAnim.get());
    if (animCtl) {
        animCtl->SetAnimation(0, "idle3_1", true);
        animCtl->SetAnimation(kLidTrack, "open_idle", true);
    }
    // These two have to agree with the "open_idle" pose set above: the first tap closes the box.
    isAnimComplete = true;
    isOpened = true;
    SaveKey = miniGameID;
    Restore(PuzzleInput::Load(SaveKey));
    _initialized = true;
}

void MGLongPlaying::OnLeave() {
    MiniGame::OnLeave();
    // Leaving before the restore must not store anything, or the zeros of a fresh box would
    // replace the saved count.
    if (!_initialized) return;
    PuzzleInput::Store(SaveKey, SaveContent());
    Unsubscribe();
}

void MGLongPlaying::OnEnabled() {
    MiniGame::OnEnabled();
    // OnLeave removed the handlers, so a box that is enabled again needs them back. Before the
    // first OnInit there is nothing to restore yet.
    if (_initialized) Subscribe();
}

void MGLongPlaying::OnTap(LongPlayingNumObj* piece) {
    // The sound answers each tap that arrives, even one the lock below ignores.
    if (!audioID.empty()) PlaySound(audioID);
    if (!isAnimComplete || !piece) return;
    isAnimComplete = false;
    engine::Ref<MGLongPlaying> self(this);
    if (isOpened) {
        piece->Clear();
        if (animCtl) {
            // The lock opens only when the closing animation ends. Without a skeleton the branch
            // below switches the state at once.
            animCtl->SetAnimation(kLidTrack, "close_fast", false, [self] {
                if (MGLongPlaying* box = self.get()) {
                    box->isAnimComplete = true;
                    box->isOpened = false;
                }
            });
            // Queued behind the closing, so the lid rests in its closed loop when that ends.
            animCtl->AddAnimation(kLidTrack, "close_idle", true, 0.0f);
        } else {
            isAnimComplete = true;
            isOpened = false;
        }
        PlaySound("L_P17_Box_Fall");
        return;
    }
    if (animCtl) {
        animCtl->SetAnimation(kLidTrack, "open_fast", false);
        animCtl->AddAnimation(kLidTrack, "open_idle", true, 0.0f);
    }
    PlaySound("Audio_box_open");
    engine::Ref<LongPlayingNumObj> tapped(piece);
    // The lock stays on until OnOpened, so further taps in these 0.32 s count nothing. Both Refs
    // guard against objects destroyed meanwhile.
    engine::TweenTimer(kOpenCount, this)->OnComplete([self, tapped] {
        if (MGLongPlaying* box = self.get()) box->OnOpened(tapped);
    });
}

void MGLongPlaying::OnOpened(engine::Ref<LongPlayingNumObj> tapped) {
    isAnimComplete = true;
    LongPlayingNumObj* piece = tapped.get();
    ++clickCounter;
    // The limit is that of the tapped piece and is itself a valid count: with 99, the step from 98
    // gives 99 and the next gives 100, which becomes 0. If the piece is gone the count still
    // rises, without a limit.
    if (piece && clickCounter > piece->numLitmit) clickCounter = 0;
    OnMilestone(clickCounter);
    if (piece) piece->ShowState(clickCounter);
    isOpened = true;
}

// Works on exact values, so a count restored as 30 meets 18 again only after wrapping. A missing
// entry in toUnlockGameIDs gives an empty id, which the manager does not record.
void MGLongPlaying::OnMilestone(int value) {
    auto games = VyrGame::Visitor::MiniGame();
    if (!games) return;
    const auto id = [this](std::size_t i) { return i < toUnlockGameIDs.size() ? toUnlockGameIDs[i] : std::string(); };
    switch (value) {
        case 99:
            if (!games->IsUnlock(id(2))) games->TryUnlock(id(2));
            break;
        case 50:
            if (!games->IsUnlock(id(1))) games->TryUnlock(id(1));
            break;
        case 18:
            if (!games->IsUnlock(id(0))) {
                // The arrow is active before the unlock is posted, so listeners to that event
                // already find it. It stays as it is when the id was solved before.
                if (engine::SceneObject* prop = arrowProp.get()) prop->SetActive(true);
                games->TryUnlock(id(0));
            }
            break;
        default:
            break;
    }
}

bool MGLongPlaying::CanUnlock() {
    for (const LongPlayingItemInfo& item : items) {
        const LongPlayingNumObj* p = item.numObj.get();
        // Compares as text, so a counter of 7 matches "7" but not "07".
        if (!p || std::to_string(p->counter) != item.correctValue) return false;
    }
    return true;
}

void MGLongPlaying::Restore(const std::string& content) {
    const std::optional<PuzzleInput::Array> saved = PuzzleInput::Read(content, miniGameID);
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (LongPlayingNumObj* p = items[i].numObj.get())
            p->ShowState(saved ? PuzzleInput::IntAt(*saved, i).value_or(0) : 0);
    }
    // The count sits behind the pieces, at the index equal to their number: with one piece,
    // ["49","49"] gives the piece entry 0 and the count entry 1. A missing entry reads as 0.
    clickCounter = saved ? PuzzleInput::IntAt(*saved, items.size()).value_or(0) : 0;
}

std::string MGLongPlaying::SaveContent() const {
    PuzzleInput::Array array = PuzzleInput::Array::array();
    for (const LongPlayingItemInfo& item : items) {
        const LongPlayingNumObj* p = item.numObj.get();
        // A missing piece still writes a 0, because Restore finds the values by position.
        array.push_back(PuzzleInput::NumberText(p ? p->counter : 0));
    }
    array.push_back(std::to_string(clickCounter));
    return PuzzleInput::Write(array);
}

}  // namespace Brinmor4

// The counter is not registered as scene data; it comes back through the save.
ENGINE_REFLECT(Brinmor4::LongPlayingNumObj, "Brinmor4.LongPlayingNumObj") {
    t.Base<Brinmor4::Clickable>();
    t.Field("sprites", &Brinmor4::LongPlayingNumObj::sprites);
    t.Field("icons", &Brinmor4::LongPlayingNumObj::icons);
    t.Field("numLitmit", &Brinmor4::LongPlayingNumObj::numLitmit);
}
ENGINE_REFLECT(Brinmor4::LongPlayingItemInfo, "Brinmor4.LongPlayingItemInfo") {
    t.Field("numObj", &Brinmor4::LongPlayingItemInfo::numObj);
    t.Field("correctValue", &Brinmor4::LongPlayingItemInfo::correctValue);
}
ENGINE_REFLECT(Brinmor4::MGLongPlaying, "Brinmor4.MGLongPlaying") {
    t.Base<Brinmor4::MiniGame>();
    t.Field("audioID", &Brinmor4::MGLongPlaying::audioID);
    t.Field("items", &Brinmor4::MGLongPlaying::items);
    t.Field("arrowProp", &Brinmor4::MGLongPlaying::arrowProp);
    t.Field("toUnlockGameIDs", &Brinmor4::MGLongPlaying::toUnlockGameIDs);
    t.Field("skAnim", &Brinmor4::MGLongPlaying::skAnim);
}
