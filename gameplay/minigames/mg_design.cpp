/*
 * Keeps draggable tiles packed in a row from a fixed point and solves the puzzle when each tile
 * carries its correct place number. Loading turns saved or origin places into tile values, OnInit
 * sorts the tiles by those values and hands the row to MapDesign, and the end of a drag passes the
 * tile to MapDesign, which reorders and renumbers the row before the solved check reads it. A
 * tile's value is its place counted from 1, while the row is indexed from 0, and the two have to
 * stay in agreement.
 */
#include "gameplay/minigames/mg_design.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/json/number_text.h"
#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/camera.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "framework/core/visitor.h"
#include "gameplay/minigames/mini_game_manager.h"
#include "gameplay/minigames/puzzle_input.h"

namespace Brinmor4 {

namespace {
constexpr float kPopTime = 0.5f;

// The smaller move in size; the second on a tie.
float Smaller(float first, float second) { return std::fabs(first) < std::fabs(second) ? first : second; }
}  // namespace

// ---- DragDesign ----

void DragDesign::OnAwake() {
    DragArea::OnAwake();
    _sorting = GetComponent<engine::SpriteRenderer>();
    engine::Transform* corners = transform().Find("vertex");
    if (corners == nullptr) return;
    for (engine::Transform* child : corners->children()) {
        const engine::Vector3 local = child->localPosition();
        // Slots are 0 upper left, 1 lower left, 2 upper right and 3 lower right; the row code
        // relies on 0 and 1 being the left edge and 2 and 3 the right. A corner with x exactly 0
        // falls into slot 0.
        int slot = 0;
        if (local.x > 0 && local.y > 0) slot = 2;
        else if (local.x > 0) slot = 3;
        else if (local.x < 0 && local.y <= 0) slot = 1;
        // Stored as a world offset from the tile, so it stays valid when the tile moves, but it is
        // not measured again if the tile is scaled or rotated.
        _vertexPos[static_cast<std::size_t>(slot)] = child->position() - transform().position();
    }
}

void DragDesign::OnDragBegin() {
    // Lifts the tile above its equals while it is dragged; OnDragEnd takes the same 1 off, so the
    // two calls have to come in pairs.
    if (_sorting) _sorting->SetSortingOrder(_sorting->sortingOrder() + 1);
}

void DragDesign::OnDragEnd() {
    if (_sorting) _sorting->SetSortingOrder(_sorting->sortingOrder() - 1);
    // The map must renumber the tiles before OnValueChange fires, or the solved check would read
    // the places from before the drop.
    if (handle) handle->OnDragComplete(*this);
    OnValueChange.Invoke();
}

// ---- MapDesign ----

void MapDesign::SetDesigns(std::vector<engine::Ref<DragDesign>> designs) {
    // Places may be empty refs. _originPos always gets the same size as _designs, so one index
    // serves both; it holds where each tile rests, even while the tile itself is being dragged.
    _designs = std::move(designs);
    _originPos.assign(_designs.size(), engine::Vector3::zero());
    for (std::size_t i = 0; i < _designs.size(); ++i)
        if (_designs[i]) _originPos[i] = _designs[i]->transform().position();
    UpdatePos();
}

// Lays the row from left to right: the first tile's left edge goes to the anchor, and each later
// one's to the right edge of the tile before it. The order matters, because a tile reads its
// predecessor's position after that one has moved. Empty places are skipped, so the tiles around
// them close up, and without an anchor nothing moves.
void MapDesign::UpdatePos() {
    if (!fixedPoint) return;
    const engine::Vector3 anchor = fixedPoint->position();
    const DragDesign* previous = nullptr;
    for (std::size_t i = 0; i < _designs.size(); ++i) {
        DragDesign* tile = _designs[i].get();
        if (tile == nullptr) continue;
        const auto& v = tile->vertexPos();
        const float x = tile->transform().position().x;
        float move = 0.0f;
        if (previous == nullptr) {
            move = Smaller(anchor.x - (x + v[0].x), anchor.x - (x + v[1].x));
        } else {
            const auto& pv = previous->vertexPos();
            const float px = previous->transform().position().x;
            // Upper corners are matched with upper and lower with lower, and the shorter move
            // wins. With the previous tile at 0 and its right corners at +1 and +1.5, a tile at 3
            // with both left corners at -1 could move by -1 or -0.5; it takes -0.5 and rests at
            // 2.5.
            move = Smaller((px + pv[2].x) - (x + v[0].x), (px + pv[3].x) - (x + v[1].x));
        }
        const engine::Vector3 placed(x + move, anchor.y, anchor.z);
        tile->transform().SetPosition(placed);
        _originPos[i] = placed;
        previous = tile;
    }
}

void MapDesign::OnDragComplete(DragArea& target) {
    auto* tile = dynamic_cast<DragDesign*>(&target);
    if (tile == nullptr) {
        engine::Log::Error("MapDesign \"" + sceneObject().name() + "\": \"" + target.sceneObject().name() + "\"" +
                           " is not a design tile");
        return;
    }
    Insert(*tile);
}

void MapDesign::Insert(DragDesign& target) {
    const int n = static_cast<int>(_designs.size());
    const auto place = engine::json::ParseInt(target.value);
    const int c = place ? *place - 1 : -1;
    // The shift below overwrites place c and writes the target at t. If the target did not stand
    // at c, another tile would be lost and the target would be in the row twice. A value that is
    // no number gives c = -1 and ends here too.
    if (c < 0 || c >= n || _designs[static_cast<std::size_t>(c)].get() != &target) {
        engine::Log::Error("MapDesign \"" + sceneObject().name() + "\": \"" + target.sceneObject().name() + "\"" +
                           " is not in the row at place \"" + target.value + "\"");
        return;
    }
    const int t = GetInsertPos(target, target.lastFingerPos());
    if (t == c) {
        engine::Transform& tr = target.transform();
        tr.SetPosition(_originPos[static_cast<std::size_t>(c)]);
        // An earlier pop may still be running and would go on changing the scale, so it is stopped
        // before the new one starts from zero.
        engine::KillTweens(&tr);
        tr.SetLocalScale(engine::Vector3::zero());
        engine::TweenLocalScale(tr, 1.0f, kPopTime);
        return;
    }
    auto at = [this](int i) -> engine::Ref<DragDesign>& { return _designs[static_cast<std::size_t>(i)]; };
    // The tiles between the two places move one step towards the gap, starting next to it, so none
    // is overwritten before it is copied. With A B C D, A dropped on index 2 gives B C A D with
    // values 1 to 4; D dropped on index 1 gives A D B C.
    if (c < t) {
        for (int p = c + 1; p <= t; ++p) {
            at(p - 1) = at(p);
            if (at(p - 1)) at(p - 1)->value = PuzzleInput::NumberText(p);
        }
    } else {
        for (int p = c - 1; p >= t; --p) {
            at(p + 1) = at(p);
            if (at(p + 1)) at(p + 1)->value = PuzzleInput::NumberText(p + 2);
        }
    }
    at(t) = engine::Ref<DragDesign>(&target);
    target.value = PuzzleInput::NumberText(t + 1);
    UpdatePos();
}

float MapDesign::ProjectZ() {
    // The depth of the row along the camera's view, which ScreenToWorld needs to put the pointer
    // on the row's plane. It is kept once positive, so a later change in the distance between
    // camera and anchor is not noticed; without a camera or an anchor, 0 is returned and not kept.
    if (_projectZ > 0.0f) return _projectZ;
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr || !fixedPoint) return 0.0f;
    const engine::Transform& cam = camera->transform();
    _projectZ = engine::Vector3::Dot(fixedPoint->position() - cam.position(), cam.forward());
    return _projectZ;
}

