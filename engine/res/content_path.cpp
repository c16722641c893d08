/*
 * Keeps the process-wide content root and turns checked resource paths into file names below it.
 * Resolve() passes through Check() and IsValid() before it joins anything, so a refused path never
 * becomes a file name.
 */
#include "engine/res/content_path.h"

#include <system_error>

#include "engine/log/log.h"

namespace engine {
namespace {

std::filesystem::path& RootStorage() {
    // Computed at first use; later changes of the working directory do not move it.
    static std::filesystem::path root = ContentPath::DefaultRoot();
    return root;
}

std::filesystem::path ExecutableDir() {
    std::error_code ec;
    // Linux exposes the running binary as this link. On failure the empty result sends
    // DefaultRoot() to the working directory.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return exe.parent_path();
}

}  // namespace

const std::filesystem::path& ContentPath::Root() { return RootStorage(); }

void ContentPath::SetRoot(const std::filesystem::path& root) {
    std::error_code ec;
    auto absolute = std::filesystem::absolute(root, ec);
    RootStorage() = ec ? root : absolute.lexically_normal();
}

std::filesystem::path ContentPath::DefaultRoot() {
    std::error_code ec;
    auto exeDir = ExecutableDir();
    if (!exeDir.empty()) {
        auto beside = exeDir / "content";
        if (std::filesystem::is_directory(beside, ec)) return beside;
    }
    auto cwd = std::filesystem::current_path(ec);
    if (ec) return "content";
    return cwd / "content";
}

bool ContentPath::IsValid(std::string_view path) {
    if (path.empty()) return false;
    if (path.front() == '/') return false;
    for (char c : path) {
        if (c == '\\' || c == '\0') return false;
    }
    size_t start = 0;
    while (true) {
        size_t end = path.find('/', start);
        // The last segment has no slash after it and runs to the end. For "View/" that segment is
        // empty, so the path is refused.
        std::string_view segment = path.substr(start, end == std::string_view::npos ? end : end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}

bool ContentPath::Check(std::string_view path) {
    if (IsValid(path)) return true;
    Log::Error("resource path refused: " + std::string(path));
    return false;
}

std::optional<std::filesystem::path> ContentPath::Resolve(std::string_view path, std::string_view extension) {
    if (!Check(path)) return std::nullopt;
    std::string file(path);
    // Appended as text, so a dot in the name survives: "a/b/c.d" with ".csv" becomes
    // "a/b/c.d.csv".
    file += extension;
    return Root() / file;
}

}  // namespace engine
