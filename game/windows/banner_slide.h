#pragma once
// SlideBannerInAndOut: the course of a queued banner (the tip bar, the
// achievement bar): slide in to `showY`, stay, slide back to `hideY`.
//
//   engine::Routine slide = SlideBannerInAndOut(bar, show.y, hide.y, 0.5f, 4.0f);
//   co_await slide;
//
// `bar` is asked for the rectangle before each move, since the window may
// lose its bar meanwhile; with no rectangle the move's time is waited out,
// so the banner's course keeps its length either way.

#include <functional>

#include "engine/sched/routine.h"
#include "engine/ui/rect_transform.h"

namespace Brinmor4 {

engine::Routine SlideBannerInAndOut(std::function<engine::RectTransform*()> bar, float showY, float hideY,
                                    float slideSeconds, float staySeconds);

}  // namespace Brinmor4
