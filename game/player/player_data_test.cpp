/*
 * Checks the player flags, the control events and the blackboard beneath them. The fixture listens
 * to both control events and records, for each post, the flag's value as seen inside the listener.
 * That makes the order of storing and posting visible as text, for example "Ban:0".
 */
#include "game/player/player_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/programming_error.h"
#include "framework/core/event_center.h"
#include "framework/core/visitor.h"
#include "framework/testing/framework_fixture.h"

namespace Brinmor4 {
namespace {

using VyrGame::Visitor;

class PlayerDataTest : public VyrGame::testing::FrameworkTest {
  protected:
    // The flags are process-wide, so each test clears them before and after itself; otherwise a
    // value set by one test would leak into the next.
    void SetUp() override {
        FrameworkTest::SetUp();
        PlayerData::Internal_Reset();
        Visitor::EventCenter().AddListener("GainControl", onGain);
        Visitor::EventCenter().AddListener("BanControl", onBan);
    }
    void TearDown() override {
        PlayerData::Internal_Reset();
        FrameworkTest::TearDown();
    }
    std::vector<std::string> posts;
    // Controlable() is read during the post, not afterwards: "Gain:0" here would mean the event
    // went out before the flag was stored.
    VyrGame::EventHandle<> onGain{[this] { posts.push_back("Gain:" + std::to_string(PlayerData::Controlable())); }};
    VyrGame::EventHandle<> onBan{[this] { posts.push_back("Ban:" + std::to_string(PlayerData::Controlable())); }};
};

TEST_F(PlayerDataTest, FlagsStartAtTheirDefaultsAndAreNotStoredUntilSet) {
    EXPECT_TRUE(PlayerData::Controlable());
    // The read just above returned the default true without creating an entry.
    EXPECT_FALSE(PlayerData::BBInstance().Contains("Ctrl"));
    EXPECT_FALSE(PlayerData::IsInitialized());
    EXPECT_FALSE(PlayerData::IsAddictionWarning());
    EXPECT_EQ(PlayerData::Instance().MainBGM, "");
    PlayerData::SetIsInitialized(true);
    PlayerData::SetIsAddictionWarning(true);
    EXPECT_TRUE(PlayerData::IsInitialized());
    EXPECT_TRUE(PlayerData::IsAddictionWarning());
    // Setting the login and warning flags posts neither control event.
    EXPECT_TRUE(posts.empty());
}

TEST_F(PlayerDataTest, ControlChangesAreStoredBeforeTheyArePostedAndEveryPostIsHeard) {
    PlayerData::BanControl();
    EXPECT_FALSE(PlayerData::Controlable());
    PlayerData::GainControl();
    // A second gain in a row changes no value but must still be posted, which gives the two
    // neighbouring "Gain:1" entries.
    PlayerData::GainControl();
    PlayerData::BanControl();
    PlayerData::RegisterPlayerData();
    EXPECT_EQ(posts, (std::vector<std::string>{"Ban:0", "Gain:1", "Gain:1", "Ban:0", "Gain:1"}));
    EXPECT_TRUE(PlayerData::Controlable());
}

TEST_F(PlayerDataTest, TheBlackBoardReplacesValuesAndRefusesAReadAsAnotherType) {
    BlackBoard board;
    EXPECT_EQ(board.GetData<int>("n", 7), 7);
    board.SetData<int>("n", 1);
    board.SetData<int>("n", 2);
    EXPECT_EQ(board.GetData<int>("n", 7), 2);
    board.SetData<std::string>("s", "text");
    EXPECT_EQ(board.GetData<std::string>("s", ""), "text");
    // The key exists as an int, so the default false is not used and the typed read throws.
    EXPECT_THROW(board.GetData<bool>("n", false), engine::ProgrammingError);
    EXPECT_THROW(board.GetData<int>("s", 0), engine::ProgrammingError);
}

}  // namespace
}  // namespace Brinmor4
