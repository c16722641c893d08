#pragma once
// The framework's one entry point to JSON text: plain records, lists,
// arrays, dictionaries and optionals to text and back, through the field
// tables (engine/json/json_records.h).
//
// ToJson writes the exact compact text of engine::json::Dump: members in
// declaration order, dictionary entries in enumeration order with their keys
// as member names, null kept, enumeration values as integers, strings
// escaped minimally (quote, backslash, control characters, U+0085, U+2028,
// U+2029; every other character raw).
//
// FromJson reads text into a target: members missing from the text keep the
// target's defaults, unknown members are skipped; an empty text (or "null")
// gives a null result for class, dictionary, list and optional targets and
// an error for plain values (numbers, booleans, enumerations, vectors).
// Failures are returned, never thrown: text that is not JSON or does not fit
// the target gives a result with its error, after the error was written to
// the engine log through JsonErrorLog as "[Error]" + message.
//
// Every call is independent: nothing is cached or shared between calls.

#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "engine/json/json_records.h"

namespace VyrGame {

// Trace levels of the serializer, in order.
enum class JsonTraceLevel { Off = 0, Error = 1, Warning = 2, Info = 3, Verbose = 4 };

// The trace hook that sends serializer errors to the engine log.
class JsonErrorLog {
  public:
    // Only error-level messages pass.
    JsonTraceLevel LevelFilter() const { return JsonTraceLevel::Error; }
    // Writes "[<level name>]<message>" to the engine log at error level;
    // the exception, when one is given, is not used.
    void Trace(JsonTraceLevel level, std::string_view message, const std::exception* exception = nullptr) const;

    // "Off", "Error", "Warning", "Info", "Verbose".
    static std::string_view LevelName(JsonTraceLevel level);
};

class JsonUtil {
  public:
    JsonUtil() = delete;

    template <class T>
    static std::string ToJson(const T& data) {
        return engine::ToJson(data);
    }

    // The typed read. `value` is empty for a null result.
    template <class T>
    static engine::JsonResult<T> FromJson(std::string_view json) {
        engine::JsonResult<T> result = engine::FromJson<T>(json);
        if (!result.ok) ReportError(result.error);
        return result;
    }

    // A record of a type known at run time (made by its registered factory).
    static engine::JsonResult<std::shared_ptr<void>> FromJson(std::string_view json, const engine::TypeInfo& type);

    // Untyped: the parsed tree of objects, arrays and values (null for empty
    // text).
    static engine::JsonResult<engine::Json> FromJson(std::string_view json);

  private:
    static void ReportError(std::string_view message);
};

}  // namespace VyrGame
