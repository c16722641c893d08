#pragma once
// EndingPopUp<Self>: a pop-up showing ending texts during play in the ending
// scenes, made from the template Self::kResource under the pop-up UI layer
// (Visitor::PopUiLayer). One live instance per kind: Show() makes it on first
// use (and again once its object was destroyed), then activates it. While
// enabled it shows Self::Labels() and hides itself on "PopUpClosed".
//
// A template that does not load, or has no Self component at its root, is
// logged and shows nothing.

#include <string>

#include "engine/core/instantiate.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/res/resources.h"
#include "engine/res/scene_file.h"
#include "framework/core/base_object.h"
#include "framework/core/visitor.h"
#include "framework/ui/reference_collector.h"
#include "game/endings/ending_titles.h"
#include "game/event_const.h"
#include "game/screens/global_listeners.h"

namespace Brinmor4 {

template <class Self>
class EndingPopUp : public VyrGame::BaseObject {
  public:
    // The live instance, shown; null when its template could not be made.
    static Self* Show() {
        if (!instance) instance = Create();
        if (instance) instance->sceneObject().SetActive(true);
        return instance.get();
    }
    // The live instance, or null.
    static Self* Current() { return instance.get(); }

    void PopUpClosed() { sceneObject().SetActive(false); }

  protected:
    void OnEnabled() override {
        VyrGame::BaseObject::OnEnabled();
        SetEndingLabelKeys(sceneObject().template GetComponent<VyrGame::ReferenceCollector>(), Self::Labels(),
                           Self::kName);
        _listeners.Add(EventConst::PopUpClosed, VyrGame::EventHandle<>(this, &EndingPopUp::PopUpClosed));
    }
    void OnDisabled() override {
        _listeners.RemoveAll();
        VyrGame::BaseObject::OnDisabled();
    }
    void OnDestroyed() override {
        _listeners.RemoveAll();
        if (instance.get() == this) instance.reset();
        VyrGame::BaseObject::OnDestroyed();
    }

  private:
    static engine::Ref<Self> Create() {
        auto templ = engine::Resources::Load<engine::Template>(Self::kResource);
        if (!templ) {
            engine::Log::Error(std::string(Self::kName) + ": no template " + Self::kResource, Self::kName);
            return nullptr;
        }
        engine::Transform* layer = VyrGame::Visitor::PopUiLayer.get();
        engine::SceneObject* object = engine::Instantiate(templ, layer);
        Self* popUp = object != nullptr ? object->GetComponent<Self>() : nullptr;
        if (popUp == nullptr) {
            engine::Log::Error(std::string(Self::kName) + ": " + Self::kResource + " has no " + Self::kName,
                               Self::kName);
            if (object != nullptr) engine::Destroy(object);
            return nullptr;
        }
        return engine::Ref<Self>(popUp);
    }

    static inline engine::Ref<Self> instance;
    GlobalListeners _listeners;
};

}  // namespace Brinmor4
