#pragma once
// The resolution and display-mode controls of the options screen. When
// enabled it lists the screen's resolutions in a drop-down, largest first
// (runs of one size at different refresh rates count once; 1280x1024 and
// 720x576 are never offered), selecting the current screen size when it is
// listed and else the first entry. Choosing an entry sets the screen to it,
// full screen when the settings store's "DiaplayMode" is 0 (the default) and
// windowed when it is 1; the display-mode button (OnDisplayClick) toggles
// the mode and applies the selected entry again. Half a second after a
// change the screen adaption is fitted anew and the preferred camera size is
// taken from the scene camera. The button's label reads "1017" in windowed
// mode and "1018" in full screen. On the desktop the window follows; headless
// the virtual screen's list is used.
//
// The applied entry is always the one shown as selected.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/sched/routine.h"
#include "engine/platform/screen.h"
#include "engine/ui/dropdown.h"
#include "framework_data/localization/localization_label.h"

namespace Brinmor4 {

struct WH {
    int width = 0;
    int height = 0;
};

class ResolutionOption : public engine::Component {
  public:
    static constexpr std::string_view kDisplayModeKey = "DiaplayMode";
    static constexpr float kReadaptDelay = 0.5f;

    engine::Ref<engine::Dropdown> dropDown;
    engine::Ref<VyrGame::LocalizationLabel> label;

    // Compacts `list` in place: the first entry always stays; a later one
    // stays when its size differs from the last kept entry's and it is not
    // one of `excluded`. Returns the number kept (the list is cut to it).
    static int SortDuplicates(std::vector<engine::Resolution>& list, const std::vector<WH>& excluded);

    void BuildList();
    void OnValueChanged(int index);
    void OnDisplayClick();
    void UpdateLabel();

    // 0 full screen, 1 windowed.
    static int DisplayMode();

    const std::vector<engine::Resolution>& Offered() const { return rs; }
    int CurrentIndex() const { return curIndex; }

  protected:
    void OnEnabled() override;
    void OnDestroyed() override;

  private:
    void Apply(int index);

    std::vector<engine::Resolution> rs;
    std::vector<WH> whs{{1280, 1024}, {720, 576}};
    int curIndex = 0;
    bool _hooked = false;
    engine::RoutineHandle _readapt;
};

}  // namespace Brinmor4
