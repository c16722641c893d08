/*
 * Runs the logic manager against real screen services and steps frames until loads finish. The
 * tests follow a template through its two stages, stored and then bound, and cover destruction
 * during loading, missing templates and failing loaders. Most use the fixture's loader engine,
 * whose loads end some frames later; one swaps in coroutine loads to control when they complete or
 * fail.
 */
#include "framework/ui/logic_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/programming_error.h"
#include "engine/log/log_capture.h"
#include "engine/res/resources.h"
#include "engine/sched/wait.h"
#include "framework/behaviour/custom_loader_engine.h"
#include "framework/core/event_name.h"
#include "framework/ui/testing/screen_fixture.h"
#include "framework/ui/vyr_component.h"

namespace VyrGame {
namespace {

// Counts its initializations, which come with binding: 0 means that no object was ever bound, 1
// that it was bound once.
class Gauge : public VyrComponent {
  public:
    int initialized = 0;

  protected:
    void OnInitialize() override {
        VyrComponent::OnInitialize();
        ++initialized;
    }
};

// Gives the singleton test a second class name, and so a second key.
class Meter : public VyrComponent {};

namespace other {
// Shares its simple name with the Gauge above.
class Gauge : public VyrComponent {};
}  // namespace other

class LogicManagerTest : public testing::ScreenTest {
  protected:
    // The life events the logic object posts from now on.
    std::shared_ptr<std::vector<std::string>> Events(VyrLogic& logic) {
        // Shared with the listeners, which may outlive the calling test's local copy.
        auto events = std::make_shared<std::vector<std::string>>();
        for (std::string_view name : {EventName::UI_LOAD_COMPLETE, EventName::UI_CREATE_COMPLETE}) {
            std::string text(name);
            logic.AddListener(name, EventHandle<>([events, text] { events->push_back(text); }));
        }
        return events;
    }
};

TEST_F(LogicManagerTest, InstantiateBindsWhenTheTemplateArrivesUnderTheParent) {
    auto gauge = Visitor::Logic->Instantiate<Gauge>("View/RoadView", viewLayer_);
    // Listening after Instantiate still catches both events, because this load is not finished
    // when the call returns.
    auto events = Events(*gauge);
    EXPECT_FALSE(gauge->IsTemplateComplete());
    ASSERT_TRUE(StepUntil([&] { return gauge->IsCreateComplete(); }));
    EXPECT_EQ(*events, (std::vector<std::string>{"UI_LOAD_COMPLETE", "UI_CREATE_COMPLETE"}));
    EXPECT_EQ(gauge->initialized, 1);
    EXPECT_EQ(gauge->transform().parent(), viewLayer_);
    EXPECT_EQ(gauge->Template(), nullptr);  // dropped at binding
}

TEST_F(LogicManagerTest, WithoutInstantiateTheTemplateWaitsForCreateAsset) {
    auto gauge = Visitor::Logic->Instance<Gauge>("View/RoadView", false, viewLayer_);
    ASSERT_TRUE(StepUntil([&] { return gauge->IsTemplateComplete(); }));
    // Extra frames show that the object stays at the template stage by itself, rather than merely
    // binding a little later.
    Step(3);
    EXPECT_FALSE(gauge->IsCreateComplete());
    ASSERT_NE(gauge->Template(), nullptr);
    // Uses another layer than the one given to Instance, so the parent check below proves that the
    // one passed to CreateAsset counts.
    LogicManager::CreateAsset(gauge, gauge->Template(), windowLayer_);
    EXPECT_TRUE(gauge->IsCreateComplete());
    EXPECT_EQ(gauge->transform().parent(), windowLayer_);
}

TEST_F(LogicManagerTest, SingletonIsOnePerSimpleClassNameAndRenewedAfterDestroy) {
    engine::LogCapture capture;  // "View/Gauge" does not exist: loads complete without template
    auto first = Screen<Gauge>();
    EXPECT_EQ(Screen<Gauge>(), first);
    EXPECT_EQ(Visitor::Logic->Find("Gauge"), first);
    // Cast to the common base because shared pointers to unrelated classes cannot be compared.
    EXPECT_NE(std::static_pointer_cast<VyrLogic>(Screen<Meter>()), std::static_pointer_cast<VyrLogic>(first));
    // Another class of the same simple name finds the entry of the wrong type.
    EXPECT_THROW(Screen<other::Gauge>(), engine::ProgrammingError);

    ASSERT_TRUE(StepUntil([&] { return first->IsTemplateComplete(); }));
    // The destroyed entry stays in the dictionary until the next request, which finds it destroyed
    // and replaces it.
    first->Destroy();
    auto second = Screen<Gauge>();
    EXPECT_NE(second, first);
    EXPECT_FALSE(second->IsTemplateComplete());  // a new template load
    EXPECT_TRUE(StepUntil([&] { return second->IsTemplateComplete(); }));
}

TEST_F(LogicManagerTest, DestroyedWhileLoadingStoresTheTemplateButBindsNothing) {
    auto gauge = Visitor::Logic->Instantiate<Gauge>("View/RoadView", viewLayer_);
    // Destroyed before the load ends; the pending handler still holds the object, so the template
    // arrives all the same.
    gauge->Destroy();
    Step(4);
    EXPECT_TRUE(gauge->IsTemplateComplete());
    EXPECT_FALSE(gauge->IsCreateComplete());
    EXPECT_EQ(gauge->initialized, 0);
    // No child under the layer proves that the template was not even instantiated, not just left
    // unbound.
    EXPECT_EQ(viewLayer_->childCount(), 0);
}

TEST_F(LogicManagerTest, MissingTemplateIsLoggedAndBindsNothing) {
    engine::LogCapture capture;
    auto gauge = Visitor::Logic->Instantiate<Gauge>("View/NoSuchScreen", viewLayer_);
    auto events = Events(*gauge);
    Step(4);
    // A missing template still counts as a completed load, so the load event is posted but the
    // create event is not.
    EXPECT_EQ(*events, (std::vector<std::string>{"UI_LOAD_COMPLETE"}));
    EXPECT_TRUE(gauge->IsTemplateComplete());
    EXPECT_FALSE(gauge->IsCreateComplete());
    EXPECT_TRUE(capture.Has(engine::LogLevel::Error, "UILoader: template not found: View/NoSuchScreen"));
    EXPECT_TRUE(capture.Has(engine::LogLevel::Error, "资源为空"));
    EXPECT_EQ(gauge->initialized, 0);
}

TEST_F(LogicManagerTest, CompleteLoaderBindsAtOnceAndAFailedOneIsLogged) {
    // Each path drives one branch of LoadAsset: already complete, failing later and already
    // failed.
    Visitor::Loader = std::make_shared<CustomLoaderEngine>(
        [](const std::string& path) -> engine::Task<std::shared_ptr<engine::Template>> {
            if (path == "View/Broken") {
                // The suspension lets LoadAsset subscribe first, so this error arrives through the
                // FAIL event.
                co_await engine::Delay(0.05f);
                throw std::runtime_error("checksum mismatch");
            }
            // Thrown before any suspension, so the loader has failed by the time LoadAsset looks
            // at it.
            if (path == "View/Refused") throw std::runtime_error("offline");
            co_return engine::Resources::Load<engine::Template>(path);
        },
        nullptr);
    auto ready = Visitor::Logic->Instantiate<Gauge>("View/RoadView", viewLayer_);
    // No frame is stepped before this check: the coroutine returned without suspending, so binding
    // happened inside Instantiate.
    EXPECT_TRUE(ready->IsCreateComplete());

    engine::LogCapture capture;
    auto broken = Visitor::Logic->Instantiate<Gauge>("View/Broken", viewLayer_);
    auto refused = Visitor::Logic->Instantiate<Gauge>("View/Refused", viewLayer_);
    // Also checked before stepping, as this failure is logged during the call itself and carries
    // no reason text.
    EXPECT_TRUE(capture.Has(engine::LogLevel::Error, "LogicManager: the template View/Refused failed to load"));
    // These frames have to cover the 0.05 s delay of the broken load.
    Step(10);
    EXPECT_TRUE(capture.Has(engine::LogLevel::Error,
                            "LogicManager: the template View/Broken failed to load: checksum mismatch"));
    EXPECT_FALSE(broken->IsTemplateComplete());
    EXPECT_FALSE(refused->IsTemplateComplete());
}

TEST_F(LogicManagerTest, WrapsAnExistingObject) {
    engine::SceneObject* go = engine::SceneObject::Create("Existing", viewLayer_);
    auto meter = Visitor::Logic->Instance<Meter>(go);
    EXPECT_TRUE(meter->IsCreateComplete());
    // Binding an object directly skips the template stage, so the two states are independent.
    EXPECT_FALSE(meter->IsTemplateComplete());
    EXPECT_EQ(meter->Asset(), go);
}

}  // namespace
}  // namespace VyrGame
