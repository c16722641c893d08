/*
 * Calls the handlers directly with a default event instead of simulating pointer input, then reads
 * the count of active pool tracks or the local scale between steps.
 */
#include "gameplay/utility/ui_press_feedback.h"

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "framework/audio/audio_system.h"
#include "framework/audio/audio_test_fixture.h"
#include "framework/audio/sound_manager.h"
#include "game/player/player_data.h"

namespace Brinmor4 {
namespace {

class UiPressFeedbackTest : public VyrGame::testing::AudioTest {
  protected:
    void SetUp() override {
        AudioTest::SetUp();
        // Control state is reached through static calls, so it is reset before and after each
        // test; the scaling test ends with control still banned.
        PlayerData::Internal_Reset();
    }
    void TearDown() override {
        PlayerData::Internal_Reset();
        AudioTest::TearDown();
    }
    engine::PointerEventData event;
};

TEST_F(UiPressFeedbackTest, AClickPlaysItsSoundOnlyWhileThePlayerHasControl) {
    VyrGame::AudioSystem& audio = StartAudio();
    UIPlaySound* sound = world().CreateObject("Button")->AddComponent<UIPlaySound>();
    sound->audioId = "long";
    PlayerData::BanControl();
    sound->HandlePointerClick(event);
    EXPECT_EQ(audio.Sound().AudioPool().ActiveCount(), 0);
    PlayerData::GainControl();
    sound->HandlePointerClick(event);
    // No step runs between the two clicks, so the first track is still active and the count
    // reaches 2.
    sound->HandlePointerClick(event);
    EXPECT_EQ(audio.Sound().AudioPool().ActiveCount(), 2) << "each click takes a new pooled track";
}

TEST_F(UiPressFeedbackTest, PressScalesToTheFieldAndReleaseBackToOneWhateverTheControl) {
    UIClickRotate* rotate = world().CreateObject("Button")->AddComponent<UIClickRotate>();
    EXPECT_EQ(rotate->s, engine::Vector3(1.0f, 1.2f, 0.0f));
    PlayerData::BanControl();
    rotate->HandlePointerDown(event);
    // Six steps end partway through the 0.2 s tween, so y lies strictly between 1 and 1.2; the
    // eight after them carry it past its end, to exactly s.
    Step(6);
    const engine::Vector3 half = rotate->transform().localScale();
    EXPECT_GT(half.y, 1.0f);
    EXPECT_LT(half.y, 1.2f);
    Step(8);
    EXPECT_EQ(rotate->transform().localScale(), engine::Vector3(1.0f, 1.2f, 0.0f));
    rotate->HandlePointerUp(event);
    Step(14);
    EXPECT_EQ(rotate->transform().localScale(), engine::Vector3(1.0f, 1.0f, 1.0f));
}

}  // namespace
}  // namespace Brinmor4
