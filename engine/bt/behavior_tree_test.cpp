/*
 * These tests build behaviour trees from JSON text, run them frame by frame in a real world and
 * compare what the nodes did with an exact expected record. Probe leaves append a line to one
 * shared trace on each hook, while the fixture collects the status of each tree that ends. A
 * typical test loads a text, attaches it to a fresh object, runs it, steps the world and then
 * checks trace, status and shared variables. The trace outlives a single test, so it has to be
 * emptied before each part whose lines are compared. The last tests cover load faults and files
 * under a content root.
 */
#include <gtest/gtest.h>

#include <chrono>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/bt/behavior_tree_asset.h"
#include "engine/bt/composite_nodes.h"
#include "engine/bt/decorator_nodes.h"
#include "engine/bt/task_nodes.h"
#include "engine/bt/tree_component.h"
#include "engine/core/world.h"
#include "engine/log/log_capture.h"
#include "engine/reflect/type_registry.h"
#include "engine/res/content_path.h"
#include "engine/res/resources.h"

namespace engine::bt {
namespace {

// The one record shared by all probes of all trees. It is a function-local static, so it exists
// from the first call on and keeps its lines until somebody clears it; two trees running in one
// world write to it in turn.
std::vector<std::string>& Trace() {
    static std::vector<std::string> lines;
    return lines;
}

// A leaf that records its hooks: it runs for `runTicks` ticks (for ever when
// negative), then succeeds or fails, adding 1 to `counter` on success.
class Probe : public Action {
  public:
    std::string label;
    int runTicks = 0;
    bool succeed = true;
    SharedField<int> counter;

  protected:
    void OnCreated() override { Trace().push_back(label + ":Created"); }
    void OnBegin() override {
        // Node objects are kept between runs, so the count must restart here. Without this a probe
        // run again by a Repeater, a loop or a second Run would finish too early.
        ticks_ = 0;
        Trace().push_back(label + ":Begin");
    }
    TaskStatus OnTick() override {
        Trace().push_back(label + ":Tick");
        // With runTicks 2 the ticks see 0 < 2 and 1 < 2 and stay running, and the third sees 2 < 2
        // and ends. A negative value short-circuits before the increment, so an endless probe
        // never moves its count.
        if (runTicks < 0 || ticks_++ < runTicks) return TaskStatus::Running;
        // The counter is raised before the status is returned, so a later sibling that runs in the
        // same tick already reads the new value. A failing probe leaves it alone.
        if (succeed) counter.SetValue(counter.Value() + 1);
        return succeed ? TaskStatus::Success : TaskStatus::Failure;
    }
    void OnFinish() override { Trace().push_back(label + ":Finish"); }
    void OnPaused(bool paused) override { Trace().push_back(label + (paused ? ":Paused" : ":Resumed")); }
    void OnTreeCompleted() override { Trace().push_back(label + ":Completed"); }

  private:
    int ticks_ = 0;
};

// A leaf holding object fields (set from scene paths).
class Holder : public Action {
  public:
    Ref<SceneObject> target;
    // Meant for a path that names nothing: the field then stays empty while the node and its tree
    // still run.
    Ref<SceneObject> missing;

  protected:
    // It never ends, which keeps the tree running while a test inspects the fields of its root.
    TaskStatus OnTick() override { return TaskStatus::Running; }
};

// A leaf that stops its own tree from inside its tick.
class Stopper : public Action {
  protected:
    TaskStatus OnTick() override {
        // This stops the tree while that same tree is still in the middle of its tick. The owner
        // must carry a TreeComponent, since the pointer is used unchecked. The Success returned
        // afterwards must not count: the test expects the tree to stay Inactive.
        owner()->GetComponent<TreeComponent>()->Stop();
        return TaskStatus::Success;
    }
};

// A leaf whose tick throws.
class Thrower : public Action {
  protected:
    TaskStatus OnTick() override { throw std::runtime_error("boom"); }
};

}  // namespace
}  // namespace engine::bt

// The registrations sit at global scope, between two openings of the namespaces, and reach the
// classes by their qualified names. The string given to each Field call is the key the JSON uses
// under "fields", so renaming one breaks the tree texts below.
ENGINE_REFLECT(engine::bt::Holder, "engine.bt.testing.Holder") {
    t.Base<engine::bt::Action>();
    t.Category(engine::TypeCategory::Node);
    t.Field("target", &engine::bt::Holder::target);
    t.Field("missing", &engine::bt::Holder::missing);
}

