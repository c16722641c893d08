#pragma once
// The bubbles of one talker, newest first. The newest stays put for 2.2 s
// after it arrived; every other bubble (and the newest after that) rises
// 200 units a second, drifts 20 a second away from its arrow's side and
// fades 0.2 alpha a second; one closer than 3 world units above the next
// newer bubble moves three times as fast. A bubble above 1.2 screen heights
// goes back to the pool.

#include <functional>
#include <memory>
#include <vector>

#include "game/dialogue/dialogue_logic.h"

namespace Brinmor4 {

class DialogueGroup {
  public:
    static constexpr float PopOutSpeedY = 200.0f;
    static constexpr float PopOutSpeedX = 20.0f;
    static constexpr float PopOutAlphaSpeed = 0.2f;
    static constexpr float DialogueDisplayTime = 2.2f;

    using Recycle = std::function<void(const std::shared_ptr<DialogueLogic>&)>;
    explicit DialogueGroup(Recycle recycle) : _recycle(std::move(recycle)) {}

    void AddDialogue(const std::shared_ptr<DialogueLogic>& bubble);
    void OnUpdate();
    void ClearDialogues();
    int DialogueCount() const { return static_cast<int>(_dialogues.size()); }
    const std::vector<std::shared_ptr<DialogueLogic>>& Dialogues() const { return _dialogues; }
    float StayTime() const { return _stay; }

  private:
    Recycle _recycle;
    std::vector<std::shared_ptr<DialogueLogic>> _dialogues;
    std::vector<std::shared_ptr<DialogueLogic>> _removing;
    float _stay = 0.0f;
};

}  // namespace Brinmor4
