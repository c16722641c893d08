#pragma once
// AutoTextSymbolProcessing: runs the UI form of TextSymbolProcessing on its
// object's UI text whenever the text's content differs from the content it
// last processed (checked every frame).

#include <string>

#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "framework_data/localization/text_symbol_processing.h"

namespace VyrGame {

class AutoTextSymbolProcessing : public TextSymbolProcessing {
  public:
    const std::string& LastProcessed() const { return defString; }

  protected:
    void OnAwake() override;
    void OnUpdate() override;

  private:
    engine::Ref<engine::Text> _text;
    std::string defString;
};

}  // namespace VyrGame
