#pragma once
// Clients of the publishing services: the publication (plate) number of the
// project, and tracking events (the launch statistic). Both post JSON over
// the engine's HTTPS client and run as frame routines on a component the
// caller gives. Each request keeps its own success and failure actions.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/sched/routine.h"

class PublishInformation {
  public:
    using Success = std::function<void(const std::string&)>;
    using Fail = std::function<void()>;

    // Keys and values alternately, as one JSON object (escaped).
    static std::string SendJson(const std::vector<std::string>& texts);
    // "<serviceUrl>source/querySingleProjectData" of the settings asset.
    static std::string querySingleProjectDataPath();
    static engine::Routine GetRequestData(std::string json, Success success, Fail fail);
};

namespace VyrGame::TrackingPointModule {

inline constexpr const char* CHANNEL_STATISTICS = "channel_statistics";

struct BaseResponse {
    long code = 0;
    std::string message;
};

class TrackingPointModule {
  public:
    using Success = std::function<void(const BaseResponse&)>;
    using Fail = std::function<void(const BaseResponse&)>;

    static inline const std::string method = "plat/track/data/submitTrackData";
    static inline const std::string commonProjectName = "TARVELGAME_SERVICE";
    // Base address of the services, from the settings asset.
    static std::string url();

    static void Init(engine::Component* host, const std::string& projectName, const std::string& channelName);
    static void PostChannel(const std::string& channelName, Success success = {}, Fail fail = {});
    static void PostTracking(const std::string& method, const std::string& data, Success success, Fail fail);
    static void SetProjectName(const std::string& name) { projectName_ = name; }
    static const std::string& GetProjectName();
    // The body of a channel event.
    static std::string ChannelJson(const std::string& channelName, const std::string& projectName);
    static void Internal_Reset();

  private:
    static engine::Routine Post(std::string address, std::string body, Success success, Fail fail);
    static inline std::string projectName_;
    static inline engine::Ref<engine::Component> host_;
};

}  // namespace VyrGame::TrackingPointModule
