/*
 * Prepares the compliance services for a launch and carries out the script commands that steer
 * them. A command goes through three steps: IsServicesCommand claims its first word,
 * ParseServicesCommand checks the words and returns an error text or an empty string, and
 * RunServicesCommand acts on them. Running does not check the words again, so that order must
 * hold. The network, clock and anti-mode commands change process-wide state, while type and
 * time-scale act on the running game.
 */
#include "devtools/walkthrough/walk_services.h"

#include <charconv>
#include <chrono>
#include <thread>

#include "compliance/net/publish_information.h"
#include "compliance/settings/anti_setting.h"
#include "compliance/storage/anti_save_system.h"
#include "compliance/system/anti_addiction_system.h"
#include "compliance/ui/addiction_windows.h"
#include "engine/core/world.h"
#include "engine/platform/local_clock.h"
#include "engine/web/network_status.h"
#include "engine/web/http_client.h"
#include "game/version_data.h"

namespace Brinmor4::walk {

void ApplyWalkServices(const std::string& url, const std::string& caFile) {
    // Requests still in flight are cancelled before the resets, so that none of them carries over
    // into the state the new launch starts with.
    engine::HttpClient::Main().CancelAll();
    AntiAddictionSystem::Internal_Reset();
    VyrGame::AntiAddiction::AntiSaveSystem::SetCustomSaveFile(nullptr);
    VyrGame::TrackingPointModule::TrackingPointModule::Internal_Reset();
    const bool antiMode = VersionData::antiMode;  // a command-line switch, kept
    VersionData::Internal_Reset();
    VersionData::antiMode = antiMode;
    AntiSetting::SetServiceBase(url);
    // The client's configuration is copied, changed and set back, so that settings other than the
    // CA file keep their values.
    engine::HttpClientConfig config = engine::HttpClient::Main().config();
    config.caFile = caFile;
    engine::HttpClient::Main().SetConfig(config);
}

void PaceWebRequests() {
    if (engine::HttpClient::Main().ActiveCount() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

namespace {

bool ParseClock(const std::string& date, const std::string& time, int v[6]) {
    // Lengths and separators are checked first, which keeps the fixed offsets below inside both
    // strings.
    if (date.size() != 10 || time.size() != 8 || date[4] != '-' || date[7] != '-' || time[2] != ':' || time[5] != ':')
        return false;
    const std::pair<std::size_t, std::size_t> parts[6] = {{0, 4}, {5, 2}, {8, 2}, {0, 2}, {3, 2}, {6, 2}};
    for (int i = 0; i < 6; ++i) {
        const std::string& s = i < 3 ? date : time;
        const char* b = s.data() + parts[i].first;
        // from_chars stops at the first character that does not fit, so the end pointer has to
        // reach the end of the part: "2a" gives 2 but stops one short and is refused.
        auto [p, ec] = std::from_chars(b, b + parts[i].second, v[i]);
        if (ec != std::errc() || p != b + parts[i].second) return false;
    }
    // 2026-02-30 parses as numbers and fails the calendar check; 24:00:00 fails on the hour, since
    // 23 is the last one accepted.
    return engine::LocalClock::IsValidDate(v[0], v[1], v[2]) && v[3] < 24 && v[4] < 60 && v[5] < 60;
}

bool ParseScale(const std::string& text, double& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size() && out >= 0.0;
}

}  // namespace

// time-scale has no branch of its own in ParseServicesCommand or RunServicesCommand: it is what
// remains after the others. A new word added here needs a branch in both, or it is handled as a
// time scale.
bool IsServicesCommand(const std::string& head) {
    return head == "type" || head == "network" || head == "clock" || head == "time-scale" || head == "anti-mode";
}

bool ServicesCommandNeedsGame(const std::vector<std::string>& w) { return w.at(0) == "type" || w.at(0) == "time-scale"; }

std::string ParseServicesCommand(const std::vector<std::string>& w) {
    const std::string& head = w.at(0);
    if (head == "type") return w.size() == 2 ? std::string() : "\"type\" needs one text";
    if (head == "network") {
        return (w.size() == 2 && (w[1] == "offline" || w[1] == "online")) ? std::string()
                                                                           : "\"network\" needs offline or online";
    }
    if (head == "clock") {
        int v[6];
        if (w.size() == 2 && w[1] == "system") return {};
        return (w.size() == 3 && ParseClock(w[1], w[2], v)) ? std::string()
                                                             : "\"clock\" needs YYYY-MM-DD HH:MM:SS or system";
    }
    if (head == "anti-mode") {
        return (w.size() == 2 && (w[1] == "on" || w[1] == "off")) ? std::string() : "\"anti-mode\" needs on or off";
    }
    double scale = 0;
    return (w.size() == 2 && ParseScale(w[1], scale)) ? std::string() : "\"time-scale\" needs a number >= 0";
}

std::string RunServicesCommand(const std::vector<std::string>& w) {
    const std::string& head = w.at(0);
    if (head == "type") {
        return AntiInputField::TypeIntoSelected(w[1]) ? std::string() : "no text field is selected (tap one first)";
    }
    if (head == "network") {
        engine::NetworkStatus::SetOffline(w[1] == "offline");
        return {};
    }
    if (head == "clock") {
        if (w[1] == "system") {
            engine::LocalClock::ClearFixed();
            return {};
        }
        int v[6];
        // The result is not looked at because ParseServicesCommand has already accepted these same
        // words.
        ParseClock(w[1], w[2], v);
        engine::LocalClock::SetFixedLocal(v[0], v[1], v[2], v[3], v[4], v[5]);
        return {};
    }
    if (head == "anti-mode") {
        VersionData::antiMode = w[1] == "on";
        return {};
    }
    double scale = 0;
    ParseScale(w[1], scale);
    engine::World* world = engine::World::Current();
    // A valid command can still fail here, as the parser does not look at whether a World exists.
    if (world == nullptr) return "no world";
    world->clock().SetTimeScale(scale);
    return {};
}

}  // namespace Brinmor4::walk
