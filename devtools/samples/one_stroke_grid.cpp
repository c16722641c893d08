/*
 * Runs a puzzle in which one line is drawn from a lit head cell through neighbouring empty cells.
 * UpdateCfg hands a configuration's cell types to the list, which rebuilds the grid and finds the
 * head, and the path in currentItems starts there. The drag area turns pointer positions into
 * world positions for the game, and StepAt lengthens the path or cuts it back. Cells on the path
 * are full and become empty again when they leave it, so itemType and currentItems must change
 * together.
 */
#include "devtools/samples/one_stroke_grid.h"

#include <algorithm>
#include <cstdlib>

#include "engine/json/number_text.h"
#include "engine/log/log.h"
#include "engine/math/color.h"
#include "engine/reflect/type_registry.h"

ENGINE_REFLECT_ENUM(VyrGame::StateF0A::ItemType, "VyrGame.StateF0A.ItemType") {
    using T = VyrGame::StateF0A::ItemType;
    t.Value("empty", T::empty);
    t.Value("disable", T::disable);
    t.Value("full", T::full);
}

ENGINE_REFLECT(VyrGame::StateF0A, "VyrGame.StateF0A") {
    using S = VyrGame::StateF0A;
    t.Base<VyrGame::BaseObject>();
    t.Field("child", &S::child);
    t.Field("itemType", &S::itemType);
    t.Field("bg", &S::bg);
    t.Field("lightItem", &S::lightItem);
}

ENGINE_REFLECT(VyrGame::ItemListF0A, "VyrGame.ItemListF0A") { VYR_REFLECT_INSTANCE_LIST_FIELDS(VyrGame::ItemListF0A); }

ENGINE_REFLECT(VyrGame::GameF0A::Cfg, "VyrGame.GameF0A.Cfg") { t.Field("itemTypes", &VyrGame::GameF0A::Cfg::itemTypes); }

ENGINE_REFLECT(VyrGame::GameF0A, "VyrGame.GameF0A") {
    using G = VyrGame::GameF0A;
    t.Base<VyrGame::BaseObject>();
    t.Field("cfgs", &G::cfgs);
    t.Field("drawLine", &G::drawLine);
    t.Field("itemList", &G::itemList);
    t.Field("dragArea", &G::dragArea);
    t.Field("gameIndex", &G::gameIndex);
    // UpdateCfg is overloaded, so the cast picks the version without parameters for calls by name.
    t.Method("UpdateCfg", static_cast<void (G::*)()>(&G::UpdateCfg));
}

ENGINE_REFLECT(VyrGame::DragAreaF0A, "VyrGame.DragAreaF0A") {
    t.Base<VyrGame::VyrDragArea>();
    t.Field("game", &VyrGame::DragAreaF0A::game);
}

