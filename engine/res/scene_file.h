#pragma once
// Scene and template files (.scene.json, .template.json): a list of objects
// with local ids, read into a SceneDocument and built into live objects.
//
//   {"objects": [
//     {"id": 1, "name": "Door", "active": true, "layer": "PropUse", "tag": "Main",
//      "transform": {"position": [0, 1, 0], "rotation": [0, 0, 90], "scale": [1, 1, 1]},
//      "components": [
//        {"id": 2, "type": "Brinmor4.Door", "enabled": true,
//         "fields": {"openDelay": 0.5, "handle": {"ref": 4}, "icon": {"asset": "Icon/Prop/key"}}}
//      ]},
//     {"id": 3, "name": "Handle", "parent": 1, "components": [{"id": 4, "type": "Brinmor4.Handle"}]}
//   ]}
//
// - Ids are integers, unique over the objects and components of one file.
//   "parent" names an object of the same file; children keep file order,
//   and so do roots. Every member but "name" may be left out (defaults:
//   active, layer 0, the default tag, identity pose, enabled).
// - "layer" is a number 0..31 or a layer name of the project settings.
// - "rotation" is Euler angles in degrees. Vectors are [x, y, z] or
//   {"x":..,"y":..,"z":..}.
// - Field values use the field table's JSON forms; {"ref": id} names an
//   object or component of the same file (an object given to a component
//   field means its first component of that type), {"asset": path} a content
//   path.
//
// Faults in the data never stop the process. A file that is not valid JSON,
// or whose structure is broken (duplicate ids, unknown or cyclic parents,
// entries of the wrong shape), fails to load with one error line. Unknown
// component types, unknown fields, unknown members and values of the wrong
// form are logged with the file and skipped; the rest loads.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/vector3.h"
#include "engine/res/resources.h"

namespace engine {

class SceneObject;
class Transform;
struct TypeInfo;

struct SceneDocument {
    struct ComponentEntry {
        std::optional<int> id;
        const TypeInfo* type = nullptr;
        bool enabled = true;
        nlohmann::ordered_json fields = nlohmann::ordered_json::object();  // known fields only
    };
    struct ObjectEntry {
        std::optional<int> id;
        std::string name;
        bool active = true;
        std::optional<int> layer;
        std::optional<std::string> tag;
        int parent = -1;  // index into objects, or -1 for a root
        Vector3 position;
        Vector3 rotation;  // Euler degrees
        Vector3 scale = Vector3::one();
        bool hideInHierarchy = false;
        std::vector<ComponentEntry> components;
    };

    // Names the file in log lines ("Scenes/Boot.scene.json").
    std::string source;
    // In file order; parents may come after their children.
    std::vector<ObjectEntry> objects;

    // Indexes of the root entries, in file order.
    std::vector<int> Roots() const;
};

class SceneFile {
public:
    // Reads a document. On failure logs "<source>: <reason>" at error level
    // and returns none; skipped parts are logged the same way.
    static std::optional<SceneDocument> Parse(std::string_view text, std::string source);
    // Reads the file of a content path (".scene.json" or ".template.json"
    // appended by the caller). A missing file gives none without a log.
    static std::optional<SceneDocument> ReadFile(std::string_view resourcePath, std::string_view extension);

    // Creates the document's objects in the current world inside one batch:
    // every component gets its fields and references, then the fields-loaded
    // hooks run, then (at the batch's end) the components of active objects
    // are awoken and enabled, all before any of them starts. Roots go under
    // `parent` with their local values, or become roots of the active scene.
    // Returns the roots in file order.
    static std::vector<SceneObject*> Build(const SceneDocument& document, Transform* parent = nullptr);

    // The scene-file form of live objects and their subtrees (roots in the
    // given order). References inside the written objects become {"ref": id};
    // references to anything else are written as null.
    static nlohmann::ordered_json Write(const std::vector<SceneObject*>& roots);
};

// A loaded .template.json: a document with exactly one root object, copied
// into the world by Instantiate (core/instantiate.h).
class Template final : public Asset {
public:
    explicit Template(SceneDocument document) : document_(std::move(document)) {}
    const SceneDocument& document() const { return document_; }
    // The root object's name.
    const std::string& rootName() const;

private:
    SceneDocument document_;
};

}  // namespace engine
