/*
 * Limits play time and payments for players who are not known to be adults. InitSystem builds the
 * canvas and fetches the rules into settingData; StartSystem later fetches the day's mode, from
 * which CheckTimeLimit picks timeLimitData. OnUpdate then counts played seconds and reruns the
 * checks that open warning windows. Payments are asked for with CheckPayAvailable and reported
 * with RecordPayAmount. Birthday, counters and totals live in AntiSaveDB, and age and remaining
 * amounts are derived from them on each call. The settings have to arrive before StartCheck runs,
 * or it sends no holiday request.
 */
#include "compliance/system/anti_addiction_system.h"

#include <algorithm>

#include "compliance/net/anti_web.h"
#include "compliance/settings/anti_util.h"
#include "compliance/storage/anti_save_system.h"
#include "compliance/ui/addiction_windows.h"
#include "compliance/ui/anti_gui_control.h"
#include "compliance/ui/anti_info_windows.h"
#include "engine/core/instantiate.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/json/number_text.h"
#include "engine/log/log.h"
#include "engine/platform/application.h"
#include "engine/platform/local_clock.h"
#include "engine/platform/screen.h"
#include "engine/platform/system_info.h"
#include "engine/reflect/type_registry.h"
#include "engine/res/resources.h"
#include "engine/res/scene_file.h"
#include "engine/sched/wait.h"
#include "engine/time/time.h"
#include "engine/ui/canvas_scaler.h"

using VyrGame::AntiAddiction::AntiSaveSystem;

namespace {

// Days since 0001-01-01 (a Monday).
std::int64_t DayNumber(int year, int month, int day) {
    // Midnight ticks divide evenly by a day, so 0001-01-01 is day 0 and 0001-01-02 is day 1.
    return engine::LocalClock::TicksFromDateTime(year, month, day, 0, 0, 0) / engine::LocalClock::kTicksPerDay;
}

// Day 0 is a Monday, so the remainder is the number of days since Monday: day 10, a Thursday,
// gives 10 - 3 = 7. Two dates share a week exactly when their results are equal.
std::int64_t MondayOf(std::int64_t dayNumber) { return dayNumber - dayNumber % 7; }

}  // namespace

AntiAddictionSystem* AntiAddictionSystem::Instance() {
    if (instance_) return instance_.get();
    // Without a world there is nowhere to put the component, so callers must expect null. The
    // pointer itself is set in OnCreate.
    if (engine::World::Current() == nullptr) return nullptr;
    engine::SceneObject* object = engine::SceneObject::Create("AntiAddictionSystem");
    return object->AddComponent<AntiAddictionSystem>();
}

// For callers that must not bring the system into being as Instance() does.
AntiAddictionSystem* AntiAddictionSystem::Existing() { return instance_.get(); }

// Points into the live component: it ends with the component, and a later settings response
// changes what it shows. Null before the first successful response.
const AntiSettingData* AntiAddictionSystem::HeldSettings() {
    auto* s = instance_.get();
    return (s != nullptr && s->settingData) ? &*s->settingData : nullptr;
}

void AntiAddictionSystem::SetCustomSaveFile(std::shared_ptr<VyrGame::AntiAddiction::AntiBaseSaveFile> saveFile) {
    AntiSaveSystem::SetCustomSaveFile(std::move(saveFile));
}

// Static events and the platform override outlive the component, so they are cleared one by one.
// The save file set through SetCustomSaveFile is not exchanged here.
void AntiAddictionSystem::Internal_Reset() {
    if (auto* s = instance_.get()) engine::DestroyNow(&s->sceneObject());
    instance_ = nullptr;
    OnPlayTimeChanged.Clear();
    OnTimeUIStateChanged.Clear();
    OnLoadDataFinishHandle.Clear();
    OnBusyStateChanged.Clear();
    platformOverride_.reset();
    AntiGUIControl::Internal_Reset();
}

void AntiAddictionSystem::OnCreate() {
    instance_ = this;
    engine::KeepAcrossLoads(&sceneObject());
}

