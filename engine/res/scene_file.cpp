/*
 * Turns JSON text that describes a tree of objects into live objects in a world, and live objects
 * back into the same kind of JSON. Parsing ends in a SceneDocument, plain data in which parents
 * are indices and component fields are still raw JSON; building takes that document and creates
 * new objects on each run. Ids name parents and reference targets within one file and are numbered
 * afresh on writing. A broken structure refuses the whole file, while an unusable detail is logged
 * and left out.
 */
#include "engine/res/scene_file.h"

#include <fstream>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/batch_scope.h"
#include "engine/core/component.h"
#include "engine/core/guarded.h"
#include "engine/core/project_settings.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/json/json_writer.h"
#include "engine/log/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/reflect/type_registry.h"
#include "engine/res/content_path.h"
#include "engine/res/fields_loaded_hook.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Reads the document's JSON; logs skipped parts, returns false (with a
// reason) for a broken structure.
// The deepest object hierarchy a file may hold.
constexpr int kMaxHierarchyDepth = 256;

// Serves one document, since ids_ and objectIndex_ gather the ids of that document alone. Fail
// ends the read with a reason that Parse logs; Skip logs at once and lets the read go on. Problems
// with entries, names, ids and parent links fail, whereas a bad tag, layer, transform or field is
// skipped.
class Reader {
public:
    explicit Reader(SceneDocument& doc) : doc_(doc) {}

    // Works in passes because an object may name a parent that comes later in the file. The first
    // pass reads the entries and keeps the parent ids aside, the second turns them into indices,
    // and the depth check then walks those indices. After a false result doc_ may be partly filled
    // and must not be used.
    bool Read(const Json& root, std::string& error) {
        if (!root.is_object()) return Fail(error, "the top level must be an object");
        auto objects = root.find("objects");
        if (objects == root.end() || !objects->is_array()) return Fail(error, "\"objects\" must be an array");
        for (const auto& [key, value] : root.items()) {
            if (key != "objects") Skip("unknown member " + Quote(key) + " at the top level");
        }
        // parents[i] belongs to doc_.objects[i]; both grow by one for each entry read.
        std::vector<std::optional<int>> parents;
        for (std::size_t i = 0; i < objects->size(); ++i) {
            const Json& entry = (*objects)[i];
            if (!entry.is_object()) return Fail(error, "object entry " + std::to_string(i) + " is not an object");
            SceneDocument::ObjectEntry object;
            std::optional<int> parent;
            if (!ReadObject(entry, i, object, parent, error)) return false;
            doc_.objects.push_back(std::move(object));
            parents.push_back(parent);
        }
        // Parents by id, then a cycle check.
        for (std::size_t i = 0; i < parents.size(); ++i) {
            if (!parents[i]) continue;
            auto it = objectIndex_.find(*parents[i]);
            if (it == objectIndex_.end()) {
                return Fail(error, "object " + Quote(doc_.objects[i].name) + " names the parent " +
                                       std::to_string(*parents[i]) + ", which is no object of the file");
            }
            doc_.objects[i].parent = it->second;
        }
        // Each object's depth once, walking up only to the first object
        // whose depth is known: linear in the number of objects.
        constexpr int kUnknown = -1;
        // Marks the objects of the walk in progress; meeting one again means the parents form a
        // loop. With object 0 under 1 and 1 under 0, the walk from 0 marks both, comes back to 0
        // and fails.
        constexpr int kOnPath = -2;
        std::vector<int> depth(doc_.objects.size(), kUnknown);
        std::vector<int> path;
        for (std::size_t i = 0; i < doc_.objects.size(); ++i) {
            path.clear();
            int at = static_cast<int>(i);
            // Climbs until it passes a root, reaches an object whose depth is known, or meets an
            // object of this same walk.
            while (at >= 0 && depth[at] == kUnknown) {
                depth[at] = kOnPath;
                path.push_back(at);
                at = doc_.objects[at].parent;
            }
            if (at >= 0 && depth[at] == kOnPath)
                return Fail(error, "object " + Quote(doc_.objects[at].name) + " is its own ancestor");
            // The depth of the topmost object in path: 0 for a root, otherwise one more than its
            // parent's known depth.
            int d = at < 0 ? 0 : depth[at] + 1;
            // path runs from child to ancestor, so depths are filled in from its end. With 0 under
            // 1 and 1 under the root 2, path is 0, 1, 2 and their depths become 2, 1, 0.
            for (auto it = path.rbegin(); it != path.rend(); ++it) {
                // Roots have depth 0, so a depth of 256 still passes and 257 is refused.
                if (d > kMaxHierarchyDepth) {
                    return Fail(error, "object " + Quote(doc_.objects[*it].name) + " is nested deeper than " +
                                           std::to_string(kMaxHierarchyDepth) + " levels");
                }
                depth[*it] = d++;
            }
        }
        return true;
    }

private:
    static bool Fail(std::string& error, std::string reason) {
        error = std::move(reason);
        return false;
    }
    void Skip(const std::string& what) { Log::Error(doc_.source + ": " + what); }

