#pragma once
// The persistent data folder: saves, the preference file and the log live
// here.
//
// Default: $XDG_DATA_HOME/brinmor4 when XDG_DATA_HOME is an absolute path,
// else $HOME/.local/share/brinmor4 (HOME from the environment, else the
// password database). When the process runs under the test runner
// (BRINMOR4_TEST set) and no folder was chosen, the default is a folder of
// its own under the system temporary folder instead, so tests never touch
// the player's data. The command line's --data-dir sets an override.

#include <filesystem>
#include <string>

namespace engine {

class DataPath {
public:
    // The folder in use (the override, else the default). Not created.
    static std::filesystem::path Root();
    // The default folder from the environment, ignoring any override.
    static std::filesystem::path Default();

    static void SetOverride(std::filesystem::path folder);
    static void ClearOverride();

    // Creates the folder (and missing parents) owner-only (0700). True when it
    // exists as a folder afterwards; otherwise `error` gets the reason.
    static bool Ensure(std::string* error = nullptr);
    // Creates `folder` and missing parents, each new one with mode 0700.
    static bool EnsureFolder(const std::filesystem::path& folder, std::string* error = nullptr);
};

}  // namespace engine
