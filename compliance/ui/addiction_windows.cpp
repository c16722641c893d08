/*
 * Implements the windows that lead a player through privacy consent, real-name registration and
 * limit warnings, along with the text field they type into. Each window fills its texts when it is
 * shown and takes its next step from its buttons or its closing: consent is saved, an accepted
 * identity goes to AntiAddictionSystem, and a blocking warning or a refusal ends the game.
 * Registration runs as a coroutine that posts the identity and waits over frames for the reply.
 * The reflection blocks at the end expose the window parts and click methods by name.
 */
#include "compliance/ui/addiction_windows.h"

#include "compliance/net/anti_web.h"
#include "compliance/storage/anti_save_system.h"
#include "compliance/system/anti_addiction_system.h"
#include "compliance/ui/anti_info_windows.h"
#include "engine/core/scene_object.h"
#include "engine/json/json_writer.h"
#include "engine/log/log.h"
#include "engine/platform/application.h"
#include "engine/reflect/type_registry.h"
#include "engine/sched/wait.h"
#include "engine/input/pointer_event_data.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/mesh_text.h"
#include "engine/ui/toggle.h"
#include "engine/web/network_status.h"

using VyrGame::AntiAddiction::AntiSaveSystem;

namespace {
void QuitGame() {
    engine::Log::Info("关闭游戏");
    engine::Application::Quit();
}
}  // namespace

// The windows are opened, closed and looked up by the same WINDOW_NAME constants, so each one has
// to be registered under its own.
void RegisterAntiWindows() {
    AntiGUIControl::RegisterWindow({AddictionRegisterWindow::WINDOW_NAME, "AntiAddictionRegisterWindow"});
    AntiGUIControl::RegisterWindow({AddictionWarningWindow::WINDOW_NAME, "AntiAddictionWarningWindow"});
    AntiGUIControl::RegisterWindow({AddictionPrivacyWindow::WINDOW_NAME, "AntiAddictionPrivacyWindow"});
}

// ---- AntiInputField

void AntiInputField::SetText(std::string text) {
    // The field keeps the value itself; textComponent only displays it and may be absent.
    text_ = std::move(text);
    if (textComponent) textComponent->SetText(text_);
}

// The selection is shared by all fields, so selecting one takes it from the field before.
void AntiInputField::Select() { selected_ = this; }

void AntiInputField::HandlePointerClick(engine::PointerEventData&) { Select(); }

AntiInputField* AntiInputField::Selected() {
    AntiInputField* field = selected_.get();
    // A disabled or inactive field counts as no selection, but it is not forgotten: it is reported
    // again once active.
    return (field != nullptr && field->isActiveAndEnabled()) ? field : nullptr;
}

// Text is appended at the end, so "11" typed into a field holding "AB" gives "AB11". False means
// no field could take it.
bool AntiInputField::TypeIntoSelected(const std::string& text) {
    AntiInputField* field = Selected();
    if (field == nullptr) return false;
    field->SetText(field->text() + text);
    return true;
}

void AntiInputField::OnDestroyed() {
    // The test keeps the selection when some other field is destroyed.
    if (selected_.get() == this) selected_ = nullptr;
}

// ---- warning

bool AddictionWarningWindow::Open(WarningType type) {
    // The warning already on screen stays. A second one is neither queued nor swapped in, and
    // false tells the caller that its type was not shown.
    if (AntiGUIControl::IsWindowShow(WINDOW_NAME)) return false;
    if (!AntiGUIControl::CheckInit()) {
        engine::Log::Error("AntiAddictionWarningWindow: the window kit is not ready");
        return false;
    }
    AntiGUIControl::OpenWindow(WINDOW_NAME, false, AntiArgs{type});
    // Asks the kit whether the window is really up, since OpenWindow may not have shown it.
    return AntiGUIControl::IsWindowShow(WINDOW_NAME);
}

std::string AddictionWarningWindow::TextOf(WarningType type) {
    switch (type) {
        case WarningType::warning: return AntiSetting::warningText();
        case WarningType::timeEnd: return AntiSetting::timeEndText();
        case WarningType::limitTime: return AntiSetting::limitHourText();
        case WarningType::underAgeWarning: return AntiSetting::registerSuccessText_UnderAge();
        // The six payment limits share one text; the choice depends only on whether the project
        // has paid content.
        case WarningType::limitPayOnce:
        case WarningType::limitPayDay:
        case WarningType::limitPayWeek:
        case WarningType::limitPayMonth:
        case WarningType::limitPayYear:
        case WarningType::limitPayPermanent:
            return AntiSetting::hasPayContent() ? AntiSetting::payText() : AntiSetting::noPayText();
        case WarningType::noData: return AntiSetting::noDataText();
        // Built-in texts, because these warnings appear when the data from the services could not
        // be fetched.
        case WarningType::failAnitSettingData: return "获取防沉迷信息失败,请检查网络连接";
        case WarningType::failHolidayData: return "获取节假日信息失败,请检查网络连接";
    }
    return {};
}

