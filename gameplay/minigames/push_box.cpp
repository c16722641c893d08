/*
 * Runs a sliding-box board in three layers: a shared grid of 0 and 1 cells, clickable pieces, and
 * the puzzle that moves them. A click writes the piece's cell, direction and target cell into the
 * shared board and then raises onClick, whose handler reads those values straight back to start
 * the tweens. A move's destination cell and the piece's coordinate are written only when its tween
 * arrives, so moveEnd holds back further moves until then. The board is built in OnAwake, before
 * OnStart places pieces on it.
 */
#include "gameplay/minigames/push_box.h"

#include <cmath>

#include "engine/core/guarded.h"
#include "engine/core/instantiate.h"
#include "engine/core/world.h"
#include "engine/reflect/type_registry.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "game/global_data.h"
#include "game/utility/delay_utility.h"
#include "game/player/player_data.h"
#include "gameplay/effects/effect_tool.h"
#include "gameplay/utility/play_sound.h"

namespace Brinmor4 {

namespace {
constexpr float kMoveTime = 0.3f;
// Must not be shorter than kMoveTime: a push accepted earlier would work from cells whose boxes
// have not arrived.
constexpr float kPushWait = 0.3f;
constexpr float kPressScale = 0.9f;
constexpr float kPressTime = 0.2f;
constexpr float kGasAngle = 90.0f;

// A 1 marks a cell where a piece stands. The grid is not derived from the pieces, so these cells
// have to match their originGridCoord. Five of 20 cells start filled, which leaves 15 for new
// boxes.
constexpr MapPushBox::Grid kFirstLayout = {{{0, 0, 0, 1, 0}, {0, 0, 1, 0, 1}, {0, 1, 0, 0, 0}, {0, 0, 0, 0, 1}}};
constexpr MapPushBox::Grid kSecondLayout = {{{0, 1, 0, 0, 0}, {1, 0, 1, 0, 0}, {0, 0, 0, 1, 0}, {1, 0, 0, 0, 0}}};

int Row(engine::Vector2 c) { return static_cast<int>(c.x); }
int Column(engine::Vector2 c) { return static_cast<int>(c.y); }
bool Same(engine::Vector2 a, engine::Vector2 b) { return (a - b).sqrMagnitude() < 1e-10f; }

void KillTweens(engine::Transform& t) {
    if (auto* tweens = engine::TweenManager::Current()) tweens->Kill(engine::TweenTarget(&t));
}
}  // namespace

// --- the board ---

MapPushBox& MapPushBox::Instance() {
    static MapPushBox instance;
    return instance;
}

void MapPushBox::InitMap() {
    // x is the row pitch and y the column pitch; y is negative because GetPostion subtracts, which
    // makes columns run to the right.
    gridSize = {2.13f, -2.15f};
    originPoint = {-4.9f, 3.26f};
    map = Grid{};
    originMap = GlobalData::IsOnRound("2") ? kSecondLayout : kFirstLayout;
    NewMap();
}

void MapPushBox::NewMap() {
    map = originMap;
    HaveData = false;
}

// Cell (2, 3) lies at x = -4.9 + 3 * 2.15 = 1.55 and y = 3.26 - 2 * 2.13 = -1.0.
engine::Vector3 MapPushBox::GetPostion(engine::Vector2 coord) const {
    return {originPoint.x - static_cast<float>(Column(coord)) * gridSize.y,
            originPoint.y - static_cast<float>(Row(coord)) * gridSize.x, 0.0f};
}

// Down, (1, 0), is the unrotated pose and is taken out first, as the formula would give it -180.
// The others follow the formula: (-1, 0) gives 180, (0, 1) gives 90 and (0, -1) gives -90.
engine::Vector3 MapPushBox::GetRotation(engine::Vector2 direction) {
    if (Row(direction) == 1) return {0.0f, 0.0f, 0.0f};
    return {0.0f, 0.0f, static_cast<float>(Column(direction) - 2 * Row(direction)) * 90.0f};
}

bool MapPushBox::IsOnBoard(engine::Vector2 c) {
    return Row(c) >= 0 && Row(c) < kRows && Column(c) >= 0 && Column(c) < kColumns && c.x > -1.0f && c.y > -1.0f;
}

void MapPushBox::UpdateMap(engine::Vector2 coord, int value) {
    if (IsOnBoard(coord)) map[static_cast<std::size_t>(Row(coord))][static_cast<std::size_t>(Column(coord))] = value;
}

bool MapPushBox::IsGridEmpty(engine::Vector2 coord) const {
    return IsOnBoard(coord) && map[static_cast<std::size_t>(Row(coord))][static_cast<std::size_t>(Column(coord))] == 0;
}

bool MapPushBox::CanMoveToGrid(engine::Vector2 coord) const { return IsOnBoard(coord) && IsGridEmpty(coord); }

// Walks outward from updatedGrid and, on leaving the board, restarts on the other side. The probe
// budget fits exactly: in a row of 5, a piece in column 2 has 2 cells ahead, 1 step off the edge
// and 2 cells behind. When nothing is empty, movePoint keeps its earlier value, but the result
// fails CanMoveToGrid, so no handler gets to read it.
engine::Vector2 MapPushBox::GetMovePoint(engine::Vector2 direction) {
    boxDirection = direction;
    engine::Vector2 step = direction;
    const int probes = Row(direction) != 0 ? kRows : kColumns;
    engine::Vector2 probe = updatedGrid + step;
    for (int i = 0; i < probes; ++i) {
        if (IsOnBoard(probe)) {
            if (IsGridEmpty(probe)) {
                movePoint = probe;
                return probe;
            }
            probe = probe + step;
        } else {
            probe = updatedGrid - step;
            step = -step;
        }
    }
    return {-1.0f, -1.0f};
}

// --- pieces ---

void BoxObj::Init() {
    // The board comes first: without it, OnReset restores only the coordinate and leaves the
    // transform alone.
    mapp10 = &MapPushBox::Instance();
    OnReset();
}

void BoxObj::OnReset() {
    gridCoord = originGridCoord;
    if (!mapp10) return;
    transform().SetPosition(mapp10->GetPostion(gridCoord));
    transform().SetLocalEulerAngles(MapPushBox::GetRotation(direction));
}

void BoxObj::OnClick() {
    Clickable::OnClick();
    OnPieceClick();
}
void BoxObj::OnClickDown() {
    Clickable::OnClickDown();
    OnPieceDown();
}
void BoxObj::OnClickUp() {
    Clickable::OnClickUp();
    OnPieceUp();
}

void Pusher::OnPieceDown() { engine::TweenLocalScale(transform(), kPressScale, kPressTime); }
void Emitter::OnPieceDown() { engine::TweenLocalScale(transform(), kPressScale, kPressTime); }

void Pusher::OnPieceUp() {
    if (!audioID.empty()) PlaySound(audioID);
    EffectTool::PlayGasTypeOne(&transform(), kGasAngle);
    engine::TweenLocalScale(transform(), 1.0f, kPressTime);
}

void Emitter::OnPieceUp() {
    if (!audioID.empty()) PlaySound(audioID);
    EffectTool::PlayGasTypeTwo(&transform(), kGasAngle);
    engine::TweenLocalScale(transform(), 1.0f, kPressTime);
}

void Pusher::OnPieceClick() {
    if (!mapp10) return;
    mapp10->SetUpdatedGrid(gridCoord);
    // IsGridEmpty is false off the board too, so the edge needs its own test. Without it, a pusher
    // at (0, 3) facing up would turn round in the search and recoil to (1, 3).
    const engine::Vector2 front = gridCoord + direction;
    // A pusher shoves only what touches it; one facing off the board does nothing.
    if (!MapPushBox::IsOnBoard(front) || mapp10->IsGridEmpty(front)) return;
    if (mapp10->CanMoveToGrid(mapp10->GetMovePoint(direction))) engine::RaiseGuarded(onClick, "Pusher.onClick");
}

// Unlike a pusher, an emitter also acts on an empty cell in front. HaveData is set even when the
// press moves nothing.
void Emitter::OnPieceClick() {
    if (!mapp10) return;
    mapp10->SetUpdatedGrid(gridCoord);
    if (mapp10->CanMoveToGrid(mapp10->GetMovePoint(direction))) engine::RaiseGuarded(onClick, "Emitter.onClick");
    mapp10->HaveData = true;
}

// --- the puzzle ---

void MGPushBox::OnAwake() {
    MiniGame::OnAwake();
    if (!PlayerData::IsInitialized()) return;
    mapp10 = &MapPushBox::Instance();
    mapp10->InitMap();
}

void MGPushBox::OnStart() {
    MiniGame::OnStart();
    if (!PlayerData::IsInitialized() || !mapp10) return;
    Init();
}

void MGPushBox::Init() {
    moveEnd = true;
    for (auto& row : boxes) row.fill(engine::Ref<BoxObj>());
    boxesList.clear();
    engine::Transform* pushers = transform().Find("PusherRoot");
    if (pushers) {
        for (int i = 0; i < pushers->childCount(); ++i) {
            BoxObj* piece = pushers->GetChild(i)->sceneObject().GetComponent<BoxObj>();
            if (!piece) continue;
            piece->Init();
            SetBox(piece->gridCoord, piece);
            boxesList.emplace_back(piece);
        }
    }
    WirePieces(true);
    ballRoot = engine::Ref<engine::Transform>(transform().Find("BallRoot"));
    if (MiniGameButton* reset = resetBtn.get()) reset->onClick = engine::Delegate<>(this, &MGPushBox::OnReset);
    _initialized = true;
}

// Returns early when already in the asked state, so a piece never gets its handler twice. The
// isEmitter flag picks the handler, not the class, so it has to agree with the Pusher or Emitter
// component.
void MGPushBox::WirePieces(bool on) {
    if (on == _wired) return;
    for (const engine::Ref<BoxObj>& ref : boxesList) {
        BoxObj* piece = ref.get();
        if (!piece) continue;
        engine::Delegate<> handler =
            piece->isEmitter ? engine::Delegate<>(this, &MGPushBox::CreateBox) : engine::Delegate<>(this, &MGPushBox::PushBox);
        if (on) piece->onClick.Add(handler);
        else piece->onClick.Remove(handler);
    }
    _wired = on;
}

void MGPushBox::OnDisabled() {
    MiniGame::OnDisabled();
    if (_initialized) WirePieces(false);
}

// Wiring before Init would find an empty list and still set _wired; Init's own WirePieces(true)
// would then return early and leave the pieces without handlers.
void MGPushBox::OnEnabled() {
    MiniGame::OnEnabled();
    if (_initialized) WirePieces(true);
}

// boxes keeps the last piece that arrived in a cell, even after it has moved on; whether a cell is
// occupied is told by the map alone.
BoxObj* MGPushBox::BoxAt(engine::Vector2 c) const {
    if (!MapPushBox::IsOnBoard(c)) return nullptr;
    return boxes[static_cast<std::size_t>(Row(c))][static_cast<std::size_t>(Column(c))].get();
}

void MGPushBox::SetBox(engine::Vector2 c, BoxObj* box) {
    if (!MapPushBox::IsOnBoard(c)) return;
    boxes[static_cast<std::size_t>(Row(c))][static_cast<std::size_t>(Column(c))] = engine::Ref<BoxObj>(box);
}

bool MGPushBox::CanUnlock() {
    if (!mapp10) return false;
    for (const auto& row : mapp10->GetMap())
        for (int cell : row)
            if (cell == 0) return false;
    return true;
}

// Moves the line one cell toward movePoint, farthest piece first, and returns the offset from the
// acting piece to the cell left free. For a shove left from (1, 4) with (1, 3) and (1, 2) full,
// (1, 2) goes to (1, 1), (1, 3) follows, and the offset is (0, -1).
engine::Vector2 MGPushBox::MoveBox() {
    const engine::Vector2 from = mapp10->UpdatedGrid();
    const engine::Vector2 to = mapp10->MovePoint();
    const engine::Vector2 n = (to - from).normalized();
    engine::Vector2 s = n;
    // A target behind the piece means a recoil: with a zero offset the loop runs one cell further
    // and takes the acting piece along. A pusher at (1, 2) facing down with target (0, 2) moves
    // there and frees (1, 2).
    if ((n + mapp10->BoxDirection()).sqrMagnitude() < 1e-10f) s = {0.0f, 0.0f};
    engine::Vector2 c = to;
    const engine::Vector2 stop = from + s;
    for (int guard = 0; !Same(c, stop) && guard < MapPushBox::kRows * MapPushBox::kColumns; ++guard) {
        const engine::Vector2 p = c - n;
        if (BoxObj* box = BoxAt(p)) Move(box, c, false);
        c = p;
    }
    return s;
}

void MGPushBox::PushBox() {
    if (!moveEnd || !mapp10) return;
    moveEnd = false;
    const engine::Vector2 s = MoveBox();
    // The freed cell is emptied at once and the destination is marked on arrival, so a finished
    // push leaves the number of filled cells as it was.
    mapp10->UpdateMap(mapp10->UpdatedGrid() + s, 0);
    CheckCanUnlock();
    engine::Ref<MGPushBox> self(this);
    DelayUtility::Run(kPushWait, [self] {
        if (MGPushBox* game = self.get()) game->moveEnd = true;
    });
}

void MGPushBox::CreateBox() {
    if (!moveEnd || !mapp10) return;
    moveEnd = false;
    CreateBlueBox(MoveBox());
}

void MGPushBox::CreateBlueBox(engine::Vector2 s) {
    engine::SceneObject* made = engine::Instantiate(ballTemplate, ballRoot.get());
    if (!made) return;
    made->SetActive(true);
    BoxObj* box = made->GetComponent<BoxObj>();
    if (!box) box = made->AddComponent<BoxObj>();
    box->mapp10 = mapp10;
    // The box starts in the emitter's cell at zero scale and grows while sliding to the front
    // cell. In a recoil s is zero, so it grows in place as the emitter moves away.
    box->gridCoord = mapp10->UpdatedGrid();
    made->transform().SetPosition(mapp10->GetPostion(box->gridCoord));
    made->transform().SetLocalScale({0.0f, 0.0f, 0.0f});
    Move(box, box->gridCoord + s, true);
}

void MGPushBox::Move(BoxObj* box, engine::Vector2 to, bool scale) {
    engine::Transform& t = box->transform();
    if (scale) engine::TweenLocalScale(t, 1.0f, kMoveTime);
    engine::Ref<MGPushBox> self(this);
    engine::Ref<BoxObj> moved(box);
    // The box and its target are captured, so a later press that overwrites the shared board's
    // values cannot redirect a running move.
    engine::TweenPosition(t, mapp10->GetPostion(to), kMoveTime)->OnComplete([self, moved, to] {
        MGPushBox* game = self.get();
        BoxObj* b = moved.get();
        if (game && b) game->MoveComplete(b, to);
    });
}

void MGPushBox::MoveComplete(BoxObj* box, engine::Vector2 to) {
    box->gridCoord = to;
    SetBox(to, box);
    mapp10->UpdateMap(to, 1);
    CheckCanUnlock();
    moveEnd = true;
}

void MGPushBox::OnReset() {
    if (!mapp10 || !mapp10->HaveData) return;
    // Killed moves never reach MoveComplete, so the gate has to be opened here.
    moveEnd = true;
    // Moves still running would land on the reset board: they end here,
    // without their arrival.
    for (const engine::Ref<BoxObj>& ref : boxesList) {
        if (BoxObj* piece = ref.get()) {
            KillTweens(piece->transform());
            piece->OnReset();
        }
    }
    // Made boxes are not in boxesList; being children of ballRoot is what gets them removed.
    if (engine::Transform* root = ballRoot.get()) {
        for (int i = 0; i < root->childCount(); ++i) {
            engine::Transform* child = root->GetChild(i);
            KillTweens(*child);
            engine::Destroy(&child->sceneObject());
        }
    }
    // Refilled only after each piece's OnReset, because SetBox files a piece under its restored
    // gridCoord.
    for (auto& row : boxes) row.fill(engine::Ref<BoxObj>());
    for (const engine::Ref<BoxObj>& ref : boxesList) {
        if (BoxObj* piece = ref.get()) SetBox(piece->gridCoord, piece);
    }
    mapp10->NewMap();
}

}  // namespace Brinmor4

// Only authored values are registered; gridCoord is derived from originGridCoord in OnReset, and
// mapp10 is set in Init.
ENGINE_REFLECT(Brinmor4::BoxObj, "Brinmor4.BoxObj") {
    t.Base<Brinmor4::Clickable>();
    t.Field("isEmitter", &Brinmor4::BoxObj::isEmitter);
    t.Field("audioID", &Brinmor4::BoxObj::audioID);
    t.Field("direction", &Brinmor4::BoxObj::direction);
    t.Field("originGridCoord", &Brinmor4::BoxObj::originGridCoord);
}
ENGINE_REFLECT(Brinmor4::Pusher, "Brinmor4.Pusher") { t.Base<Brinmor4::BoxObj>(); }
ENGINE_REFLECT(Brinmor4::Emitter, "Brinmor4.Emitter") { t.Base<Brinmor4::BoxObj>(); }
ENGINE_REFLECT(Brinmor4::MGPushBox, "Brinmor4.MGPushBox") {
    t.Base<Brinmor4::MiniGame>();
    t.Field("resetBtn", &Brinmor4::MGPushBox::resetBtn);
    t.Field("ballTemplate", &Brinmor4::MGPushBox::ballTemplate);
}
