/*
 * Plays a list of canvas groups as one timed sequence and calls its owner back at the end. The
 * routine moves forward on waits and hands its last leg to the camera cover's fade callback. Both
 * owners answer that callback with FinishEnding, which records the mark and changes the flow. The
 * two lookup helpers log a missing part and carry on, so an incomplete template still plays.
 */
#include "game/endings/ending_titles.h"

#include <memory>

#include "engine/log/log.h"
#include "engine/sched/wait.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"
#include "framework/core/visitor.h"
#include "framework/media/camera_fade.h"
#include "framework_data/localization/localization_label.h"
#include "game/endings/ending_clear_mark.h"
#include "game/flow/game_flows.h"

namespace Brinmor4 {

engine::Routine PlayEndingTitles(EndingTitles titles) {
    // No alive callback counts as alive. The reference stays valid across the waits because titles
    // was taken by value and lives in the routine's frame.
    auto alive = [&titles] { return !titles.alive || titles.alive(); };
    for (EndingTitleStep& step : titles.steps) {
        // The fade is waited for by its time rather than by its end, which a
        // routine would see one frame late: the sequence keeps its length.
        if (step.group) engine::TweenAlpha(*step.group, 1.0f, EndingTitles::kFadeInSeconds);
        co_await engine::WaitSeconds(EndingTitles::kFadeInSeconds);
        // The owner may have gone during a wait, so this is asked after each one.
        if (!alive()) co_return;
        co_await engine::WaitSeconds(step.holdSeconds);
        if (!alive()) co_return;
    }
    for (EndingTitleStep& step : titles.steps)
        if (step.group) engine::TweenAlpha(*step.group, 0.0f, EndingTitles::kFadeOutSeconds);
    // The hold runs alongside the 2 s fade-out: a hold of 3 s leaves 1 s with the groups gone
    // before the cover starts.
    co_await engine::WaitSeconds(titles.closingHoldSeconds);
    if (!alive()) co_return;

    std::shared_ptr<VyrGame::CameraFade> cover = VyrGame::Visitor::CameraFade;
    if (!cover) {
        // Nothing to cover the screen with: the ending still ends.
        if (titles.onComplete) titles.onComplete();
        co_return;
    }
    // The completion belongs to this fade: a later fade replaces it.
    cover->FadeIn(EndingTitles::kCoverSeconds, [alive = titles.alive, complete = titles.onComplete] {
        // The lambda copies both callbacks, since the routine's frame may be gone when the fade
        // ends. The owner is checked once more because it can be destroyed during those 2 s.
        if ((!alive || alive()) && complete) complete();
    });
}

// Record's result is ignored, so a mark that was already stored still leads to the menu.
void FinishEnding(const std::string& clearMark) {
    EndingClearMark::Record(clearMark);
    VyrGame::Visitor::Flow()->Change<FlowMenu>();
}

void SetEndingLabelKeys(const VyrGame::ReferenceCollector* collector,
                        const std::vector<std::pair<std::string, std::string>>& labels, std::string_view owner) {
    // A null collector takes the same path as a missing label, giving one error for each pair.
    for (const auto& [name, key] : labels) {
        VyrGame::LocalizationLabel* label =
            collector != nullptr ? collector->Get<VyrGame::LocalizationLabel>(name) : nullptr;
        if (label == nullptr) {
            engine::Log::Error(std::string(owner) + ": no label " + name, std::string(owner));
            continue;
        }
        label->ChangeKey(key);
        label->ChangeLocalization(key);
    }
}

engine::Ref<engine::CanvasGroup> FindEndingGroup(const VyrGame::ReferenceCollector* collector,
                                                 const std::string& key, std::string_view owner) {
    engine::CanvasGroup* group = collector != nullptr ? collector->Get<engine::CanvasGroup>(key) : nullptr;
    if (group == nullptr) engine::Log::Error(std::string(owner) + ": no canvas group " + key, std::string(owner));
    return engine::Ref<engine::CanvasGroup>(group);
}

}  // namespace Brinmor4