void AddictionWarningWindow::OnCreate() {
    AntiWindow::OnCreate();
    if (closeBtn) closeBtn->onClick.AddListener(engine::Delegate<>([this] { ClickClose(); }));
}

void AddictionWarningWindow::OnShowIng(const AntiArgs& args) {
    if (!args.empty()) {
        // The pointer form of any_cast gives null on another type instead of throwing, so a wrong
        // argument is ignored.
        if (const auto* t = std::any_cast<WarningType>(&args.front())) {
            type_ = *t;
            hasProperty_ = true;
        }
    }
    // Plain warning is the default for a first showing without a type. Once a type has been set,
    // showing the window again without one keeps the previous type.
    if (!hasProperty_) {
        type_ = WarningType::warning;
        hasProperty_ = true;
    }
    if (contentText) contentText->SetText(TextOf(type_));
}

// What follows depends on the type last shown: a plain warning leads on to the registration check,
// an under-age notice to a check of the time limits, and the types that block play quit the game.
// Payment warnings simply close. The system may be null here, and its step is then skipped.
void AddictionWarningWindow::OnClosed() {
    AntiAddictionSystem* system = AntiAddictionSystem::Existing();
    switch (type_) {
        case WarningType::warning:
            if (system) system->CheckRegister();
            break;
        case WarningType::underAgeWarning:
            if (system) system->InvokeCheckTimeLimitState(1.0f);
            break;
        case WarningType::timeEnd:
        case WarningType::limitTime:
        case WarningType::noData:
        case WarningType::failAnitSettingData:
        case WarningType::failHolidayData:
            QuitGame();
            break;
        default:
            break;
    }
}

// ---- privacy consent

void AddictionPrivacyWindow::Open() { AntiGUIControl::OpenWindow(WINDOW_NAME); }

void AddictionPrivacyWindow::OnCreate() {
    AntiWindow::OnCreate();
    if (agreeBtn) agreeBtn->onClick.AddListener(engine::Delegate<>([this] { OnClickAgree(); }));
    if (disagreeBtn) disagreeBtn->onClick.AddListener(engine::Delegate<>([this] { OnClickDisagree(); }));
    if (privacyBtn) privacyBtn->onClick.AddListener(engine::Delegate<>([this] { ClickPrivacyBtn(); }));
    // The new value passed in is ignored; UpdateBtnState reads the toggle itself, so the button
    // cannot disagree with it.
    if (agreeToggle) agreeToggle->onValueChanged.AddListener(engine::Delegate<bool>([this](bool) { UpdateBtnState(); }));
    UpdateBtnState();
}

void AddictionPrivacyWindow::UpdateBtnState() {
    // A missing toggle counts as off, which leaves the agree button disabled.
    const bool on = agreeToggle && agreeToggle->isOn();
    if (agreeBtn) agreeBtn->SetInteractable(on);
    if (agreeLabel) agreeLabel->UpdateLabelState(!on);
}

void AddictionPrivacyWindow::OnShowIng(const AntiArgs&) {
    if (privacyTipText) privacyTipText->SetText(AntiSetting::privacyTips());
    // Consent has to be ticked anew each time the window is shown.
    if (agreeToggle) agreeToggle->SetIsOn(false);
    // Called directly, so the button is right even if SetIsOn raises no change for a toggle that
    // was already off.
    UpdateBtnState();
}

void AddictionPrivacyWindow::OnClickAgree() {
    AntiSaveDB::SetHasAgreePrivacy(true);
    // Saved at once, before the window closes, so the consent does not depend on a later save.
    AntiSaveSystem::Save();
    AntiGUIControl::CloseWindow(WINDOW_NAME);
}

void AddictionPrivacyWindow::ClickPrivacyBtn() { PrivacyDetailWindow::Open(); }

void AddictionPrivacyWindow::OnClickDisagree() {
    // No consent is stored on this path; the player's refusal only closes the window and quits.
    AntiGUIControl::CloseWindow(WINDOW_NAME);
    QuitGame();
}

// ---- registration

void AddictionRegisterWindow::Open() { AntiGUIControl::OpenWindow(WINDOW_NAME); }

bool AddictionRegisterWindow::IsOpen() { return AntiGUIControl::IsWindowShow(WINDOW_NAME); }

