/*
 * Moves picture tiles between named cells and decides when the picture is right. A drop, a stored
 * value or a used prop reaches the cell board, which picks a cell, updates the occupancy and sends
 * the tile there; the game then compares the tiles' values with the accepted names. A placement is
 * recorded twice, in the tile (curPosInfo and value) and in the cell (empty), and both sides have
 * to change together. The board builds its cell list at start or at the first placement, whichever
 * comes first.
 */
#include "gameplay/minigames/mg_picture.h"

#include <algorithm>
#include <limits>

#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/physics/collider2d.h"
#include "engine/reflect/type_registry.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "framework/core/visitor.h"
#include "framework/tool/vyr_tool.h"
#include "game/event_const.h"
#include "game/global_data.h"
#include "game/player/player_data.h"
#include "gameplay/minigames/puzzle_input.h"
#include "gameplay/props/prop_manager.h"
#include "gameplay/utility/play_sound.h"

namespace Brinmor4 {

using VyrGame::Visitor;

namespace {
constexpr float kMoveTime = 0.2f;

// Squared distance, to be compared with squared limits so that no root is needed; z counts as well
// as x and y.
float Squared(const engine::Vector3& a, const engine::Vector3& b) {
    const engine::Vector3 d = a - b;
    return engine::Vector3::Dot(d, d);
}

// The pointer of the last input: the first touch, else the mouse.
engine::Vector2 PointerPosition() {
    if (engine::Input::touchCount() > 0) return engine::Input::GetTouch(0).position;
    const engine::Vector3 m = engine::Input::mousePosition();
    return {m.x, m.y};
}
}  // namespace

// ---- DragPicture ----

void DragPicture::OnStart() {
    DragArea::OnStart();
    iconSP();
}

// Keeps the renderer once it is found. While there is none, each call searches again and returns
// null, so callers have to check.
engine::SpriteRenderer* DragPicture::iconSP() {
    if (!_iconSP)
        if (engine::Transform* icon = transform().Find("Icon"))
            _iconSP = icon->sceneObject().GetComponent<engine::SpriteRenderer>();
    return _iconSP.get();
}

// The name is stored before the board looks for the cell, so a name that matches no cell stays in
// value although the tile is not placed. AdsorbToValue relies on this and does not write value
// itself.
void DragPicture::SetValue(const std::string& val) {
    if (val.empty()) return;
    value = val;
    if (handle) handle->AdsorbToValue(*this, val);
}

void DragPicture::SetToPoint(const engine::Vector3& pos) {
    if (handle) handle->AdsorbToPoint(*this, pos);
}

void DragPicture::OnDragBegin() {
    if (engine::SpriteRenderer* icon = iconSP()) icon->SetSortingOrder(icon->sortingOrder() + 1);
}

// Takes back the one step added in OnDragBegin, so the two have to come in pairs. The board places
// the tile before the listeners are called, because the unlock check reads the new value.
void DragPicture::OnDragEnd() {
    if (engine::SpriteRenderer* icon = iconSP()) icon->SetSortingOrder(icon->sortingOrder() - 1);
    if (handle) handle->OnDragComplete(*this);
    OnValueChange.Invoke();
}

// ---- PicturePoint ----

void PicturePoint::OnStart() {
    BaseObject::OnStart();
    // A placement call may already have built the board; a second Init would mark its occupied
    // cells empty again. Without player data the build waits for the first placement.
    if (PlayerData::IsInitialized() && !_built) Init();
}

// The order of the children gives the index that curPosInfo refers to. The round is read once
// here, so a later change of round does not alter the outside flags of a built board.
void PicturePoint::Init() {
    _infos.clear();
    const bool roundTwo = GlobalData::IsOnRound("2");
    int index = 0;
    for (engine::Transform* child : transform().children()) {
        PosInfo info;
        info.value = child->sceneObject().name();
        info.transform = child;
        // With insideGridCount 4 and six children, indexes 4 and 5 are outside in round "1". In
        // round "2" no cell is, which lifts the tray restriction in AdsorbAndSetValue.
        info.outside = !roundTwo && index >= insideGridCount;
        info.empty = true;
        _infos.push_back(std::move(info));
        ++index;
    }
    // Only tiles under the sibling "picture" are listed, and only listed tiles can be recognised
    // as the occupant of a cell and swapped away.
    _dragPictures.clear();
    if (engine::Transform* parent = transform().parent())
        if (engine::Transform* pictures = parent->Find("picture"))
            for (engine::Transform* child : pictures->children())
                if (DragPicture* tile = child->sceneObject().GetComponent<DragPicture>()) _dragPictures.emplace_back(tile);
    _built = true;
}

// Clamped so that loops up to this count stay within the cells. It does not depend on the round:
// tray cells are no drop targets in round "2" either.
int PicturePoint::GridCount() const { return std::clamp(insideGridCount, 0, static_cast<int>(_infos.size())); }

// An index outside the list, such as -1 for a tile without a cell, leaves the tile where it is. A
// running tween is ended first, or two of them would drive the same position.
void PicturePoint::MoveTo(DragPicture& tile, int cell) {
    if (cell < 0 || cell >= static_cast<int>(_infos.size()) || !_infos[static_cast<std::size_t>(cell)].transform)
        return;
    engine::Transform& t = tile.transform();
    engine::KillTweens(&t);
    engine::TweenPosition(t, _infos[static_cast<std::size_t>(cell)].transform->position(), kMoveTime);
}

void PicturePoint::OnDragComplete(DragArea& target) {
    auto* tile = dynamic_cast<DragPicture*>(&target);
    if (tile == nullptr) {
        engine::Log::Error("PicturePoint \"" + sceneObject().name() + "\": \"" + target.sceneObject().name() +
                           "\" is not a picture tile");
        return;
    }
    AdsorbAndSetValue(*tile);
}

// Finds the nearest grid cell, then either sends the tile back or places it and hands its old cell
// to the occupant. Indexes, values and flags change at once, so they are already final while the
// tiles still slide.
void PicturePoint::AdsorbAndSetValue(DragPicture& target) {
    if (!_built) Init();
    PlaySound("Audio_PickStickers");
    const int grid = GridCount();
    const engine::Vector3 at = target.transform().position();
    int nearest = -1;
    float best = std::numeric_limits<float>::infinity();
    for (int i = 0; i < grid; ++i) {
        const PosInfo& cell = _infos[static_cast<std::size_t>(i)];
        if (!cell.transform) continue;
        const float d = Squared(at, cell.transform->position());
        if (d < best) {
            best = d;
            nearest = i;
        }
    }
    const int own = target.curPosInfo;
    const bool fromTray = own >= 0 && _infos[static_cast<std::size_t>(own)].outside;
    // Both sides are squared: with moveableDis 0.5, a drop at (0.1, 0.2) is 0.05 from a cell at
    // the origin, below 0.25, and is taken; exactly 0.25 still counts as near. Going back changes
    // no flag, because the tile's own cell stayed marked as occupied during the drag.
    if (nearest < 0 || best > moveableDis * moveableDis ||
        (fromTray && !_infos[static_cast<std::size_t>(nearest)].empty)) {
        MoveTo(target, own);
        return;
    }
    // The occupant has to be found before target gets its new index; afterwards two tiles would
    // carry the same one.
    DragPicture* other = nullptr;
    for (auto& tile : _dragPictures)
        if (tile && tile->curPosInfo == nearest) other = tile.get();
    // The old cell is freed before the new one is taken, so a tile dropped on its own cell leaves
    // that cell occupied.
    if (own >= 0) _infos[static_cast<std::size_t>(own)].empty = true;
    PosInfo& cell = _infos[static_cast<std::size_t>(nearest)];
    cell.empty = false;
    target.curPosInfo = nearest;
    target.value = cell.value;
    MoveTo(target, nearest);
    // Example for round "2": a tile from cell 4 dropped on cell 0 gets index 0, and the tile that
    // lay there gets index 4 with that cell's name, which is marked occupied again.
    if (other != nullptr && other != &target && own >= 0) {
        PosInfo& old = _infos[static_cast<std::size_t>(own)];
        old.empty = false;
        other->curPosInfo = own;
        other->value = old.value;
        MoveTo(*other, own);
    }
}

// Sets the position directly, without a slide. Occupancy is not checked here, so callers have to
// give different tiles different cells; if two cells share a name, the first is used.
void PicturePoint::AdsorbToValue(DragPicture& target, const std::string& value) {
    if (!_built) Init();
    auto found = std::find_if(_infos.begin(), _infos.end(), [&](const PosInfo& p) { return p.value == value; });
    if (found == _infos.end()) {
        engine::Log::Error("PicturePoint \"" + sceneObject().name() + "\": no cell is named \"" + value + "\"");
        return;
    }
    if (target.curPosInfo >= 0) _infos[static_cast<std::size_t>(target.curPosInfo)].empty = true;
    const int cell = static_cast<int>(found - _infos.begin());
    if (found->transform) {
        engine::KillTweens(&target.transform());
        target.transform().SetPosition(found->transform->position());
    }
    target.curPosInfo = cell;
    found->empty = false;
}

int PicturePoint::GetMostClosedEmptyValue(const engine::Vector3& pos) const {
    int nearest = -1;
    float best = std::numeric_limits<float>::infinity();
    for (int i = 0; i < GridCount(); ++i) {
        const PosInfo& cell = _infos[static_cast<std::size_t>(i)];
        if (!cell.empty || !cell.transform) continue;
        const float d = Squared(pos, cell.transform->position());
        if (d < best) {
            best = d;
            nearest = i;
        }
    }
    return nearest;
}

// Unlike a drop, this has no distance limit: the nearest free grid cell is taken however far away
// it is.
void PicturePoint::AdsorbToPoint(DragPicture& target, const engine::Vector3& pos) {
    if (!_built) Init();
    const int free = GetMostClosedEmptyValue(pos);
    if (free < 0) {
        engine::Log::Warning("PicturePoint \"" + sceneObject().name() + "\": no free cell for \"" +
                             target.sceneObject().name() + "\"");
        MoveTo(target, target.curPosInfo);
        return;
    }
    if (target.curPosInfo >= 0) _infos[static_cast<std::size_t>(target.curPosInfo)].empty = true;
    PosInfo& cell = _infos[static_cast<std::size_t>(free)];
    cell.empty = false;
    target.curPosInfo = free;
    target.value = cell.value;
    MoveTo(target, free);
}

// ---- MGPicture ----

std::string MGPicture::SaveKey() const {
    if (!PlayerData::IsInitialized()) return {};
    return GlobalData::IsOnRound("2") ? "L_13_1_Picture_On2" : "L_13_1_Picture";
}

// An item without a tile, or with no accepted names, keeps the puzzle unsolved. With no items the
// result is true.
bool MGPicture::CanUnlock() {
    for (const ItemInfo& item : items) {
        if (!item.handle) return false;
        const auto& ok = item.correctValue;
        if (std::find(ok.begin(), ok.end(), item.handle->value) == ok.end()) return false;
    }
    return true;
}

// Entries belong to items by position, so the order of items is part of the saved format. With two
// entries and four items, the last two tiles start from originValue.
void MGPicture::OnLoadSaveData(const std::string& content) {
    const auto saved = PuzzleInput::Read(content, "MGPicture");
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i].handle) continue;
        items[i].handle->SetValue(saved && i < saved->size() ? PuzzleInput::TextAt(*saved, i) : items[i].originValue);
    }
}

