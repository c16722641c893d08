/*
 * Passes dialogue lines from behaviour trees to the dialogue service. Two of the nodes start a
 * line and are done in the same tick, while SingleDialogue stays running until a tap or the end of
 * the last talking animation finishes it. That node is driven by callbacks from the clickable, the
 * skeleton and a timer, so it has to detach them at its end and tell late ones from those of the
 * current run.
 */
#include "gameplay/nodes/dialogue_nodes.h"

#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "engine/skeleton/skeleton_component.h"
#include "engine/tween/value_tweens.h"
#include "framework/core/visitor.h"
#include "framework/skeleton/sk_anim_ctl.h"
#include "game/dialogue/dialogue_manager.h"
#include "game/player/player_data.h"
#include "gameplay/scene/clickable.h"

namespace Brinmor4::Nodes {

using engine::bt::TaskStatus;

namespace {
// In seconds. A tap that comes sooner is dropped, not kept for later, so the player has to tap
// again.
constexpr float kTapGuard = 0.8f;

engine::Vector3 AnchorOf(const engine::bt::SharedField<engine::Ref<engine::Transform>>& anchor) {
    const engine::Ref<engine::Transform>& t = anchor.Value();
    return t ? t->position() : engine::Vector3();
}

std::shared_ptr<DialogueManager> Dialogue(const char* node) {
    auto dialogue = VyrGame::Visitor::Dialogue();
    if (!dialogue) engine::Log::Error(std::string(node) + ": the dialogue service is not available");
    return dialogue;
}
}  // namespace

TaskStatus ShowDialog::OnTick() {
    auto dialogue = Dialogue("ShowDialog");
    if (!dialogue) return TaskStatus::Failure;
    dialogue->StartDialogue(dialogueID, AnchorOf(displayAnchor), direction, talker.Value());
    return TaskStatus::Success;
}

TaskStatus EndingDialog::OnTick() {
    auto dialogue = Dialogue("EndingDialog");
    if (!dialogue) return TaskStatus::Failure;
    dialogue->StartEndingDialog(dialogueID, AnchorOf(displayAnchor), direction);
    return TaskStatus::Success;
}

// Defaulted here and not in the header, because the unique_ptr member needs the complete
// SKAnimCtl, which the header only forward-declares.
SingleDialogue::SingleDialogue() = default;

// The delegates point at this node, so one destroyed in the middle of a run has to take them back
// first.
SingleDialogue::~SingleDialogue() { DropHandlers(); }

void SingleDialogue::OnActionStart() {
    // Checked before any handler is added, so a failed start attaches nothing.
    if (!Dialogue("SingleDialogue")) {
        TaskFailure();
        return;
    }
    if (!_ctl && skAnim) _ctl = std::make_unique<VyrGame::SKAnimCtl>(skAnim.get());
    // The number marks this run for the callbacks, and the weak pointer tells them whether the
    // node still exists. The first run is number 1 and its end makes it 2, so a late callback
    // compares 2 with its own 1 and does nothing.
    const int run = ++*_run;
    std::weak_ptr<int> runs = _run;
    if (Clickable* target = clickable.Value().get()) {
        // Remembered apart from the shared variable, whose value may change during the run: the
        // handler must be removed from the very object it was added to.
        _clicked = engine::Ref<Clickable>(target);
        _onClick = engine::Delegate<engine::PointerEventData>(this, &SingleDialogue::OnClick);
        target->OnClickEvent.Add(_onClick);
    }
    _dialogueShowed = false;
    if (!animName.empty() && _ctl) {
        const int trackIndex = useTrack ? track : 0;
        _ctl->SetAnimation(trackIndex, animName, false, [this, runs, run] {
            // The order of the tests matters: lastDialogue and _taskStatus are members of this
            // node and may be read only once alive has shown that it still exists.
            auto alive = runs.lock();
            if (alive && *alive == run && lastDialogue && _taskStatus == TaskStatus::Running) TaskSuccess();
        });
        _ctl->AddAnimation(trackIndex, defaultAnimName, true, 0.0f);
    }
    if (!driveByFrameKey) {
        ShowDialogue();
    } else if (_ctl) {
        _onEvent = engine::Delegate<VyrGame::SkeletonEventData>(this, &SingleDialogue::OnAnimEvent);
        _ctl->AddAnimationEventListener(_onEvent);
        _eventListening = true;
    }
}

void SingleDialogue::ShowDialogue() {
    if (auto dialogue = Dialogue("SingleDialogue"))
        dialogue->StartDialogue(dialogueID, AnchorOf(displayAnchor), direction, talker.Value());
    if (_guard) _guard->Kill();
    _guard = engine::TweenTimer(kTapGuard);
    std::weak_ptr<int> runs = _run;
    const int run = *_run;
    _guard->OnComplete([this, runs, run] {
        auto alive = runs.lock();
        if (alive && *alive == run) _dialogueShowed = true;
    });
}

void SingleDialogue::OnAnimEvent(VyrGame::SkeletonEventData data) {
    if (data.eventName != eventName.Value() || !_eventListening) return;
    // Listening stops at the first match, so an animation that fires the event twice does not
    // start the line again or restart the guard.
    if (_ctl) _ctl->RemoveAnimationEventListener(_onEvent);
    _eventListening = false;
    ShowDialogue();
}

void SingleDialogue::OnClick(engine::PointerEventData) {
    if (_taskStatus == TaskStatus::Running && PlayerData::Controlable() && _dialogueShowed) TaskSuccess();
}

// Called at the end of a run and again by the destructor, so each step clears what it released and
// a second call finds nothing left to do.
void SingleDialogue::DropHandlers() {
    if (Clickable* target = _clicked.get()) target->OnClickEvent.Remove(_onClick);
    _clicked = {};
    if (_eventListening && _ctl) _ctl->RemoveAnimationEventListener(_onEvent);
    _eventListening = false;
    if (_guard) _guard->Kill();
    _guard.reset();
}

void SingleDialogue::OnActionEnd() {
    // Handlers go first, since removing the event listener still needs _ctl. The run number is
    // raised before Destroy, so a completion fired from inside it would already be out of date.
    DropHandlers();
    ++*_run;  // late completions of this run are ignored
    if (_ctl) _ctl->Destroy();
}

}  // namespace Brinmor4::Nodes

