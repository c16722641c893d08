/*
 * Maps key names to engine key codes and queues a press through the input injector.
 */
#include "devtools/walkthrough/walk_keys.h"

#include <optional>

#include "engine/input/input.h"
#include "engine/input/input_injector.h"

namespace Brinmor4::walk {

namespace {

// The one list of accepted names; a new key also needs adding to the error text in
// ParseKeyCommand.
std::optional<engine::KeyCode> KeyOf(const std::string& name) {
    if (name == "left") return engine::KeyCode::LeftArrow;
    if (name == "right") return engine::KeyCode::RightArrow;
    if (name == "up") return engine::KeyCode::UpArrow;
    if (name == "down") return engine::KeyCode::DownArrow;
    if (name == "space") return engine::KeyCode::Space;
    if (name == "return") return engine::KeyCode::Return;
    return std::nullopt;
}

}  // namespace

bool IsKeyCommand(const std::string& head) { return head == "key"; }

std::string ParseKeyCommand(const std::vector<std::string>& words) {
    // The count is tested first, so words[1] is read only when it exists.
    if (words.size() != 2 || !KeyOf(words[1])) return "\"key\" needs left, right, up, down, space or return";
    return {};
}

std::string RunKeyCommand(const std::vector<std::string>& words) {
    // Checking again here guarantees that KeyOf has a value to dereference below.
    const std::string error = ParseKeyCommand(words);
    if (!error.empty()) return error;
    engine::InputInjector::Key(*KeyOf(words[1]));
    return {};
}

}  // namespace Brinmor4::walk
