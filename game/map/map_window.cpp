/*
 * Opens and closes the map through the window manager and holds the level it marks as current.
 * Each showing resets the one-choice flag and copies the saved level in; each SetCurrentLevel then
 * tells listeners to read CurrentLevel again.
 */
#include "game/map/map_window.h"

#include "engine/log/log.h"
#include "engine/res/resources.h"
#include "engine/res/scene_file.h"
#include "framework/core/event_center.h"
#include "framework/core/visitor.h"
#include "framework/ui/fade_ui_motion.h"
#include "framework/ui/logic_manager.h"
#include "framework/ui/window_manager.h"
#include "game/event_const.h"
#include "game/save/level_map_save_data.h"

namespace Brinmor4 {

using VyrGame::Visitor;

std::shared_ptr<MapWindow> MapWindow::Instance() {
    return Visitor::Logic->Singleton<MapWindow>(kResource, false, nullptr);
}

void MapWindow::Open() {
    if (!Visitor::Window || !Visitor::Logic) return;
    // Checked before Instance() is asked for the window, so a missing template ends in a log entry
    // and nothing is opened.
    if (!engine::Resources::Load<engine::Template>(kResource)) {
        engine::Log::Error(std::string("MapWindow: the screen ") + kResource + " cannot be shown", "MapWindow");
        return;
    }
    Visitor::Window->Open(Instance(), std::make_shared<VyrGame::FadeUIMotion>());
}

void MapWindow::CloseMap(bool useEffect) {
    if (!Visitor::Window || !Visitor::Logic) return;
    Visitor::Window->Close(Instance(), useEffect);
}

void MapWindow::SetCurrentLevel(const std::string& level) {
    _currentLevel = level;
    // Posted after the store because listeners read CurrentLevel back; it is posted even when the
    // level is unchanged.
    Visitor::EventCenter().PostEvent(EventConst::MapSelectChange);
}

void MapWindow::OnShowing(const VyrGame::UIParamPtr& param) {
    WindowBase::OnShowing(param);
    Clicked = false;
    SetCurrentLevel(LevelMapSaveData::Instance().CurrentLevel());
}

}  // namespace Brinmor4
