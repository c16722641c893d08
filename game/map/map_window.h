#pragma once
// The level map ("View/MapWindow"), opened from the game view's map button:
// one MapNode per level, reached levels open and the others locked, and a
// pulsing marker on the level the player is in. A touch outside the map
// closes it. Each opening marks the saved current level again and takes one
// level choice (Clicked); the chosen node loads its level 0.5 s later and
// closes the map.
//
// Setting the current level posts "MapSelectChange", on which the nodes
// refresh (MapNodeListener).

#include <memory>
#include <string>

#include "framework/ui/iui_param.h"
#include "game/windows/window_base.h"

namespace Brinmor4 {

class MapWindow : public WindowBase {
  public:
    static constexpr const char* kResource = "View/MapWindow";
    static std::shared_ptr<MapWindow> Instance();

    MapWindow() { closeIfTouchOutside = true; }

    // Opens the map with the fade motion.
    static void Open();
    // Closes the map, with or without its motion.
    static void CloseMap(bool useEffect);

    const std::string& CurrentLevel() const { return _currentLevel; }
    void SetCurrentLevel(const std::string& level);

    // True once a level was chosen during this opening.
    bool Clicked = false;

  protected:
    void OnShowing(const VyrGame::UIParamPtr& param) override;

  private:
    std::string _currentLevel;
};

}  // namespace Brinmor4
