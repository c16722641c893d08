/*
 * JSON documents become behaviour trees here, with faults gathered as text so that one pass can
 * report many of them. BuildTree reads the variables, puts them into the tree, then reads the
 * nodes recursively and binds their fields to those variables. Loading an asset runs a full trial
 * build and keeps only the document; Instantiate builds again from it, so trees made from one
 * asset have their own nodes and variables. A single error anywhere means no tree.
 */
#include "engine/bt/behavior_tree_asset.h"

#include "engine/json/json_writer.h"
#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"

namespace engine::bt {
namespace {

// The deepest nesting of nodes a tree may have.
constexpr int kMaxTreeDepth = 100;

// Holds the error list and the context for one build. The resolver lambda captures this object, so
// a Builder must not be copied or moved, and the path resolver is kept by reference and must
// outlive it.
class Builder {
  public:
    Builder(std::string_view where, const PathResolver& resolvePath) : where_(where), resolvePath_(resolvePath) {
        // Object references in trees are scene paths; any other form is a
        // fault of the file.
        resolveRef_ = [this](const Json& j) -> Ref<Object> {
            if (!j.is_string()) {
                Error(label_ + ": object references are scene paths (\"Root/Child\")");
                return {};
            }
            // With no resolver a path gives a null reference and no error, which lets Read check a
            // file before there is a scene to search.
            return resolvePath_ ? resolvePath_(j.get<std::string>()) : Ref<Object>();
        };
    }

    void Error(const std::string& text) { errors_.push_back(where_ + ": " + text); }

    // A missing or null list is allowed. A bad entry is reported and skipped, so the ones after it
    // are still checked.
    void ReadVariables(const Json& doc, VariableSet& vars) {
        if (!doc.contains("variables") || doc["variables"].is_null()) return;
        const Json& list = doc["variables"];
        if (!list.is_array()) {
            Error("\"variables\" must be an array");
            return;
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Json& v = list[i];
            const std::string at = "variables[" + std::to_string(i) + "]";
            if (!v.is_object() || !v.contains("name") || !v["name"].is_string() || !v.contains("type") ||
                !v["type"].is_string()) {
                Error(at + ": a variable needs a \"name\" and a \"type\"");
                continue;
            }
            const std::string name = v["name"].get<std::string>();
            const std::string type = v["type"].get<std::string>();
            if (name.empty()) {
                Error(at + ": a variable needs a \"name\" and a \"type\"");
                continue;
            }
            if (vars.Find(name) != nullptr) {
                Error("shared variable \"" + name + "\" is declared twice");
                continue;
            }
            const SharedVariableTypes::Entry* entry = SharedVariableTypes::Find(type);
            if (entry == nullptr) {
                Error("unknown shared variable type \"" + type + "\" of variable \"" + name + "\"");
                continue;
            }
            auto var = entry->make(name);
            // Without a "value" the variable keeps what its type's factory gave it.
            if (v.contains("value")) {
                // resolveRef_ puts this label into its messages, so it must be set before the
                // value is read.
                label_ = "variable \"" + name + "\"";
                JsonReadContext ctx;
                ctx.resolveRef = resolveRef_;
                if (!var->ReadValue(v["value"], ctx)) {
                    for (const auto& e : ctx.errors) Error("variable \"" + name + "\": " + e);
                    continue;
                }
            }
            vars.Add(std::move(var));
        }
    }

