#pragma once
// SkeletonEventData: the record handed to animation-event listeners: the
// event's definition name and values, and the definition's audio path,
// volume and balance.

#include <string>

namespace VyrGame {

struct SkeletonEventData {
    std::string eventName;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    std::string audioPath;
    float audioVolume = 1;
    float audioBalanace = 0;  // so spelled by its readers
};

}  // namespace VyrGame