void AntiAddictionSystem::OnDestroyed() {
    // The check keeps a component that is no longer the current one from clearing its successor.
    if (instance_.get() == this) instance_ = nullptr;
}

// ---- start-up

void AntiAddictionSystem::InitSystem(engine::Transform* parent, const std::string& userId, std::optional<AntiData> data) {
    engine::Log::Info("Init AntiAddictionSystem");
    // A repeated call logs the error but still goes on to the settings request, so it also serves
    // as a retry; canvas and antiData stay as they were.
    if (hasInit) {
        engine::Log::Error("已经初始化过了");
    } else {
        AntiSetting* setting = AntiSetting::Instance();
        if (setting == nullptr || setting->projectName.empty()) {
            engine::Log::Error("请填写项目名称AntiSetting.projectName(需要先在公司后台注册)");
            // Returns before hasInit is set, so a later call with the project name filled in runs
            // the full set-up.
            return;
        }
        // Given data replaces everything, and the userId argument then has no effect.
        if (data) {
            antiData = *data;
        } else {
            antiData = AntiData{};
            antiData.userId = userId;
        }
        // Comes after antiData is filled, because the scaler reads its size and orientation from
        // it.
        BuildCanvas(parent);
        hasInit = true;
    }
    // Stops a request still under way, so an older response cannot overwrite the newer one.
    if (settingRoutine_.running()) StopRoutine(settingRoutine_);
    settingRoutine_ = StartRoutine(SettingRequest());
}

void AntiAddictionSystem::BuildCanvas(engine::Transform* parent) {
    auto templ = engine::Resources::Load<engine::Template>(std::string(kAntiResourceRoot) + "AntiCanvas");
    if (!templ) {
        engine::Log::Error(std::string("未找到预制:") + kAntiResourceRoot + "AntiCanvas");
        return;
    }
    engine::SceneObject* object = engine::Instantiate(templ, parent);
    if (object == nullptr) return;
    // A canvas with a parent shares its parent's lifetime; without one it has to be kept across
    // scene loads itself.
    if (parent == nullptr) engine::KeepAcrossLoads(object);
    antiCanvas = object->GetComponent<AntiCanvas>();
    if (auto* scaler = object->GetComponent<engine::CanvasScaler>()) {
        scaler->SetReferenceResolution({antiData.devWidth, antiData.devHeight});
        const float w = static_cast<float>(engine::Screen::width());
        const float h = static_cast<float>(engine::Screen::height());
        const float longer = std::max(w, h), shorter = std::max(1.0f, std::min(w, h));
        const float aspect = longer / shorter;
        // In landscape, 1920x1080 has aspect 1.78 and gives 0, while 2400x1080 has 2.22 and gives
        // 1; portrait swaps the two. The shorter side is at least 1, so a zero-sized screen cannot
        // divide by zero.
        scaler->SetMatchWidthOrHeight(antiData.isLandscape ? (aspect <= 1.86f ? 0.0f : 1.0f) : (aspect <= 1.86f ? 1.0f : 0.0f));
    }
    if (antiCanvas) {
        AntiGUIControl::Internal_Init(antiCanvas->windowLayer.get());
        RegisterAntiWindows();
        RegisterAntiInfoWindows();
        // IsBusy depends on the current window's name, so listeners are told to read it again
        // whenever the window changes.
        AntiGUIControl::On_WindowChangeHandle.push_back([] { OnBusyStateChanged.Raise(); });
    }
}

engine::Transform* AntiAddictionSystem::AntiUILayer() const {
    return antiCanvas ? antiCanvas->topLayer.get() : nullptr;
}

