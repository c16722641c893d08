#pragma once
// Entries of the editor's selection lists: the value stored when an entry is
// chosen, and the caption shown for it.

#include <string>

namespace VyrGame {

struct PopUpDataCollection {
    std::string stringValue;
    std::string guiLabel;

    bool operator==(const PopUpDataCollection&) const = default;
};

}  // namespace VyrGame
