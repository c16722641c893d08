/*
 * Runs the widgets in a test world by stepping it frame by frame and reading back what they
 * changed on their neighbouring components. Each test builds its objects, sets their fields before
 * the first step, since several widgets act once on their first frame, and then steps far enough
 * for the timed change to show. The step counts rest on frames of 1/60 s.
 */
#include "compliance/ui/anti_widgets.h"

#include <gtest/gtest.h>

#include "compliance/testing/compliance_fixture.h"
#include "compliance/ui/anti_tweener.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/input/pointer_event_data.h"
#include "engine/log/log_capture.h"
#include "engine/platform/screen.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/mesh_text.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace compliance_testing {
namespace {

class AntiWidgetsTest : public ComplianceTest {
  protected:
    // The frames and Loop are filled in after the component is added but before the caller's first
    // Step, in time for OnFirstFrame and the first update.
    AntiLoadingAnimation* MakeAnimation(int frames, bool loop) {
        engine::SceneObject* object = world().CreateObject("Loading");
        object->AddComponent<engine::RectTransform>();
        object->AddComponent<engine::Image>();
        auto* anim = object->AddComponent<AntiLoadingAnimation>();
        for (int i = 0; i < frames; ++i) anim->SpriteFrames.push_back({"Images/Digits/" + std::to_string(i)});
        anim->Loop = loop;
        return anim;
    }
};

std::string ShownSprite(AntiLoadingAnimation* anim) {
    auto* image = anim->GetComponent<engine::Image>();
    return image->spritePath().path;
}

TEST_F(AntiWidgetsTest, LoadingAnimationStopsOnItsLastFrameWithoutLoop) {
    engine::LogCapture log;
    AntiLoadingAnimation* anim = MakeAnimation(5, false);
    Step();
    EXPECT_FALSE(anim->IsPlaying);  // no AutoPlay
    anim->Play();
    Step(50);  // a frame every 0.2 s (strictly more: 13 frames of 1/60 s)
    EXPECT_EQ(anim->CurrentFrame(), 3);
    // Changes fall on steps 13, 26 and 39, which gives frame 3 after 50 steps; the fourth, on step
    // 52, lies within these 15.
    Step(15);
    EXPECT_EQ(anim->CurrentFrame(), 4);
    EXPECT_EQ(ShownSprite(anim), "Images/Digits/4");
    // Thirty more steps outlast another frame time, so the refused move past frame 4 has cleared
    // IsPlaying by now.
    Step(30);
    EXPECT_EQ(anim->CurrentFrame(), 4);
    EXPECT_FALSE(anim->IsPlaying);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
}

TEST_F(AntiWidgetsTest, LoadingAnimationWrapsWithLoopBothWays) {
    AntiLoadingAnimation* anim = MakeAnimation(3, true);
    anim->AutoPlay = true;
    Step();
    EXPECT_TRUE(anim->IsPlaying);
    // An update already counted in the first step does no harm, as a fourth change would need 52
    // steps.
    Step(13 * 3);  // three frames on: back at 0
    EXPECT_EQ(anim->CurrentFrame(), 0);
    EXPECT_EQ(ShownSprite(anim), "Images/Digits/0");
    anim->PlayReverse();
    // One change backwards from frame 0 gives -1, which Loop wraps to 2.
    Step(13);
    EXPECT_EQ(anim->CurrentFrame(), 2);
    anim->Pause();
    // Forty steps would be three changes if the animation still ran.
    Step(40);
    EXPECT_EQ(anim->CurrentFrame(), 2);
    anim->Stop();
    EXPECT_EQ(anim->CurrentFrame(), 0);
    EXPECT_FALSE(anim->IsPlaying);
    anim->Rewind();
    EXPECT_TRUE(anim->IsPlaying);
    EXPECT_TRUE(anim->Foward);
}

TEST_F(AntiWidgetsTest, DraggedPanelSlidesBackInsideTheScreen) {
    engine::Screen::SetSize(1920, 1080);
    struct Case {
        const char* name;
        engine::Vector2 dropAt;  // pointer position at the end of the drag
        engine::Vector2 expected;
    };
    // The panel is 400 x 300 and grabbed at its centre.
    const Case cases[] = {
        {"half out on the left", {0, 540}, {200, 540}},
        {"out at the top right", {1900, 1070}, {1720, 930}},
        {"inside", {800, 400}, {800, 400}},
    };
    // The half sizes are 200 and 150. At (0, 540) the left edge is at -200, so x becomes 200. At
    // (1900, 1070) the far edges are at 2100 and 1220, so the panel goes back to 1920 - 200 = 1720
    // and 1080 - 150 = 930. At (800, 400) no edge is out.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SceneObject* panel = world().CreateObject("Panel");
        auto* rect = panel->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta({400, 300});
        panel->transform().SetPosition({960, 540, 0});
        auto* drag = panel->AddComponent<AntiDragContent>();

        engine::PointerEventData e;
        // Grabbing at the panel's own position makes the offset zero, so the panel lands exactly
        // on the pointer.
        e.position = {960, 540};
        drag->HandleBeginDrag(e);
        e.position = c.dropAt;
        drag->HandleDrag(e);
        EXPECT_FLOAT_EQ(panel->transform().position().x, c.dropAt.x);
        drag->HandleEndDrag(e);
        Step(6);  // under 0.2 s: still on its way unless it stays
        // Six steps are 0.1 s, half of the slide. The inside case is left out, because its target
        // equals the drop point.
        if (c.expected.x != c.dropAt.x) {
            EXPECT_NE(panel->transform().position().x, c.expected.x);
        }
        // Eighteen steps in all are 0.3 s, past the 0.2 s slide.
        Step(12);
        EXPECT_NEAR(panel->transform().position().x, c.expected.x, 0.01f);
        EXPECT_NEAR(panel->transform().position().y, c.expected.y, 0.01f);
        engine::Destroy(panel);
        Step();
    }
}