engine::Routine AntiAddictionSystem::SettingRequest() {
    AntiSetting* setting = AntiSetting::Instance();
    const std::string body = AntiSettingRequestJson(setting ? setting->projectName : std::string());
    const std::string url = setting ? setting->isAntiDataUrl : std::string();
    engine::Log::Info(body);
    engine::HttpRequest request = engine::HttpRequest::Post(url, body, "application/json");
    engine::WebRequest web = AntiWeb::Send(std::move(request), "isAntiDataUrl");
    // An invalid request was never sent and has no completion to wait for; it goes straight to the
    // failure branch.
    if (web.valid()) {
        auto done = engine::WaitUntil([web] { return web.done(); });
        co_await done;
    }
    if (!web.valid() || !web.succeeded()) {
        engine::Log::Error("isAntiDataUrl:" + url);
        engine::Log::Error(web.valid() ? web.error() : std::string("the address was refused"));
        InitSettingDataFail();
    } else {
        InitSettingData(web.text());
    }
    // Raised after failure as well as success, so listeners must look at HeldSettings to learn
    // whether rules are there.
    OnLoadDataFinishHandle.Raise();
}

void AntiAddictionSystem::InitSettingData(const std::string& text) {
    std::string error;
    auto parsed = ParseAntiSettingResponse(text, &error);
    if (!parsed) {
        AntiSetting* setting = AntiSetting::Instance();
        engine::Log::Error("isAntiDataUrl:" + (setting ? setting->isAntiDataUrl : std::string()));
        engine::Log::Error(error);
        InitSettingDataFail();
        return;
    }
    // Assigned only after a successful parse: a bad response opens the warning but leaves settings
    // from an earlier one in force.
    settingData = std::move(*parsed);
}

void AntiAddictionSystem::InitSettingDataFail() { AddictionWarningWindow::Open(WarningType::failAnitSettingData); }

// ---- start check

void AntiAddictionSystem::StartSystem() {
    engine::Log::Info("Start AntiAddictionSystem");
    // The delayed call finds its method by this text, which has to match a name registered in
    // ENGINE_REFLECT at the end.
    CallLater("StartDelayCheck", 1.0f);
}

void AntiAddictionSystem::StartDelayCheck() { StartRoutine(StartCheck()); }

engine::Routine AntiAddictionSystem::StartCheck() {
    // An unregistered player is not an adult either, so this branch covers them too.
    if (!IsAdult()) {
        const std::string url = AntiSetting::isHolidayUrl();
        engine::HttpRequest request = engine::HttpRequest::Get(url);
            // Without settings the request stays empty, so the code skips the wait and ends at the
            // failHolidayData warning.
            engine::WebRequest web = settingData ? AntiWeb::Send(std::move(request), "isHolidayUrl") : engine::WebRequest{};
        if (web.valid()) {
            auto done = engine::WaitUntil([web] { return web.done(); });
            co_await done;
        }
        std::optional<HolidayData> holiday;
        std::string error;
        if (web.valid() && web.succeeded()) {
            holiday = ParseHolidayData(web.text(), &error);
        } else {
            error = web.valid() ? web.error() : std::string("no holiday address");
        }
        if (!holiday) {
            engine::Log::Error("isHolidayUrl:" + url + " " + error);
            AddictionWarningWindow::Open(WarningType::failHolidayData);
        } else {
            engine::Log::Info("holidayMode:" + std::to_string(holiday->result));
            CheckTimeLimit(holiday->result);
            CheckPayDate();
        }
    }
    // Outside the adult branch, so adults are asked for consent as well, once the holiday request
    // is finished.
    if (AntiSetting::showPrivacy() && !AntiSaveDB::HasAgreePrivacy()) AddictionPrivacyWindow::Open();
}

engine::Routine AntiAddictionSystem::RequestHoliday() {
    engine::Log::Info("开始请求节假日信息");
    const std::string url = AntiSetting::isHolidayUrl();
    engine::WebRequest web = AntiWeb::Send(engine::HttpRequest::Get(url), "isHolidayUrl");
    if (web.valid()) {
        auto done = engine::WaitUntil([web] { return web.done(); });
        co_await done;
    }
    if (web.valid() && web.succeeded()) {
        const std::string text = web.text();
        // Anything but exactly "0" counts as a holiday. After a failed request isHoliday keeps its
        // previous value, and the checks below run in both cases.
        isHoliday = text != "0";
        engine::Log::Info(std::string("今天是否是节假日：") + (isHoliday ? "True" : "False") + "=====" + text);
    } else {
        engine::Log::Error("isHolidayUrl:" + url + " " + (web.valid() ? web.error() : std::string("not sent")));
    }
    CheckTimeEnd();
    if (IsTimeLimit()) AntiTimeUI::Create(AntiUILayer());
}

