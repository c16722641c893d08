#pragma once
// The rules engine of the mainland-China compliance layer: one component on
// its own object, kept across scene loads. InitSystem builds the package's
// canvas and window kit and asks the settings service for the rules and
// texts; StartSystem (1 s later) asks the holiday service what kind of day
// it is, picks today's play-time rule, counts the play time of minors and
// guests in steps of 15 s of game time, enforces the day's allowance and the
// allowed hours, keeps the payment totals of minors and tests payments
// against the age limits, asks unregistered players to register and offers
// the privacy consent. No name, ID number or birthday is ever logged.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "compliance/settings/anti_setting.h"
#include "compliance/settings/anti_setting_data.h"
#include "compliance/system/anti_event.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/sched/routine.h"

namespace VyrGame::AntiAddiction {
class AntiBaseSaveFile;
}

class AntiCanvas;

class AntiAddictionSystem : public engine::Component {
  public:
    // The one system; made on first access (object "AntiAddictionSystem",
    // kept across loads) when a world exists.
    static AntiAddictionSystem* Instance();
    // The system when it exists, without making it.
    static AntiAddictionSystem* Existing();
    // The settings of the last successful settings reply, or null.
    static const AntiSettingData* HeldSettings();

    static void SetCustomSaveFile(std::shared_ptr<VyrGame::AntiAddiction::AntiBaseSaveFile> saveFile);

    void InitSystem(engine::Transform* parent, const std::string& userId, std::optional<AntiData> antiData = {});
    void StartSystem();
    void StartDelayCheck();
    // The plain holiday query: isHoliday becomes whether the holiday
    // service's reply differs from "0"; then the time-end check and the
    // play-time label. A failed request keeps the flag as it was. Nothing in
    // the start-up road runs it.
    engine::Routine RequestHoliday();
    void RestartSystem() { StartDelayCheck(); }
    void InvokeCheckTimeLimitState(float seconds);
    void CheckTimeLimitState();
    void CheckRegister();
    void CheckTimeEnd();
    bool CheckTimeLimitQuantum();
    void CheckTimeLimit(int holidayMode);
    void CheckPayDate();

    bool CheckPayAvailable(std::int64_t amount);
    void RecordPayAmount(std::int64_t amount);
    void AddPayAmount(std::int64_t amount);
    std::int64_t CurrentLimitPayAmount(PayLimitType kind) const;
    std::int64_t RemainPayAmount(PayLimitType kind) const;
    std::int64_t PayAmount(PayLimitType kind) const;
    std::int64_t GetLimitPayAmount(int age, PayLimitType kind) const;
    const AntiPayRange* GetLimitPaySetting() const { return GetLimitPaySetting(CurrentAge()); }
    const AntiPayRange* GetLimitPaySetting(int age) const;

    void Internal_RegisterSuccess(const std::string& idCard);
    void ShowPrivacy();
    void CleanRegisterInfo();
    void CleanPayInfo();
    void CleanAllInfo();

    // Today's rule out of a rule list, for a holiday mode and today's weekday.
    static std::optional<AntiTimeLimitSetting> GetTimeLimitData(const AntiTimeLimitData& data, int holidayMode);

    bool IsRegistered() const;
    bool IsAdult() const;
    int CurrentAge() const;
    bool IsGuest() const;
    bool IsTimeLimit() const { return IsGuest() || !IsAdult(); }
    int PlayedSeconds() const;
    void SetPlayedSeconds(int seconds);
    int PlayedMinutes() const { return PlayedSeconds() / 60; }
    int AllowPlaySeconds() const;
    int AllowPlayMinutes() const { return (AllowPlaySeconds() + 59) / 60; }
    int RemainSeconds() const;
    int RemainMinutes() const { return (RemainSeconds() + 59) / 60; }
    bool IsInLimitTime() const;
    bool IsCanShowTimeUI() const;
    bool IsHoliday() const { return isHoliday; }
    bool HasInit() const { return hasInit; }
    bool IsTimeEnd() const { return isTimeEnd; }
    const std::string& UserId() const { return antiData.userId; }
    bool IsLandscape() const { return antiData.isLandscape; }
    engine::Transform* AntiUILayer() const;
    const std::optional<AntiTimeLimitSetting>& TimeLimitData() const { return timeLimitData; }
    const std::optional<AntiSettingData>& SettingData() const { return settingData; }

    static bool IsBusy();
    static bool IsPlatformEnable();
    static bool IsLanguageEnable();
    static bool IsEnable() { return IsPlatformEnable() && IsLanguageEnable(); }
    static bool IsFullDisplay();
    // The platform condition for tests (nullopt: the desktop player counts).
    static void SetPlatformEnableOverride(std::optional<bool> value) { platformOverride_ = value; }

    static inline AntiEvent OnPlayTimeChanged;
    static inline AntiEvent OnTimeUIStateChanged;
    static inline AntiEvent OnLoadDataFinishHandle;
    static inline AntiEvent OnBusyStateChanged;

    // Forgets the system, its events and the window kit (tests).
    static void Internal_Reset();

  protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroyed() override;

  private:
    engine::Routine SettingRequest();
    engine::Routine StartCheck();
    void InitSettingData(const std::string& text);
    void InitSettingDataFail();
    void DayCheck();
    void BuildCanvas(engine::Transform* parent);

    double lastTime = 0.0;
    bool isTimeEnd = false;
    bool isHoliday = false;
    bool hasInit = false;
    AntiData antiData;
    engine::Ref<AntiCanvas> antiCanvas;
    std::optional<AntiSettingData> settingData;
    std::optional<AntiTimeLimitSetting> timeLimitData;
    engine::RoutineHandle settingRoutine_;

    static inline engine::Ref<AntiAddictionSystem> instance_;
    static inline std::optional<bool> platformOverride_;
};
