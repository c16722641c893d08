/*
 * Fills the age-tip and privacy windows, sets up the scene buttons that lead to such screens and
 * keeps the play-time label current. The windows rely on the kit's show steps, and the policy text
 * follows later from a routine. The age button and the label subscribe to events of
 * AntiAddictionSystem and hold the returned keys, which they need to unsubscribe.
 */
#include "compliance/ui/anti_info_windows.h"

#include <algorithm>

#include "compliance/net/anti_web.h"
#include "compliance/settings/anti_util.h"
#include "compliance/system/anti_addiction_system.h"
#include "compliance/ui/addiction_windows.h"
#include "compliance/ui/anti_tweener.h"
#include "engine/core/instantiate.h"
#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "engine/res/scene_file.h"
#include "engine/sched/wait.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/mesh_text.h"
#include "engine/ui/rect_transform.h"

void RegisterAntiInfoWindows() {
    AntiGUIControl::RegisterWindow({AgeTipWindow::WINDOW_NAME, "AgeTipWindow"});
    AntiGUIControl::RegisterWindow({PrivacyDetailWindow::WINDOW_NAME, "AntiPrivacyDetailWindow"});
}

// ---- age tip

void AgeTipWindow::OnCreate() {
    AntiWindow::OnCreate();
    // The lambda reads screenName at the click, not now, because GetWindow assigns it only after
    // Instantiate has returned.
    if (closeBtn) closeBtn->onClick.AddListener(engine::Delegate<>([this] { AntiGUIControl::CloseWindow(screenName); }));
}

// Set on every show, so a cached window picks up a changed setting.
void AgeTipWindow::OnShowed() {
    if (descText) descText->SetText(AntiSetting::AgeTipContent());
}

// ---- privacy policy

void PrivacyDetailWindow::OnCreate() {
    AntiWindow::OnCreate();
    if (closeBtn) closeBtn->onClick.AddListener(engine::Delegate<>([this] { AntiGUIControl::CloseWindow(screenName); }));
}

// Every show starts a new load, so closing and opening the window again retries a failed one.
void PrivacyDetailWindow::OnShowIng(const AntiArgs&) { StartRoutine(LoadPolicy()); }

void PrivacyDetailWindow::ChangeDesc(const std::string& text) {
    if (descText) descText->SetText(text);
}

engine::Routine PrivacyDetailWindow::LoadPolicy() {
    ChangeDesc("正在读取隐私政策内容，请稍候...");
    const std::string url = AntiSetting::isPrivacyUrl();
    engine::WebRequest web;
    // Without an address nothing is sent; web stays as constructed, the wait is skipped and the
    // offline text is used.
    if (!url.empty()) web = AntiWeb::Send(engine::HttpRequest::Get(url), "isPrivacyUrl");
    if (web.valid()) {
        // The lambda holds its own copy of the request handle while the routine is suspended.
        auto done = engine::WaitUntil([web] { return web.done(); });
        co_await done;
    }
    std::string content;
    if (web.valid() && web.succeeded()) {
        content = web.text();
    } else {
        const std::string error = web.valid() ? web.error() : std::string();
        engine::Log::Error("隐私协议读取失败:" + error);
        auto offline = engine::Resources::Load<engine::TextAsset>("Privacy_CN");
        // If the offline asset is missing too, the window shows the failure message with the
        // request's error.
        content = offline ? offline->text() : "隐私私政策内容读取失败，请重试:" + error;
    }
    ChangeDesc(content);
}

// ---- scene buttons

void AgeTipButton::OnCreate() {
    // Checked now and again once loading has finished, as the first check may run before the data
    // is there.
    key_ = AntiAddictionSystem::OnLoadDataFinishHandle.Add([this] { Check(); });
    Check();
}

void AgeTipButton::OnFirstFrame() {
    if (button) button->onClick.AddListener(engine::Delegate<>([] { AgeTipWindow::Open(); }));
}

void AgeTipButton::OnDestroyed() {
    // A key of 0 means there is no subscription.
    if (key_ != 0) AntiAddictionSystem::OnLoadDataFinishHandle.Remove(key_);
    key_ = 0;
}

void AgeTipButton::Check() {
    AntiSetting* setting = AntiSetting::Instance();
    if (!AntiAddictionSystem::IsPlatformEnable() || !AntiAddictionSystem::IsLanguageEnable() || setting == nullptr ||
        !setting->isShowAgeBtn) {
        sceneObject().SetActive(false);
    }
    // The rating is an index into icons. Outside the list the picture stays as it is; a negative
    // value becomes a huge size_t and fails the same test.
    const auto index = static_cast<std::size_t>(AntiSetting::aboveAge());
    if (button && index < icons.size()) {
        if (auto* image = button->GetComponent<engine::Image>()) {
            image->SetSpritePath(icons[index]);
            image->SetNativeSize();
        }
    }
}

