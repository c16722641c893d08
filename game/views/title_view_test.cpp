/*
 * Checks the title view and its label group by launching through the logo to the title, then
 * driving input, events and frames. GoToTitle brings each test to that point and leaves the
 * group's controller in ctrl. Language tests change the stored language and call Init again before
 * looking at the labels. Timing tests count 60 frames to the second and allow a few frames of
 * tolerance, because a wait can only end on a frame.
 */
#include "game/views/title_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/input/input_injector.h"
#include "engine/platform/application.h"
#include "engine/time/time.h"
#include "framework/core/event_center.h"
#include "framework/ui/window_manager.h"
#include "framework_data/localization/arabic_tool.h"
#include "framework_data/localization/language_id.h"
#include "framework_data/localization/localization_manager.h"
#include "framework_data/save/user_data.h"
#include "game/player/player_data.h"
#include "game/version_data.h"
#include "game/views/testing/views_fixture.h"
#include "game/views/title_group_ctrl.h"
#include "game/views/view_hooks.h"

namespace Brinmor4 {
namespace {

using VyrGame::LanguageId;
using VyrGame::Visitor;

class TitleTest : public testing::ViewsTest {
  protected:
    // Returns void because ASSERT_NE can only be used in a function without a result.
    void GoToTitle() {
        LaunchToLogo();
        GoTo<FlowTitle, TitleView>();
        ctrl = engine::SceneObject::Find("TitleGroupCtrl")->GetComponent<TitleGroupCtrl>();
        ASSERT_NE(ctrl, nullptr);
    }
    // Changes only the stored choice; the label group follows at its next Init, so callers run
    // that afterwards.
    static void SetLanguage(LanguageId id) { Visitor::UserData()->SetLanguageId(static_cast<int>(id)); }

