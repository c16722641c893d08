#pragma once
// Fades a UI subtree: SetAlpha gives the first group alpha component on the
// object or below it (active objects only, the object itself first) the
// alpha.
//
// Skeletal-animation UI graphics, which ignore group alphas, will take the
// alpha on their own colour once the engine has them; until then the
// subtree's ordinary graphics follow the group.

#include "framework/core/base_object.h"

namespace VyrGame {

class VyrCanvasGroup : public BaseObject {
  public:
    // Editor value; no code reads it.
    float alpha = 1.0f;

    void SetAlpha(float value);
    float Alpha() const { return currentAlpha; }

  private:
    float currentAlpha = 1.0f;
};

}  // namespace VyrGame
