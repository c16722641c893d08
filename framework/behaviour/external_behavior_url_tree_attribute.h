#pragma once
// ExternalBehaviorUrlTreeAttribute: the editor's choice of a tree resource
// name. At run time it offers no items; AssetsPathToResPath turns an editor
// asset path into the name RunExternalBehavior takes.

#include <string>
#include <vector>

namespace VyrGame {

class ExternalBehaviorUrlTreeAttribute {
  public:
    std::vector<std::string> OverrideSetValueDropdown() const { return {}; }
    // Removes every "Assets/Game/Resources/BehaviorTree/" and ".asset".
    static std::string AssetsPathToResPath(std::string assetPath);
};

}  // namespace VyrGame
