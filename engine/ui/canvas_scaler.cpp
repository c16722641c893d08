/*
 * Turns the screen size and the scaler's settings into a scale factor and pushes it to the canvas
 * on the same object. FactorFor only computes; Apply reads the screen, stores the factor and has
 * the canvas resize.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/screen.h"
#include "engine/reflect/type_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_rebuilder.h"

namespace engine {

CanvasScaler::CanvasScaler() = default;
CanvasScaler::~CanvasScaler() = default;

void CanvasScaler::SetMatchWidthOrHeight(float m) {
    if (std::isnan(m)) m = 0.0f;
    match_ = std::clamp(m, 0.0f, 1.0f);
}

float CanvasScaler::FactorFor(float w, float h) const {
    if (scaleMode_ == CanvasScaleMode::ConstantPixelSize)
        return constantFactor_ > 0.0f && std::isfinite(constantFactor_) ? constantFactor_ : 1.0f;
    const float rw = referenceResolution_.x;
    const float rh = referenceResolution_.y;
    // Negated so that NaN is refused too; the logarithms need positive ratios.
    if (!(w > 0.0f) || !(h > 0.0f) || !(rw > 0.0f) || !(rh > 0.0f)) return 1.0f;
    const float logW = std::log2(w / rw);
    const float logH = std::log2(h / rh);
    // Blending logarithms lets opposite ratios cancel: 3840 x 540 against 1920 x 1080 gives 1 and
    // -1, so a match of 0.5 yields factor 1, where averaging 2 and 0.5 would give 1.25.
    return std::exp2(logW + (logH - logW) * match_);
}

void CanvasScaler::Apply() {
    Canvas* canvas = GetComponent<Canvas>();
    if (canvas == nullptr) return;
    // The factor must be set first, because ApplyScreenNow divides the screen size by it.
    canvas->SetScaleFactor(FactorFor(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())));
    canvas->ApplyScreenNow();
}

void CanvasScaler::OnEnabled() {
    LayoutRebuilder::EnsureInstalled();
    Apply();
}

}  // namespace engine

ENGINE_REFLECT(engine::CanvasScaleMode, "engine.CanvasScaleMode") {
    t.Value("ConstantPixelSize", engine::CanvasScaleMode::ConstantPixelSize);
    t.Value("ScaleWithScreenSize", engine::CanvasScaleMode::ScaleWithScreenSize);
}

ENGINE_REFLECT(engine::CanvasScaler, "engine.CanvasScaler") {
    t.SinglePerObject();
    t.Property("scaleMode", &engine::CanvasScaler::scaleMode, &engine::CanvasScaler::SetScaleMode);
    t.Property("referenceResolution", &engine::CanvasScaler::referenceResolution,
               &engine::CanvasScaler::SetReferenceResolution);
    t.Property("matchWidthOrHeight", &engine::CanvasScaler::matchWidthOrHeight,
               &engine::CanvasScaler::SetMatchWidthOrHeight);
    t.Property("scaleFactor", &engine::CanvasScaler::scaleFactor, &engine::CanvasScaler::SetScaleFactor);
}
