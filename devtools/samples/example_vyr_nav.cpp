/*
 * Each frame reads the arrow keys and the space bar and passes them to the shared navigation
 * control, which holds the focus. ClickBtn, registered for calls by name, hands its text to
 * ShowMessage, which keeps one pending clear routine in _routine.
 */
#include "devtools/samples/example_vyr_nav.h"

#include "engine/input/input.h"
#include "engine/json/number_text.h"
#include "engine/reflect/type_registry.h"
#include "engine/sched/wait.h"
#include "framework/core/visitor.h"
#include "framework/ui/base_nav_item.h"
#include "framework/ui/vyr_navigation_control.h"

ENGINE_REFLECT(VyrGame::ExampleVyrNav, "VyrGame.ExampleVyrNav") {
    using N = VyrGame::ExampleVyrNav;
    t.Base<VyrGame::BaseObject>();
    t.Field("firstItem", &N::firstItem);
    t.Field("messageText", &N::messageText);
    t.Method("ClickBtn", &N::ClickBtn);
}

namespace VyrGame {

void ExampleVyrNav::OnStart() {
    BaseObject::OnStart();
    if (firstItem) firstItem->HoverThis();
}

void ExampleVyrNav::OnUpdate() {
    BaseObject::OnUpdate();
    VyrNavigationControl* nav = VyrNavigationControl::Instance();
    const bool left = engine::Input::GetKeyDown(engine::KeyCode::LeftArrow);
    const bool right = engine::Input::GetKeyDown(engine::KeyCode::RightArrow);
    const bool up = engine::Input::GetKeyDown(engine::KeyCode::UpArrow);
    const bool down = engine::Input::GetKeyDown(engine::KeyCode::DownArrow);
    if (left || right || up || down) {
        // With no focus yet, the first item is hovered and Move still runs in the same frame.
        if (nav->CurrentHoverItem() == nullptr && firstItem) firstItem->HoverThis();
        nav->Move(left, right, up, down);
    }
    // A press with nothing focused does nothing.
    auto* item = nav->GetHoverItem<BaseNavItem>();
    // The focus is read after Move, so a space press in the same frame as an arrow key goes to the
    // newly focused item.
    if (item == nullptr) return;
    if (engine::Input::GetKeyDown(engine::KeyCode::Space)) item->PressDown();
    if (engine::Input::GetKeyUp(engine::KeyCode::Space)) item->PressUp();
}

void ExampleVyrNav::ClickBtn(int index) { ShowMessage("点击了：" + engine::json::IntToText(index)); }

void ExampleVyrNav::ShowMessage(const std::string& text) {
    // The older routine has to end first: left running, it would empty the new text at its own,
    // earlier time.
    StopRoutine(_routine);
    if (messageText) messageText->SetText(text);
    _routine = StartRoutine(ClearLater());
}

engine::Routine ExampleVyrNav::ClearLater() {
    co_await engine::WaitSeconds(kMessageTime);
    if (messageText) messageText->SetText("");
}

}  // namespace VyrGame
