#pragma once
// The screens of the sample application. Each comes from a template under
// "Test/" through the logic manager: the menu, game, loading and audio
// views and the option window are single objects, the test window one per
// request. Their buttons and texts are found by path or by key of the
// template's reference collector; a missing one is logged and left out.
//
// The menu: "Layout/StartBtn" loads "TestLevel", "Layout/AudioBtn" shows the
// audio view, "Layout/OptionBtn" opens the option window with a fall
// motion, "Layout/SaveBtn" shows the save-slot screen, "Layout/ExitBtn"
// quits and logs "退出". The game view's "BackBtn" goes back to the menu.
// The option window sets the stored music and sound volumes from its
// sliders and steps through the languages of the language table.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/ui/mesh_text.h"
#include "engine/ui/slider.h"
#include "framework/ui/iui_param.h"
#include "framework/ui/vyr_view.h"
#include "framework/ui/vyr_window.h"
#include "framework_data/localization/language_id.h"

namespace VyrGame {

class ExampleMenuView : public VyrView {
  public:
    static constexpr const char* kResource = "Samples/Test/TestMenuView";
    static std::shared_ptr<ExampleMenuView> Instance();

  protected:
    void OnInitialize() override;
};

class ExampleGameView : public VyrView {
  public:
    static constexpr const char* kResource = "Samples/Test/TestGameView";
    static std::shared_ptr<ExampleGameView> Instance();

  protected:
    void OnInitialize() override;
};

class ExampleLoadingView : public VyrView {
  public:
    static constexpr const char* kResource = "Samples/Test/TestLoadingView";
    static std::shared_ptr<ExampleLoadingView> Instance();
};

class ExampleAudioView : public VyrView {
  public:
    static constexpr const char* kResource = "Samples/Test/TestAudioView";
    static std::shared_ptr<ExampleAudioView> Instance();
};

class ExampleOptionWindow : public VyrWindow {
  public:
    static constexpr const char* kResource = "Samples/Test/TestOptionWindow";
    static std::shared_ptr<ExampleOptionWindow> Instance();

    engine::Ref<engine::Slider> musicSlider;
    engine::Ref<engine::Slider> audioSlider;
    engine::Ref<engine::MeshText> languageText;
    std::vector<LanguageId> languageIds;
    int curIndex = 0;

    ExampleOptionWindow() { closeIfTouchOutside = true; }

    // The next language of the table (the first after the last).
    void OnLanguageBtnClick();

  protected:
    void OnInitialize() override;
    void OnShowing(const UIParamPtr& param) override;

  private:
    void ShowLanguage();
};

class ExampleTestWindow : public VyrWindow {
  public:
    static constexpr const char* kResource = "Samples/Test/TestWindow";
    static std::shared_ptr<ExampleTestWindow> Instance();

    struct TestParam : IUIParam {
        explicit TestParam(std::string text) : content(std::move(text)) {}
        std::string content;
    };

    engine::Ref<engine::MeshText> paramText;

    ExampleTestWindow() { isCache = false; }

  protected:
    void OnInitialize() override;
    void OnShowing(const UIParamPtr& param) override;
};

}  // namespace VyrGame
