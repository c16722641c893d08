/*
 * Runs the resource loader with frames stepped by hand and logs each completion with its frame
 * number. The number shows that completion came on a later frame than the start, and an empty log
 * shows that it never came.
 */
#include "game/level/resource_loader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/res/scene_file.h"
#include "engine/time/time.h"
#include "framework/core/event_name.h"
#include "game/testing/game_fixture.h"

namespace Brinmor4 {
namespace {

class ResourceLoaderTest : public testing::GameTest {
  protected:
    std::vector<std::string> events;
    void Attach(ResourceLoader& loader) {
        loader.AddListener(VyrGame::EventName::COMPLETE, VyrGame::EventHandle<>([this] {
                               events.push_back("COMPLETE@" + std::to_string(engine::Time::frameCount()));
                           }));
    }
};

TEST_F(ResourceLoaderTest, LoadsAResourceOnALaterFrameAndAMissingOneStillCompletes) {
    struct Case {
        const char* path;
        bool found;
    };
    for (const Case& c : {Case{"Templates/CameraFade", true}, Case{"Icon/Prop/none", false}}) {
        events.clear();
        Step();
        const int start = engine::Time::frameCount();
        auto loader = LoaderEngineExt::LoadResource(nullptr, c.path);
        // Listening after the start misses nothing, because completion waits at least one frame.
        Attach(*loader);
        EXPECT_FALSE(loader->IsComplete()) << c.path;
        EXPECT_EQ(loader->Asset(), nullptr);
        Step(3);
        // Exactly one completion is expected for the missing path too; only Asset() tells the two
        // cases apart.
        ASSERT_EQ(events.size(), 1u) << c.path;
        EXPECT_NE(events[0], "COMPLETE@" + std::to_string(start));
        EXPECT_TRUE(loader->IsComplete());
        EXPECT_EQ(loader->Asset() != nullptr, c.found) << c.path;
        if (c.found) {
            EXPECT_NE(std::dynamic_pointer_cast<engine::Template>(loader->Asset()), nullptr);
        }
    }
}

TEST_F(ResourceLoaderTest, AStoppedLoaderReportsNothing) {
    auto loader = LoaderEngineExt::LoadResource(nullptr, "Templates/CameraFade");
    Attach(*loader);
    // Stopped in the frame it was started, before Run can store its request, so Asset() is still
    // null five frames later.
    loader->Stop();
    Step(5);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(loader->Asset(), nullptr);
}

}  // namespace
}  // namespace Brinmor4
