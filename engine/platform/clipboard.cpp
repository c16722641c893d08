#include "engine/platform/clipboard.h"

namespace engine {

namespace {

struct ClipboardState {
    std::string text;
    Clipboard::Handler handler;
};

ClipboardState& State() {
    static ClipboardState state;
    return state;
}

}  // namespace

void Clipboard::SetText(const std::string& text) {
    State().text = text;
    if (State().handler) State().handler(text);
}

const std::string& Clipboard::GetText() { return State().text; }

void Clipboard::SetHandler(Handler handler) { State().handler = std::move(handler); }

void Clipboard::ResetForTests() { State() = ClipboardState{}; }

}  // namespace engine