int MapDesign::GetInsertPos(const DragDesign& target, engine::Vector2 screenPoint) {
    const int n = static_cast<int>(_designs.size());
    const auto place = engine::json::ParseInt(target.value);
    const int current = place ? *place - 1 : 0;
    engine::Camera* camera = engine::Camera::main();
    // Also protects the reads of _originPos[0] below, which need at least one tile.
    if (camera == nullptr || n == 0) return current;
    const engine::Vector3 pointer = camera->ScreenToWorld(engine::Vector3(screenPoint.x, screenPoint.y, ProjectZ()));
    if (std::fabs(pointer.y - _originPos[0].y) > yOffset) return current;

    // Measured against the resting places, not the tiles' positions, since the dragged tile is
    // away from its own. On a tie the left place wins.
    int nearest = 0;
    float best = std::fabs(pointer.x - _originPos[0].x);
    for (int i = 1; i < n; ++i) {
        const float d = std::fabs(pointer.x - _originPos[static_cast<std::size_t>(i)].x);
        if (d < best) {
            best = d;
            nearest = i;
        }
    }
    const float nearestX = _originPos[static_cast<std::size_t>(nearest)].x;
    // The place on the pointer's other side. At an end of the row the clamp makes it equal to
    // nearest, which marks a pointer beyond the outermost tile's centre; there only a drop close
    // to the outer edge counts.
    const int neighbour = std::clamp(pointer.x < nearestX ? nearest - 1 : nearest + 1, 0, n - 1);
    auto corners = [this](int i) -> std::array<engine::Vector3, 4> {
        const DragDesign* tile = _designs[static_cast<std::size_t>(i)].get();
        return tile != nullptr ? tile->vertexPos() : std::array<engine::Vector3, 4>{};
    };
    auto within = [this](float x, float edge) { return std::fabs(x - edge) < insertRadius; };

    if (nearest == 0 && neighbour == 0) {
        const auto v = corners(0);
        return within(pointer.x, nearestX + v[0].x) || within(pointer.x, nearestX + v[1].x) ? nearest : current;
    }
    if (nearest == n - 1 && neighbour == n - 1) {
        const auto v = corners(nearest);
        return within(pointer.x, nearestX + v[2].x) || within(pointer.x, nearestX + v[3].x) ? nearest : current;
    }
    const int l = std::min(nearest, neighbour);
    const int r = std::max(nearest, neighbour);
    const float lx = _originPos[static_cast<std::size_t>(l)].x;
    const float rx = _originPos[static_cast<std::size_t>(r)].x;
    const auto lv = corners(l);
    const auto rv = corners(r);
    auto between = [&](float lo, float hi) { return pointer.x > lo && pointer.x < hi; };
    // The drop counts only around the joint of the two tiles, tested for the upper and the lower
    // corners. With tiles at 0 and 2, edges meeting at 1 and a radius of 0.3, the window is 0.7 to
    // 1.3: a pointer at 0.8 takes the left place, 1.2 the right, and 0.5 leaves the tile where it
    // was.
    if (between(lx + lv[2].x - insertRadius, rx + rv[0].x + insertRadius) ||
        between(lx + lv[3].x - insertRadius, rx + rv[1].x + insertRadius))
        return nearest;
    return current;
}