// Returns the first setting found in list order for this mode and today's weekday. A rule that
// matches the mode but holds nothing for today does not end the search: with a weekly rule for
// days 5 and 6 followed by a daily rule, day 3 gets the daily one.
std::optional<AntiTimeLimitSetting> AntiAddictionSystem::GetTimeLimitData(const AntiTimeLimitData& data, int holidayMode) {
    const int weekday = engine::LocalClock::Now().dayOfWeek;
    for (const auto& rule : data.settings) {
        bool applies = false;
        for (int m : rule.limitMode) applies = applies || m == holidayMode;
        if (!applies) continue;
        if (rule.limitCondition == 0) {
            if (rule.dayLimitData && rule.dayLimitData->setting) return rule.dayLimitData->setting;
        } else if (rule.limitCondition == 1 && rule.weekLimitData) {
            for (const auto& entry : rule.weekLimitData->weekDataList) {
                bool today = false;
                for (int d : entry.week) today = today || d == weekday;
                if (today) {
                    if (entry.setting) return entry.setting;
                    // The first entry naming today settles this weekly rule even when it has no
                    // setting; the search goes on with the next rule.
                    break;
                }
            }
        }
    }
    return std::nullopt;
}

void AntiAddictionSystem::CheckTimeLimit(int holidayMode) {
    // Also overwritten with nothing when no rule fits, so a rule from an earlier day cannot
    // linger.
    timeLimitData = settingData ? GetTimeLimitData(settingData->generalSettingData.timeLimitSetting, holidayMode)
                                : std::nullopt;
    if (IsRegistered()) {
        CheckTimeLimitState();
    } else {
        AddictionWarningWindow::Open(WarningType::warning);
    }
}

void AntiAddictionSystem::InvokeCheckTimeLimitState(float seconds) { CallLater("CheckTimeLimitState", seconds); }

void AntiAddictionSystem::CheckTimeLimitState() {
    // Having no rule is reported here, whereas CheckTimeEnd and CheckTimeLimitQuantum take it as
    // no limit.
    if (!timeLimitData) {
        AddictionWarningWindow::Open(WarningType::noData);
        return;
    }
    if (IsTimeLimit()) AntiTimeUI::Create(AntiUILayer());
    CheckTimeEnd();
    CheckTimeLimitQuantum();
}

void AntiAddictionSystem::CheckRegister() {
    // Guests count as registered but are still offered the window, so that they can register
    // properly.
    if (IsAdult() || (IsRegistered() && !IsGuest())) return;
    AddictionRegisterWindow::Open();
}

void AntiAddictionSystem::DayCheck() {
    const std::string today = AntiUtil::DateText(engine::LocalClock::Now());
    const std::string stored = AntiSaveDB::PlayDay();
    // Any difference counts as a new day, including a clock set back. Only the registered player's
    // seconds restart; a guest's total carries over from day to day.
    if (stored.empty() || stored != today) {
        AntiSaveDB::SetPlayDay(today);
        AntiSaveDB::SetPlaySeconds(0);
        AntiSaveSystem::Save();
        engine::Log::Info("保存游玩天数：" + today);
    }
}

void AntiAddictionSystem::CheckTimeEnd() {
    if (!timeLimitData || !timeLimitData->isLimitAccumulative) return;
    // Must come before the remaining time is read, or yesterday's seconds would end today's play.
    DayCheck();
    if (IsTimeLimit() && RemainSeconds() == 0 && !AddictionRegisterWindow::IsOpen() &&
        AddictionWarningWindow::Open(WarningType::timeEnd)) {
        // Set only if the window really opened, so a refused one is tried again at the next check.
        // Once set, it stops the counting in OnUpdate.
        isTimeEnd = true;
    }
}

