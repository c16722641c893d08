#pragma once
// ExampleClock: the rotary-clock demo's read-out, "HH:MM" with leading
// zeros; "00:00" when made.

#include "engine/core/ref.h"
#include "engine/ui/mesh_text.h"
#include "framework/core/base_object.h"

namespace VyrGame {

class ExampleClock : public BaseObject {
public:
    engine::Ref<engine::MeshText> label;

    void OnAwake() override;
    void CheckUnlock(int hour, int minutes);
};

}  // namespace VyrGame