    // Objects and components share one set of ids, since a reference can name either: an object
    // and a component that both have id 3 are a duplicate. The value is taken as 64 bits so that
    // the range is checked before it is narrowed to int.
    bool TakeId(const Json& value, std::string_view what, std::optional<int>& out, std::string& error) {
        if (!value.is_number_integer()) return Fail(error, std::string(what) + " has an id that is not an integer");
        auto id = value.get<std::int64_t>();
        if (id < INT32_MIN || id > INT32_MAX) return Fail(error, std::string(what) + " has an id out of range");
        if (!ids_.insert(static_cast<int>(id)).second) {
            return Fail(error, "the id " + std::to_string(id) + " is used twice");
        }
        out = static_cast<int>(id);
        return true;
    }

    // `index` is the place the object will have in doc_.objects; this holds because Read appends
    // after each success and stops at the first failure. The parent is handed back as an id, to be
    // looked up once all objects are read.
    bool ReadObject(const Json& entry, std::size_t index, SceneDocument::ObjectEntry& object,
                    std::optional<int>& parent, std::string& error) {
        // The name is fetched ahead of the loop because the messages quote it and the members may
        // come in any order.
        if (auto it = entry.find("name"); it != entry.end() && it->is_string()) {
            object.name = it->get<std::string>();
        } else {
            return Fail(error, "object entry " + std::to_string(index) + " has no name");
        }
        const std::string what = "object " + Quote(object.name);
        for (const auto& [key, value] : entry.items()) {
            if (key == "name") continue;
            if (key == "id") {
                if (!TakeId(value, what, object.id, error)) return false;
                // TakeId has already refused repeated ids, so this cannot replace the entry of
                // another object.
                objectIndex_[*object.id] = static_cast<int>(index);
            } else if (key == "parent") {
                // An explicit null means the same as leaving the member out.
                if (value.is_null()) continue;
                if (!value.is_number_integer()) return Fail(error, what + " has a parent that is not an id");
                parent = static_cast<int>(value.get<std::int64_t>());
            } else if (key == "active") {
                if (value.is_boolean()) object.active = value.get<bool>();
                else Skip(what + ": \"active\" is not a boolean");
            } else if (key == "hideInHierarchy") {
                if (value.is_boolean()) object.hideInHierarchy = value.get<bool>();
                else Skip(what + ": \"hideInHierarchy\" is not a boolean");
            } else if (key == "layer") {
                ReadLayer(value, what, object);
            } else if (key == "tag") {
                // An unusable tag leaves object.tag unset, and Build then does not touch the tag
                // of the new object.
                if (!value.is_string()) Skip(what + ": \"tag\" is not a text");
                else if (!ProjectSettings::Current().HasTag(value.get<std::string>()))
                    Skip(what + ": unknown tag " + Quote(value.get<std::string>()));
                else object.tag = value.get<std::string>();
            } else if (key == "transform") {
                ReadTransform(value, what, object);
            } else if (key == "components") {
                if (!value.is_array()) return Fail(error, what + ": \"components\" must be an array");
                for (const auto& c : value) {
                    if (!c.is_object()) return Fail(error, what + " has a component entry that is not an object");
                    if (!ReadComponent(c, what, object, error)) return false;
                }
            } else {
                Skip(what + ": unknown member " + Quote(key));
            }
        }
        return true;
    }