// True tells that the player is outside the permitted period, whether or not the window opened.
// Guests never get here, since IsInLimitTime is false for them.
bool AntiAddictionSystem::CheckTimeLimitQuantum() {
    if (timeLimitData && timeLimitData->isLimitTimePeriod && !IsAdult() && IsInLimitTime() &&
        !AddictionRegisterWindow::IsOpen()) {
        AddictionWarningWindow::Open(WarningType::limitTime);
        return true;
    }
    return false;
}

// ---- the clock

void AntiAddictionSystem::OnUpdate() {
    if (!timeLimitData || !IsTimeLimit() || isTimeEnd || !IsRegistered()) return;
    const double now = engine::Time::time();
    // The first counted frame only sets the starting point, so time before it is not charged.
    if (lastTime <= 0.0) lastTime = now;
    const double elapsed = now - lastTime;
    // Counts in steps of more than 15 seconds to avoid a save on every frame. With lastTime 100.0,
    // a frame at 115.3 adds 15 and becomes the new starting point.
    if (elapsed <= 15.0) return;
    lastTime = now;
    // Before the addition, so a step that crosses midnight is charged to the new day; the other
    // way round the reset would erase it.
    DayCheck();
    SetPlayedSeconds(PlayedSeconds() + static_cast<int>(elapsed));
    AntiSaveSystem::Save();
    OnPlayTimeChanged.Raise();
    CheckTimeEnd();
    CheckTimeLimitQuantum();
    CheckPayDate();
}

// ---- payments

void AntiAddictionSystem::CheckPayDate() {
    if (IsAdult()) return;
    const engine::LocalDateTime now = engine::LocalClock::Now();
    // The old date is read before the branches overwrite it, because the week comparison below
    // still needs it.
    const int oldYear = AntiSaveDB::PayYear(), oldMonth = AntiSaveDB::PayMonth(), oldDay = AntiSaveDB::PayDay();
    // A larger period restarts the smaller ones: from 2025-03-04 to 2026-03-04 month and day look
    // unchanged, yet their totals must go. The permanent total is never restarted here.
    if (now.year != oldYear) {
        AntiSaveDB::SetPayYear(now.year);
        AntiSaveDB::SetPayAmount_Year(0);
        AntiSaveDB::SetPayMonth(now.month);
        AntiSaveDB::SetPayAmount_Month(0);
        AntiSaveDB::SetPayDay(now.day);
        AntiSaveDB::SetPayAmount_Day(0);
    } else if (now.month != oldMonth) {
        AntiSaveDB::SetPayMonth(now.month);
        AntiSaveDB::SetPayAmount_Month(0);
        AntiSaveDB::SetPayDay(now.day);
        AntiSaveDB::SetPayAmount_Day(0);
    } else if (now.day != oldDay) {
        AntiSaveDB::SetPayDay(now.day);
        AntiSaveDB::SetPayAmount_Day(0);
    }
    // Weeks begin on Monday: a check in another week than the last one
    // starts the week total again.
    const std::int64_t today = DayNumber(now.year, now.month, now.day);
    // A store without a date holds zeros, which cannot be turned into a day number; the week then
    // simply restarts.
    const bool lastValid = engine::LocalClock::IsValidDate(oldYear, oldMonth, oldDay);
    // Independent of the branches above: from 2025-12-31 to 2026-01-01 the year, month and day
    // totals restart, but both dates belong to Monday 2025-12-29, so the week total stays.
    if (!lastValid || MondayOf(DayNumber(oldYear, oldMonth, oldDay)) != MondayOf(today)) {
        AntiSaveDB::SetPayAmount_Week(0);
    }
    AntiSaveDB::SetPayWeek(now.dayOfWeek);
    AntiSaveSystem::Save();
}

