#pragma once
// The achievements list ("View/AchievementView"), opened from the menu: one
// row per row of the achievement table, each with an eye (closed while
// locked, open once unlocked), the title and the locked or unlocked text.
// Every showing refreshes the rows and moves the unlocked ones to the end,
// so locked rows come first, then unlocked, each group in table order. The
// back button (with "Normal_Prop_Select") and the back key cover the screen
// over 0.2 s and change to the menu; the view uncovers over 0.2 s once shown.
//
//   AchievementViewLogic  bound to the child "AchievementView": builds a copy
//                         of "AchievementItem" per table row under "Content".
//   AchievementItemLogic  one row: "eyeClose", "eyeOpen", "titleTxt",
//                         "contentTxt", "gridLayout". A text taller than 60
//                         gives the rows' grid 75-high cells at y 60, else
//                         60-high cells at y 40.

#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/size_fitter.h"
#include "framework/pool/pool_component.h"
#include "framework/ui/iui_param.h"
#include "framework/ui/vyr_component.h"
#include "framework_data/config/achievement_cfg.h"
#include "framework_data/localization/localization_label.h"
#include "game/screens/view_base.h"

namespace Brinmor4 {

class AchievementItemLogic : public VyrGame::PoolComponent {
  public:
    void SetData(const VyrGame::AchievementVO& row) { _vo = row; }
    const VyrGame::AchievementVO& Data() const { return _vo; }
    void Refresh();
    void FixSize();
    bool Unlocked = false;

    engine::Ref<engine::Image> eyeClosed;
    engine::Ref<engine::Image> eyeOpened;
    engine::Ref<VyrGame::LocalizationLabel> titleLabel;
    engine::Ref<VyrGame::LocalizationLabel> contentLabel;
    engine::Ref<engine::GridLayout> grid;

  protected:
    void OnInitialize() override;

  private:
    engine::RectTransform* labelRect = nullptr;
    engine::Ref<engine::SizeFitter> fitter;
    VyrGame::AchievementVO _vo;
};

class AchievementViewLogic : public VyrGame::VyrComponent {
  public:
    void InitItems();
    void Refresh();
    const std::vector<std::shared_ptr<AchievementItemLogic>>& Items() const { return _items; }
    engine::Transform* Content() const { return _content.get(); }

  protected:
    void OnInitialize() override;

  private:
    engine::Ref<engine::Transform> _content;
    engine::Ref<engine::SceneObject> _achievementTemplate;
    std::vector<std::shared_ptr<AchievementItemLogic>> _items;
};

class AchievementView : public ViewBase {
  public:
    static constexpr const char* kResource = "View/AchievementView";
    static constexpr float kCoverSeconds = 0.2f;
    static std::shared_ptr<AchievementView> Instance();

    void OnBackBtnClick();
    void Back();
    AchievementViewLogic* List() const { return _achievementViewLogic.get(); }

  protected:
    void OnInitialize() override;
    void OnShowing(const VyrGame::UIParamPtr& param) override;
    void OnShowed() override;
    void OnBack() override;

  private:
    std::shared_ptr<AchievementViewLogic> _achievementViewLogic;
};

}  // namespace Brinmor4
