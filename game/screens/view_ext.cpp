/*
 * Opens the two shared dialogs and turns a background picture load into a finished sprite. Both
 * dialog calls pack their text into a param object and hand it, with the window's single instance,
 * to the window manager. Icons take one path: LoadPropIcon only puts the folder in front, and
 * LoadIcon starts the loader and builds the sprite when its COMPLETE event arrives.
 */
#include "game/screens/view_ext.h"

#include "engine/log/log.h"
#include "engine/render/sprite.h"
#include "framework/core/event_name.h"
#include "framework/core/event_process.h"
#include "framework/core/visitor.h"
#include "game/level/resource_loader.h"
#include "game/windows/confirm_window.h"
#include "game/windows/info_window.h"

namespace Brinmor4 {

void ViewExt::ShowConfirm(VyrGame::WindowManager& self, std::string_view contentKey,
                          std::function<void()> onConfirm, std::shared_ptr<VyrGame::BaseUIMotion> motion) {
    self.Open(ConfirmWindow::Instance(), std::move(motion),
              std::make_shared<ConfirmWindowParam>(std::string(contentKey), std::move(onConfirm)));
}

void ViewExt::OpenInfo(VyrGame::WindowManager& self, std::string_view content,
                       std::shared_ptr<VyrGame::BaseUIMotion> motion) {
    self.Open(InfoWindow::Instance(), std::move(motion),
              std::make_shared<InfoWindowParam>(std::string(content)));
}

void ViewExt::LoadPropIcon(VyrGame::ViewManager& self, std::string_view iconName,
                           std::function<void(const std::shared_ptr<engine::Sprite>&)> handle) {
    LoadIcon(self, std::string(kPropIconFolder) + std::string(iconName), std::move(handle));
}

void ViewExt::LoadIcon(VyrGame::ViewManager& self, std::string_view iconPath,
                       std::function<void(const std::shared_ptr<engine::Sprite>&)> handle) {
    (void)self;
    std::shared_ptr<ResourceLoader> loader =
        LoaderEngineExt::LoadResource(VyrGame::Visitor::Loader.get(), std::string(iconPath));
    // The handler is registered on the loader itself, so a strong pointer captured in it would let
    // the loader keep itself alive.
    std::weak_ptr<ResourceLoader> weak = loader;
    // Owned copy: the text behind the string_view may be gone when the load completes.
    std::string path(iconPath);
    VyrGame::EventProcess<>::Create(
        *loader, VyrGame::EventName::COMPLETE, VyrGame::EventHandle<>([weak, path, handle = std::move(handle)] {
            auto done = weak.lock();
            std::shared_ptr<engine::Sprite> picture =
                done ? std::dynamic_pointer_cast<engine::Sprite>(done->Asset()) : nullptr;
            // One test covers a loader that is gone, a load without an asset and an asset that is
            // no Sprite.
            if (!picture) {
                engine::Log::Error("ViewExt: no icon picture at \"" + path + "\"", "ViewExt");
                return;
            }
            // The new sprite spans the whole texture, whatever rectangle the loaded one had: a 4
            // by 2 texture gives Rect(0, 0, 4, 2).
            const engine::Vector2 size = picture->textureSize();
            auto sprite = engine::Sprite::Create(picture->texture(), size, engine::Rect(0.0f, 0.0f, size.x, size.y),
                                                 engine::Vector2(0.5f, 0.5f), 100.0f);
            if (handle) handle(sprite);
        }),
        true);
}

}  // namespace Brinmor4
