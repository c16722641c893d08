#include "game/windows/confirm_window.h"

#include "engine/log/log.h"
#include "framework/core/visitor.h"
#include "framework/ui/logic_manager.h"
#include "framework_data/localization/text_symbol_processing.h"

namespace Brinmor4 {

std::shared_ptr<ConfirmWindow> ConfirmWindow::Instance() {
    return VyrGame::Visitor::Logic->Singleton<ConfirmWindow>(kResource, false, nullptr);
}

void ConfirmWindow::OnInitialize() {
    WindowBase::OnInitialize();
    auto* collector = GetComponent<VyrGame::ReferenceCollector>();
    AddClickListener(collector, "ConfirmBtn", [this] { OnConfirmBtnClick(); });
    AddClickListener(collector, "CancelBtn", [this] { OnCancelBtnClick(); });
    contentLabel = collector != nullptr ? collector->Get<VyrGame::LocalizationLabel>("ContentTxt") : nullptr;
    if (!contentLabel)
        engine::Log::Error("ConfirmWindow: the template has no ContentTxt label", "ConfirmWindow");
}

void ConfirmWindow::OnShowing(const VyrGame::UIParamPtr& param) {
    WindowBase::OnShowing(param);
    auto confirm = std::dynamic_pointer_cast<const ConfirmWindowParam>(param);
    if (!confirm) {
        engine::Log::Error("ConfirmWindow: shown without a ConfirmWindowParam", "ConfirmWindow");
        _onConfirmAction = nullptr;
        if (contentLabel) contentLabel->ChangeText(std::string_view());
        return;
    }
    _onConfirmAction = confirm->onConfirmAction;
    if (contentLabel) contentLabel->ChangeLocalization(confirm->contentKey);
    KeepMarksOffLineStarts();
}

void ConfirmWindow::KeepMarksOffLineStarts() {
    if (!contentLabel) return;
    auto* symbols = contentLabel->GetComponent<VyrGame::TextSymbolProcessing>();
    auto* mesh = contentLabel->GetComponent<engine::MeshText>();
    // Arabic is stored shaped and reversed for drawing: breaks moved in it
    // would land in the wrong place, and its marks are not the listed ones.
    if (symbols == nullptr || mesh == nullptr || mesh->isRightToLeft()) return;
    if (!symbols->sceneObject().activeInHierarchy()) return;
    symbols->StopAllRoutines();
    symbols->StartRoutine(symbols->SymbolProcess(mesh, mesh->text(), nullptr, true));
}

void ConfirmWindow::OnConfirmBtnClick() {
    // Taken before running, so a second click while the window closes, or
    // the action itself, cannot run it again.
    std::function<void()> action = std::move(_onConfirmAction);
    _onConfirmAction = nullptr;
    if (action) action();
    OnBack();
}

void ConfirmWindow::OnCancelBtnClick() {
    OnBack();
}

}  // namespace Brinmor4
