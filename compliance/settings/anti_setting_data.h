#pragma once
// The records of the compliance services: the settings request and reply,
// the holiday reply and the start-up parameters. Replies are read leniently:
// absent members take their defaults and absent lists are empty; only a text
// that is not JSON, or a settings reply without its data and both nested
// records, fails.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct AntiDate_HMS {
    int hour = 0;
    int minute = 0;
    int second = 0;
    int SecondsOfDay() const { return hour * 3600 + minute * 60 + second; }
};

struct AntiTimeLimitSetting {
    bool isLimitAccumulative = false;
    int limitAccumulativeValue = 0;
    bool isLimitTimePeriod = false;
    AntiDate_HMS startTime;
    AntiDate_HMS endTime;
};

struct AntiTimeLimitData_DayData {
    std::optional<AntiTimeLimitSetting> setting;
};

struct AntiTimeLimitData_WeekData {
    std::vector<int> week;
    std::optional<AntiTimeLimitSetting> setting;
};

struct AntiTimeLimitData_WeekDatas {
    std::vector<AntiTimeLimitData_WeekData> weekDataList;
};

struct SingleTimeLimitData {
    std::vector<int> limitMode;
    int limitCondition = 0;
    std::optional<AntiTimeLimitData_DayData> dayLimitData;
    std::optional<AntiTimeLimitData_WeekDatas> weekLimitData;
};

struct AntiTimeLimitData {
    std::vector<SingleTimeLimitData> settings;
};

struct AntiPayData {
    int payLimitType = 0;
    long long limitValue = 0;
};

struct AntiPayDatas {
    std::vector<AntiPayData> datas;
    const AntiPayData* GetData(int payLimitType) const;
};

struct AntiPayRange {
    int minAge = 0;
    int maxAge = 0;
    AntiPayDatas payDatas;
};

struct AntiPaySetting {
    std::vector<AntiPayRange> limitSettings;
};

struct AntiProjectSettingData {
    int aboveAge = 0;
    std::string ageTipContent;
    bool hasPayContent = false;
};

struct AntiGeneralSettingData {
    bool supportAntiAddictionSystem = false;
    bool showPrivacy = false;
    std::string isHolidayUrl;
    std::string isRealIdUrl;
    std::string isPrivacyUrl;
    AntiPaySetting paySetting;
    AntiTimeLimitData timeLimitSetting;
    std::string privacyTips;
    std::string registerTips;
    std::string warningText;
    std::string timeEndText;
    std::string noDataText;
    std::string limitHourText;
    std::string registerSuccessText_UnderAge;
    int limitTimeTextRate = 0;
    std::string playTimeText;
    std::string registerSuccessText;
    std::string timeLimitText;
    std::string payText;
    std::string noPayText;
};

struct AntiSettingData {
    AntiProjectSettingData projectSettingData;
    AntiGeneralSettingData generalSettingData;
};

struct HolidayData {
    int result = 0;
    std::string msg;
};

struct AntiData {
    bool isLandscape = true;
    float devWidth = 1920.0f;
    float devHeight = 1080.0f;
    std::string userId;
};

// The settings request body: {"projectName":"<name>"}.
std::string AntiSettingRequestJson(std::string_view projectName);

// The settings reply's data; nullopt (with the reason) when the text is not
// JSON or lacks data, projectSettingData or generalSettingData.
std::optional<AntiSettingData> ParseAntiSettingResponse(std::string_view text, std::string* error = nullptr);
std::optional<HolidayData> ParseHolidayData(std::string_view text, std::string* error = nullptr);
// The JSON text of a held settings record (the form of the reply's data).
std::string AntiSettingDataToJson(const AntiSettingData& data);
