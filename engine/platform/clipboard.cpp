/*
 * Holds the text and both optional callbacks in one process-wide state.
 */
#include "engine/platform/clipboard.h"

namespace engine {

namespace {

struct ClipboardState {
    std::string text;
    Clipboard::Handler handler;
    Clipboard::Reader reader;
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

const std::string& Clipboard::GetText() {
    if (State().reader) {
        // Calls a copy, so a reader that replaces or resets itself does not destroy the function
        // while it runs. Text it returns is also kept as the last text.
        const Reader reader = State().reader;
        if (std::optional<std::string> text = reader()) State().text = std::move(*text);
    }
    return State().text;
}

void Clipboard::SetHandler(Handler handler) { State().handler = std::move(handler); }

void Clipboard::SetReader(Reader reader) { State().reader = std::move(reader); }

void Clipboard::ResetForTests() { State() = ClipboardState{}; }

}  // namespace engine
