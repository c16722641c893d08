/*
 * Offers the screen's sizes in a drop-down and applies the chosen one in the stored display mode.
 * BuildList fills `rs` and the texts in the same order, so an index into one is valid for the
 * other, and curIndex carries the selection over to the display button. A choice and a click on
 * that button both end in Apply, which reads the mode from the store.
 */
#include "game/options/resolution_option.h"

#include <algorithm>

#include "engine/reflect/type_registry.h"
#include "engine/render/camera.h"
#include "framework/core/visitor.h"
#include "framework/media/adaption_module.h"
#include "framework_data/save/save_data_manager.h"
#include "game/utility/delay_utility.h"
#include "game/utility/game_utility.h"

namespace Brinmor4 {

using VyrGame::Visitor;

// Compacts the list in place: `kept` is the next write position and never passes `i`, so no unread
// entry is overwritten. The first entry stays without being checked against the excluded sizes.
int ResolutionOption::SortDuplicates(std::vector<engine::Resolution>& list, const std::vector<WH>& excluded) {
    if (list.empty()) return 0;
    std::size_t kept = 1;
    for (std::size_t i = 1; i < list.size(); ++i) {
        const engine::Resolution& r = list[i];
        const engine::Resolution& last = list[kept - 1];
        const bool sameSize = r.width == last.width && r.height == last.height;
        const bool isExcluded = std::any_of(excluded.begin(), excluded.end(),
                                            [&](const WH& wh) { return wh.width == r.width && wh.height == r.height; });
        if (!sameSize && !isExcluded) list[kept++] = r;
    }
    list.resize(kept);
    return static_cast<int>(kept);
}

int ResolutionOption::DisplayMode() {
    auto store = Visitor::SaveData() ? Visitor::SaveData()->Global() : nullptr;
    // A missing store or any value other than 1 counts as mode 0, which Apply treats as full
    // screen.
    return store && store->GetInt(kDisplayModeKey, 0) == 1 ? 1 : 0;
}

void ResolutionOption::OnEnabled() { BuildList(); }

void ResolutionOption::BuildList() {
    if (!dropDown) return;
    dropDown->ClearOptions();
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    std::vector<engine::Resolution> list = engine::Screen::resolutions();
    SortDuplicates(list, whs);
    // Reversing puts the largest size first when the engine lists them in ascending order.
    rs.assign(list.rbegin(), list.rend());
    std::vector<std::string> texts;
    int selected = -1;
    for (std::size_t i = 0; i < rs.size(); ++i) {
        texts.push_back(std::to_string(rs[i].width) + "x" + std::to_string(rs[i].height));
        if (selected < 0 && rs[i].width == width && rs[i].height == height) selected = static_cast<int>(i);
    }
    dropDown->AddOptions(texts);
    // What is applied later is what the player sees selected.
    curIndex = std::max(selected, 0);
    // The list is rebuilt on each enable; without this flag the handlers would pile up and one
    // choice would be applied several times.
    if (!_hooked) {
        _hooked = true;
        dropDown->onValueChanged.AddListener(engine::Delegate<int>(this, &ResolutionOption::OnValueChanged));
    }
    // A notification here would call Apply and change the screen merely because the list was
    // built.
    dropDown->SetValueWithoutNotify(curIndex);
    dropDown->RefreshShownValue();
    UpdateLabel();
}

void ResolutionOption::UpdateLabel() {
    if (!label) return;
    const std::string key = DisplayMode() == 1 ? "1017" : "1018";
    label->ChangeKey(key);
    label->ChangeLocalization(key);
}

void ResolutionOption::OnValueChanged(int index) {
    curIndex = index;
    Apply(index);
}

void ResolutionOption::OnDisplayClick() {
    if (auto store = Visitor::SaveData() ? Visitor::SaveData()->Global() : nullptr)
        store->SetInt(kDisplayModeKey, DisplayMode() == 0 ? 1 : 0);
    // The mode is stored by now, and both the label and Apply read it from there.
    UpdateLabel();
    Apply(curIndex);
}

void ResolutionOption::Apply(int index) {
    // With an empty list curIndex is 0 and so is the size, so nothing is applied.
    if (index < 0 || index >= static_cast<int>(rs.size())) return;
    const engine::Resolution& r = rs[static_cast<std::size_t>(index)];
    engine::Screen::SetResolution(r.width, r.height, DisplayMode() == 0);
    // Stopping the pending run means that quick successive choices readapt once, after the last of
    // them.
    DelayUtility::Stop(_readapt);
    _readapt = DelayUtility::Run(kReadaptDelay, [] {
        if (Visitor::Adaption) Visitor::Adaption->Readapt();
        if (engine::Camera* camera = Visitor::SceneCamera())
            GameUtility::CameraPreferredOrthoSize = camera->orthographicSize();
    });
}

void ResolutionOption::OnDestroyed() {
    // A pending run would otherwise still fire after the component is gone.
    DelayUtility::Stop(_readapt);
    if (dropDown && _hooked)
        dropDown->onValueChanged.RemoveListener(engine::Delegate<int>(this, &ResolutionOption::OnValueChanged));
    engine::Component::OnDestroyed();
}

}  // namespace Brinmor4

ENGINE_REFLECT(Brinmor4::ResolutionOption, "Brinmor4.ResolutionOption") {
    t.Base<engine::Component>();
    t.Field("dropDown", &Brinmor4::ResolutionOption::dropDown);
    t.Field("label", &Brinmor4::ResolutionOption::label);
    t.Method("OnDisplayClick", &Brinmor4::ResolutionOption::OnDisplayClick);
}
