#pragma once
// Button: a widget that raises onClick when clicked (pointer click with the
// left button, or submit) while interactable. Press() does the same from
// code.

#include "engine/reflect/callback_list.h"
#include "engine/ui/widget.h"

namespace engine {

class Button : public Widget, public PointerClickHandler, public SubmitHandler {
  public:
    Button();
    ~Button() override;

    CallbackList<> onClick;

    // Raises onClick when active and interactable.
    void Press();

    void HandlePointerClick(PointerEventData& e) override;
    void HandleSubmit(UiEventData& e) override;
};

}  // namespace engine
