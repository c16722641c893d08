/*
 * Wraps the engine's JSON reader so that each failed read leaves one line in the log. The FromJson
 * overloads return the engine's result unchanged and pass its error text to ReportError, which
 * goes through a JsonErrorLog for the level check and the wording.
 */
#include "framework_data/util/json_util.h"

#include <string>

#include "engine/log/log.h"

namespace VyrGame {

std::string_view JsonErrorLog::LevelName(JsonTraceLevel level) {
    switch (level) {
        case JsonTraceLevel::Off:
            return "Off";
        case JsonTraceLevel::Error:
            return "Error";
        case JsonTraceLevel::Warning:
            return "Warning";
        case JsonTraceLevel::Info:
            return "Info";
        case JsonTraceLevel::Verbose:
            return "Verbose";
    }
    // Reached only by a value outside the enumeration, such as one made by a cast.
    return "Off";
}

void JsonErrorLog::Trace(JsonTraceLevel level, std::string_view message, const std::exception*) const {
    std::string text = "[";
    text += LevelName(level);
    text += "]";
    text += message;
    engine::Log::Error(text);
}

void JsonUtil::ReportError(std::string_view message) {
    // A fresh trace hook per call, as every call stands alone.
    const JsonErrorLog trace;
    // Lower numbers are more severe: Error (1) passes a filter of 1, while Warning (2) would not.
    if (JsonTraceLevel::Error <= trace.LevelFilter()) trace.Trace(JsonTraceLevel::Error, message);
}

engine::JsonResult<std::shared_ptr<void>> JsonUtil::FromJson(std::string_view json, const engine::TypeInfo& type) {
    auto result = engine::FromJson(json, type);
    if (!result.ok) ReportError(result.error);
    return result;
}

engine::JsonResult<engine::Json> JsonUtil::FromJson(std::string_view json) {
    auto result = engine::FromJson(json);
    if (!result.ok) ReportError(result.error);
    return result;
}

}  // namespace VyrGame
