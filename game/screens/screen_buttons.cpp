/*
 * Looks up a button by name and attaches the handler, or logs an error and returns null, so that
 * one missing button does not stop the rest of a screen's setup.
 */
#include "game/screens/screen_buttons.h"

#include "engine/log/log.h"

namespace Brinmor4 {

engine::Button* AddScreenClickListener(std::string_view screenName,
                                       const VyrGame::ReferenceCollector* collector,
                                       const std::string& btnName, std::function<void()> onClick) {
    // A missing collector and an unknown name both end in null, and so in the same error.
    engine::Button* button = collector != nullptr ? collector->Get<engine::Button>(btnName) : nullptr;
    if (button == nullptr) {
        engine::Log::Error("界面" + std::string(screenName) + " 找不到按钮 " + btnName, "");
        return nullptr;
    }
    button->onClick.AddListener(engine::Delegate<>(std::move(onClick)));
    return button;
}

}  // namespace Brinmor4