const AntiPayRange* AntiAddictionSystem::GetLimitPaySetting(int age) const {
    if (!settingData) return nullptr;
    for (const auto& range : settingData->generalSettingData.paySetting.limitSettings)
        if (range.minAge <= age && age < range.maxAge) return &range;
    return nullptr;
}

// -1 means no limit applies, because the age range or the entry for this kind is absent. A limit
// of 0 is a real one and blocks any positive payment.
std::int64_t AntiAddictionSystem::GetLimitPayAmount(int age, PayLimitType kind) const {
    const AntiPayRange* range = GetLimitPaySetting(age);
    if (range == nullptr) return -1;
    const AntiPayData* data = range->payDatas.GetData(AntiSetting::GetPayLimitType(kind));
    return data ? data->limitValue : -1;
}

std::int64_t AntiAddictionSystem::CurrentLimitPayAmount(PayLimitType kind) const {
    if (IsAdult()) return -1;
    return GetLimitPayAmount(CurrentAge(), kind);
}

std::int64_t AntiAddictionSystem::PayAmount(PayLimitType kind) const {
    switch (kind) {
        case PayLimitType::Day: return AntiSaveDB::PayAmount_Day();
        case PayLimitType::Week: return AntiSaveDB::PayAmount_Week();
        case PayLimitType::Month: return AntiSaveDB::PayAmount_Month();
        case PayLimitType::Year: return AntiSaveDB::PayAmount_Year();
        case PayLimitType::Permanent: return AntiSaveDB::PayAmount_Permanent();
        default: return -1;
    }
}

std::int64_t AntiAddictionSystem::RemainPayAmount(PayLimitType kind) const {
    const std::int64_t limit = CurrentLimitPayAmount(kind);
    // Keeps "no limit" (-1) apart from "nothing left" (0). A limit of 20000 with 15000 paid leaves
    // 5000; with 25000 paid it leaves 0, not a negative number.
    if (limit < 0) return -1;
    return std::max<std::int64_t>(0, limit - PayAmount(kind));
}

bool AntiAddictionSystem::CheckPayAvailable(std::int64_t amount) {
    if (amount < 0) {
        engine::Log::Error("充值金额不能为负数：" + engine::json::IntToText(amount));
        return false;
    }
    // The order of these tests matters: before InitSystem payments are not limited, guests are
    // refused before age is considered, and adults pass before any total is read.
    if (!hasInit) return true;
    if (IsGuest()) return false;
    if (IsAdult()) return true;
    if (!IsRegistered()) return false;
    // Restarts expired totals first, so last month's payments do not count against this month.
    CheckPayDate();
    struct Kind {
        PayLimitType kind;
        WarningType warning;
    };
    static constexpr Kind kKinds[] = {{PayLimitType::Once, WarningType::limitPayOnce},
                                      {PayLimitType::Day, WarningType::limitPayDay},
                                      {PayLimitType::Week, WarningType::limitPayWeek},
                                      {PayLimitType::Month, WarningType::limitPayMonth},
                                      {PayLimitType::Year, WarningType::limitPayYear},
                                      {PayLimitType::Permanent, WarningType::limitPayPermanent}};
    // The first limit exceeded, in table order, opens its window and ends the check, so the player
    // sees one warning. Nothing is recorded here.
    for (const auto& k : kKinds) {
        const std::int64_t limit = CurrentLimitPayAmount(k.kind);
        if (limit < 0) continue;
        // A single payment is judged on its amount alone; PayAmount has no total for this kind and
        // would give -1.
        const std::int64_t total = k.kind == PayLimitType::Once ? 0 : PayAmount(k.kind);
        // Reaching the limit exactly is allowed: with limit 5000 and 4000 paid, 1000 passes and
        // 1001 is refused.
        if (limit < amount + total) {
            AddictionWarningWindow::Open(k.warning);
            return false;
        }
    }
    return true;
}

