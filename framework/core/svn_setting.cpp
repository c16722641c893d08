/*
 * Builds the editor label from the art path and registers the fields for reflection, through which
 * the settings file is read. A SyncItem holds no art path of its own: it asks the project settings
 * through Visitor, not the SVNSetting that contains it.
 */
#include "framework/core/svn_setting.h"

#include "engine/reflect/type_registry.h"
#include "framework/core/visitor.h"
#include "framework/core/vyr_setting.h"

namespace VyrGame {

std::string SVNSetting::SyncItem::ArtPath() const { return Visitor::Settings().svnSetting.ArtPath(); }

std::string SVNSetting::TitleInfo() const {
    if (_artPath.empty()) return {};
    return "   SVN Art Path：" + _artPath;
}

}  // namespace VyrGame

// These strings are the keys used in the settings file, so they must stay in step with stored
// data.
ENGINE_REFLECT(VyrGame::SVNSetting::SyncItem, "VyrGame.SVNSetting.SyncItem") {
    t.Field("leftFolder", &VyrGame::SVNSetting::SyncItem::leftFolder);
    t.Field("rightFolder", &VyrGame::SVNSetting::SyncItem::rightFolder);
}

ENGINE_REFLECT(VyrGame::SVNSetting, "VyrGame.SVNSetting") {
    t.Field("copyCfgItems", &VyrGame::SVNSetting::copyCfgItems);
    t.Field("syncCfgItems", &VyrGame::SVNSetting::syncCfgItems);
    t.Field("banshuVersion", &VyrGame::SVNSetting::banshuVersion);
    t.Field("banshuCfgItems", &VyrGame::SVNSetting::banshuCfgItems);
    t.Field("updateRootPath", &VyrGame::SVNSetting::updateRootPath);
    t.Field("commitAdditionalPaths", &VyrGame::SVNSetting::commitAdditionalPaths);
    t.Field("commitAdditionalFiles", &VyrGame::SVNSetting::commitAdditionalFiles);
    t.Field("_artPath", &VyrGame::SVNSetting::_artPath);
}
