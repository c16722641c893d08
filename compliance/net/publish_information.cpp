/*
 * Posts JSON to the service and reads the replies in coroutines that wait for the web handle
 * without blocking the frame. The plate number query is a routine the caller starts; tracking
 * events start their own routine on a stored host. That host and the project name are static state
 * shared by all tracking calls, so Init has to come before the first event. Both addresses are
 * built from the settings asset at the time of the call.
 */
#include "compliance/net/publish_information.h"

#include "compliance/net/anti_web.h"
#include "compliance/settings/anti_setting.h"
#include "engine/json/json_writer.h"
#include "engine/log/log.h"
#include "engine/sched/wait.h"

namespace {

// The result is empty or ends in a slash, so callers can append a path directly: "a/b" becomes
// "a/b/". Without a settings asset the address is just the bare path, which AntiWeb::Send refuses.
std::string ServiceBase() {
    AntiSetting* setting = AntiSetting::Instance();
    std::string base = setting ? setting->serviceUrl : std::string();
    if (!base.empty() && base.back() != '/') base += '/';
    return base;
}

}  // namespace

std::string PublishInformation::SendJson(const std::vector<std::string>& texts) {
    std::string out;
    // Comparing i + 1 leaves out a last key that has no value, and an empty list gives an empty
    // string without the unsigned size wrapping round.
    for (std::size_t i = 0; i + 1 < texts.size(); i += 2) {
        nlohmann::ordered_json j;
        j[texts[i]] = texts[i + 1];
        out += engine::json::Dump(j);
    }
    return out;
}

std::string PublishInformation::querySingleProjectDataPath() { return ServiceBase() + "source/querySingleProjectData"; }

// The parameters are taken by value because the coroutine outlives the call; references to the
// caller's temporaries would dangle after the first wait. A caller cannot count on hearing back: a
// reply that is not an object, a code other than 200 or 741, or an empty plate number ends the
// routine with neither action called.
engine::Routine PublishInformation::GetRequestData(std::string json, Success success, Fail fail) {
    engine::Log::Info("请求参数：" + json);
    engine::WebRequest web =
        AntiWeb::Send(engine::HttpRequest::Post(querySingleProjectDataPath(), json, "application/json;charset=utf-8"),
                      "querySingleProjectData");
    if (web.valid()) {
        auto done = engine::WaitUntil([web] { return web.done(); });
        co_await done;
    }
    if (!web.valid() || !web.succeeded()) {
        // An invalid handle means that Send refused the address and has already logged it, so only
        // a valid one has an error to add.
        if (web.valid()) engine::Log::Error(web.error());
        if (fail) fail();
        co_return;
    }
    const std::string text = web.text();
    engine::Log::Info("json +" + text);
    auto parsed = engine::json::Parse(text);
    if (!parsed || !parsed.value.is_object()) {
        engine::Log::Error("querySingleProjectData: the reply is not a JSON object");
        co_return;
    }
    const auto& reply = parsed.value;
    auto code = reply.find("code");
    // A missing or non-integer code counts as 0 and leaves at the test for 200 below.
    const long c = (code != reply.end() && code->is_number_integer()) ? code->get<long>() : 0;
    if (c == 741) {
        engine::Log::Info("访问错误 741，检查参数是否正确，联系后端下后端程序");
        if (fail) fail();
        co_return;
    }
    if (c != 200) co_return;
    auto message = reply.find("message");
    engine::Log::Info("message" + ((message != reply.end() && message->is_string()) ? message->get<std::string>() : std::string()));
    std::string copyright;
    auto data = reply.find("data");
    if (data != reply.end() && data->is_object()) {
        auto m = data->find("copyrightMsg");
        if (m != data->end() && m->is_string()) copyright = m->get<std::string>();
    }
    engine::Log::Info("data:" + copyright);
    auto plate = engine::json::Parse(copyright);
    std::string number;
    if (plate && plate.value.is_object()) {
        auto p = plate.value.find("plateNumber");
        if (p != plate.value.end() && p->is_string()) number = p->get<std::string>();
    }
    if (number.empty()) co_return;
    engine::Log::Info("data:" + number);
    if (success) success(number);
}

namespace VyrGame::TrackingPointModule {

std::string TrackingPointModule::url() { return ServiceBase(); }

void TrackingPointModule::Internal_Reset() {
    projectName_.clear();
    host_ = nullptr;
}

void TrackingPointModule::Init(engine::Component* host, const std::string& projectName, const std::string& channelName) {
    host_ = host;
    projectName_ = projectName;
    // Must come last, since it reads the name and the host stored above.
    PostChannel(channelName);
}

const std::string& TrackingPointModule::GetProjectName() {
    // Only logged: the event is still sent, with an empty name.
    if (projectName_.empty()) engine::Log::Error("项目名称没有设置");
    return projectName_;
}

std::string TrackingPointModule::ChannelJson(const std::string& channelName, const std::string& projectName) {
    // The ordered type keeps the keys in the order they are set here. The inner projectName is the
    // caller's, the outer one the fixed common name.
    nlohmann::ordered_json j;
    j["eventParams"]["channelName"] = channelName;
    j["eventParams"]["projectName"] = projectName;
    j["projectName"] = commonProjectName;
    j["eventId"] = CHANNEL_STATISTICS;
    return engine::json::Dump(j);
}

void TrackingPointModule::PostChannel(const std::string& channelName, Success success, Fail fail) {
    PostTracking(method, ChannelJson(channelName, GetProjectName()), std::move(success), std::move(fail));
}

void TrackingPointModule::PostTracking(const std::string& m, const std::string& data, Success success, Fail fail) {
    engine::Component* host = host_.get();
    // Neither action is called in this case; the log line is the sole sign that the event was
    // dropped.
    if (host == nullptr) {
        engine::Log::Error("TrackingPointModule: no host component");
        return;
    }
    host->StartRoutine(Post(url() + m, data, std::move(success), std::move(fail)));
}

engine::Routine TrackingPointModule::Post(std::string address, std::string body, Success success, Fail fail) {
    engine::WebRequest web =
        AntiWeb::Send(engine::HttpRequest::Post(address, body, "application/json;charset=utf-8"), "submitTrackData");
    if (web.valid()) {
        auto done = engine::WaitUntil([web] { return web.done(); });
        co_await done;
    }
    if (!web.valid() || !web.succeeded()) {
        if (web.valid()) engine::Log::Error(web.error());
        // An HTTP failure passes its status, such as 500; a refused address passes code 0 and an
        // empty message.
        if (fail) fail(BaseResponse{web.valid() ? web.status() : 0, web.valid() ? web.error() : std::string()});
        co_return;
    }
    engine::Log::Info("上报成功");
    // Success is decided by the HTTP result alone. The body is parsed just for the action's
    // benefit, and one that cannot be read still calls it, with code 0 and no message.
    if (success) {
        BaseResponse response;
        auto parsed = engine::json::Parse(web.text());
        if (parsed && parsed.value.is_object()) {
            auto c = parsed.value.find("code");
            if (c != parsed.value.end() && c->is_number_integer()) response.code = c->get<long>();
            auto msg = parsed.value.find("message");
            if (msg != parsed.value.end() && msg->is_string()) response.message = msg->get<std::string>();
        }
        success(response);
    }
}

}  // namespace VyrGame::TrackingPointModule