// Changes the stored totals without saving, and expects CheckPayDate to have run; RecordPayAmount
// does both.
void AntiAddictionSystem::AddPayAmount(std::int64_t amount) {
    AntiSaveDB::SetPayAmount_Day(AntiSaveDB::PayAmount_Day() + amount);
    AntiSaveDB::SetPayAmount_Week(AntiSaveDB::PayAmount_Week() + amount);
    AntiSaveDB::SetPayAmount_Month(AntiSaveDB::PayAmount_Month() + amount);
    AntiSaveDB::SetPayAmount_Year(AntiSaveDB::PayAmount_Year() + amount);
    AntiSaveDB::SetPayAmount_Permanent(AntiSaveDB::PayAmount_Permanent() + amount);
}

void AntiAddictionSystem::RecordPayAmount(std::int64_t amount) {
    if (amount < 0) {
        engine::Log::Error("充值金额不能为负数：" + engine::json::IntToText(amount));
        return;
    }
    // Adults have no limits, so their payments are not totalled. The limits are not tested again
    // here; that is CheckPayAvailable's part.
    if (IsAdult()) return;
    // Must precede the addition, or the restart of a new day or month would wipe the amount just
    // added.
    CheckPayDate();
    AddPayAmount(amount);
    AntiSaveSystem::Save();
    engine::Log::Info("当日充值金额：" + engine::json::IntToText(AntiSaveDB::PayAmount_Day()));
    engine::Log::Info("当周充值金额：" + engine::json::IntToText(AntiSaveDB::PayAmount_Week()));
    engine::Log::Info("当月充值金额：" + engine::json::IntToText(AntiSaveDB::PayAmount_Month()));
    engine::Log::Info("当年充值金额：" + engine::json::IntToText(AntiSaveDB::PayAmount_Year()));
    engine::Log::Info("永久充值金额：" + engine::json::IntToText(AntiSaveDB::PayAmount_Permanent()));
}

// ---- registration and clearing

void AntiAddictionSystem::Internal_RegisterSuccess(const std::string& idCard) {
    // Of the ID number only the birthday is kept by this method.
    const std::string birthday = AntiUtil::GetBrithdayFromIdCard(idCard);
    AntiSaveDB::SetIsGuest(false);
    // Stored before the IsAdult calls below, which read it back to work out the age.
    AntiSaveDB::SetBirthDay(birthday);
    AntiSaveSystem::Save();
    engine::Log::Info(std::string("实名认证成功,是否成年：") + (IsAdult() ? "True" : "False"));
    if (!IsAdult()) AddictionWarningWindow::Open(WarningType::underAgeWarning);
    AntiMessageBoard::ShowMessage(AntiSetting::registerSuccessText(), AntiMessageBoard::MessageBoardType::Normal);
    OnTimeUIStateChanged.Raise();
}

void AntiAddictionSystem::ShowPrivacy() { AddictionPrivacyWindow::Open(); }

void AntiAddictionSystem::CleanRegisterInfo() {
    // The guest flag stays, so a guest still counts as registered after this.
    AntiSaveDB::SetBirthDay("");
    AntiSaveSystem::Save();
}

void AntiAddictionSystem::CleanPayInfo() {
    // The stored date is left alone, so later payments on the same day build on these zeros.
    AntiSaveDB::SetPayAmount_Day(0);
    AntiSaveDB::SetPayAmount_Week(0);
    AntiSaveDB::SetPayAmount_Month(0);
    AntiSaveDB::SetPayAmount_Year(0);
    AntiSaveDB::SetPayAmount_Permanent(0);
    AntiSaveSystem::Save();
}

void AntiAddictionSystem::CleanAllInfo() {
    // Does not save by itself; the save in CleanRegisterInfo writes these changes too.
    AntiSaveDB::CleanPlayInfo();
    CleanRegisterInfo();
    CleanPayInfo();
}

// ---- derived values

bool AntiAddictionSystem::IsGuest() const { return AntiSaveDB::IsGuest(); }

