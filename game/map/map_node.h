#pragma once
// The pieces of the map template.
//   MapNode            one level button: `levelName` and the sub-scenes it
//                      also stands for (`relativeLevelName`); the button
//                      image `stateIcon` shows `unlockedIcon` or `lockedIcon`
//                      at its native size, and `currentImg` pulses (scale
//                      1 to 1.1 and back, 0.4 s each way) while the map marks
//                      one of the node's levels as current. A tap on an open
//                      node, the first of this opening, marks it current,
//                      plays one of the three scene-change sounds and, 0.5 s
//                      later (scaled time), posts "PopUpClosed", loads the
//                      level (uncovering it over 0.3 s once loaded) and closes
//                      the map without its motion. Locked nodes and later
//                      taps do nothing.
//   MapNodeListener    above the nodes: before its first frame initialises
//                      the MapNodes of its active children and refreshes them
//                      on every "MapSelectChange".
//   UICloseClickHelper a close area: any click closes the map with its motion
//                      and plays "Normal_Prop_Select".

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/input/event_handlers.h"
#include "engine/render/sprite.h"
#include "engine/reflect/field_table.h"
#include "engine/ui/image.h"
#include "framework/core/base_object.h"
#include "framework/core/event_center.h"

namespace Brinmor4 {

class MapNode : public VyrGame::BaseObject {
  public:
    static constexpr float kMarkerScale = 1.1f;
    static constexpr float kMarkerSeconds = 0.4f;
    static constexpr float kLoadDelaySeconds = 0.5f;
    static constexpr float kUncoverSeconds = 0.3f;

    std::string levelName;
    std::vector<std::string> relativeLevelName;
    engine::Ref<engine::Image> stateIcon;
    engine::AssetRef<engine::Sprite> unlockedIcon;
    engine::AssetRef<engine::Sprite> lockedIcon;
    engine::Ref<engine::Image> currentImg;

    void Init();
    void Refresh();
    bool IsCurrentLevel() const;
    void OnItemClick();

    bool IsUnlocked() const { return _isUnlocked; }
    bool MarkerShown() const { return _imgShowed; }

  private:
    void ShowMarker();
    void HideMarker();
    bool _isUnlocked = false;
    bool _imgShowed = false;
    bool _hooked = false;
};

class MapNodeListener : public VyrGame::BaseObject {
  public:
    const std::vector<engine::Ref<MapNode>>& Nodes() const { return _nodes; }

  protected:
    void OnStart() override;
    void OnDestroyed() override;

  private:
    void OnMapSelect();
    std::vector<engine::Ref<MapNode>> _nodes;
    VyrGame::EventHandle<> _onSelect;
    bool _listening = false;
};

class UICloseClickHelper : public engine::Component, public engine::PointerClickHandler {
  public:
    void HandlePointerClick(engine::PointerEventData& e) override;
};

}  // namespace Brinmor4
