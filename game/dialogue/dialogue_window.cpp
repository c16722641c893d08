/*
 * Shows dialogue lines as pooled bubbles, grouped by talker, and keeps the window open only while
 * groups remain. ShowDialogue opens the window if needed, takes a bubble from Spawn, starts its
 * layout and adds it to the talker's group. The late update registered in OnShowed moves the
 * groups, and bubbles they release return through RecycleBubble. Emptied groups are kept for reuse
 * as well, so both kinds of object move between an active and a free list.
 */
#include "game/dialogue/dialogue_window.h"

#include "engine/core/instantiate.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/math/random.h"
#include "framework/audio/audio_system.h"
#include "framework/core/driver_manager.h"
#include "framework/core/visitor.h"
#include "framework/ui/logic_manager.h"
#include "framework/ui/reference_collector.h"
#include "framework/ui/window_manager.h"
#include "game/dialogue/dialogue_manager.h"
#include "game/flow/flow_screens.h"

namespace Brinmor4 {

using VyrGame::Visitor;

namespace {
// The window once made; a level load before that has no bubbles to clear.
std::weak_ptr<DialogueWindow> made;
}  // namespace

// Makes the window on demand and notes it in made, so that clearing can find it later without
// creating one.
std::shared_ptr<DialogueWindow> DialogueWindow::Instance() {
    if (!Visitor::Logic) return nullptr;
    auto window = Visitor::Logic->Singleton<DialogueWindow>(kResource, false, nullptr);
    made = window;
    return window;
}

void DialogueWindow::OnInitialize() {
    WindowBase::OnInitialize();
    auto* collector = GetComponent<VyrGame::ReferenceCollector>();
    engine::Transform* bar = collector ? collector->Get<engine::Transform>("DialogueBar") : nullptr;
    if (!bar) {
        engine::Log::Error("DialogueWindow: the template has no DialogueBar");
        return;
    }
    _template = engine::Ref<engine::SceneObject>(&bar->sceneObject());
    // The original only serves as the source of copies and stays hidden; OnSpawn activates the
    // copies.
    bar->sceneObject().SetActive(false);
}

// Prefers the bubble recycled last and copies the template only when none is free. The result is
// null while the template or the window's asset is unavailable, and the line is then not shown.
std::shared_ptr<DialogueLogic> DialogueWindow::Spawn() {
    std::shared_ptr<DialogueLogic> bubble;
    if (!_freeBubbles.empty()) {
        bubble = _freeBubbles.back();
        _freeBubbles.pop_back();
    } else {
        engine::SceneObject* original = _template.get();
        engine::SceneObject* root = Asset();
        if (!original || !root) return nullptr;
        engine::SceneObject* copy = engine::Instantiate(original, &root->transform());
        bubble = std::make_shared<DialogueLogic>();
        if (!copy || !bubble->Bind(*copy)) {
            engine::Log::Error("DialogueWindow: the DialogueBar template lacks content, arrowImg or bg");
            return nullptr;
        }
        ++_made;
    }
    bubble->OnSpawn();
    return bubble;
}

void DialogueWindow::RecycleBubble(const std::shared_ptr<DialogueLogic>& bubble) {
    bubble->OnRecycle();
    // A bubble whose object has been destroyed is dropped here instead of being offered for reuse.
    if (bubble->Object()) _freeBubbles.push_back(bubble);
}

void DialogueWindow::ShowDialogue(engine::Vector2 screenPos, const std::string& key, ETalkerDirection direction,
                                  const std::string& talker) {
    if (Visitor::Window) {
        auto self = std::static_pointer_cast<DialogueWindow>(shared_from_this());
        // The window closes itself once its groups are gone, so a new line may have to open it
        // again.
        if (!Visitor::Window->IsOpened(self)) Visitor::Window->Open(self);
    }
    std::shared_ptr<DialogueLogic> bubble = Spawn();
    if (!bubble) return;
    bubble->ShowDialogue(key, screenPos, direction);
    // A reused bubble still has its old place among its siblings, so it is moved to the end as the
    // newest.
    if (engine::SceneObject* object = bubble->Object()) object->transform().SetAsLastSibling();
    GetActivePool(talker).AddDialogue(bubble);
    PlayAudio();
}

void DialogueWindow::PlayAudio() {
    // The draw is shifted by one to get the clip number: 0 plays Audio_talk_fast_1 and 6 plays
    // Audio_talk_fast_7.
    const int n = engine::Random::Range(0, 10);
    if (Visitor::Audio) Visitor::Audio->Sound().Play("Audio_talk_fast_" + std::to_string(n + 1), false, "");
}

// Finds the talker's group, or puts a free or new one into the map. A caller should add a bubble
// right away, because the next OnUpdate retires an empty group.
DialogueGroup& DialogueWindow::GetActivePool(const std::string& talker) {
    auto it = _groups.find(talker);
    if (it != _groups.end()) return *it->second;
    std::shared_ptr<DialogueGroup> group;
    if (!_freeGroups.empty()) {
        group = _freeGroups.back();
        _freeGroups.pop_back();
    } else {
        // The callback holds a plain pointer to the window, so a group must not be used after the
        // window is gone.
        group = std::make_shared<DialogueGroup>(
            [this](const std::shared_ptr<DialogueLogic>& bubble) { RecycleBubble(bubble); });
    }
    _groups[talker] = group;
    return *group;
}

// The window itself stays open here; the next OnUpdate finds no groups and closes it.
void DialogueWindow::ClearDialogues() {
    for (auto& [talker, group] : _groups) {
        group->ClearDialogues();
        _freeGroups.push_back(group);
    }
    _groups.clear();
}

void DialogueWindow::OnUpdate() {
    for (auto& [talker, group] : _groups) {
        group->OnUpdate();
        if (group->DialogueCount() == 0) {
            // Stored in the free list before the map entry goes, which keeps the group alive. The
            // names are erased after the loop, because erasing the current entry would invalidate
            // the iterator.
            _freeGroups.push_back(group);
            _removing.push_back(talker);
        }
    }
    for (const std::string& talker : _removing) _groups.erase(talker);
    _removing.clear();
    if (_groups.empty() && Visitor::Window) {
        auto self = std::static_pointer_cast<DialogueWindow>(shared_from_this());
        Visitor::Window->Close(self, true);
    }
}

void DialogueWindow::OnShowed() {
    WindowBase::OnShowed();
    // A second registration would run OnUpdate twice a frame and move the bubbles at double speed.
    if (_updating) return;
    Visitor::Driver()->AddLateUpdate(engine::Delegate<>(this, &DialogueWindow::OnUpdate));
    _updating = true;
}

void DialogueWindow::OnClosed() {
    WindowBase::OnClosed();
    if (!_updating) return;
    // Removal relies on a delegate built from the same object and method matching the one added in
    // OnShowed.
    if (auto* driver = Visitor::Driver()) driver->RemoveLateUpdate(engine::Delegate<>(this, &DialogueWindow::OnUpdate));
    _updating = false;
}

// The slots hold no window of their own but look it up on each call. Showing may create it, while
// clearing uses the weak reference and does nothing if the window was never made or has gone.
void RegisterDialogueWindow() {
    DialogueScreens::showDialogue = [](engine::Vector2 p, const std::string& key, ETalkerDirection d,
                                       const std::string& talker) {
        if (auto window = DialogueWindow::Instance()) window->ShowDialogue(p, key, d, talker);
    };
    DialogueScreens::clearDialogues = [] {
        if (auto window = made.lock()) window->ClearDialogues();
    };
    // Entering a level makes the window (its template starts loading), so
    // the first line shows at once; it opens with its first bubble.
    FlowScreens::openDialogueWindow = [] { DialogueWindow::Instance(); };
}

}  // namespace Brinmor4
