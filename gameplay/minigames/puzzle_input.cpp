/*
 * Turns a puzzle's saved text into an array and back, and moves that text in and out of
 * MiniGameInputSaveData. Load, Read and the At helpers work in that order when a puzzle resumes;
 * Write and Store are the way back. The helpers check index and type themselves, so callers need
 * not know how long the array is.
 */
#include "gameplay/minigames/puzzle_input.h"

#include <cmath>

#include "engine/json/json_writer.h"
#include "engine/json/number_text.h"
#include "engine/log/log.h"
#include "game/save/game_save_sections.h"

namespace Brinmor4::PuzzleInput {

std::optional<Array> Read(const std::string& text, std::string_view who) {
    // Nothing saved is a normal state, so it returns before the parse and logs no error.
    if (text.empty()) return std::nullopt;
    engine::json::ParseResult parsed = engine::json::Parse(text);
    if (!parsed || !parsed.value.is_array()) {
        engine::Log::Error(std::string(who) + ": the saved input does not read: " + text);
        return std::nullopt;
    }
    return std::move(parsed.value);
}

std::string TextAt(const Array& array, std::size_t i) {
    if (i >= array.size()) return {};
    const Array& v = array[i];
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return {};
    // Numbers and booleans come out as their JSON text, such as 3 as "3" and true as "true".
    return engine::json::Dump(v);
}

std::optional<int> IntAt(const Array& array, std::size_t i) {
    if (i >= array.size()) return std::nullopt;
    const Array& v = array[i];
    if (v.is_number_integer()) return v.get<int>();
    // Fractions are cut toward zero: 2.9 gives 2 and -2.9 gives -2.
    if (v.is_number()) return static_cast<int>(std::trunc(v.get<double>()));
    if (!v.is_string()) return std::nullopt;
    const std::string text = v.get<std::string>();
    if (auto n = engine::json::ParseInt(text)) return n;
    // Infinity and NaN have no int value, so they are turned away before the cast.
    if (auto f = engine::json::ParseFloat(text); f && std::isfinite(*f)) return static_cast<int>(std::trunc(*f));
    return std::nullopt;
}

std::optional<bool> BoolAt(const Array& array, std::size_t i) {
    if (i >= array.size() || !array[i].is_boolean()) return std::nullopt;
    return array[i].get<bool>();
}

std::string NumberText(int value) { return engine::json::FloatToText(static_cast<float>(value)); }

std::string Write(const Array& array) { return engine::json::Dump(array); }

std::string Load(const std::string& key) { return MiniGameInputSaveData::Instance().GetData(key, ""); }

void Store(const std::string& key, const std::string& content) {
    MiniGameInputSaveData::Instance().SetData(key, content);
}

}  // namespace Brinmor4::PuzzleInput