void AntiPrivacyButton::OnCreate() {
    AntiSetting* setting = AntiSetting::Instance();
    if (!AntiAddictionSystem::IsEnable() || setting == nullptr || !setting->isShowPrivacyBtn) {
        sceneObject().SetActive(false);
    }
}

void AntiPrivacyButton::OnClick() {
    AntiAddictionSystem::Instance();
    AddictionPrivacyWindow::Open();
}

// ---- play-time label

AntiTimeUI* AntiTimeUI::Create(engine::Transform* parent) {
    // An existing label is returned where it is; parent matters only when a new one is made.
    if (current_) return current_.get();
    auto templ = engine::Resources::Load<engine::Template>(std::string(kAntiResourceRoot) + "AntiTimeUI");
    if (!templ) return nullptr;
    engine::SceneObject* copy = engine::Instantiate(templ, parent);
    if (copy == nullptr) return nullptr;
    if (auto* rect = copy->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, 0});
    current_ = copy->GetComponent<AntiTimeUI>();
    return current_.get();
}

void AntiTimeUI::OnEnabled() {
    timeKey_ = AntiAddictionSystem::OnPlayTimeChanged.Add([this] { UpdateTime(); });
    stateKey_ = AntiAddictionSystem::OnTimeUIStateChanged.Add([this] {
        if (auto* s = AntiAddictionSystem::Existing()) ShowUI(s->IsCanShowTimeUI(), true);
        UpdateTime();
    });
    UpdateTime();
    // Applied without a fade. _isShow starts as true, so a new label that may be shown needs no
    // change, while one that may not has its child hidden at once.
    if (auto* s = AntiAddictionSystem::Existing()) ShowUI(s->IsCanShowTimeUI());
}

void AntiTimeUI::OnDisabled() {
    AntiAddictionSystem::OnPlayTimeChanged.Remove(timeKey_);
    AntiAddictionSystem::OnTimeUIStateChanged.Remove(stateKey_);
    timeKey_ = stateKey_ = 0;
}

void AntiTimeUI::OnDestroyed() {
    // Only the current label clears the reference, so destroying another instance does not lose
    // it.
    if (current_.get() == this) current_ = nullptr;
}

void AntiTimeUI::UpdateTime() {
    AntiAddictionSystem* s = AntiAddictionSystem::Existing();
    if (s == nullptr || !contentText) return;
    const int total = s->AllowPlayMinutes();
    // Whole minutes, rounded down and capped: with 60 allowed, 3599 s gives 59 and 4500 s gives
    // 60.
    const int played = std::min(s->PlayedSeconds() / 60, total);
    contentText->SetText(AntiFormat(AntiSetting::playTimeText(), std::to_string(played), std::to_string(total)));
}

void AntiTimeUI::ShowUI(bool show, bool useTween) {
    // An unchanged state returns early, so repeated events do not restart the fade.
    if (_isShow == show) return;
    _isShow = show;
    if (!child) return;
    if (!useTween) {
        child->SetActive(show);
        return;
    }
    // Needed for a fade in when an earlier hide without the tween left the child inactive.
    child->SetActive(true);
    AntiTweenAlpha::Begin(*child, 0.3f, show ? 1.0f : 0.0f);
}

ENGINE_REFLECT(AgeTipWindow, "AgeTipWindow") {
    // Brings in the kit's own window fields, such as child, modal and modalAlpha.
    t.Base<AntiWindow>();
    t.Field("closeBtn", &AgeTipWindow::closeBtn);
    t.Field("descText", &AgeTipWindow::descText);
}

ENGINE_REFLECT(PrivacyDetailWindow, "PrivacyDetailWindow") {
    t.Base<AntiWindow>();
    t.Field("closeBtn", &PrivacyDetailWindow::closeBtn);
    t.Field("descText", &PrivacyDetailWindow::descText);
}

ENGINE_REFLECT(AgeTipButton, "AgeTipButton") {
    t.Field("button", &AgeTipButton::button);
    t.Field("icons", &AgeTipButton::icons);
}

ENGINE_REFLECT(AntiPrivacyButton, "AntiPrivacyButton") { t.Method("OnClick", &AntiPrivacyButton::OnClick); }

ENGINE_REFLECT(AntiTimeUI, "AntiTimeUI") {
    t.Field("contentText", &AntiTimeUI::contentText);
    t.Field("child", &AntiTimeUI::child);
}
