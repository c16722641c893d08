/*
 * Keeps the stack of open windows, oldest first, and places one shared backdrop under the topmost
 * modal window. Open lists the view at once but shows it only when the screen's template is
 * complete; the view's SHOW and CLOSE events then drive the rest. Both handlers tell listeners
 * with CHANGED, and UpdateWindow reorders the windows and fades the backdrop. Closing is only
 * requested here: a view leaves the list when its CLOSE event arrives.
 */
#include "framework/ui/window_manager.h"

#include <algorithm>
#include <utility>

#include "engine/reflect/type_registry.h"
#include "framework/core/event_name.h"
#include "framework/core/event_process.h"

namespace VyrGame {

namespace {
using ViewHandle = EventHandle<std::shared_ptr<View>>;
}  // namespace

WindowManager::WindowManager(engine::Transform* container, std::shared_ptr<DarkModal> darkModal)
    : _container(container), _darkModal(std::move(darkModal)) {
    if (_darkModal) _darkModal->AddListener(EventName::CLICK_MODAL, EventHandle<>(this, &WindowManager::OnClickModal));
    // With no windows yet, this fades out and hides a backdrop that is already created.
    UpdateWindow();
}

WindowManager::~WindowManager() {
    if (_darkModal)
        _darkModal->RemoveListener(EventName::CLICK_MODAL, EventHandle<>(this, &WindowManager::OnClickModal));
    // The handles carry this, and a view can outlive the manager through other shared pointers, so
    // they are taken back here.
    for (const auto& view : _showWindowList) {
        view->RemoveListener(EventName::SHOW, ViewHandle(this, &WindowManager::OnViewShow));
        view->RemoveListener(EventName::CLOSE, ViewHandle(this, &WindowManager::OnViewClose));
    }
}

void WindowManager::Open(const std::shared_ptr<VyrScreen>& ui, std::shared_ptr<BaseUIMotion> motion,
                         UIParamPtr param) {
    if (!ui || IsOpened(ui)) return;
    std::shared_ptr<View> view = GetOrCreateView(ui);
    view->SetContainer(_container.get());
    view->SetMotion(std::move(motion));

    // Removed first, so an earlier opening's subscription is never doubled.
    view->RemoveListener(EventName::SHOW, ViewHandle(this, &WindowManager::OnViewShow));
    view->RemoveListener(EventName::CLOSE, ViewHandle(this, &WindowManager::OnViewClose));
    view->AddListener(EventName::SHOW, ViewHandle(this, &WindowManager::OnViewShow));
    view->AddListener(EventName::CLOSE, ViewHandle(this, &WindowManager::OnViewClose));
    // A view that is still listed keeps its place in the stack and is not entered twice.
    if (std::find(_showWindowList.begin(), _showWindowList.end(), view) == _showWindowList.end())
        _showWindowList.push_back(view);

    if (ui->IsTemplateComplete()) {
        ShowWhenReady(view, ui, param);
    } else {
        // Weak pointers let the window go away while its template loads. The alive token expires
        // with the manager, so the callback tests it before it uses this.
        std::weak_ptr<View> weakView = view;
        std::weak_ptr<VyrScreen> weakUi = ui;
        std::weak_ptr<int> alive = alive_;
        EventProcess<>::Create(*ui, EventName::UI_LOAD_COMPLETE, EventHandle<>([this, alive, weakView, weakUi, param] {
                                   auto v = weakView.lock();
                                   auto u = weakUi.lock();
                                   if (v && u && !alive.expired()) ShowWhenReady(v, u, param);
                               }),
                               true);
    }
}

void WindowManager::ShowWhenReady(const std::shared_ptr<View>& view, const std::shared_ptr<VyrScreen>& ui,
                                  const UIParamPtr& param) {
    view->Show(ui, param);
    // A window that got no bound object (missing template) is not open and
    // never will be: it must not stay in the list, nor take the back key.
    if (!ui->IsCreateComplete() && !view->IsOpen()) {
        view->RemoveListener(EventName::SHOW, ViewHandle(this, &WindowManager::OnViewShow));
        view->RemoveListener(EventName::CLOSE, ViewHandle(this, &WindowManager::OnViewClose));
        Leave(view);
        DispatchEvent(EventName::CHANGED);
    }
}

void WindowManager::Leave(const std::shared_ptr<View>& view) {
    auto it = std::find(_showWindowList.begin(), _showWindowList.end(), view);
    if (it != _showWindowList.end()) _showWindowList.erase(it);
}

void WindowManager::OnViewShow(const std::shared_ptr<View>& view) {
    // The subscription serves one showing only; Open adds it again for the next.
    view->RemoveListener(EventName::SHOW, ViewHandle(this, &WindowManager::OnViewShow));
    UpdateWindow();
    DispatchEvent(EventName::CHANGED);
}

void WindowManager::OnViewClose(const std::shared_ptr<View>& view) {
    view->RemoveListener(EventName::CLOSE, ViewHandle(this, &WindowManager::OnViewClose));
    // The view has to leave the list before UpdateWindow runs, or the closing window could be
    // picked as the topmost modal again.
    Leave(view);
    auto window = std::dynamic_pointer_cast<VyrWindow>(view->UI());
    if (window && window->IsModal()) UpdateWindow();
    DispatchEvent(EventName::CHANGED);
}

// Walks from the newest window down, sending each created one to depth 0, so the oldest ends
// lowest and the newest highest. With A modal, B modal and C not modal, opened in that order, the
// result is A, B, C. B is the first modal met, at index 1, so the backdrop goes to depth 1,
// between A and B.
void WindowManager::UpdateWindow() {
    std::shared_ptr<VyrWindow> modal;
    int modalIndex = -1;
    float modalAlpha = -1.0f;
    for (int i = static_cast<int>(_showWindowList.size()) - 1; i >= 0; --i) {
        auto window = std::dynamic_pointer_cast<VyrWindow>(_showWindowList[static_cast<std::size_t>(i)]->UI());
        // A window still loading has no bound object to order, so it is passed over; its SHOW
        // event brings another update.
        if (!window || !window->IsCreateComplete()) continue;
        if (!modal && window->IsModal()) {
            modalAlpha = window->ModalAlpha();
            modal = window;
            modalIndex = i;
        }
        window->SetDepth(0);
    }
    _modalWindow = modal;
    if (!_darkModal || !_darkModal->IsCreateComplete()) return;

    // A fade still running (the fade-out of a window closed just before)
    // would otherwise end by hiding the backdrop under the new window.
    _darkModal->KillFade();
    if (modal) {
        // Moved behind the windows first, so that taking it out of its old place does not shift
        // the index it is given next.
        _darkModal->SetAsLastSibling();
        _darkModal->SetDepth(modalIndex);
        // Starting from clear makes the fade-in run from the beginning, also when the backdrop was
        // already showing for another window.
        _darkModal->SetAlpha(0.0f);
        _darkModal->SetActive(true);
        _darkModal->SetAlpha(modalAlpha, kModalFadeSeconds, nullptr);
    } else {
        // The backdrop stays active until the fade ends, so the fade can be seen. The weak pointer
        // keeps a pending fade from holding it alive.
        std::weak_ptr<DarkModal> backdrop = _darkModal;
        _darkModal->SetAlpha(0.0f, kModalFadeSeconds, [backdrop] {
            if (auto dark = backdrop.lock()) dark->SetActive(false);
        });
    }
}

void WindowManager::OnClickModal() {
    if (auto modal = _modalWindow.lock()) modal->Internal_ClickModal();
}

void WindowManager::Close(const std::shared_ptr<VyrScreen>& ui, bool useEffect) {
    // Also turns away null, so ui can be used below.
    if (!IsOpened(ui)) return;
    if (auto window = std::dynamic_pointer_cast<VyrWindow>(ui)) {
        window->Close(useEffect);
    } else if (auto owner = ui->Owner()) {
        owner->Close(useEffect);
    }
}

void WindowManager::CloseAll(bool useEffect) {
    // A close that finishes at once removes its view from _showWindowList through OnViewClose,
    // which would break a loop over the list itself.
    std::vector<std::shared_ptr<View>> copy = _showWindowList;
    for (const auto& view : copy)
        if (view->UI()) Close(view->UI(), useEffect);
}

bool WindowManager::IsOpened(const std::shared_ptr<VyrScreen>& ui) const {
    if (!ui) return false;
    return std::any_of(_showWindowList.begin(), _showWindowList.end(),
                       [&](const std::shared_ptr<View>& v) { return v->UI() == ui; });
}

bool WindowManager::IsOpened(const std::type_info& type) const {
    // Matches the exact runtime type by name: asking for a base class does not find a window of a
    // derived class.
    const std::string name = engine::TypeNameOf(type);
    return std::any_of(_showWindowList.begin(), _showWindowList.end(), [&](const std::shared_ptr<View>& v) {
        if (!v->UI()) return false;
        const VyrScreen& screen = *v->UI();
        return engine::TypeNameOf(typeid(screen)) == name;
    });
}

std::shared_ptr<VyrWindow> WindowManager::TopWindow() const {
    if (_showWindowList.empty()) return nullptr;
    // Top means last opened, even if still loading. If that entry is not a VyrWindow the result is
    // null, and windows beneath it are not considered.
    return std::dynamic_pointer_cast<VyrWindow>(_showWindowList.back()->UI());
}

std::string WindowManager::TopWindowName() const {
    std::shared_ptr<VyrWindow> top = TopWindow();
    if (!top) return std::string();
    const VyrWindow& window = *top;
    return engine::TypeNameOf(typeid(window));
}

bool WindowManager::IsTopWindow(const std::shared_ptr<VyrScreen>& ui) const {
    std::shared_ptr<VyrWindow> top = TopWindow();
    // The null test keeps a null ui from matching an empty stack.
    return top && top == ui;
}

bool WindowManager::IsInUse(const std::shared_ptr<View>& view) const {
    return std::find(_showWindowList.begin(), _showWindowList.end(), view) != _showWindowList.end();
}

}  // namespace VyrGame
