#pragma once
// The compliance layer's own window kit, apart from the game's screens: a
// screen base with show and close steps (AntiScreen), a window with a modal
// flag and backdrop alpha (AntiWindow), the static window manager that makes
// windows from templates under "Anti/Windows/", caches them, stacks the shown
// ones and keeps one backdrop directly below the topmost modal window
// (AntiGUIControl, AntiDarkModal), the package canvas (AntiCanvas) and the
// toast (AntiMessageBoard).

#include <any>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"

namespace engine {
class Image;
class MeshText;
class SceneObject;
class Transform;
}  // namespace engine

// Resource folder of the package's templates.
inline constexpr const char* kAntiResourceRoot = "Anti/";

using AntiArgs = std::vector<std::any>;

class AntiScreen : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> target;
    bool donotCache = false;
    std::string screenName;

    bool IsOpened() const { return isOpened; }
    bool IsShowed() const { return isShowed; }
    bool IsClosed() const { return isClosed; }
    engine::SceneObject* Target();
    virtual engine::SceneObject* TweenTarget() { return Target(); }

    void ShowScreen(const AntiArgs& args = {});
    void SetScreenClose();
    void BackScreen();

    virtual void OnShowIng(const AntiArgs& args) { (void)args; }
    virtual void OnShowed() {}
    virtual void OnClosing() {}
    virtual void OnClosed() {}
    virtual void OnBackScreenHandle() {}

  protected:
    bool isOpened = false;
    bool isShowed = false;
    bool isClosed = true;
};

class AntiWindow : public AntiScreen {
  public:
    engine::Ref<engine::SceneObject> child;
    bool modal = true;
    float modalAlpha = 0.3f;

    void OnBackScreenHandle() override;
    engine::SceneObject* TweenTarget() override;
    virtual void OnClickModalHandle() {}
    void ClickDarkModal();
    int Depth() const;
    void SetTopDepth();
};

class AntiDarkModal : public engine::Component {
  public:
    engine::Ref<engine::Image> darkImage;
    void Show(AntiWindow* window);
    void Close();
    void OnClickDarkModal();
    int CurrentDepth() const { return _currentDepth; }
    AntiWindow* BoundWindow() const { return bindWindow.get(); }

  private:
    engine::Ref<AntiWindow> bindWindow;
    int _currentDepth = 0;
};

class AntiCanvas : public engine::Component {
  public:
    engine::Ref<engine::Transform> windowLayer;
    engine::Ref<engine::Transform> topLayer;
};

class AntiGUIControl {
  public:
    struct ScreenCacheCfg {
        std::string screenName;
        std::string resourceName;
    };

    static void Internal_Init(engine::Transform* windowLayerParent);
    static bool CheckInit() { return _isInit; }
    static void RegisterWindow(const ScreenCacheCfg& cfg);
    static void OpenWindow(const std::string& screenName, bool closeCurrent, const AntiArgs& args);
    static void OpenWindow(const std::string& screenName) { OpenWindow(screenName, false, {}); }
    static void CloseWindow(const std::string& screenName);
    static void CloseCurrentWindow();
    static void CloseAllWindows();
    static AntiWindow* GetWindow(const std::string& screenName);
    static bool IsWindowShow(const std::string& screenName);
    static bool IsCurrentWindow(const std::string& screenName) { return currentWindowName == screenName; }
    static const std::string& CurrentWindowName() { return currentWindowName; }
    static const std::vector<std::string>& CurrentWindowList() { return showWindowList; }
    static AntiDarkModal* DarkModal() { return darkModal.get(); }

    // Run after every change of the current window.
    static inline std::vector<std::function<void()>> On_WindowChangeHandle;

    // The manager's handlers of the screen steps.
    static void OnScreenShowing(AntiScreen* screen);
    static void OnScreenClosing(AntiScreen* screen);
    static void OnScreenClosed(AntiScreen* screen);

    // Forgets everything (tests, and a world that ended).
    static void Internal_Reset();

  private:
    static void ChangeWindow(const std::string& name, bool show, const AntiArgs& args);
    static void UpdateCurrentWindow();
    static void UpdateDarkModal();
    static void CreateDarkModal();

    static inline std::string currentWindowName;
    static inline engine::Ref<engine::Transform> _windowLayerParent;
    static inline std::vector<std::string> showWindowList;
    static inline std::map<std::string, engine::Ref<AntiWindow>> cacheWindows;
    static inline std::map<std::string, ScreenCacheCfg> cacheWindowCfgs;
    static inline engine::Ref<AntiDarkModal> darkModal;
    static inline bool _isInit = false;
};

// A toast: fades in over 0.5 s, stays 2 s of scaled time, fades out over
// 0.5 s and is destroyed, 3 s in all. The fades are the package's own alpha
// tweens on the toast's canvas group.
class AntiMessageBoard : public engine::Component {
  public:
    enum class MessageBoardType { Normal = 0, Error = 1 };

    engine::Ref<engine::MeshText> contentText;
    engine::Ref<engine::Image> bgImg;
    engine::Color normalColor{1, 1, 1, 1};
    engine::Color errorColor{1, 0, 0, 1};

    static void ShowMessage(const std::string& message, MessageBoardType type);
    void Show(const std::string& message, MessageBoardType type);
    const std::string& Message() const { return message_; }
    // The end of a fade: after the fade in, the close follows 2 s later;
    // after the fade out, the toast is destroyed.
    void OnFinish();
    void DelayClose();

  private:
    std::string message_;
    bool isShow = false;
};
