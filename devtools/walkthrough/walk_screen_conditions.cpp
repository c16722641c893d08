/*
 * Parses and checks the script conditions about colours, the camera cover, quitting and save
 * files. ParseCondition asks IsScreenCondition about a head word and then hands the same word
 * range to ParseScreenCondition, which fills the Condition. The check functions return the verdict
 * and put what they saw into `found`, on success as well as on failure. For the file check, a
 * snapshot taken earlier is compared with a new one.
 */
#include "devtools/walkthrough/walk_screen_conditions.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/core/scene_object.h"
#include "engine/json/number_text.h"
#include "engine/platform/atomic_file.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/mesh_text.h"
#include "engine/ui/text.h"
#include "framework/core/visitor.h"
#include "framework/media/camera_fade.h"

namespace Brinmor4::walk {

namespace fs = std::filesystem;

namespace {

// The number must use up the whole word, so "0.5x" fails because parsing stops before the end.
// `out` can be written even when the result is false, as with 1.5.
bool ParseChannel(const std::string& word, float& out) {
    const char* end = word.data() + word.size();
    auto [p, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out) && out >= 0.0f && out <= 1.0f;
}

std::string Text(float v) { return engine::json::FloatToFixedText(v, 3); }

}  // namespace

// A head added here also needs its own case in ParseScreenCondition, where the last choice takes
// whatever is left as files-unchanged.
bool IsScreenCondition(const std::string& head) {
    return head == "colour" || head == "covered" || head == "quit" || head == "files-unchanged";
}

std::string ParseScreenCondition(const std::vector<std::string>& w, std::size_t first, std::size_t end,
                                 Condition& out) {
    const std::string& head = w[first];
    // Words after the head: "colour ui:Menu/title = 1 0 0 1" gives 6, with the channels at first +
    // 3 to first + 6.
    const std::size_t n = end - first - 1;
    using K = Condition::Kind;
    if (head == "colour") {
        if (n != 6 || w[first + 2] != "=") return "condition \"colour\" needs SELECTOR = R G B A";
        out.kind = K::Colour;
        for (std::size_t i = 0; i < 4; ++i)
            if (!ParseChannel(w[first + 3 + i], out.colour[i]))
                return "a colour channel is a number from 0 to 1, not \"" + w[first + 3 + i] + "\"";
        return ParseSelector(w[first + 1], out.selector);
    }
    if (n != 0) return "condition \"" + head + "\" takes nothing";
    out.kind = head == "covered" ? K::Covered : head == "quit" ? K::Quit : K::FilesUnchanged;
    return {};
}

FileSnapshot SnapshotSaveFiles(const fs::path& dataDir) {
    FileSnapshot files;
    std::error_code ec;
    // Passing the error code makes a missing folder give an empty snapshot instead of an
    // exception.
    for (const auto& entry : fs::recursive_directory_iterator(dataDir / "savedatas", ec)) {
        if (!entry.is_regular_file(ec)) continue;
        engine::FileReadResult r = engine::ReadWholeFile(entry.path());
        // An unreadable file keeps its entry under a marker text, so it does not look as if it had
        // gone.
        files[fs::relative(entry.path(), dataDir, ec).string()] = r ? r.data : "<unreadable>";
    }
    return files;
}

bool CheckColour(const Condition& c, engine::SceneObject& object, std::string& found) {
    const engine::Graphic* label = object.GetComponent<engine::Text>();
    if (label == nullptr) label = object.GetComponent<engine::MeshText>();
    if (label == nullptr) {
        found = object.name() + " has no label";
        return false;
    }
    const engine::Color& k = label->color();
    const float got[4] = {k.r, k.g, k.b, k.a};
    found = object.name() + " is coloured " + Text(k.r) + " " + Text(k.g) + " " + Text(k.b) + " " + Text(k.a);
    // With 0.5 expected, 0.501 passes and 0.503 fails.
    for (int i = 0; i < 4; ++i)
        if (std::fabs(got[i] - c.colour[i]) > 0.002f) return false;
    return true;
}

bool CheckCovered(std::string& found) {
    auto fade = VyrGame::Visitor::CameraFade;
    const engine::CanvasGroup* group = fade && fade->Asset() ? fade->GetComponent<engine::CanvasGroup>() : nullptr;
    if (group == nullptr) {
        found = "no camera cover";
        return false;
    }
    found = "the cover's alpha is " + Text(group->alpha());
    // The unrounded alpha is compared, so 0.9999 is not yet covered, although `found` gives three
    // decimals.
    return group->alpha() >= 1.0f;
}

bool CheckFilesUnchanged(const FileSnapshot& before, const fs::path& dataDir, std::string& found) {
    const FileSnapshot now = SnapshotSaveFiles(dataDir);
    std::string changed;
    // This pass finds new and changed files, and the one after it finds those that are gone. If a
    // changed, b went and c came, the text reads "a, c (new), b (gone)".
    for (const auto& [name, bytes] : now) {
        auto it = before.find(name);
        if (it == before.end()) changed += (changed.empty() ? "" : ", ") + name + " (new)";
        else if (it->second != bytes) changed += (changed.empty() ? "" : ", ") + name;
    }
    for (const auto& [name, bytes] : before)
        if (!now.count(name)) changed += (changed.empty() ? "" : ", ") + name + " (gone)";
    found = changed.empty() ? "no file changed" : "changed since the checkpoint: " + changed;
    return changed.empty();
}

}  // namespace Brinmor4::walk
