/*
 * Answers the compliance endpoints from canned data that tests can change while the server runs.
 * The constructor builds the default replies and registers one handler per path; each handler
 * first lets ApplyFault take over the reply and otherwise writes the normal one. The setters and
 * handlers share the reply data, the faults and the holiday mode under one mutex. The settings
 * reply carries the holiday, real-name and privacy addresses, so a client that has loaded it comes
 * back here for the rest.
 */
#include "compliance/testing/services_double.h"

#include "engine/json/json_writer.h"

namespace compliance_testing {

ServicesDouble::ServicesDouble(engine::LoopbackServer::Certificate certificate) : server_(certificate) {
    // Needs server_ already constructed, because the default data contains addresses made by
    // server_.Url.
    settingsData_ = DefaultSettingsData();
    publishReply_ =
        R"({"code":200,"data":{"copyrightMsg":"{\"plateNumber\":\"ISBN 978-7-498-12345-6\"}"},"message":"ok"})";
    const auto json = [](httplib::Response& res, const std::string& body) { res.set_content(body, "application/json"); };
    server_.On("POST", "/tarvel/projectAntiAddictionSetting", [this, json](const httplib::Request&, httplib::Response& res) {
        // Called before the lock is taken: ApplyFault locks the same non-recursive mutex and would
        // deadlock under it.
        if (ApplyFault("/tarvel/projectAntiAddictionSetting", res)) return;
        std::lock_guard lock(mutex_);
        // The data text is spliced in unchecked, so whatever SetSettingsData receives must be
        // valid JSON. The code is the string "200" here, but the number 200 in the publication and
        // tracking replies.
        json(res, R"({"code":"200","message":"ok","data":)" + settingsData_ + "}");
    });
    server_.On("GET", "/holiday", [this, json](const httplib::Request&, httplib::Response& res) {
        if (ApplyFault("/holiday", res)) return;
        std::lock_guard lock(mutex_);
        json(res, R"({"result":)" + std::to_string(holidayMode_) + R"(,"msg":""})");
    });
    server_.On("POST", "/realname", [this, json](const httplib::Request& req, httplib::Response& res) {
        if (ApplyFault("/realname", res)) return;
        auto parsed = engine::json::Parse(req.body);
        std::string card;
        // The type is tested before get, which would throw on a number. A broken body or a missing
        // cardNo leaves card empty, which is answered as a mismatch, "2".
        if (parsed && parsed.value.is_object() && parsed.value.contains("cardNo") && parsed.value["cardNo"].is_string())
            card = parsed.value["cardNo"].get<std::string>();
        nlohmann::ordered_json reply;
        const bool known = card == kAdultId || card == kMinorId;
        reply["result"] = known ? "1" : card == kPendingId ? "3" : "2";
        reply["realname"] = "";
        {
            std::lock_guard lock(mutex_);
            // The override changes the returned number only; result and isok still follow the
            // number sent. Sending the minor's card with the adult's as override gives result "1"
            // with the adult's number.
            reply["idcard"] = idOverride_ ? *idOverride_ : card;
        }
        reply["error_code"] = "0";
        reply["reason"] = "";
        reply["isok"] = known;
        json(res, engine::json::Dump(reply));
    });
    server_.On("GET", "/privacy", [this](const httplib::Request&, httplib::Response& res) {
        if (ApplyFault("/privacy", res)) return;
        res.set_content("隐私政策：测试文本", "text/plain; charset=utf-8");
    });
    server_.On("POST", "/source/querySingleProjectData", [this, json](const httplib::Request&, httplib::Response& res) {
        if (ApplyFault("/source/querySingleProjectData", res)) return;
        std::lock_guard lock(mutex_);
        json(res, publishReply_);
    });
    server_.On("POST", "/plat/track/data/submitTrackData", [this, json](const httplib::Request&, httplib::Response& res) {
        if (ApplyFault("/plat/track/data/submitTrackData", res)) return;
        json(res, R"({"code":200,"message":"ok"})");
    });
}

std::shared_ptr<AntiSetting> ServicesDouble::Setting(const std::string& projectName) const {
    auto setting = std::make_shared<AntiSetting>();
    setting->projectName = projectName;
    // The address of the settings reply is the full path, while serviceUrl is just the server's
    // root.
    setting->isAntiDataUrl = server_.Url("/tarvel/projectAntiAddictionSetting");
    setting->serviceUrl = server_.Url("/");
    setting->channel = ChannelName::TAPTAP;
    setting->isShowAgeBtn = true;
    setting->isShowPrivacyBtn = true;
    return setting;
}

