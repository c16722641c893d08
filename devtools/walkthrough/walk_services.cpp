#include "devtools/walkthrough/walk_services.h"

#include <chrono>
#include <thread>

#include "compliance/net/publish_information.h"
#include "compliance/settings/anti_setting.h"
#include "compliance/storage/anti_save_system.h"
#include "compliance/system/anti_addiction_system.h"
#include "engine/web/http_client.h"
#include "game/version_data.h"

namespace Brinmor4::walk {

void ApplyWalkServices(const std::string& url, const std::string& caFile) {
    engine::HttpClient::Main().CancelAll();
    AntiAddictionSystem::Internal_Reset();
    VyrGame::AntiAddiction::AntiSaveSystem::SetCustomSaveFile(nullptr);
    VyrGame::TrackingPointModule::TrackingPointModule::Internal_Reset();
    const bool antiMode = VersionData::antiMode;  // a command-line switch, kept
    VersionData::Internal_Reset();
    VersionData::antiMode = antiMode;
    AntiSetting::SetServiceBase(url);
    engine::HttpClientConfig config = engine::HttpClient::Main().config();
    config.caFile = caFile;
    engine::HttpClient::Main().SetConfig(config);
}

void PaceWebRequests() {
    if (engine::HttpClient::Main().ActiveCount() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

}  // namespace Brinmor4::walk
