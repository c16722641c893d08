#pragma once
// The engine log: exact-text messages at three levels, sent to every sink.
// Texts are kept byte for byte (no prefix); sinks add level and time if they
// want to. Tests attach a LogCapture (log_capture.h) to assert messages.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

std::string_view ToString(LogLevel level);

struct LogEntry {
    LogLevel level;
    std::string text;
    std::string context;  // name of the object the message is about, or empty
};

class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;
    using SinkId = int;

    static void Info(std::string_view text, std::string_view context = {});
    static void Warning(std::string_view text, std::string_view context = {});
    static void Error(std::string_view text, std::string_view context = {});
    static void Write(LogLevel level, std::string_view text, std::string_view context = {});

    // Hands an entry to the added sinks only, not to stderr or the file: for
    // lines another process of the same run has printed and filed already.
    static void Relay(const LogEntry& entry);

    static SinkId AddSink(Sink sink);
    static void RemoveSink(SinkId id);

    // The stderr sink is on by default; tests and quiet tools may turn it off.
    static void SetStderrEnabled(bool enabled);
    // Adds a sink appending to a file (the data folder's log). Empty path removes it.
    // Only a regular file (or none, which is made) is taken; anything else at
    // the path is refused without blocking, and `error` (when given) says why.
    static bool SetLogFile(const std::string& path, std::string* error = nullptr);
};

}  // namespace engine
