#pragma once
// Screens for the screen tests, each with a template of its class name under
// framework/ui/testdata/View, and one journal they all write to:
// "<Class>.<Hook>" for their hooks and "<Class>.<EVENT>" for the events
// they post themselves (life events and screen events). Listen() adds the
// events of a showing ("View(<Class>).<EVENT>") and of a manager
// ("<Manager>.CHANGED").
//
//   RoadView, OtherView   views (RoadView's template has a CanvasGroup)
//   AlertWindow           modal window, backdrop 0.6
//   NoticeWindow          modal window, backdrop 0.3, closes on a backdrop tap
//   ToastWindow           window without backdrop that leaves the back key
//                         to the view below

#include <cctype>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/type_registry.h"
#include "framework/core/event_dispatcher.h"
#include "framework/core/event_name.h"
#include "framework/ui/view.h"
#include "framework/ui/vyr_view.h"
#include "framework/ui/vyr_window.h"

namespace VyrGame::testing {

struct ScreenJournal {
    static inline std::vector<std::string> entries;

    static void Clear() { entries.clear(); }
    static void Add(std::string entry) { entries.push_back(std::move(entry)); }
    // Only the events (upper-case names after the dot).
    static std::vector<std::string> Events() {
        std::vector<std::string> out;
        for (const std::string& e : entries) {
            const std::size_t dot = e.rfind('.');
            if (dot != std::string::npos && dot + 1 < e.size() &&
                std::isupper(static_cast<unsigned char>(e[dot + 1])) && e.find("On", dot + 1) != dot + 1)
                out.push_back(e);
        }
        return out;
    }
    // Entries of one source ("RoadView", "View(RoadView)", "WindowManager").
    static std::vector<std::string> Of(std::string_view source) {
        std::vector<std::string> out;
        const std::string prefix = std::string(source) + ".";
        for (const std::string& e : entries)
            if (e.rfind(prefix, 0) == 0) out.push_back(e.substr(prefix.size()));
        return out;
    }

    static void Listen(EventDispatcher& manager, const std::string& name) {
        manager.AddListener(EventName::CHANGED, EventHandle<>([name] { Add(name + ".CHANGED"); }));
    }
    static void Listen(View& view, const std::string& screenName) {
        const std::string tag = "View(" + screenName + ")";
        for (std::string_view event : {EventName::SHOW, EventName::SHOWED, EventName::CLOSE, EventName::CLOSED}) {
            std::string text = tag + "." + std::string(event);
            view.AddListener(event, EventHandle<std::shared_ptr<View>>([text](const std::shared_ptr<View>&) {
                                 Add(text);
                             }));
        }
    }
};

template <class Base>
class JournalScreen : public Base {
  public:
    // The last show parameter seen.
    UIParamPtr lastParam;

  protected:
    std::string Tag() const {
        const Base& self = *this;
        return engine::TypeNameOf(typeid(self));
    }
    void Note(const char* what) const { ScreenJournal::Add(Tag() + "." + what); }

    void OnReady() override {
        Base::OnReady();
        for (std::string_view event : {EventName::UI_LOAD_COMPLETE, EventName::UI_CREATE_COMPLETE,
                                       EventName::UI_ACTIVATE, EventName::UI_DEACTIVATE, EventName::UI_DESTROY,
                                       EventName::SHOWED, EventName::CLOSE, EventName::CLOSED}) {
            std::string text = Tag() + "." + std::string(event);
            this->AddListener(event, EventHandle<>([text] { ScreenJournal::Add(text); }));
        }
        std::string show = Tag() + ".SHOW";
        this->AddListener(EventName::SHOW, EventHandle<UIParamPtr>([show](const UIParamPtr&) {
                              ScreenJournal::Add(show);
                          }));
    }
    void OnInitialize() override {
        Base::OnInitialize();
        Note("OnInitialize");
    }
    void OnActiveDisplay() override { Note("OnActiveDisplay"); }
    void OnDeActiveDisplay() override { Note("OnDeActiveDisplay"); }
    void OnShowing(const UIParamPtr& param) override {
        lastParam = param;
        Note("OnShowing");
    }
    void OnShowed() override { Note("OnShowed"); }
    void OnClosing() override { Note("OnClosing"); }
    void OnClosed() override { Note("OnClosed"); }
    void OnBack() override {
        Note("OnBack");
        Base::OnBack();
    }
    void OnDestroy() override {
        Base::OnDestroy();
        Note("OnDestroy");
    }
};

class RoadView : public JournalScreen<VyrView> {};
class OtherView : public JournalScreen<VyrView> {};

class AlertWindow : public JournalScreen<VyrWindow> {};

class NoticeWindow : public JournalScreen<VyrWindow> {
  public:
    NoticeWindow() {
        modalAlpha = 0.3f;
        closeIfTouchOutside = true;
    }
};

class ToastWindow : public JournalScreen<VyrWindow> {
  public:
    ToastWindow() { isModal = false; }
    bool IsUseEsc() const override { return false; }
};

// A show parameter.
struct TestParam : IUIParam {
    explicit TestParam(int v) : value(v) {}
    int value;
};

}  // namespace VyrGame::testing
