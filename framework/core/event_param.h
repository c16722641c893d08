#pragma once
// The payload record of the publishing services' tracking request: a channel
// and a project name, both empty when made.

#include <string>

#include "framework/core/base_event_parm.h"

namespace VyrGame {

struct EventParam : BaseEventParm {
    std::string channelName;
    std::string projectName;
};

}  // namespace VyrGame
