/*
 * Turns scene triggers on and off and checks what happens to their targets: objects, behaviour
 * trees, dialogues, puzzles, tweens, skeleton animations and clicks. Triggers are built inactive,
 * get their fields, are activated and then turned on, played or clicked while the test steps the
 * time forward. Many effects are read from a lamp or flag that flips, because that shows whether a
 * trigger acted at all. Visitor, PlayerData and GameUtility are reached statically, so what a test
 * sets there is shared by its objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/bt/tree_component.h"
#include "engine/core/scene_object.h"
#include "engine/log/log_capture.h"
#include "framework/core/event_center.h"
#include "framework/core/visitor.h"
#include "gameplay/minigames/mini_game_manager.h"
#include "gameplay/nodes/counter_nodes.h"
#include "engine/input/pointer_event_data.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_component.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/player/player_data.h"
#include "game/utility/game_utility.h"
#include "gameplay/scene/click_triggers.h"
#include "gameplay/scene/dialogue_controller.h"
#include "gameplay/scene/sk_anim_player.h"
#include "gameplay/scene/object_triggers.h"
#include "gameplay/scene/scene_tweens.h"
#include "gameplay/scene/tree_triggers.h"
#include "gameplay/scene/unlock_triggers.h"
#include "gameplay/testing/scripting_fixture.h"

namespace Brinmor4 {
namespace {

using engine::bt::TaskStatus;
using VyrGame::Visitor;

class GameTriggersTest : public testing::ScriptingTest {
  protected:
    // Returns the component on a new object that is still inactive, so the caller can set its
    // fields before the activation hooks see them. Activate must follow.
    template <class T>
    T* Make(const std::string& name = "Trigger") {
        engine::SceneObject* o = engine::SceneObject::Create(name);
        o->SetActive(false);
        T* t = o->template AddComponent<T>();
        return t;
    }
    static void Activate(engine::Component* c) { c->sceneObject().SetActive(true); }
    // A tree that waits for ever once started.
    engine::bt::TreeComponent* IdleTree() { return MakeTree(R"({"root": {"type": "Idle"}})"); }
};

TEST_F(GameTriggersTest, AnActiveSwitchFlipsItsTargetAtEveryTurnOnAndHidesItBeforeTheFirstFrame) {
    engine::SceneObject* lamp = engine::SceneObject::Create("Lamp");
    auto* trigger = Make<ActiveSwitchTrigger>();
    trigger->target = lamp;
    trigger->hideOnStart = true;
    Activate(trigger);
    Step();
    EXPECT_FALSE(lamp->activeSelf()) << "hidden before the first frame";
    // The lamp starts hidden, so three turn-ons in a row, with no TurnOff between, give shown,
    // hidden, shown.
    const bool after[] = {true, false, true};
    for (bool active : after) {
        trigger->TurnOn();
        EXPECT_EQ(lamp->activeSelf(), active);
    }
    trigger->TurnOff();
    EXPECT_TRUE(lamp->activeSelf()) << "turning off does not flip";
    EXPECT_FALSE(trigger->IsTurnOn());
}

TEST_F(GameTriggersTest, TreeTriggersStartAndStopTheirTreesAtEveryTurnOn) {
    engine::bt::TreeComponent* a = IdleTree();
    engine::bt::TreeComponent* b = IdleTree();
    auto* start = Make<BehaviorTrigger>();
    // The null entry must be skipped without stopping the trees listed after it.
    start->trees = {a, nullptr, b};
    auto* stop = Make<DisableBehaviorTrigger>();
    stop->trees = {b};
    Activate(start);
    Activate(stop);
    start->TurnOn();
    EXPECT_TRUE(a->isRunning());
    EXPECT_TRUE(b->isRunning());
    start->TurnOff();
    EXPECT_TRUE(a->isRunning()) << "turning off does nothing to the trees";
    stop->TurnOn();
    EXPECT_FALSE(b->isRunning());
    EXPECT_TRUE(a->isRunning());
    start->TurnOn();
    EXPECT_TRUE(b->isRunning()) << "a second turn-on acts again";
    stop->TurnOff();
    EXPECT_TRUE(b->isRunning());
}

TEST_F(GameTriggersTest, ADialogueTriggerStartsTheDialogueUnlessItRunsAndAnUnlockStopsIt) {
    int starts = 0;
    VyrGame::EventHandle<> onSay([&] { ++starts; });
    Visitor::EventCenter().AddListener("Say", onSay);
    // Say is posted once per start of the tree, and Idle then keeps the tree running, so starts
    // counts real starts while isRunning stays true.
    engine::bt::TreeComponent* talk = MakeTree(R"({"root": {"type": "Sequence", "children": [
        {"type": "PostEvent", "fields": {"eventName": "Say"}}, {"type": "Idle"}]}})");
    auto* controller = Make<DialogueController>("Sign");
    controller->behaviorTree = talk;
    Activate(controller);
    auto* trigger = Make<DialogueTrigger>();
    trigger->controller = controller;
    Activate(trigger);
    Step();
    trigger->TurnOn();
    Step();
    trigger->TurnOn();
    Step();
    EXPECT_EQ(starts, 1) << "no restart while the dialogue runs";
    trigger->TurnOff();
    EXPECT_TRUE(talk->isRunning());
    Visitor::MiniGame()->Unlock("L_1_Game");
    EXPECT_FALSE(talk->isRunning());
    trigger->TurnOn();
    Step();
    EXPECT_EQ(starts, 2);
}

TEST_F(GameTriggersTest, UnlockTriggersMarkPuzzlesAndReactToTheirOwnIdWhileEnabled) {
    // The counter node serves as a run counter: it goes up by one each time the tree is started.
    // The count of 99 is far above the two runs made here.
    engine::bt::TreeComponent* tree = MakeTree(R"({"root": {"type": "Sequence", "children": [
        {"type": "ClickCounter", "fields": {"count": 99}}]}})");
    auto* behavior = Make<BehaviorTrigger>("Behavior");
    behavior->trees = {tree};
    Activate(behavior);
    auto* onUnlock = Make<MiniGameUnlockTrigger>("OnUnlock");
    onUnlock->miniGameID = "L_1_Game";
    onUnlock->triggers = behavior;
    Activate(onUnlock);
    auto* unlock = Make<UnlockMiniGameTrigger>("Unlock");
    unlock->miniGameID = "L_1_Game";
    Activate(unlock);
    Step();
    // Looks the node up afresh at every call instead of keeping a pointer into the tree. The cast
    // relies on the counter being the root's first child.
    auto runs = [&] { return dynamic_cast<Nodes::ClickCounter*>(tree->tree()->root()->children()[0].get())->counter; };

    Visitor::MiniGame()->Unlock("L_2_Game");
    Step();
    EXPECT_EQ(runs(), 0) << "another id";
    unlock->TurnOn();
    Step();
    EXPECT_TRUE(Visitor::MiniGame()->IsUnlock("L_1_Game"));
    EXPECT_EQ(runs(), 1);
    unlock->TurnOff();
    unlock->TurnOn();  // solved before: posted again
    Step();
    EXPECT_EQ(runs(), 2);
    onUnlock->SetEnabled(false);
    unlock->TurnOn();
    Step();
    EXPECT_EQ(runs(), 2) << "a disabled unlock trigger misses the event";

    // Neither id may end up marked as unlocked, even though the trigger itself is turned on.
    for (const char* invalid : {"", "None"}) {
        auto* bad = Make<UnlockMiniGameTrigger>(std::string("Bad") + invalid);
        bad->miniGameID = invalid;
        Activate(bad);
        bad->TurnOn();
        EXPECT_FALSE(Visitor::MiniGame()->IsUnlock(invalid));
    }
    // Capturing must begin before the activation, since the error comes from waking or starting
    // the object and not from a turn-on.
    engine::LogCapture log;
    auto* empty = Make<MiniGameUnlockTrigger>("Empty");
    Activate(empty);
    Step();
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "请设置正确的 MiniGameID"));
}

TEST_F(GameTriggersTest, AMoveTriggerMovesOnceUntilTurnedOffAndATweenTriggerPlaysItsTweens) {
    engine::SceneObject* boat = engine::SceneObject::Create("Boat");
    auto* move = Make<MovePosTrigger>();
    move->target = boat;
    move->toPosition = engine::Vector3(4, 0, 0);
    move->duration = 0.5f;
    Activate(move);
    move->TurnOn();
    // 0.6 s passes the 0.5 s duration, so the move has ended and the final position can be
    // compared.
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(boat->transform().position().x, 4.0f);
    // A new target makes a second move visible: if the repeated TurnOn were obeyed, x would end at
    // -4 instead of 4.
    move->toPosition = engine::Vector3(-4, 0, 0);
    move->TurnOn();
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(boat->transform().position().x, 4.0f) << "on already: ignored";
    move->TurnOff();
    move->TurnOn();
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(boat->transform().position().x, -4.0f);

    auto* lamp = engine::SceneObject::Create("Lamp");
    auto* grow = Make<TweenScale>("Grow");
    grow->target = boat;
    grow->from = engine::Vector3(0, 0, 0);
    grow->to = engine::Vector3(2, 2, 2);
    grow->duration = 1.0f;
    auto* after = Make<ActiveSwitchTrigger>("After");
    after->target = lamp;
    grow->OnFinish = {after};
    Activate(grow);
    Activate(after);
    auto* play = Make<TweenPlayTrigger>();
    play->tweens = {grow};
    Activate(play);
    play->TurnOn();
    // Half of the 1 s duration takes the scale from 0 to 1 on its way to 2. The tolerance allows
    // for the length of a frame.
    StepSeconds(0.5);
    EXPECT_NEAR(boat->transform().localScale().x, 1.0f, 0.05f) << "the default curve grows linearly";
    EXPECT_TRUE(lamp->activeSelf());
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(boat->transform().localScale().x, 2.0f);
    EXPECT_FALSE(lamp->activeSelf()) << "the end turned OnFinish on";
    play->TurnOff();
    EXPECT_FALSE(play->IsTurnOn());
}

TEST_F(GameTriggersTest, SceneTweensFadeAndZoomAndAnEarlierCameraTweenEndsWithoutItsFinish) {
    engine::SceneObject* shell = engine::SceneObject::Create("Shell");
    engine::SceneObject* part = engine::SceneObject::Create("Part", &shell->transform());
    part->SetActive(false);
    auto* sprite = part->AddComponent<engine::SpriteRenderer>();
    auto* fade = Make<TweenAlpha>("Fade");
    fade->target = shell;
    fade->startValue = 0.0f;
    fade->endValue = 1.0f;
    fade->duration = 0.5f;
    Activate(fade);
    int ends = 0;
    engine::Delegate<> onEnd([&] { ++ends; });
    // Play adds the callback to a list that is kept. The second call makes it two entries, and
    // both plays reach their end, so 2 x 2 gives 4 calls.
    fade->Play(onEnd);
    fade->Play(onEnd);  // added twice: runs twice at every later end
    Step();
    EXPECT_LT(sprite->color().a, 0.2f) << "the inactive child's sprite fades too";
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(sprite->color().a, 1.0f);
    EXPECT_EQ(ends, 4) << "two plays, two callbacks each";

    auto* camera = engine::SceneObject::Create("Main Camera")->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(5.0f);
    Visitor::SetSceneCamera(camera);
    // The tween named Back gets no value of its own: toDefault sends the camera to this shared
    // size.
    GameUtility::CameraPreferredOrthoSize = 5.0f;
    // This trigger would hide the flag if the first zoom's OnFinish ran, so an active flag proves
    // it did not.
    auto* mark = Make<ActiveSwitchTrigger>("Mark");
    engine::SceneObject* flag = engine::SceneObject::Create("Flag");
    mark->target = flag;
    Activate(mark);
    auto* zoomIn = Make<TweenCameraOrthoSize>("ZoomIn");
    zoomIn->value = 2.0f;
    zoomIn->duration = 1.0f;
    zoomIn->OnFinish = {mark};
    Activate(zoomIn);
    auto* back = Make<TweenCameraOrthoSize>("Back");
    back->toDefault = true;
    back->duration = 0.5f;
    Activate(back);
    zoomIn->Play();
    StepSeconds(0.3);
    back->Play();
    // At 0.3 s the first zoom has 0.7 s left. Waiting 1.5 s covers that as well as the 0.5 s of
    // the second, so a first zoom still running would have pulled the size to 2 and hidden the
    // flag.
    StepSeconds(1.5);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 5.0f);
    EXPECT_TRUE(flag->activeSelf()) << "the first zoom was ended without its OnFinish";
}

TEST_F(GameTriggersTest, SkeletonTriggersPlayWithACompletionAndClearATrack) {
    engine::SceneObject* flagObject = engine::SceneObject::Create("Flag");
    // The components sit on one object and refer to each other, so it stays inactive until the
    // last reference is set.
    flagObject->SetActive(false);
    auto* skeleton = flagObject->AddComponent<engine::SkeletonComponent>();
    // Little data is needed: one bone, and one animation of 0.5 s whose length sets when the
    // completion comes.
    skeleton->SetDataAsset(engine::SkeletonData::Parse("Flag.skel.json", R"({"bones": [{"name": "root"}],
        "slots": [], "skins": [{"name": "default"}], "animations": [{"name": "wave", "duration": 0.5}]})"));
    auto* player = flagObject->AddComponent<SkAnimPlayer>();
    player->skeleton = skeleton;
    player->animName = "wave";
    auto* clear = flagObject->AddComponent<ClearSkAnimTrackTrigger>();
    clear->skAnim = skeleton;
    clear->clearTrack = 0;
    auto* play = flagObject->AddComponent<SkAnimTrigger>();
    play->player = player;
    play->onComplete = {clear};
    flagObject->SetActive(true);
    Step();

    play->TurnOn();
    Step();
    // Must stop the test when null, because the next line dereferences the entry.
    ASSERT_NE(skeleton->state()->GetCurrent(0), nullptr);
    EXPECT_EQ(skeleton->state()->GetCurrent(0)->animation()->name, "wave");
    // The completion is still due: turning the trigger off does not cancel it.
    play->TurnOff();
    EXPECT_FALSE(clear->IsTurnOn());
    StepSeconds(0.6);
    EXPECT_TRUE(clear->IsTurnOn()) << "the completion turned the clear trigger on";
    auto emptied = skeleton->state()->GetCurrent(0);
    // A cleared track may show as no entry, an entry without an animation, or one with another
    // animation; only wave still playing is wrong.
    EXPECT_TRUE(emptied == nullptr || emptied->animation() == nullptr || emptied->animation()->name != "wave");
    clear->TurnOff();

    engine::LogCapture log;
    // The skeleton is left unset, so TurnOn has to report the error instead of using it.
    auto* orphan = Make<ClearSkAnimTrackTrigger>("Orphan");
    Activate(orphan);
    orphan->TurnOn();
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "skeleton animation is invalid!"));
}

TEST_F(GameTriggersTest, AClickTriggerTurnsItsTriggersOnOnlyWhileThePlayerHasControl) {
    engine::SceneObject* lamp = engine::SceneObject::Create("Lamp");
    engine::SceneObject* button = engine::SceneObject::Create("Button");
    button->SetActive(false);
    auto* click = button->AddComponent<ClickTrigger>();
    auto* flip = button->AddComponent<ActiveSwitchTrigger>();
    flip->target = lamp;
    // The null entry comes first to show that the trigger after it is still reached.
    click->triggers = {nullptr, flip};
    button->SetActive(true);
    Step();
    engine::PointerEventData tap;
    tap.button = 0;
    PlayerData::BanControl();
    click->OnPointerClick(tap);
    EXPECT_TRUE(lamp->activeSelf()) << "no control: ignored";
    PlayerData::GainControl();
    click->OnPointerClick(tap);
    EXPECT_FALSE(lamp->activeSelf());
    // TurnOff does not flip, so the lamp follows the accepted clicks alone: shown, hidden, shown.
    flip->TurnOff();
    click->OnPointerClick(tap);
    EXPECT_TRUE(lamp->activeSelf());
}

}  // namespace
}  // namespace Brinmor4