// ---- MGDesign ----

bool MGDesign::CanUnlock() {
    // Values are compared as text, and an item without a handle keeps the puzzle unsolved.
    for (const ItemInfo& item : items)
        if (!item.handle || item.handle->value != item.correctValue) return false;
    return true;
}

bool MGDesign::IsPermutation(const std::vector<int>& places) const {
    // Only range and repeats are tested. That proves a full row because the caller passes one
    // place per item: [2,1,2] fails at the second 2.
    std::vector<bool> seen(items.size(), false);
    for (int p : places) {
        if (p < 1 || p > static_cast<int>(items.size()) || seen[static_cast<std::size_t>(p - 1)]) return false;
        seen[static_cast<std::size_t>(p - 1)] = true;
    }
    return true;
}

void MGDesign::OnLoadSaveData(const std::string& content) {
    const auto saved = PuzzleInput::Read(content, "MGDesign");
    std::vector<int> places;
    std::vector<int> origins;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto origin = engine::json::ParseInt(items[i].originValue);
        origins.push_back(origin ? *origin : 0);
        const auto s = saved ? PuzzleInput::IntAt(*saved, i) : std::nullopt;
        // A missing or unreadable entry falls back to its own origin, which can clash with the
        // saved ones: [2] saved over origins 1, 2, 3 gives 2, 2, 3, and then the whole row returns
        // to its origins.
        places.push_back(s ? *s : origins.back());
    }
    if (!IsPermutation(places)) {
        if (saved) engine::Log::Error("MGDesign: the saved places are not one tile per place: " + content);
        places = origins;
    }
    if (!IsPermutation(places)) {
        engine::Log::Error("MGDesign \"" + sceneObject().name() + "\": the origin places are not one tile per place");
        // Last resort, the order of the items, so that each tile has a place of its own.
        for (std::size_t i = 0; i < places.size(); ++i) places[i] = static_cast<int>(i) + 1;
    }
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].handle) items[i].handle->SetValue(PuzzleInput::NumberText(places[i]));
}

