#pragma once
// AudioExtra::CombineId: the order-free key of a set of names: a sorted copy
// (byte order of the UTF-8 text, which sorts like UTF-16 code units for the
// names the tables use: upper case before lower case) joined with "_".
// None and an empty list give "".

#include <string>
#include <vector>

namespace VyrGame {

class AudioExtra {
  public:
    static std::string CombineId(const std::vector<std::string>* names);
    static std::string CombineId(const std::vector<std::string>& names) { return CombineId(&names); }
};

}  // namespace VyrGame
