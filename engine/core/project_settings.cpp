/*
 * Loads the project's layers, tags, sorting layers, scenes and qualities from JSON and answers
 * lookups between names and indexes. LoadText fills a separate settings object and replaces this
 * one only after every check has passed, so a failed load logs one reason and leaves the old
 * values in force. The free functions and ScenePath read the one shared instance from Current,
 * while the other lookups work on the instance they are called on.
 */
#include "engine/core/project_settings.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/log/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/res/content_path.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// Reads a list of distinct non-empty names; returns false with a reason otherwise.
bool ReadNames(const Json& value, std::string_view member, std::vector<std::string>& out, std::string& error) {
    if (!value.is_array()) {
        error = "\"" + std::string(member) + "\" must be an array of names";
        return false;
    }
    // Collected in a local list, so out keeps its former content when a later entry is rejected.
    std::vector<std::string> names;
    for (const auto& item : value) {
        if (!item.is_string() || item.get_ref<const std::string&>().empty()) {
            error = "\"" + std::string(member) + "\" holds an entry that is not a non-empty name";
            return false;
        }
        const auto& name = item.get_ref<const std::string&>();
        // Each name must be unique because lookups return the first index that matches; a second
        // one could not be reached by name.
        for (const auto& seen : names) {
            if (seen == name) {
                error = "\"" + std::string(member) + "\" names \"" + name + "\" twice";
                return false;
            }
        }
        names.push_back(name);
    }
    out = std::move(names);
    return true;
}

int IndexOf(const std::vector<std::string>& names, std::string_view name) {
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

ProjectSettings& ProjectSettings::Current() {
    static ProjectSettings settings;
    return settings;
}

ProjectSettings::ProjectSettings() { ResetToDefaults(); }

void ProjectSettings::ResetToDefaults() {
    // Clears all layer names first; an empty name marks a layer that has none.
    layers_ = {};
    layers_[0] = "Default";
    layers_[5] = "UI";
    tags_ = {"Untagged"};
    sortingLayers_ = {"Default"};
    scenes_.clear();
    sceneFolders_.clear();
    qualities_.clear();
}

bool ProjectSettings::LoadFile(const std::filesystem::path& file) {
    FileReadResult read = ReadWholeFile(file);
    if (!read) {
        // A missing file gets its own message with the path; other failures log the text the
        // reader supplied.
        Log::Error(read.notFound ? file.string() + ": cannot be read" : read.error);
        return false;
    }
    return LoadText(read.data, file.string());
}

bool ProjectSettings::LoadFromContent() { return LoadFile(ContentPath::Root() / "project.json"); }

bool ProjectSettings::LoadText(std::string_view text, std::string_view source) {
    auto fail = [&](const std::string& reason) {
        Log::Error(std::string(source) + ": " + reason);
        return false;
    };
    // With exceptions turned off, bad input comes back as a discarded value, which the next check
    // reports.
    Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) return fail("malformed JSON");
    if (!root.is_object()) return fail("the top level must be an object");

    // Starts from the defaults, not from the current values: a member absent from the text returns
    // to its default even if an earlier load had set it.
    ProjectSettings next;
    std::string error;
    if (auto it = root.find("layers"); it != root.end()) {
        if (!it->is_object()) return fail("\"layers\" must be an object from layer index to name");
        // A given "layers" object replaces the default names as a whole, so "Default" and "UI"
        // remain only if the text lists them.
        next.layers_ = {};
        for (const auto& [key, value] : it->items()) {
            int index = -1;
            auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), index);
            // The whole key must be a number. For "5x" the parse succeeds with 5 but stops before
            // the x, so end differs from the key's end and the key is refused.
            if (ec != std::errc() || end != key.data() + key.size() || index < 0 || index >= kLayerCount) {
                return fail("layer index \"" + key + "\" is not in 0..31");
            }
            if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
                return fail("layer " + key + " has no name");
            }
            const auto& name = value.get_ref<const std::string&>();
            // Looks in next, not in this object, so only names from the same text can clash.
            if (next.NameToLayer(name) >= 0) return fail("layer name \"" + name + "\" is used twice");
            next.layers_[index] = name;
        }
    }
    // A list that is present replaces the default entries, so "Untagged" stays only when the text
    // names it.
    if (auto it = root.find("tags"); it != root.end() && !ReadNames(*it, "tags", next.tags_, error)) {
        return fail(error);
    }
    if (auto it = root.find("sortingLayers");
        it != root.end() && !ReadNames(*it, "sortingLayers", next.sortingLayers_, error)) {
        return fail(error);
    }
    if (auto it = root.find("scenes"); it != root.end()) {
        if (!ReadNames(*it, "scenes", next.scenes_, error)) return fail(error);
        for (const auto& name : next.scenes_) {
            // The folder is kept apart in sceneFolders, so a slash in the scene name itself is
            // refused even where the content path check would accept it.
            if (name.find('/') != std::string::npos || !ContentPath::IsValid(name)) {
                return fail("scene name \"" + name + "\" is not a single path segment");
            }
        }
    }
    if (auto it = root.find("qualities"); it != root.end() && !ReadNames(*it, "qualities", next.qualities_, error)) {
        return fail(error);
    }
    // Must come after "scenes" has been read, since every name in a folder is checked against that
    // list.
    if (auto it = root.find("sceneFolders"); it != root.end()) {
        if (!it->is_object()) return fail("\"sceneFolders\" must be an object from folder to scene names");
        for (const auto& [folder, value] : it->items()) {
            if (!ContentPath::IsValid(folder)) return fail("scene folder \"" + folder + "\" is not a content path");
            std::vector<std::string> names;
            if (!ReadNames(value, "sceneFolders", names, error)) return fail(error);
            for (const auto& name : names) {
                if (IndexOf(next.scenes_, name) < 0) return fail("scene \"" + name + "\" of a folder is not in the build list");
                // Stored the other way round from the text, from scene to folder. {"Levels":
                // ["Intro"]} becomes Intro -> Levels, and a second folder naming Intro makes
                // emplace report false.
                if (!next.sceneFolders_.emplace(name, folder).second) return fail("scene \"" + name + "\" has two folders");
            }
        }
    }
    *this = std::move(next);
    return true;
}

int ProjectSettings::NameToLayer(std::string_view name) const {
    // Without this check an empty name would match the first unnamed layer and return its index.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i) {
        if (layers_[i] == name) return i;
    }
    return -1;
}

std::string ProjectSettings::LayerToName(int layer) const {
    // An index out of range gives the same empty text as a layer without a name.
    if (layer < 0 || layer >= kLayerCount) return {};
    return layers_[layer];
}

bool ProjectSettings::HasTag(std::string_view tag) const { return IndexOf(tags_, tag) >= 0; }

int ProjectSettings::SortingLayerIndex(std::string_view name) const { return IndexOf(sortingLayers_, name); }

int ProjectSettings::SceneIndex(std::string_view name) const { return IndexOf(scenes_, name); }

std::string ProjectSettings::ScenePath(std::string_view name) {
    const auto& folders = Current().sceneFolders_;
    auto it = folders.find(name);
    // Scenes without a folder entry fall under "Scenes": Intro gives "Scenes/Intro", or
    // "Levels/Intro" when it is listed under Levels. The name is not checked against the build
    // list here.
    return (it == folders.end() ? std::string("Scenes") : it->second) + "/" + std::string(name);
}

int NameToLayer(std::string_view name) { return ProjectSettings::Current().NameToLayer(name); }

std::string LayerToName(int layer) { return ProjectSettings::Current().LayerToName(layer); }

}  // namespace engine
