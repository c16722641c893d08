#pragma once
// The content root and the rules for resource paths below it.
//
// Resource paths are relative, "/"-separated and extensionless ("View/MenuView",
// "Config/Prop"). A path that could leave the root or that is not in that
// canonical form is refused before any file is touched: absolute paths, ".."
// and "." segments, backslashes, empty segments and NUL bytes.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class ContentPath {
public:
    // The content root in use. Until SetRoot is called this is DefaultRoot().
    static const std::filesystem::path& Root();
    // Sets the root (the --content option). Relative roots are made absolute
    // against the working directory at the time of the call.
    static void SetRoot(const std::filesystem::path& root);
    // "content" next to the running binary when that folder exists, else
    // "content" in the working directory.
    static std::filesystem::path DefaultRoot();

    // True when the path has the canonical form described above. Never logs.
    static bool IsValid(std::string_view path);
    // IsValid, logging "resource path refused: <path>" at error level when not.
    static bool Check(std::string_view path);

    // The file for a resource path with the given extension (".template.json",
    // ".csv", ...) under the root. Refused paths give none (logged); whether
    // the file exists is not checked.
    static std::optional<std::filesystem::path> Resolve(std::string_view path, std::string_view extension);
};

}  // namespace engine
