/*
 * Fades an ending bubble in after layout, killing running tweens first so that none competes for
 * the alpha.
 */
#include "game/endings/ending_dialog_logic.h"

#include "engine/tween/tween_manager.h"
#include "engine/tween/ui_tweens.h"

namespace Brinmor4 {

void EndingDialogLogic::OnLaidOut() {
    if (engine::CanvasGroup* group = Group()) {
        engine::KillTweens(group);
        engine::TweenAlpha(*group, 1.0f, kFadeInSeconds);
    }
}

}  // namespace Brinmor4