std::string MGPicture::GetSaveContent() {
    PuzzleInput::Array out = PuzzleInput::Array::array();
    // An item without a tile still writes an entry, which keeps the later ones at their index.
    for (const ItemInfo& item : items) out.push_back(item.handle ? item.handle->value : std::string());
    return PuzzleInput::Write(out);
}

// The tile object itself stays active, so a hidden tile can still be placed and hold a value. Icon
// and collider switch together, so an unseen tile has no active collider.
void MGPicture::ShowTile(DragPicture& tile, bool shown) {
    if (engine::Transform* icon = tile.transform().Find("Icon")) icon->sceneObject().SetActive(shown);
    if (auto* collider = tile.GetComponent<engine::Collider2D>()) collider->SetEnabled(shown);
}

void MGPicture::OnInit() {
    SavableMiniGame::OnInit();
    // Kept in a member because OnDestroyed has to remove the same delegate that is added here.
    _onChange = engine::Delegate<>(static_cast<MiniGame*>(this), &MiniGame::CheckCanUnlock);
    auto props = Visitor::PropMgr();
    for (ItemInfo& item : items) {
        if (!item.handle) continue;
        item.handle->OnValueChange.Add(_onChange);
        if (item.propID.empty()) continue;
        // Picked up at some time but no longer in the backpack means used. Without a prop manager
        // the tile stays hidden.
        const bool used = props && props->HavePickedProp(item.propID) && !props->ContainsPropInBackpack(item.propID);
        ShowTile(*item.handle, used);
    }
    _onUseProp = VyrGame::EventHandle<engine::Any>(this, &MGPicture::OnUseProp);
    Visitor::EventCenter().AddListener(EventConst::UseProp, _onUseProp);
    _isInitialized = true;
}