    // Returns null if the node or anything below it is faulty, after reporting what it found. The
    // path in "at" grows with the recursion, for example root.children[0].children[2].
    std::unique_ptr<Node> ReadNode(const Json& j, const std::string& at, BehaviorTree* tree, int depth = 0) {
        // Node code runs recursively (ticks, resets, destruction): the depth is bounded.
        if (depth > kMaxTreeDepth) {
            Error(at + ": nodes nest deeper than " + std::to_string(kMaxTreeDepth) + " levels");
            return nullptr;
        }
        if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
            Error(at + ": a node needs a \"type\"");
            return nullptr;
        }
        const std::string typeName = j["type"].get<std::string>();
        const TypeInfo* info = TypeRegistry::Instance().Find(typeName, TypeCategory::Node);
        // The second search covers the other categories, so a known type that is no node gets the
        // "not a node type" message instead of "unknown".
        if (info == nullptr) info = TypeRegistry::Instance().Find(typeName);
        if (info == nullptr) {
            Error(at + ": unknown node type \"" + typeName + "\"");
            return nullptr;
        }
        const TypeInfo* nodeInfo = TypeRegistry::Instance().Find<Node>();
        if (nodeInfo == nullptr || !info->IsA(*nodeInfo) || !info->canCreate()) {
            Error(at + ": \"" + typeName + "\" is not a node type");
            return nullptr;
        }
        void* raw = info->create();
        // The cast may yield a different address than raw, so both are kept: raw for the
        // reflection calls and node for the tree.
        Node* node = static_cast<Node*>(info->CastTo(raw, typeid(Node)));
        if (node == nullptr) {
            // No smart pointer owns the object yet, so it is destroyed through its type info.
            info->destroy(raw);
            Error(at + ": \"" + typeName + "\" is not a node type");
            return nullptr;
        }
        std::unique_ptr<Node> owned(node);
        std::string nodeName;
        if (j.contains("name") && j["name"].is_string()) nodeName = j["name"].get<std::string>();
        node->Internal_Setup(tree, info->fullName, nodeName);
        const std::string label = at + " (" + info->simpleName + ")";
        // Names this node in resolveRef_'s messages. Reading children overwrites the member, so
        // the fields are read before them, and later messages use the local copy.
        label_ = label;

        bool ok = true;
        if (j.contains("fields") && !j["fields"].is_null()) {
            const Json& fields = j["fields"];
            if (!fields.is_object()) {
                Error(label + ": \"fields\" must be an object");
                ok = false;
            } else {
                for (auto it = fields.begin(); it != fields.end(); ++it) {
                    // Unknown names are errors, so a misspelt field is reported and not silently
                    // ignored.
                    if (info->FindField(it.key()) == nullptr) {
                        Error(label + ": node type " + info->fullName + " has no field \"" + it.key() + "\"");
                        ok = false;
                    }
                }
                // Has to exist before FieldsFromJson runs, as it gathers the shared fields met
                // there. They are bound afterwards, once their values have been read.
                SharedBindingCollector collector;
                JsonReadContext ctx;
                ctx.resolveRef = resolveRef_;
                FieldsFromJson(*info, raw, fields, ctx);
                for (const auto& e : ctx.errors) {
                    Error(label + ": " + e);
                    ok = false;
                }
                for (auto& pending : collector.pending()) {
                    std::string problem;
                    if (!pending.field->Bind(tree->variables(), problem)) {
                        Error(label + ": field " + (pending.path.empty() ? std::string("?") : pending.path) + ": " +
                              problem);
                        ok = false;
                    }
                }
            }
        }

        // A negative number accepts any count; otherwise the count must match exactly. A node that
        // wants 1 and has no "children" is refused with "takes 1 child, not 0".
        const int wanted = node->maxChildren();
        std::size_t count = 0;
        if (j.contains("children") && !j["children"].is_null()) {
            if (!j["children"].is_array()) {
                Error(label + ": \"children\" must be an array");
                return nullptr;
            }
            count = j["children"].size();
        }
        if (wanted >= 0 && count != static_cast<std::size_t>(wanted)) {
            Error(label + ": " + info->simpleName + " takes " + std::to_string(wanted) +
                  (wanted == 1 ? " child" : " children") + ", not " + std::to_string(count));
            ok = false;
        }
        // Children are read even when this node has already failed, so their faults show up in the
        // same run.
        for (std::size_t i = 0; i < count; ++i) {
            auto child = ReadNode(j["children"][i], at + ".children[" + std::to_string(i) + "]", tree, depth + 1);
            if (!child) {
                ok = false;
                continue;
            }
            node->Internal_AddChild(std::move(child));
        }
        if (!ok) return nullptr;
        return owned;
    }

    // Moves the list out, so it is called once, when reading is over.
    std::vector<std::string> TakeErrors() { return std::move(errors_); }

