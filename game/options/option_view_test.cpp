/*
 * Tests the options screen by launching the game in the fixture, opening the view from the menu
 * and calling the handlers behind its controls. Time advances only through Step and StepUntil, so
 * animations, timers and covers are waited for within a limit of steps. Results are read from the
 * components, the stored settings, the dialogue queue and the recorded marks. The resolution list
 * and the language skin are tested on their own, without launching anything.
 */
#include "game/options/option_view.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/quality_settings.h"
#include "engine/input/pointer_event_data.h"
#include "engine/platform/screen.h"
#include "framework/ui/window_manager.h"
#include "framework_data/localization/localization_manager.h"
#include "framework_data/save/save_data_manager.h"
#include "framework_data/save/user_data.h"
#include "game/dialogue/dialogue_manager.h"
#include "game/options/language_item.h"
#include "game/options/language_skin.h"
#include "game/options/quality_option.h"
#include "game/options/resolution_option.h"
#include "game/save/progress_marks.h"
#include "game/views/menu_view.h"
#include "game/views/testing/views_fixture.h"
#include "game/windows/confirm_window.h"

namespace Brinmor4 {
namespace {

using VyrGame::Visitor;
namespace fs = std::filesystem;

// Tests that need the view call GoToOptions or set `view` themselves before using Find, which
// searches below the view's asset. Marks that the code tries to unlock end up in `marks`.
class OptionViewTest : public testing::ViewsTest {
  protected:
    void SetUp() override {
        ViewsTest::SetUp();
        const fs::path content = fs::path(BRINMOR4_SOURCE_DIR) / "content";
        const fs::path root = engine::ContentPath::Root();
        for (const char* view : {"OptionView", "DialogueWindow", "InfoWindow"}) {
            const std::string file = std::string(view) + ".template.json";
            // With overwrite_existing a template already under the content root is replaced;
            // without it the copy would fail on an existing file.
            fs::copy(content / "View" / file, root / "View" / file, fs::copy_options::overwrite_existing);
        }
        // The hook captures this fixture, records the id and reports success.
        ProgressMarks::tryUnlock = [this](const std::string& id) {
            marks.push_back(id);
            return true;
        };
        engine::QualitySettings::ResetForTests();
    }
    void TearDown() override {
        // The hook is static and holds a pointer to this fixture, so it is cleared before the
        // fixture goes away.
        ProgressMarks::tryUnlock = nullptr;
        engine::Screen::ResetForTests();
        engine::QualitySettings::ResetForTests();
        ViewsTest::TearDown();
    }
    void GoToOptions() {
        LaunchToLogo();
        GoTo<FlowMenu, MenuView>();
        MenuView::Instance()->OnOptionBtnClick();
        // Being shown is not enough: the cover must be gone too, so that a test starts from a
        // settled screen.
        ASSERT_TRUE(StepUntil([] { return OptionView::Instance()->IsShowed() && Uncovered(); }));
        view = OptionView::Instance();
        ASSERT_NE(view->ovDialog, nullptr);
    }
    template <class T>
    T* Find(const std::string& path) const {
        // A path that leads nowhere gives null, as does an object without the component, so
        // callers assert on the result before using it.
        engine::Transform* t = view->Asset()->transform().Find(path);
        return t != nullptr ? t->sceneObject().GetComponent<T>() : nullptr;
    }
    static std::string ShownLine() { return Visitor::Dialogue()->CurrentConversation().dialogueVo.id; }
    static auto Settings() { return Visitor::SaveData()->Global(); }

