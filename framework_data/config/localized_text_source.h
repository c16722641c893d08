#pragma once
// Where the tables' editor captions and the text dropdown of ConfigUtil get
// localized texts: the localization module installs its primary table's
// lookups here at start-up. Until it does, every key has no text (empty) and
// the text dropdown is empty. Main thread only.

#include <functional>
#include <string>
#include <string_view>

#include "framework_data/config/value_dropdown.h"

namespace VyrGame {

class LocalizedTextSource {
  public:
    // The text of a key; empty text for an unknown key.
    using TextLookup = std::function<std::string(std::string_view key)>;
    using TextDropdown = std::function<ValueDropdownList()>;

    // Empty functions remove the lookups.
    static void SetTextLookup(TextLookup lookup);
    static void SetTextDropdown(TextDropdown dropdown);

    static std::string GetText(std::string_view key);
    static ValueDropdownList GetTextDropdown();
};

}  // namespace VyrGame
