/*
 * Turns the services' JSON replies into plain records and writes settings records back as JSON.
 * ParseAntiSettingResponse checks the outer shape, then ReadGeneral walks the nested lists with
 * small helpers that fill a field just when the member has a fitting type, so the struct defaults
 * decide what a mistyped member means. AntiSettingDataToJson writes the same member names without
 * the outer "data" object. A member added to one direction has to be added to the other, or its
 * value is lost on the way back.
 */
#include "compliance/settings/anti_setting_data.h"

#include "engine/json/json_writer.h"

using Json = nlohmann::ordered_json;

namespace {

// Leaves out untouched when the member is absent, null or of another type: the text "2" for an int
// field keeps the default. A fraction read into an integer field is cut toward zero, so 2.7 gives
// 2.
template <class T>
void Read(const Json& j, const char* key, T& out) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    if constexpr (std::is_same_v<T, std::string>) {
        if (it->is_string()) out = it->template get<std::string>();
    } else if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) out = it->template get<bool>();
    } else {
        if (it->is_number_integer()) out = it->template get<T>();
        else if (it->is_number()) out = static_cast<T>(it->template get<double>());
    }
}

// Appends to out, which the callers pass empty. Elements that are not integers are skipped, so
// [1,"2",3.5] gives {1}.
void ReadInts(const Json& j, const char* key, std::vector<int>& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return;
    for (const auto& v : *it)
        if (v.is_number_integer()) out.push_back(v.get<int>());
}

// The pointer leads into j and lives no longer than it. Absent, null and non-object members alike
// give null, which ReadHms and ReadSetting accept.
const Json* Object(const Json& j, const char* key) {
    auto it = j.find(key);
    return (it != j.end() && it->is_object()) ? &*it : nullptr;
}

AntiDate_HMS ReadHms(const Json* j) {
    AntiDate_HMS t;
    if (!j) return t;
    Read(*j, "hour", t.hour);
    Read(*j, "minute", t.minute);
    Read(*j, "second", t.second);
    return t;
}

// Keeps "no setting" apart from a setting of zeros: null gives nullopt, while an empty object
// gives a setting with its defaults.
std::optional<AntiTimeLimitSetting> ReadSetting(const Json* j) {
    if (!j) return std::nullopt;
    AntiTimeLimitSetting s;
    Read(*j, "isLimitAccumulative", s.isLimitAccumulative);
    Read(*j, "limitAccumulativeValue", s.limitAccumulativeValue);
    Read(*j, "isLimitTimePeriod", s.isLimitTimePeriod);
    s.startTime = ReadHms(Object(*j, "startTime"));
    s.endTime = ReadHms(Object(*j, "endTime"));
    return s;
}

