#pragma once
// Behaviour-tree assets (".bt.json" or ".tree.json" files, loaded as
// Resources::Load<BehaviorTreeAsset>("Trees/Level_1/T_Light")) and the
// builder that turns the JSON form into a running tree.
//
//   {"name": "Level1", "autoStart": true, "loop": false,
//    "variables": [{"name": "count", "type": "SharedInt", "value": 0}],
//    "root": {"type": "engine.bt.Sequence", "name": "main",
//             "fields": {...}, "children": [ ... ]}}
//
// A node's "type" is a registered node class, by full dotted name or by its
// simple name. "fields" are the class's registered fields (inherited ones
// included): plain values, scene paths for objects and components
// ("LevelRoot/Keeper/anim", resolved against the scene of the tree
// component that runs the tree; see PathResolver), {"asset": path}, and for
// shared fields {"shared": variable} or {"value": v}. Variables holding
// scene objects or transforms take scene paths too. "autoStart" and "loop",
// when present, set the tree component's fields of those names.
//
// The whole tree is checked when the file is loaded: an unknown node type,
// a class that is not a node, an unknown field, a value of the wrong shape,
// a wrong number of children, an unknown variable type or a shared binding
// to a missing or differently typed variable fails the load. Each fault is
// logged at error level, naming the file and the node, and the load gives
// null.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bt/behavior_tree.h"
#include "engine/reflect/field_table.h"
#include "engine/res/resources.h"

namespace engine::bt {

struct TreeBuildResult {
    std::unique_ptr<BehaviorTree> tree;  // null when errors is not empty
    std::vector<std::string> errors;     // "<where>: <problem>" lines
};

// Turns a scene path of a field or variable into the object (null when
// there is none; the resolver logs that itself).
using PathResolver = std::function<Ref<Object>(const std::string& path)>;

// Builds a tree from its JSON form. `where` prefixes the error lines (the
// file). Without a resolver object fields stay empty.
TreeBuildResult BuildTree(const Json& doc, std::string_view where, const PathResolver& resolvePath = {});

class BehaviorTreeAsset final : public Asset {
  public:
    explicit BehaviorTreeAsset(Json doc) : doc_(std::move(doc)) {}

    const Json& json() const { return doc_; }
    // The tree's "name", else the asset's name.
    std::string treeName() const;
    // The file's "autoStart" and "loop", when given.
    std::optional<bool> autoStart() const { return Flag("autoStart"); }
    std::optional<bool> loop() const { return Flag("loop"); }
    // A fresh tree of this asset (each tree component runs its own).
    std::unique_ptr<BehaviorTree> Instantiate(const PathResolver& resolvePath = {}) const;

    // Parses and checks a file's text; logs the faults and gives null.
    static std::shared_ptr<BehaviorTreeAsset> Read(std::string_view file, std::string_view text);

  private:
    std::optional<bool> Flag(const char* name) const;
    Json doc_;
};

}  // namespace engine::bt