// Returns true when it has written the reply itself, and the handler must then add nothing.
bool ServicesDouble::ApplyFault(const std::string& path, httplib::Response& res) {
    std::pair<Fault, int> fault{Fault::None, 0};
    {
        // The fault is copied out under the lock, so that a silent wait does not hold the mutex
        // and block the setters and other handlers.
        std::lock_guard lock(mutex_);
        auto it = faults_.find(path);
        if (it != faults_.end()) fault = it->second;
    }
    switch (fault.first) {
        case Fault::None: return false;
        case Fault::Status500:
            res.status = 500;
            res.set_content("internal error", "text/plain");
            return true;
        case Fault::Malformed: res.set_content("{\"code\":200,", "application/json"); return true;
        case Fault::Empty: res.set_content("", "application/json"); return true;
        // The HTTP exchange succeeds here; only the code inside the body reports a failure.
        case Fault::Code741: res.set_content(R"({"code":741,"data":null,"message":"bad"})", "application/json"); return true;
        case Fault::Silent:
            // A client whose timeout is shorter has given up by the time the empty object is sent.
            server_.WaitWhileRunning(fault.second);
            res.set_content("{}", "application/json");
            return true;
    }
    return false;
}

void ServicesDouble::SetFault(const std::string& path, Fault fault, int silentMs) {
    std::lock_guard lock(mutex_);
    // Replaces an earlier fault of the path; Fault::None brings the normal reply back.
    faults_[path] = {fault, silentMs};
}

void ServicesDouble::SetHolidayMode(int mode) {
    std::lock_guard lock(mutex_);
    holidayMode_ = mode;
}

void ServicesDouble::SetSettingsData(const std::string& dataJson) {
    std::lock_guard lock(mutex_);
    settingsData_ = dataJson;
}

void ServicesDouble::SetPublishReply(const std::string& replyJson) {
    std::lock_guard lock(mutex_);
    publishReply_ = replyJson;
}

void ServicesDouble::SetRealNameIdOverride(std::optional<std::string> id) {
    std::lock_guard lock(mutex_);
    idOverride_ = std::move(id);
}

std::string ServicesDouble::DefaultSettingsData() const {
    AntiSettingData d;
    d.projectSettingData.aboveAge = 1;
    d.projectSettingData.ageTipContent = "适龄提示";
    d.projectSettingData.hasPayContent = true;
    auto& g = d.generalSettingData;
    g.supportAntiAddictionSystem = true;
    g.showPrivacy = true;
    g.isHolidayUrl = server_.Url("/holiday");
    g.isRealIdUrl = server_.Url("/realname");
    g.isPrivacyUrl = server_.Url("/privacy");
    AntiPayRange minors{8, 18, {}};
    // Amounts are in fen: the first entry caps a single payment at 5000, or 50 yuan, so 10 yuan
    // (1000) passes and 60 yuan (6000) is refused.
    minors.payDatas.datas = {{0, 5000}, {1, 20000}};
    g.paySetting.limitSettings = {minors};
    SingleTimeLimitData rule;
    // Lists every holiday mode, so the rule applies whatever SetHolidayMode was given.
    rule.limitMode = {0, 1, 2};
    rule.limitCondition = 0;
    AntiTimeLimitSetting s;
    s.isLimitAccumulative = true;
    // In seconds, the one hour a day that timeLimitText announces.
    s.limitAccumulativeValue = 3600;
    s.isLimitTimePeriod = true;
    // The fixture's clock stands at 10:00, inside this 8:00 to 22:00 period, so the hour limit
    // does not get in the way of other tests.
    s.startTime = {8, 0, 0};
    s.endTime = {22, 0, 0};
    rule.dayLimitData = AntiTimeLimitData_DayData{s};
    g.timeLimitSetting.settings = {rule};
    g.privacyTips = "隐私提示";
    g.registerTips = "请实名认证";
    g.warningText = "未实名：{0}/{1}";
    g.timeEndText = "今日时间已用完{0}";
    g.noDataText = "今天不可游玩";
    g.limitHourText = "当前时段不可游玩";
    g.registerSuccessText_UnderAge = "未成年：{0}";
    g.limitTimeTextRate = 1;
    g.playTimeText = "{0}/{1}分钟";
    g.registerSuccessText = "实名认证成功";
    g.timeLimitText = "每日1小时";
    g.payText = "充值限制";
    g.noPayText = "无充值内容";
    return AntiSettingDataToJson(d);
}

}  // namespace compliance_testing
