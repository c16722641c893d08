#pragma once
// The list codecs of composite cell values: `normal` separates a value list
// with '#', `subValue` with '$'; `normalSub` has no codec (parsing and
// writing give nothing).

namespace VyrGame {

enum class ParserType : int {
    normal = 0,
    subValue = 1,
    normalSub = 2,
};

}  // namespace VyrGame