    // Accepts a layer by number or by name. In the other cases object.layer stays unset, and Build
    // then makes no SetLayer call.
    void ReadLayer(const Json& value, const std::string& what, SceneDocument::ObjectEntry& object) {
        if (value.is_number_integer()) {
            auto layer = value.get<std::int64_t>();
            if (layer >= 0 && layer < ProjectSettings::kLayerCount) {
                object.layer = static_cast<int>(layer);
                return;
            }
            // The range in this text is written out by hand and has to follow kLayerCount.
            Skip(what + ": layer " + std::to_string(layer) + " is not in 0..31");
        } else if (value.is_string()) {
            int layer = ProjectSettings::Current().NameToLayer(value.get<std::string>());
            if (layer >= 0) {
                object.layer = layer;
                return;
            }
            Skip(what + ": unknown layer " + Quote(value.get<std::string>()));
        } else {
            Skip(what + ": \"layer\" is neither a number nor a name");
        }
    }

    // A missing member keeps the value already in `out`. Decoding goes into a copy, so a read that
    // fails halfway cannot leave a mixed vector behind.
    void ReadVector(const Json& t, const char* member, const std::string& what, Vector3& out) {
        auto it = t.find(member);
        if (it == t.end()) return;
        JsonReadContext ctx;
        Vector3 v = out;
        if (FieldCodec<Vector3>::Read(v, *it, ctx)) {
            out = v;
        } else {
            Skip(what + ": transform " + member + " is not a vector");
        }
    }

    void ReadTransform(const Json& t, const std::string& what, SceneDocument::ObjectEntry& object) {
        if (!t.is_object()) {
            Skip(what + ": \"transform\" is not an object");
            return;
        }
        ReadVector(t, "position", what, object.position);
        ReadVector(t, "rotation", what, object.rotation);
        ReadVector(t, "scale", what, object.scale);
        for (const auto& [key, value] : t.items()) {
            if (key != "position" && key != "rotation" && key != "scale") {
                Skip(what + ": unknown transform member " + Quote(key));
            }
        }
    }

    // True means that reading can go on, not that a component was added: unknown types, Transform
    // and types that cannot be created are logged and dropped. False is kept for a missing type
    // name or an unusable id.
    bool ReadComponent(const Json& entry, const std::string& what, SceneDocument::ObjectEntry& object,
                       std::string& error) {
        SceneDocument::ComponentEntry component;
        std::string typeName;
        if (auto it = entry.find("type"); it != entry.end() && it->is_string()) {
            typeName = it->get<std::string>();
        } else {
            return Fail(error, what + " has a component without a type");
        }
        const std::string cwhat = what + ", component " + typeName;
        // The id is taken before the type is looked up, so a component that gets dropped still
        // reserves its id and a second use of it is found.
        if (auto it = entry.find("id"); it != entry.end()) {
            if (!TakeId(*it, cwhat, component.id, error)) return false;
        }
        const TypeInfo* type = TypeRegistry::Instance().Find(typeName, TypeCategory::Component);
        if (type == nullptr) {
            Skip(what + ": unknown component type " + Quote(typeName));
            return true;
        }
        // Build reaches the transform through the object itself and sets it from the "transform"
        // member, so a component entry for it has no place.
        if (type->cppType == typeid(Transform)) {
            Skip(what + ": the transform is given by \"transform\", not as a component");
            return true;
        }
        if (!type->canCreate()) {
            Skip(what + ": component type " + Quote(typeName) + " cannot be created");
            return true;
        }
        component.type = type;
        for (const auto& [key, value] : entry.items()) {
            if (key == "type" || key == "id") continue;
            if (key == "enabled") {
                if (value.is_boolean()) component.enabled = value.get<bool>();
                else Skip(cwhat + ": \"enabled\" is not a boolean");
            } else if (key == "fields") {
                if (!value.is_object()) {
                    Skip(cwhat + ": \"fields\" is not an object");
                    continue;
                }
                // Only the field names are checked here. The values stay JSON until Build, because
                // a reference can be resolved only when the objects it may name exist.
                for (const auto& [field, fieldValue] : value.items()) {
                    if (type->FindField(field) == nullptr) {
                        Skip(what + ": unknown field " + Quote(field) + " of " + type->simpleName);
                    } else {
                        component.fields[field] = fieldValue;
                    }
                }
            } else {
                Skip(cwhat + ": unknown member " + Quote(key));
            }
        }
        object.components.push_back(std::move(component));
        return true;
    }

