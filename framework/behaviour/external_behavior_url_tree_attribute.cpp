#include "framework/behaviour/external_behavior_url_tree_attribute.h"

#include <string_view>

namespace VyrGame {
namespace {

// One pass from left to right: text joined by a removal is not searched again.
void RemoveAll(std::string& s, std::string_view part) {
    std::string out;
    std::size_t from = 0;
    for (auto pos = s.find(part); pos != std::string::npos; pos = s.find(part, from)) {
        out.append(s, from, pos - from);
        from = pos + part.size();
    }
    out.append(s, from, std::string::npos);
    s = std::move(out);
}

}  // namespace

std::string ExternalBehaviorUrlTreeAttribute::AssetsPathToResPath(std::string assetPath) {
    RemoveAll(assetPath, "Assets/Game/Resources/BehaviorTree/");
    RemoveAll(assetPath, ".asset");
    return assetPath;
}

}  // namespace VyrGame
