#pragma once
// Empty base record of event payloads.

namespace VyrGame {

struct BaseEventParm {
    virtual ~BaseEventParm() = default;
};

}  // namespace VyrGame
