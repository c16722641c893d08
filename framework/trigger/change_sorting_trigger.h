#pragma once
// ChangeSortingTrigger: the on action moves a renderer to `sortingLayer`
// (when not empty) and, with `overrideOrder`, to `sortingOrder`, remembering
// the old values; the off action puts the remembered values back. Without a
// renderer both actions do nothing beyond the base.

#include <string>

#include "engine/core/ref.h"
#include "engine/render/renderer.h"
#include "framework/trigger/trigger_object.h"

namespace VyrGame {

class ChangeSortingTrigger : public TriggerObject {
  public:
    engine::Ref<engine::Renderer> targetRender;
    std::string sortingLayer;
    bool overrideOrder = false;
    int sortingOrder = 0;

    void TurnOnHandle() override;
    void TurnOffHandle() override;

  private:
    std::string lastLayer_;
    int lastOrder_ = 0;
};

}  // namespace VyrGame
