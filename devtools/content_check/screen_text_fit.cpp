/*
 * Lays out the text of each localized label for every key it is to show and turns a text that
 * overflows the label's rect, or still shows a tag name, into a report line. The label's path
 * under the root picks its keys and also opens the report line. Texts come in the language current
 * at the call, so a caller sets a language first and calls once for each.
 */
#include "devtools/content_check/screen_text_fit.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/json/number_text.h"
#include "engine/ui/mesh_text.h"
#include "engine/ui/rect_transform.h"
#include "framework_data/localization/localization_label.h"

namespace Brinmor4 {

namespace {

// Built from the object upwards, each parent's name put in front, stopping before the root:
// titleLabel in TipBar gives "TipBar/titleLabel". Paths in shownKeys must have this form to match.
std::string PathUnder(const engine::SceneObject& root, const engine::SceneObject& object) {
    std::string path = object.name();
    for (const engine::Transform* t = object.transform().parent(); t != nullptr && &t->sceneObject() != &root;
         t = t->parent())
        path = t->sceneObject().name() + "/" + path;
    return path;
}

std::string Number(float value) { return engine::json::FloatToFixedText(value, 1); }

// The tag's name as it stands in the text, also reversed (a right-to-left
// label holds its text reversed for drawing).
bool ShowsTag(const std::string& text, const std::string& tag) {
    std::string reversed(tag.rbegin(), tag.rend());
    for (const std::string& form : {"<" + tag, "</" + tag, reversed + ">", reversed + "/<"})
        if (text.find(form) != std::string::npos) return true;
    return false;
}

}  // namespace

std::vector<std::string> ScreenTextFit::Check(engine::SceneObject& root,
                                              const std::map<std::string, std::vector<std::string>>& shownKeys,
                                              const std::vector<std::string>& richTags) {
    std::vector<std::string> faults;
    for (VyrGame::LocalizationLabel* label : root.GetComponentsInChildren<VyrGame::LocalizationLabel>(true)) {
        auto* mesh = label->GetComponent<engine::MeshText>();
        auto* rect = label->GetComponent<engine::RectTransform>();
        // Without both a text and a rect there is nothing to measure, so the label is passed over
        // with no report.
        if (mesh == nullptr || rect == nullptr) continue;
        const std::string path = PathUnder(root, label->sceneObject());
        std::vector<std::string> keys;
        // Listed keys replace the label's own key, which is then tried only if the list names it.
        // A label with neither gets no check.
        if (auto it = shownKeys.find(path); it != shownKeys.end()) keys = it->second;
        else if (!label->key.empty()) keys.push_back(label->key);
        const std::string ownKey = label->key;
        for (const std::string& key : keys) {
            label->ChangeKey(key);
            label->ChangeLocalization(key);
            // Laid out here rather than on a later frame, because the next key replaces the text.
            const engine::MeshTextInfo& info = mesh->LayoutNow();
            const engine::Rect box = rect->rect();
            const std::string where = path + " key " + key + ": ";
            float height = 0.0f;
            float widest = 0.0f;
            for (const engine::MeshTextLine& line : info.lines) {
                height += line.height;
                widest = std::max(widest, line.width);
            }
            // Half a unit over is still accepted: a box 60 high takes 60.5. Height and width are
            // tested apart, so one key can give both reports.
            if (height > box.height + 0.5f)
                faults.push_back(where + std::to_string(info.lineCount) + " lines of height " + Number(height) +
                                 " do not fit the box's height " + Number(box.height));
            if (widest > box.width + 0.5f)
                faults.push_back(where + "a line " + Number(widest) + " wide does not fit the box's width " +
                                 Number(box.width));
            for (const std::string& tag : richTags)
                if (ShowsTag(mesh->text(), tag)) faults.push_back(where + "shows the tag <" + tag + ">");
        }
        label->ChangeKey(ownKey);
    }
    return faults;
}

}  // namespace Brinmor4