    // Belongs to the caller and must outlive the reader.
    SceneDocument& doc_;
    std::unordered_set<int> ids_;
    // From an object's id to its index in doc_.objects. Component ids are not entered, so naming
    // one as a parent fails like an unknown id.
    std::unordered_map<int, int> objectIndex_;
};


}  // namespace

// Gives indices into objects, in file order; a negative parent marks a root. A document that
// passed Read and has objects has at least one root, because without one the parent links would
// have to form a loop.
std::vector<int> SceneDocument::Roots() const {
    std::vector<int> roots;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (objects[i].parent < 0) roots.push_back(static_cast<int>(i));
    }
    return roots;
}

// `source` serves only to label messages. It moves into the document before reading starts, since
// Reader puts doc_.source in front of its own lines, and the parameter must not be used after
// that. A null result has been logged here.
std::optional<SceneDocument> SceneFile::Parse(std::string_view text, std::string source) {
    auto parsed = json::Parse(text);
    if (!parsed) {
        Log::Error(source + ": malformed JSON: " + parsed.error);
        return std::nullopt;
    }
    SceneDocument doc;
    doc.source = std::move(source);
    std::string error;
    Reader reader(doc);
    if (!reader.Read(parsed.value, error)) {
        Log::Error(doc.source + ": " + error);
        return std::nullopt;
    }
    return doc;
}

// A file that does not exist gives null without a line from here, while one that exists but cannot
// be read is logged. Messages are labelled with the resource path and extension, such as
// View/Panel.template.json, not with the resolved file.
std::optional<SceneDocument> SceneFile::ReadFile(std::string_view resourcePath, std::string_view extension) {
    auto file = ContentPath::Resolve(resourcePath, extension);
    if (!file) return std::nullopt;
    FileReadResult read = ReadWholeFile(*file);
    if (!read) {
        if (!read.notFound) Log::Error(std::string(resourcePath) + std::string(extension) + ": cannot be read: " + read.error);
        return std::nullopt;
    }
    return Parse(read.data, std::string(resourcePath) + std::string(extension));
}

