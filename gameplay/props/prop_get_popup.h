#pragma once
// The pick-up popup: one interface object on the top popup layer, made on
// first use from "View/PropGetPopup". PopUp grows a prop's icon where the
// prop was on screen and flies it to the bar (the `target`); a pick-up while
// a flight is under way flies a copy of the icon.

#include <string>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/ui/image.h"
#include "framework/core/base_object.h"

namespace Brinmor4 {

class PropGetPopup : public VyrGame::BaseObject {
  public:
    engine::Ref<engine::Image> bg;
    engine::Ref<engine::Transform> target;

    // The popup, made on first use (null when its template is missing or
    // there is no popup layer yet).
    static PropGetPopup* instance();
    static void Show() { instance(); }
    // PopUp on the instance, when there is one.
    static void PopUpProp(const std::string& id, const engine::Vector3& position);

    void PopUp(const std::string& id, const engine::Vector3& position);
    bool IsBusy() const { return _busy; }
    void NotBusy() { _busy = false; }

  protected:
    void OnDestroyed() override;

  private:
    void Fly(engine::Image& image, const std::string& id, const engine::Vector3& localPos);
    bool _busy = false;
    static inline engine::Ref<PropGetPopup> _instance;
};

}  // namespace Brinmor4