void MGPicture::OnDestroyed() {
    if (_isInitialized) {
        for (ItemInfo& item : items)
            if (item.handle) item.handle->OnValueChange.Remove(_onChange);
        Visitor::EventCenter().RemoveListener(EventConst::UseProp, _onUseProp);
    }
    SavableMiniGame::OnDestroyed();
}

// The payload may be the argument object or the bare id. With another payload no item matches,
// because items without a propID are skipped.
void MGPicture::OnUseProp(const engine::Any& args) {
    std::string used;
    if (const auto* use = args.TryGet<UserPropArgs>()) used = use->propID;
    else if (const auto* text = args.TryGet<std::string>()) used = *text;
    for (ItemInfo& item : items) {
        if (!item.handle || item.propID.empty() || item.propID != used) continue;
        engine::Vector3 at = VyrGame::VyrTool::ScreenToWorldPos(PointerPosition());
        DragPicture& tile = *item.handle;
        // The tile is put under the pointer before SetToPoint, so that its slide starts there,
        // also when it has to go back to its own cell.
        engine::KillTweens(&tile.transform());
        tile.transform().SetPosition(at);
        ShowTile(tile, true);
        tile.SetToPoint(at);
        CheckCanUnlock();
    }
    // Runs once after the loop, so the saved input holds the new values of the matching tiles; it
    // also runs when no tile matched.
    SaveInput();
}

}  // namespace Brinmor4

