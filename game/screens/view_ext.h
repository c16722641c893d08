#pragma once
// Shortcuts on the screen managers that the game's screens share: the
// confirmation and information dialogs, and prop icons.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/sprite.h"
#include "framework/ui/base_ui_motion.h"
#include "framework/ui/view_manager.h"
#include "framework/ui/window_manager.h"

namespace Brinmor4 {

struct ViewExt {
    ViewExt() = delete;

    static constexpr std::string_view kPropIconFolder = "Icon/Prop/";

    // Opens ConfirmWindow::Instance() with `motion`, asking the text of
    // `contentKey`; `onConfirm` (may be empty) runs when the player confirms.
    static void ShowConfirm(VyrGame::WindowManager& self, std::string_view contentKey,
                            std::function<void()> onConfirm, std::shared_ptr<VyrGame::BaseUIMotion> motion);
    // Opens InfoWindow::Instance() with `motion`, showing `content` as it is.
    static void OpenInfo(VyrGame::WindowManager& self, std::string_view content,
                         std::shared_ptr<VyrGame::BaseUIMotion> motion);

    // Loads "Icon/Prop/" + iconName in the background and hands `handle` a
    // sprite of the whole picture, pivot at its centre, 100 pixels per unit.
    // A missing picture logs an error and never calls `handle`.
    static void LoadPropIcon(VyrGame::ViewManager& self, std::string_view iconName,
                             std::function<void(const std::shared_ptr<engine::Sprite>&)> handle);
    // The same with a full resource path.
    static void LoadIcon(VyrGame::ViewManager& self, std::string_view iconPath,
                         std::function<void(const std::shared_ptr<engine::Sprite>&)> handle);
};

}  // namespace Brinmor4
