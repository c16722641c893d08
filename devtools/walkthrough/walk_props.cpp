// The walkthrough runner's prop commands: the bar's items as selectors and
// the hold macro, played through the bar's own buttons and items.

#include <algorithm>

#include "devtools/walkthrough/walk_runner.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input_injector.h"
#include "engine/ui/button.h"
#include "framework/core/visitor.h"
#include "gameplay/props/prop_bar.h"
#include "gameplay/props/prop_manager.h"

namespace Brinmor4::walk {

namespace {

// The bar of the shown screen (the first active one).
PropBar* ShownBar() {
    for (engine::Component* comp : engine::World::Get().AllComponents()) {
        auto* bar = dynamic_cast<PropBar*>(comp);
        if (bar && bar->isActiveAndEnabled()) return bar;
    }
    return nullptr;
}

// Frames an arrival or a caption's rise may take before a page press counts.
constexpr long kSettleFrames = 180;

}  // namespace

std::string WalkRunner::ResolveItem(const Selector& s, engine::SceneObject*& out) {
    PropBar* bar = ShownBar();
    if (!bar) return "no inventory bar is shown";
    PropItem* item = bar->ItemOf(s.path);
    if (!item) return "prop " + s.path + " has no item in the bar";
    out = &item->sceneObject();
    return {};
}

std::string WalkRunner::TapObject(engine::SceneObject& object) {
    engine::Vector2 point;
    if (!engine::InputInjector::ScreenPointOf(object, point)) return "no camera shows " + object.LogName();
    TapAtPoint(point);
    return {};
}

bool WalkRunner::HoldCommand(const Command& c) {
    PropBar* bar = ShownBar();
    if (!bar) return Fail(c, "cannot hold " + c.prop + ": no inventory bar is shown");
    const auto& ids = bar->PropIDs();
    if (std::find(ids.begin(), ids.end(), c.prop) == ids.end())
        return Fail(c, "cannot hold " + c.prop + ": it is not in the bar");
    auto props = VyrGame::Visitor::PropMgr();
    if (props && props->IsHoldingProp() && props->HoldingPropID() == c.prop) return true;
    const auto settle = [&] {
        for (long i = 0; i < kSettleFrames && (bar->IsGetting() || bar->IsBusy()); ++i) StepFrames(1);
    };
    settle();
    for (std::size_t steps = 0; bar->ShownPropID() != c.prop; ++steps) {
        if (steps > ids.size()) return Fail(c, "cannot hold " + c.prop + ": paging never showed it");
        engine::Button* right = bar->rightBtn.get();
        if (!right) return Fail(c, "cannot hold " + c.prop + ": the bar has no right button");
        std::string why = TapObject(right->sceneObject());
        if (!why.empty()) return Fail(c, "cannot page the bar: " + why);
        settle();
    }
    // Let the shown item grow back before it is tapped.
    StepFrames(20);
    PropItem* item = bar->ItemOf(c.prop);
    if (!item) return Fail(c, "cannot hold " + c.prop + ": it has no item");
    std::string why = TapObject(item->sceneObject());
    if (!why.empty()) return Fail(c, "cannot tap the item of " + c.prop + ": " + why);
    if (!props || props->HoldingPropID() != c.prop)
        return Fail(c, "tapped the item of " + c.prop + " but no hold began (held: " +
                           (props && props->IsHoldingProp() ? props->HoldingPropID() : std::string("none")) + ")");
    return true;
}

}  // namespace Brinmor4::walk