ENGINE_REFLECT(engine::bt::Stopper, "engine.bt.testing.Stopper") {
    t.Base<engine::bt::Action>();
    t.Category(engine::TypeCategory::Node);
}

// The full name registered here is also what the log line for a thrown exception starts with, so
// the throwing test depends on it.
ENGINE_REFLECT(engine::bt::Thrower, "engine.bt.testing.Thrower") {
    t.Base<engine::bt::Action>();
    t.Category(engine::TypeCategory::Node);
}

ENGINE_REFLECT(engine::bt::Probe, "engine.bt.testing.Probe") {
    t.Base<engine::bt::Action>();
    t.Category(engine::TypeCategory::Node);
    t.Field("label", &engine::bt::Probe::label);
    t.Field("runTicks", &engine::bt::Probe::runTicks);
    t.Field("succeed", &engine::bt::Probe::succeed);
    t.Field("counter", &engine::bt::Probe::counter);
}

namespace engine::bt {
namespace {

// Each text is read under the same invented file name, which is why the expected error lines all
// begin with "test.bt.json".
std::shared_ptr<BehaviorTreeAsset> Asset(const std::string& text) {
    return BehaviorTreeAsset::Read("test.bt.json", text);
}

// Gives each test an empty trace, a new world and a list of end statuses. Objects made by one test
// stay in its world until TearDown, so a test that starts several trees must make sure the earlier
// ones have ended or are inactive.
class BehaviorTreeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Trace().clear();
        world_ = std::make_unique<World>();
    }
    void TearDown() override {
        // The world goes first, so components are destroyed before the resources are cleared. It
        // also happens while ends_ is still alive, which the end listeners write to through the
        // captured fixture.
        world_.reset();
        Resources::Clear();
    }

    // A tree component on a fresh object running `text`, started by hand.
    TreeComponent* StartTree(const std::string& text, bool run = true) {
        // A fatal assertion cannot be used here because the method returns a value, so a failed
        // load is reported and the code carries on with a null asset.
        auto asset = Asset(text);
        EXPECT_NE(asset, nullptr);
        auto* obj = world_->CreateObject("Runner");
        auto* c = obj->AddComponent<TreeComponent>();
        c->SetExternalTree(asset);
        // The listener is added before Run so that no end can be missed. It reads the status at
        // the moment of the notice, so ends_ holds one entry per ended run: Success, Failure, or
        // Inactive for a stopped tree.
        c->onTreeEnd.Add(Delegate<TreeComponent*>([this](TreeComponent* t) { ends_.push_back(t->status()); }));
        if (run) c->Run();
        return c;
    }

    std::unique_ptr<World> world_;
    std::vector<TaskStatus> ends_;
};

// A sequence over a probe, a selector (failing probe, then a probe that runs
// two ticks) and a comparison of the shared counter both successes raised.
const char* kSequenceSelector = R"({
  "name": "Main",
  "variables": [{"name": "count", "type": "SharedInt", "value": 0}],
  "root": {"type": "Sequence", "children": [
    {"type": "engine.bt.testing.Probe", "fields": {"label": "a", "counter": {"shared": "count"}}},
    {"type": "Selector", "children": [
      {"type": "engine.bt.testing.Probe", "fields": {"label": "b", "succeed": false, "counter": {"shared": "count"}}},
      {"type": "engine.bt.testing.Probe", "fields": {"label": "c", "runTicks": 2, "counter": {"shared": "count"}}}
    ]},
    {"type": "CompareSharedInt", "fields": {"variable": {"shared": "count"}, "compareTo": 2}}
  ]}
})";

// Nodes `depth` levels deep: sequences down to one probe.
std::string NestedTree(int depth) {
    // The text holds `depth` sequences plus the leaf. In JSON terms each sequence adds an object
    // and an array, and the outer object, the leaf and its fields add three more: depth 101 gives
    // 2 * 101 + 3 = 205 levels, under the JSON limit of 256, so the node limit is what gets
    // tested.
    std::string text = R"({"root": )";
    for (int i = 0; i < depth; ++i) text += R"({"type": "Sequence", "children": [)";
    text += R"({"type": "engine.bt.testing.Probe", "fields": {"label": "leaf"}})";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text + "}";
}

