#pragma once
// ScreenTextFit: checks that the localized labels of a screen show their
// texts whole in the current language. For every mesh label with a
// LocalizationLabel under `root` it shows the label's own key (or, for a
// label listed in `shownKeys` by its path under the root, each of the keys
// code shows on it) and reports, one line each:
//   "<path> key K: N lines of height H do not fit the box's height B"
//   "<path> key K: a line W wide does not fit the box's width B"
//   "<path> key K: shows the tag <T>"  (a rich tag left unexpanded)
// `richTags` are the tag names of the rich-tag settings ("hl", "k1101").
// Sizes are the layout's own (the headless metrics every run shares).

#include <map>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

namespace Brinmor4 {

struct ScreenTextFit {
    static std::vector<std::string> Check(engine::SceneObject& root,
                                          const std::map<std::string, std::vector<std::string>>& shownKeys,
                                          const std::vector<std::string>& richTags);
};

}  // namespace Brinmor4
