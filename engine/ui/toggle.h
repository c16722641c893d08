#pragma once
// Toggle: an on/off widget. A click (or submit) flips isOn; the checkmark
// graphic is enabled while on. onValueChanged gets the new value.

#include "engine/core/ref.h"
#include "engine/reflect/callback_list.h"
#include "engine/ui/widget.h"

namespace engine {

class Graphic;

class Toggle : public Widget, public PointerClickHandler, public SubmitHandler {
  public:
    Toggle();
    ~Toggle() override;

    bool isOn() const { return isOn_; }
    // Raises onValueChanged when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    const Ref<Graphic>& graphic() const { return graphic_; }
    void SetGraphic(const Ref<Graphic>& g);

    CallbackList<bool> onValueChanged;

    // A click while active and interactable.
    void Press();

    void HandlePointerClick(PointerEventData& e) override;
    void HandleSubmit(UiEventData& e) override;

  protected:
    void OnEnabled() override;

  private:
    void Set(bool on, bool notify);
    void ShowGraphic();
    bool isOn_ = true;
    Ref<Graphic> graphic_;
};

}  // namespace engine
