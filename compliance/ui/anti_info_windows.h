#pragma once
// The compliance layer's smaller screens: the age-rating tip and the privacy
// policy (fetched from the settings' privacy address, else the offline text
// "Privacy_CN"); the two buttons the game's scenes hold to open them; and the
// play-time label a time-limited player sees on the package's top layer.

#include <string>
#include <vector>

#include "compliance/ui/anti_gui_control.h"
#include "engine/reflect/field_table.h"
#include "engine/res/resources.h"
#include "engine/sched/routine.h"

namespace engine {
class Button;
class Image;
class MeshText;
class Sprite;
}  // namespace engine

class AgeTipWindow : public AntiWindow {
  public:
    static constexpr const char* WINDOW_NAME = "AgeTipWindow";
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::MeshText> descText;
    static void Open() { AntiGUIControl::OpenWindow(WINDOW_NAME); }
    void OnShowed() override;

  protected:
    void OnCreate() override;
};

class PrivacyDetailWindow : public AntiWindow {
  public:
    static constexpr const char* WINDOW_NAME = "AntiPrivacyDetailWindow";
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::MeshText> descText;
    static void Open() { AntiGUIControl::OpenWindow(WINDOW_NAME); }
    void OnShowIng(const AntiArgs& args) override;
    void ChangeDesc(const std::string& text);

  protected:
    void OnCreate() override;

  private:
    engine::Routine LoadPolicy();
};

// Opens the age-rating tip; hidden off the edition's platforms and
// languages, or when the settings asset switches it off. Its picture is the
// icon of the rating the settings give (icons: Eight, Twelve, Sixteen).
class AgeTipButton : public engine::Component {
  public:
    engine::Ref<engine::Button> button;
    std::vector<engine::AssetRef<engine::Sprite>> icons;
    void Check();

  protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;

  private:
    int key_ = 0;
};

// Opens the privacy consent dialog (bound to its button in the scene).
class AntiPrivacyButton : public engine::Component {
  public:
    void OnClick();

  protected:
    void OnCreate() override;
};

// "playTimeText" with the minutes played (capped at the allowance) and the
// minutes allowed; shown while the player is a registered minor under a day
// limit. One label at most: Create reuses it.
class AntiTimeUI : public engine::Component {
  public:
    engine::Ref<engine::MeshText> contentText;
    engine::Ref<engine::SceneObject> child;
    static AntiTimeUI* Create(engine::Transform* parent);
    void UpdateTime();
    // With the tween the label fades to alpha 1 or 0 in 0.3 s and stays
    // active; without it the child is shown or hidden at once.
    void ShowUI(bool show, bool useTween = false);
    bool IsShown() const { return _isShow; }

  protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

  private:
    bool _isShow = true;
    int timeKey_ = 0;
    int stateKey_ = 0;
    static inline engine::Ref<AntiTimeUI> current_;
};

// Registers the screen names of these windows with the kit.
void RegisterAntiInfoWindows();
