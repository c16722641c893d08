/*
 * Turns a pick-up's world position into a place on the popup layer, then grows the prop's icon
 * there, flies it to the target and hides it. The static entry point finds or makes the single
 * popup and does nothing when there is none. A busy flag decides whether the popup's own image
 * flies or a copy of it. Icon loading, the tween sequence and the shrink timer run independently,
 * and each checks that its image still exists.
 */
#include "gameplay/props/prop_get_popup.h"

#include "engine/core/instantiate.h"
#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "engine/res/resources.h"
#include "engine/tween/sequence.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/visitor.h"
#include "framework/ui/view_manager.h"
#include "framework_data/util/tween_timer.h"
#include "game/screens/view_ext.h"
#include "game/utility/game_utility.h"
#include "gameplay/props/prop_manager.h"

namespace Brinmor4 {

using VyrGame::Visitor;

namespace {
constexpr const char* kTemplate = "View/PropGetPopup";
// From the start of a flight, growth runs to 0.3 s and the move from 0.3 to 0.8 s, with the shrink
// starting at 0.6 s during the move. The busy time must outlast all of this, or the next pick-up
// would restart the image in mid-flight.
constexpr float kGrow = 0.3f;
constexpr float kFlight = 0.5f;
constexpr float kShrinkAt = 0.6f;
constexpr float kShrink = 0.3f;
constexpr float kBusyTime = 1.0f;
}  // namespace

// The reference is stored only once the component is found, so a call that fails, for example
// before the layer exists, is tried again by the next one.
PropGetPopup* PropGetPopup::instance() {
    if (PropGetPopup* popup = _instance.get()) return popup;
    engine::Transform* layer = Visitor::TopPopUiLayer.get();
    if (!layer) return nullptr;
    auto original = engine::Resources::Load<engine::Template>(kTemplate);
    if (!original) {
        engine::Log::Error("PropGetPopup: no template " + std::string(kTemplate));
        return nullptr;
    }
    engine::SceneObject* object = engine::Instantiate(original, layer);
    PropGetPopup* popup = object ? object->GetComponent<PropGetPopup>() : nullptr;
    if (!popup) {
        engine::Log::Error("PropGetPopup: the template " + std::string(kTemplate) + " has no PropGetPopup");
        return nullptr;
    }
    _instance = engine::Ref<PropGetPopup>(popup);
    return popup;
}

void PropGetPopup::PopUpProp(const std::string& id, const engine::Vector3& position) {
    if (PropGetPopup* popup = instance()) popup->PopUp(id, position);
}

void PropGetPopup::OnDestroyed() {
    BaseObject::OnDestroyed();
    // The check keeps a popup that is not the current one from clearing the reference to the one
    // in use.
    if (_instance.get() == this) _instance = nullptr;
}

void PropGetPopup::PopUp(const std::string& id, const engine::Vector3& position) {
    engine::Image* image = bg.get();
    if (!image) return;
    engine::Vector3 world = position;
    if (engine::RectTransform* canvas = Visitor::CanvasRect.get()) world = world + canvas->transform().position();
    const engine::Vector2 screen = GameUtility::WorldToScreenPos(world);
    engine::Vector3 parentLocal;
    if (engine::Transform* parent = image->transform().parent()) parentLocal = parent->localPosition();
    // Takes the parent's offset out of the screen point: screen (400, 300) under a parent at (100,
    // 50, 0) gives local (300, 250, 0).
    const engine::Vector3 local(screen.x - parentLocal.x, screen.y - parentLocal.y, -parentLocal.z);
    // A copy flies on its own and leaves the busy flag and its timer alone, so the flag follows
    // the popup's own image only.
    if (_busy) {
        engine::SceneObject* copy = engine::Instantiate(&image->sceneObject(), &transform());
        if (engine::Image* copyImage = copy ? copy->GetComponent<engine::Image>() : nullptr)
            Fly(*copyImage, id, local);
        return;
    }
    _busy = true;
    CallLater("NotBusy", kBusyTime);
    Fly(*image, id, local);
}

void PropGetPopup::Fly(engine::Image& image, const std::string& id, const engine::Vector3& localPos) {
    const VyrGame::PropVO row = PropManager::Row(id);
    engine::Transform& t = image.transform();
    image.sceneObject().SetActive(true);
    t.SetLocalScale(engine::Vector3(row.s1, row.s1, 0.0f));
    t.SetLocalPosition(localPos);
    // The callbacks below can run after the image is destroyed, so they hold this reference and
    // test it instead of keeping a pointer.
    engine::Ref<engine::Image> ref(&image);
    if (Visitor::View && !row.UIIcon.empty()) {
        ViewExt::LoadPropIcon(*Visitor::View, row.UIIcon, [ref](const std::shared_ptr<engine::Sprite>& sprite) {
            engine::Image* icon = ref.get();
            if (!icon) return;
            icon->SetSprite(sprite);
            icon->SetNativeSize();
            // Brings the alpha back to full, since the end of an earlier flight left this image at
            // alpha 0.
            icon->SetColor(engine::Color::white());
            icon->SetEnabled(true);
        });
    }
    // Without a target the icon stays where it is. The position is read after SetLocalPosition, so
    // it is the new starting point and not the end of the last flight.
    const engine::Vector3 to = target ? target->position() : t.position();
    auto sequence = engine::Sequence::Create();
    sequence->Append(engine::TweenLocalScale(t, engine::Vector3(2.0f * row.s1, 2.0f * row.s1, 0.0f), kGrow))
        .Append(engine::TweenPosition(t, to, kFlight))
        .AppendCallback([ref] {
            engine::Image* icon = ref.get();
            if (!icon) return;
            engine::Color c = icon->color();
            c.a = 0.0f;
            icon->SetColor(c);
            icon->sceneObject().SetActive(false);
        });
    // The shrink has its own timer because a step appended to the sequence would wait for the
    // flight to end. With s1 at 0.5 the icon grows to 1.0 and then shrinks from there to 0.
    VyrGame::TweenTimer::Timer(kShrinkAt, [ref] {
        if (engine::Image* icon = ref.get()) engine::TweenLocalScale(icon->transform(), 0.0f, kShrink);
    });
}

}  // namespace Brinmor4

ENGINE_REFLECT(Brinmor4::PropGetPopup, "Brinmor4.PropGetPopup") {
    t.Base<VyrGame::BaseObject>();
    t.Field("bg", &Brinmor4::PropGetPopup::bg);
    t.Field("target", &Brinmor4::PropGetPopup::target);
    // CallLater looks the method up by this name, so the two strings must stay the same.
    t.Method("NotBusy", &Brinmor4::PropGetPopup::NotBusy);
}
