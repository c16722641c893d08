#pragma once
// A loopback HTTPS double of the compliance services, for tests. Endpoints:
//   POST /tarvel/projectAntiAddictionSetting   the settings reply (its three
//                                              addresses point back here)
//   GET  /holiday                              {"result":<mode>,"msg":""}
//   POST /realname                             by "cardNo": the synthetic
//        identities below are adult, minor, pending ("3"); any other number
//        is a mismatch; "idcard" echoes the number
//   GET  /privacy                              the policy text
//   POST /source/querySingleProjectData        the publication number
//   POST /plat/track/data/submitTrackData      {"code":200,"message":"ok"}
// Each path can be given a fault instead: a status 500, a reply that is not
// JSON, an empty body, or silence for a while (bounded by the server's stop).
// Requests are recorded by the underlying LoopbackServer.

#include <map>
#include <mutex>
#include <string>

#include "compliance/settings/anti_setting.h"
#include "engine/web/testing/loopback_server.h"

namespace compliance_testing {

// Synthetic resident ID numbers with valid check characters (no real
// person's): an adult born 1990-01-01, a minor born 2012-06-15.
inline constexpr const char* kAdultId = "11010119900101012X";
inline constexpr const char* kMinorId = "110101201206150011";
inline constexpr const char* kPendingId = "110101199507070015";
inline constexpr const char* kTestName = "测试用户";

enum class Fault { None, Status500, Malformed, Empty, Silent, Code741 };

class ServicesDouble {
  public:
    explicit ServicesDouble(engine::LoopbackServer::Certificate certificate = engine::LoopbackServer::Certificate::Localhost);

    engine::LoopbackServer& server() { return server_; }
    std::string Url(const std::string& path) const { return server_.Url(path); }
    // The settings asset pointing at this double.
    std::shared_ptr<AntiSetting> Setting(const std::string& projectName = "PRISMHOLLOW") const;

    void SetFault(const std::string& path, Fault fault, int silentMs = 3000);
    void SetHolidayMode(int mode);
    // Replaces the settings reply's "data" object (JSON text).
    void SetSettingsData(const std::string& dataJson);
    // The default settings data: a minor rule set for every holiday mode.
    std::string DefaultSettingsData() const;
    void SetPublishReply(const std::string& replyJson);
    // The "idcard" the real-name service returns (default: the number sent).
    void SetRealNameIdOverride(std::optional<std::string> id);

  private:
    bool ApplyFault(const std::string& path, httplib::Response& res);

    engine::LoopbackServer server_;
    mutable std::mutex mutex_;
    std::map<std::string, std::pair<Fault, int>> faults_;
    int holidayMode_ = 0;
    std::string settingsData_;
    std::string publishReply_;
    std::optional<std::string> idOverride_;
};

}  // namespace compliance_testing
