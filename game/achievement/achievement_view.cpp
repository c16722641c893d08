/*
 * Builds the achievement list once and brings it up to date at every showing. The view binds the
 * list logic to a child of its template, the list makes a row from each table entry, and each row
 * finds its parts through its own reference collector. On showing, each row reads its unlocked
 * state from the social manager, sets its texts and measures itself, and the list then moves the
 * unlocked rows back. Both ways of leaving end in the same fade to the menu.
 */
#include "game/achievement/achievement_view.h"

#include "engine/core/scene_object.h"
#include "engine/core/instantiate.h"
#include "engine/log/log.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"
#include "framework/audio/audio_system.h"
#include "framework/core/visitor.h"
#include "framework/media/camera_fade.h"
#include "framework/ui/logic_manager.h"
#include "framework/ui/reference_collector.h"
#include "framework/ui/view_manager.h"
#include "framework_data/social/social_manager.h"
#include "game/audio_const.h"
#include "game/views/menu_view.h"

namespace Brinmor4 {

using VyrGame::Visitor;

// Without a collector the references stay null; Refresh and FixSize test each one, so such a row
// stays unfilled but does no harm to the others.
void AchievementItemLogic::OnInitialize() {
    PoolComponent::OnInitialize();
    auto* collector = GetComponent<VyrGame::ReferenceCollector>();
    if (collector == nullptr) {
        engine::Log::Error("AchievementItem: the row template has no reference collector", "AchievementView");
        return;
    }
    eyeClosed = collector->Get<engine::Image>("eyeClose");
    eyeOpened = collector->Get<engine::Image>("eyeOpen");
    titleLabel = collector->Get<VyrGame::LocalizationLabel>("titleTxt");
    contentLabel = collector->Get<VyrGame::LocalizationLabel>("contentTxt");
    grid = collector->Get<engine::GridLayout>("gridLayout");
}

void AchievementItemLogic::Refresh() {
    Unlocked = VyrGame::SocialManager::Instance().IsAchievementUnlocked(_vo.id);
    if (eyeClosed) eyeClosed->sceneObject().SetActive(!Unlocked);
    if (eyeOpened) eyeOpened->sceneObject().SetActive(Unlocked);
    if (titleLabel) titleLabel->ChangeLocalization(_vo.title);
    if (contentLabel) contentLabel->ChangeLocalization(Unlocked ? _vo.unlockDesc : _vo.lockDesc);
    // Comes last because it measures the content text just set, and the locked and unlocked texts
    // may differ in height.
    FixSize();
}

void AchievementItemLogic::FixSize() {
    if (!contentLabel) return;
    // Looked up on the first call and kept. The fitter is optional, but without a rect there is
    // nothing to measure.
    if (labelRect == nullptr) {
        labelRect = engine::RectTransform::Of(contentLabel->sceneObject());
        fitter = contentLabel->sceneObject().GetComponent<engine::SizeFitter>();
    }
    if (labelRect == nullptr) return;
    // The fitter measures the text's height; the grid then places and sizes
    // the labels, so the fitter is on only while measuring.
    if (fitter) {
        fitter->SetEnabled(true);
        fitter->SetVerticalFit(engine::FitMode::PreferredSize);
    }
    // Rebuilt at once so that the height read next belongs to the current text.
    engine::LayoutRebuilder::RebuildNow(*labelRect);
    const float height = labelRect->size().y;
    if (fitter) fitter->SetEnabled(false);
    if (!grid) return;
    // The limit itself counts as short: a height of 60 keeps the 60-high cells, 61 gets the
    // 75-high ones.
    const bool tall = height > 60.0f;
    grid->transform().SetLocalPosition(engine::Vector3(-215.0f, tall ? 60.0f : 40.0f, 0.0f));
    grid->SetCellSize(engine::Vector2(700.0f, tall ? 75.0f : 60.0f));
}

void AchievementViewLogic::OnInitialize() {
    VyrComponent::OnInitialize();
    auto* collector = GetComponent<VyrGame::ReferenceCollector>();
    if (collector != nullptr) {
        _content = collector->Get<engine::Transform>("Content");
        if (auto* item = collector->Get<engine::Transform>("AchievementItem")) {
            _achievementTemplate = engine::Ref<engine::SceneObject>(&item->sceneObject());
            // The original only serves for copying and must not appear as a row; InitItems
            // switches each copy on.
            item->sceneObject().SetActive(false);
        }
    }
    if (!_content || !_achievementTemplate) {
        engine::Log::Error("AchievementView: the list has no Content or AchievementItem", "AchievementView");
        return;
    }
    InitItems();
}

// Appends without clearing, so it is meant to run once, from OnInitialize. The rows get their data
// here, but their texts and eyes only at the first Refresh.
void AchievementViewLogic::InitItems() {
    engine::SceneObject* original = _achievementTemplate.get();
    engine::Transform* content = _content.get();
    if (original == nullptr || content == nullptr) return;
    for (const auto& row : VyrGame::AchievementCfg::Instance().GetConfigList()) {
        if (!row) continue;
        engine::SceneObject* copy = engine::Instantiate(original, content);
        if (copy == nullptr) continue;
        // Named by its id, so a row can be found whatever its place.
        copy->SetName("Achievement_" + row->id);
        copy->SetActive(true);
        auto item = Visitor::Logic->Instance<AchievementItemLogic>(copy);
        item->SetData(*row);
        _items.push_back(std::move(item));
    }
}

// Rows are visited in table order and each unlocked one goes to the end, which keeps that order
// inside the group. With 1 and 3 unlocked, 1 2 3 4 becomes 2 3 4 1 and then 2 4 1 3.
void AchievementViewLogic::Refresh() {
    for (const auto& item : _items) {
        item->Refresh();
        if (item->Unlocked && item->Asset()) item->Asset()->transform().SetAsLastSibling();
    }
}

std::shared_ptr<AchievementView> AchievementView::Instance() {
    return Visitor::Logic->Singleton<AchievementView>(kResource, false, nullptr);
}

void AchievementView::OnInitialize() {
    ViewBase::OnInitialize();
    auto* collector = GetComponent<VyrGame::ReferenceCollector>();
    AddClickListener(collector, "BackBtn", [this] { OnBackBtnClick(); });
    auto* list = collector != nullptr ? collector->Get<engine::Transform>("AchievementView") : nullptr;
    if (list == nullptr) {
        engine::Log::Error("AchievementView: the template has no AchievementView list", "AchievementView");
        return;
    }
    _achievementViewLogic = Visitor::Logic->Instance<AchievementViewLogic>(&list->sceneObject());
}

// Refreshes before the view is shown, so the rows are already right when OnShowed uncovers the
// screen.
void AchievementView::OnShowing(const VyrGame::UIParamPtr& param) {
    ViewBase::OnShowing(param);
    if (_achievementViewLogic) _achievementViewLogic->Refresh();
}

void AchievementView::OnShowed() {
    ViewBase::OnShowed();
    if (Visitor::CameraFade) Visitor::CameraFade->FadeOut(kCoverSeconds);
}

void AchievementView::OnBackBtnClick() {
    if (Visitor::Audio) Visitor::Audio->Sound().Play(AudioConst::Audio_Prop_Select, false, "");
    Back();
}

void AchievementView::OnBack() {
    ViewBase::OnBack();
    Back();
}

// The menu change runs as the fade's callback, to happen behind the cover; without a camera fade
// it happens at once. The callback captures nothing, so it does not depend on this view still
// existing.
void AchievementView::Back() {
    auto toMenu = [] {
        if (Visitor::View) Visitor::View->ChangeView(MenuView::Instance());
    };
    if (!Visitor::CameraFade) {
        toMenu();
        return;
    }
    Visitor::CameraFade->FadeIn(kCoverSeconds, toMenu);
}

}  // namespace Brinmor4