  private:
    std::string where_;
    const PathResolver& resolvePath_;
    std::function<Ref<Object>(const Json&)> resolveRef_;
    std::string label_;
    std::vector<std::string> errors_;
};

std::shared_ptr<Asset> ReadKind(std::string_view, std::string_view file, std::string bytes) {
    return BehaviorTreeAsset::Read(file, bytes);
}

// The variable exists only so that its initialiser registers the asset kind during static
// initialisation.
[[maybe_unused]] const bool kTreeKindRegistered = [] {
    AssetKind kind;
    kind.name = "behaviour tree";
    kind.assetType = typeid(BehaviorTreeAsset);
    kind.extensions = {".bt.json", ".tree.json"};
    kind.read = &ReadKind;
    Resources::RegisterKind(std::move(kind));
    return true;
}();

}  // namespace

TreeBuildResult BuildTree(const Json& doc, std::string_view where, const PathResolver& resolvePath) {
    TreeBuildResult result;
    Builder b(where, resolvePath);
    if (!doc.is_object()) {
        b.Error("a behaviour tree must be an object");
        result.errors = b.TakeErrors();
        return result;
    }
    // Only the type is checked here; the values are read through BehaviorTreeAsset::Flag.
    for (const char* flag : {"autoStart", "loop"})
        if (doc.contains(flag) && !doc[flag].is_boolean()) b.Error(std::string("\"") + flag + "\" must be true or false");
    auto tree = std::make_unique<BehaviorTree>();
    VariableSet vars;
    b.ReadVariables(doc, vars);
    // Fields bind while the nodes are read, so the variables go in first.
    std::string name;
    if (doc.contains("name") && doc["name"].is_string()) name = doc["name"].get<std::string>();
    tree->Internal_Set(name, nullptr, std::move(vars));
    std::unique_ptr<Node> root;
    if (!doc.contains("root") || doc["root"].is_null()) {
        b.Error("a behaviour tree needs a \"root\" node");
    } else {
        root = b.ReadNode(doc["root"], "root", tree.get());
    }
    result.errors = b.TakeErrors();
    if (!result.errors.empty() || !root) {
        // Keeps the rule that a result without a tree carries at least one error, which callers
        // rely on to tell failure.
        if (result.errors.empty()) result.errors.push_back(std::string(where) + ": the tree could not be built");
        return result;
    }
    // The set is moved and not cloned, because the nodes' fields were bound against it. The second
    // Internal_Set also takes a new copy of the starting values.
    VariableSet built = std::move(tree->variables());
    tree->Internal_Set(name, std::move(root), std::move(built));
    result.tree = std::move(tree);
    return result;
}

// An absent flag gives nullopt, so the caller can tell "not set" from an explicit false.
std::optional<bool> BehaviorTreeAsset::Flag(const char* name) const {
    if (doc_.contains(name) && doc_[name].is_boolean()) return doc_[name].get<bool>();
    return std::nullopt;
}

std::string BehaviorTreeAsset::treeName() const {
    if (doc_.contains("name") && doc_["name"].is_string()) return doc_["name"].get<std::string>();
    return name();
}

// Returns null after logging when the build fails. References are resolved anew on each call, so
// the same asset can serve different scenes.
std::unique_ptr<BehaviorTree> BehaviorTreeAsset::Instantiate(const PathResolver& resolvePath) const {
    auto result = BuildTree(doc_, file().empty() ? path() : file(), resolvePath);
    for (const auto& e : result.errors) Log::Error(e);
    if (result.tree && result.tree->name().empty()) result.tree->SetName(treeName());
    // The tree is a member of the result, so it is not moved implicitly on return.
    return std::move(result.tree);
}

std::shared_ptr<BehaviorTreeAsset> BehaviorTreeAsset::Read(std::string_view file, std::string_view text) {
    const std::string where(file);
    auto parsed = json::Parse(text);
    if (!parsed) {
        Log::Error(where + ": malformed JSON: " + parsed.error);
        return nullptr;
    }
    // The built tree is dropped at the end; this run only proves that the document is valid, so a
    // faulty file is refused at load time.
    auto result = BuildTree(parsed.value, where);
    if (!result.errors.empty()) {
        for (const auto& e : result.errors) Log::Error(e);
        return nullptr;
    }
    return std::make_shared<BehaviorTreeAsset>(std::move(parsed.value));
}

}  // namespace engine::bt
