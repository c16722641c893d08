/*
 * Runs a puzzle of swapping tiles between slots. A click goes out through OnValueChange to
 * OnSelect, which pairs taps by the parity of _counter, exchanges the slots' tiles at once and
 * starts SwapMove to bring the images after them. MoveComplete then counts the whole board again
 * and lets the tiles redraw their balls before the solved check. _grids and _rest run parallel and
 * are filled together in OnInit.
 */
#include "gameplay/minigames/mg_hex.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/reflect/type_registry.h"
#include "engine/sched/wait.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "framework/tool/vyr_tool.h"
#include "gameplay/utility/play_sound.h"

namespace Brinmor4 {

namespace {
constexpr float kRayLength = 2.0f;
constexpr float kMoveTime = 0.3f;
constexpr float kBallPopTime = 0.3f;
constexpr float kHoverAlpha = 0.2f;
}  // namespace

// ---- HexGrid ----

engine::Vector3 HexGrid::DirPoint() const {
    // Without a dirPoint the ray starts far out, where a board near the origin has nothing to hit,
    // so the tile gives no balls.
    return dirPoint ? dirPoint->position() : engine::Vector3(100.0f, 100.0f, 100.0f);
}

void HexGrid::ColorHint(bool hint) {
    if (!whiteMask) return;
    whiteMask->SetColor(engine::Color(1, 1, 1, hint ? 1.0f : 0.0f));
    PlaySound("Audio_Click1");
}

void HexGrid::UpdateBall() {
    // A tile that needs nothing is left unclamped, so one received ball keeps filledCount 1 apart
    // from blackCount 0 and IsFilled fails. Elsewhere the excess is cut: 3 received for 2 needed
    // becomes 2, which counts as filled.
    if (blackCount == 0) return;
    const bool over = filledCount > blackCount;
    if (over) filledCount = blackCount;
    if (redMask) redMask->SetColor(over ? engine::Color(1, 0, 0, 1) : engine::Color(1, 1, 1, 0));
    if (black.empty() || preFilledCount == filledCount) return;
    auto show = [this](int index, std::size_t sprite) {
        if (index < 0 || index >= static_cast<int>(black.size())) return;
        engine::SpriteRenderer* ball = black[static_cast<std::size_t>(index)].get();
        if (ball == nullptr) return;
        ball->transform().SetLocalScale(engine::Vector3::zero());
        if (sprite < ballSprite.size()) ball->SetSpritePath(ballSprite[sprite]);
        engine::TweenLocalScale(ball->transform(), 1.0f, kBallPopTime);
    };
    // preFilledCount is what the images last showed, so just the difference is redrawn: from 3
    // down to 1, indices 2 and 1 turn empty; from 1 up to 3, indices 1 and 2 turn filled.
    if (filledCount < preFilledCount) {
        for (int i = preFilledCount - 1; i >= filledCount; --i) show(i, 1);
    } else {
        for (int i = preFilledCount; i < filledCount; ++i) show(i, 0);
    }
    PlaySound("Audio_Switch1");
    preFilledCount = filledCount;
}

// ---- GridHint ----

void GridHint::OnClick() { OnValueChange.Invoke(this); }

void GridHint::OnPointerEnter(engine::PointerEventData& e) {
    Clickable::OnPointerEnter(e);
    if (grayMask) grayMask->SetColor(engine::Color(1, 1, 1, kHoverAlpha));
}

void GridHint::OnPointerExit(engine::PointerEventData& e) {
    Clickable::OnPointerExit(e);
    if (grayMask) grayMask->SetColor(engine::Color(1, 1, 1, 0));
}

// ---- MGHex ----

void MGHex::OnInit() {
    MiniGame::OnInit();
    _onSelect = engine::Delegate<GridHint*>(this, &MGHex::OnSelect);
    _grids.clear();
    _rest.clear();
    if (engine::Transform* root = transform().Find("GridRoot")) {
        for (engine::Transform* child : root->children()) {
            GridHint* slot = child->sceneObject().GetComponent<GridHint>();
            if (slot == nullptr) continue;
            _grids.emplace_back(slot);
            _rest.push_back(slot->grid ? slot->grid->transform().position() : slot->transform().position());
            slot->OnValueChange.Add(_onSelect);
        }
    }
    _initialized = true;
    MoveComplete();
}

void MGHex::OnEnabled() {
    MiniGame::OnEnabled();
    if (!_initialized) return;
    for (std::size_t i = 0; i < _grids.size(); ++i) {
        HexGrid* tile = _grids[i] ? _grids[i]->grid.get() : nullptr;
        if (tile == nullptr) continue;
        engine::KillTweens(&tile->transform());
        tile->transform().SetPosition(_rest[i]);
    }
    // The slots' colliders come back with their objects, after this hook.
    CallLater("MoveComplete", 0.0f);
}

void MGHex::OnDestroyed() {
    if (_initialized)
        for (auto& slot : _grids)
            if (slot) slot->OnValueChange.Remove(_onSelect);
    MiniGame::OnDestroyed();
}

engine::Vector3 MGHex::RestOf(const GridHint* slot) const {
    for (std::size_t i = 0; i < _grids.size(); ++i)
        if (_grids[i].get() == slot) return _rest[i];
    return slot->transform().position();
}

// An odd _counter means a tile is selected. The first tap (0 to 1) stores the slot; the second (1
// to 2) swaps or, on the same slot, deselects. A deselect leaves _gridOne set with an even count,
// so the next movable tap clears it first, and a tap on a fixed tile resets both instead of
// swapping with the old slot.
void MGHex::OnSelect(GridHint* slot) {
    if (slot == nullptr || !slot->grid) return;
    if (!slot->grid->bg) {
        if (_counter % 2 == 0) _gridOne = nullptr;
        ++_counter;
        if (!_gridOne) _gridOne = slot;
    } else if (_gridOne) {
        const bool wasEven = _counter % 2 == 0;
        ++_counter;
        if (wasEven) {
            _gridOne = nullptr;
            _counter = 0;
            return;
        }
    }
    if (_gridOne && _gridOne->grid) _gridOne->grid->ColorHint(_counter % 2 == 1);
    if (_gridOne.get() == slot || _counter % 2 == 1 || !_gridOne) return;

    GridHint& one = *_gridOne;
    one.Exchange(*slot);
    // After Exchange, one.grid is the tile that came from slot, so it is sent to the first slot's
    // resting place.
    StartRoutine(SwapMove(one.grid, RestOf(&one), slot->grid, RestOf(slot)));
    _gridOne = nullptr;
}

// The tiles are taken by value, as the routine outlives the call and a later swap may change what
// the slots hold. Killing the old tween lets a tile still moving turn to its newer target.
engine::Routine MGHex::SwapMove(engine::Ref<HexGrid> from, engine::Vector3 fromTo, engine::Ref<HexGrid> to,
                                engine::Vector3 toTo) {
    PlaySound(audioID);
    for (auto [tile, target] : {std::pair{from, fromTo}, std::pair{to, toTo}}) {
        if (!tile) continue;
        engine::KillTweens(&tile->transform());
        engine::TweenPosition(tile->transform(), target, kMoveTime);
    }
    co_await engine::WaitSeconds(kMoveTime);
    MoveComplete();
}

// Zeroing, adding and drawing are separate passes, since several tiles may give to the same one:
// its sum is complete only when the last ray has been cast.
void MGHex::MoveComplete() {
    for (auto& slot : _grids)
        if (slot && slot->grid) slot->grid->filledCount = 0;
    const int mask = VyrGame::VyrTool::LayerMaskForName("MiniGame");
    for (auto& slot : _grids) {
        if (!slot || !slot->grid || slot->grid->blueCount <= 0) continue;
        const HexGrid& tile = *slot->grid;
        const engine::Vector3 from = tile.DirPoint();
        const engine::Vector3 away = from - slot->transform().position();
        const engine::Hit2D hit = engine::Physics2D::Raycast(engine::Vector2(from.x, from.y),
                                                             engine::Vector2(away.x, away.y), kRayLength, mask);
        if (!hit) continue;
        // A hit that belongs to no slot gives nothing.
        GridHint* target = hit.collider->sceneObject().GetComponentInParent<GridHint>();
        // Just the first hit is read, so a ray that meets its own slot gives nothing, even with
        // another slot behind it.
        if (target == nullptr || target == slot.get() || !target->grid) continue;
        target->grid->filledCount += tile.blueCount;
    }
    for (auto& slot : _grids)
        if (slot && slot->grid) slot->grid->UpdateBall();
    CheckCanUnlock();
}

bool MGHex::CanUnlock() {
    for (auto& slot : _grids)
        if (!slot || !slot->grid || !slot->grid->IsFilled()) return false;
    // Without this test a board with no slots would pass the loop and count as solved.
    return !_grids.empty();
}

}  // namespace Brinmor4

