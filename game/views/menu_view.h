#pragma once
// The menu view ("View/MenuView"), the hub outside the levels: new game,
// resume, options, achievements, back to the title, quit, and the maker's
// download page (collector keys "StartBtn", "ResumeBtn", "OptionBtn",
// "AchievementBtn", "TitleBtn", "QuitBtn", "LogoutBtn", "TarvelGamesBtn";
// the resume button's label "ResumeText", white when a game is saved and
// grey when not). The back key quits the game.

#include <memory>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/ui/mesh_text.h"
#include "game/screens/view_base.h"

namespace Brinmor4 {

class MenuView : public ViewBase {
  public:
    static constexpr const char* kResource = "View/MenuView";
    // The logic manager's one MenuView.
    static std::shared_ptr<MenuView> Instance();

    // The maker's download page, opened in the system browser.
    static constexpr std::string_view kDownloadPage = "https://www.tarvelgames.example/download/index.html";
    // Cover time before the options, the achievements, the title or a
    // confirmed new game, and the uncover time when the menu is shown.
    static constexpr float kCoverTime = 0.2f;
    static constexpr engine::Color kResumeEnabled{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Color kResumeDisabled{0.5f, 0.5f, 0.5f, 1.0f};

    engine::Ref<engine::MeshText> resumeText;

    void OnStartBtnClick();
    void OnResumeBtnClick();
    void OnOptionBtnClick();
    void OnAchievementBtnClick();
    void OnTitleBtnClick();
    void OnQuitBtnClick();
    void OnLogoutBtnClick();
    void OnClickTarvelGames();

  protected:
    void OnInitialize() override;
    void OnShowed() override;
    void OnBack() override;
};

}  // namespace Brinmor4