namespace VyrGame {

// ---- one cell

void StateF0A::ChangeType(ItemType type) {
    // A disabled cell shows neither part, an empty one only its background, and a full one both.
    itemType = type;
    const bool showBg = type != ItemType::disable;
    const bool showLight = type == ItemType::full;
    if (bg) bg->SetActive(showBg);
    if (lightItem) lightItem->SetActive(showLight);
}

// ---- the grid

void ItemListF0A::ReadyCreat() {
    VyrInstanceList<StateF0A>::ReadyCreat();
    // The counters restart before the cells are set, because SetSceneObject uses index as its
    // running position in itemTypes.
    headItem = nullptr;
    index = 0;
    emptyCount = 0;
}

void ItemListF0A::SetSceneObject(engine::SceneObject* obj, int x, int y) {
    // The base call comes first so that the cell just placed can be read back by its coordinates.
    VyrInstanceList<StateF0A>::SetSceneObject(obj, x, y);
    StateF0A* cell = GetSceneObject(x, y);
    if (cell == nullptr || obj == nullptr) return;
    if (cell->child) {
        cell->child->SetName(engine::json::IntToText(x) + "_" + engine::json::IntToText(y) + "(" +
                             engine::json::IntToText(index) + ")");
    }
    cell->currentIndex = VyrPoint2(static_cast<float>(x), static_cast<float>(y));
    // Cells beyond the end of itemTypes keep the type they came with and are not counted.
    if (index >= 0 && static_cast<std::size_t>(index) < itemTypes.size()) {
        const StateF0A::ItemType type = itemTypes[static_cast<std::size_t>(index)];
        if (type == StateF0A::ItemType::full) headItem = cell;
        // The head counts as well: full, empty, disable, empty gives 3.
        if (type != StateF0A::ItemType::disable) ++emptyCount;
        cell->ChangeType(type);
    }
    ++index;
}

// ---- the game

void GameF0A::OnStart() {
    BaseObject::OnStart();
    if (gameIndex < 0 || static_cast<std::size_t>(gameIndex) >= cfgs.size()) {
        engine::Log::Error("GameF0A: no configuration " + engine::json::IntToText(gameIndex));
        return;
    }
    selectCfg = cfgs[static_cast<std::size_t>(gameIndex)];
    UpdateCfg(selectCfg);
}

void GameF0A::UpdateCfg() {
    if (gameIndex < 0 || static_cast<std::size_t>(gameIndex) >= cfgs.size()) return;
    UpdateCfg(cfgs[static_cast<std::size_t>(gameIndex)]);
}

void GameF0A::UpdateCfg(const Cfg& cfg) {
    // The path refers to cells of the previous grid, so it is emptied before the rebuild, and
    // stays empty when there is no list.
    currentItems.clear();
    if (!itemList) return;
    // The types must be in place before ReCreat, since each cell takes its type while it is being
    // set.
    itemList->itemTypes = cfg.itemTypes;
    itemList->ReCreat();
    if (StateF0A* head = itemList->HeadItem()) currentItems.emplace_back(head);
    Redraw();
}

void GameF0A::StepAt(const engine::Vector3& position) {
    // Without a head cell the path is empty and no position can start one.
    if (currentItems.empty() || !itemList) return;
    StateF0A* cell = itemList->GetSelctItem(itemList->GetIndexByPosition(position, true));
    if (cell == nullptr) return;
    auto onPath = std::find_if(currentItems.begin(), currentItems.end(),
                               [cell](const engine::Ref<StateF0A>& c) { return c.get() == cell; });
    // Going back over the line shortens it to the touched cell; for the last cell CutBack changes
    // nothing.
    if (onPath != currentItems.end()) {
        CutBack(*cell);
        return;
    }
    StateF0A* last = currentItems.back().get();
    if (last == nullptr) return;
    const int dx = std::abs(cell->currentIndex.IntX() - last->currentIndex.IntX());
    const int dy = std::abs(cell->currentIndex.IntY() - last->currentIndex.IntY());
    // Only a side neighbour counts: from (1,1), the cell (2,1) gives 1 and 0 and passes, while
    // (2,2) gives 1 and 1 and is refused.
    const bool next = (dx == 1 && dy == 0) || (dx == 0 && dy == 1);
    if (!next || cell->itemType != StateF0A::ItemType::empty) return;
    cell->ChangeType(StateF0A::ItemType::full);
    currentItems.emplace_back(cell);
    Redraw();
}

void GameF0A::CutBack(StateF0A& cell) {
    if (currentItems.empty() || currentItems.back().get() == &cell) return;
    // The cell must be on the path, as StepAt has checked, or the whole path would be removed.
    // Cutting A, B, C, D at B empties D, then C, and keeps B lit as the new end.
    while (!currentItems.empty() && currentItems.back().get() != &cell) {
        if (StateF0A* last = currentItems.back().get()) last->ChangeType(StateF0A::ItemType::empty);
        currentItems.pop_back();
    }
    Redraw();
}

void GameF0A::Redraw() {
    if (!drawLine) return;
    // The old line is wiped even when nothing follows, so a path cut back to its head shows no
    // line.
    drawLine->Clean();
    std::vector<DrawLineVO> lines;
    // Each segment joins a cell to the one before it, so four cells give three segments; a pair
    // with a missing cell or child is left out.
    for (std::size_t i = 1; i < currentItems.size(); ++i) {
        StateF0A* from = currentItems[i - 1].get();
        StateF0A* to = currentItems[i].get();
        if (from == nullptr || to == nullptr || !from->child || !to->child) continue;
        lines.push_back({from->child->transform().position(), to->child->transform().position(), engine::Color::white()});
    }
    if (!lines.empty()) drawLine->DrawByPoints(lines);
}

// ---- the input area

engine::Vector3 DragAreaF0A::Clamped(engine::Vector2 fingerPos) const {
    // Only x and y are held inside the rectangle; z passes through unchanged.
    const engine::Vector3 world = GetWorldPos(fingerPos);
    engine::Vector2 flat(world.x, world.y);
    RestricInRect(flat);
    return {flat.x, flat.y, world.z};
}

void DragAreaF0A::OnDragBeginHandle(engine::Vector2 fingerPos, engine::Vector2 startPos) {
    (void)startPos;
    if (game) game->DragBegin(Clamped(fingerPos));
}

void DragAreaF0A::OnDragMoveHandle(engine::Vector2 fingerPos, engine::Vector2 delta) {
    (void)delta;
    if (game) game->DragMove(Clamped(fingerPos));
}

void DragAreaF0A::OnDragEndHandle(engine::Vector2 fingerPos) {
    // The end of a drag, like a press, passes the position unclamped, so it may lie outside the
    // rectangle.
    if (game) game->DragEnd(GetWorldPos(fingerPos));
}

void DragAreaF0A::OnPointerDown(engine::PointerEventData& e) {
    VyrDragArea::OnPointerDown(e);
    // The base handler sees every button, but only a left press reaches the game.
    if (IsLeftMouse(e) && game) game->OnPress(GetWorldPos(e.position));
}

}  // namespace VyrGame
