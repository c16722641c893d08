/*
 * Runs a ball through a field of baffles, walls and dots to a goal. RedObj moves itself on fixed
 * updates once started and calls onUpdate after each step; MGBall answers by turning it at
 * baffles, reversing it at walls, marking dots and asking for the unlock near the goal. The player
 * sets the baffles by clicking and starts or resets the run with two buttons. Only the baffle
 * directions are saved: they are written on leaving and read back once, in OnInit.
 */
#include "gameplay/minigames/mg_ball.h"

#include "engine/core/scene_object.h"
#include "engine/reflect/type_registry.h"
#include "engine/time/time.h"
#include "engine/tween/sprite_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "gameplay/minigames/puzzle_input.h"
#include "gameplay/utility/play_sound.h"

namespace Brinmor4 {

namespace {
// These limits are compared with squared distances, so the radii are about 0.14, 0.2 and 1 unit.
// One step of the ball has to stay short against them, or it could pass a baffle between two
// checks.
constexpr float kBaffleRange = 0.02f;  // squared
constexpr float kDotRange = 0.04f;     // squared
constexpr float kGoalRange = 1.0f;     // squared
constexpr int kEdgeSteps = 4;
constexpr float kStartScaleTime = 0.2f;
constexpr float kFadeTime = 0.2f;
constexpr float kResetScale = 1.2f;

float SquaredDistance(const engine::Vector3& a, const engine::Vector3& b) {
    // z counts too, so the ball and what it should touch need nearly the same depth.
    const engine::Vector3 d = a - b;
    return engine::Vector3::Dot(d, d);
}
}  // namespace

// ---- BaffleObj ----

void BaffleObj::Init(int dir) {
    // The direction set in the scene becomes the reset value before the saved one replaces it. A
    // second Init would make the saved direction the default.
    defaultDir = direction;
    direction = dir;
    Turn();
    ShowState();
}

void BaffleObj::Turn() {
    engine::Transform& t = _icon ? _icon->transform() : transform();
    // Direction 1 lies at 0 degrees and -1 at 90. Only the icon is turned when there is one.
    t.SetLocalEulerAngles(engine::Vector3(0, 0, direction == 1 ? 0.0f : 90.0f));
}

void BaffleObj::ChangeDirection() {
    direction = -direction;
    Turn();
    PlaySound("Audio_RotateBezel");
}

void BaffleObj::ShowState() {
    if (!_icon) return;
    // The sprite list holds Black first, then Yellow; a shorter list leaves the picture as it is.
    const std::size_t index = baffleState == BaffleState::Black ? 0 : 1;
    if (index < _sprites.size()) _icon->SetSpritePath(_sprites[index]);
}

void BaffleObj::OnGameStart() {
    // Black baffles ignore clicks, so those not marked modifiable are locked for the run, while
    // the others can still be turned.
    if (!modifiable) baffleState = BaffleState::Black;
    ShowState();
}

void BaffleObj::OnReset() {
    baffleState = BaffleState::Yellow;
    direction = defaultDir;
    // Turns directly and not through ChangeDirection, which would flip the direction and play the
    // sound.
    Turn();
    ShowState();
}

void BaffleObj::OnPointerClick(engine::PointerEventData& e) {
    if (!IsLeftMouse(e) || baffleState != BaffleState::Yellow) return;
    ChangeDirection();
}

// ---- BlueObj ----

void BlueObj::OnGet() {
    sceneObject().SetActive(false);
    PlaySound("Normal_Prop_Pickup");
}

void BlueObj::OnReset() { sceneObject().SetActive(true); }

// ---- RedObj ----

void RedObj::OnFirstFrame() { originPos = transform().position(); }

void RedObj::OnFixedUpdate() {
    if (isGameStart) Advance(engine::Time::deltaTime());
}

void RedObj::Advance(float step) {
    engine::Transform& t = transform();
    t.SetPosition(t.position() + engine::Vector3(direction.x * speed * step, direction.y * speed * step, 0.0f));
    // Called after the move, so the listener judges the new position, and a direction it sets
    // applies from the next step.
    onUpdate.Invoke();
}

void RedObj::OnGameStart() {
    isGameStart = true;
    engine::TweenLocalScale(transform(), 1.0f, kStartScaleTime);
}

void RedObj::OnReset() {
    // Running tweens go first, or a fade still in progress would overwrite the scale and colour
    // set below.
    engine::KillTweens(&transform());
    transform().SetPosition(originPos);
    transform().SetLocalScale(engine::Vector3(kResetScale, kResetScale, kResetScale));
    if (bg) {
        engine::KillTweens(bg.get());
        bg->SetColor(engine::Color::white());
    }
    isGameStart = false;
    // A reset heads right, whatever direction was set in the scene.
    direction = engine::Vector2(1.0f, 0.0f);
}

void RedObj::FadeOut() {
    if (bg) engine::TweenAlpha(*bg, 0.0f, kFadeTime);
    engine::TweenLocalScale(transform(), 0.0f, kFadeTime);
}

// ---- MGBall ----

bool MGBall::CanUnlock() {
    // One missing dot is enough to refuse; a puzzle without dots passes.
    for (bool clear : isClear)
        if (!clear) return false;
    return true;
}

void MGBall::OnInit() {
    MiniGame::OnInit();
    Init();
    // The key must be set before the load that uses it. `_initialized` comes last, so leaving
    // earlier cannot store directions that were never loaded.
    SaveKey = miniGameID;
    LoadSaveData();
    _initialized = true;
}

void MGBall::Init() {
    // Kept as members because Unsubscribe needs equal delegates to recognise and remove its own.
    _onStart = engine::Delegate<>(this, &MGBall::OnGameStart);
    _onReset = engine::Delegate<>(this, &MGBall::OnReset);
    _onRed = engine::Delegate<>(this, &MGBall::OnRedUpdate);
    if (engine::Transform* red = transform().Find("RedObj")) redObj = red->sceneObject().GetComponent<RedObj>();
    blueObjs.clear();
    if (engine::Transform* blues = transform().Find("Blues"))
        for (BlueObj* dot : blues->sceneObject().GetComponentsInChildren<BlueObj>()) blueObjs.emplace_back(dot);
    goal = transform().Find("Goal");
    bafflesPos.clear();
    // Positions are read once, as baffles turn but do not travel. An empty slot gets an entry too,
    // so index j means the same baffle in both lists.
    for (const auto& baffle : baffleObjs)
        bafflesPos.push_back(baffle ? baffle->transform().position() : engine::Vector3::zero());
    bluesPos.clear();
    for (const auto& dot : blueObjs) bluesPos.push_back(dot->transform().position());
    isClear.assign(blueObjs.size(), false);
    Subscribe();
}

void MGBall::Subscribe() {
    // Adding the ball's callback twice would run each step's checks twice.
    if (_listening) return;
    if (startBtn) startBtn->onClick = _onStart;
    if (resetBtn) resetBtn->onClick = _onReset;
    if (redObj) redObj->onUpdate.Add(_onRed);
    _listening = true;
}

void MGBall::Unsubscribe() {
    if (!_listening) return;
    // Cleared only while the handler is still this one, so a handler set by someone else survives.
    if (startBtn && startBtn->onClick == _onStart) startBtn->onClick = {};
    if (resetBtn && resetBtn->onClick == _onReset) resetBtn->onClick = {};
    if (redObj) redObj->onUpdate.Remove(_onRed);
    _listening = false;
}

void MGBall::LoadSaveData() { OnLoadSaveData(PuzzleInput::Load(SaveKey)); }

void MGBall::OnLoadSaveData(const std::string& content) {
    const auto saved = PuzzleInput::Read(content, "MGBall");
    for (std::size_t i = 0; i < baffleObjs.size(); ++i) {
        BaffleObj* baffle = baffleObjs[i].get();
        if (baffle == nullptr) continue;
        const auto dir = saved ? PuzzleInput::IntAt(*saved, i) : std::nullopt;
        // A missing entry or a number other than 1 and -1 keeps the scene's direction. Init runs
        // even then, since it also records the default and draws the baffle.
        baffle->Init(dir && (*dir == 1 || *dir == -1) ? *dir : baffle->direction);
    }
}

std::string MGBall::GetSaveContent() const {
    PuzzleInput::Array out = PuzzleInput::Array::array();
    // An empty slot writes 1 to hold its place, because entries are matched to baffles by index
    // when read.
    for (const auto& baffle : baffleObjs) out.push_back(baffle ? baffle->direction : 1);
    return PuzzleInput::Write(out);
}

void MGBall::SaveInput() { PuzzleInput::Store(SaveKey, GetSaveContent()); }

void MGBall::OnLeave() {
    MiniGame::OnLeave();
    if (!_initialized) return;
    SaveInput();
    Unsubscribe();
}

void MGBall::OnEnabled() {
    MiniGame::OnEnabled();
    // The enable before OnInit does nothing, as Init subscribes by itself; later ones restore what
    // OnLeave removed.
    if (_initialized) Subscribe();
}

void MGBall::OnUnlock() {
    if (redObj) redObj->FadeOut();
}

void MGBall::OnGameStart() {
    for (const auto& baffle : baffleObjs)
        if (baffle) baffle->OnGameStart();
    if (redObj) redObj->OnGameStart();
}

void MGBall::OnReset() {
    isRedToCheckEdge = true;
    // Forgets the baffle the ball was in, so the new run can turn at that one again.
    curBaffle = -1;
    for (const auto& baffle : baffleObjs)
        if (baffle) baffle->OnReset();
    if (redObj) redObj->OnReset();
    for (const auto& dot : blueObjs)
        if (dot) dot->OnReset();
    isClear.assign(blueObjs.size(), false);
}

bool MGBall::IsOutOfEdge(const engine::Vector3& pos) const {
    const float x = pos.x;
    const float y = pos.y;
    if (x < -8.8f || x > 8.8f) return true;
    // The field is a tall middle part with a lower arm on each side: (0, 2) is inside, (-5, 2)
    // outside.
    if (x <= -4.5f) return y > 0.7f || y < -0.9f;
    if (x <= 5.8f) return y > 2.2f || y < -2.3f;
    return y > 0.7f || y < -0.9f;
}

void MGBall::SetRedToCheckEdge() {
    // The wait is kept as a time stamp rather than a routine, so that a
    // popup hidden during it does not leave the walls off for good.
    _edgeArmAt = engine::Time::time() + kEdgeSteps * engine::Time::deltaTime();
}

void MGBall::OnRedUpdate() {
    if (!redObj) return;
    RedObj& red = *redObj;
    const engine::Vector3 p = red.transform().position();
    // The small margin keeps rounding in the summed time from delaying this by a step.
    if (!isRedToCheckEdge && engine::Time::time() >= _edgeArmAt - 1e-6f) isRedToCheckEdge = true;

    for (int j = 0; j < static_cast<int>(bafflesPos.size()); ++j) {
        const float d2 = SquaredDistance(p, bafflesPos[static_cast<std::size_t>(j)]);
        if (d2 < kBaffleRange) {
            // The ball is still within the baffle that turned it, so it is not turned again.
            // `curBaffle` is released below once the ball has left.
            if (j == curBaffle) break;
            curBaffle = j;
            const BaffleObj* baffle = baffleObjs[static_cast<std::size_t>(j)].get();
            const float k = baffle != nullptr ? static_cast<float>(baffle->direction) : 1.0f;
            // Swaps the axes and applies the sign: moving right, (1, 0) becomes (0, 1) at
            // direction 1 and (0, -1) at direction -1.
            red.direction = engine::Vector2(red.direction.y * k, red.direction.x * k);
            PlaySound(audioID);
        } else if (j == curBaffle) {
            curBaffle = -1;
            break;
        }
    }

    if (isRedToCheckEdge && IsOutOfEdge(p)) {
        isRedToCheckEdge = false;
        red.direction = engine::Vector2(-red.direction.x, -red.direction.y);
        SetRedToCheckEdge();
        PlaySound(audioID);
    }

    for (std::size_t k = 0; k < blueObjs.size(); ++k) {
        // The stored positions serve here, and a marked dot is skipped, so each is picked up once
        // per run.
        if (isClear[k] || SquaredDistance(p, bluesPos[k]) >= kDotRange) continue;
        if (blueObjs[k]) blueObjs[k]->OnGet();
        isClear[k] = true;
    }

    // Comes after the dots, so one picked up in this same step already counts.
    if (goal && SquaredDistance(p, goal->position()) < kGoalRange) CheckCanUnlock();
}

}  // namespace Brinmor4