ENGINE_REFLECT_ENUM(Brinmor4::ETalkerDirection, "Brinmor4.DialogueLogic.ETalkerDirection") {
    t.Value("LeftBottom", Brinmor4::ETalkerDirection::LeftBottom);
    t.Value("RightBottom", Brinmor4::ETalkerDirection::RightBottom);
    t.Value("LeftTop", Brinmor4::ETalkerDirection::LeftTop);
    t.Value("RightTop", Brinmor4::ETalkerDirection::RightTop);
}
// The strings here are the keys that tree files use for the fields. A C++ member can be renamed
// freely, but changing a string breaks the trees that name it.
ENGINE_REFLECT(Brinmor4::Nodes::ShowDialog, "Brinmor4.Nodes.ShowDialog") {
    t.Base<engine::bt::Action>();
    t.Category(engine::TypeCategory::Node);
    t.Field("dialogueID", &Brinmor4::Nodes::ShowDialog::dialogueID);
    t.Field("talker", &Brinmor4::Nodes::ShowDialog::talker);
    t.Field("direction", &Brinmor4::Nodes::ShowDialog::direction);
    t.Field("displayAnchor", &Brinmor4::Nodes::ShowDialog::displayAnchor);
}
ENGINE_REFLECT(Brinmor4::Nodes::EndingDialog, "Brinmor4.Nodes.EndingDialog") {
    t.Base<engine::bt::Action>();
    t.Category(engine::TypeCategory::Node);
    t.Field("dialogueID", &Brinmor4::Nodes::EndingDialog::dialogueID);
    t.Field("direction", &Brinmor4::Nodes::EndingDialog::direction);
    t.Field("displayAnchor", &Brinmor4::Nodes::EndingDialog::displayAnchor);
}
ENGINE_REFLECT(Brinmor4::Nodes::SingleDialogue, "Brinmor4.Nodes.SingleDialogue") {
    using N = Brinmor4::Nodes::SingleDialogue;
    t.Base<VyrGame::BaseTreeAction>();
    t.Category(engine::TypeCategory::Node);
    t.Field("dialogueID", &N::dialogueID);
    t.Field("talker", &N::talker);
    t.Field("direction", &N::direction);
    t.Field("displayAnchor", &N::displayAnchor);
    t.Field("clickable", &N::clickable);
    t.Field("skAnim", &N::skAnim);
    t.Field("driveByFrameKey", &N::driveByFrameKey);
    t.Field("eventName", &N::eventName);
    t.Field("animName", &N::animName);
    t.Field("defaultAnimName", &N::defaultAnimName);
    t.Field("useTrack", &N::useTrack);
    t.Field("track", &N::track);
    t.Field("lastDialogue", &N::lastDialogue);
}