TEST_F(AntiWidgetsTest, AnchorSwitchFollowsTheStartUpOrientation) {
    // The two anchor pairs differ in the values checked below, so a wrong choice shows.
    auto makeFix = [&] {
        engine::SceneObject* object = world().CreateObject("Fix");
        object->AddComponent<engine::RectTransform>();
        auto* fix = object->AddComponent<AntiUIAutoFix>();
        fix->horizontalData = {{0, 0}, {1, 0.5f}};
        fix->verticalData = {{0.25f, 0}, {0.75f, 1}};
        return fix;
    };
    // Without the system: landscape.
    AntiUIAutoFix* noSystem = makeFix();
    Step();
    EXPECT_TRUE(noSystem->isHorizontal);
    EXPECT_FLOAT_EQ(noSystem->GetComponent<engine::RectTransform>()->anchorMax().y, 0.5f);

    AntiData portrait;
    portrait.isLandscape = false;
    // The system starts only after the first widget has been checked, since UpdateSize runs on a
    // widget's first frame and would read it there.
    AntiAddictionSystem::Instance()->InitSystem(nullptr, "user-1", portrait);
    AntiUIAutoFix* fix = makeFix();
    Step();
    EXPECT_FALSE(fix->isHorizontal);
    EXPECT_FLOAT_EQ(fix->GetComponent<engine::RectTransform>()->anchorMin().x, 0.25f);
    EXPECT_FLOAT_EQ(fix->GetComponent<engine::RectTransform>()->anchorMax().y, 1.0f);
}

TEST_F(AntiWidgetsTest, TextTakesTheSettingsFontOnlyWhenSet) {
    auto makeText = [&] {
        engine::SceneObject* object = world().CreateObject("Label");
        object->AddComponent<engine::RectTransform>();
        auto* text = object->AddComponent<engine::Text>();
        text->SetFontRef({"Fonts/Default"});
        object->AddComponent<AntiText>();
        return text;
    };
    engine::Text* unchanged = makeText();
    Step();
    EXPECT_EQ(unchanged->fontRef().path, "Fonts/Default");

    // The first label has had its first frame, so the new setting is tried on a second one.
    AntiSetting::Instance()->textFont = "Fonts/Chinese";
    engine::Text* text = makeText();
    Step();
    EXPECT_EQ(text->fontRef().path, "Fonts/Chinese");
    // A matching path alone would not show that the font can be loaded.
    ASSERT_NE(text->font(), nullptr);
}

TEST_F(AntiWidgetsTest, ButtonLabelColours) {
    engine::SceneObject* object = world().CreateObject("Label");
    object->AddComponent<engine::RectTransform>();
    auto* mesh = object->AddComponent<engine::MeshText>();
    auto* label = object->AddComponent<VyrGame::AntiButtonLabel>();
    label->text = mesh;
    label->disableColor = {0.5f, 0.5f, 0.5f, 1};
    // normalColor keeps its default of full white, so red goes to 0.5 here and back to 1.0 with
    // Normal.
    label->Disable();
    EXPECT_FLOAT_EQ(mesh->color().r, 0.5f);
    label->Normal();
    EXPECT_FLOAT_EQ(mesh->color().r, 1.0f);
}

}  // namespace
}  // namespace compliance_testing
