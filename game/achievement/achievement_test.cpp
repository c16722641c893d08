/*
 * Unlocks achievements through the social manager, steps the game at 60 frames a second, and then
 * checks what the player would get: the banner window, the sounds, the error log and the order and
 * size of the list's rows. The fixture launches to the logo and records the id of each sound
 * played from then on. The banner tests read the label through the window singleton, and the list
 * test goes to the menu and opens the achievements view from there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/mesh_text.h"
#include "framework/audio/sound_manager.h"
#include "framework/core/visitor.h"
#include "framework/ui/window_manager.h"
#include "framework_data/social/social_manager.h"
#include "game/achievement/achievement_bar.h"
#include "game/achievement/achievement_pop_window.h"
#include "game/achievement/achievement_view.h"
#include "game/views/menu_view.h"
#include "game/views/testing/views_fixture.h"

namespace Brinmor4 {
namespace {

using VyrGame::Visitor;

class AchievementTest : public testing::ViewsTest {
  protected:
    void SetUp() override {
        ViewsTest::SetUp();
        // The observer receives a string view, so the id is copied into a string that outlives the
        // call.
        VyrGame::SoundManager::playObserver = [this](std::string_view id) { sounds.emplace_back(id); };
        LaunchToLogo();
    }
    void TearDown() override {
        // The observer is static and captures this fixture, so it must be cleared before the
        // fixture goes away.
        VyrGame::SoundManager::playObserver = nullptr;
        ViewsTest::TearDown();
    }
    static std::shared_ptr<AchievementPopWindow> Pop() { return AchievementPopWindow::Instance(); }
    static bool PopOpen() { return Visitor::Window->IsOpened<AchievementPopWindow>(); }
    // A missing bar, label rect or text component reads as an empty string, so it shows up as a
    // mismatch with the expected title.
    static std::string BannerText() {
        AchievementBar* bar = Pop()->Bar();
        auto* label = bar && bar->LabelRect() ? bar->LabelRect()->sceneObject().GetComponent<engine::MeshText>() : nullptr;
        return label ? label->text() : std::string();
    }
    // Adding 0.5 rounds to the nearest frame, because the cast alone would cut off: 8.9 - 7.0
    // comes to about 1.9 s and gives 114 steps even if the product falls just below.
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }
    int GainSounds() const {
        int n = 0;
        for (const auto& s : sounds) n += s == "Normal_GainThing" ? 1 : 0;
        return n;
    }
    std::vector<std::string> sounds;
};

TEST_F(AchievementTest, UnlocksQueueOneBannerEachInOrderForThreeSecondsThenTheWindowCloses) {
    auto& social = VyrGame::SocialManager::Instance();
    for (const char* id : {"15", "16", "12"}) social.UnlockAchievement(id);
    // The sound plays at the unlock, not when the banner shows.
    EXPECT_EQ(GainSounds(), 3);
    struct At {
        double time;
        const char* text;
    };
    double now = 0.0;
    // A banner takes 0.5 + 2 + 0.5 = 3 s, so 1, 4 and 7 s each fall one second into a banner,
    // while it stands still. The times count from the start, and only the difference is stepped.
    for (const At& at : {At{1.0, "Not the bird"}, At{4.0, "A good listener"}, At{7.0, "The life of a man"}}) {
        StepSeconds(at.time - now);
        now = at.time;
        EXPECT_TRUE(PopOpen()) << at.text;
        EXPECT_EQ(BannerText(), at.text);
    }
    // The third banner ends at about 9 s, so the window is still open at 8.9 s and closed at 9.2
    // s.
    StepSeconds(8.9 - now);
    EXPECT_TRUE(PopOpen());
    StepSeconds(0.3);
    EXPECT_FALSE(PopOpen());
    EXPECT_FALSE(Pop()->IsBusy());
}

TEST_F(AchievementTest, AnIdWithoutARowIsLoggedWithItsSoundAndBlocksNoLaterBanner) {
    auto& social = VyrGame::SocialManager::Instance();
    social.UnlockAchievement("999");
    EXPECT_TRUE(log.Has(engine::LogLevel::Error,
                        "AchievementListener: achievement \"999\" has no row in the achievement table"));
    EXPECT_EQ(GainSounds(), 1);
    StepSeconds(0.5);
    EXPECT_FALSE(PopOpen());
    social.UnlockAchievement("15");
    StepSeconds(1.0);
    EXPECT_EQ(BannerText(), "Not the bird");
}

TEST_F(AchievementTest, TheBannerIsSizedToItsTitle) {
    VyrGame::SocialManager::Instance().UnlockAchievement("15");
    StepSeconds(0.2);
    AchievementBar* bar = Pop()->Bar();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->LabelRect(), nullptr);
    ASSERT_NE(bar->Grid(), nullptr);
    // Headless text is 22 units a character at this size.
    struct Case {
        std::size_t characters;
        float cell, width, x;
    };
    // At 22 units a character the texts measure 506, 308 and 198. Only the shortest case expects a
    // label exactly as wide as its text.
    for (const Case& c : {Case{23, 365, 550, -90}, Case{14, 320, 430, -57}, Case{9, 240, 198, -40}}) {
        SCOPED_TRACE(c.characters);
        bar->SetText(std::string(c.characters, 'a'));
        EXPECT_FLOAT_EQ(bar->Grid()->cellSize().x, c.cell);
        EXPECT_FLOAT_EQ(bar->Grid()->cellSize().y, 150.0f);
        EXPECT_FLOAT_EQ(bar->LabelRect()->size().x, c.width);
        EXPECT_FLOAT_EQ(bar->LabelRect()->transform().localPosition().x, c.x);
    }
}

TEST_F(AchievementTest, TheListShowsLockedRowsFirstAndTallTextsGetTallerCells) {
    auto& social = VyrGame::SocialManager::Instance();
    // Unlocked out of table order on purpose: the expected list ends with 1 and then 3, which
    // proves that table order counts and not the order of unlocking.
    social.UnlockAchievement("3");
    social.UnlockAchievement("1");
    GoTo<FlowMenu, MenuView>();
    Visitor::View->ChangeView(AchievementView::Instance());
    ASSERT_TRUE(StepUntil([] { return AchievementView::Instance()->IsShowed(); }, 30));
    AchievementViewLogic* list = AchievementView::Instance()->List();
    ASSERT_NE(list, nullptr);
    std::vector<std::string> order;
    // The order is read from the children of Content, because moving rows changes only the
    // siblings; Items() stays in table order.
    for (engine::Transform* child : list->Content()->children()) order.push_back(child->sceneObject().name());
    const std::vector<std::string> expected = {"Achievement_2",  "Achievement_4",  "Achievement_5", "Achievement_12",
                                               "Achievement_15", "Achievement_16", "Achievement_1", "Achievement_3"};
    EXPECT_EQ(order, expected);

    for (const auto& item : list->Items()) {
        SCOPED_TRACE(item->Data().id);
        EXPECT_EQ(item->eyeOpened->sceneObject().activeSelf(), item->Unlocked);
        EXPECT_NE(item->eyeClosed->sceneObject().activeSelf(), item->Unlocked);
    }
    // One line of text keeps the short cells; a wrapped one gets the tall.
    const auto& item = list->Items().front();
    // FixSize is called directly, since Refresh would put the row's own text back before
    // measuring.
    item->contentLabel->ChangeText(std::string_view("short"));
    item->FixSize();
    EXPECT_FLOAT_EQ(item->grid->cellSize().y, 60.0f);
    EXPECT_FLOAT_EQ(item->grid->transform().localPosition().y, 40.0f);
    const std::string wrapped = std::string(60, 'w') + " " + std::string(60, 'w');
    item->contentLabel->ChangeText(std::string_view(wrapped));
    item->FixSize();
    EXPECT_FLOAT_EQ(item->grid->cellSize().y, 75.0f);
    EXPECT_FLOAT_EQ(item->grid->transform().localPosition().y, 60.0f);
    EXPECT_FLOAT_EQ(item->grid->transform().localPosition().x, -215.0f);
}

}  // namespace
}  // namespace Brinmor4