void AddictionRegisterWindow::OnCreate() {
    AntiWindow::OnCreate();
    if (confirmBtn) confirmBtn->onClick.AddListener(engine::Delegate<>([this] { ClickConfirmBtn(); }));
    if (cancelBtn) cancelBtn->onClick.AddListener(engine::Delegate<>([this] { ClickCancelBtn(); }));
    if (errorText) errorText->SetText("");
}

void AddictionRegisterWindow::OnShowIng(const AntiArgs&) {
    // Read at each showing rather than at creation, so settings that arrived in between are used.
    if (registerTipText) registerTipText->SetText(AntiSetting::RegisterTips());
    // Clears a loading state left over from an earlier request, which would keep the inputs
    // blocked.
    SetLoading(false);
}

// Only empty fields are caught here, the name first; whether name and number belong together is
// for the service to decide. Without a system the user id is sent empty.
void AddictionRegisterWindow::ClickConfirmBtn() {
    const std::string name = nameInputField ? nameInputField->text() : std::string();
    const std::string id = idInputField ? idInputField->text() : std::string();
    if (name.empty()) {
        ShowError("身份证姓名不能为空");
        return;
    }
    if (id.empty()) {
        ShowError("请输入正确的身份证号码");
        return;
    }
    AntiAddictionSystem* system = AntiAddictionSystem::Existing();
    StartRequestRegister(name, id, id, system ? system->UserId() : std::string());
}

void AddictionRegisterWindow::ClickCancelBtn() {
    AntiGUIControl::CloseWindow(WINDOW_NAME);
    QuitGame();
}

void AddictionRegisterWindow::ShowError(const std::string& text) {
    if (errorText) errorText->SetText(text);
    // Restarts the delay, so that a second error is not wiped by the first one's timer: with
    // errors at 0 and 1.5 seconds, the text goes at 3.5 and not at 2.
    CancelCallLater("CloseError");
    CallLater("CloseError", 2.0f);
}

void AddictionRegisterWindow::CloseError() {
    if (errorText) errorText->SetText("");
}

// While a request runs, the canvas group takes no input, so confirm cannot be pressed again and
// start a second request.
void AddictionRegisterWindow::SetLoading(bool show) {
    loading_ = show;
    if (loading) loading->SetActive(show);
    if (canvasGroup) canvasGroup->SetInteractable(!show);
}

// Also the entry for the settings asset's fake requests, which come here without the checks of
// ClickConfirmBtn.
void AddictionRegisterWindow::StartRequestRegister(const std::string& cardName, const std::string& cardNum,
                                                   const std::string& ai, const std::string& userId) {
    StartRoutine(RequestRegister(cardName, cardNum, ai, userId));
}