std::string MGDesign::GetSaveContent() {
    PuzzleInput::Array out = PuzzleInput::Array::array();
    for (const ItemInfo& item : items) out.push_back(item.handle ? item.handle->value : std::string());
    return PuzzleInput::Write(out);
}

void MGDesign::OnInit() {
    // Has to come first: the row below is built from the tiles' values, which must already be
    // loaded.
    SavableMiniGame::OnInit();
    _onChange = engine::Delegate<>(static_cast<MiniGame*>(this), &MiniGame::CheckCanUnlock);
    std::vector<engine::Ref<DragDesign>> row(items.size());
    for (ItemInfo& item : items) {
        if (!item.handle) continue;
        item.handle->OnValueChange.Add(_onChange);
        const auto place = engine::json::ParseInt(item.handle->value);
        // A place no tile claims stays an empty ref, which MapDesign skips.
        if (place && *place >= 1 && *place <= static_cast<int>(row.size()))
            row[static_cast<std::size_t>(*place - 1)] = item.handle;
    }
    if (mapDesign) mapDesign->SetDesigns(std::move(row));
    auto games = VyrGame::Visitor::MiniGame();
    // A solved row stays as it is: its tiles take no more drags (they keep
    // their places, which are still saved).
    if (games && games->IsUnlock(miniGameID))
        for (ItemInfo& item : items)
            if (item.handle) item.handle->SetEnabled(false);
    _inited = true;
}

void MGDesign::OnDestroyed() {
    // Before OnInit has finished there may be no subscriptions to take back.
    if (_inited)
        for (ItemInfo& item : items)
            if (item.handle) item.handle->OnValueChange.Remove(_onChange);
    SavableMiniGame::OnDestroyed();
}

}  // namespace Brinmor4

ENGINE_REFLECT(Brinmor4::DragDesign, "Brinmor4.DragDesign") {
    t.Base<Brinmor4::DragArea>();
    t.Field("handle", &Brinmor4::DragDesign::handle);
    t.Field("value", &Brinmor4::DragDesign::value);
}
ENGINE_REFLECT(Brinmor4::MapDesign, "Brinmor4.MapDesign") {
    t.Base<VyrGame::BaseObject>();
    t.Field("fixedPoint", &Brinmor4::MapDesign::fixedPoint);
    t.Field("insertRadius", &Brinmor4::MapDesign::insertRadius);
    t.Field("yOffset", &Brinmor4::MapDesign::yOffset);
}
ENGINE_REFLECT(Brinmor4::MGDesign::ItemInfo, "Brinmor4.MGDesign.ItemInfo") {
    t.Field("handle", &Brinmor4::MGDesign::ItemInfo::handle);
    t.Field("correctValue", &Brinmor4::MGDesign::ItemInfo::correctValue);
    t.Field("originValue", &Brinmor4::MGDesign::ItemInfo::originValue);
}
ENGINE_REFLECT(Brinmor4::MGDesign, "Brinmor4.MGDesign") {
    t.Base<Brinmor4::SavableMiniGame>();
    t.Field("mapDesign", &Brinmor4::MGDesign::mapDesign);
    t.Field("items", &Brinmor4::MGDesign::items);
}