// Starts from a default record and fills it member by member. List elements that are not objects
// are dropped and the rest keep their order; a mistyped list leaves the record's list empty
// without failing the reply.
AntiGeneralSettingData ReadGeneral(const Json& j) {
    AntiGeneralSettingData g;
    Read(j, "supportAntiAddictionSystem", g.supportAntiAddictionSystem);
    Read(j, "showPrivacy", g.showPrivacy);
    Read(j, "isHolidayUrl", g.isHolidayUrl);
    Read(j, "isRealIdUrl", g.isRealIdUrl);
    Read(j, "isPrivacyUrl", g.isPrivacyUrl);
    if (const Json* pay = Object(j, "paySetting")) {
        auto it = pay->find("limitSettings");
        if (it != pay->end() && it->is_array()) {
            for (const auto& r : *it) {
                if (!r.is_object()) continue;
                AntiPayRange range;
                Read(r, "minAge", range.minAge);
                Read(r, "maxAge", range.maxAge);
                // A range without usable payDatas is still added, with its ages and no limits.
                if (const Json* pd = Object(r, "payDatas")) {
                    auto dit = pd->find("datas");
                    if (dit != pd->end() && dit->is_array()) {
                        for (const auto& d : *dit) {
                            if (!d.is_object()) continue;
                            AntiPayData data;
                            Read(d, "payLimitType", data.payLimitType);
                            Read(d, "limitValue", data.limitValue);
                            range.payDatas.datas.push_back(data);
                        }
                    }
                }
                g.paySetting.limitSettings.push_back(std::move(range));
            }
        }
    }
    if (const Json* tl = Object(j, "timeLimitSetting")) {
        auto it = tl->find("settings");
        if (it != tl->end() && it->is_array()) {
            for (const auto& r : *it) {
                if (!r.is_object()) continue;
                SingleTimeLimitData rule;
                ReadInts(r, "limitMode", rule.limitMode);
                Read(r, "limitCondition", rule.limitCondition);
                if (const Json* day = Object(r, "dayLimitData")) {
                    // Two levels of absence are kept: no dayLimitData leaves the outer optional
                    // empty, while dayLimitData without a setting fills the outer one and leaves
                    // the inner one empty.
                    rule.dayLimitData = AntiTimeLimitData_DayData{ReadSetting(Object(*day, "setting"))};
                }
                if (const Json* week = Object(r, "weekLimitData")) {
                    AntiTimeLimitData_WeekDatas wd;
                    auto wit = week->find("weekDataList");
                    if (wit != week->end() && wit->is_array()) {
                        for (const auto& w : *wit) {
                            if (!w.is_object()) continue;
                            AntiTimeLimitData_WeekData entry;
                            ReadInts(w, "week", entry.week);
                            entry.setting = ReadSetting(Object(w, "setting"));
                            wd.weekDataList.push_back(std::move(entry));
                        }
                    }
                    // Assigned even when weekDataList is missing, so an empty weekLimitData object
                    // reads as present with no entries.
                    rule.weekLimitData = std::move(wd);
                }
                g.timeLimitSetting.settings.push_back(std::move(rule));
            }
        }
    }
    Read(j, "privacyTips", g.privacyTips);
    Read(j, "registerTips", g.registerTips);
    Read(j, "warningText", g.warningText);
    Read(j, "timeEndText", g.timeEndText);
    Read(j, "noDataText", g.noDataText);
    Read(j, "limitHourText", g.limitHourText);
    Read(j, "registerSuccessText_UnderAge", g.registerSuccessText_UnderAge);
    Read(j, "limitTimeTextRate", g.limitTimeTextRate);
    Read(j, "playTimeText", g.playTimeText);
    Read(j, "registerSuccessText", g.registerSuccessText);
    Read(j, "timeLimitText", g.timeLimitText);
    Read(j, "payText", g.payText);
    Read(j, "noPayText", g.noPayText);
    return g;
}

// In this library a brace list of pairs that each start with a string builds an object, not an
// array; the nested braces here and below depend on that.
Json HmsJson(const AntiDate_HMS& t) { return Json{{"hour", t.hour}, {"minute", t.minute}, {"second", t.second}}; }

// Writes an absent setting as null, which Object() and ReadSetting turn back into nullopt.
Json SettingJson(const std::optional<AntiTimeLimitSetting>& s) {
    if (!s) return nullptr;
    return Json{{"isLimitAccumulative", s->isLimitAccumulative},
                {"limitAccumulativeValue", s->limitAccumulativeValue},
                {"isLimitTimePeriod", s->isLimitTimePeriod},
                {"startTime", HmsJson(s->startTime)},
                {"endTime", HmsJson(s->endTime)}};
}

}  // namespace

// The first entry of that type wins when there are several. The pointer leads into datas, so
// adding entries can invalidate it; null means that no entry has the type.
const AntiPayData* AntiPayDatas::GetData(int payLimitType) const {
    for (const auto& d : datas)
        if (d.payLimitType == payLimitType) return &d;
    return nullptr;
}

// Built through the JSON library so that quotes in the name are escaped and cannot break the body.
std::string AntiSettingRequestJson(std::string_view projectName) {
    Json j;
    j["projectName"] = std::string(projectName);
    return engine::json::Dump(j);
}

