/*
 * Keeps one screen rectangle per holder in a single shared map and tells whether a point lies in
 * at least one of them.
 */
#include "engine/input/screen_shields.h"

#include <algorithm>
#include <map>

namespace engine {
namespace {

std::map<int, Rect>& Areas() {
    static std::map<int, Rect> areas;
    return areas;
}

}  // namespace

// Setting again replaces the holder's former area.
void ScreenShields::Set(int holder, Rect area) { Areas()[holder] = area; }

void ScreenShields::Clear(int holder) { Areas().erase(holder); }

bool ScreenShields::Covers(Vector2 screenPoint) {
    const std::map<int, Rect>& areas = Areas();
    return std::any_of(areas.begin(), areas.end(),
                       [&](const auto& entry) { return entry.second.Contains(screenPoint); });
}

}  // namespace engine
