#pragma once
// Project-wide names read from content/project.json: layer names by index,
// tags, sorting layers in draw order, the build list of scenes (the first
// entry is the first scene) and the quality level names.
//
// File form (unknown members are ignored):
//   {
//     "layers": {"0": "Default", "5": "UI", "8": "PropUse"},
//     "tags": ["Untagged", "Main"],
//     "sortingLayers": ["Default", "Background", "Foreground"],
//     "scenes": ["Boot", "Menu"],
//     "qualities": ["Low", "High"],
//     "sceneFolders": {"Extras/Scenes": ["Demo"]}
//   }
// Scene names are single path segments; the scene "X" is the resource
// "Scenes/X" (file Scenes/X.scene.json under the content root), unless
// "sceneFolders" places it in another folder ("Extras/Scenes/Demo"). A
// scene placed there must be in the build list.

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ProjectSettings {
public:
    static constexpr int kLayerCount = 32;

    // The settings in use. Before any load they are the defaults: layer 0
    // "Default", layer 5 "UI", tag "Untagged", sorting layer "Default", no
    // scenes, no quality names.
    static ProjectSettings& Current();

    ProjectSettings();

    // Reads the file; on any error logs "<file>: <reason>" at error level,
    // leaves these settings unchanged and returns false.
    bool LoadFile(const std::filesystem::path& file);
    // Same from text; `source` names the text in error lines.
    bool LoadText(std::string_view text, std::string_view source);
    // Reads project.json under the content root.
    bool LoadFromContent();
    void ResetToDefaults();

    // Layer index of a name, or -1 for a name no layer has (empty included).
    int NameToLayer(std::string_view name) const;
    // Name of layer 0..31; empty for an unnamed or out-of-range layer.
    std::string LayerToName(int layer) const;

    const std::vector<std::string>& Tags() const { return tags_; }
    bool HasTag(std::string_view tag) const;

    // Sorting layer names in draw order (first drawn first).
    const std::vector<std::string>& SortingLayers() const { return sortingLayers_; }
    // Draw-order position of a sorting layer, or -1 when unknown.
    int SortingLayerIndex(std::string_view name) const;

    // Build list of scene names; the first is loaded at start.
    const std::vector<std::string>& BuildScenes() const { return scenes_; }
    // Position in the build list, or -1 when the scene is not in it.
    int SceneIndex(std::string_view name) const;
    // Resource path of a scene of the build list ("Scenes/<name>", or its
    // folder of "sceneFolders"), in the current settings.
    static std::string ScenePath(std::string_view name);

    const std::vector<std::string>& QualityNames() const { return qualities_; }

private:
    std::array<std::string, kLayerCount> layers_;
    std::vector<std::string> tags_;
    std::vector<std::string> sortingLayers_;
    std::vector<std::string> scenes_;
    std::vector<std::string> qualities_;
    std::map<std::string, std::string, std::less<>> sceneFolders_;
};

// Shorthands for ProjectSettings::Current().
int NameToLayer(std::string_view name);
std::string LayerToName(int layer);

}  // namespace engine