TEST_F(BehaviorTreeTest, TreesNestedTooDeepAreRefusedWithTheFileNamed) {
    LogCapture capture;
    // Past the node limit, inside the JSON limit: the builder refuses it.
    EXPECT_FALSE(Asset(NestedTree(101)));
    ASSERT_FALSE(capture.Entries().empty());
    // rfind with position 0 matches only at the start, so this is a prefix test. The whole path is
    // not compared because it repeats "children[0]" for each level down to the refused node.
    EXPECT_EQ(capture.Entries()[0].text.rfind("test.bt.json: root.children[0]", 0), 0u) << capture.Entries()[0].text;
    EXPECT_NE(capture.Entries()[0].text.find(": nodes nest deeper than 100 levels"), std::string::npos)
        << capture.Entries()[0].text;
    // Far past both: the reader refuses it at once, without recursion.
    LogCapture deep;
    // The time bound catches a reader that walks the whole text in a slow way before refusing it.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(Asset(NestedTree(15000)));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_TRUE(deep.Has(LogLevel::Error, "test.bt.json: malformed JSON: arrays and objects nest deeper than 256 levels"));
    // At the limit the tree runs.
    Trace().clear();
    TreeComponent* c = StartTree(NestedTree(100));
    // Runs at most five frames and stops as soon as the tree ends, so a tree that hangs fails the
    // checks below instead of blocking the test.
    for (int i = 0; i < 5 && c->isRunning(); ++i) world_->loop().RunFrame();
    EXPECT_NE(std::find(Trace().begin(), Trace().end(), "leaf:Tick"), Trace().end());
    EXPECT_EQ(ends_, (std::vector<TaskStatus>{TaskStatus::Success}));
}

TEST_F(BehaviorTreeTest, SequenceAndSelectorRunInOrderWithSharedVariableAndEndOnce) {
    TreeComponent* c = StartTree(kSequenceSelector);
    // Nodes are created at the first start; nothing ticks before the frame.
    EXPECT_EQ(Trace(), (std::vector<std::string>{"a:Created", "b:Created", "c:Created"}));
    Trace().clear();

    world_->Step(1);
    // a succeeds and b fails in the same tick, so c begins in that tick too.
    EXPECT_EQ(Trace(), (std::vector<std::string>{"a:Begin", "a:Tick", "a:Finish", "b:Begin", "b:Tick", "b:Finish",
                                                 "c:Begin", "c:Tick"}));
    EXPECT_EQ(c->status(), TaskStatus::Running);
    // Only a has added to the count: b failed and c is still running.
    EXPECT_EQ(c->GetVariable<int>("count")->Value(), 1);
    Trace().clear();

    // c needs three ticks in all, one in the first frame and two here. Its success raises the
    // count to 2, the comparison with 2 passes in that same tick, and the tree ends. The
    // completion hook then reaches every probe, including b, which failed.
    world_->Step(2);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"c:Tick", "c:Tick", "c:Finish", "a:Completed", "b:Completed",
                                                 "c:Completed"}));
    EXPECT_EQ(c->status(), TaskStatus::Success);
    EXPECT_EQ(c->GetVariable<int>("count")->Value(), 2);
    EXPECT_EQ(ends_, std::vector<TaskStatus>{TaskStatus::Success});
    // The count is static and so covers more than this one component; a finished tree must have
    // left it.
    EXPECT_EQ(TreeComponent::RunningCount(), 0);

    world_->Step(3);
    EXPECT_EQ(ends_.size(), 1u);
}

TEST_F(BehaviorTreeTest, ComparisonFailsWhenTheSharedValueDiffers) {
    // The same tree with the variable starting at 5: the count ends at 7.
    std::string text = kSequenceSelector;
    // The replaced text is exactly 10 characters long, from the opening quote to the digit. The
    // first match is the variable's start value; were it missing, replace would throw.
    text.replace(text.find("\"value\": 0"), 10, "\"value\": 5");
    TreeComponent* c = StartTree(text);
    // The tree needs three frames, so the fourth is spare. The count goes 5, 6, 7 and the
    // comparison with 2 fails, which fails the sequence.
    world_->Step(4);
    EXPECT_EQ(c->status(), TaskStatus::Failure);
    EXPECT_EQ(c->GetVariable<int>("count")->Value(), 7);
    EXPECT_EQ(ends_, std::vector<TaskStatus>{TaskStatus::Failure});
}

