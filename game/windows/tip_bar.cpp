/*
 * Finds the bar's label and rectangle when they are first needed, keeps them, and passes
 * localization keys on to the label.
 */
#include "game/windows/tip_bar.h"

#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "framework/ui/reference_collector.h"

namespace Brinmor4 {

void TipBar::SetLabel(std::string_view key) {
    if (!_localizationLabel) {
        auto* collector = sceneObject().GetComponent<VyrGame::ReferenceCollector>();
        // A failed lookup leaves the reference empty, so the next call searches again.
        _localizationLabel =
            collector != nullptr ? collector->Get<VyrGame::LocalizationLabel>("titleLabel") : nullptr;
    }
    if (!_localizationLabel) {
        engine::Log::Error("TipBar: no titleLabel to show \"" + std::string(key) + "\"", "TipBar");
        return;
    }
    _localizationLabel->ChangeLocalization(key);
}

engine::RectTransform* TipBar::Rect() {
    // Likewise, a null result is not remembered as final.
    if (_rect == nullptr) _rect = engine::RectTransform::Of(*this);
    return _rect;
}

}  // namespace Brinmor4

ENGINE_REFLECT(Brinmor4::TipBar, "Brinmor4.TipBar") {}
