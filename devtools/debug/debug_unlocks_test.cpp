/*
 * Checks the unlock walk against an in-memory target, the switching of the current target, and the
 * puzzle ids read from the project's real content. The last two change shared state and put it
 * back.
 */
#include "devtools/debug/debug_unlocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/res/content_path.h"
#include "engine/res/resources.h"

namespace Brinmor4 {
namespace {

// Starts with only "B" unlocked and logs each Unlock call, so tests can check both the order and
// that nothing is unlocked twice.
class FakeTarget : public DebugUnlockTarget {
  public:
    std::vector<std::string> names{"A", "B", "C", "D"};
    std::set<std::string> unlocked{"B"};
    std::vector<std::string> calls;

    std::vector<std::string> Names() override { return names; }
    bool IsUnlocked(const std::string& name) override { return unlocked.count(name) != 0; }
    void Unlock(const std::string& name) override {
        calls.push_back(name);
        unlocked.insert(name);
    }
};

TEST(DebugUnlocks, UnlocksWhatIsLockedInOrderAndASecondRunNothing) {
    FakeTarget target;
    EXPECT_EQ(UnlockAll(target), (std::vector<std::string>{"A", "C", "D"}));
    EXPECT_EQ(target.calls, (std::vector<std::string>{"A", "C", "D"}));
    EXPECT_TRUE(UnlockAll(target).empty());
    EXPECT_EQ(target.calls.size(), 3u);
}

TEST(DebugUnlocks, TheTargetSetIsUsedUntilItIsCleared) {
    auto target = std::make_shared<FakeTarget>();
    DebugUnlockTarget::Set(target);
    EXPECT_EQ(&DebugUnlockTarget::Current(), target.get());
    // Clearing the slot also keeps this test's target from staying current for later tests.
    DebugUnlockTarget::Set(nullptr);
    EXPECT_NE(dynamic_cast<PuzzleUnlockTarget*>(&DebugUnlockTarget::Current()), nullptr);
}

TEST(DebugUnlocks, TheStandInNamesEveryPuzzleIdButNone) {
    const auto saved = engine::ContentPath::Root();
    engine::ContentPath::SetRoot(BRINMOR4_CONTENT_DIR);
    engine::Resources::Clear();
    PuzzleUnlockTarget target;
    const std::vector<std::string> names = target.Names();
    // Root and resources are put back before the assertions, because a failing ASSERT leaves the
    // test at once. The names are copies and outlive the clearing.
    engine::ContentPath::SetRoot(saved);
    engine::Resources::Clear();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "ClearGameOne");
    EXPECT_EQ(std::count(names.begin(), names.end(), "None"), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), ""), 0);
}

}  // namespace
}  // namespace Brinmor4