TEST_F(BehaviorTreeTest, StopMidRunFinishesRunningNodesAndNotifiesWithoutCompletion) {
    TreeComponent* c = StartTree(R"({"root": {"type": "Sequence", "children": [
        {"type": "engine.bt.testing.Probe", "fields": {"label": "a"}},
        {"type": "Parallel", "children": [
          {"type": "engine.bt.testing.Probe", "fields": {"label": "x", "runTicks": -1}},
          {"type": "engine.bt.testing.Probe", "fields": {"label": "y", "runTicks": -1}}]}]}})");
    world_->Step(2);
    Trace().clear();
    c->Stop();
    // a ended in the first frame, so only the two nodes still running are finished. No completion
    // hook appears, since the tree was stopped and did not reach a result of its own.
    EXPECT_EQ(Trace(), (std::vector<std::string>{"x:Finish", "y:Finish"}));
    EXPECT_EQ(c->status(), TaskStatus::Inactive);
    EXPECT_EQ(ends_, std::vector<TaskStatus>{TaskStatus::Inactive});
    Trace().clear();
    world_->Step(2);
    EXPECT_TRUE(Trace().empty());
    c->Stop();  // a stopped tree does not end twice
    EXPECT_EQ(ends_.size(), 1u);

    // Run again: same node objects (no second creation), from the root.
    c->Run();
    world_->Step(1);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"a:Begin", "a:Tick", "a:Finish", "x:Begin", "x:Tick", "y:Begin",
                                                 "y:Tick"}));
}

TEST_F(BehaviorTreeTest, ParallelFailureAbortsTheOthers) {
    TreeComponent* c = StartTree(R"({"root": {"type": "Parallel", "children": [
          {"type": "engine.bt.testing.Probe", "fields": {"label": "x", "runTicks": -1}},
          {"type": "engine.bt.testing.Probe", "fields": {"label": "f", "runTicks": 1, "succeed": false}}]}})");
    // In frame one both children run, f seeing 0 < 1. In frame two f fails and finishes first,
    // then x is finished although it would run for ever. The completion hooks still come, because
    // the tree ended by its own result.
    world_->Step(2);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"x:Created", "f:Created", "x:Begin", "x:Tick", "f:Begin", "f:Tick",
                                                 "x:Tick", "f:Tick", "f:Finish", "x:Finish", "x:Completed",
                                                 "f:Completed"}));
    EXPECT_EQ(c->status(), TaskStatus::Failure);
}

TEST_F(BehaviorTreeTest, AThrowingNodeIsLoggedAndFails) {
    LogCapture log;
    TreeComponent* c = StartTree(R"({"root": {"type": "Selector", "children": [
        {"type": "engine.bt.testing.Thrower"},
        {"type": "engine.bt.testing.Probe", "fields": {"label": "p"}}]}})");
    world_->Step(1);
    EXPECT_TRUE(log.Has(LogLevel::Error, "engine.bt.testing.Thrower.OnTick: boom"));
    // The exception counts as a failure of that one node, so the selector moves on to p, which
    // succeeds. The tree itself survives the throw.
    EXPECT_EQ(c->status(), TaskStatus::Success);
}

TEST_F(BehaviorTreeTest, ANodeStoppingItsOwnTreeEndsItOnceWithoutCompletion) {
    TreeComponent* c = StartTree(R"({"root": {"type": "Sequence", "children": [
        {"type": "engine.bt.testing.Probe", "fields": {"label": "a"}},
        {"type": "engine.bt.testing.Stopper"},
        {"type": "engine.bt.testing.Probe", "fields": {"label": "never"}}]}})");
    Trace().clear();
    world_->Step(2);
    // The probe after the stopper leaves no line, so the sequence did not go on after the stop,
    // and a gets no completion hook. The second frame shows that nothing resumes later.
    EXPECT_EQ(Trace(), (std::vector<std::string>{"a:Begin", "a:Tick", "a:Finish"}));
    EXPECT_EQ(c->status(), TaskStatus::Inactive);
    EXPECT_EQ(ends_, std::vector<TaskStatus>{TaskStatus::Inactive});
    EXPECT_EQ(TreeComponent::RunningCount(), 0);
}

