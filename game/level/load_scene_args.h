#pragma once
// The argument record of a scene load: the action run once the scene has
// loaded (or none).

#include <functional>
#include <utility>

namespace Brinmor4 {

struct LoadSceneArgs {
    LoadSceneArgs() = default;
    explicit LoadSceneArgs(std::function<void()> onLoadComplete) : onLoadComplete(std::move(onLoadComplete)) {}
    std::function<void()> onLoadComplete;
};

}  // namespace Brinmor4