ENGINE_REFLECT(Brinmor4::HexGrid, "Brinmor4.HexGrid") {
    t.Base<VyrGame::BaseObject>();
    t.Field("bg", &Brinmor4::HexGrid::bg);
    t.Field("ballSprite", &Brinmor4::HexGrid::ballSprite);
    t.Field("black", &Brinmor4::HexGrid::black);
    t.Field("dirPoint", &Brinmor4::HexGrid::dirPoint);
    t.Field("redMask", &Brinmor4::HexGrid::redMask);
    t.Field("whiteMask", &Brinmor4::HexGrid::whiteMask);
    t.Field("blueCount", &Brinmor4::HexGrid::blueCount);
    t.Field("blackCount", &Brinmor4::HexGrid::blackCount);
}
ENGINE_REFLECT(Brinmor4::GridHint, "Brinmor4.GridHint") {
    t.Base<Brinmor4::Clickable>();
    t.Field("grid", &Brinmor4::GridHint::grid);
    t.Field("grayMask", &Brinmor4::GridHint::grayMask);
}
ENGINE_REFLECT(Brinmor4::MGHex, "Brinmor4.MGHex") {
    t.Base<Brinmor4::MiniGame>();
    t.Field("audioID", &Brinmor4::MGHex::audioID);
    // Registered under the name that OnEnabled passes to CallLater; the two strings must change
    // together.
    t.Method("MoveComplete", &Brinmor4::MGHex::MoveComplete);
}
