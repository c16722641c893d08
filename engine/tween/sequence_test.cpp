/*
 * Drives sequences frame by frame in a World with a 0.1 s step and compares tweened floats and a
 * trace of callback messages with values worked out by hand. The cases cover placement on the
 * timeline, the order of child and sequence callbacks, both loop styles, nesting, early ends and
 * refused additions. Because the step is fixed, frame n of a sequence made at the start of a test
 * stands at n times 0.1 s.
 */
#include "engine/tween/sequence.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/log/log_capture.h"
#include "engine/tween/tween_manager.h"

namespace engine {
namespace {

// log is declared before world, so it is built first and destroyed last and outlives anything the
// world does while shutting down.
class SequenceTest : public ::testing::Test {
  protected:
    SequenceTest() { world.loop().SetStep(0.1); }

    // The tween reads and writes v by reference, so v must live as long as the tween does. Linear
    // ease keeps the expected values plain fractions of the duration.
    std::shared_ptr<ValueTween<float>> To(float& v, float end, float duration) {
        auto t = TweenTo<float>([&v] { return v; }, [&v](const float& x) { v = x; }, end, duration);
        t->SetEase(Ease::Linear);
        return t;
    }
    std::string Frame() const { return std::to_string(world.clock().frameCount()); }

    LogCapture log;
    World world;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    std::vector<std::string> trace;
};

TEST_F(SequenceTest, AppendJoinInsertIntervalAndCallbacksRunOnTheTimeline) {
    auto s = Sequence::Create();
    s->Append(To(x, 1.0f, 0.2f));  // [0, 0.2]
    s->Join(To(y, 1.0f, 0.3f));    // [0, 0.3]
    s->AppendInterval(0.1f);       // end 0.4
    s->AppendCallback([&] { trace.push_back("at 0.4 in frame " + Frame()); });
    s->Append(To(x, 5.0f, 0.2f));        // [0.4, 0.6], start read at 0.4
    s->Insert(0.1f, To(z, 1.0f, 0.1f));  // [0.1, 0.2]
    s->InsertCallback(0.25f, [&] { trace.push_back("at 0.25 in frame " + Frame()); });
    s->OnComplete([&] { trace.push_back("complete in frame " + Frame()); });
    // The interval moves the end from 0.3 to 0.4 and the last Append adds 0.2; the two inserts lie
    // inside that span and add nothing.
    EXPECT_FLOAT_EQ(s->duration(), 0.6f);
    EXPECT_EQ(s->size(), 6u);  // the interval only moves the end

    world.Step();  // T = 0.1
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_FLOAT_EQ(y, 1.0f / 3.0f);
    // z's tween starts exactly at 0.1, so this frame reaches it but leaves it at its start value.
    EXPECT_EQ(z, 0.0f);
    world.Step();  // T = 0.2
    EXPECT_EQ(x, 1.0f);
    EXPECT_FLOAT_EQ(y, 2.0f / 3.0f);
    EXPECT_EQ(z, 1.0f);
    world.Step();  // T = 0.3
    EXPECT_EQ(y, 1.0f);
    x = 2.0f;      // nothing drives x now; the last tween starts from here
    world.Step();  // T = 0.4
    EXPECT_EQ(x, 2.0f);
    world.Step();
    // Halfway from the 2 read at T = 0.4 to the target 5: 2 + 3 * 0.5.
    EXPECT_FLOAT_EQ(x, 3.5f);
    world.Step();
    EXPECT_EQ(x, 5.0f);
    EXPECT_TRUE(s->IsComplete());
    // 0.25 falls between frames 2 and 3, so its callback runs in frame 3, the first to reach it.
    EXPECT_EQ(trace,
              (std::vector<std::string>{"at 0.25 in frame 3", "at 0.4 in frame 4", "complete in frame 6"}));
}

TEST_F(SequenceTest, ChildCallbacksRunWhenTheSequencePassesTheirEnd) {
    auto a = To(x, 1.0f, 0.2f);
    a->OnComplete([&] { trace.push_back("a complete " + Frame()); });
    a->OnKill([&] { trace.push_back("a kill " + Frame()); });
    auto s = Sequence::Create();
    // The interval keeps the sequence running to 0.4, which shows that a ends on its own time in
    // frame 2. OnKill also runs after a normal completion.
    s->Append(a).AppendInterval(0.2f);
    world.Step(4);
    EXPECT_EQ(trace, (std::vector<std::string>{"a complete 2", "a kill 2"}));
    EXPECT_TRUE(a->IsComplete());
    EXPECT_TRUE(s->IsComplete());
}

TEST_F(SequenceTest, LoopsRestartAndYoyo) {
    struct Case {
        LoopType type;
        std::vector<float> x;  // after each frame; x: [0, 0.2] to 1, then y: [0.2, 0.3] to 1
        std::vector<float> y;
    };
    // One loop lasts 0.3 s, so six frames cover two. In Yoyo frame 4 the timeline is back at 0.2:
    // y has returned to 0 while x is still at its end, and only then does x go down.
    const Case cases[] = {
        {LoopType::Restart, {0.5f, 1.0f, 1.0f, 0.5f, 1.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f}},
        {LoopType::Yoyo, {0.5f, 1.0f, 1.0f, 1.0f, 0.5f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        World w;
        w.loop().SetStep(0.1);
        // The floats belong to the fixture and keep the previous case's end values unless they are
        // reset.
        x = 0.0f;
        y = 0.0f;
        int callbacks = 0;
        auto s = Sequence::Create();
        s->Append(To(x, 1.0f, 0.2f)).Append(To(y, 1.0f, 0.1f)).InsertCallback(0.0f, [&] { ++callbacks; });
        s->SetLoops(2, c.type);
        for (std::size_t i = 0; i < c.x.size(); ++i) {
            w.Step();
            EXPECT_FLOAT_EQ(x, c.x[i]) << "type " << static_cast<int>(c.type) << " frame " << i + 1;
            EXPECT_FLOAT_EQ(y, c.y[i]) << "type " << static_cast<int>(c.type) << " frame " << i + 1;
        }
        EXPECT_TRUE(s->IsComplete());
        // Forward passes run the callback at 0 again; a backward pass does not.
        EXPECT_EQ(callbacks, c.type == LoopType::Restart ? 2 : 1);
    }
}

TEST_F(SequenceTest, NestedSequencesAndCompleteJumpToTheEnd) {
    auto inner = Sequence::Create();
    inner->Append(To(y, 1.0f, 0.2f)).AppendCallback([&] { trace.push_back("inner end"); });
    auto s = Sequence::Create();
    // inner occupies [0.2, 0.4], so three steps leave it halfway, with z not yet started.
    s->Append(To(x, 1.0f, 0.2f)).Append(inner).Append(To(z, 1.0f, 0.2f));
    s->OnComplete([&] { trace.push_back("outer complete"); });
    world.Step(3);
    EXPECT_EQ(x, 1.0f);
    EXPECT_FLOAT_EQ(y, 0.5f);
    EXPECT_EQ(z, 0.0f);
    // Jumping to the end still passes inner's callback, and it does so before the outer completion
    // is reported.
    s->Complete();
    EXPECT_EQ(y, 1.0f);
    EXPECT_EQ(z, 1.0f);
    EXPECT_EQ(trace, (std::vector<std::string>{"inner end", "outer complete"}));
    EXPECT_TRUE(inner->IsComplete());
}

TEST_F(SequenceTest, KillingASequenceKillsItsUnfinishedTweensFirst) {
    auto a = To(x, 1.0f, 0.1f);
    auto b = To(y, 1.0f, 0.5f);
    a->OnKill([&] { trace.push_back("a kill"); });
    b->OnComplete([&] { trace.push_back("b complete"); });
    b->OnKill([&] { trace.push_back("b kill"); });
    auto s = Sequence::Create();
    s->Append(a).Append(b);
    s->OnComplete([&] { trace.push_back("s complete"); });
    s->OnKill([&] { trace.push_back("s kill"); });
    world.Step(2);
    s->Kill();
    world.Step(10);
    // The "a kill" entry comes from a completing at 0.1, not from the Kill() call. The ten extra
    // steps show that nothing runs or moves afterwards.
    EXPECT_EQ(trace, (std::vector<std::string>{"a kill", "b kill", "s kill"}));
    // b started at 0.1 and was stopped at 0.2, one fifth of its 0.5 s.
    EXPECT_FLOAT_EQ(y, 0.2f);
}

TEST_F(SequenceTest, AChildKilledDirectlyIsSkipped) {
    auto a = To(x, 1.0f, 0.4f);
    auto b = To(y, 1.0f, 0.4f);
    auto s = Sequence::Create();
    s->Append(a).Join(b);
    world.Step(1);
    a->Kill();
    world.Step(3);
    // a had run 0.1 of its 0.4 s when it was killed, and x stays there while b plays on to its
    // end.
    EXPECT_FLOAT_EQ(x, 0.25f);
    EXPECT_EQ(y, 1.0f);
    EXPECT_TRUE(s->IsComplete());
    EXPECT_EQ(a->state(), TweenState::Killed);
}

TEST_F(SequenceTest, BadAdditionsAreRefusedWithAnError) {
    auto s = Sequence::Create();
    s->Append(nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Sequence: cannot add an empty tween"));
    s->Append(s);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Sequence: cannot add a sequence to itself"));
    auto outer = Sequence::Create();
    outer->Append(s);
    // outer already holds s, so taking outer into s would close a cycle.
    s->Append(outer);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Sequence: cannot add a sequence to itself"));
    auto owned = To(x, 1.0f, 1.0f);
    auto other = Sequence::Create();
    other->Append(owned);
    s->Append(owned);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Sequence: the tween is already in a sequence"));
    auto ended = To(x, 1.0f, 1.0f);
    ended->Kill();
    s->Append(ended);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Sequence: the tween has already ended"));
    s->Insert(-1.0f, To(x, 1.0f, 1.0f));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Sequence: insert time must be zero or more, got -1.0"));
    auto forever = To(y, 1.0f, 0.1f);
    forever->SetLoops(-1);
    s->Append(forever);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "A tween inside a sequence cannot loop for ever; it plays once"));
    // The tween is still accepted, with its loop count changed to 1.
    EXPECT_EQ(forever->loops(), 1);

    auto running = To(z, 1.0f, 1.0f);
    // This step starts s, through outer, and also advances running by itself. Afterwards s can no
    // longer receive tweens and running can no longer be given to a sequence.
    world.Step();
    s->Append(To(x, 1.0f, 1.0f));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Sequence: cannot add a tween once the sequence has started"));
    auto fresh = Sequence::Create();
    fresh->Append(running);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Sequence: the tween has already started"));
}

TEST_F(SequenceTest, AnEmptySequenceCompletesAtTheNextStep) {
    // A length of 0 does not complete the sequence inside Create(); the first step does.
    bool done = false;
    auto s = Sequence::Create();
    s->OnComplete([&] { done = true; });
    EXPECT_FALSE(done);
    world.Step();
    EXPECT_TRUE(done);
}

}  // namespace
}  // namespace engine