TEST_F(BehaviorTreeTest, RandomCompositesRunEveryChildOnceInASeededOrder) {
    struct Case {
        const char* type;
        bool succeed;
        TaskStatus expected;
    };
    // The outcomes are chosen so that no child cuts the run short: a sequence stops at the first
    // failure and a selector at the first success. With all children succeeding or all failing,
    // the four of them run in one frame.
    const Case cases[] = {{"RandomSequence", true, TaskStatus::Success}, {"RandomSelector", false, TaskStatus::Failure}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.type);
        std::vector<std::vector<std::string>> orders;
        for (int run = 0; run < 2; ++run) {
            Trace().clear();
            std::string probes;
            for (const char* label : {"p0", "p1", "p2", "p3"})
                probes += std::string(probes.empty() ? "" : ",") + R"({"type": "engine.bt.testing.Probe", "fields": {"label": ")" +
                          label + R"(", "succeed": )" + (k.succeed ? "true" : "false") + "}}";
            TreeComponent* c = StartTree(std::string(R"({"root": {"type": ")") + k.type +
                                         R"(", "fields": {"useSeed": true, "seed": 7}, "children": [)" + probes + "]}}");
            world_->Step(1);
            EXPECT_EQ(c->status(), k.expected);
            std::vector<std::string> begins;
            for (const auto& line : Trace())
                if (line.ends_with(":Begin")) begins.push_back(line);
            EXPECT_EQ(begins.size(), 4u);
            std::vector<std::string> sorted = begins;
            std::sort(sorted.begin(), sorted.end());
            // Sorting removes the order from the comparison, so this proves that each child began
            // exactly once whatever the shuffle gave. The order itself is compared only between
            // the two runs, so no particular shuffle is required.
            EXPECT_EQ(sorted, (std::vector<std::string>{"p0:Begin", "p1:Begin", "p2:Begin", "p3:Begin"}));
            orders.push_back(begins);
        }
        EXPECT_EQ(orders[0], orders[1]);  // the same seed gives the same order
    }
}

// One row of the decorator table. `childFields` is a piece of JSON pasted into the probe's fields
// after its label, and `childBegins` is how often the probe must have begun once `frames` frames
// have passed.
struct DecoratorCase {
    const char* decorator;
    const char* childFields;
    int frames;
    TaskStatus expected;
    int childBegins;
};

TEST_F(BehaviorTreeTest, DecoratorsTable) {
    const DecoratorCase cases[] = {
        {"Inverter", R"("succeed": true)", 1, TaskStatus::Failure, 1},
        {"Inverter", R"("succeed": false)", 1, TaskStatus::Success, 1},
        {"Inverter", R"("runTicks": -1)", 3, TaskStatus::Running, 1},
        {"ReturnSuccess", R"("succeed": false)", 1, TaskStatus::Success, 1},
        {"ReturnFailure", R"("succeed": true)", 1, TaskStatus::Failure, 1},
        // Restarts happen on the next tick only: three runs take three frames.
        {"Repeater", R"("succeed": true)", 2, TaskStatus::Running, 2},
        {"Repeater", R"("succeed": true)", 3, TaskStatus::Success, 3},
        {"UntilSuccess", R"("succeed": false)", 4, TaskStatus::Running, 4},
        {"UntilFailure", R"("succeed": false)", 1, TaskStatus::Success, 1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.decorator) + " " + k.childFields);
        Trace().clear();
        ends_.clear();
        // Only the Repeater rows get a count, set to 3, so two frames leave it running after two
        // begins and the third ends it.
        std::string fields = std::string(k.decorator) == "Repeater" ? R"(, "fields": {"count": 3})" : "";
        TreeComponent* c = StartTree(std::string(R"({"root": {"type": ")") + k.decorator + "\"" + fields +
                                     R"(, "children": [{"type": "engine.bt.testing.Probe", "fields": {"label": "p", )" +
                                     k.childFields + "}}]}}");
        world_->Step(k.frames);
        EXPECT_EQ(c->status(), k.expected);
        EXPECT_EQ(std::count(Trace().begin(), Trace().end(), "p:Begin"), k.childBegins);
        // Some rows leave their tree running. Its probe has the same label "p", so without this it
        // would go on ticking and add to the begins counted for the next row.
        c->sceneObject().SetActive(false);
    }
}

