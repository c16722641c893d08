/*
 * Drives the level buttons of the map. MapNodeListener collects the MapNodes below it, initialises
 * them and has them refresh whenever the map's current level is set. A refresh re-reads whether
 * the level is unlocked, picks the icon and switches the pulsing marker. A tap passes through
 * OnItemClick, which claims the opening through MapWindow's Clicked flag, moves the marker by way
 * of SetCurrentLevel and leaves the actual loading to a delayed call of LoadChosenLevel.
 */
#include "game/map/map_node.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/math/random.h"
#include "engine/reflect/type_registry.h"
#include "engine/res/resources.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/button.h"
#include "framework/audio/audio_system.h"
#include "framework/core/base_level_manager.h"
#include "framework/core/visitor.h"
#include "framework/media/camera_fade.h"
#include "game/audio_const.h"
#include "game/event_const.h"
#include "game/level/load_scene_args.h"
#include "game/map/level_map_manager.h"
#include "game/map/map_window.h"
#include "game/utility/delay_utility.h"

namespace Brinmor4 {

using VyrGame::Visitor;

namespace {

constexpr std::array<std::string_view, 3> kChangeSounds = {
    "Audio_SwitchScene_Random2", "Audio_SwitchScene_Random3", "Audio_SwitchScene_Random4"};

void Play(std::string_view id) {
    if (Visitor::Audio) Visitor::Audio->Sound().Play(id, false, "");
}

// An empty reference gives null without a log, since a node may have no icon set; a path that
// fails to load is logged and also gives null. Refresh hands either result straight to SetSprite.
std::shared_ptr<engine::Sprite> LoadSprite(const engine::AssetRef<engine::Sprite>& ref) {
    if (ref.empty()) return nullptr;
    auto sprite = engine::Resources::Load<engine::Sprite>(ref.path);
    if (!sprite) engine::Log::Error("Sprite not found: " + ref.path, "MapNode");
    return sprite;
}

// Runs after the delay as a free function with its own copy of the level name, so it needs no live
// node. The map is closed even when there is no level manager; otherwise it would stay open with
// Clicked set and take no further choice.
void LoadChosenLevel(const std::string& level) {
    Visitor::EventCenter().PostEvent(EventConst::PopUpClosed);
    if (Visitor::Level) {
        Visitor::Level->LoadScene(level, engine::Any(LoadSceneArgs([] {
                                      if (Visitor::CameraFade) Visitor::CameraFade->FadeOut(MapNode::kUncoverSeconds);
                                  })));
    } else {
        engine::Log::Error("MapNode: there is no level manager to load " + level, "MapNode");
    }
    MapWindow::CloseMap(false);
}

}  // namespace

void MapNode::Init() {
    // Guards against a second click listener when Init runs again. A missing button leaves the
    // flag false, so a later Init tries again.
    if (!_hooked) {
        if (auto* button = sceneObject().GetComponent<engine::Button>()) {
            button->onClick.AddListener(engine::Delegate<>([this] { OnItemClick(); }));
            _hooked = true;
        } else {
            engine::Log::Error("MapNode " + levelName + ": its object has no button", "MapNode");
        }
    }
    Refresh();
}

void MapNode::Refresh() {
    _isUnlocked = LevelMapManager::Instance().IsLevelUnlock(levelName);
    if (engine::Image* icon = stateIcon.get()) {
        icon->SetSprite(LoadSprite(_isUnlocked ? unlockedIcon : lockedIcon));
        icon->SetNativeSize();
    }
    if (IsCurrentLevel()) {
        ShowMarker();
    } else {
        HideMarker();
    }
}

bool MapNode::IsCurrentLevel() const {
    // MapWindow::Instance() dereferences Visitor::Logic, so this test has to come first.
    if (!Visitor::Logic) return false;
    const std::string& current = MapWindow::Instance()->CurrentLevel();
    if (current.empty()) return false;
    // With levelName "Level_3", "Level_3_1" in relativeLevelName and "Level_3_1" current, the
    // first comparison fails and the search succeeds, so the Level_3 node is marked.
    return current == levelName ||
           std::find(relativeLevelName.begin(), relativeLevelName.end(), current) != relativeLevelName.end();
}

void MapNode::ShowMarker() {
    // Refresh calls this on every selection change; without the early return each call would start
    // another endless tween on the same transform.
    if (_imgShowed) return;
    _imgShowed = true;
    engine::Image* marker = currentImg.get();
    if (marker == nullptr) return;
    marker->sceneObject().SetActive(true);
    engine::Transform& t = marker->transform();
    // The loop count of -1 repeats without end, so the pulse runs until HideMarker kills it.
    engine::TweenLocalScale(t, engine::Vector3(kMarkerScale, kMarkerScale, 1.0f), kMarkerSeconds)
        ->SetLoops(-1, engine::LoopType::Yoyo);
}

void MapNode::HideMarker() {
    if (!_imgShowed) return;
    _imgShowed = false;
    engine::Image* marker = currentImg.get();
    if (marker == nullptr) return;
    engine::Transform& t = marker->transform();
    // The tween is killed before the scale is reset; a running one would overwrite the 1.0, and
    // the next pulse would start from a leftover size.
    engine::KillTweens(&t);
    t.SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
    marker->sceneObject().SetActive(false);
}

void MapNode::OnItemClick() {
    if (!_isUnlocked || !Visitor::Logic) return;
    auto map = MapWindow::Instance();
    if (map->Clicked) return;
    // Set before anything else happens, so a second tap within the delay returns above and cannot
    // schedule another load.
    map->Clicked = true;
    map->SetCurrentLevel(levelName);
    // The lambda captures this copy, not the node, which may be gone when the delay ends.
    const std::string level = levelName;
    DelayUtility::Run(kLoadDelaySeconds, [level] { LoadChosenLevel(level); });
    Play(kChangeSounds[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(kChangeSounds.size())))]);
}

