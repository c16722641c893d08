/*
 * Finds the size of a text box by trial: FixSize applies a fit, runs the layout, measures the
 * result and stops at the first one within its limit. The steps build on each other, since each
 * leaves the fitter and the rectangle in the state the next one starts from.
 */
#include "framework/media/auto_fix_size.h"

#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"

ENGINE_REFLECT(VyrGame::AutoFixSize, "VyrGame.AutoFixSize") {
    t.Field("meshText", &VyrGame::AutoFixSize::meshText);
    t.Field("fitter", &VyrGame::AutoFixSize::fitter);
    t.Field("originWidth", &VyrGame::AutoFixSize::originWidth);
    t.Field("maxWidth", &VyrGame::AutoFixSize::maxWidth);
    t.Field("maxHeight", &VyrGame::AutoFixSize::maxHeight);
    t.Method("FixSize", &VyrGame::AutoFixSize::FixSize);
}

namespace VyrGame {

void AutoFixSize::OnCreate() {
    if (fitter) fitter->SetVerticalFit(engine::FitMode::PreferredSize);
}

void AutoFixSize::Layout() {
    // Width goes first, because the height of wrapped text depends on it.
    fitter->ApplyLayoutHorizontal();
    fitter->ApplyLayoutVertical();
}

void AutoFixSize::FixSize() {
    if (!fitter) {
        engine::Log::Error("AutoFixSize: no size fitter to fit the text with", sceneObject().name());
        return;
    }
    // Fields may be set after creation (code-made objects): the vertical fit
    // must follow the text in every step below.
    fitter->SetVerticalFit(engine::FitMode::PreferredSize);
    if (!rect) {
        // The text's rectangle is preferred, the fitter's own serves when no text is set. The
        // result is kept, so assigning another meshText later does not change which box is
        // measured.
        engine::Component* owner = meshText ? static_cast<engine::Component*>(meshText.get()) : fitter.get();
        rect = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(*owner));
    }
    if (!rect) return;

    fitter->SetHorizontalFit(engine::FitMode::PreferredSize);
    Layout();
    if (rect->rect().width <= originWidth) return;

    // The horizontal fit is released first; left on the preferred size, the layout would overwrite
    // originWidth.
    fitter->SetHorizontalFit(engine::FitMode::Unconstrained);
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, originWidth);
    Layout();
    if (rect->rect().height <= maxHeight) return;

    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, maxWidth);
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, maxHeight);
    Layout();
}

}  // namespace VyrGame
