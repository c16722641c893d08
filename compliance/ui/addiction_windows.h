#pragma once
// The compliance layer's dialogs, all modal windows of its own kit with the
// backdrop alpha 0.3: the warning (its text by kind; the kinds that forbid
// play quit the game when closed), the privacy consent (refusal quits), the
// real-name registration (Cancel quits, Back does nothing), and the text
// input field the registration form types into.

#include <string>

#include "compliance/settings/anti_setting.h"
#include "compliance/ui/anti_gui_control.h"
#include "compliance/ui/anti_widgets.h"
#include "engine/input/event_handlers.h"
#include "engine/sched/routine.h"

namespace engine {
class Button;
class CanvasGroup;
class MeshText;
class Toggle;
}  // namespace engine

// A one-line text field: Select() makes it the field that typed text goes
// to; the label shows the text.
class AntiInputField : public engine::Component, public engine::PointerClickHandler {
  public:
    engine::Ref<engine::MeshText> textComponent;
    const std::string& text() const { return text_; }
    void SetText(std::string text);
    void Select();
    static AntiInputField* Selected();
    // Appends typed text to the selected field; false when none is selected.
    static bool TypeIntoSelected(const std::string& text);

    // A tap selects the field.
    void HandlePointerClick(engine::PointerEventData& e) override;

  protected:
    void OnDestroyed() override;

  private:
    std::string text_;
    static inline engine::Ref<AntiInputField> selected_;
};

class AddictionWarningWindow : public AntiWindow {
  public:
    static constexpr const char* WINDOW_NAME = "AntiAddictionWarningWindow";
    engine::Ref<engine::MeshText> contentText;
    engine::Ref<engine::Button> closeBtn;

    // False, changing nothing, when a warning is already shown.
    static bool Open(WarningType type);
    static std::string TextOf(WarningType type);
    WarningType CurrentType() const { return type_; }

    void OnShowIng(const AntiArgs& args) override;
    void OnClosed() override;
    void ClickClose() { AntiGUIControl::CloseWindow(WINDOW_NAME); }

  protected:
    void OnCreate() override;

  private:
    WarningType type_ = WarningType::warning;
    bool hasProperty_ = false;
};

class AddictionPrivacyWindow : public AntiWindow {
  public:
    static constexpr const char* WINDOW_NAME = "AntiAddictionPrivacyWindow";
    engine::Ref<engine::MeshText> privacyTipText;
    engine::Ref<engine::Button> agreeBtn;
    engine::Ref<engine::Button> disagreeBtn;
    engine::Ref<engine::Toggle> agreeToggle;
    engine::Ref<VyrGame::AntiButtonLabel> agreeLabel;
    engine::Ref<engine::Button> privacyBtn;

    static void Open();
    void UpdateBtnState();
    void OnShowIng(const AntiArgs& args) override;
    void OnClickAgree();
    void OnClickDisagree();
    // The link to the full policy.
    void ClickPrivacyBtn();

  protected:
    void OnCreate() override;
};

class AddictionRegisterWindow : public AntiWindow {
  public:
    static constexpr const char* WINDOW_NAME = "AntiAddictionRegister";
    engine::Ref<AntiInputField> nameInputField;
    engine::Ref<AntiInputField> idInputField;
    engine::Ref<engine::Button> confirmBtn;
    engine::Ref<engine::Button> cancelBtn;
    engine::Ref<engine::MeshText> registerTipText;
    engine::Ref<engine::MeshText> errorText;
    engine::Ref<engine::SceneObject> loading;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    static void Open();
    static bool IsOpen();
    void ClickConfirmBtn();
    void ClickCancelBtn();
    void ShowError(const std::string& text);
    void CloseError();
    void SetLoading(bool show);
    bool IsLoading() const { return loading_; }
    void StartRequestRegister(const std::string& cardName, const std::string& cardNum, const std::string& ai,
                              const std::string& userId);
    void OnShowIng(const AntiArgs& args) override;
    void OnBackScreenHandle() override {}

  protected:
    void OnCreate() override;

  private:
    engine::Routine RequestRegister(std::string cardName, std::string cardNum, std::string ai, std::string userId);
    bool loading_ = false;
};

// Registers the dialogs' screen names with the kit (once per kit).
void RegisterAntiWindows();