ENGINE_REFLECT_ENUM(Brinmor4::BaffleObj::BaffleState, "Brinmor4.BaffleObj.BaffleState") {
    t.Value("Yellow", Brinmor4::BaffleObj::BaffleState::Yellow);
    t.Value("Black", Brinmor4::BaffleObj::BaffleState::Black);
}
// `baffleState` and `defaultDir` are not registered; they are set at run time by the start, the
// reset and Init.
ENGINE_REFLECT(Brinmor4::BaffleObj, "Brinmor4.BaffleObj") {
    t.Base<VyrGame::VyrUIInput>();
    t.Field("_icon", &Brinmor4::BaffleObj::_icon);
    t.Field("_sprites", &Brinmor4::BaffleObj::_sprites);
    t.Field("direction", &Brinmor4::BaffleObj::direction);
    t.Field("modifiable", &Brinmor4::BaffleObj::modifiable);
}
ENGINE_REFLECT(Brinmor4::BlueObj, "Brinmor4.BlueObj") { t.Base<VyrGame::BaseObject>(); }
ENGINE_REFLECT(Brinmor4::RedObj, "Brinmor4.RedObj") {
    t.Field("speed", &Brinmor4::RedObj::speed);
    t.Field("direction", &Brinmor4::RedObj::direction);
    t.Field("bg", &Brinmor4::RedObj::bg);
}
// The ball, the dots and the goal are not registered because Init finds them by the child names
// "RedObj", "Blues" and "Goal", which must therefore stay as they are.
ENGINE_REFLECT(Brinmor4::MGBall, "Brinmor4.MGBall") {
    t.Base<Brinmor4::MiniGame>();
    t.Field("audioID", &Brinmor4::MGBall::audioID);
    t.Field("startBtn", &Brinmor4::MGBall::startBtn);
    t.Field("resetBtn", &Brinmor4::MGBall::resetBtn);
    t.Field("baffleObjs", &Brinmor4::MGBall::baffleObjs);
}
