/*
 * Registers two scene components by name and gives them their behaviour. The launcher fills the
 * shared Visitor slots when it is initialised, and the button reads those slots at the moment of a
 * click, so the launcher has to run first. The view and window actions test their slots and do
 * nothing while one is empty. The save action goes through Visitor::SaveData(), whose default
 * store the launcher sets.
 */
#include "devtools/walkthrough/walk_sample.h"

#include <memory>

#include "engine/platform/application.h"
#include "engine/platform/data_path.h"
#include "engine/reflect/type_registry.h"
#include "engine/res/resources.h"
#include "engine/res/scene_file.h"
#include "framework/behaviour/loader_engine.h"
#include "framework/core/example_back_manager.h"
#include "framework/core/game_center.h"
#include "framework/core/visitor.h"
#include "framework/ui/dark_modal.h"
#include "framework/ui/logic_manager.h"
#include "framework/ui/view_manager.h"
#include "framework/ui/window_manager.h"
#include "framework_data/save/save_data_for_file.h"
#include "framework_data/save/save_data_manager.h"

// The quoted names are what the type registry knows the type and its fields by. They are separate
// from the C++ names, so a rename on one side does not carry over to the other.
ENGINE_REFLECT(Brinmor4::walk::SampleLauncher, "Brinmor4.walk.SampleLauncher") {
    using L = Brinmor4::walk::SampleLauncher;
    t.Base<VyrGame::BaseFrameWork>();
    t.Field("viewLayer", &L::viewLayer);
    t.Field("windowLayer", &L::windowLayer);
    t.Field("storeName", &L::storeName);
}

ENGINE_REFLECT(Brinmor4::walk::SampleButton, "Brinmor4.walk.SampleButton") {
    using B = Brinmor4::walk::SampleButton;
    t.Field("eventName", &B::eventName);
    t.Field("eventArg", &B::eventArg);
    t.Field("action", &B::action);
    t.Field("saveKey", &B::saveKey);
    t.Field("saveValue", &B::saveValue);
    t.Field("dragEventName", &B::dragEventName);
}

namespace Brinmor4::walk {
using VyrGame::Visitor;

void SampleLauncher::OnInitialized() {
    Visitor::GameCenter = VyrGame::GameCenter::Create();
    Visitor::Loader = std::make_shared<VyrGame::LoaderEngine>();
    Visitor::Logic = std::make_shared<VyrGame::LogicManager>();
    Visitor::View = std::make_shared<VyrGame::ViewManager>(viewLayer.get());
    auto backdrop = std::make_shared<VyrGame::DarkModal>();
    // The backdrop gets its asset under windowLayer before the window manager is built, because
    // that constructor takes the backdrop.
    VyrGame::LogicManager::CreateAsset(backdrop, engine::Resources::Load<engine::Template>("Templates/DarkModal"),
                                       windowLayer.get());
    // Hidden until a modal window opens, so it catches no taps before.
    backdrop->SetActive(false);
    Visitor::Window = std::make_shared<VyrGame::WindowManager>(windowLayer.get(), backdrop);
    Visitor::Back = std::make_shared<VyrGame::ExampleBackManager>();

    auto store = VyrGame::BaseSaveData::Create<VyrGame::SaveDataForFile>(std::string(), engine::DataPath::Root().string(), storeName);
    // The store becomes the default one first and is filled from its file after that.
    Visitor::SaveData()->SetDefault(store);
    store->LoadData();
}

// One click can do two things: post the event, then run one action. An empty eventArg selects the
// overload without an argument, so an empty text is not posted as one. An action word outside the
// four below does nothing.
void SampleButton::HandlePointerClick(engine::PointerEventData& e) {
    (void)e;
    if (!eventName.empty()) {
        if (eventArg.empty())
            Visitor::EventCenter().PostEvent(eventName);
        else
            Visitor::EventCenter().PostEvent(eventName, eventArg);
    }
    if (action == "view" && Visitor::View && Visitor::Logic) {
        Visitor::View->ChangeView(Visitor::Logic->Singleton<SampleView>("View/SampleView", false, nullptr));
    } else if (action == "window" && Visitor::Window && Visitor::Logic) {
        Visitor::Window->Open(Visitor::Logic->Singleton<SampleWindow>("View/SampleWindow", false, nullptr));
    } else if (action == "save") {
        Visitor::SaveData()->SetData(saveKey, saveValue);
    } else if (action == "quit") {
        engine::Application::Quit();
    }
}

void SampleButton::HandleBeginDrag(engine::PointerEventData& e) {
    (void)e;
    // With no name set, the start of a drag posts nothing.
    if (!dragEventName.empty()) Visitor::EventCenter().PostEvent(dragEventName);
}

}  // namespace Brinmor4::walk
