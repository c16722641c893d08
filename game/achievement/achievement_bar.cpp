/*
 * Finds the bar's parts on first need and fits the banner to its title. A new key or text goes to
 * the label and then through FixSize, which measures the label, picks a cell size and label width
 * from the result, and lays wide titles out again. The search runs once and its result is kept, so
 * references added to the collector later are not picked up.
 */
#include "game/achievement/achievement_bar.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "engine/ui/layout_rebuilder.h"
#include "framework/ui/reference_collector.h"

namespace Brinmor4 {

void AchievementBar::OnCreate() {
    Component::OnCreate();
    if (Find() && fitter) fitter->SetVerticalFit(engine::FitMode::PreferredSize);
}

// Returns whether the label is there; the grid and fitter are optional and are tested where they
// are used. The flag is set before the search, so a missing label is logged once rather than on
// each call.
bool AchievementBar::Find() {
    if (_found) return _localizationLabel.get() != nullptr;
    _found = true;
    auto* collector = sceneObject().GetComponent<VyrGame::ReferenceCollector>();
    if (collector != nullptr) {
        _localizationLabel = collector->Get<VyrGame::LocalizationLabel>("titleLabel");
        _grid = collector->Get<engine::GridLayout>("gridLayout");
        fitter = collector->Get<engine::SizeFitter>("sizeFitter");
    }
    if (_localizationLabel) labelRect = engine::RectTransform::Of(_localizationLabel->sceneObject());
    if (!_localizationLabel) engine::Log::Error("AchievementBar: the bar has no titleLabel", "AchievementBar");
    return _localizationLabel.get() != nullptr;
}

engine::RectTransform* AchievementBar::Rect() {
    if (_rect == nullptr) _rect = engine::RectTransform::Of(sceneObject());
    return _rect;
}

engine::RectTransform* AchievementBar::LabelRect() {
    Find();
    return labelRect;
}

engine::GridLayout* AchievementBar::Grid() {
    Find();
    return _grid.get();
}

void AchievementBar::SetLabel(std::string_view key) {
    if (!Find()) return;
    _localizationLabel->ChangeLocalization(key);
    FixSize();
}

void AchievementBar::SetText(std::string_view text) {
    if (!Find()) return;
    _localizationLabel->ChangeText(text);
    FixSize();
}

void AchievementBar::FixSize() {
    if (!Find() || labelRect == nullptr) return;
    // Undoes the fixed width a previous wide title left behind. Without this, a short title shown
    // after a 550 wide one could still measure 550 and get the widest banner.
    if (fitter) {
        fitter->SetHorizontalFit(engine::FitMode::PreferredSize);
        fitter->SetVerticalFit(engine::FitMode::PreferredSize);
    }
    engine::LayoutRebuilder::RebuildNow(*labelRect);
    const engine::Vector2 size = labelRect->size();
    const float w = size.x;
    const float h = size.y;
    float cell = 240.0f;
    float x = -40.0f;
    float width = w;
    // The widest band is tested first, since 500 would also pass the test for 240. Both limits are
    // exclusive: 430 gets 320 cells and 240 keeps the defaults.
    if (w > 430.0f) {
        cell = 365.0f;
        width = 550.0f;
        x = -90.0f;
    } else if (w > 240.0f) {
        cell = 320.0f;
        width = 430.0f;
        x = -57.0f;
    }
    if (_grid) _grid->SetCellSize(engine::Vector2(cell, 150.0f));
    if (w > 240.0f) {
        // The fitter must let go of the width first, or the rebuild below would pull the label
        // back to its preferred width.
        if (fitter) fitter->SetHorizontalFit(engine::FitMode::Unconstrained);
        labelRect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
        labelRect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, h);
        // The new width may wrap the text again: the height follows it.
        engine::LayoutRebuilder::RebuildNow(*labelRect);
    }
    labelRect->transform().SetLocalPosition(engine::Vector3(x, 0.0f, 0.0f));
}

}  // namespace Brinmor4

ENGINE_REFLECT(Brinmor4::AchievementBar, "Brinmor4.AchievementBar") {}
