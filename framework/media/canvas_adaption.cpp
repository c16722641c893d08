/*
 * Copies the design size from the settings and the computed match ratio into the root canvas's
 * scaler when initialized, and again on each UpdateScale call.
 */
#include "framework/media/canvas_adaption.h"

#include "engine/log/log.h"
#include "engine/ui/canvas_scaler.h"
#include "framework/core/visitor.h"
#include "framework/core/vyr_utils.h"

namespace VyrGame {

engine::Canvas* CanvasAdaption::Canvas() const {
    return Asset() != nullptr ? GetComponent<engine::Canvas>() : nullptr;
}

void CanvasAdaption::OnInitialize() {
    VyrComponent::OnInitialize();
    UpdateScale();
}

void CanvasAdaption::UpdateScale() {
    if (Asset() == nullptr) return;
    auto* scaler = GetComponent<engine::CanvasScaler>();
    if (scaler == nullptr) {
        engine::Log::Error("CanvasAdaption: the root canvas has no canvas scaler", Asset()->name());
        return;
    }
    const VyrSetting& settings = Visitor::Settings();
    // Apply comes last because it puts into effect the two values set just before it.
    scaler->SetReferenceResolution(engine::Vector2(settings.designWidth, settings.designHeight));
    scaler->SetMatchWidthOrHeight(VyrUtils::GetCanvasMatchRatio());
    scaler->Apply();
}

}  // namespace VyrGame
