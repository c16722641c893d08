/*
 * Chooses the data folder and creates it on request. Root returns the override if one is set and
 * otherwise works out Default afresh, so environment changes count at the next call. Ensure passes
 * Root to EnsureFolder, which makes the missing parts one by one.
 */
#include "engine/platform/data_path.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <vector>

namespace engine {

namespace {

constexpr const char* kFolderName = "brinmor4";

std::optional<std::filesystem::path>& Override() {
    static std::optional<std::filesystem::path> value;
    return value;
}

std::string HomeFolder() {
    // An unset, empty or relative HOME falls through to the password database.
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
    std::vector<char> buf(16384);
    passwd pw{};
    passwd* found = nullptr;
    // The call can return 0 with no entry found, hence the null check. pw_dir points into `buf`,
    // so it is returned as a string copy.
    if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && found->pw_dir[0] == '/') {
        return found->pw_dir;
    }
    return {};
}

}  // namespace

std::filesystem::path DataPath::Default() {
    // An empty value counts as unset. The process id gives test processes running side by side
    // separate folders.
    if (const char* test = std::getenv("BRINMOR4_TEST"); test != nullptr && test[0] != '\0') {
        std::error_code ec;
        std::filesystem::path tmp = std::filesystem::temp_directory_path(ec);
        if (ec) tmp = "/tmp";
        return tmp / ("brinmor4-test-" + std::to_string(::getpid()));
    }
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return std::filesystem::path(xdg) / kFolderName;
    }
    const std::string home = HomeFolder();
    if (!home.empty()) return std::filesystem::path(home) / ".local" / "share" / kFolderName;
    // No home at all: a folder beside the working directory is better than none.
    return std::filesystem::current_path() / (std::string(kFolderName) + "-data");
}

std::filesystem::path DataPath::Root() { return Override() ? *Override() : Default(); }

// An empty path still counts as an override; Ensure then fails with "empty folder path".
void DataPath::SetOverride(std::filesystem::path folder) { Override() = std::move(folder); }
void DataPath::ClearOverride() { Override().reset(); }

bool DataPath::Ensure(std::string* error) { return EnsureFolder(Root(), error); }

bool DataPath::EnsureFolder(const std::filesystem::path& folder, std::string* error) {
    if (folder.empty()) {
        if (error) *error = "empty folder path";
        return false;
    }
    // Walk down from the root, making each missing part owner-only.
    std::filesystem::path current;
    for (const auto& part : folder.lexically_normal()) {
        current /= part;
        if (part.empty() || part == "/") continue;
        if (::mkdir(current.c_str(), 0700) == 0) continue;
        const int err = errno;
        // Whatever exists is accepted here with its mode unchanged, even a file; the next mkdir or
        // the final stat reports that.
        if (err == EEXIST) continue;
        if (error) *error = current.string() + ": cannot create folder: " + std::strerror(err);
        return false;
    }
    struct stat st {};
    // stat follows links, so a link to a folder passes.
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        if (error) *error = folder.string() + ": not a folder";
        return false;
    }
    return true;
}

}  // namespace engine
