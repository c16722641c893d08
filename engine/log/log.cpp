/*
 * Delivers each log entry to stderr, an optional file and the registered sinks. Write formats one
 * line for stderr and the file but gives sinks the entry itself, while Relay does the sink part
 * alone. The settings live in one Sinks object behind one mutex; both delivery paths copy what
 * they need under the lock and call out after releasing it.
 */
#include "engine/log/log.h"

#include "engine/platform/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <ctime>
#include <map>
#include <mutex>

namespace engine {
namespace {

struct Sinks {
    std::mutex mutex;
    // Ids only rise and the map is sorted by id, so sinks run in the order they were added.
    std::map<Log::SinkId, Log::Sink> sinks;
    Log::SinkId next = 1;
    bool stderrEnabled = true;
    std::FILE* file = nullptr;
};

// Built on first use, so code running during static initialisation can already log.
Sinks& State() {
    static Sinks s;
    return s;
}

std::string Stamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

}  // namespace

std::string_view ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Info(std::string_view text, std::string_view context) { Write(LogLevel::Info, text, context); }
void Log::Warning(std::string_view text, std::string_view context) { Write(LogLevel::Warning, text, context); }
void Log::Error(std::string_view text, std::string_view context) { Write(LogLevel::Error, text, context); }

void Log::Write(LogLevel level, std::string_view text, std::string_view context) {
    LogEntry entry{level, std::string(text), std::string(context)};
    std::vector<Sink> sinks;
    bool toStderr;
    std::FILE* file;
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        // Working from copies lets a sink log, or add and remove sinks, without deadlocking on
        // this non-recursive mutex; such changes count from the next entry.
        for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
        toStderr = s.stderrEnabled;
        file = s.file;
    }
    if (toStderr || file) {
        // An Error "x" with context "Level" becomes "[error] x (Level)"; the file line also gets
        // the time in front.
        std::string line = "[" + std::string(ToString(level)) + "] " + entry.text;
        if (!entry.context.empty()) line += " (" + entry.context + ")";
        if (toStderr) std::fprintf(stderr, "%s\n", line.c_str());
        if (file) {
            std::fprintf(file, "%s %s\n", Stamp().c_str(), line.c_str());
            // Flushed per line, so what was logged still reaches the file if the process dies
            // later.
            std::fflush(file);
        }
    }
    for (auto& sink : sinks) sink(entry);
}

void Log::Relay(const LogEntry& entry) {
    std::vector<Sink> sinks;
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
    }
    for (auto& sink : sinks) sink(entry);
}

Log::SinkId Log::AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    SinkId id = s.next++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(SinkId id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

void Log::SetStderrEnabled(bool enabled) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.stderrEnabled = enabled;
}

bool Log::SetLogFile(const std::string& path, std::string* error) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // The old file is closed before the new path is tried, so after a refusal no file is attached.
    if (s.file) {
        std::fclose(s.file);
        s.file = nullptr;
    }
    if (path.empty()) return true;
    // Takes over closing fd; -1 means nothing is open yet. Callers build the strerror text first,
    // before close can change errno.
    const auto fail = [&](int fd, const std::string& reason) {
        if (fd >= 0) ::close(fd);
        if (error) *error = path + ": " + reason;
        return false;
    };
    // Something other than a regular file is refused before it is opened;
    // O_NONBLOCK and the fstat below cover a swap in between (a FIFO must
    // not stall the start).
    struct stat before {};
    // A failing stat, such as for a path that does not exist yet, falls through to open, which
    // creates the file or reports the reason.
    if (::stat(path.c_str(), &before) == 0 && !S_ISREG(before.st_mode))
        return fail(-1, "not a regular file (" + FileKindName(before.st_mode) + ")");
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
    if (fd < 0) return fail(-1, std::strerror(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0) return fail(fd, std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return fail(fd, "not a regular file (" + FileKindName(st.st_mode) + ")");
    const int flags = ::fcntl(fd, F_GETFL);
    // Non-blocking mode was wanted only for the open, so ordinary writes get it cleared again.
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    // On success the stream owns fd and fclose closes it; on failure fd is still ours, so fail
    // closes it.
    s.file = ::fdopen(fd, "a");
    if (!s.file) return fail(fd, std::strerror(errno));
    return true;
}

}  // namespace engine
