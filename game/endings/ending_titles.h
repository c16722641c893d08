#pragma once
// What the two ending sequences share: label keys and canvas groups looked up
// by collector key, and the titles routine.
//
// The titles routine (scaled time, on the persistent driver): each step's
// group fades to alpha 1 over 1.2 s and the routine waits those 1.2 s, then
// the step's hold time passes; then every group fades to 0 over 2 s while the closing hold
// passes; then the camera cover fades in over 2 s and, once it is opaque,
// the completion runs. A step whose group is missing keeps its time, so the
// sequence lasts as long as with the group. The routine ends early, without
// completion, once `alive` reads false (the owner was destroyed).
//
// FinishEnding(mark): stores the round's clear mark as a minigame unlock
// (EndingClearMark) and changes to the menu flow.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "engine/sched/routine.h"
#include "engine/ui/canvas_group.h"
#include "framework/ui/reference_collector.h"

namespace Brinmor4 {

struct EndingTitleStep {
    engine::Ref<engine::CanvasGroup> group;
    float holdSeconds = 0.0f;
};

struct EndingTitles {
    static constexpr float kFadeInSeconds = 1.2f;
    static constexpr float kFadeOutSeconds = 2.0f;
    static constexpr float kCoverSeconds = 2.0f;

    std::vector<EndingTitleStep> steps;
    // Time from the start of the fade-out to the start of the cover.
    float closingHoldSeconds = 0.0f;
    std::function<bool()> alive;
    std::function<void()> onComplete;
};

engine::Routine PlayEndingTitles(EndingTitles titles);

void FinishEnding(const std::string& clearMark);

// A label key for each (collector key, text key) pair; a missing label is
// logged as "<owner>: no label <key>" and skipped.
void SetEndingLabelKeys(const VyrGame::ReferenceCollector* collector,
                        const std::vector<std::pair<std::string, std::string>>& labels, std::string_view owner);

// The canvas group under `key`; a missing one is logged as
// "<owner>: no canvas group <key>" and gives null.
engine::Ref<engine::CanvasGroup> FindEndingGroup(const VyrGame::ReferenceCollector* collector,
                                                 const std::string& key, std::string_view owner);

}  // namespace Brinmor4
