/*
 * Runs the achievement service after a real login, with a three-row table and the settings store
 * behind it. Platform hooks and manager events are written to one list, hooks in lower case and
 * events in upper case, so a single comparison checks both what happened and in which order.
 * Progress is checked as the text in the store, which also shows rounding and missing keys. Tests
 * that need to see the hooks swap in a recording platform; the others keep the platform the login
 * installed.
 */
#include "framework_data/social/social_manager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/log_capture.h"
#include "framework_data/login/testing/login_fixture.h"
#include "framework_data/social/default_social_platform.h"
#include "framework_data/social/steam_helper.h"
#include "framework_data/social/steam_manager.h"

namespace VyrGame {
namespace {

using testing::LoginTest;
using Events = std::vector<std::string>;

// A platform that records its hooks and finishes its start when told to.
class RecordingPlatform : public BaseSocialPlatform {
  public:
    // Not owned, and may be null, in which case nothing is recorded; the list must outlive the
    // platform.
    Events* events = nullptr;
    // Makes the protected callback reachable, so a test decides when, and how often, the start is
    // reported.
    void FinishStart() { InitFinishCallBack(); }

  protected:
    void OnInitHandle() override { Record("init"); }
    void OnShowAchProgressImplement(const std::string& id, unsigned cur, unsigned max) override {
        Record("show:" + id + ":" + std::to_string(cur) + "/" + std::to_string(max));
    }
    void OnUnlockAchievementImplement(const std::string& id) override { Record("unlock:" + id); }
    void OnCleanAchievementImplement(const std::string& id) override { Record("clean:" + id); }

  private:
    void Record(const std::string& what) {
        if (events) events->push_back(what);
    }
};

// Logs in for each test and listens to all three events of the manager.
class SocialManagerTest : public LoginTest {
  protected:
    void SetUp() override {
        LoginTest::SetUp();
        // The row order a1, a2, a3 is what the reset and resend tests expect to see again.
        WriteContent("Config/achievement.csv",
                     "id,title,lockDesc,unlockDesc,type\n"
                     "a1,t1,l1,u1,1\n"
                     "a2,t2,l2,u2,2\n"
                     "a3,t3,l3,u3,1\n");
        ASSERT_TRUE(Login());
        social_ = Visitor::Social();
        ASSERT_NE(social_, nullptr);
        social_->On_AchievementUnlockHandle.Add(engine::Delegate<std::string>(
            [this](const std::string& id) { events_.push_back("UNLOCKED:" + id); }));
        social_->On_AchievementProgressHandle.Add(engine::Delegate<std::string, unsigned, unsigned>(
            [this](const std::string& id, unsigned cur, unsigned max) {
                events_.push_back("PROGRESS:" + id + ":" + std::to_string(cur) + "/" + std::to_string(max));
            }));
        social_->On_AchievementResetHandle.Add(engine::Delegate<>([this] { events_.push_back("RESET"); }));
    }

    std::shared_ptr<RecordingPlatform> UseRecordingPlatform() {
        auto platform = std::make_shared<RecordingPlatform>();
        platform->events = &events_;
        social_->Init(platform);
        // Drops the "init" entry that starting the platform has just recorded. Only the hooks
        // change with this platform: it inherits the base storage, so it sees the same progress as
        // the one it replaces.
        events_.clear();
        return platform;
    }
    // The fallback "absent" tells a key that was never written from one that holds "0".
    std::string StoredText(const std::string& id) {
        return SettingsStore()->GetString("EAchieve_" + id, "absent");
    }

