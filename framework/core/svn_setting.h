#pragma once
// Folder copying and synchronisation with a version-control working copy,
// read by the configuration editor tools only; part of the project settings
// (VyrSetting::svnSetting). Every value is set in the editor.

#include <string>
#include <vector>

namespace VyrGame {

class SVNSetting {
  public:
    // One pair of folders.
    struct SyncItem {
        SyncItem() = default;
        SyncItem(std::string left, std::string right) : leftFolder(std::move(left)), rightFolder(std::move(right)) {}

        std::string leftFolder;
        std::string rightFolder;

        // The art folder of the project settings' svnSetting.
        std::string ArtPath() const;
    };

    std::vector<SyncItem> copyCfgItems;
    std::vector<SyncItem> syncCfgItems;
    bool banshuVersion = false;
    std::vector<SyncItem> banshuCfgItems;
    std::string updateRootPath;
    std::vector<std::string> commitAdditionalPaths;
    std::vector<std::string> commitAdditionalFiles;
    // The art folder of the working copy (stored in the settings file).
    std::string _artPath;

    bool HasArtPathConfiged() const { return !_artPath.empty(); }
    bool HasArtPathNoConfiged() const { return _artPath.empty(); }
    const std::string& ArtPath() const { return _artPath; }
    // Setting through the property stores nothing.
    void SetArtPath(const std::string& /*path*/) {}

    // The label the editor draws above the settings: "   SVN Art Path："
    // followed by the path, or empty text without an art path.
    std::string TitleInfo() const;
};

}  // namespace VyrGame
