#pragma once
// The names that become parts of save file names: slot names and user ids.
//
// Outside text must never become a path, so a non-empty slot name or user
// id must match [A-Za-z0-9_-]{1,64}; an empty one means no slot or no user.

#include <string>
#include <string_view>

namespace VyrGame {

class SaveName {
  public:
    SaveName() = delete;

    static constexpr std::size_t kMaxLength = 64;

    // True for "" and for names matching [A-Za-z0-9_-]{1,64}.
    static bool IsSafe(std::string_view name);
    // "" when safe, else the reason, naming what the text is for
    // ("slot name", "user id").
    static std::string Check(std::string_view name, std::string_view what);
};

}  // namespace VyrGame
