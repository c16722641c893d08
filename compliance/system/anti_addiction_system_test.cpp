/*
 * Drives the anti-addiction system through a local server, a settable clock and stepped frames,
 * then checks the stored play time and payments, the warning on screen, the log and the quit
 * request. Most tests write save values and a date first, bring the system up with InitSystem and
 * StartSystem, and step until a window or a rule appears. The save data, the fixed clock, the
 * event lists and the quit flag are shared static state. Tests that start the system more than
 * once therefore reset it between rounds, and set clock, faults and birthday before the start that
 * reads them.
 */
#include "compliance/system/anti_addiction_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "compliance/storage/anti_save_system.h"
#include "compliance/testing/compliance_fixture.h"
#include "compliance/ui/addiction_windows.h"
#include "engine/core/scene_object.h"
#include "engine/log/log_capture.h"
#include "engine/platform/application.h"
#include "engine/ui/mesh_text.h"

namespace compliance_testing {
namespace {

using engine::LogLevel;

// Null when no such window exists or it has another type. Callers use the result unchecked, so a
// warning must have been opened first; being hidden again is no obstacle, as PaymentLimits shows.
AddictionWarningWindow* Warning() {
    return dynamic_cast<AddictionWarningWindow*>(AntiGUIControl::GetWindow(AddictionWarningWindow::WINDOW_NAME));
}

bool WarningShown() { return AntiGUIControl::IsWindowShow(AddictionWarningWindow::WINDOW_NAME); }

// Gives an empty string when the window or its label is absent, so a text comparison fails with a
// readable message instead of crashing.
std::string WarningText() {
    auto* w = Warning();
    return (w && w->contentText) ? w->contentText->text() : std::string();
}

class AntiAddictionSystemTest : public ComplianceTest {
  protected:
    // A registered player born on the given date, the system started and
    // today's rule chosen.
    AntiAddictionSystem* StartRegistered(const std::string& birthday) {
        // The birthday and the consent are stored before the start because the start-up run
        // decides from them which rule and windows apply.
        AntiSaveDB::SetBirthDay(birthday);
        AntiSaveDB::SetHasAgreePrivacy(true);
        AntiAddictionSystem* system = InitSystem();
        system->StartSystem();
        // Either outcome ends the wait, because a day without a rule produces only a warning. The
        // check is an EXPECT since ASSERT cannot be used in a function that returns a value;
        // callers needing a rule assert it themselves.
        EXPECT_TRUE(RunUntil([&] { return system->TimeLimitData().has_value() || WarningShown(); }));
        return system;
    }
};

TEST_F(AntiAddictionSystemTest, FailedSettingsRequestWarnsAndClosingQuits) {
    struct Case {
        const char* name;
        Fault fault;
        bool refused;
    };
    const Case cases[] = {{"500", Fault::Status500, false},
                          {"malformed", Fault::Malformed, false},
                          {"silent", Fault::Silent, false},
                          {"empty", Fault::Empty, false},
                          {"refused", Fault::None, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the previous row's listener, which holds a reference to that row's own counter,
        // and lets this row begin without a system or a window.
        AntiAddictionSystem::Internal_Reset();
        // The row before ended with a quit request; without this reset the check that nothing has
        // quit before the click would fail from the second row on.
        engine::Application::ResetForTests();
        services_.SetFault("/tarvel/projectAntiAddictionSetting", c.fault, 4000);
        auto setting = services_.Setting();
        // Here the server itself answers normally, but the address points to a port that refuses
        // connections, so the failure comes from connecting and not from a reply.
        if (c.refused) {
            setting->isAntiDataUrl = "https://127.0.0.1:" + std::to_string(engine::LoopbackServer::RefusedPort()) + "/x";
        }
        AntiSetting::SetInstanceForTests(setting);
        engine::LogCapture log;
        int finished = 0;
        AntiAddictionSystem::OnLoadDataFinishHandle.Add([&] { ++finished; });
        AntiAddictionSystem* system = AntiAddictionSystem::Instance();
        system->InitSystem(nullptr, "u");
        ASSERT_TRUE(RunUntil([] { return WarningShown(); }));
        // The load-finished event fires on failure too, and exactly once, so a listener cannot
        // take it as proof that settings are held.
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(WarningText(), "获取防沉迷信息失败,请检查网络连接");
        EXPECT_TRUE(log.Has(LogLevel::Error, "isAntiDataUrl:" + setting->isAntiDataUrl));
        EXPECT_EQ(AntiAddictionSystem::HeldSettings(), nullptr);
        // Showing the warning does not end the game; the quit request comes only with the click
        // that closes it.
        EXPECT_FALSE(engine::Application::QuitRequested());
        Warning()->ClickClose();
        EXPECT_TRUE(log.Has(LogLevel::Info, "关闭游戏"));
        EXPECT_TRUE(engine::Application::QuitRequested());
        services_.SetFault("/tarvel/projectAntiAddictionSetting", Fault::None);
    }
}

TEST_F(AntiAddictionSystemTest, SettingsRequestBodyAndHeaders) {
    InitSystem();
    auto requests = services_.server().RequestsTo("/tarvel/projectAntiAddictionSetting");
    // Must stop the test on a mismatch, because the lines below index the first request.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].body, R"({"projectName":"PRISMHOLLOW"})");
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/json");
    // These values come from the settings reply and are read with no further stepping, so the
    // fixture's InitSystem has to have taken the reply in before it returns.
    EXPECT_EQ(AntiSetting::aboveAge(), AgeTipType::Twelve);
    EXPECT_EQ(AntiSetting::warningText(), "未实名：每日1小时/充值限制");
    EXPECT_EQ(AntiSetting::timeEndText(), "今日时间已用完1");
}

TEST_F(AntiAddictionSystemTest, EmptyProjectNameLogsAndSendsNothing) {
    AntiSetting::SetInstanceForTests(services_.Setting(""));
    engine::LogCapture log;
    AntiAddictionSystem* system = AntiAddictionSystem::Instance();
    system->InitSystem(nullptr, "u");
    // Thirty frames give a wrongly sent request time to reach the server before the count is
    // taken.
    Step(30);
    EXPECT_TRUE(log.Has(LogLevel::Error, "请填写项目名称AntiSetting.projectName(需要先在公司后台注册)"));
    EXPECT_FALSE(system->HasInit());
    EXPECT_EQ(services_.server().RequestCount(), 0u);
}

// A repeated InitSystem logs an error but still sends the settings request again; just the
// building of the canvas is skipped.
TEST_F(AntiAddictionSystemTest, SecondInitKeepsOneCanvasAndFetchesAgain) {
    AntiAddictionSystem* system = InitSystem();
    engine::LogCapture log;
    system->InitSystem(nullptr, "u");
    ASSERT_TRUE(RunUntil([&] { return services_.server().RequestsTo("/tarvel/projectAntiAddictionSetting").size() == 2; }));
    EXPECT_TRUE(log.Has(LogLevel::Error, "已经初始化过了"));
    int canvases = 0;
    // The canvas sits on a root object because InitSystem was given no parent, so looking through
    // the roots is enough to find a duplicate.
    for (auto* root : world().AllRootObjects()) canvases += root->GetComponent<AntiCanvas>() != nullptr;
    EXPECT_EQ(canvases, 1);
}

TEST_F(AntiAddictionSystemTest, PlayClockRisesByFifteenAndStopsAtTimeScaleZero) {
    AntiAddictionSystem* system = StartRegistered("2012-06-15");
    ASSERT_TRUE(system->TimeLimitData().has_value());
    // Later values are compared with this one, since start-up has already used some game time.
    const int start = AntiSaveDB::PlaySeconds();
    int changes = 0;
    AntiAddictionSystem::OnPlayTimeChanged.Add([&] { ++changes; });
    Step(60 * 40);  // 40 s of game time at 60 frames a second
    // 40 s hold two full steps of 15 s, which makes 30; the remaining 10 s are not stored until a
    // third step is complete. The event fires once per step, hence two changes.
    EXPECT_EQ(AntiSaveDB::PlaySeconds() - start, 30);
    EXPECT_EQ(changes, 2);
    world().clock().SetTimeScale(0.0);
    // With the clock running, 80 s in total would have reached at least 75. The unchanged 30 shows
    // that the count follows scaled game time and not frames or real time.
    Step(60 * 40);
    EXPECT_EQ(AntiSaveDB::PlaySeconds() - start, 30);
    EXPECT_EQ(AntiSaveDB::PlayDay(), "2026-03-04");
}

TEST_F(AntiAddictionSystemTest, NewDayRestartsThePlayTime) {
    // The stored date and today share the day number 5 and differ only in the month, so a
    // comparison of day numbers alone would keep the 1200 seconds.
    AntiSaveDB::SetPlayDay("2026-03-05");
    AntiSaveDB::SetPlaySeconds(1200);
    engine::LocalClock::SetFixedLocal(2026, 4, 5, 10, 0, 0);
    engine::LogCapture log;
    AntiAddictionSystem* system = StartRegistered("2012-06-15");
    ASSERT_TRUE(system->TimeLimitData().has_value());
    EXPECT_EQ(AntiSaveDB::PlayDay(), "2026-04-05");
    EXPECT_EQ(AntiSaveDB::PlaySeconds(), 0);
    EXPECT_TRUE(log.Has(LogLevel::Info, "保存游玩天数：2026-04-05"));
}

TEST_F(AntiAddictionSystemTest, AllowanceUsedUpWarnsAndStopsTheClock) {
    // The stored day must equal the current date, or the new-day check would set the seconds back
    // to 0 and the allowance would not run out.
    AntiSaveDB::SetPlayDay("2026-03-04");
    AntiSaveDB::SetPlaySeconds(3590);
    AntiAddictionSystem* system = StartRegistered("2012-06-15");
    ASSERT_TRUE(system->TimeLimitData().has_value());
    // 16 s cover one step: 3590 + 15 = 3605, which is past the hour. The remaining time then reads
    // 0 and not -5.
    Step(60 * 16);
    EXPECT_TRUE(system->IsTimeEnd());
    EXPECT_EQ(system->RemainSeconds(), 0);
    EXPECT_EQ(WarningText(), "今日时间已用完1");
    const int played = AntiSaveDB::PlaySeconds();
    // 20 s would be enough for another step, so an unchanged value shows that counting ends once
    // the time is used up.
    Step(60 * 20);
    EXPECT_EQ(AntiSaveDB::PlaySeconds(), played);
    Warning()->ClickClose();
    EXPECT_TRUE(engine::Application::QuitRequested());
}

// The closing time itself still counts as allowed: 22:00:00 is inside the hours and 22:00:01 is
// outside.
TEST_F(AntiAddictionSystemTest, CurfewEdge) {
    for (auto [second, outside] : std::vector<std::pair<int, bool>>{{0, false}, {1, true}}) {
        SCOPED_TRACE(second);
        AntiAddictionSystem::Internal_Reset();
        // The fixed clock must be set before the start, since the hours are checked during it, and
        // it stays on that second while frames are stepped.
        engine::LocalClock::SetFixedLocal(2026, 3, 4, 22, 0, second);
        AntiAddictionSystem* system = StartRegistered("2012-06-15");
        ASSERT_TRUE(system->TimeLimitData().has_value());
        EXPECT_EQ(system->IsInLimitTime(), outside);
        EXPECT_EQ(WarningShown(), outside);
        if (outside) {
            EXPECT_EQ(WarningText(), "当前时段不可游玩");
        }
    }
}

TEST_F(AntiAddictionSystemTest, RuleChoiceByHolidayModeAndWeekday) {
    AntiTimeLimitSetting weekend;
    weekend.isLimitAccumulative = true;
    weekend.limitAccumulativeValue = 10800;
    AntiTimeLimitSetting weekday = weekend;
    weekday.limitAccumulativeValue = 3600;
    AntiTimeLimitSetting plain = weekend;
    plain.limitAccumulativeValue = 5400;
    AntiTimeLimitData data;
    SingleTimeLimitData first;
    first.limitMode = {1};
    first.limitCondition = 1;
    // Weekdays are numbered from Sunday as 0, so Saturday is 6. Condition 1 goes with this weekday
    // table, condition 0 with the single daily rule below.
    first.weekLimitData = AntiTimeLimitData_WeekDatas{{{{1, 2, 3, 4, 5}, weekday}, {{0, 6}, weekend}}};
    SingleTimeLimitData second;
    // Mode 1 is listed in both entries on purpose, so the mode 1 rows also prove that the earlier
    // entry wins.
    second.limitMode = {0, 1};
    second.limitCondition = 0;
    second.dayLimitData = AntiTimeLimitData_DayData{plain};
    data.settings = {first, second};
    struct Case {
        int day;  // of March 2026: the 7th is a Saturday, the 4th a Wednesday
        int mode;
        int expected;  // -1: no rule
    };
    // Saturday in mode 1 finds weekday 6 in the first entry and gives 10800; Wednesday gives 3600.
    // Mode 0 is missing from the first entry, so the second gives 5400 whatever the weekday. Mode
    // 2 is in neither.
    for (const Case& c : {Case{7, 1, 10800}, Case{4, 1, 3600}, Case{7, 0, 5400}, Case{7, 2, -1}}) {
        engine::LocalClock::SetFixedLocal(2026, 3, c.day, 12, 0, 0);
        auto rule = AntiAddictionSystem::GetTimeLimitData(data, c.mode);
        EXPECT_EQ(rule ? rule->limitAccumulativeValue : -1, c.expected) << c.day << " mode " << c.mode;
    }
}

TEST_F(AntiAddictionSystemTest, NoRuleWarnsRegisteredMinorsAndAsksOthersToRegister) {
    services_.SetHolidayMode(7);  // no rule for this mode
    StartRegistered("2012-06-15");
    EXPECT_EQ(WarningText(), "今天不可游玩");
    Warning()->ClickClose();
    EXPECT_TRUE(engine::Application::QuitRequested());

    AntiAddictionSystem::Internal_Reset();
    engine::Application::ResetForTests();
    // The system reset does not cover the save data, so the birthday is emptied by hand to make
    // the player unregistered. The same missing rule then leads to registration instead of a quit.
    AntiSaveDB::SetBirthDay("");
    AntiAddictionSystem* system = InitSystem();
    system->StartSystem();
    ASSERT_TRUE(RunUntil([] { return WarningShown(); }));
    EXPECT_EQ(WarningText(), "未实名：每日1小时/充值限制");
    Warning()->ClickClose();
    EXPECT_FALSE(engine::Application::QuitRequested());
    EXPECT_TRUE(AddictionRegisterWindow::IsOpen());
}

// The once limit and the day limit are both inclusive: 16000 + 4000 = 20000 passes and 16000 +
// 4001 = 20001 is refused. Testing an amount adds nothing to the totals; RecordPayAmount does
// that.
TEST_F(AntiAddictionSystemTest, PaymentLimits) {
    AntiSaveDB::SetBirthDay("2012-06-15");
    AntiAddictionSystem* system = InitSystem();
    // Once 5000, day 20000 (the double's rules for ages 8 to 17).
    struct Case {
        std::int64_t dayTotal;
        std::int64_t amount;
        bool allowed;
        const char* warning;
    };
    const Case cases[] = {
        {0, 5000, true, nullptr},        // equal to the once limit passes
        {0, 6000, false, "充值限制"},    // once limit before the day limit
        {16000, 4000, true, nullptr},    // exactly the rest of the day
        {16000, 4001, false, "充值限制"},
        {0, -1, false, nullptr},         // negative amounts are refused
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        // An open warning blocks the next one and would also make the following row look as if it
        // had warned.
        AntiGUIControl::CloseAllWindows();
        // Has to come before the day total is written, because a change of date noticed afterwards
        // would clear that total.
        system->CheckPayDate();
        AntiSaveDB::SetPayAmount_Day(c.dayTotal);
        EXPECT_EQ(system->CheckPayAvailable(c.amount), c.allowed);
        EXPECT_EQ(WarningShown(), c.warning != nullptr);
        if (c.warning) {
            EXPECT_EQ(WarningText(), c.warning);
        }
    }
    // All windows were closed for the last row, which opened none, yet the window object still
    // exists and keeps the kind from the 4001 row.
    EXPECT_EQ(Warning()->CurrentType(), WarningType::limitPayDay);
    AntiGUIControl::CloseAllWindows();
    EXPECT_FALSE(engine::Application::QuitRequested());

    engine::LogCapture log;
    // Clears the 16000 or 0 left by the rows, so that the logged day figure is the recorded amount
    // alone. The longer periods were not touched by them.
    AntiSaveDB::SetPayAmount_Day(0);
    system->RecordPayAmount(2550);
    EXPECT_TRUE(log.Has(LogLevel::Info, "当日充值金额：2550"));
    EXPECT_TRUE(log.Has(LogLevel::Info, "当周充值金额：2550"));
    EXPECT_TRUE(log.Has(LogLevel::Info, "当月充值金额：2550"));
    EXPECT_TRUE(log.Has(LogLevel::Info, "当年充值金额：2550"));
    EXPECT_TRUE(log.Has(LogLevel::Info, "永久充值金额：2550"));
    EXPECT_EQ(system->RemainPayAmount(PayLimitType::Day), 20000 - 2550);
    // A negative amount is ignored, so it cannot lower a total and win back allowance.
    system->RecordPayAmount(-100);
    EXPECT_EQ(AntiSaveDB::PayAmount_Permanent(), 2550);

    // Guests and unregistered players are refused without a warning; adults pass.
    AntiSaveDB::SetIsGuest(true);
    // The guest flag outweighs the stored birthday: an amount of 1 is far below the limits of that
    // age and is still refused.
    EXPECT_FALSE(system->CheckPayAvailable(1));
    AntiSaveDB::SetIsGuest(false);
    AntiSaveDB::SetBirthDay("");
    EXPECT_FALSE(system->CheckPayAvailable(1));
    AntiSaveDB::SetBirthDay("1990-01-01");
    EXPECT_TRUE(system->CheckPayAvailable(1000000));
    EXPECT_FALSE(WarningShown());
}

// Day, week, month and year totals restart separately when their own period changes, while the
// permanent total only grows here.
TEST_F(AntiAddictionSystemTest, PaymentPeriodsRollOver) {
    AntiSaveDB::SetBirthDay("2012-06-15");
    AntiAddictionSystem* system = InitSystem();
    system->RecordPayAmount(1000);  // Wednesday 2026-03-04
    engine::LocalClock::SetFixedLocal(2026, 3, 8, 9, 0, 0);  // Sunday, same week
    system->RecordPayAmount(100);
    EXPECT_EQ(AntiSaveDB::PayAmount_Day(), 100);
    // A week runs from Monday to Sunday, so Sunday the 8th still adds to Wednesday's 1000, while
    // the day total has already restarted.
    EXPECT_EQ(AntiSaveDB::PayAmount_Week(), 1100);
    engine::LocalClock::SetFixedLocal(2026, 3, 9, 9, 0, 0);  // Monday: a new week
    system->RecordPayAmount(10);
    EXPECT_EQ(AntiSaveDB::PayAmount_Week(), 10);
    // The month has not changed, so it holds 1000 + 100 + 10 = 1110 although day and week began
    // anew.
    EXPECT_EQ(AntiSaveDB::PayAmount_Month(), 1110);
    EXPECT_EQ(AntiSaveDB::PayWeek(), 1);
    engine::LocalClock::SetFixedLocal(2027, 1, 2, 9, 0, 0);
    system->RecordPayAmount(1);
    EXPECT_EQ(AntiSaveDB::PayAmount_Year(), 1);
    EXPECT_EQ(AntiSaveDB::PayAmount_Month(), 1);
    EXPECT_EQ(AntiSaveDB::PayAmount_Day(), 1);
    // 1110 from March plus the 1 paid in the new year; the shorter totals hold just that 1.
    EXPECT_EQ(AntiSaveDB::PayAmount_Permanent(), 1111);
}

TEST_F(AntiAddictionSystemTest, RegisteredMinorIsStoredAndWarned) {
    AntiAddictionSystem* system = InitSystem();
    // Set beforehand so that the check below proves that registering clears the guest flag.
    AntiSaveDB::SetIsGuest(true);
    int uiChanges = 0;
    AntiAddictionSystem::OnTimeUIStateChanged.Add([&] { ++uiChanges; });
    engine::LogCapture log;
    system->Internal_RegisterSuccess(kMinorId);
    EXPECT_EQ(AntiSaveDB::BirthDay(), "2012-06-15");
    EXPECT_FALSE(AntiSaveDB::IsGuest());
    // 2026 minus 2012 is 14, but on 4 March the June birthday is still to come, so the age is 13.
    EXPECT_EQ(system->CurrentAge(), 13);
    EXPECT_TRUE(log.Has(LogLevel::Info, "实名认证成功,是否成年：False"));
    EXPECT_EQ(Warning()->CurrentType(), WarningType::underAgeWarning);
    EXPECT_EQ(WarningText(), "未成年：每日1小时");
    EXPECT_EQ(uiChanges, 1);
    // Closing it checks the time limits a second later (the first step
    // chooses no rule before a start check, so noData opens).
    Warning()->ClickClose();
    EXPECT_FALSE(WarningShown());
    // 50 frames at 60 a second are about 0.83 s, short of the one-second delay; the next 20 bring
    // it to about 1.17 s.
    Step(50);
    EXPECT_FALSE(WarningShown());
    Step(20);
    EXPECT_TRUE(WarningShown());
    EXPECT_EQ(Warning()->CurrentType(), WarningType::noData);
}

TEST_F(AntiAddictionSystemTest, SeventeenIsNotAdultUntilTheBirthday) {
    AntiAddictionSystem* system = InitSystem();
    AntiSaveDB::SetBirthDay("2008-03-05");
    EXPECT_FALSE(system->IsAdult());
    // Adulthood starts at midnight on the eighteenth birthday. The age is worked out from the
    // clock when asked for, so no restart is needed.
    engine::LocalClock::SetFixedLocal(2026, 3, 5, 0, 0, 0);
    EXPECT_TRUE(system->IsAdult());
    AntiSaveDB::SetBirthDay("garbage");
    EXPECT_FALSE(system->IsAdult());
    // An unreadable birthday gives age -1, which counts as not adult, so bad save data does not
    // lift the limits.
    EXPECT_EQ(system->CurrentAge(), -1);
}

TEST_F(AntiAddictionSystemTest, FailedHolidayRequestWarnsAndStillOffersThePrivacyTerms) {
    for (Fault fault : {Fault::Status500, Fault::Malformed}) {
        SCOPED_TRACE(static_cast<int>(fault));
        AntiAddictionSystem::Internal_Reset();
        engine::Application::ResetForTests();
        services_.SetFault("/holiday", fault);
        engine::LogCapture log;
        AntiAddictionSystem* system = InitSystem();
        system->StartSystem();
        // Waiting for the privacy window rather than the warning proves that start-up goes on
        // after the failed request; the warning is then still open beside it.
        ASSERT_TRUE(RunUntil([] { return AntiGUIControl::IsWindowShow(AddictionPrivacyWindow::WINDOW_NAME); }));
        EXPECT_EQ(WarningText(), "获取节假日信息失败,请检查网络连接");
        EXPECT_FALSE(system->TimeLimitData().has_value());
        EXPECT_TRUE(log.Contains("isHolidayUrl:"));
        AntiGUIControl::CloseWindow(AddictionPrivacyWindow::WINDOW_NAME);
        Warning()->ClickClose();
        EXPECT_TRUE(engine::Application::QuitRequested());
    }
}

TEST_F(AntiAddictionSystemTest, WarningsNeverStack) {
    InitSystem();
    EXPECT_TRUE(AddictionWarningWindow::Open(WarningType::warning));
    // The refused call must leave the first kind in place, because the kind decides what closing
    // does: `warning` leads to registration, whereas `timeEnd` requests a quit.
    EXPECT_FALSE(AddictionWarningWindow::Open(WarningType::timeEnd));
    Warning()->ClickClose();
    EXPECT_FALSE(engine::Application::QuitRequested());  // the shown kind is still `warning`
    EXPECT_TRUE(AddictionRegisterWindow::IsOpen());
}

TEST_F(AntiAddictionSystemTest, PlainHolidayQuerySetsTheFlagFromTheReplyText) {
    // One query after another: each row's reply, and the flag after it.
    struct Step {
        const char* reply;
        int status;
        bool expected;
        const char* line;  // null: the query failed
    };
    // The order matters: one failure follows a true flag and the other a false one, so a failure
    // that forced either value would be caught. The reply "2" shows that anything other than "0"
    // counts as a holiday.
    const Step steps[] = {
        {"0", 200, false, "今天是否是节假日：False=====0"},
        {"1", 200, true, "今天是否是节假日：True=====1"},
        // A failed query is neither a holiday nor a working day: the flag stays.
        {"", 500, true, nullptr},
        {"0", 200, false, "今天是否是节假日：False=====0"},
        {"", 500, false, nullptr},
        {"2", 200, true, "今天是否是节假日：True=====2"},
    };
    AntiSaveDB::SetBirthDay("2012-06-15");
    AntiAddictionSystem* system = InitSystem();
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.reply) + " " + std::to_string(step.status));
        // The row is captured by value because the server keeps the handler and runs it later,
        // when the request arrives.
        services_.server().On("GET", "/holiday", [step](const httplib::Request&, httplib::Response& res) {
            res.status = step.status;
            res.set_content(step.reply, "text/plain");
        });
        engine::LogCapture log;
        auto handle = system->StartRoutine(system->RequestHoliday());
        // Waits for the routine to end and not for a change of the flag, since a failed query
        // leaves nothing else to wait for.
        ASSERT_TRUE(RunUntil([&] { return !handle.running(); }));
        EXPECT_TRUE(log.Has(LogLevel::Info, "开始请求节假日信息"));
        EXPECT_EQ(system->IsHoliday(), step.expected);
        if (step.line != nullptr) {
            EXPECT_TRUE(log.Has(LogLevel::Info, step.line));
        } else {
            EXPECT_TRUE(log.Contains("isHolidayUrl:"));
            EXPECT_FALSE(log.Contains("今天是否是节假日"));
        }
    }
}

}  // namespace
}  // namespace compliance_testing