// Expects a document that Parse accepted, as parent indices and component types are used without a
// check. It goes over all objects in rounds: create, attach to parents, add components, fill
// fields, call hooks. Each round needs the earlier ones finished for the whole file, not just for
// one object.
std::vector<SceneObject*> SceneFile::Build(const SceneDocument& doc, Transform* parent) {
    World& world = World::Get();
    std::vector<SceneObject*> objects(doc.objects.size(), nullptr);
    // components[i][k] is made from doc.objects[i].components[k] and is null where adding it
    // failed.
    std::vector<std::vector<Component*>> components(doc.objects.size());
    std::unordered_map<int, Object*> byId;
    std::vector<SceneObject*> roots;
    {
        // The batch spans all the rounds and ends with this block, before the roots are returned.
        BatchScope batch(world);
        // Objects first, each as a root (or under `parent`), so roots keep
        // file order; then children move under their parents in file order.
        for (std::size_t i = 0; i < doc.objects.size(); ++i) {
            const auto& entry = doc.objects[i];
            SceneObject* o = world.CreateObject(entry.name, entry.parent < 0 ? parent : nullptr);
            objects[i] = o;
            if (!entry.active) o->SetActive(false);
            if (entry.layer) o->SetLayer(*entry.layer);
            if (entry.tag) o->SetTag(*entry.tag);
            o->hideInHierarchy = entry.hideInHierarchy;
            Transform& t = o->transform();
            t.SetLocalPosition(entry.position);
            t.SetLocalEulerAngles(entry.rotation);
            t.SetLocalScale(entry.scale);
            if (entry.id) byId[*entry.id] = o;
            if (entry.parent < 0) roots.push_back(o);
        }
        // A child may stand before its parent in the file, so linking waits until every slot of
        // `objects` is filled.
        for (std::size_t i = 0; i < doc.objects.size(); ++i) {
            int p = doc.objects[i].parent;
            if (p >= 0) objects[i]->transform().SetParent(&objects[p]->transform(), false);
        }
        for (std::size_t i = 0; i < doc.objects.size(); ++i) {
            for (const auto& entry : doc.objects[i].components) {
                Component* c = objects[i]->AddComponent(*entry.type);
                if (c == nullptr) {
                    Log::Error(doc.source + ": object " + Quote(doc.objects[i].name) + ": component " +
                               entry.type->simpleName + " could not be added");
                    // The empty slot keeps k in step with the document's component list; without
                    // it the later fields would go to the wrong components.
                    components[i].push_back(nullptr);
                    continue;
                }
                if (!entry.enabled) c->SetEnabled(false);
                if (entry.id) byId[*entry.id] = c;
                components[i].push_back(c);
            }
        }
        // Fields and references, now that every id has its object.
        for (std::size_t i = 0; i < doc.objects.size(); ++i) {
            const auto& entries = doc.objects[i].components;
            for (std::size_t k = 0; k < entries.size(); ++k) {
                Component* c = components[i][k];
                if (c == nullptr || entries[k].fields.empty()) continue;
                JsonReadContext ctx;
                // The callback refers to ctx, the object that stores it, so ctx has to stay in
                // place while the fields are read.
                ctx.resolveRef = [&byId, &ctx](const Json& value) -> Ref<Object> {
                    if (value.is_null()) return {};
                    auto it = value.is_object() ? value.find("ref") : value.end();
                    if (it == value.end() || !it->is_number_integer()) {
                        ctx.Error("a reference must be {\"ref\": id} or null");
                        return {};
                    }
                    // One table serves objects and components: {"ref": 2} gives whichever of them
                    // has id 2. Components that were dropped are not in it, so a reference to one
                    // is reported and stays empty.
                    auto found = byId.find(static_cast<int>(it->get<std::int64_t>()));
                    if (found == byId.end()) {
                        ctx.Error("the reference " + std::to_string(it->get<std::int64_t>()) +
                                  " names nothing loaded from the file");
                        return {};
                    }
                    return Ref<Object>(found->second);
                };
                FieldsFromJson(*c, entries[k].fields, ctx);
                // Problems with single values do not stop the build; they are logged here, where
                // the object and component are known.
                for (const auto& problem : ctx.errors) {
                    Log::Error(doc.source + ": object " + Quote(doc.objects[i].name) + ", component " +
                               entries[k].type->simpleName + ": " + problem);
                }
            }
        }
        // Hooks wait until the fields of all objects are set, so a hook can rely on what other
        // objects loaded. A null component fails the cast and is passed over.
        for (std::size_t i = 0; i < doc.objects.size(); ++i) {
            for (Component* c : components[i]) {
                auto* hook = dynamic_cast<FieldsLoadedHook*>(c);
                if (hook == nullptr) continue;
                RunGuarded(c->typeName() + ".OnFieldsLoaded", [hook] { hook->OnFieldsLoaded(); });
            }
        }
    }
    return roots;
}