void MapNodeListener::OnStart() {
    BaseObject::OnStart();
    _onSelect = VyrGame::EventHandle<>([this] { OnMapSelect(); });
    Visitor::EventCenter().AddListener(EventConst::MapSelectChange, _onSelect);
    _listening = true;
    _nodes.clear();
    for (MapNode* node : sceneObject().GetComponentsInChildren<MapNode>()) _nodes.emplace_back(node);
    // Init also refreshes each node from the window's current level, so nodes show the right
    // marker even if the selection event was posted before this listener existed.
    for (auto& node : _nodes) {
        if (MapNode* n = node.get()) n->Init();
    }
}

void MapNodeListener::OnDestroyed() {
    // Removal passes the same stored handle that OnStart registered, which is why _onSelect is a
    // member.
    if (_listening) Visitor::EventCenter().RemoveListener(EventConst::MapSelectChange, _onSelect);
    _listening = false;
    BaseObject::OnDestroyed();
}

void MapNodeListener::OnMapSelect() {
    for (auto& node : _nodes) {
        if (MapNode* n = node.get()) n->Refresh();
    }
}

void UICloseClickHelper::HandlePointerClick(engine::PointerEventData&) {
    MapWindow::CloseMap(true);
    Play(AudioConst::Audio_Prop_Select);
}

}  // namespace Brinmor4

ENGINE_REFLECT(Brinmor4::MapNode, "Brinmor4.MapNode") {
    t.Base<VyrGame::BaseObject>();
    t.Field("levelName", &Brinmor4::MapNode::levelName);
    t.Field("relativeLevelName", &Brinmor4::MapNode::relativeLevelName);
    t.Field("stateIcon", &Brinmor4::MapNode::stateIcon);
    t.Field("unlockedIcon", &Brinmor4::MapNode::unlockedIcon);
    t.Field("lockedIcon", &Brinmor4::MapNode::lockedIcon);
    t.Field("currentImg", &Brinmor4::MapNode::currentImg);
}
ENGINE_REFLECT(Brinmor4::MapNodeListener, "Brinmor4.MapNodeListener") { t.Base<VyrGame::BaseObject>(); }
ENGINE_REFLECT(Brinmor4::UICloseClickHelper, "Brinmor4.UICloseClickHelper") {}
