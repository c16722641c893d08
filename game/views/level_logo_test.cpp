#include "game/views/level_logo.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/time/time.h"
#include "framework_data/save/save_data_manager.h"
#include "game/game_controller.h"
#include "game/views/menu_view.h"
#include "game/views/testing/views_fixture.h"
#include "game/views/title_view.h"

namespace Brinmor4 {
namespace {

using VyrGame::Visitor;

class LevelLogoTest : public testing::ViewsTest {
  protected:
    static LevelLogo* Logo() {
        engine::SceneObject* object = engine::SceneObject::Find("LevelLogo");
        return object != nullptr ? object->GetComponent<LevelLogo>() : nullptr;
    }
    // Steps until the flow leaves the logo; the cover's alpha in the frame
    // the flow changed, and the game time that took since `from`.
    struct Change {
        float coverAlpha = -1.0f;
        double after = 0.0;
    };
    std::optional<Change> StepToFlowChange(double from) {
        for (int i = 0; i < 600; ++i) {
            Step();
            if (!IsFlow<FlowLogo>()) return Change{CoverAlpha(), engine::Time::timeAsDouble() - from};
        }
        return std::nullopt;
    }
};

struct FirstPlayCase {
    const char* name;
    const char* playFirstTime;  // nullptr: absent
    bool toTitle;
};
void PrintTo(const FirstPlayCase& c, std::ostream* os) { *os << c.name; }

class LevelLogoLeadsOn : public LevelLogoTest, public ::testing::WithParamInterface<FirstPlayCase> {};

TEST_P(LevelLogoLeadsOn, ToTheTitleUntilTheMenuHasBeenReachedOnceFromAFullCover) {
    const FirstPlayCase& c = GetParam();
    LaunchToLogo();
    auto settings = Visitor::SaveData()->Global();
    if (c.playFirstTime) settings->SetString("PlayFirstTime", c.playFirstTime);
    else settings->DeleteKey("PlayFirstTime");

    ASSERT_NE(Logo(), nullptr);
    const double loaded = engine::Time::timeAsDouble();
    auto change = StepToFlowChange(loaded);
    ASSERT_TRUE(change.has_value());
    EXPECT_EQ(IsFlow<FlowTitle>(), c.toTitle);
    EXPECT_EQ(IsFlow<FlowMenu>(), !c.toTitle);
    // The cover is complete when the next flow starts its load.
    EXPECT_FLOAT_EQ(change->coverAlpha, 1.0f);
    // 2.0 s of animation, 2 s on screen, 0.8 s of cover.
    EXPECT_GE(change->after, 4.8 - 1e-3);
    EXPECT_LE(change->after, 4.8 + 6.0 / 60.0);
    EXPECT_TRUE(Logo()->LogoPlayed());
    EXPECT_EQ(Logo()->Ctl()->AnimationName(), "2340");

    if (c.toTitle) {
        ASSERT_TRUE(StepUntil([] { return TitleView::Instance()->IsShowed() && Uncovered(); }));
        EXPECT_EQ(ActiveScene(), "TitleScene");
    } else {
        ASSERT_TRUE(StepUntil([] { return MenuView::Instance()->IsShowed() && Uncovered(); }));
        EXPECT_EQ(ActiveScene(), "MenuScene");
    }
    // The logo, title and menu scenes and the views load without a fault.
    std::string faults;
    for (const auto& e : log.Entries())
        if (e.level == engine::LogLevel::Error || e.level == engine::LogLevel::Warning) faults += e.text + "\n";
    EXPECT_EQ(faults, "");
}

INSTANTIATE_TEST_SUITE_P(PlayFirstTime, LevelLogoLeadsOn,
                         ::testing::Values(FirstPlayCase{"Absent", nullptr, true},
                                           FirstPlayCase{"True", "TRUE", true},
                                           FirstPlayCase{"LowerCaseFalse", "false", true},
                                           FirstPlayCase{"False", "FALSE", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelLogoTest, ALogoWithoutSkeletonIsReportedAndTheGameStillMovesOn) {
    LaunchToLogo();
    engine::SceneObject* object = engine::SceneObject::Create("BrokenLogo");
    object->AddComponent<LevelLogo>();
    Logo()->sceneObject().SetActive(false);  // only the broken one runs
    const double start = engine::Time::timeAsDouble();
    auto change = StepToFlowChange(start);
    ASSERT_TRUE(change.has_value());
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "LevelLogo: no logo skeleton on BrokenLogo"));
    // No animation to wait for: the hold and the cover only.
    EXPECT_GE(change->after, 2.8 - 1e-3);
    EXPECT_LE(change->after, 2.8 + 6.0 / 60.0);
    EXPECT_FLOAT_EQ(change->coverAlpha, 1.0f);
}

}  // namespace
}  // namespace Brinmor4
