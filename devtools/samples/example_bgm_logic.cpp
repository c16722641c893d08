/*
 * Connects four UI buttons to playback of one track, and lets reflection reach a component that
 * writes tag-expanded text to a mesh. Initialization attaches the click listeners. Play then fills
 * the track handle that Stop, Pause and UnPause test, so those three do nothing until a Play has
 * produced a valid handle.
 */
#include "devtools/samples/example_bgm_logic.h"

#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "engine/ui/button.h"
#include "framework/audio/audio_system.h"
#include "framework/audio/sound_manager.h"
#include "framework/core/visitor.h"
#include "framework_data/localization/rich_tag_manager.h"

ENGINE_REFLECT(VyrGame::ExampleRichTag, "VyrGame.ExampleRichTag") {
    t.Base<engine::Component>();
    t.Field("textMesh", &VyrGame::ExampleRichTag::textMesh);
    t.Field("text", &VyrGame::ExampleRichTag::text);
    t.Method("Test", &VyrGame::ExampleRichTag::Test);
}

namespace VyrGame {

void ExampleBgmLogic::OnInitialize() {
    VyrComponent::OnInitialize();
    auto hook = [this](const char* path, void (ExampleBgmLogic::*action)()) {
        auto* button = GetComponent<engine::Button>(path);
        if (button == nullptr) {
            engine::Log::Error(std::string("ExampleBgmLogic: no button ") + path);
            return;
        }
        // The member pointer is captured by value because the parameter is gone by the time a
        // click arrives; this must still be alive then.
        button->onClick.AddListener(engine::Delegate<>([this, action] { (this->*action)(); }));
    };
    hook("PlayBtn", &ExampleBgmLogic::Play);
    hook("StopBtn", &ExampleBgmLogic::Stop);
    hook("PauseBtn", &ExampleBgmLogic::Pause);
    hook("UnPauseBtn", &ExampleBgmLogic::UnPause);
}

void ExampleBgmLogic::Play() {
    if (!Visitor::Audio) return;
    // Another press overwrites the handle, so the other buttons act on the newest result.
    _soundTrack = Visitor::Audio->Sound().Play(_audioId, true, _trackName);
}

void ExampleBgmLogic::Stop() {
    if (_soundTrack) _soundTrack.Stop();
}

void ExampleBgmLogic::Pause() {
    if (_soundTrack) _soundTrack.Pause();
}

void ExampleBgmLogic::UnPause() {
    if (_soundTrack) _soundTrack.UnPause();
}

void ExampleRichTag::Test() {
    if (!textMesh) return;
    auto* tags = Visitor::RichTag();
    // Without a tag manager the text is shown unexpanded.
    textMesh->SetText(tags != nullptr ? tags->CovertText(text) : text);
}

}  // namespace VyrGame
