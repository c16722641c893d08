#pragma once
// One bubble of the second ending: a speech bubble (DialogueLogic) that,
// once laid out on its point, fades in from its current alpha over 0.5 s
// instead of showing at once.

#include "game/dialogue/dialogue_logic.h"

namespace Brinmor4 {

class EndingDialogLogic : public DialogueLogic {
  public:
    static constexpr float kFadeInSeconds = 0.5f;

  protected:
    void OnLaidOut() override;
};

}  // namespace Brinmor4
