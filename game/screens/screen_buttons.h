#pragma once
// Hooks a click handler to a button named in a screen template's reference
// collector; shared by the game's view and window bases.

#include <functional>
#include <string>
#include <string_view>

#include "engine/ui/button.h"
#include "framework/ui/reference_collector.h"

namespace Brinmor4 {

// The button stored under `btnName` in `collector`, with `onClick` added to
// its click list; null, with the error "界面<screenName> 找不到按钮
// <btnName>", when the collector is missing or holds no button by that name.
engine::Button* AddScreenClickListener(std::string_view screenName,
                                       const VyrGame::ReferenceCollector* collector,
                                       const std::string& btnName, std::function<void()> onClick);

}  // namespace Brinmor4
