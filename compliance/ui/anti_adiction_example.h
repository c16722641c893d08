#pragma once
// The compliance layer's demonstration panel: buttons that initialise and
// start the system, simulate a payment, switch between two accounts and
// clear everything, and a text listing the system's state. The game never
// shows it; the scene "AntiDemo" holds it.

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Button;
class MeshText;
}  // namespace engine

class AntiInputField;

class AntiAdictionExample : public engine::Component {
  public:
    engine::Ref<AntiInputField> payAmountText;
    engine::Ref<engine::MeshText> playerInfoText;
    engine::Ref<engine::Button> initBtn, startBtn, payBtn, cleanBtn, loginABtn, loginBBtn;

    void ClickInitSystem();
    void ClickStartSystem();
    void ClickPay();
    void ClickClean();
    void LoginA();
    void LoginB();
    // The state text as the panel shows it.
    static std::string StateText();

  protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnUpdate() override;

  private:
    void Refresh();
    void Login(const std::string& account);
};
