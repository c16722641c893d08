/*
 * Shows and closes windows by name and keeps one stack of the names shown, the last being the
 * current one. A request goes through ChangeWindow, which finds or makes the window and runs its
 * screen steps; those steps call back into the manager, which updates the stack, the current name
 * and the backdrop. Internal_Init must come before a window can open, while registering does not
 * depend on it. The toasts stay outside the stack and run on their own tweens.
 */
#include "compliance/ui/anti_gui_control.h"

#include <algorithm>

#include "compliance/system/anti_addiction_system.h"
#include "compliance/ui/anti_tweener.h"
#include "engine/core/instantiate.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "engine/res/resources.h"
#include "engine/res/scene_file.h"
#include "engine/time/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/mesh_text.h"
#include "engine/ui/rect_transform.h"

// ---- AntiScreen

engine::SceneObject* AntiScreen::Target() {
    // A screen with no target assigned uses its own object and keeps it for later calls.
    if (!target) target = &sceneObject();
    return target.get();
}

void AntiScreen::ShowScreen(const AntiArgs& args) {
    // A screen that is already open ignores the call together with its args.
    if (isOpened) return;
    isOpened = true;
    isShowed = false;
    isClosed = false;
    if (auto* t = Target()) t->SetActive(true);
    OnShowIng(args);
    // The manager is told between the two hooks, so OnShowIng runs before the window is on the
    // stack and OnShowed when it already is.
    AntiGUIControl::OnScreenShowing(this);
    isShowed = true;
    OnShowed();
}

void AntiScreen::SetScreenClose() {
    if (!isOpened) return;
    // OnClosing still sees the screen open and active; OnClosed runs once it is inactive and off
    // the stack.
    OnClosing();
    AntiGUIControl::OnScreenClosing(this);
    isOpened = false;
    isShowed = false;
    isClosed = true;
    if (auto* t = Target()) t->SetActive(false);
    OnClosed();
    // This must stay last: for a donotCache window the manager destroys the object here, so no
    // member may be used afterwards.
    AntiGUIControl::OnScreenClosed(this);
}

void AntiScreen::BackScreen() {
    if (isOpened) OnBackScreenHandle();
}

// ---- AntiWindow

void AntiWindow::OnBackScreenHandle() { AntiGUIControl::CloseWindow(screenName); }

// Unlike the base class, this does not fall back to the window's own object: the result is null
// when no child is assigned.
engine::SceneObject* AntiWindow::TweenTarget() { return child.get(); }

void AntiWindow::ClickDarkModal() {
    // With modal A below non-modal B the backdrop belongs to A but B is current, so a click on it
    // does nothing.
    if (AntiGUIControl::IsCurrentWindow(screenName)) OnClickModalHandle();
}

int AntiWindow::Depth() const { return transform().GetSiblingIndex(); }

void AntiWindow::SetTopDepth() {
    if (auto* parent = transform().parent()) transform().SetSiblingIndex(parent->childCount() - 1);
}

// ---- AntiDarkModal

void AntiDarkModal::Show(AntiWindow* window) {
    bindWindow = window;
    sceneObject().SetActive(true);
    engine::Transform* windowParent = window->transform().parent();
    if (transform().parent() != windowParent) transform().SetParent(windowParent, false);
    // The backdrop goes to the end first so that it no longer counts in the window's index. From
    // [D, A, B] with window B the order becomes [A, B, D], B has index 1, and D placed at 1 gives
    // [A, D, B]. Without this step B would be at 2, and D moved there would cover it.
    if (windowParent != nullptr) transform().SetSiblingIndex(windowParent->childCount() - 1);
    const int index = window->transform().GetSiblingIndex();
    transform().SetSiblingIndex(index);
    _currentDepth = transform().GetSiblingIndex();
    if (darkImage) {
        engine::Color c = darkImage->color();
        // Only the alpha comes from the window; the image keeps its own colour.
        c.a = window->modalAlpha;
        darkImage->SetColor(c);
    }
}

void AntiDarkModal::Close() {
    bindWindow = nullptr;
    sceneObject().SetActive(false);
}

void AntiDarkModal::OnClickDarkModal() {
    if (bindWindow) bindWindow->ClickDarkModal();
}

// ---- AntiGUIControl

void AntiGUIControl::Internal_Init(engine::Transform* windowLayerParent) {
    // The first layer given stays in use until Internal_Reset; later calls change nothing.
    if (_isInit) return;
    _isInit = true;
    _windowLayerParent = windowLayerParent;
    CreateDarkModal();
}

// Drops references only and destroys no objects. Registrations and change handlers go too, so both
// have to be added again after the next Internal_Init.
void AntiGUIControl::Internal_Reset() {
    currentWindowName.clear();
    _windowLayerParent = nullptr;
    showWindowList.clear();
    cacheWindows.clear();
    cacheWindowCfgs.clear();
    darkModal = nullptr;
    _isInit = false;
    On_WindowChangeHandle.clear();
}