    std::shared_ptr<OptionView> view;
    std::vector<std::string> marks;
};

// The man's lines come one a tap, in order, each with its talk animation;
// after the sixteenth the count wraps and the mark is stored once.
TEST_F(OptionViewTest, SixteenTapsOnTheManPlayHisLinesAndStoreTheMarkOnce) {
    GoToOptions();
    OptionViewDialog& man = *view->ovDialog;
    const int talkAnims[] = {1, 4, 1, 2, 3, 1, 1, 1, 3, 3, 1, 2, 3, 3, 3, 4};
    // Seventeen taps go one past the end: i = 16 gives n = 0, which expects line "31001" again and
    // no second mark.
    for (int i = 0; i < 17; ++i) {
        SCOPED_TRACE(i);
        man.OnManBtnClick();
        EXPECT_FALSE(man.IsDialogComplete());
        // A second tap while he talks is ignored.
        man.OnManBtnClick();
        const int n = i % 16;
        // The animation numbers start at 1, so the empty entry at 0 only shifts the names into
        // place.
        const char* names[] = {"", "talk_man", "talk_man2", "talk_man3", "talk_man4"};
        // The track mixes out first, then the talk plays.
        auto playing = [&] {
            auto entry = man.AnimCtl()->GetAnimation(OptionViewDialog::kManTrack);
            return entry ? entry->animationName() : std::string();
        };
        ASSERT_TRUE(StepUntil([&] { return !playing().empty(); }, 60));
        EXPECT_EQ(playing(), names[talkAnims[n]]);
        // The index moves on in ShowDialogue, so its change tells that the talk event has fired
        // and the line can be read. For i = 15 the expected index is 16 % 16 = 0.
        ASSERT_TRUE(StepUntil([&] { return man.DialogueIndex() == (n + 1) % 16; }, 60));
        EXPECT_EQ(ShownLine(), std::to_string(31001 + n));
        // The mark arrives with the sixteenth line, at i = 15, and the count must still be 1 after
        // the tap that follows the wrap.
        EXPECT_EQ(marks.size(), i >= 15 ? 1u : 0u);
        // The guard of 0.8 s takes about 48 steps at 60 steps a second, which fits the limit of
        // 60.
        ASSERT_TRUE(StepUntil([&] { return man.IsDialogComplete(); }, 60));
    }
    EXPECT_EQ(marks, std::vector<std::string>{"TalkToTheMan"});
    EXPECT_FALSE(log.Has(engine::LogLevel::Error, ""));
}

// The count restarts each time the view is shown, and leaving removes the
// bubble at once, under the cover, before the menu comes back.
TEST_F(OptionViewTest, BackCoversThenClearsTheBubblesAndShowsTheMenuAndTheCountStartsOver) {
    GoToOptions();
    OptionViewDialog& man = *view->ovDialog;
    // Each round waits for the flag as well as the index, because a tap made before the guard has
    // run out would be ignored.
    for (int i = 0; i < 3; ++i) {
        man.OnManBtnClick();
        ASSERT_TRUE(StepUntil([&] { return man.DialogueIndex() == i + 1 && man.IsDialogComplete(); }, 120));
    }
    // The fourth line is left standing on purpose: its bubble has to be in the queue when the view
    // is left.
    man.OnManBtnClick();
    ASSERT_TRUE(StepUntil([&] { return man.DialogueIndex() == 4; }, 60));
    ASSERT_FALSE(Visitor::Dialogue()->Queue().empty());
    view->Back();
    // Back only starts the cover, so the bubble must still be there right after the call.
    EXPECT_FALSE(Visitor::Dialogue()->Queue().empty());
    ASSERT_TRUE(StepUntil([] { return CoverAlpha() >= 1.0f; }, 30));
    ASSERT_TRUE(StepUntil([] { return MenuView::Instance()->IsShowed() && Uncovered(); }));
    EXPECT_TRUE(Visitor::Dialogue()->Queue().empty());

    MenuView::Instance()->OnOptionBtnClick();
    ASSERT_TRUE(StepUntil([] { return OptionView::Instance()->IsShowed() && Uncovered(); }));
    // The index stood at 4 on leaving, so 0 here shows that the second showing ran Init on the
    // dialog.
    EXPECT_EQ(OptionView::Instance()->ovDialog->DialogueIndex(), 0);
    EXPECT_TRUE(OptionView::Instance()->ovDialog->IsDialogComplete());
    // Four lines are short of the sixteen that store the mark.
    EXPECT_TRUE(marks.empty());
}

// The tap after the wait comes while the bird is still on its way back. It must be ignored, so the
// track has to show "fly_bird2" and not a restarted "fly_bird".
TEST_F(OptionViewTest, TheBirdFliesOnceAndTakesTheNextTapWhenItIsBack) {
    GoToOptions();
    OptionViewDialog& bird = *view->ovDialog;
    bird.OnBirdBtnClick();
    EXPECT_FALSE(bird.IsBirdFlyComplete());
    EXPECT_EQ(bird.AnimCtl()->GetAnimation(OptionViewDialog::kBirdTrack)->animationName(), "fly_bird");
    // Away for 4 s, then the 1.2 s return.
    Step(60 * 4);
    bird.OnBirdBtnClick();
    EXPECT_EQ(bird.AnimCtl()->GetAnimation(OptionViewDialog::kBirdTrack)->animationName(), "fly_bird2");
    ASSERT_TRUE(StepUntil([&] { return bird.IsBirdFlyComplete(); }, 120));
    // The flag is set when the return flight completes; the extra steps let the queued idle
    // animation take over the track.
    Step(2);
    EXPECT_EQ(bird.AnimCtl()->GetAnimation(OptionViewDialog::kBirdTrack)->animationName(), "normal3_bird");
    // With the flag set again, the same call now starts a new flight.
    bird.OnBirdBtnClick();
    EXPECT_EQ(bird.AnimCtl()->GetAnimation(OptionViewDialog::kBirdTrack)->animationName(), "fly_bird");
}

// The sliders show the stored volumes and store each change at once; the
// version text is the project's.
TEST_F(OptionViewTest, SlidersShowAndStoreTheVolumesAndTheVersionTextIsShown) {
    LaunchToLogo();
    // The volumes are set before the view opens, so the sliders can show 0.25 and 0.75 only by
    // reading them. The two values differ, which would reveal swapped sliders.
    Visitor::UserData()->SetMusicVolume(0.25f);
    Visitor::UserData()->SetSoundVolume(0.75f);
    GoTo<FlowMenu, MenuView>();
    MenuView::Instance()->OnOptionBtnClick();
    ASSERT_TRUE(StepUntil([] { return OptionView::Instance()->IsShowed() && Uncovered(); }));
    view = OptionView::Instance();
    ASSERT_NE(view->musicSlider, nullptr);
    ASSERT_NE(view->soundSlider, nullptr);
    EXPECT_FLOAT_EQ(view->musicSlider->value(), 0.25f);
    EXPECT_FLOAT_EQ(view->soundSlider->value(), 0.75f);
    view->musicSlider->SetValue(0.5f);
    view->soundSlider->SetValue(0.0f);
    // The store is read back as text, where 0.5 becomes "0.5" and zero becomes "0" without
    // decimals.
    EXPECT_EQ(Settings()->GetString("MusicVolume", ""), "0.5");
    EXPECT_EQ(Settings()->GetString("SoundVolume", ""), "0");
    ASSERT_NE(view->versionInfo, nullptr);
    EXPECT_EQ(view->versionInfo->text(), Visitor::Settings().versionInfo);
}

// The reset asks "1016"; confirmed it empties the progress and keeps the
// first-play flag, the language and the volumes.
TEST_F(OptionViewTest, ResetAsksFirstAndKeepsTheUsersSettings) {
    GoToOptions();
    // The values are chosen to differ from what a reset leaves: "TRUE" must become "FALSE" and
    // round "2" must become "1". The progress entry lies in the default store, the others in the
    // global one.
    Settings()->SetString("ContainsGame", "TRUE");
    Settings()->SetString("Round", "2");
    Visitor::UserData()->SetMusicVolume(0.5f);
    Visitor::SaveData()->Default()->SetString("Progress", "kept");
    const std::string language = Settings()->GetString("Current_Language", "");
    view->OnResetBtnClick();
    ASSERT_TRUE(StepUntil([] { return ConfirmWindow::Instance()->IsShowed(); }));
    EXPECT_EQ(ConfirmWindow::Instance()->contentLabel->CurrentText(), "Reset all game data?");
    // Cancelling comes first, and the steps after it give a late reset time to show up before the
    // progress is checked.
    ConfirmWindow::Instance()->OnCancelBtnClick();
    Step(30);
    EXPECT_EQ(Visitor::SaveData()->Default()->GetString("Progress", ""), "kept");

    view->OnResetBtnClick();
    ASSERT_TRUE(StepUntil([] { return ConfirmWindow::Instance()->IsShowed(); }));
    ConfirmWindow::Instance()->OnConfirmBtnClick();
    EXPECT_EQ(Visitor::SaveData()->Default()->GetString("Progress", "<none>"), "<none>");
    EXPECT_EQ(Settings()->GetString("ContainsGame", ""), "FALSE");
    EXPECT_EQ(Settings()->GetString("Round", ""), "1");
    EXPECT_EQ(Settings()->GetString("PlayFirstTime", ""), "FALSE");
    // These two lie in the same global store as the round, so the reset must pick its keys there
    // and cannot empty the whole store.
    EXPECT_EQ(Settings()->GetString("MusicVolume", ""), "0.5");
    EXPECT_EQ(Settings()->GetString("Current_Language", ""), language);
}

// Each case gives a list and what must be left of it, and the returned count must equal the new
// length. In the third case 800x600 at 75 is compared with 1024x768, the last size kept, and
// therefore stays although 800x600 came earlier.
TEST(ResolutionListTest, RunsOfOneSizeCountOnceAndTheExcludedSizesGo) {
    using R = engine::Resolution;
    struct Case {
        const char* name;
        std::vector<R> list;
        std::vector<R> kept;
    };
    const std::vector<WH> excluded{{1280, 1024}, {720, 576}};
    const Case cases[] = {
        {"refresh rates and an excluded size",
         {{800, 600, 60}, {1280, 1024, 60}, {1280, 1024, 75}, {1920, 1080, 60}, {1920, 1080, 144}},
         {{800, 600, 60}, {1920, 1080, 60}}},
        {"an excluded size first stays", {{720, 576, 60}, {720, 576, 50}, {1024, 768, 60}}, {{720, 576, 60}, {1024, 768, 60}}},
        {"only sizes that follow each other collapse",
         {{800, 600, 60}, {1024, 768, 60}, {800, 600, 75}},
         {{800, 600, 60}, {1024, 768, 60}, {800, 600, 75}}},
        {"empty", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<R> list = c.list;
        EXPECT_EQ(ResolutionOption::SortDuplicates(list, excluded), static_cast<int>(c.kept.size()));
        EXPECT_EQ(list, c.kept);
    }
}

// The list is offered largest first with the screen's size selected; the
// display button toggles the mode and applies the selected size in it.
TEST_F(OptionViewTest, ResolutionsAreOfferedLargestFirstAndTheDisplayButtonAppliesTheShownOne) {
    // Five modes become two entries: both 1280x1024 modes are excluded, and 1920x1080 at 144
    // collapses into the one at 60.
    engine::Screen::SetResolutions({{800, 600, 60}, {1280, 1024, 60}, {1280, 1024, 75}, {1920, 1080, 60}, {1920, 1080, 144}});
    // The smaller size is the current one, so the expected selection is index 1 and cannot be
    // mistaken for the default of 0.
    engine::Screen::SetSize(800, 600);
    GoToOptions();
    auto* option = Find<ResolutionOption>("Panel/ResolutionRow");
    ASSERT_NE(option, nullptr);
    ASSERT_NE(option->dropDown, nullptr);
    ASSERT_EQ(option->dropDown->options().size(), 2u);
    EXPECT_EQ(option->dropDown->options()[0].text, "1920x1080");
    EXPECT_EQ(option->dropDown->options()[1].text, "800x600");
    EXPECT_EQ(option->dropDown->value(), 1);
    EXPECT_EQ(option->CurrentIndex(), 1);
    EXPECT_EQ(option->label->key, "1018");

    std::vector<std::string> applied;
    // The handler notes each requested mode in order, so the test can check both the size and the
    // window state of every request.
    engine::Screen::SetModeHandler([&](int w, int h, bool full) {
        applied.push_back(std::to_string(w) + "x" + std::to_string(h) + (full ? " full" : " window"));
    });
    // The mode goes from 0 to 1, which applies the selected 800x600 in a window and changes the
    // label key to "1017".
    option->OnDisplayClick();
    EXPECT_EQ(Settings()->GetInt("DiaplayMode", 0), 1);
    EXPECT_EQ(option->label->key, "1017");
    // SetValue notifies, so this choice applies 1920x1080 at once, still in a window. The click
    // after it toggles back to 0 and applies the same size in full screen.
    option->dropDown->SetValue(0);
    option->OnDisplayClick();
    EXPECT_EQ(option->label->key, "1018");
    EXPECT_EQ(applied, (std::vector<std::string>{"800x600 window", "1920x1080 window", "1920x1080 full"}));

    // A screen size that is not listed shows the first entry, and that is
    // the one the display button applies.
    engine::Screen::SetModeHandler(nullptr);
    // No entry matches 1000x700, so the search ends at -1 and the list falls back to index 0.
    engine::Screen::SetSize(1000, 700);
    option->BuildList();
    EXPECT_EQ(option->dropDown->value(), 0);
    EXPECT_EQ(option->CurrentIndex(), 0);
}

TEST_F(OptionViewTest, QualityShowsTheLevelAChoiceChangesNothingAndALanguageChangeRebuildsIt) {
    // The level is set before the view opens, so the drop-down has to pick it up while it is
    // built.
    engine::QualitySettings::SetLevel(3);
    GoToOptions();
    auto* quality = Find<QualityOption>("Panel/QualityRow");
    ASSERT_NE(quality, nullptr);
    ASSERT_EQ(quality->dropDown->options().size(), 5u);
    EXPECT_EQ(quality->dropDown->options()[0].text, "Very Low");
    EXPECT_EQ(quality->dropDown->value(), 3);
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "u13"));
    // This notifies the handler, yet the engine's level must remain 3 although the drop-down now
    // holds 1.
    quality->dropDown->SetValue(1);
    EXPECT_EQ(engine::QualitySettings::Level(), 3);
    // Setting the level directly does not touch the drop-down; the language change that follows
    // rebuilds it and moves its value to 4. Five options, not ten, show that the old ones were
    // cleared first.
    engine::QualitySettings::SetLevel(4);
    Visitor::UserData()->SetLanguageId(static_cast<int>(VyrGame::LanguageId::French));
    EXPECT_EQ(quality->dropDown->value(), 4);
    EXPECT_EQ(quality->dropDown->options().size(), 5u);
}

// A tap on another language switches at once and moves the highlight; the
// selected entry and secondary buttons change nothing.
TEST_F(OptionViewTest, LanguageEntriesSwitchTheLanguageAndFollowTheHighlight) {
    LaunchToLogo();
    // A known starting language makes the first highlight predictable.
    Visitor::UserData()->SetLanguageId(static_cast<int>(VyrGame::LanguageId::English));
    GoTo<FlowMenu, MenuView>();
    MenuView::Instance()->OnOptionBtnClick();
    ASSERT_TRUE(StepUntil([] { return OptionView::Instance()->IsShowed() && Uncovered(); }));
    view = OptionView::Instance();
    Step(2);
    const char* names[] = {"English", "French", "Chinese", "Arabic"};
    auto item = [&](const char* name) { return Find<LanguageItem>(std::string("Panel/Languages/") + name); };
    // Returns the names of all selected entries joined together, so two highlights at once give a
    // text such as "EnglishFrench" and fail the comparison. On the way it checks that each entry's
    // backgrounds and colour agree with its selection.
    auto highlighted = [&] {
        std::string out;
        for (const char* name : names) {
            LanguageItem* it = item(name);
            const bool white = it->label->color() == LanguageItem::kSelectedColour;
            const bool grey = it->label->color() == LanguageItem::kPlainColour;
            EXPECT_EQ(it->selectedBg->activeSelf(), it->IsSelected()) << name;
            EXPECT_EQ(it->bg->activeSelf(), !it->IsSelected()) << name;
            EXPECT_TRUE(it->IsSelected() ? white : grey) << name;
            if (it->IsSelected()) out += name;
        }
        return out;
    };
    for (const char* name : names) ASSERT_NE(item(name), nullptr) << name;
    // The current language is English here, so these texts show that an entry keeps its language's
    // own name.
    EXPECT_EQ(item("French")->label->text(), "Français");
    EXPECT_EQ(item("Chinese")->label->text(), "中文");
    EXPECT_TRUE(item("Arabic")->label->isRightToLeft());
    EXPECT_FALSE(item("English")->label->isRightToLeft());
    EXPECT_EQ(highlighted(), "English");

    struct Tap {
        const char* name;
        int button;
        const char* stored;
        const char* highlight;
    };
    // The rows run in order and build on each other. Button 1 on French leaves English with "10",
    // button 0 switches to "14", the repeated tap keeps it, and Arabic then stores "1".
    const Tap taps[] = {{"French", 1, "10", "English"},
                        {"French", 0, "14", "French"},
                        {"French", 0, "14", "French"},
                        {"Arabic", 0, "1", "Arabic"}};
    for (const Tap& t : taps) {
        SCOPED_TRACE(std::string(t.name) + " button " + std::to_string(t.button));
        engine::PointerEventData e;
        e.button = t.button;
        item(t.name)->HandlePointerClick(e);
        EXPECT_EQ(Settings()->GetString("Current_Language", ""), t.stored);
        EXPECT_EQ(highlighted(), t.highlight);
    }
    // The stored text alone would not show that the running localization switched too.
    EXPECT_EQ(VyrGame::LocalizationManager::Instance().CurrentLanguage(), VyrGame::LanguageId::Arabic);
}

TEST(LanguageSkinTest, TheSkinOfTheLanguageElseChinese) {
    LanguageSkin skin;
    // French is listed twice to show that the first match wins. Chinese is not listed, so the
    // fallback for Arabic and for -1 cannot come from this list.
    skin.skins = {{VyrGame::LanguageId::English, "English"}, {VyrGame::LanguageId::French, "French"},
                  {VyrGame::LanguageId::French, "Second"}};
    EXPECT_EQ(skin.SkinFor(static_cast<int>(VyrGame::LanguageId::English)), "English");
    EXPECT_EQ(skin.SkinFor(static_cast<int>(VyrGame::LanguageId::French)), "French");
    EXPECT_EQ(skin.SkinFor(static_cast<int>(VyrGame::LanguageId::Arabic)), "Chinese");
    EXPECT_EQ(skin.SkinFor(-1), "Chinese");
}

}  // namespace
}  // namespace Brinmor4
