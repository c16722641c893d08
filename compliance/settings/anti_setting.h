#pragma once
// The compliance layer's settings asset ("AntiSetting"): the project name
// the maker's back office knows, the service addresses, the two button
// switches and the distribution channel. The accessors below it read the
// server settings the anti-addiction system holds; while it holds none,
// texts are empty, flags false and the age rating Eight.

#include <memory>
#include <string>
#include <string_view>

#include "compliance/settings/anti_setting_data.h"

enum class ChannelName { IOS = 0, IOSCN, HUAWEI, TAPTAP, HYKB, XIAOMI, BILIBILI, VIVO, STEAM, WEGAME, OPPO, TEST };
std::string_view ChannelNameText(ChannelName channel);

enum class AgeTipType { Eight = 0, Twelve = 1, Sixteen = 2 };

enum class PayLimitType { None = 0, Once = 1, Month = 2, Day = 3, Week = 4, Year = 5, Permanent = 6 };

enum class WarningType {
    warning = 0,
    timeEnd = 1,
    limitTime = 2,
    underAgeWarning = 3,
    limitPayOnce = 4,
    limitPayDay = 5,
    limitPayWeek = 6,
    limitPayMonth = 7,
    limitPayYear = 8,
    limitPayPermanent = 9,
    noData = 10,
    failAnitSettingData = 11,
    failHolidayData = 12,
};

class AntiSetting {
  public:
    std::string projectName;
    // Address of the settings request.
    std::string isAntiDataUrl;
    // Base address of the publishing and tracking services, ending in "/".
    std::string serviceUrl;
    std::string textFont;
    bool isShowAgeBtn = false;
    bool isShowPrivacyBtn = false;
    ChannelName channel = ChannelName::IOS;

    // The asset "AntiSetting"; when missing, logs "项目未设置AntiSetting" and
    // gives null (looked for again at the next call).
    static AntiSetting* Instance();
    // Replaces the asset (tests); null goes back to loading it.
    static void SetInstanceForTests(std::shared_ptr<AntiSetting> setting);
    // Points the settings and publishing addresses at another base address
    // ("https://127.0.0.1:8443/"; empty: the asset's own), for test runs.
    static void SetServiceBase(std::string base);

    void SetChannel(ChannelName c) { channel = c; }

    // Test operations for the people who set the package up (run from
    // tools; nothing in the game calls them). StartAntiSystem, CleanPlayInfo
    // and ShowPrivacy act whenever called; the others only while a world
    // runs. The identities they use are synthetic.
    void StartAntiSystem();
    void CleanPlayInfo();
    void CleanRegisterInfo();
    void SetPlayEnd();
    void FakeRequestAuthentication();
    void FakeRequestInAuthentication();
    void SetAdult();
    void SetNoAdult();
    void OpenRegisterWindow();
    void OpenLimitHourWindow();
    void ShowPrivacy();
    void TestPay1() { TestPayAmount(1); }
    void TestPay10() { TestPayAmount(10); }
    void TestPay50() { TestPayAmount(50); }
    void TestPay60() { TestPayAmount(60); }
    void TestPay100() { TestPayAmount(100); }
    void TestPay110() { TestPayAmount(110); }
    // A payment of that many yuan, recorded when the limits allow it.
    void TestPayAmount(int yuan);
    void CleanPayInfo();

    // Server settings held by the system (null while none).
    static const AntiSettingData* antiSettingData();
    static bool showPrivacy();
    static std::string isHolidayUrl();
    static std::string isRealIdUrl();
    static std::string isPrivacyUrl();
    static std::string privacyTips();
    static std::string RegisterTips();
    static bool hasPayContent();
    static std::string AgeTipContent();
    static AgeTipType aboveAge();
    static std::string warningText();
    static std::string timeEndText();
    static std::string registerSuccessText_UnderAge();
    static std::string noDataText();
    static std::string limitHourText();
    static std::string playTimeText();
    static std::string registerSuccessText();
    static std::string timeLimitText();
    static std::string payText();
    static std::string noPayText();

    static int GetPayLimitType(PayLimitType kind);
    static int GetPayLimitType(WarningType warning);

  private:
    static inline std::shared_ptr<AntiSetting> instance_;
    static inline std::string serviceBase_;
};