// error may be null and is written just on failure. The checks go from the outside in, so the
// reason names the outermost level that is wrong. Other members of the reply, such as "code", are
// not looked at.
std::optional<AntiSettingData> ParseAntiSettingResponse(std::string_view text, std::string* error) {
    auto parsed = engine::json::Parse(text);
    auto fail = [&](std::string why) -> std::optional<AntiSettingData> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (!parsed) return fail(parsed.error);
    if (!parsed.value.is_object()) return fail("the reply is not an object");
    const Json* data = Object(parsed.value, "data");
    if (!data) return fail("the reply has no data");
    const Json* project = Object(*data, "projectSettingData");
    const Json* general = Object(*data, "generalSettingData");
    if (!project || !general) return fail("the reply's data lacks projectSettingData or generalSettingData");
    AntiSettingData out;
    Read(*project, "aboveAge", out.projectSettingData.aboveAge);
    Read(*project, "ageTipContent", out.projectSettingData.ageTipContent);
    Read(*project, "hasPayContent", out.projectSettingData.hasPayContent);
    out.generalSettingData = ReadGeneral(*general);
    return out;
}

// Needs no more than a JSON object: {} succeeds with result 0 and an empty msg.
std::optional<HolidayData> ParseHolidayData(std::string_view text, std::string* error) {
    auto parsed = engine::json::Parse(text);
    if (!parsed || !parsed.value.is_object()) {
        if (error) *error = parsed ? "the reply is not an object" : parsed.error;
        return std::nullopt;
    }
    HolidayData h;
    Read(parsed.value, "result", h.result);
    Read(parsed.value, "msg", h.msg);
    return h;
}

std::string AntiSettingDataToJson(const AntiSettingData& d) {
    const auto& p = d.projectSettingData;
    const auto& g = d.generalSettingData;
    // The lists are built first, inner before outer, because the general object below takes them
    // as finished values.
    Json ranges = Json::array();
    for (const auto& r : g.paySetting.limitSettings) {
        Json datas = Json::array();
        for (const auto& x : r.payDatas.datas) datas.push_back(Json{{"payLimitType", x.payLimitType}, {"limitValue", x.limitValue}});
        ranges.push_back(Json{{"minAge", r.minAge}, {"maxAge", r.maxAge}, {"payDatas", Json{{"datas", datas}}}});
    }
    Json rules = Json::array();
    for (const auto& r : g.timeLimitSetting.settings) {
        Json rule{{"limitMode", r.limitMode}, {"limitCondition", r.limitCondition}};
        // Null stands for an absent limit and is read as absent again, so the optional survives
        // the round trip.
        rule["dayLimitData"] = r.dayLimitData ? Json{{"setting", SettingJson(r.dayLimitData->setting)}} : Json(nullptr);
        if (r.weekLimitData) {
            Json list = Json::array();
            for (const auto& w : r.weekLimitData->weekDataList) list.push_back(Json{{"week", w.week}, {"setting", SettingJson(w.setting)}});
            rule["weekLimitData"] = Json{{"weekDataList", list}};
        } else {
            rule["weekLimitData"] = nullptr;
        }
        rules.push_back(rule);
    }
    // ordered_json keeps the members in the order listed here. The names must equal those in
    // ReadGeneral: a differing one is ignored on reading and the field takes its default.
    Json general{{"supportAntiAddictionSystem", g.supportAntiAddictionSystem},
                 {"showPrivacy", g.showPrivacy},
                 {"isHolidayUrl", g.isHolidayUrl},
                 {"isRealIdUrl", g.isRealIdUrl},
                 {"isPrivacyUrl", g.isPrivacyUrl},
                 {"paySetting", Json{{"limitSettings", ranges}}},
                 {"timeLimitSetting", Json{{"settings", rules}}},
                 {"privacyTips", g.privacyTips},
                 {"registerTips", g.registerTips},
                 {"warningText", g.warningText},
                 {"timeEndText", g.timeEndText},
                 {"noDataText", g.noDataText},
                 {"limitHourText", g.limitHourText},
                 {"registerSuccessText_UnderAge", g.registerSuccessText_UnderAge},
                 {"limitTimeTextRate", g.limitTimeTextRate},
                 {"playTimeText", g.playTimeText},
                 {"registerSuccessText", g.registerSuccessText},
                 {"timeLimitText", g.timeLimitText},
                 {"payText", g.payText},
                 {"noPayText", g.noPayText}};
    Json project{{"aboveAge", p.aboveAge}, {"ageTipContent", p.ageTipContent}, {"hasPayContent", p.hasPayContent}};
    return engine::json::Dump(Json{{"projectSettingData", project}, {"generalSettingData", general}});
}