    std::shared_ptr<SocialManager> social_;
    Events events_;
};

TEST_F(SocialManagerTest, ReachingOneHundredUnlocksOnceAndThenNothingChanges) {
    social_->ReportAchievementProgress("a1", 50.0f, false);
    EXPECT_FALSE(social_->IsAchievementUnlocked("a1"));
    EXPECT_FLOAT_EQ(social_->GetAchieveProgress("a1"), 50.0f);

    // 50 + 60 = 110 passes 100, so this unlocks, and the store gets 100 and not 110.
    social_->ReportAchievementProgress("a1", 60.0f, true);
    EXPECT_EQ(events_, (Events{"UNLOCKED:a1"}));
    EXPECT_TRUE(social_->IsAchievementUnlocked("a1"));
    EXPECT_EQ(StoredText("a1"), "100");

    // Further reports of an unlocked achievement change nothing.
    social_->ReportAchievementProgress("a1", 10.0f, true);
    social_->ReportAchievementProgress("a1", 0.0f, false);
    social_->ReportAchievementProgress("a1", 200.0f, false);
    EXPECT_EQ(events_, (Events{"UNLOCKED:a1"}));
    EXPECT_EQ(StoredText("a1"), "100");

    // The settings file receives it with the store's next save.
    SettingsStore()->SaveDataNow();
    EXPECT_EQ(Read(SaveFile("settings.sav")), R"({"EAchieve_a1":"100"})");
}

TEST_F(SocialManagerTest, CountsReportProgressThenUnlockOnce) {
    // 1 / 4 x 100 = 25, stored as a percentage; the count itself is not kept.
    social_->ReportAchievementProgress("a2", 1u, 4u, false);
    EXPECT_EQ(events_, (Events{"PROGRESS:a2:1/4"}));
    EXPECT_EQ(StoredText("a2"), "25");

    // With add, the stored 25 % of 4 counts as 1.
    social_->ReportAchievementProgress("a2", 2u, 4u, true);
    EXPECT_EQ(StoredText("a2"), "75");
    // The stored 75 of 4 converts back to 3, and 3 + 1 = 4 of 4 is 100 percent, so the progress
    // event comes first and the unlock follows.
    social_->ReportAchievementProgress("a2", 1u, 4u, true);
    EXPECT_EQ(events_, (Events{"PROGRESS:a2:1/4", "PROGRESS:a2:3/4", "PROGRESS:a2:4/4", "UNLOCKED:a2"}));
    EXPECT_TRUE(social_->IsAchievementUnlocked("a2"));

    // The count form still shows its progress but never unlocks again.
    events_.clear();
    social_->ReportAchievementProgress("a2", 4u, 4u, false);
    EXPECT_EQ(events_, (Events{"PROGRESS:a2:4/4"}));
}

TEST_F(SocialManagerTest, TheCountsPercentageIsComputedInSinglePrecision) {
    // 1 / 3 in single precision times 100 is 33.333336 ("33.33334"); the
    // same in double precision would store "33.33333".
    social_->ReportAchievementProgress("a1", 1u, 3u, false);
    EXPECT_EQ(StoredText("a1"), "33.33334");
}

TEST_F(SocialManagerTest, ATotalOfZeroIsRefusedWithAnErrorLine) {
    // Gives the store a value beforehand, so the check for "40" at the end shows that the refused
    // calls left it alone.
    social_->ReportAchievementProgress("a1", 40.0f, false);
    engine::LogCapture capture;

    social_->ReportAchievementProgress("a1", 5u, 0u, false);
    // Refused with isAdd as well, before the stored progress is read or the progress event is
    // raised.
    social_->ReportAchievementProgress("a1", 0u, 0u, true);

    EXPECT_TRUE(events_.empty());
    EXPECT_TRUE(
        capture.Has(engine::LogLevel::Error,
                    "SocialManager.ReportAchievementProgress: total count 0 for a1 (count 5); refused"));
    EXPECT_EQ(capture.CountLevel(engine::LogLevel::Error), 2);
    EXPECT_EQ(StoredText("a1"), "40");
    EXPECT_FALSE(social_->IsAchievementUnlocked("a1"));
}

TEST_F(SocialManagerTest, ProgressThatIsNotANumberIsRefused) {
    engine::LogCapture capture;
    social_->ReportAchievementProgress("a1", std::numeric_limits<float>::quiet_NaN(), false);
    EXPECT_TRUE(
        capture.Has(engine::LogLevel::Error,
                    "SocialManager.ReportAchievementProgress: progress of a1 is not a number; refused"));
    // The key was never written, so the refusal came before any store access that writes.
    EXPECT_EQ(StoredText("a1"), "absent");
    EXPECT_TRUE(events_.empty());
}

TEST_F(SocialManagerTest, ThePlatformCapsAtOneHundredAndKeepsNegativeValues) {
    auto platform = social_->ActivePlatform();
    struct Case {
        float progress;
        const char* stored;
    };
    // 150 is cut to 100, while -5 is kept because the platform has no lower bound.
    for (const Case& c : {Case{150.0f, "100"}, Case{100.0f, "100"}, Case{-5.0f, "-5"}, Case{0.5f, "0.5"}}) {
        platform->Internal_SetAchieveProgress("a3", c.progress);
        EXPECT_EQ(StoredText("a3"), c.stored) << c.progress;
    }
    // Writing 100 directly to the platform unlocks nothing by itself; the event comes from the
    // manager, which was bypassed here.
    EXPECT_TRUE(events_.empty());
}

TEST_F(SocialManagerTest, ANegativeStoredProgressDoesNotWrapTheCount) {
    // -500 percent of 10 is a count of -50; adding 2 gives -48, which is clamped to 0. The report
    // then stores 0 / 10 = 0 in place of -500.
    social_->ActivePlatform()->Internal_SetAchieveProgress("a3", -500.0f);
    social_->ReportAchievementProgress("a3", 2u, 10u, true);
    EXPECT_EQ(events_, (Events{"PROGRESS:a3:0/10"}));
    EXPECT_FALSE(social_->IsAchievementUnlocked("a3"));
    EXPECT_EQ(StoredText("a3"), "0");
}

TEST_F(SocialManagerTest, ResetAllCleansEveryTableRowInOrderThenRaisesOnce) {
    auto platform = UseRecordingPlatform();
    social_->UnlockAchievement("a1");
    // a1 is unlocked, a3 is part way and a2 has no progress at all, yet all three are cleaned: the
    // reset follows the table and not what is stored.
    social_->ReportAchievementProgress("a3", 30.0f, false);
    events_.clear();

    social_->ResetAllAchievement();

    EXPECT_EQ(events_, (Events{"clean:a1", "clean:a2", "clean:a3", "RESET"}));
    for (const char* id : {"a1", "a2", "a3"}) EXPECT_EQ(StoredText(id), "0") << id;
}

TEST_F(SocialManagerTest, CleaningAnUnlockedAchievementRelocksItWithoutEvent) {
    social_->UnlockAchievement("a1");
    events_.clear();
    // Storing 0 is enough to lock it again, as the unlock is read from the stored progress.
    social_->CleanAchievement("a1");
    EXPECT_FALSE(social_->IsAchievementUnlocked("a1"));
    EXPECT_TRUE(events_.empty());
}

TEST_F(SocialManagerTest, UnlockRaisesItsEventOnEveryCall) {
    auto platform = UseRecordingPlatform();
    social_->UnlockAchievement("a1");
    social_->UnlockAchievement("a1");
    // The second call repeats both entries because UnlockAchievement() does not look at the stored
    // progress; in each pair the hook runs before the event.
    EXPECT_EQ(events_, (Events{"unlock:a1", "UNLOCKED:a1", "unlock:a1", "UNLOCKED:a1"}));
}

TEST_F(SocialManagerTest, APlatformThatFinishesItsStartGetsTheStoredUnlocksAgain) {
    // Unlocked in the order a3, a1, so that the later a1, a3 can only come from the table. The
    // login's platform stores them, and the new one finds them in the shared settings store.
    social_->UnlockAchievement("a3");
    social_->UnlockAchievement("a1");
    int finished = 0;
    auto platform = std::make_shared<RecordingPlatform>();
    platform->events = &events_;
    events_.clear();

    social_->Init(platform, SocialManager::InitFinishHandle([&] {
                      ++finished;
                      events_.push_back("finished");
                  }));
    // The start has begun but not finished, so neither the resend nor the completion callback has
    // run.
    EXPECT_EQ(events_, (Events{"init"}));
    platform->FinishStart();
    platform->FinishStart();

    // Table order, no unlock events; the completion callback runs once.
    EXPECT_EQ(events_, (Events{"init", "unlock:a1", "unlock:a3", "finished", "unlock:a1", "unlock:a3"}));
    EXPECT_EQ(finished, 1);
}

TEST_F(SocialManagerTest, WithoutPlatformReadsAreZeroAndOnlyUnlockRaises) {
    engine::LogCapture capture;
    // Replaces the login's platform with none; the manager and its listeners stay in use.
    social_->Init(nullptr);
    EXPECT_TRUE(capture.Has(engine::LogLevel::Error, "未实现SocialPlatform！"));
    EXPECT_EQ(social_->ActivePlatform(), nullptr);

    social_->ReportAchievementProgress("a1", 40.0f, false);
    social_->CleanAchievement("a1");
    EXPECT_TRUE(events_.empty());
    // The event still goes out with 1/2, but the resulting 50 percent has nowhere to be stored, as
    // the later "absent" check shows.
    social_->ReportAchievementProgress("a1", 1u, 2u, false);
    // With no stored progress to consult, a report of 100 raises the unlock event each time it is
    // made.
    social_->ReportAchievementProgress("a2", 100.0f, false);
    social_->UnlockAchievement("a3");

    EXPECT_EQ(events_, (Events{"PROGRESS:a1:1/2", "UNLOCKED:a2", "UNLOCKED:a3"}));
    EXPECT_FALSE(social_->IsAchievementUnlocked("a3"));
    EXPECT_EQ(social_->GetAchieveProgress("a1"), 0.0f);
    EXPECT_EQ(StoredText("a1"), "absent");
}

TEST_F(SocialManagerTest, TheDesktopStorePlaceholdersDoNothing) {
    EXPECT_FALSE(SteamManager::Initialized());
    SteamManager::Init(480u);
    ASSERT_NE(SteamManager::Instance(), nullptr);
    EXPECT_EQ(SteamManager::Instance()->AppId(), 480u);
    EXPECT_EQ(SteamManager::Instance()->sceneObject().name(), "SteamManager");
    // Init() creates the instance and keeps the number, but Initialized() stays false, so it
    // cannot be used to tell whether Init() has run.
    EXPECT_FALSE(SteamManager::Initialized());
    EXPECT_EQ(&SteamHelper::Instance(), &SteamHelper::Instance());
}

}  // namespace
}  // namespace VyrGame