// The strings are taken by value on purpose: the coroutine outlives the call that started it, and
// references to the caller's strings would dangle after the first wait.
engine::Routine AddictionRegisterWindow::RequestRegister(std::string cardName, std::string cardNum, std::string ai,
                                                         std::string userId) {
    using MessageBoardType = AntiMessageBoard::MessageBoardType;
    // Tested before loading is switched on, so this early return has nothing to undo.
    if (!engine::NetworkStatus::IsReachable()) {
        AntiMessageBoard::ShowMessage("无网络连接", MessageBoardType::Error);
        co_return;
    }
    SetLoading(true);
    const std::string url = AntiSetting::isRealIdUrl();
    engine::Log::Info("请求实名制地址：" + url);
    nlohmann::ordered_json body;
    AntiSetting* setting = AntiSetting::Instance();
    body["cardNo"] = cardNum;
    body["realName"] = cardName;
    body["projectName"] = setting ? setting->projectName : std::string();
    body["ai"] = ai;
    body["userId"] = userId;
    engine::HttpRequest request =
        engine::HttpRequest::Post(url, engine::json::Dump(body), "application/json;charset=utf-8");
    engine::WebRequest web = AntiWeb::Send(std::move(request), "isRealIdUrl");
    // A refused address gives an invalid request. There is nothing to wait for then, and the error
    // branch below reports it.
    if (web.valid()) {
        auto done = engine::WaitUntil([web] { return web.done(); });
        co_await done;
    }
    // Comes before the reply is judged, so every way out below leaves the window usable.
    SetLoading(false);
    // Replies carry the real name and the ID number: only the status and the
    // result flags are logged.
    const std::string reply = web.valid() ? web.text() : std::string();
    auto parsed = engine::json::Parse(reply);
    // These defaults mean refusal. A field that is missing or of another type leaves them as they
    // are, so a numeric result of 1 is not taken for "1".
    std::string result;
    bool isok = false;
    if (parsed && parsed.value.is_object()) {
        auto r = parsed.value.find("result");
        if (r != parsed.value.end() && r->is_string()) result = r->get<std::string>();
        auto ok = parsed.value.find("isok");
        if (ok != parsed.value.end() && ok->is_boolean()) isok = ok->get<bool>();
    }
    const long status = web.valid() ? web.status() : 0;
    engine::Log::Info("实名制请求返回的信息：status " + std::to_string(status) + " result " + result +
                      " isok " + (isok ? "True" : "False"));
    // Covers failures of the request itself, including an empty body; what the service decided
    // about the identity is judged further down.
    if (!web.valid() || !web.succeeded() || reply.empty()) {
        engine::Log::Error("请求实名制错误：" + (web.valid() ? web.error() : std::string("the address was refused")) +
                           "===status " + std::to_string(status));
        AntiMessageBoard::ShowMessage("请求错误，请确定网络状态并重新尝试！", MessageBoardType::Error);
        co_return;
    }
    if (!parsed || !parsed.value.is_object()) co_return;
    std::string idcard;
    auto id = parsed.value.find("idcard");
    if (id != parsed.value.end() && id->is_string()) idcard = id->get<std::string>();
    // All three must hold. The number registered is the one the service returned, not the one
    // typed, which is why an empty idcard is not accepted.
    if (result == "1" && isok && !idcard.empty()) {
        if (AntiAddictionSystem* system = AntiAddictionSystem::Existing()) system->Internal_RegisterSuccess(idcard);
        AntiGUIControl::CloseWindow(WINDOW_NAME);
        co_return;
    }
    // Pending is told apart from refusal, so the player knows to try again later. Anything else,
    // such as "2", or "1" with isok false, gets the mismatch message. The window stays open in
    // both cases.
    if (result == "3") {
        AntiMessageBoard::ShowMessage("身份实名认证中，当前无法进入，如多次尝试验证失败，建议24小时后重试",
                                      MessageBoardType::Error);
    } else {
        AntiMessageBoard::ShowMessage("身份证错误或身份证姓名不匹配！请重新认证！", MessageBoardType::Error);
    }
}

ENGINE_REFLECT(AntiInputField, "AntiInputField") {
    t.Field("textComponent", &AntiInputField::textComponent);
    t.Method("Select", &AntiInputField::Select);
}

// The strings are the lookup names of the members, so renaming one changes what a search by name
// finds.
ENGINE_REFLECT(AddictionWarningWindow, "AddictionWarningWindow") {
    t.Base<AntiWindow>();
    t.Field("contentText", &AddictionWarningWindow::contentText);
    t.Field("closeBtn", &AddictionWarningWindow::closeBtn);
    t.Method("ClickClose", &AddictionWarningWindow::ClickClose);
}

ENGINE_REFLECT(AddictionPrivacyWindow, "AddictionPrivacyWindow") {
    t.Base<AntiWindow>();
    t.Field("privacyTipText", &AddictionPrivacyWindow::privacyTipText);
    t.Field("agreeBtn", &AddictionPrivacyWindow::agreeBtn);
    t.Field("disagreeBtn", &AddictionPrivacyWindow::disagreeBtn);
    t.Field("agreeToggle", &AddictionPrivacyWindow::agreeToggle);
    t.Field("agreeLabel", &AddictionPrivacyWindow::agreeLabel);
    t.Field("privacyBtn", &AddictionPrivacyWindow::privacyBtn);
    t.Method("ClickPrivacyBtn", &AddictionPrivacyWindow::ClickPrivacyBtn);
}

ENGINE_REFLECT(AddictionRegisterWindow, "AddictionRegisterWindow") {
    t.Base<AntiWindow>();
    t.Field("nameInputField", &AddictionRegisterWindow::nameInputField);
    t.Field("idInputField", &AddictionRegisterWindow::idInputField);
    t.Field("confirmBtn", &AddictionRegisterWindow::confirmBtn);
    t.Field("cancelBtn", &AddictionRegisterWindow::cancelBtn);
    t.Field("registerTipText", &AddictionRegisterWindow::registerTipText);
    t.Field("errorText", &AddictionRegisterWindow::errorText);
    t.Field("loading", &AddictionRegisterWindow::loading);
    t.Field("canvasGroup", &AddictionRegisterWindow::canvasGroup);
    t.Method("ClickConfirmBtn", &AddictionRegisterWindow::ClickConfirmBtn);
    t.Method("ClickCancelBtn", &AddictionRegisterWindow::ClickCancelBtn);
    // The name must stay the same as the one ShowError passes to CallLater and CancelCallLater.
    t.Method("CloseError", &AddictionRegisterWindow::CloseError);
}