// Numbers everything first and writes afterwards, so a reference can point to an object that comes
// later in the output. No root may lie below another, since the numbering does not look for
// objects it has already met. Null roots are passed over.
Json SceneFile::Write(const std::vector<SceneObject*>& roots) {
    // Local ids in pre-order: each object, then its components.
    std::unordered_map<const Object*, int> ids;
    std::vector<SceneObject*> order;
    int next = 1;
    // Named as a std::function because it calls itself for the children. A root with one component
    // besides its transform and one child gives the root 1, the component 2 and the child 3.
    std::function<void(SceneObject*)> number = [&](SceneObject* o) {
        order.push_back(o);
        const int id = next++;
        ids[o] = id;
        // A transform is written as its object (read back, an object given
        // to a transform field means its transform).
        ids[&o->transform()] = id;
        for (Component* c : o->components()) {
            if (dynamic_cast<Transform*>(c) == nullptr) ids[c] = next++;
        }
        for (SceneObject* child : o->ChildObjects()) number(child);
    };
    for (SceneObject* root : roots) {
        if (root != nullptr) number(root);
    }
    JsonWriteContext ctx;
    // Something outside the written trees has no id in the output, so a reference to it is written
    // as null, which Build reads as an empty reference.
    ctx.writeRef = [&ids](const Ref<Object>& r) -> Json {
        auto it = r ? ids.find(r.get()) : ids.end();
        if (it == ids.end()) return nullptr;
        return Json{{"ref", it->second}};
    };
    auto vec = [](const Vector3& v) { return Json::array({v.x, v.y, v.z}); };
    Json objects = Json::array();
    for (SceneObject* o : order) {
        Json entry = Json::object();
        entry["id"] = ids[o];
        entry["name"] = o->name();
        // A root may have a parent in the scene that is not being written. It then gets no
        // "parent" member and is a root again when read back.
        if (SceneObject* p = o->ParentObject(); p != nullptr && ids.count(p) != 0) entry["parent"] = ids[p];
        entry["active"] = o->activeSelf();
        entry["layer"] = o->layer();
        entry["tag"] = o->tag();
        if (o->hideInHierarchy) entry["hideInHierarchy"] = true;
        const Transform& t = o->transform();
        // Pairs that begin with a string become the members of a JSON object, whereas vec asks for
        // an array outright and gives [x, y, z].
        entry["transform"] = {{"position", vec(t.localPosition())},
                              {"rotation", vec(t.localEulerAngles())},
                              {"scale", vec(t.localScale())}};
        Json components = Json::array();
        for (Component* c : o->components()) {
            if (dynamic_cast<Transform*>(c) != nullptr) continue;
            const TypeInfo* type = c->typeInfo();
            // Without type info there is no type name to write, so the component is left out and
            // its "id" does not appear in the list.
            if (type == nullptr) continue;
            Json ce = Json::object();
            ce["id"] = ids[c];
            ce["type"] = type->fullName;
            ce["enabled"] = c->enabled();
            // ctx carries writeRef, so references inside the fields come out as the ids numbered
            // above.
            ce["fields"] = FieldsToJson(*c, ctx);
            components.push_back(std::move(ce));
        }
        entry["components"] = std::move(components);
        objects.push_back(std::move(entry));
    }
    return Json{{"objects", std::move(objects)}};
}

// Returns a reference, so the case without roots needs a string that outlives the call. Otherwise
// the name of the first root in file order is given, and it lives in document_.
const std::string& Template::rootName() const {
    static const std::string empty;
    auto roots = document_.Roots();
    return roots.empty() ? empty : document_.objects[roots.front()].name;
}

}  // namespace engine
