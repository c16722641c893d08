/*
 * Checks the order of queued callbacks and the rules for ending a turn. Actions log their names,
 * and several hand their end callback to a local variable, so that the test body decides when the
 * turn ends.
 */
#include "framework/behaviour/check_action_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace VyrGame {
namespace {

class CheckActionListTest : public ::testing::Test {
  protected:
    // The queues are static and outlive a test, so they are emptied before and after; actions left
    // in them would hold references to dead locals.
    void SetUp() override { CheckActionList::Internal_Reset(); }
    void TearDown() override { CheckActionList::Internal_Reset(); }
};

TEST_F(CheckActionListTest, CallbacksOfOneKeyRunOneAtATime) {
    std::vector<std::string> calls;
    CheckActionList::CheckActionEnd endFirst, endOther;
    CheckActionList::AddAction("popup", [&](CheckActionList::CheckActionEnd end) {
        calls.push_back("first");
        endFirst = end;
    });
    CheckActionList::AddAction("popup", [&](CheckActionList::CheckActionEnd end) {
        calls.push_back("second");
        end();
    });
    CheckActionList::AddAction("other", [&](CheckActionList::CheckActionEnd end) {
        calls.push_back("other");
        endOther = end;
    });
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "other"}));
    EXPECT_TRUE(CheckActionList::IsRunning("popup"));
    // Ending the first turn runs the second action inside this call, and that one ends itself, so
    // the key is idle afterwards.
    endFirst();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "other", "second"}));
    EXPECT_FALSE(CheckActionList::IsRunning("popup"));
    EXPECT_TRUE(CheckActionList::IsRunning("other"));
}

TEST_F(CheckActionListTest, AnEmptyCallbackIsDroppedAndTheQueueWaits) {
    std::vector<std::string> calls;
    CheckActionList::CheckActionEnd end1;
    CheckActionList::AddAction("k", [&](CheckActionList::CheckActionEnd end) { end1 = end; });
    CheckActionList::AddAction("k", nullptr);
    CheckActionList::AddAction("k", [&](CheckActionList::CheckActionEnd) { calls.push_back("third"); });
    // This takes the empty callback off the queue and stops there, leaving the key idle with the
    // third action still queued.
    end1();
    EXPECT_TRUE(calls.empty());
    // The next add wakes the queue: the waiting callback runs, then the new one waits its turn.
    CheckActionList::AddAction("k", [&](CheckActionList::CheckActionEnd) { calls.push_back("fourth"); });
    // The third action never ends its turn, so the fourth stays queued.
    EXPECT_EQ(calls, (std::vector<std::string>{"third"}));
}

TEST_F(CheckActionListTest, ASecondEndCallChangesNothing) {
    std::vector<std::string> calls;
    CheckActionList::CheckActionEnd end1, end2;
    CheckActionList::AddAction("k", [&](CheckActionList::CheckActionEnd end) { end1 = end; });
    CheckActionList::AddAction("k", [&](CheckActionList::CheckActionEnd end) {
        calls.push_back("second");
        end2 = end;
    });
    CheckActionList::AddAction("k", [&](CheckActionList::CheckActionEnd) { calls.push_back("third"); });
    end1();
    end1();  // must not end the second callback's turn
    EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
    // This end callback carries the serial of the running turn, so it is accepted and the third
    // action starts.
    end2();
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "third"}));
}

}  // namespace
}  // namespace VyrGame
