/*
 * Checks level entry from three sides: direct calls to the manager, the scene components that call
 * it, and the list of level names. The fixture copies every entry announcement into posts, and the
 * tests compare those with what the save section recorded. The save section is a singleton that
 * outlives a single test, so it is made to forget its content around each one.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/reflect/type_registry.h"
#include "framework/core/event_center.h"
#include "framework/core/visitor.h"
#include "framework/testing/framework_fixture.h"
#include "framework/trigger/trigger_object.h"
#include "game/event_const.h"
#include "game/map/level_entry.h"
#include "game/map/level_map_manager.h"
#include "game/save/game_save_sections.h"
#include "game/save/level_map_save_data.h"

namespace Brinmor4 {
namespace {

using VyrGame::Visitor;

// Counts its turn-ons.
class CountingTrigger : public VyrGame::TriggerObject {
  public:
    CountingTrigger() { multiTurnOn = true; }
    void TurnOnHandle() override {
        TriggerObject::TurnOnHandle();
        ++turnedOn;
    }
    int turnedOn = 0;
};

class LevelMapTest : public VyrGame::testing::FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        Internal_ForgetGameSaveSections();
        LevelMapSaveData::Instance().Internal_Forget();
        // The payload is copied, so posts stays readable after the event has been delivered.
        Visitor::EventCenter().AddListener(EventConst::EnterLevel,
                                           VyrGame::EventHandle<engine::Any>([this](const engine::Any& a) {
                                               if (const auto* args = a.TryGet<EnterLevelArgs>()) posts.push_back(*args);
                                           }));
    }
    void TearDown() override {
        LevelMapSaveData::Instance().Internal_Forget();
        FrameworkTest::TearDown();
    }
    static const LevelMapSaveData& Map() { return LevelMapSaveData::Instance(); }
    std::vector<EnterLevelArgs> posts;
};

TEST_F(LevelMapTest, EntriesRecordTheCurrentLevelAndReachedLevelsOnceAndAnnounceFirstEntries) {
    struct Step {
        const char* level;
        bool firstEnter;
        const char* current;
        std::vector<std::string> reached;
    };
    // The rows form one sequence, not separate cases: each starts from the record left by the row
    // before. Level_1 in the third row is therefore added after Level_3, and the last row still
    // finds Level_3 current.
    const Step steps[] = {
        {"Level_3", true, "Level_3", {"Level_3"}},
        {"Level_3", false, "Level_3", {"Level_3"}},
        {"Level_1", true, "Level_1", {"Level_3", "Level_1"}},
        // Known but not current: current again, the order kept.
        {"Level_3", false, "Level_3", {"Level_3", "Level_1"}},
        // An empty name records nothing but is announced as a first entry.
        {"", true, "Level_3", {"Level_3", "Level_1"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.level);
        // Emptied for each row, so a size of one means that this entry was announced exactly once.
        posts.clear();
        LevelMapManager::Instance().EnterLevel(s.level);
        ASSERT_EQ(posts.size(), 1u);
        EXPECT_EQ(posts[0].levelName, s.level);
        EXPECT_EQ(posts[0].isFirstEnter, s.firstEnter);
        EXPECT_EQ(Map().CurrentLevel(), s.current);
        EXPECT_EQ(Map().UnlockedLevels(), s.reached);
    }
    EXPECT_TRUE(LevelMapManager::Instance().IsLevelUnlock("Level_1"));
    EXPECT_FALSE(LevelMapManager::Instance().IsLevelUnlock("Level_2"));
}

TEST_F(LevelMapTest, AFirstEntryTurnsTheSceneTriggersOnWhenTheSceneStartsAndARepeatDoesNot) {
    for (bool reachedBefore : {false, true}) {
        SCOPED_TRACE(reachedBefore);
        LevelMapSaveData::Instance().Internal_Forget();
        // Written straight to the save section, so the level is known but nothing has been
        // announced yet.
        if (reachedBefore) LevelMapSaveData::Instance().EnterLevel("Level_2");
        // A scene's objects: the entry and a first-entry trigger, created
        // together, so the trigger listens before the entry is announced.
        engine::SceneObject* root = engine::SceneObject::Create("Scene");
        // Kept inactive while the components are added and their fields filled, so they start up
        // with the level name and the trigger list in place.
        root->SetActive(false);
        // The target is an object of its own, so its count can still be read after the root is
        // destroyed.
        auto* counting = engine::SceneObject::Create("Target")->AddComponent<CountingTrigger>();
        auto* entry = root->AddComponent<LevelMapObject>();
        entry->levelName = "Level_2";
        // Added after the entry component, yet it still hears the entry: it subscribes in OnAwake,
        // while the entry is made in OnStart.
        auto* first = root->AddComponent<FirstTimeEnterLevelTrigger>();
        first->triggers.emplace_back(counting);
        root->SetActive(true);
        Step(2);
        // A new Level_2 turns the target on once. With Level_2 recorded beforehand the entry is
        // still announced, but not as a first one, so the count stays 0.
        EXPECT_EQ(counting->turnedOn, reachedBefore ? 0 : 1);
        EXPECT_EQ(Map().CurrentLevel(), "Level_2");

        // Once destroyed it no longer reacts.
        engine::Destroy(root);
        Step();
        // Level_9 is a true first entry, as the record was emptied at the top of the loop. A
        // trigger still listening would be told to turn the target on again.
        LevelMapManager::Instance().EnterLevel("Level_9");
        EXPECT_EQ(counting->turnedOn, reachedBefore ? 0 : 1);
        engine::Destroy(&counting->sceneObject());
        Step();
    }
}

TEST_F(LevelMapTest, AutoUnlockEntersEveryOtherLevelInEnumerationOrderEachAsAFirstEntry) {
    // Recorded without an announcement, so posts holds only the entries made by the component.
    LevelMapSaveData::Instance().EnterLevel("Level_0");
    engine::SceneObject::Create("Debug")->AddComponent<AutoUnlockLevel>();
    Step(2);
    // The list has 62 names and Level_0 is already reached, which leaves 61 announcements.
    ASSERT_EQ(posts.size(), 61u);
    for (const EnterLevelArgs& p : posts) EXPECT_TRUE(p.isFirstEnter) << p.levelName;
    EXPECT_EQ(posts.front().levelName, "None");
    EXPECT_EQ(posts.back().levelName, "Level_p17_2");
    EXPECT_EQ(Map().CurrentLevel(), "Level_p17_2");
    EXPECT_EQ(Map().UnlockedLevels().size(), 62u);
    // Reached levels stand in order of entry, not of enumeration, so Level_0 comes before "None".
    EXPECT_EQ(Map().UnlockedLevels().front(), "Level_0");
    // A second pass finds nothing left.
    EXPECT_EQ(LevelMapManager::Instance().UnlockAllLevels(), 0);
}

// Compares names and order with the content file, skipping blank lines. If the file can't be
// opened, the list read is empty and the comparison fails, so a missing file does not pass
// unnoticed.
TEST(LevelNames, FollowTheContentsLevelList) {
    std::ifstream in(std::string(BRINMOR4_SOURCE_DIR) + "/content/ids/ELevel.txt");
    std::vector<std::string> listed;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) listed.push_back(line);
    EXPECT_EQ(LevelNames(), listed);
}

}  // namespace
}  // namespace Brinmor4
