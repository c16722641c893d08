/*
 * Drives the skeleton parser and the animation state through a small hero asset and checks the
 * exact sequence of notifications. Each state test builds a fresh state, attaches a recorder where
 * order matters, advances by chosen steps and compares the lines raised since the last look. The
 * expected values depend on the asset's timings, such as idle lasting 1 second with steps at 0 and
 * 0.5, and walk lasting 0.5, so changing the asset means working these numbers out again.
 */
#include "engine/skeleton/animation_state.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/log/log_capture.h"

namespace engine {
namespace {

// Reads the asset from the source tree, so the working directory does not matter. A file that
// cannot be opened leaves the text empty, which fails to parse and gives null.
std::shared_ptr<SkeletonData> Hero() {
    std::ifstream in(std::string(BRINMOR4_SOURCE_DIR) + "/engine/skeleton/testdata/Skeletons/hero.skel.json");
    std::stringstream text;
    text << in.rdbuf();
    return SkeletonData::Parse("hero.skel.json", text.str());
}

// Records the state's notifications as text, in order.
struct Recorder {
    // The listeners capture this recorder's address and are never removed, so it must stay in
    // place for as long as the state is updated.
    explicit Recorder(AnimationState& state) {
        state.AddCompleteListener([this](TrackEntry& e) { log.push_back("complete " + e.animationName()); });
        state.AddEventListener([this](TrackEntry& e, const SkeletonEvent& ev) {
            log.push_back(e.animationName() + " " + ev.data->name + " " + std::to_string(ev.intValue));
        });
    }
    // Swaps in an empty list, so each check sees only what was raised since the previous one.
    std::vector<std::string> Take() { return std::exchange(log, {}); }
    std::vector<std::string> log;
};

using Lines = std::vector<std::string>;

// "idle" and "Idle" are two separate animations here, so this also shows that lookup is
// case-sensitive.
TEST(SkeletonDataTest, ParsesNamesInDataOrderAndSortsKeyedEvents) {
    auto data = Hero();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->AnimationNames(), (Lines{"idle", "walk", "attack", "Idle"}));
    EXPECT_EQ(data->SkinNames(), (Lines{"default", "red"}));
    const AnimationData* idle = data->FindAnimation("idle");
    ASSERT_EQ(idle->timelines.size(), 1u);
    ASSERT_EQ(idle->timelines[0].events.size(), 2u);
    EXPECT_DOUBLE_EQ(idle->timelines[0].events[0].time, 0.0);
    // The key's own value wins over the definition's 1.
    EXPECT_EQ(idle->timelines[0].events[0].intValue, 2);
    EXPECT_EQ(idle->timelines[0].events[1].intValue, 1);  // the definition's value
    // An animation that keys no events gets no timeline at all, not an empty one.
    EXPECT_TRUE(data->FindAnimation("Idle")->timelines.empty());
}

TEST(SkeletonDataTest, FaultsFailTheLoadWithTheFileName) {
    struct Case {
        const char* text;
        const char* line;
    };
    // Each text breaks one rule. The event keyed at 1e300 has a definition because an unknown name
    // would be reported before its time was checked. 1e31 and 1e300 are finite doubles, but lie
    // outside int and float.
    const std::vector<Case> cases = {
        {R"({"animations": [{"name": "a", "duration": 1, "events": [{"time": 0, "name": "nope"}]}]})",
         "bad.skel.json: animation \"a\" keys an unknown event \"nope\""},
        {R"({"animations": [{"name": "a", "duration": -1}]})", "bad.skel.json: animation \"a\" has a negative duration"},
        {R"({"animations": {"name": "a"}})", "bad.skel.json: \"animations\" is not an array"},
        {R"([1, 2])", "bad.skel.json: not a JSON object"},
        // Times and counts from content are finite and bounded: an animation
        // lasting 1e308 s would hold the screen it plays on for ever.
        {R"({"animations": [{"name": "a", "duration": 1e308}]})",
         "bad.skel.json: animation \"a\" lasts longer than 3600 seconds"},
        {R"({"events": [{"name": "e"}], "animations": [{"name": "a", "duration": 1, "events": [{"time": 1e300, "name": "e"}]}]})",
         "bad.skel.json: animation \"a\" keys an event outside 0 to 3600 seconds"},
        {R"({"animations": [{"name": "a", "duration": 1, "frames": {"fps": 0}}]})",
         "bad.skel.json: animation \"a\" has frames per second outside 0 to 1000"},
        {R"({"events": [{"name": "e", "int": 1e31}]})", "bad.skel.json: value of \"int\" out of range"},
        {R"({"bones": [{"name": "b", "x": 1e300}]})", "bad.skel.json: value of \"x\" out of range"},
        {R"({"events": [{"name": "e", "int": 1.5}]})", "bad.skel.json: value of \"int\" out of range"},
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps one text's error from satisfying the check of the
        // next.
        LogCapture log;
        EXPECT_FALSE(SkeletonData::Parse("bad.skel.json", c.text)) << c.text;
        EXPECT_TRUE(log.Has(LogLevel::Error, c.line)) << c.text;
    }
}

TEST(AnimationStateTest, LoopingEntryCompletesAtEveryLoopWithEventsInTimeOrder) {
    AnimationState state(Hero());
    Recorder rec(state);
    state.SetAnimation(0, "idle", true);
    state.Update(0.25);  // time 0 counts on the first update
    EXPECT_EQ(rec.Take(), (Lines{"idle step 2"}));
    state.Update(0.5);  // passes 0.5
    EXPECT_EQ(rec.Take(), (Lines{"idle step 1"}));
    // One update across two loop ends: each cycle's events, then its
    // completion, then the next cycle's events.
    state.Update(1.5);  // 0.75 → 2.25
    // Idle ends at 1 and 2. The span therefore gives the completion at 1, steps at 1 and 1.5, the
    // completion at 2 and the step at 2.
    EXPECT_EQ(rec.Take(), (Lines{"complete idle", "idle step 2", "idle step 1", "complete idle", "idle step 2"}));
    EXPECT_DOUBLE_EQ(state.GetCurrent(0)->trackTime(), 2.25);
}

TEST(AnimationStateTest, NonLoopingEntryCompletesOnceAndStaysCurrent) {
    AnimationState state(Hero());
    Recorder rec(state);
    state.SetAnimation(0, "attack", false);
    state.Update(0.2);
    state.Update(0.2);
    // By 0.6 seconds in total the end has been passed, yet only one completion may appear.
    state.Update(0.2);
    EXPECT_EQ(rec.Take(), (Lines{"attack shout 0", "complete attack"}));
    ASSERT_TRUE(state.GetCurrent(0));
    EXPECT_EQ(state.GetCurrent(0)->animationName(), "attack");
}

TEST(AnimationStateTest, ReplacedEntrySendsNothingMore) {
    AnimationState state(Hero());
    Recorder rec(state);
    state.SetAnimation(0, "walk", false);
    state.Update(0.1);
    // Drops whatever walk raised in its first 0.1 seconds, so the check below covers only the time
    // after the replacement.
    rec.Take();
    state.SetAnimation(0, "attack", false);
    state.Update(0.05);
    EXPECT_TRUE(rec.Take().empty());  // walk's 0.25 and its completion never come
}

TEST(AnimationStateTest, QueuedEntryStartsAtTheEndOfTheCurrentLoopMinusDelayAndMix) {
    AnimationState state(Hero());
    Recorder rec(state);
    state.SetAnimation(0, "walk", true);
    state.Update(0.1);
    state.SetMix("walk", "attack", 0.1f);
    state.AddAnimation(0, "attack", false, 0.0f);  // starts at 0.5 - 0.1 = 0.4
    // Walk stands at 0.35, still short of the start point at 0.4.
    state.Update(0.25);
    EXPECT_EQ(state.GetCurrent(0)->animationName(), "walk");
    state.Update(0.1);  // walk reaches 0.45: attack has run 0.05
    ASSERT_EQ(state.GetCurrent(0)->animationName(), "attack");
    // The overshoot is handed on: 0.45 - 0.4 = 0.05. The tolerance allows for the mix being a
    // float.
    EXPECT_NEAR(state.GetCurrent(0)->trackTime(), 0.05, 1e-6);
    EXPECT_FLOAT_EQ(state.GetCurrent(0)->mixDuration(), 0.1f);
}

TEST(AnimationStateTest, QueuedEntryOnAnEmptyTrackWaitsForItsDelay) {
    AnimationState state(Hero());
    state.AddAnimation(1, "walk", false, 0.3f);
    state.Update(0.2);
    EXPECT_FALSE(state.GetCurrent(1));
    state.Update(0.2);
    ASSERT_TRUE(state.GetCurrent(1));
    // Of the 0.4 seconds passed, 0.3 went on the delay, which leaves 0.1 of play.
    EXPECT_NEAR(state.GetCurrent(1)->trackTime(), 0.1, 1e-6);
}

TEST(AnimationStateTest, EmptyEntryClearsItsTrackOnceItsMixHasPassed) {
    AnimationState state(Hero());
    state.SetAnimation(0, "idle", true);
    state.SetEmptyAnimation(0, 0.0f);
    // Even with a mix of 0 the empty entry is current until the next update.
    EXPECT_EQ(state.GetCurrent(0)->animationName(), "");
    state.Update(0.01);
    EXPECT_FALSE(state.GetCurrent(0));
    state.SetAnimation(0, "idle", true);
    state.SetEmptyAnimation(0, 0.2f);
    // Half of the 0.2 mix has run, so the entry must still be there; the next step uses up the
    // rest.
    state.Update(0.1);
    EXPECT_TRUE(state.GetCurrent(0));
    state.Update(0.1);
    EXPECT_FALSE(state.GetCurrent(0));
}

TEST(AnimationStateTest, UnknownNameLogsAndLeavesTheTrack) {
    AnimationState state(Hero());
    state.SetAnimation(0, "idle", true);
    LogCapture log;
    EXPECT_FALSE(state.SetAnimation(0, "fly", true));
    EXPECT_FALSE(state.AddAnimation(0, "fly", true, 0));
    // One line from each of the two failed calls.
    EXPECT_EQ(log.Count("Animation not found: fly"), 2);
    EXPECT_EQ(state.GetCurrent(0)->animationName(), "idle");
}

TEST(AnimationStateTest, SeekingFiresNothingForTheSkippedSpan) {
    AnimationState state(Hero());
    Recorder rec(state);
    auto entry = state.SetAnimation(0, "idle", false);
    state.Update(0.1);
    rec.Take();
    entry->SetTrackTime(0.9);  // skips 0.5
    // Plays from 0.9 to 0.95, where nothing is keyed; the following step passes the end at 1.
    state.Update(0.05);
    EXPECT_TRUE(rec.Take().empty());
    state.Update(0.1);
    EXPECT_EQ(rec.Take(), (Lines{"complete idle"}));
    entry->SetTrackTime(0.0);  // back before the end: it may complete again
    state.Update(1.0);
    // The step at 0 is missing because this is no longer the entry's first update: the span is
    // open at 0 and closed at 1.
    EXPECT_EQ(rec.Take(), (Lines{"idle step 1", "complete idle"}));
}

}  // namespace
}  // namespace engine