// curPosInfo is not registered: it is run-time state that placement derives from the cell names.
ENGINE_REFLECT(Brinmor4::DragPicture, "Brinmor4.DragPicture") {
    t.Base<Brinmor4::DragArea>();
    t.Field("handle", &Brinmor4::DragPicture::handle);
    t.Field("value", &Brinmor4::DragPicture::value);
}
ENGINE_REFLECT(Brinmor4::PicturePoint, "Brinmor4.PicturePoint") {
    t.Base<VyrGame::BaseObject>();
    t.Field("insideGridCount", &Brinmor4::PicturePoint::insideGridCount);
    t.Field("moveableDis", &Brinmor4::PicturePoint::moveableDis);
}
ENGINE_REFLECT(Brinmor4::MGPicture::ItemInfo, "Brinmor4.MGPicture.ItemInfo") {
    t.Field("handle", &Brinmor4::MGPicture::ItemInfo::handle);
    t.Field("correctValue", &Brinmor4::MGPicture::ItemInfo::correctValue);
    t.Field("originValue", &Brinmor4::MGPicture::ItemInfo::originValue);
    t.Field("propID", &Brinmor4::MGPicture::ItemInfo::propID);
}
ENGINE_REFLECT(Brinmor4::MGPicture, "Brinmor4.MGPicture") {
    t.Base<Brinmor4::SavableMiniGame>();
    t.Field("items", &Brinmor4::MGPicture::items);
}