TEST_F(BehaviorTreeTest, RepeaterEndsOnFailureWhenAsked) {
    TreeComponent* c = StartTree(R"({"root": {"type": "Repeater", "fields": {"repeatForever": true, "endOnFailure": true},
        "children": [{"type": "engine.bt.testing.Probe", "fields": {"label": "p", "succeed": false}}]}})");
    world_->Step(1);
    // endOnFailure wins over repeatForever: the first failed run ends the tree in the frame it
    // happens, with the child's failure as the result.
    EXPECT_EQ(c->status(), TaskStatus::Failure);
}

TEST_F(BehaviorTreeTest, WaitCountsScaledTimeFromTheFrameAfterItBegins) {
    world_->clock().SetStep(0.1);
    TreeComponent* c = StartTree(R"({"root": {"type": "Wait", "fields": {"waitTime": 0.3}}})");
    world_->Step(1);  // begins here
    // The frame in which the wait begins counts for nothing. These two bring it to 0.2 of 0.3
    // seconds, and one more frame completes it.
    world_->Step(2);
    EXPECT_EQ(c->status(), TaskStatus::Running);
    world_->Step(1);
    EXPECT_EQ(c->status(), TaskStatus::Success);

    // At time scale 0 the wait does not advance.
    ends_.clear();
    world_->clock().SetTimeScale(0.0);
    c->Run();
    world_->Step(10);
    EXPECT_EQ(c->status(), TaskStatus::Running);
    world_->clock().SetTimeScale(1.0);
    // The wait already began in the frames at scale 0, so three frames of 0.1 are enough here,
    // where a fresh wait would need four.
    world_->Step(3);
    EXPECT_EQ(c->status(), TaskStatus::Success);
}

TEST_F(BehaviorTreeTest, EnableDisableStartsStopsOrPauses) {
    auto asset = Asset(R"({"root": {"type": "engine.bt.testing.Probe", "fields": {"label": "p", "runTicks": -1}}})");
    auto* obj = world_->CreateObject("Runner");
    // The object is inactive while the component is added and given its tree, so that the first
    // enabling finds the tree in place and can start it.
    obj->SetActive(false);
    auto* c = obj->AddComponent<TreeComponent>();
    c->SetExternalTree(asset);
    obj->SetActive(true);  // autoStart: enabling runs the tree
    world_->Step(1);
    EXPECT_EQ(c->status(), TaskStatus::Running);
    c->SetEnabled(false);  // stops
    EXPECT_EQ(c->status(), TaskStatus::Inactive);
    EXPECT_EQ(Trace().back(), "p:Finish");

    c->pauseWhenDisabled = true;
    // The earlier disabling stopped the tree, so enabling starts a new run. Setting the flag first
    // matters only for the next disabling.
    c->SetEnabled(true);
    world_->Step(1);
    Trace().clear();
    c->SetEnabled(false);  // pauses: no finish, no ticks
    world_->Step(2);
    EXPECT_EQ(Trace(), std::vector<std::string>{"p:Paused"});
    EXPECT_TRUE(c->isPaused());
    c->SetEnabled(true);
    world_->Step(1);
    // The trace was not cleared, so the pause line comes first. There is no new Begin after the
    // resume: the same run goes on where it was held.
    EXPECT_EQ(Trace(), (std::vector<std::string>{"p:Paused", "p:Resumed", "p:Tick"}));
}

TEST_F(BehaviorTreeTest, LoopRestartsOnTheNextTickAndCanResetVariables) {
    const char* text = R"({"variables": [{"name": "n", "type": "SharedInt", "value": 0}],
        "root": {"type": "engine.bt.testing.Probe", "fields": {"label": "p", "counter": {"shared": "n"}}}})";
    for (bool reset : {false, true}) {
        SCOPED_TRACE(reset);
        ends_.clear();
        // Started by hand later, because loop and resetVariablesOnLoop have to be set before the
        // first run.
        TreeComponent* c = StartTree(text, false);
        c->loop = true;
        c->resetVariablesOnLoop = reset;
        c->Run();
        world_->Step(3);
        EXPECT_EQ(c->status(), TaskStatus::Running);
        // The probe succeeds once per frame, so three frames add up to 3. With the reset the
        // variable returns to 0 before each new pass and stands at 1 after any of them.
        EXPECT_EQ(c->GetVariable<int>("n")->Value(), reset ? 1 : 3);
        // A pass that restarts is not an end, so listeners hear nothing until Stop ends the tree
        // for good.
        EXPECT_TRUE(ends_.empty());
        c->Stop();
        EXPECT_EQ(ends_.size(), 1u);
    }
}

