#pragma once
// The China edition's glue in the game: the launcher's launch statistic, the
// login's start of the anti-addiction layer, the health-advice view's
// openers and the menu's start of the rule checks; and the scene components
// that follow the edition flags (the publication-number label, the busy
// dimmer and the five layout switches).

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GridLayout;
class MeshText;
class SceneObject;
}  // namespace engine

namespace Brinmor4 {

// Installs the health-advice view's openers and the rule checks' starter
// (called by RegisterGameServices).
void RegisterChinaEdition();
// The launcher's step: posts the launch statistic on the host when an
// edition flag is set (without one nothing is sent to the services).
void PostLaunchStatistic(engine::Component& host);
// The login's step: with VersionData::InitAnti(), the default store and
// InitSystem (no parent, empty user id, no data).
void InitAntiAddictionAtLogin();

class PublishInfoCtrl : public engine::Component {
  public:
    engine::Ref<engine::MeshText> info;

  protected:
    void OnFirstFrame() override;
};

class HealthUICtrl : public engine::Component {
  protected:
    void OnEnabled() override;
};

class PrivacyUICtrl : public engine::Component {
  protected:
    void OnEnabled() override;
};

class MenuGridOnHealth : public engine::Component {
  public:
    engine::Ref<engine::GridLayout> _group;

  protected:
    void OnEnabled() override;
};

class MenuGridOnPrivacy : public engine::Component {
  public:
    engine::Ref<engine::GridLayout> _group;

  protected:
    void OnEnabled() override;
};

class OptionGridOnChina : public engine::Component {
  public:
    engine::Ref<engine::GridLayout> _group;

  protected:
    void OnEnabled() override;
};

}  // namespace Brinmor4

// Shows `dark` exactly while a window of the compliance layer is current.
class ShowIfAddictionBusy : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> dark;

  protected:
    void OnFirstFrame() override;
    void OnDestroyed() override;

  private:
    void Apply();
    int key_ = 0;
};
