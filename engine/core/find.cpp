/*
 * Looks objects up by name or slash-separated path in two opposite ways. FindActive walks the
 * active tree from the roots down and checks the path backwards through each object's parents, so
 * a match may begin at any depth. FindByPath follows the path forwards from one transform, one
 * child level per segment. Both give null when a segment is empty.
 */
#include "engine/core/find.h"

#include <string>

#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace engine {

namespace {

// The views point into path, so they hold only while its text lives. A trailing slash yields a
// last empty segment ("A/" gives "A" and ""), and an empty path gives one empty segment.
std::vector<std::string_view> Split(std::string_view path) {
    std::vector<std::string_view> segments;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) slash = path.size();
        segments.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return segments;
}

// True when o and its ancestors match the segments (the last one is o).
bool MatchesUpward(const SceneObject& o, const std::vector<std::string_view>& segments, bool rooted) {
    const SceneObject* cur = &o;
    for (std::size_t i = segments.size(); i-- > 0;) {
        if (cur == nullptr || cur->name() != segments[i]) return false;
        cur = cur->ParentObject();
    }
    // cur is now the parent of the object that matched the first segment, so null means that
    // object is a root. "A/B" accepts X/A/B, "/A/B" does not.
    return !rooted || cur == nullptr;
}

SceneObject* Search(SceneObject& o, const std::vector<std::string_view>& segments, bool rooted) {
    // Nothing below an inactive object is active in the hierarchy, so the whole subtree is
    // skipped.
    if (!o.activeInHierarchy()) return nullptr;
    if (MatchesUpward(o, segments, rooted)) return &o;
    for (Transform* child : o.transform().children()) {
        if (SceneObject* hit = Search(child->sceneObject(), segments, rooted)) return hit;
    }
    return nullptr;
}

Transform* Descend(const Transform& from, const std::vector<std::string_view>& segments, std::size_t i) {
    if (i == segments.size()) return const_cast<Transform*>(&from);
    for (Transform* child : from.children()) {
        if (child->name() != segments[i]) continue;
        // Siblings may share a name: a dead end under one "a" moves on to the next "a".
        if (Transform* hit = Descend(*child, segments, i + 1)) return hit;
    }
    return nullptr;
}

}  // namespace

SceneObject* FindActive(const std::vector<SceneObject*>& roots, std::string_view nameOrPath) {
    if (nameOrPath.empty()) return nullptr;
    bool rooted = nameOrPath.front() == '/';
    if (rooted) nameOrPath.remove_prefix(1);
    std::vector<std::string_view> segments = Split(nameOrPath);
    for (auto p : segments)
        if (p.empty()) return nullptr;
    for (SceneObject* root : roots) {
        if (SceneObject* hit = Search(*root, segments, rooted)) return hit;
    }
    return nullptr;
}

Transform* FindByPath(const Transform& from, std::string_view path) {
    if (path.empty()) return nullptr;
    std::vector<std::string_view> segments = Split(path);
    for (auto p : segments)
        if (p.empty()) return nullptr;
    return Descend(from, segments, 0);
}

SceneObject* World::Find(std::string_view nameOrPath) const {
    return FindActive(AllRootObjects(), nameOrPath);
}

}  // namespace engine
