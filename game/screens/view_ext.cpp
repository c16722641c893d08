#include "game/screens/view_ext.h"

#include "engine/log/log.h"
#include "engine/res/async_operation.h"
#include "engine/res/resources.h"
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
    std::shared_ptr<engine::ResourceRequest> request = engine::Resources::LoadAsync(iconPath);
    std::string path(iconPath);
    request->OnDone([path, handle = std::move(handle)](engine::AsyncOperation& done) {
        std::shared_ptr<engine::Sprite> picture =
            static_cast<engine::ResourceRequest&>(done).As<engine::Sprite>();
        if (!picture) {
            engine::Log::Error("ViewExt: no icon picture at \"" + path + "\"", "ViewExt");
            return;
        }
        const engine::Vector2 size = picture->textureSize();
        auto sprite =
            engine::Sprite::Create(picture->texture(), size, engine::Rect(0.0f, 0.0f, size.x, size.y),
                                   engine::Vector2(0.5f, 0.5f), 100.0f);
        if (handle) handle(sprite);
    });
}

}  // namespace Brinmor4
