#pragma once
// One entry of the options screen's language list: the language's own name
// (its "displayName" in "Config/language") in that language's font, right to
// left for Arabic. The entry of the current language is highlighted (its
// selected background, white text); the others show their plain background
// and grey text. A primary click plays "Normal_ui_Click" and, on an entry
// that is not selected, switches the game's language ("Current_Language" in
// the settings store, applied at once) and posts "LanguageChanged", on which
// every enabled entry updates its highlight. An entry whose language has no
// table row shows an empty label.
//
// LanguageItemLogic is the entry's logic object and has no behaviour.

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/input/event_handlers.h"
#include "engine/math/color.h"
#include "engine/ui/mesh_text.h"
#include "framework/core/base_object.h"
#include "framework/ui/vyr_component.h"
#include "framework_data/localization/language_id.h"

namespace Brinmor4 {

class LanguageItem : public VyrGame::BaseObject, public engine::PointerClickHandler {
  public:
    static constexpr engine::Color kSelectedColour{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Color kPlainColour{0.196f, 0.196f, 0.196f, 1.0f};
    static constexpr const char* kClickSound = "Normal_ui_Click";

    VyrGame::LanguageId languageId = VyrGame::LanguageId::English;
    engine::Ref<engine::SceneObject> bg;
    engine::Ref<engine::SceneObject> selectedBg;
    engine::Ref<engine::MeshText> label;
    int fontSize = 48;

    void Init();
    void SelectChanged();
    void SetSelected(bool selected);
    bool IsSelected() const { return isSelected; }

    void HandlePointerClick(engine::PointerEventData& e) override;

  protected:
    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    bool isSelected = false;
    bool _listening = false;
};

class LanguageItemLogic : public VyrGame::VyrComponent {};

}  // namespace Brinmor4
