#pragma once
// ContentCheck: loads every file of a content folder by its kind and checks
// the cross-references between them, so a broken or dangling piece of the
// bundled data is found by a test instead of by a player.
//
// Kinds: scenes, templates, trees, skeletons, fonts, clips, images, settings
// assets, tables, identifier lists, project.json and the generator manifest.
// Every warning or error a loader logs becomes a fault, as does a file no
// loader takes. Cross-references: the build list and the scene files, asset
// references in scenes, templates and trees, the audio catalogue and its
// clips, prop icons, the text keys of the prop, dialogue and achievement
// tables, the language table and its text tables (the same keys in every
// language, the keys the code names, known rich tags), font fallbacks,
// skeleton skins, the skeletons and animation names the code and trees use,
// the framework templates and the identifier lists.
//
// Ids a scene, template or tree names (props, sounds, dialogues,
// achievements) must be rows of their tables, and the scene paths a tree
// gives must name objects of the scenes that run it.
//
// Each fault is one line "<content path>: <what is wrong>"; no faults means
// the content is sound.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Brinmor4 {

class ContentCheck {
  public:
    // Checks the folder. The content root, the resource cache and the project
    // settings in use are switched to the folder for the run and restored
    // afterwards. Faults in file order of the checks, sorted within a check.
    static std::vector<std::string> Run(const std::filesystem::path& root);
    // The same, and every registered component, tree node and shared
    // variable type must be placed by some scene, template or tree, unless
    // the list file holds its line "<type> <reason>" ('#' starts a comment).
    // A listed type that is placed, or that is not registered, is a fault
    // too, so the list stays true.
    static std::vector<std::string> Run(const std::filesystem::path& root,
                                        const std::optional<std::filesystem::path>& unplacedTypes);
};

}  // namespace Brinmor4
