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
// Each fault is one line "<content path>: <what is wrong>"; no faults means
// the content is sound.

#include <filesystem>
#include <string>
#include <vector>

namespace Brinmor4 {

class ContentCheck {
  public:
    // Checks the folder. The content root, the resource cache and the project
    // settings in use are switched to the folder for the run and restored
    // afterwards. Faults in file order of the checks, sorted within a check.
    static std::vector<std::string> Run(const std::filesystem::path& root);
};

}  // namespace Brinmor4