TEST_F(BehaviorTreeTest, TreesTickInStartOrderAndATreeStartedInThePassWaits) {
    TreeComponent* second = nullptr;
    TreeComponent* first = StartTree(R"({"root": {"type": "engine.bt.testing.Probe", "fields": {"label": "one"}}})");
    second = StartTree(R"({"root": {"type": "engine.bt.testing.Probe", "fields": {"label": "two"}}})", false);
    // When the first ends (inside the tick pass) it starts the second.
    first->onTreeEnd.Add(Delegate<TreeComponent*>([&](TreeComponent*) { second->Run(); }));
    Trace().clear();
    world_->Step(1);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"one:Begin", "one:Tick", "one:Finish", "one:Completed",
                                                 "two:Created"}));
    world_->Step(1);
    EXPECT_EQ(Trace().back(), "two:Completed");
}

// One row of the load fault table. `message` is the expected error line; null means that only the
// "malformed JSON" prefix is checked, leaving the wording of the parser's detail open.
struct LoadErrorCase {
    const char* name;
    const char* text;
    const char* message;
};

TEST_F(BehaviorTreeTest, BadTreesFailToLoadWithAClearError) {
    // Each text is meant to hold a single fault, so other required parts are present: the Repeater
    // with the bad count, for instance, still has its one child.
    const LoadErrorCase cases[] = {
        {"unknown node", R"({"root": {"type": "Sequence", "children": [{"type": "NoSuchNode"}]}})",
         "test.bt.json: root.children[0]: unknown node type \"NoSuchNode\""},
        {"not a node", R"({"root": {"type": "engine.bt.TreeComponent"}})",
         "test.bt.json: root: \"engine.bt.TreeComponent\" is not a node type"},
        {"unknown field", R"({"root": {"type": "Wait", "fields": {"waitTim": 2}}})",
         "test.bt.json: root (Wait): node type engine.bt.Wait has no field \"waitTim\""},
        {"wrong value", R"({"root": {"type": "Repeater", "fields": {"count": "three"},
            "children": [{"type": "Idle"}]}})",
         "test.bt.json: root (Repeater): count: expected an integer"},
        {"missing variable", R"({"root": {"type": "SetSharedInt", "fields": {"variable": {"shared": "x"}}}})",
         "test.bt.json: root (SetSharedInt): field variable: no shared variable \"x\""},
        {"mistyped binding", R"({"variables": [{"name": "x", "type": "SharedString"}],
            "root": {"type": "SetSharedInt", "fields": {"variable": {"shared": "x"}}}})",
         "test.bt.json: root (SetSharedInt): field variable: shared variable \"x\" is a SharedString, the field "
         "needs a SharedInt"},
        {"unknown variable type", R"({"variables": [{"name": "x", "type": "SharedWidget"}], "root": {"type": "Idle"}})",
         "test.bt.json: unknown shared variable type \"SharedWidget\" of variable \"x\""},
        {"decorator children", R"({"root": {"type": "Inverter"}})",
         "test.bt.json: root (Inverter): Inverter takes 1 child, not 0"},
        {"leaf children", R"({"root": {"type": "Idle", "children": [{"type": "Idle"}]}})",
         "test.bt.json: root (Idle): Idle takes 0 children, not 1"},
        {"no root", R"({"name": "x"})", "test.bt.json: a behaviour tree needs a \"root\" node"},
        {"reference by id", R"({"root": {"type": "engine.bt.testing.Holder", "fields": {"target": {"ref": 3}}}})",
         "test.bt.json: root (Holder): object references are scene paths (\"Root/Child\")"},
        {"flag type", R"({"loop": 1, "root": {"type": "Idle"}})", "test.bt.json: \"loop\" must be true or false"},
        {"malformed", R"({"root": )", nullptr},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        LogCapture log;
        EXPECT_EQ(Asset(k.text), nullptr);
        if (k.message != nullptr) {
            // On a mismatch the first captured entry is printed, with a guard because indexing an
            // empty log would be invalid.
            EXPECT_TRUE(log.Has(LogLevel::Error, k.message)) << (log.Entries().empty() ? "" : log.Entries()[0].text);
        } else {
            EXPECT_TRUE(log.Contains("test.bt.json: malformed JSON"));
        }
    }
}

