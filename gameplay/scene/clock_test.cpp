/*
 * Checks the clock from two sides, the values it returns and the JSON text it leaves in the main
 * store. The clock's state is static, so the tests depend on the fixture for an empty start, and
 * on Restart() to drop the held time and force the next read to come from the store.
 */
#include "gameplay/scene/clock.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/log/log_capture.h"
#include "framework/core/visitor.h"
#include "framework_data/save/save_data_manager.h"
#include "game/game_controller.h"
#include "gameplay/testing/scripting_fixture.h"

namespace Brinmor4 {
namespace {

using VyrGame::Visitor;

class ClockTest : public testing::ScriptingTest {
  protected:
    static std::string Stored() { return Visitor::SaveData()->GetData(Clock::kSaveKey, ""); }
};

TEST_F(ClockTest, AFreshGameDrawsATwelveHourTimeAndKeepsItAcrossARestart) {
    ASSERT_EQ(Stored(), "");
    const ClockTime drawn = Clock::CurrentTime();
    EXPECT_GE(drawn.Hour, 1);
    EXPECT_LE(drawn.Hour, 12);
    EXPECT_GE(drawn.Minute, 0);
    EXPECT_LE(drawn.Minute, 59);
    EXPECT_GE(drawn.Second, 0);
    EXPECT_LE(drawn.Second, 59);
    // The text is compared as a whole, so the key order and the lack of spaces count too.
    EXPECT_EQ(Stored(), "{\"Hour\":" + std::to_string(drawn.Hour) + ",\"Minute\":" + std::to_string(drawn.Minute) +
                            ",\"Second\":" + std::to_string(drawn.Second) + "}");
    const std::string text = drawn.ToString();
    ASSERT_EQ(text.size(), 8u) << text;
    EXPECT_EQ(text[2], ':');
    EXPECT_EQ(text[5], ':');
    Restart();
    EXPECT_FALSE(Clock::IsInitialized());
    // There are 12 * 60 * 60 = 43200 possible times, so a match means the stored one was read and
    // not a new one drawn.
    EXPECT_EQ(Clock::CurrentTime(), drawn);
}

TEST_F(ClockTest, ANewGameAndAResetStoreTheHeldTimeAgain) {
    Clock::SetTime(3, 15, 0);
    ASSERT_EQ(Clock::CurrentTime(), ClockTime(3, 15, 0));
    const std::string stored = R"({"Hour":3,"Minute":15,"Second":0})";
    ASSERT_EQ(Stored(), stored);
    // SetTime has already subscribed the clock to the deletion event, which is what puts the text
    // back here.
    Visitor::GameController->DeleteData();
    EXPECT_EQ(Stored(), stored) << "new game";
    Visitor::GameController->ResetGameData();
    EXPECT_EQ(Stored(), stored) << "reset";
    Restart();
    EXPECT_EQ(Clock::CurrentTime(), ClockTime(3, 15, 0));
}

TEST_F(ClockTest, TheSettersWrapAndTheTimeComparesAllThreeFields) {
    Clock::SetTime(1, 2, 3);
    // 24 % 12 is 0, which reads as 12, and 13 % 12 is 1.
    for (const auto& [set, expected] : {std::pair{12, 12}, std::pair{24, 12}, std::pair{13, 1}, std::pair{5, 5}}) {
        Clock::SetHour(set);
        EXPECT_EQ(Clock::Hour(), expected) << "Hour = " << set;
    }
    // 75 becomes 15 and 60 becomes 0, with no carry: the minute stays 15 after the second wraps.
    Clock::SetMinute(75);
    Clock::SetSecond(60);
    EXPECT_EQ(Clock::CurrentTime(), ClockTime(5, 15, 0));
    EXPECT_NE(ClockTime(3, 15, 0), ClockTime(3, 15, 1));
    EXPECT_EQ(ClockTime(3, 5, 0).ToString(), "03:05:00");
    EXPECT_EQ(ClockTime(123, 5, 0).ToString(), "123:05:00");
}

TEST_F(ClockTest, AStoredTimeThatDoesNotReadIsLoggedAndReplaced) {
    // The bad text must be in place before the first CurrentTime(), because a time already held
    // would be returned without reading the store.
    Visitor::SaveData()->SetData(Clock::kSaveKey, "{broken");
    engine::LogCapture log;
    const ClockTime drawn = Clock::CurrentTime();
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Clock: the stored time does not read: {broken"));
    EXPECT_GE(drawn.Hour, 1);
    EXPECT_NE(Stored(), "{broken");
}

}  // namespace
}  // namespace Brinmor4
