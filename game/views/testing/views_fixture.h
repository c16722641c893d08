#pragma once
// Fixture for the title, menu and game views: the game's start-up road
// (GameTest) over a content root assembled for each test from the game's
// test content (launcher, plain scenes, Level_0), the bundled content the
// views use (tables in every language, templates, the logo scene and its
// skeleton, the menu scene, images, sounds and their catalogue) and game/views/testdata (view templates
// without the gameplay layer's components, a title scene without its
// behaviour tree). Helpers step to a screen and read the cover.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/scene_manager.h"
#include "engine/log/log_capture.h"
#include "engine/res/content_path.h"
#include "engine/res/resources.h"
#include "engine/ui/canvas_group.h"
#include "framework/core/iflow_manager.h"
#include "framework/core/visitor.h"
#include "framework/media/camera_fade.h"
#include "framework/ui/view_manager.h"
#include "game/flow/game_flows.h"
#include "game/testing/game_fixture.h"
#include "game/views/view_hooks.h"

namespace Brinmor4::testing {

class ViewsTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        ViewHooks::Internal_Reset();
        namespace fs = std::filesystem;
        const fs::path source(BRINMOR4_SOURCE_DIR);
        const fs::path content = source / "content";
        const fs::path& root = root_.Path();
        const auto copy = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
        fs::copy(source / "game/testdata", root, copy);
        for (const char* folder : {"Config", "Templates", "Skeletons"})
            fs::copy(content / folder, root / folder, copy);
        // Read only: linked rather than copied.
        for (const char* folder : {"Images", "Audios"}) fs::create_directory_symlink(content / folder, root / folder);
        fs::copy(content / "AudioSystemSetting.json", root / "AudioSystemSetting.json", copy);
        fs::create_directories(root / "View");
        fs::copy(content / "View/ConfirmWindow.template.json", root / "View/ConfirmWindow.template.json", copy);
        for (const char* screen : {"MapWindow", "AchievementView", "AchievementPopWindow"}) {
            const std::string file = std::string("View/") + screen + ".template.json";
            fs::copy(content / file, root / file, copy);
        }
        for (const char* scene : {"LogoScene", "MenuScene"}) {
            const std::string file = std::string(scene) + ".scene.json";
            fs::copy(content / "Scenes" / file, root / "Scenes" / file, copy);
        }
        fs::copy(source / "game/views/testdata", root, copy);
        engine::ContentPath::SetRoot(root);
        engine::Resources::Clear();
    }
    void TearDown() override {
        ViewHooks::Internal_Reset();
        GameTest::TearDown();
    }

    template <class F>
    static bool IsFlow() {
        return std::dynamic_pointer_cast<F>(VyrGame::Visitor::Flow()->Current()) != nullptr;
    }
    // The cover's group alpha (1 fully covered); -1 without a cover.
    static float CoverAlpha() {
        auto fade = VyrGame::Visitor::CameraFade;
        if (!fade || !fade->Asset()) return -1.0f;
        auto* group = fade->GetComponent<engine::CanvasGroup>();
        return group != nullptr ? group->alpha() : -1.0f;
    }
    static bool Uncovered() {
        auto fade = VyrGame::Visitor::CameraFade;
        return fade && !fade->IsShow() && !fade->IsBusy();
    }
    // Launches and steps until the login has led to the logo scene.
    void LaunchToLogo() {
        Launch();
        ASSERT_TRUE(StepUntil([] { return ActiveScene() == "LogoScene"; }));
    }
    // Changes to flow F from the logo and steps until view V is shown and
    // the screen uncovered.
    template <class F, class V>
    void GoTo() {
        VyrGame::Visitor::Flow()->Change<F>();
        ASSERT_TRUE(StepUntil([] { return V::Instance()->IsShowed() && Uncovered(); }));
    }

    // The content root this test assembled.
    const std::filesystem::path& ContentRoot() const { return root_.Path(); }

    engine::LogCapture log{true};

  private:
    engine::testing::TempFolder root_;
};

}  // namespace Brinmor4::testing
