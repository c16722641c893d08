/*
 * Loads the settings asset once, optionally redirects its service addresses, and answers questions
 * about texts and flags from the server settings. Instance() keeps its own copy in a static
 * pointer, which SetServiceBase and SetInstanceForTests drop or replace. The text accessors take
 * nothing from that copy: they go through General() and Project() to the held settings at each
 * call. The blocks at the end register the asset's fields and test operations by name.
 */
#include "compliance/settings/anti_setting.h"

#include "compliance/settings/anti_util.h"
#include "compliance/system/anti_addiction_system.h"
#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "engine/res/resources.h"

// The table follows the order of ChannelName, so TAPTAP, value 3, finds kNames[3]. A new channel
// needs its name at the same position and a higher bound than 12; a value outside 0 to 11 gives
// "IOS".
std::string_view ChannelNameText(ChannelName channel) {
    static constexpr std::string_view kNames[] = {"IOS",      "IOSCN", "HUAWEI", "TAPTAP", "HYKB",  "XIAOMI",
                                                  "BILIBILI", "VIVO",  "STEAM",  "WEGAME", "OPPO",  "TEST"};
    const auto i = static_cast<int>(channel);
    return (i >= 0 && i < 12) ? kNames[i] : std::string_view("IOS");
}

AntiSetting* AntiSetting::Instance() {
    if (!instance_) {
        auto loaded = engine::Resources::Load<AntiSetting>("AntiSetting");
        if (loaded) {
            // A copy, so a changed base never alters the cached asset.
            instance_ = std::make_shared<AntiSetting>(*loaded);
            // The redirect is applied while the copy is made, so it does not touch an instance
            // given through SetInstanceForTests.
            if (!serviceBase_.empty()) {
                instance_->serviceUrl = serviceBase_;
                instance_->isAntiDataUrl = serviceBase_ + "tarvel/projectAntiAddictionSetting";
            }
        }
    }
    if (!instance_) {
        engine::Log::Error("项目未设置AntiSetting");
        return nullptr;
    }
    return instance_.get();
}

// The slash is added because Instance() joins the path directly to the base. Dropping the instance
// makes the next Instance() build a copy with the new base; otherwise the old addresses would
// stay. Pointers obtained from Instance() before this call must not be used after it.
void AntiSetting::SetServiceBase(std::string base) {
    if (!base.empty() && base.back() != '/') base += '/';
    serviceBase_ = std::move(base);
    instance_ = nullptr;
}

void AntiSetting::SetInstanceForTests(std::shared_ptr<AntiSetting> setting) { instance_ = std::move(setting); }

const AntiSettingData* AntiSetting::antiSettingData() { return AntiAddictionSystem::HeldSettings(); }

namespace {
// Points into the held settings, or is null while there are none. The accessors fetch it anew and
// copy the text out, so no pointer is kept across a change of settings.
const AntiGeneralSettingData* General() {
    const auto* d = AntiSetting::antiSettingData();
    return d ? &d->generalSettingData : nullptr;
}
const AntiProjectSettingData* Project() {
    const auto* d = AntiSetting::antiSettingData();
    return d ? &d->projectSettingData : nullptr;
}
}  // namespace

// Stamps out accessors that return the server's text as it stands. A placeholder such as "{0}" in
// playTimeText is still in the result, and filling it is left to the caller.
#define ANTI_GENERAL_TEXT(name) \
    std::string AntiSetting::name() { return General() ? General()->name : std::string(); }
ANTI_GENERAL_TEXT(isHolidayUrl)
ANTI_GENERAL_TEXT(isRealIdUrl)
ANTI_GENERAL_TEXT(isPrivacyUrl)
ANTI_GENERAL_TEXT(privacyTips)
ANTI_GENERAL_TEXT(noDataText)
ANTI_GENERAL_TEXT(limitHourText)
ANTI_GENERAL_TEXT(playTimeText)
ANTI_GENERAL_TEXT(registerSuccessText)
ANTI_GENERAL_TEXT(timeLimitText)
ANTI_GENERAL_TEXT(payText)
ANTI_GENERAL_TEXT(noPayText)
#undef ANTI_GENERAL_TEXT

bool AntiSetting::showPrivacy() { return General() && General()->showPrivacy; }
std::string AntiSetting::RegisterTips() { return General() ? General()->registerTips : std::string(); }
bool AntiSetting::hasPayContent() { return Project() && Project()->hasPayContent; }
std::string AntiSetting::AgeTipContent() { return Project() ? Project()->ageTipContent : std::string(); }

// The server's number is not the age: 1 means twelve, 2 means sixteen, and 0 or an unknown number
// falls back to Eight.
AgeTipType AntiSetting::aboveAge() {
    if (!Project()) return AgeTipType::Eight;
    switch (Project()->aboveAge) {
        case 1: return AgeTipType::Twelve;
        case 2: return AgeTipType::Sixteen;
        default: return AgeTipType::Eight;
    }
}

