#pragma once
// Test fixture for the puzzles: the scripting fixture (the game's start-up
// road with the gameplay services) plus helpers that build puzzle objects in
// the active scene, tap pieces as the UI event system does, and watch the
// unlock posts.

#include <string>
#include <vector>

#include "engine/core/any.h"
#include "engine/core/scene_object.h"
#include "engine/input/pointer_event_data.h"
#include "engine/reflect/field_table.h"
#include "engine/render/sprite.h"
#include "engine/res/content_path.h"
#include "engine/res/resources.h"
#include "framework/core/event_center.h"
#include "framework/core/visitor.h"
#include "game/save/game_save_sections.h"
#include "gameplay/scene/clickable.h"
#include "gameplay/testing/scripting_fixture.h"

namespace Brinmor4::testing {

class PuzzleTest : public ScriptingTest {
  protected:
    void SetUp() override {
        ScriptingTest::SetUp();
        // Started on the test content; the pieces' pictures come from the
        // bundled content.
        engine::ContentPath::SetRoot(std::string(BRINMOR4_SOURCE_DIR) + "/content");
        Listen();
    }
    static std::shared_ptr<engine::Sprite> Digit(int n) {
        return engine::Resources::Load<engine::Sprite>("Images/Digits/" + std::to_string(n));
    }
    static std::vector<engine::AssetRef<engine::Sprite>> Digits() {
        std::vector<engine::AssetRef<engine::Sprite>> list;
        for (int n = 0; n < 10; ++n) list.push_back({"Images/Digits/" + std::to_string(n)});
        return list;
    }
    void Listen() {
        // Untyped, as every game listener of this event is (the achievement
        // rules listen from start-up, and one name takes one handler type).
        unlocks = VyrGame::EventHandle<engine::Any>([this](const engine::Any& id) {
            if (const std::string* text = id.TryGet<std::string>()) posted.push_back(*text);
        });
        VyrGame::Visitor::EventCenter().AddListener("OnMiniGameUnlock", unlocks);
    }

    // A new object of the active scene with one component, inactive until
    // the caller activates it (so fields can be set before its creation hook).
    template <class T>
    T* MakeInactive(const std::string& name, engine::Transform* parent = nullptr) {
        engine::SceneObject* object = engine::SceneObject::Create(name, parent);
        object->SetActive(false);
        return object->AddComponent<T>();
    }
    template <class T>
    T* Make(const std::string& name, engine::Transform* parent = nullptr) {
        T* c = MakeInactive<T>(name, parent);
        c->sceneObject().SetActive(true);
        return c;
    }
    static void Tap(Clickable* c) {
        engine::PointerEventData e;
        e.button = 0;
        c->OnPointerDown(e);
        c->OnPointerUp(e);
        c->OnPointerClick(e);
    }
    static std::string Stored(const std::string& key) { return MiniGameInputSaveData::Instance().GetData(key, "<none>"); }
    static void Preset(const std::string& key, const std::string& content) {
        MiniGameInputSaveData::Instance().SetData(key, content);
    }

    VyrGame::EventHandle<engine::Any> unlocks;
    std::vector<std::string> posted;
};

}  // namespace Brinmor4::testing
