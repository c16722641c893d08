#pragma once
// The project settings asset, authored as content/VyrSetting.json and loaded
// by name through Visitor::Settings(): design size, orientation, version
// text, edition switches and application settings. The defaults below apply
// wherever the file stores no value.

#include <cstdint>
#include <string>

#include "framework/core/svn_setting.h"

namespace VyrGame {

// Application settings read by the application centre and the default login.
struct GameSetting {
    bool runInBackground = false;
    bool neverSleep = true;
    // User id of the default login flow; empty means none.
    std::string defaultUserId;
};

// Store-platform settings; nothing in the game reads them.
struct SteamSetting {
    std::uint32_t steamAppId = 0;
    bool supportAchievement = true;
};

class VyrSetting {
  public:
    float designWidth = 1920.0f;
    float designHeight = 1080.0f;
    bool isLandscape = true;
    std::string versionInfo;
    GameSetting gameSetting;
    SteamSetting steamSetting;
    // Editor-side folder synchronisation of the configuration tools.
    SVNSetting svnSetting;
    // Whether the web-link and customer-service e-mail buttons are shown.
    bool tarvelNet = true;
    bool email = true;

    // Editor tooling.
    void SetEmail(bool isShow) { email = isShow; }
    void SetTarvelNet(bool isShow) { tarvelNet = isShow; }
    void SetVersionInfo(std::string version) { versionInfo = std::move(version); }
    void SetThisDirty() {}

    // A settings object with every documented default (what a missing asset
    // reads as). Defined beside the asset's field registration, which this
    // reference keeps in the link.
    static VyrSetting Defaults();
};

}  // namespace VyrGame