void AntiGUIControl::RegisterWindow(const ScreenCacheCfg& cfg) {
    // The first registration of a name wins; a second one is logged and dropped.
    if (cacheWindowCfgs.count(cfg.screenName) != 0) {
        engine::Log::Error("重复注册ScreenName：" + cfg.screenName);
        return;
    }
    cacheWindowCfgs[cfg.screenName] = cfg;
}

void AntiGUIControl::OpenWindow(const std::string& screenName, bool closeCurrent, const AntiArgs& args) {
    if (!_isInit) return;
    // Closing comes first, so a window that is itself the current one is closed and shown again,
    // and takes the new args.
    if (closeCurrent) CloseCurrentWindow();
    ChangeWindow(screenName, true, args);
}

void AntiGUIControl::CloseWindow(const std::string& screenName) { ChangeWindow(screenName, false, {}); }

void AntiGUIControl::CloseCurrentWindow() {
    if (!currentWindowName.empty()) CloseWindow(currentWindowName);
}

void AntiGUIControl::CloseAllWindows() {
    // Each close erases a name from showWindowList, so the loop needs a copy.
    const auto copy = showWindowList;
    for (const auto& name : copy) CloseWindow(name);
}

bool AntiGUIControl::IsWindowShow(const std::string& screenName) {
    return std::find(showWindowList.begin(), showWindowList.end(), screenName) != showWindowList.end();
}

AntiWindow* AntiGUIControl::GetWindow(const std::string& name) {
    if (!_isInit) return nullptr;
    auto it = cacheWindows.find(name);
    if (it != cacheWindows.end()) {
        if (it->second) return it->second.get();
        // The cached window no longer exists, so its entry goes and a new one is made below.
        cacheWindows.erase(it);
    }
    auto cfg = cacheWindowCfgs.find(name);
    // A name that was never registered serves as the template name itself. AgeTipWindow, for
    // example, loads from "Anti/Windows/AgeTipWindow".
    const std::string resource = cfg != cacheWindowCfgs.end() ? cfg->second.resourceName : name;
    const std::string path = std::string(kAntiResourceRoot) + "Windows/" + resource;
    auto templ = engine::Resources::Load<engine::Template>(path);
    if (!templ) {
        engine::Log::Error("未找到预制:" + path);
        return nullptr;
    }
    engine::SceneObject* copy = engine::Instantiate(templ, _windowLayerParent.get());
    if (copy == nullptr) return nullptr;
    if (auto* rect = copy->GetComponent<engine::RectTransform>()) {
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
    }
    auto* window = copy->GetComponent<AntiWindow>();
    if (window == nullptr) {
        engine::Log::Error(name + "预制未添加VyrWindow脚本!");
        engine::Destroy(copy);
        return nullptr;
    }
    // This is the name asked for, not the resource name, because the stack, the cache and
    // IsCurrentWindow all compare against it.
    window->screenName = name;
    cacheWindows[name] = window;
    return window;
}

void AntiGUIControl::ChangeWindow(const std::string& name, bool show, const AntiArgs& args) {
    if (!_isInit || name.empty()) return;
    AntiWindow* window = GetWindow(name);
    if (window == nullptr) return;
    if (show) {
        window->SetTopDepth();
        if (!window->IsOpened()) window->ShowScreen(args);
    } else {
        window->SetScreenClose();
    }
}

void AntiGUIControl::OnScreenShowing(AntiScreen* screen) {
    // Plain screens are neither stacked nor given a backdrop.
    if (dynamic_cast<AntiWindow*>(screen) == nullptr) return;
    if (!IsWindowShow(screen->screenName)) showWindowList.push_back(screen->screenName);
    UpdateCurrentWindow();
    UpdateDarkModal();
}

void AntiGUIControl::OnScreenClosing(AntiScreen* screen) {
    if (dynamic_cast<AntiWindow*>(screen) == nullptr) return;
    // The name is removed wherever it stands, so closing a lower window leaves the one on top
    // current.
    showWindowList.erase(std::remove(showWindowList.begin(), showWindowList.end(), screen->screenName),
                         showWindowList.end());
    UpdateCurrentWindow();
    UpdateDarkModal();
}

void AntiGUIControl::OnScreenClosed(AntiScreen* screen) {
    auto* window = dynamic_cast<AntiWindow*>(screen);
    if (window == nullptr || !window->donotCache) return;
    // The cache entry goes before the object does, so the next request for the name makes a new
    // window.
    cacheWindows.erase(window->screenName);
    engine::Destroy(&window->sceneObject());
}

// Handlers run after each window shown or closed, even when the current name stays the same, as
// when a lower window closes.
void AntiGUIControl::UpdateCurrentWindow() {
    currentWindowName = showWindowList.empty() ? std::string() : showWindowList.back();
    // A copy lets a handler add or remove handlers while the loop runs.
    const auto handlers = On_WindowChangeHandle;
    for (const auto& h : handlers)
        if (h) h();
}

