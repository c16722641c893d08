/*
 * Takes a screen through opening and closing, each in two halves with an optional motion between
 * them. Show and Close run the first half, hook a handler to the motion's COMPLETE event and play
 * it; ShowComplete and CloseComplete unhook that handler and run the second half. _isShow is
 * cleared in CloseComplete, so a showing still counts as open during its close motion.
 */
#include "framework/ui/view.h"

#include "framework/core/event_name.h"
#include "framework/ui/logic_manager.h"

namespace VyrGame {

View::View() : showToken_(engine::DelegateToken::New()), closeToken_(engine::DelegateToken::New()) {}

View::~View() {
    if (_motion) {
        // weak_from_this() has expired by now, so these handles can call nothing; they just carry
        // the tokens that identify the listeners.
        _motion->RemoveListener(EventName::COMPLETE, ShowCompleteHandle());
        _motion->RemoveListener(EventName::COMPLETE, CloseCompleteHandle());
    }
}

EventHandle<> View::ShowCompleteHandle() {
    // The View owns the motion, which stores this handle; a strong capture would form a cycle and
    // keep both alive.
    std::weak_ptr<View> self = weak_from_this();
    return EventHandle<>(showToken_, [self] {
        if (auto view = self.lock()) view->ShowComplete();
    });
}

EventHandle<> View::CloseCompleteHandle() {
    std::weak_ptr<View> self = weak_from_this();
    return EventHandle<>(closeToken_, [self] {
        if (auto view = self.lock()) view->CloseComplete();
    });
}

void View::Post(std::string_view name) {
    DispatchEvent(name, shared_from_this());
}

void View::Bind(const std::shared_ptr<VyrScreen>& ui) {
    _ui = ui;
    if (ui) ui->_owner = weak_from_this();
}

void View::SetMotion(std::shared_ptr<BaseUIMotion> motion) {
    CleanMotion();
    _motion = std::move(motion);
}

void View::CleanMotion() {
    if (!_motion) return;
    std::shared_ptr<BaseUIMotion> motion = _motion;
    // Unhooked first, so that finishing the motion can't run a completion step. _motion stays set,
    // ready to be played again.
    motion->RemoveListener(EventName::COMPLETE, ShowCompleteHandle());
    motion->RemoveListener(EventName::COMPLETE, CloseCompleteHandle());
    if (motion->IsRunning()) motion->Finish();
}

void View::Show(const std::shared_ptr<VyrScreen>& ui, const UIParamPtr& param) {
    if (!ui) return;
    auto pin = shared_from_this();
    _ui = ui;
    _uiParam = param;

    _isShow = true;
    _isShowed = false;
    if (!ui->IsCreateComplete()) {
        LogicManager::CreateAsset(ui, ui->Template(), _container.get());
        if (!ui->IsCreateComplete()) {
            // Nothing to show (missing template, or a destroyed screen): the
            // showing stays closed, and so does a close asked for meanwhile.
            _isShow = false;
            _isAbort = false;
            return;
        }
    }
    ui->SetActive(true);
    ui->Internal_Showing(param);
    Post(EventName::SHOW);

    if (_motion) {
        if (_motion->IsRunning()) CleanMotion();
        _motion->SetAsset(ui);
        // Hooked before Play, so a motion that completes inside Play is not missed.
        _motion->AddListener(EventName::COMPLETE, ShowCompleteHandle());
        _motion->Play(true);
    } else {
        ShowComplete();
    }

    if (_isAbort) {
        _isAbort = false;
        Close(_useEffectWhenClose);
    }
}

void View::ShowComplete() {
    auto pin = shared_from_this();
    // The same motion may later play the close; left hooked, this step would run again on that
    // COMPLETE.
    if (_motion) _motion->RemoveListener(EventName::COMPLETE, ShowCompleteHandle());
    _isShowed = true;
    if (_ui) _ui->Internal_Showed();
    Post(EventName::SHOWED);
}

void View::Close(bool useEffect) {
    if (!_isShow) {
        _isAbort = true;
        _useEffectWhenClose = useEffect;
        return;
    }
    auto pin = shared_from_this();
    if (_ui) _ui->Internal_Closing();
    Post(EventName::CLOSE);

    if (useEffect && _motion) {
        if (_motion->IsRunning()) CleanMotion();
        _motion->SetAsset(_ui);
        _motion->AddListener(EventName::COMPLETE, CloseCompleteHandle());
        _motion->Play(false);
    } else {
        CloseComplete();
    }
}

void View::CloseComplete() {
    auto pin = shared_from_this();
    if (_motion) _motion->RemoveListener(EventName::COMPLETE, CloseCompleteHandle());
    _isShow = false;
    _isShowed = false;
    std::shared_ptr<VyrScreen> ui = _ui;
    if (ui) {
        ui->SetActive(false);
        ui->Internal_Closed();
    }
    // Posted before Destroy, which drops the listeners. The local ui keeps the cache check working
    // if a listener empties _ui.
    Post(EventName::CLOSED);
    if (ui && !ui->IsCache()) Destroy();
}

void View::Destroy() {
    // lock() gives null where shared_from_this() would throw, so a View without a shared owner can
    // be destroyed too.
    auto pin = weak_from_this().lock();
    CleanMotion();
    RemoveAllEvent();
    if (_motion) _motion->Destroy();
    _motion.reset();
    _container = nullptr;
    _uiParam.reset();
    _isShow = false;
    _isShowed = false;
    _isAbort = false;
    // Moved out first, so calls back into this View during the screen's destruction find no
    // screen.
    std::shared_ptr<VyrScreen> ui = std::move(_ui);
    _ui.reset();
    if (ui) ui->Destroy();
}

}  // namespace VyrGame
