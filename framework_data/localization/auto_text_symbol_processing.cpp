/*
 * Starts symbol processing on the object's label when its text differs from defString, which
 * begins empty.
 */
#include "framework_data/localization/auto_text_symbol_processing.h"

#include "engine/reflect/type_registry.h"

namespace VyrGame {

void AutoTextSymbolProcessing::OnAwake() {
    TextSymbolProcessing::OnAwake();
    _text = engine::Ref<engine::Text>(GetComponent<engine::Text>());
}

void AutoTextSymbolProcessing::OnUpdate() {
    TextSymbolProcessing::OnUpdate();
    if (!_text || _text->text() == defString) return;
    StartRoutine(SymbolProcess(_text.get(), _text->text(), false));
    // The text is read again after the start, so a change the routine has already made counts as
    // processed.
    defString = _text->text();
}

}  // namespace VyrGame

ENGINE_REFLECT(VyrGame::AutoTextSymbolProcessing, "VyrGame.AutoTextSymbolProcessing") {
    t.Base<VyrGame::TextSymbolProcessing>();
}
