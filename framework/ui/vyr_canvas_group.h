#pragma once
// Fades a UI subtree, skeletal-animation graphics included. SetAlpha:
//   1. every UI skeleton on the object or below it (active objects only)
//      takes the alpha on its own colour (red, green and blue kept); its
//      object gets a group alpha component when it has none, which is set to
//      ignore the groups above and to be interactable, so the skeleton's
//      alpha is not multiplied a second time by the groups above it;
//   2. the first group alpha component on the object or below it (active
//      objects only, the object itself first) gets the alpha; this can be
//      one added in step 1.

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
