#pragma once
// Items of an editor value dropdown: the text shown and the value text
// stored when the item is chosen. The editor panel that draws them is editor
// code; at run time these are plain lists.

#include <string>
#include <vector>

namespace VyrGame {

struct ValueDropdownItem {
    std::string text;
    std::string value;

    bool operator==(const ValueDropdownItem&) const = default;
};

using ValueDropdownList = std::vector<ValueDropdownItem>;

}  // namespace VyrGame
