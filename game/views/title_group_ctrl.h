#pragma once
// The title scene's three lines of title text. While enabled it listens to
// the global "OnTitleShow": each post types the texts of "1201", "1202" and
// "1203" into the three labels one after another and then fades the group
// away. The Chinese group (`textGroup`) is shown when no language has been
// chosen or the language is Chinese, the other group (`textGroup2`)
// otherwise; the labels and the group alpha are found through the reference
// collector on this component's object ("TitleGroup", "Title", "Title2",
// "Title3", with the suffix "_en" for the other group).
//
// The typewriter runs in real time, unaffected by the time scale; the waits
// between the lines and before the fade use game time.

#include <string>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/sched/routine.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/mesh_text.h"
#include "framework/core/base_object.h"

namespace Brinmor4 {

class TitleGroupCtrl : public VyrGame::BaseObject {
  public:
    engine::Ref<engine::SceneObject> textGroup;
    engine::Ref<engine::SceneObject> textGroup2;

    // Font settings of the title lines.
    static constexpr float kFontSize = 46.0f;
    // Game time from the third line's end to the start of the fade, and the
    // fade's length.
    static constexpr float kCloseDelay = 2.8f;
    static constexpr float kCloseTime = 0.8f;

    // Shows the group of the current language, takes its children, empties
    // the three labels and makes the group fully opaque.
    void Init();
    // No language chosen yet (-1), Chinese or Chinese Traditional.
    static bool IsChinese();

    engine::MeshText* Text() const { return _text.get(); }
    engine::MeshText* Text2() const { return _text2.get(); }
    engine::MeshText* Text3() const { return _text3.get(); }
    engine::CanvasGroup* TextCanvas() const { return _textCanvas.get(); }

    // Reveals `label` one character at a time over `duration` seconds of
    // real time, then shows it whole. An empty label ends at once.
    engine::Routine Typewriter(engine::Ref<engine::MeshText> label, float duration);

  protected:
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    void OnTitleShow();
    engine::Routine TitleRoutine();
    engine::Routine ClosingRoutine();
    // Sets the line's text and its font for the current language, then
    // starts the typewriter on it.
    void ShowLine(const engine::Ref<engine::MeshText>& label, const std::string& text, float typeTime);

    engine::Ref<engine::MeshText> _text;
    engine::Ref<engine::MeshText> _text2;
    engine::Ref<engine::MeshText> _text3;
    engine::Ref<engine::CanvasGroup> _textCanvas;
    bool _listening = false;
};

}  // namespace Brinmor4