// {0} becomes the time limit text and {1} the pay or no-pay text, chosen by the project's
// hasPayContent flag.
std::string AntiSetting::warningText() {
    if (!General()) return {};
    return AntiFormat(General()->warningText, General()->timeLimitText,
                      hasPayContent() ? General()->payText : General()->noPayText);
}

std::string AntiSetting::timeEndText() {
    if (!General()) return {};
    const int rate = General()->limitTimeTextRate;
    // A rate outside -1 to 1 is shown as 0: 5 gives "0", while -1 gives "-1".
    const int shown = (rate >= -1 && rate <= 1) ? rate : 0;
    return AntiFormat(General()->timeEndText, std::to_string(shown));
}

std::string AntiSetting::registerSuccessText_UnderAge() {
    if (!General()) return {};
    return AntiFormat(General()->registerSuccessText_UnderAge, General()->timeLimitText);
}

// Maps by name and not by cast, since the enum is numbered in another order: Month is 2 but yields
// 3, Day is 3 but yields 1. None and unknown values give -1.
int AntiSetting::GetPayLimitType(PayLimitType kind) {
    switch (kind) {
        case PayLimitType::Once: return 0;
        case PayLimitType::Day: return 1;
        case PayLimitType::Week: return 2;
        case PayLimitType::Month: return 3;
        case PayLimitType::Year: return 4;
        case PayLimitType::Permanent: return 5;
        default: return -1;
    }
}

// The pay warnings run from 4 to 9 in the order of the codes, so subtracting 4 is enough:
// limitPayMonth, 7, gives 3, as PayLimitType::Month does. Other warnings give -1.
int AntiSetting::GetPayLimitType(WarningType warning) {
    const int v = static_cast<int>(warning);
    return (v >= 4 && v <= 9) ? v - 4 : -1;
}

ENGINE_REFLECT_ENUM(ChannelName, "ChannelName") {
    t.Value("IOS", ChannelName::IOS);
    t.Value("IOSCN", ChannelName::IOSCN);
    t.Value("HUAWEI", ChannelName::HUAWEI);
    t.Value("TAPTAP", ChannelName::TAPTAP);
    t.Value("HYKB", ChannelName::HYKB);
    t.Value("XIAOMI", ChannelName::XIAOMI);
    t.Value("BILIBILI", ChannelName::BILIBILI);
    t.Value("VIVO", ChannelName::VIVO);
    t.Value("STEAM", ChannelName::STEAM);
    t.Value("WEGAME", ChannelName::WEGAME);
    t.Value("OPPO", ChannelName::OPPO);
    t.Value("TEST", ChannelName::TEST);
}

ENGINE_REFLECT(AntiSetting, "AntiSetting") {
    t.Category(engine::TypeCategory::Asset);
    t.Field("projectName", &AntiSetting::projectName);
    t.Field("isAntiDataUrl", &AntiSetting::isAntiDataUrl);
    t.Field("serviceUrl", &AntiSetting::serviceUrl);
    t.Field("textFont", &AntiSetting::textFont);
    t.Field("isShowAgeBtn", &AntiSetting::isShowAgeBtn);
    t.Field("isShowPrivacyBtn", &AntiSetting::isShowPrivacyBtn);
    t.Field("channel", &AntiSetting::channel);
    t.Method("StartAntiSystem", &AntiSetting::StartAntiSystem);
    t.Method("CleanPlayInfo", &AntiSetting::CleanPlayInfo);
    t.Method("CleanRegisterInfo", &AntiSetting::CleanRegisterInfo);
    t.Method("SetPlayEnd", &AntiSetting::SetPlayEnd);
    t.Method("FakeRequestAuthentication", &AntiSetting::FakeRequestAuthentication);
    t.Method("FakeRequestInAuthentication", &AntiSetting::FakeRequestInAuthentication);
    t.Method("SetAdult", &AntiSetting::SetAdult);
    t.Method("SetNoAdult", &AntiSetting::SetNoAdult);
    t.Method("OpenRegisterWindow", &AntiSetting::OpenRegisterWindow);
    t.Method("OpenLimitHourWindow", &AntiSetting::OpenLimitHourWindow);
    t.Method("ShowPrivacy", &AntiSetting::ShowPrivacy);
    t.Method("TestPay1", &AntiSetting::TestPay1);
    t.Method("TestPay10", &AntiSetting::TestPay10);
    t.Method("TestPay50", &AntiSetting::TestPay50);
    t.Method("TestPay60", &AntiSetting::TestPay60);
    t.Method("TestPay100", &AntiSetting::TestPay100);
    t.Method("TestPay110", &AntiSetting::TestPay110);
    t.Method("CleanPayInfo", &AntiSetting::CleanPayInfo);
}