bool AntiAddictionSystem::IsRegistered() const { return AntiSaveDB::IsGuest() || !AntiSaveDB::BirthDay().empty(); }

int AntiAddictionSystem::CurrentAge() const {
    if (!IsRegistered()) return -1;
    // A guest without a birthday is registered but has no readable date, so the age is -1, as for
    // an unregistered player.
    auto age = AntiUtil::GetAge(AntiSaveDB::BirthDay());
    return age ? *age : -1;
}

// An unknown age of -1 falls below the bound, so such a player is treated as a minor.
bool AntiAddictionSystem::IsAdult() const { return IsRegistered() && CurrentAge() > 17; }

int AntiAddictionSystem::PlayedSeconds() const {
    // Guest time and registered time are separate counters, so clearing the guest flag switches to
    // the other one.
    return IsGuest() ? AntiSaveDB::GuestPlaySeconds() : AntiSaveDB::PlaySeconds();
}

void AntiAddictionSystem::SetPlayedSeconds(int seconds) {
    if (IsGuest()) {
        AntiSaveDB::SetGuestPlaySeconds(seconds);
    } else {
        AntiSaveDB::SetPlaySeconds(seconds);
    }
}

// 0 also stands for an adult or a rule without an accumulated limit, so it does not by itself mean
// that time is up; CheckTimeEnd tests the rule first.
int AntiAddictionSystem::AllowPlaySeconds() const {
    if (IsAdult()) return 0;
    return (timeLimitData && timeLimitData->isLimitAccumulative) ? timeLimitData->limitAccumulativeValue : 0;
}

// 5400 seconds allowed and 5410 played gives 0, not -10, which the comparison with 0 in
// CheckTimeEnd relies on.
int AntiAddictionSystem::RemainSeconds() const { return std::max(0, AllowPlaySeconds() - PlayedSeconds()); }

bool AntiAddictionSystem::IsInLimitTime() const {
    if (IsGuest() || !timeLimitData) return false;
    const engine::LocalDateTime now = engine::LocalClock::Now();
    const int seconds = now.hour * 3600 + now.minute * 60 + now.second;
    // True outside the permitted period, both ends of which are still allowed: with 08:00 to
    // 22:00, that is 28800 to 79200, 22:00:00 passes and 22:00:01 is limited.
    return seconds < timeLimitData->startTime.SecondsOfDay() || seconds > timeLimitData->endTime.SecondsOfDay();
}

bool AntiAddictionSystem::IsCanShowTimeUI() const {
    return IsRegistered() && !IsAdult() && timeLimitData && timeLimitData->isLimitAccumulative;
}

bool AntiAddictionSystem::IsBusy() {
    // Goes through Instance(), so merely asking can create the system when a world exists.
    AntiAddictionSystem* system = Instance();
    return system != nullptr && system->hasInit && !AntiGUIControl::CurrentWindowName().empty();
}

bool AntiAddictionSystem::IsPlatformEnable() {
    if (platformOverride_) return *platformOverride_;
    return engine::Application::IsMobile() || engine::Application::IsDesktop();
}

bool AntiAddictionSystem::IsLanguageEnable() {
    const auto language = engine::SystemInfo::Language();
    return language == engine::SystemLanguage::Chinese || language == engine::SystemLanguage::ChineseSimplified;
}

bool AntiAddictionSystem::IsFullDisplay() {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    const float shorter = std::min(w, h);
    // Same 1.86 bound as the canvas scaling: 2400x1080 gives 2.22 and is true, 1920x1080 gives
    // 1.78 and is false. A screen without size is false and is never divided by.
    return shorter > 0 && std::max(w, h) / shorter > 1.86f;
}

// CallLater looks methods up by these names, so a renamed method needs its text changed both here
// and at the call.
ENGINE_REFLECT(AntiAddictionSystem, "AntiAddictionSystem") {
    t.Method("StartDelayCheck", &AntiAddictionSystem::StartDelayCheck);
    t.Method("CheckTimeLimitState", &AntiAddictionSystem::CheckTimeLimitState);
}
