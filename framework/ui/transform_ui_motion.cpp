/*
 * Stops a transform motion, leaving the tweens alone when the content or its asset is gone.
 */
#include "framework/ui/transform_ui_motion.h"

#include "engine/tween/tween_manager.h"

namespace VyrGame {

void TransformUIMotion::OnStopHandle() {
    std::shared_ptr<VyrComponent> content = Content();
    if (content && content->Asset()) engine::KillTweens(&content->transform());
}

}  // namespace VyrGame
