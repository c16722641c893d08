/*
 * Writes an hour and a minute as zero-padded text to an optional label, first with zeros on awake
 * and then with the values of each CheckUnlock call.
 */
#include "devtools/samples/example_clock.h"

#include "engine/json/number_text.h"
#include "engine/reflect/type_registry.h"

ENGINE_REFLECT(VyrGame::ExampleClock, "VyrGame.ExampleClock") {
    t.Base<VyrGame::BaseObject>();
    t.Field("label", &VyrGame::ExampleClock::label);
}

namespace VyrGame {

namespace {

std::string TwoDigits(int value) {
    std::string text = engine::json::IntToText(value);
    // Pads but does not cut: 7 becomes "07", 123 stays "123".
    return text.size() < 2 ? "0" + text : text;
}

}  // namespace

void ExampleClock::OnAwake() {
    BaseObject::OnAwake();
    CheckUnlock(0, 0);
}

void ExampleClock::CheckUnlock(int hour, int minutes) {
    if (label) label->SetText(TwoDigits(hour) + ":" + TwoDigits(minutes));
}

}  // namespace VyrGame
