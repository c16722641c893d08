#pragma once
// The confirmation dialog ("View/ConfirmWindow"): a localized question with
// a confirm and a cancel button (collector keys "ConfirmBtn", "CancelBtn",
// "ContentTxt"). Confirming runs the action given with the show once, then
// closes the window with its motion; cancelling and the back key close it
// without the action; a tap on the backdrop does nothing.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "framework/ui/iui_param.h"
#include "framework_data/localization/localization_label.h"
#include "game/windows/window_base.h"

namespace Brinmor4 {

struct ConfirmWindowParam : VyrGame::IUIParam {
    ConfirmWindowParam() = default;
    ConfirmWindowParam(std::string key, std::function<void()> onConfirm)
        : contentKey(std::move(key)), onConfirmAction(std::move(onConfirm)) {}
    // Localization key of the question.
    std::string contentKey;
    // May be empty.
    std::function<void()> onConfirmAction;
};

class ConfirmWindow : public WindowBase {
  public:
    static constexpr const char* kResource = "View/ConfirmWindow";
    // The logic manager's one ConfirmWindow, its template loaded from
    // "View/ConfirmWindow" on first show.
    static std::shared_ptr<ConfirmWindow> Instance();

    engine::Ref<VyrGame::LocalizationLabel> contentLabel;

    void OnConfirmBtnClick();
    void OnCancelBtnClick();

    bool HasConfirmAction() const { return static_cast<bool>(_onConfirmAction); }

  protected:
    void OnInitialize() override;
    // Keeps the parameter's action and shows the text of its key. A show
    // without a ConfirmWindowParam logs an error and shows an empty text.
    void OnShowing(const VyrGame::UIParamPtr& param) override;

  private:
    // When the question's label carries a TextSymbolProcessing, re-breaks
    // it so no line starts with a punctuation mark.
    void KeepMarksOffLineStarts();

    std::function<void()> _onConfirmAction;
};

}  // namespace Brinmor4
