#pragma once
// The factory and registry of logic objects, reached as Visitor::Logic.
// Logic objects are made as plain instances, as one object per class
// (Singleton, keyed by the class's simple name) or one per key (Multiton),
// and get their templates through the loader engine (Visitor::Loader).
//
// Templates arrive later: LoadAsset asks the loader engine for a started
// loader and hands the template over at once when the loader is already
// complete, else on its "COMPLETE" (one delivery). A loader that posts
// "FAIL" is logged and leaves the logic object without template. With
// `instantiate` the template is built under `parent` and bound at once;
// without, the object waits at the template stage until someone calls
// CreateAsset (the view manager does on first show).
//
// Singletons and multitons stay until they are replaced; a destroyed entry
// is replaced by a new object (with a new template load) on the next
// request. An entry of another class under the key is a programming error
// (engine::ProgrammingError).

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/programming_error.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_registry.h"
#include "engine/res/scene_file.h"
#include "framework/ui/vyr_logic.h"

namespace VyrGame {

class LogicManager {
  public:
    LogicManager() = default;

    template <class T>
    std::shared_ptr<T> Instance() {
        auto logic = std::make_shared<T>();
        logic->Ready();
        return logic;
    }
    // Wraps an object that already exists.
    template <class T>
    std::shared_ptr<T> Instance(engine::SceneObject* go) {
        auto logic = Instance<T>();
        logic->SetAsset(go);
        return logic;
    }
    // Returns at once, before the template is there.
    template <class T>
    std::shared_ptr<T> Instance(std::string_view path, bool instantiate, engine::Transform* parent) {
        auto logic = Instance<T>();
        LoadAsset(path, logic, instantiate, parent);
        return logic;
    }
    template <class T>
    std::shared_ptr<T> Instantiate(std::string_view path, engine::Transform* parent) {
        return Instance<T>(path, true, parent);
    }

    template <class T>
    std::shared_ptr<T> Multiton(std::string_view key, std::string_view path, bool instantiate,
                                engine::Transform* parent) {
        auto it = _logicDic.find(key);
        if (it != _logicDic.end() && it->second && !it->second->IsDistroyed()) {
            auto typed = std::dynamic_pointer_cast<T>(it->second);
            if (!typed) {
                throw engine::ProgrammingError("LogicManager: the entry under \"" + std::string(key) +
                                               "\" is not a " + engine::TypeName<T>());
            }
            return typed;
        }
        auto logic = Instance<T>(path, instantiate, parent);
        _logicDic.insert_or_assign(std::string(key), logic);
        return logic;
    }
    // The single object of T, keyed by T's simple class name.
    template <class T>
    std::shared_ptr<T> Singleton(std::string_view path, bool instantiate, engine::Transform* parent) {
        return Multiton<T>(engine::TypeName<T>(), path, instantiate, parent);
    }

    void LoadAsset(std::string_view path, const std::shared_ptr<VyrLogic>& logic, bool instantiate,
                   engine::Transform* parent);
    // These three keep no state of the manager, so they are static (callable
    // through Visitor::Logic as well as without a manager).
    static void AssetTemplateLoaded(const std::shared_ptr<VyrLogic>& logic, std::shared_ptr<engine::Template> templ,
                                    bool instantiate, engine::Transform* parent);
    // Builds the template under `parent` and binds the new object. A missing
    // template binds nothing ("资源为空"); a destroyed logic object gets no
    // object built.
    static void CreateAsset(const std::shared_ptr<VyrLogic>& logic, const std::shared_ptr<engine::Template>& templ,
                            engine::Transform* parent);
    static void BindAsset(const std::shared_ptr<VyrLogic>& logic, engine::SceneObject* asset);

    // The entry under a key (destroyed or not), or none.
    std::shared_ptr<VyrLogic> Find(std::string_view key) const;

  private:
    std::map<std::string, std::shared_ptr<VyrLogic>, std::less<>> _logicDic;
};

}  // namespace VyrGame