    TitleGroupCtrl* ctrl = nullptr;
};

TEST_F(TitleTest, TheBackKeyQuitsAtOnceWithoutAskingAndTheChecksStartOnlyInAntiMode) {
    int antiStarts = 0;
    // The hook is set before GoToTitle because showing the view is what would run it.
    ViewHooks::startAntiAddiction = [&antiStarts] { ++antiStarts; };
    GoToTitle();
    EXPECT_EQ(antiStarts, 0);  // no edition asks for the checks
    EXPECT_FALSE(PlayerData::IsAddictionWarning());

    engine::InputInjector::Back();
    Step(3);
    EXPECT_TRUE(engine::Application::QuitRequested());
    // No open window means that the back key raised no confirmation dialog.
    EXPECT_TRUE(Visitor::Window->OpenViews().empty());
}

TEST_F(TitleTest, AntiModeStartsTheChecksOncePerProcess) {
    int antiStarts = 0;
    ViewHooks::startAntiAddiction = [&antiStarts] { ++antiStarts; };
    // Set before the title is reached, since the checks are started when the view is shown.
    VersionData::antiMode = true;
    GoToTitle();
    EXPECT_EQ(antiStarts, 1);
    EXPECT_TRUE(PlayerData::IsAddictionWarning());
    Visitor::View->ChangeView(TitleView::Instance());
    ASSERT_TRUE(StepUntil([] { return TitleView::Instance()->IsShowed(); }));
    // Asking for the view again leaves the count at 1: the start belongs to the process, not to
    // each show.
    EXPECT_EQ(antiStarts, 1);
}

TEST_F(TitleTest, TheChineseGroupIsShownUntilAnotherLanguageIsChosen) {
    GoToTitle();
    struct Case {
        int language;
        bool chinese;
    };
    // The value -1 stands for no language chosen. The cases run in an order that switches group
    // once, between Chinese Traditional and English.
    for (const Case& c : {Case{-1, true}, Case{static_cast<int>(LanguageId::Chinese), true},
                          Case{static_cast<int>(LanguageId::ChineseTraditional), true},
                          Case{static_cast<int>(LanguageId::English), false},
                          Case{static_cast<int>(LanguageId::French), false},
                          Case{static_cast<int>(LanguageId::Arabic), false}}) {
        SCOPED_TRACE(c.language);
        Visitor::UserData()->SetLanguageId(c.language);
        ASSERT_EQ(Visitor::UserData()->LanguageId(), c.language);
        // Left over from an earlier case: Init empties and restores them.
        if (ctrl->Text()) ctrl->Text()->SetText("stale");
        // The accessors still point at the group of the previous Init. When the next case keeps
        // that group, an alpha of 1 can only come from the new Init.
        if (ctrl->TextCanvas()) ctrl->TextCanvas()->SetAlpha(0.2f);

        ctrl->Init();
        EXPECT_EQ(TitleGroupCtrl::IsChinese(), c.chinese);
        ASSERT_TRUE(ctrl->textGroup && ctrl->textGroup2);
        EXPECT_EQ(ctrl->textGroup->activeSelf(), c.chinese);
        EXPECT_EQ(ctrl->textGroup2->activeSelf(), !c.chinese);
        const std::string group = c.chinese ? "TitleGroup" : "TitleGroup_en";
        ASSERT_NE(ctrl->TextCanvas(), nullptr);
        EXPECT_EQ(ctrl->TextCanvas()->sceneObject().name(), group);
        EXPECT_FLOAT_EQ(ctrl->TextCanvas()->alpha(), 1.0f);
        for (engine::MeshText* label : {ctrl->Text(), ctrl->Text2(), ctrl->Text3()}) {
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text(), "");
            // The parent's name proves that the label was taken from the shown group and not from
            // its counterpart.
            EXPECT_EQ(label->transform().parent()->sceneObject().name(), group);
        }
    }
}

TEST_F(TitleTest, OnTitleShowTypesTheThreeLinesInTurnThenFadesTheGroup) {
    GoToTitle();
    SetLanguage(LanguageId::English);
    ctrl->Init();
    const double start = engine::Time::timeAsDouble();
    Visitor::EventCenter().PostEvent("OnTitleShow");
    // Game time since the post, and the first moment each line had text.
    auto since = [start] { return engine::Time::timeAsDouble() - start; };
    double line2 = -1, line3 = -1, fadeStart = -1, faded = -1;
    // Checked before any frame is stepped: the post runs the routines up to their first wait, so
    // the first line already has its text with no character visible.
    EXPECT_EQ(ctrl->Text()->text(), "The lamp went out long ago.");
    EXPECT_EQ(ctrl->Text()->maxVisibleCharacters(), 0);
    EXPECT_EQ(ctrl->Text2()->text(), "");
    // The cap is 540 frames, or 9 s; the fade should be over at about 7.06 s, which ends the loop
    // early.
    for (int i = 0; i < 60 * 9 && faded < 0; ++i) {
        Step();
        if (line2 < 0 && !ctrl->Text2()->text().empty()) line2 = since();
        if (line3 < 0 && !ctrl->Text3()->text().empty()) line3 = since();
        if (fadeStart < 0 && ctrl->TextCanvas()->alpha() < 1.0f) fadeStart = since();
        if (faded < 0 && ctrl->TextCanvas()->alpha() <= 0.0f) faded = since();
    }
    const double frame = 1.0 / 60.0;
    // The expected times add up the waits: 1.6, 2.62, 6.26 and 7.06 s. The tolerance grows along
    // the way because each wait can end up to a frame late and the delays accumulate.
    EXPECT_NEAR(line2, 1.6, 2 * frame);
    EXPECT_NEAR(line3, 1.6 + 1.02, 3 * frame);
    EXPECT_NEAR(fadeStart, 1.6 + 1.02 + 0.84 + 2.8, 5 * frame);
    EXPECT_NEAR(faded, 1.6 + 1.02 + 0.84 + 2.8 + 0.8, 6 * frame);
    EXPECT_EQ(ctrl->Text2()->text(), "Someone still waits by the sea.");
    EXPECT_EQ(ctrl->Text3()->text(), "Light it again.");
    for (engine::MeshText* label : {ctrl->Text(), ctrl->Text2(), ctrl->Text3()})
        EXPECT_EQ(label->maxVisibleCharacters(), label->visibleCount());
}

TEST_F(TitleTest, TypedOutLinesAreShapedRightToLeftInArabicOnly) {
    GoToTitle();
    struct Case {
        LanguageId language;
        bool rightToLeft;
    };
    // Both languages use the "_en" group, so the English case also shows that right to left is
    // switched off again on the same labels.
    for (const Case& c : {Case{LanguageId::Arabic, true}, Case{LanguageId::English, false}}) {
        SCOPED_TRACE(static_cast<int>(c.language));
        SetLanguage(c.language);
        ctrl->Init();
        Visitor::EventCenter().PostEvent("OnTitleShow");
        // The third line starts at 2.62 s and takes about 0.84 s, while the fade waits until 6.26
        // s, so at 4 s the lines are complete.
        Step(60 * 4);  // the third line is typed out by 3.5 s
        const std::vector<std::pair<engine::MeshText*, std::string>> lines = {
            {ctrl->Text(), "1201"}, {ctrl->Text2(), "1202"}, {ctrl->Text3(), "1203"}};
        for (const auto& [label, key] : lines) {
            SCOPED_TRACE(key);
            const std::string text = VyrGame::LocalizationManager::Instance().GetLocalization(key).value_or("");
            ASSERT_FALSE(text.empty());
            EXPECT_EQ(label->text(), c.rightToLeft ? VyrGame::ArabicTool::GetFixedText(text) : text);
            EXPECT_EQ(label->isRightToLeft(), c.rightToLeft);
            EXPECT_EQ(label->maxVisibleCharacters(), label->visibleCount());
        }
        // Brings the total to 8 s, past the fade's end at about 7.06 s, so no routine of this case
        // runs into the next.
        Step(60 * 4);
    }
}

TEST_F(TitleTest, ADisabledTitleGroupNoLongerHearsOnTitleShow) {
    GoToTitle();
    ctrl->SetEnabled(false);
    Visitor::EventCenter().PostEvent("OnTitleShow");
    // Gives a routine that was started by mistake some frames in which to show itself.
    Step(5);
    EXPECT_EQ(ctrl->Text()->text(), "");
    ctrl->SetEnabled(true);
    Visitor::EventCenter().PostEvent("OnTitleShow");
    // Needs no step: enabling registered the listener again, and the post sets the first line's
    // text at once.
    EXPECT_FALSE(ctrl->Text()->text().empty());
}

// The typewriter's pace is real time: a slowed game does not slow it.
TEST_F(TitleTest, TheTypewriterRevealsOneCharacterPerStepInRealTime) {
    GoToTitle();
    engine::MeshText* label = ctrl->Text();
    label->SetText("abcd");
    // At this scale 0.4 s of game time would last 1.6 s of real time, so a typewriter on game time
    // would miss the expected moments.
    engine::Time::SetTimeScale(0.25f);
    const float start = engine::Time::realtimeSinceStartup();
    engine::RoutineHandle typing = ctrl->StartRoutine(ctrl->Typewriter(label, 0.4f));
    // The routine has already run to its first wait, so the list opens with 0 characters at time
    // 0.
    std::vector<std::pair<int, float>> shown{{label->maxVisibleCharacters(), 0.0f}};
    // The 3 s limit keeps a reveal that never ends from hanging the test.
    while (typing.running() && engine::Time::realtimeSinceStartup() - start < 3.0f) {
        Step();
        if (label->maxVisibleCharacters() != shown.back().first)
            shown.emplace_back(label->maxVisibleCharacters(), engine::Time::realtimeSinceStartup() - start);
    }
    const float ended = engine::Time::realtimeSinceStartup() - start;
    // Restored before the assertions, so that a failed one cannot leave the slow scale behind.
    engine::Time::SetTimeScale(1.0f);
    // "abcd" passes through the counts 0, 1, 2, 3 and 4, hence five entries.
    ASSERT_EQ(shown.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shown[i].first, i);
        EXPECT_NEAR(shown[i].second, 0.1f * i, 1.5f / 60.0f);
    }
    // n steps, one more after the last character, 0.1 s, one step and a frame.
    EXPECT_NEAR(ended, 0.4f + 0.1f + 0.1f + 0.1f + 1.0f / 60.0f, 2.0f / 60.0f);
    EXPECT_EQ(label->maxVisibleCharacters(), 4);
}

TEST_F(TitleTest, TheTypewriterOnAnEmptyLabelEndsAtOnce) {
    GoToTitle();
    engine::MeshText* label = ctrl->Text();
    label->SetText("");
    engine::RoutineHandle typing = ctrl->StartRoutine(ctrl->Typewriter(label, 0.4f));
    // With nothing to reveal the routine returns before its first wait, so it is finished without
    // a frame being stepped.
    EXPECT_FALSE(typing.running());
}

}  // namespace
}  // namespace Brinmor4
