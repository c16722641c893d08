#pragma once
// MGCodedLock: a combination lock of slider knobs (DragHandle on
// DragAdsorbHandle rails). Every release plays audioID and checks: solved
// when each knob stands on its correct value. The knobs' values are saved
// under "L_p3_1_Lock" as a compact array (["3","7","1"]); a missing input
// puts every knob on its origin value, a shorter one the missing knobs.

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "gameplay/minigames/drag_area.h"
#include "gameplay/minigames/mini_game.h"

namespace Brinmor4 {

class MGCodedLock : public SavableMiniGame {
  public:
    struct ItemInfo {
        engine::Ref<DragHandle> handle;
        std::string correctValue;
        std::string originValue;
    };

    std::string audioID;
    std::vector<ItemInfo> items;

    std::string SaveKey() const override { return "L_p3_1_Lock"; }
    bool CanUnlock() override;

  protected:
    void OnInit() override;
    void OnDestroyed() override;
    void OnLoadSaveData(const std::string& content) override;
    std::string GetSaveContent() override;

  private:
    void OnKnobChanged();
    engine::Delegate<> _onChange;
    bool _inited = false;
};

}  // namespace Brinmor4
