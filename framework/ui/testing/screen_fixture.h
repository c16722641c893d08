#pragma once
// Test fixture for screens: a fresh world with the screen services built as
// a launcher builds them (application centre, loader engine, logic manager,
// view manager on the view layer, the backdrop from "Templates/DarkModal"
// under the window layer, window manager), the content root pointing at
// framework/ui/testdata, a root canvas holding the view, window and top
// layers, and a UI event system for taps. Screens are made the way the game
// makes them: Visitor::Logic->Singleton<T>("View/" + class name, false, none).

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/instantiate.h"
#include "engine/res/content_path.h"
#include "engine/res/resources.h"
#include "engine/input/ui_event_system.h"
#include "engine/res/scene_file.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_hit_tester.h"
#include "framework/behaviour/loader_engine.h"
#include "framework/core/game_center.h"
#include "framework/core/visitor.h"
#include "framework/testing/framework_fixture.h"
#include "framework/ui/dark_modal.h"
#include "framework/ui/logic_manager.h"
#include "framework/ui/view_manager.h"
#include "framework/ui/window_manager.h"

namespace VyrGame::testing {

class ScreenTest : public FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        savedRoot_ = engine::ContentPath::Root();
        engine::ContentPath::SetRoot(std::string(BRINMOR4_SOURCE_DIR) + "/framework/ui/testdata");

        engine::RectTransform* canvas = engine::RectTransform::Create("RootCanvas");
        canvas->sceneObject().AddComponent<engine::Canvas>()->ApplyScreenNow();
        canvas->sceneObject().AddComponent<engine::UiHitTester>();
        viewLayer_ = Layer("ViewLayer", *canvas);
        windowLayer_ = Layer("WindowLayer", *canvas);
        topLayer_ = Layer("TopLayer", *canvas);
        engine::SceneObject::Create("EventSystem")->AddComponent<engine::UiEventSystem>();

        Visitor::GameCenter = GameCenter::Create();
        Visitor::Loader = std::make_shared<LoaderEngine>();
        Visitor::Logic = std::make_shared<LogicManager>();
        Visitor::View = std::make_shared<ViewManager>(viewLayer_);
        darkModal_ = std::make_shared<DarkModal>();
        LogicManager::CreateAsset(darkModal_, engine::Resources::Load<engine::Template>("Templates/DarkModal"),
                                  windowLayer_);
        Visitor::Window = std::make_shared<WindowManager>(windowLayer_, darkModal_);
    }
    void TearDown() override {
        darkModal_.reset();
        FrameworkTest::TearDown();
        engine::ContentPath::SetRoot(savedRoot_);
    }

    // The game's way of making a screen: one per class, from "View/<class>",
    // not instantiated until first shown.
    template <class T>
    std::shared_ptr<T> Screen() {
        return Visitor::Logic->Singleton<T>("View/" + engine::TypeName<T>(), false, nullptr);
    }

    // Steps until the predicate holds (at most `frames` frames); false when
    // it never did.
    template <class P>
    bool StepUntil(P pred, int frames = 120) {
        for (int i = 0; i < frames; ++i) {
            if (pred()) return true;
            Step();
        }
        return pred();
    }

    engine::Transform* viewLayer_ = nullptr;
    engine::Transform* windowLayer_ = nullptr;
    engine::Transform* topLayer_ = nullptr;
    std::shared_ptr<DarkModal> darkModal_;

  private:
    static engine::Transform* Layer(const std::string& name, engine::RectTransform& canvas) {
        engine::RectTransform* layer = engine::RectTransform::Create(name, &canvas);
        layer->SetAnchors(engine::Vector2(0.0f, 0.0f), engine::Vector2(1.0f, 1.0f));
        layer->SetSizeDelta(engine::Vector2(0.0f, 0.0f));
        return &layer->transform();
    }

    std::filesystem::path savedRoot_;
};

}  // namespace VyrGame::testing