TEST_F(BehaviorTreeTest, AssetsLoadFromContentAndPathsLeavingTheRootAreRefused) {
    // The content root is static state that other tests see too, so the old value is kept here and
    // set again at the end.
    const auto saved = ContentPath::Root();
    ContentPath::SetRoot(std::string(BRINMOR4_SOURCE_DIR) + "/engine/bt/testdata");
    {
        auto asset = Resources::Load<BehaviorTreeAsset>("BehaviorTree/Counter");
        ASSERT_NE(asset, nullptr);
        EXPECT_EQ(asset->treeName(), "Counter");

        auto* obj = world_->CreateObject("Runner");
        obj->SetActive(false);
        auto* c = obj->AddComponent<TreeComponent>();
        // Here the component gets only a path, without an extension, and has to load the asset
        // itself when the object becomes active.
        c->externalTree.path = "BehaviorTree/Counter";
        obj->SetActive(true);
        world_->Step(5);
        EXPECT_EQ(c->status(), TaskStatus::Success);
        EXPECT_EQ(c->GetVariable<int>("n")->Value(), 3);
        EXPECT_EQ(c->tree()->owner(), obj);

        LogCapture log;
        auto* bad = world_->CreateObject("Bad")->AddComponent<TreeComponent>();
        bad->externalTree.path = "../outside";
        // Run reports a tree it could not load by returning false. The refused path and the absent
        // file give different log lines, so the two cases can be told apart.
        EXPECT_FALSE(bad->Run());
        EXPECT_TRUE(log.Has(LogLevel::Error, "resource path refused: ../outside"));
        auto* missing = world_->CreateObject("Missing")->AddComponent<TreeComponent>();
        missing->externalTree.path = "BehaviorTree/None";
        EXPECT_FALSE(missing->Run());
        EXPECT_TRUE(log.Has(LogLevel::Error, "behaviour tree not found: BehaviorTree/None"));
    }
    ContentPath::SetRoot(saved);
}

TEST_F(BehaviorTreeTest, SceneTreeFilesResolveScenePathsAndSetTheComponentsFlags) {
    const auto saved = ContentPath::Root();
    ContentPath::SetRoot(std::string(BRINMOR4_SOURCE_DIR) + "/engine/bt/testdata");
    {
        auto* root = world_->CreateObject("Root");
        auto* child = world_->CreateObject("Child", &root->transform());
        auto* leaf = world_->CreateObject("Leaf", &child->transform());
        auto* obj = world_->CreateObject("Runner");
        obj->SetActive(false);
        auto* c = obj->AddComponent<TreeComponent>();
        // Set against the file on purpose. The flag from the file must be applied before the
        // component decides whether to start, or activation would leave the tree idle.
        c->autoStart = false;  // the file says true
        c->externalTree.path = "Trees/Scene/T_Paths";
        // The capture has to exist before activation, since the tree is loaded and its scene paths
        // are resolved there.
        LogCapture log;
        obj->SetActive(true);
        EXPECT_TRUE(c->autoStart);
        EXPECT_TRUE(c->isRunning());
        // An unresolved path is logged but does not fail the load: the tree runs and the `missing`
        // field is simply empty. The message names the file with its extension, although the
        // component was given none.
        EXPECT_TRUE(log.Has(LogLevel::Error, "Trees/Scene/T_Paths.tree.json: no scene object \"Root/Nope\""));
        auto* holder = dynamic_cast<Holder*>(c->tree()->root());
        ASSERT_NE(holder, nullptr);
        // The node field resolved to the deepest object and the variable below to the middle one,
        // so nested paths work for both.
        EXPECT_EQ(holder->target.get(), leaf);
        EXPECT_FALSE(holder->missing);
        EXPECT_EQ(c->GetVariable<Ref<SceneObject>>("obj")->Value().get(), child);
    }
    ContentPath::SetRoot(saved);
}

}  // namespace
}  // namespace engine::bt
