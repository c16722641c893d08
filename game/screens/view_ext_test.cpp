/*
 * Checks icon loading through ViewExt: the shape of the sprite that arrives, and that a missing
 * picture is logged and not delivered. Loads finish in later frames, so both tests step the world
 * before they look at the result.
 */
#include "game/screens/view_ext.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/screens/testing/game_screen_fixture.h"

namespace Brinmor4 {
namespace {

using VyrGame::Visitor;

class ViewExtTest : public testing::GameScreenTest {};

TEST_F(ViewExtTest, APropIconArrivesAsAWholePictureSpriteCentredAfterTheLoad) {
    std::vector<std::shared_ptr<engine::Sprite>> got;
    ViewExt::LoadPropIcon(*Visitor::View, "Key",
                          [&got](const std::shared_ptr<engine::Sprite>& s) { got.push_back(s); });
    EXPECT_TRUE(got.empty());  // loaded in the background
    Step(2);
    ASSERT_EQ(got.size(), 1u);
    ASSERT_NE(got[0], nullptr);
    // Unequal sides make a swap of width and height show up.
    EXPECT_EQ(got[0]->textureSize(), engine::Vector2(4.0f, 2.0f));
    EXPECT_EQ(got[0]->rect().x, 0.0f);
    EXPECT_EQ(got[0]->rect().y, 0.0f);
    EXPECT_EQ(got[0]->rect().width, 4.0f);
    EXPECT_EQ(got[0]->rect().height, 2.0f);
    EXPECT_EQ(got[0]->pivot(), engine::Vector2(0.5f, 0.5f));
    EXPECT_EQ(got[0]->pixelsPerUnit(), 100.0f);
    EXPECT_EQ(Errors(), "");
}

TEST_F(ViewExtTest, LoadIconTakesAFullPathAndAMissingPictureNeverCallsTheHandler) {
    struct Case {
        const char* path;
        bool found;
    };
    // The bare "Key" must fail here, because only LoadPropIcon adds the folder.
    for (const Case& c :
         {Case{"Icon/Prop/Key", true}, Case{"Icon/Prop/Nothing", false}, Case{"Key", false}}) {
        SCOPED_TRACE(c.path);
        // Cleared for each case, so the error count below belongs to this path alone.
        log.Clear();
        int calls = 0;
        ViewExt::LoadIcon(*Visitor::View, c.path,
                          [&calls](const std::shared_ptr<engine::Sprite>&) { ++calls; });
        Step(3);
        EXPECT_EQ(calls, c.found ? 1 : 0);
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), c.found ? 0 : 1);
    }
    // No handler at all is fine.
    ViewExt::LoadPropIcon(*Visitor::View, "Key", nullptr);
    // Steps past the completion, so the empty handler is really reached.
    Step(3);
}

}  // namespace
}  // namespace Brinmor4