void AntiGUIControl::UpdateDarkModal() {
    if (!darkModal) return;
    // Searches from the top down for the first modal window. With A modal and B non-modal above
    // it, the backdrop goes under A and B is passed over.
    for (auto it = showWindowList.rbegin(); it != showWindowList.rend(); ++it) {
        auto c = cacheWindows.find(*it);
        if (c != cacheWindows.end() && c->second && c->second->modal) {
            darkModal->Show(c->second.get());
            return;
        }
    }
    darkModal->Close();
}

void AntiGUIControl::CreateDarkModal() {
    const std::string path = std::string(kAntiResourceRoot) + "AntiDarkModal";
    auto templ = engine::Resources::Load<engine::Template>(path);
    if (!templ) {
        engine::Log::Error("未找到预制:" + path);
        return;
    }
    engine::SceneObject* copy = engine::Instantiate(templ, _windowLayerParent.get());
    if (copy == nullptr) return;
    copy->SetName("DarkModal");
    if (auto* rect = copy->GetComponent<engine::RectTransform>()) {
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
    }
    darkModal = copy->GetComponent<AntiDarkModal>();
    // Brings the new backdrop in line with the stack, which hides it while no modal window is
    // shown.
    UpdateDarkModal();
}

// ---- AntiMessageBoard

void AntiMessageBoard::ShowMessage(const std::string& message, MessageBoardType type) {
    auto templ = engine::Resources::Load<engine::Template>(std::string(kAntiResourceRoot) + "AntiMessageBoard");
    if (!templ) return;
    AntiAddictionSystem* system = AntiAddictionSystem::Instance();
    engine::Transform* layer = system != nullptr ? system->AntiUILayer() : nullptr;
    engine::SceneObject* copy = engine::Instantiate(templ, layer);
    if (copy == nullptr) return;
    if (auto* rect = copy->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, 0});
    copy->transform().SetLocalScale({1, 1, 1});
    if (auto* board = copy->GetComponent<AntiMessageBoard>()) board->Show(message, type);
}

void AntiMessageBoard::Show(const std::string& message, MessageBoardType type) {
    isShow = true;
    message_ = message;
    if (contentText) contentText->SetText(message);
    if (bgImg) {
        engine::Color c = type == MessageBoardType::Error ? errorColor : normalColor;
        // The type picks the colour, but the background keeps the alpha it already had.
        c.a = bgImg->color().a;
        bgImg->SetColor(c);
    }
    if (auto* group = GetComponent<engine::CanvasGroup>()) group->SetAlpha(0.0f);
    if (AntiTweenAlpha* fade = AntiTweenAlpha::Begin(sceneObject(), 0.5f, 1.0f)) {
        fade->from = 0.0f;
        fade->SetOnFinished([this] { OnFinish(); });
    }
}

void AntiMessageBoard::OnFinish() {
    // Both fades end here, and isShow tells them apart: Show sets it, and DelayClose clears it
    // before the fade out begins.
    if (isShow) {
        CallLater("DelayClose", 2.0f);
    } else {
        engine::Destroy(&sceneObject());
    }
}

void AntiMessageBoard::DelayClose() {
    isShow = false;
    if (AntiTweenAlpha* fade = AntiTweenAlpha::Begin(sceneObject(), 0.5f, 0.0f)) {
        fade->SetOnFinished([this] { OnFinish(); });
    } else {
        // With no tween there is no finish callback, so the toast is destroyed here.
        engine::Destroy(&sceneObject());
    }
}

// screenName is not listed because GetWindow assigns it to each window it makes.
ENGINE_REFLECT(AntiScreen, "AntiScreen") {
    t.Field("target", &AntiScreen::target);
    t.Field("donotCache", &AntiScreen::donotCache);
}

ENGINE_REFLECT(AntiWindow, "AntiWindow") {
    t.Base<AntiScreen>();
    t.Field("child", &AntiWindow::child);
    t.Field("modal", &AntiWindow::modal);
    t.Field("modalAlpha", &AntiWindow::modalAlpha);
}

ENGINE_REFLECT(AntiDarkModal, "AntiDarkModal") {
    t.Field("darkImage", &AntiDarkModal::darkImage);
    t.Method("OnClickDarkModal", &AntiDarkModal::OnClickDarkModal);
}

ENGINE_REFLECT(AntiCanvas, "AntiCanvas") {
    t.Field("windowLayer", &AntiCanvas::windowLayer);
    t.Field("topLayer", &AntiCanvas::topLayer);
}

ENGINE_REFLECT(AntiMessageBoard, "AntiMessageBoard") {
    t.Field("contentText", &AntiMessageBoard::contentText);
    t.Field("bgImg", &AntiMessageBoard::bgImg);
    t.Field("normalColor", &AntiMessageBoard::normalColor);
    t.Field("errorColor", &AntiMessageBoard::errorColor);
    t.Method("DelayClose", &AntiMessageBoard::DelayClose);
}
