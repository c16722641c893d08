#pragma once
// The old man and the bird of the options screen: one UI skeleton with the
// man on track 1 and the bird on track 2. Each tap on the man (once his last
// line has stood for 0.8 s) plays one of four talk animations; at its "talk"
// event the next of his sixteen lines ("31001" to "31016") rises as a bubble
// at `anchor`. After the sixteenth line the count starts over and the mark
// "TalkToTheMan" is stored. A tap on the bird lets it fly off and come back
// 4 s later; it takes the next tap when it is back. Init (each time the
// screen is shown) restarts the man at his first line.

#include <array>
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/skeleton/ui_skeleton.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/base_object.h"
#include "framework/skeleton/base_sk_ctl.h"
#include "framework/skeleton/sk_graphic_ctl.h"

namespace Brinmor4 {

class OptionViewDialog : public VyrGame::BaseObject {
  public:
    static constexpr int kLineCount = 16;
    static constexpr int kManTrack = 1;
    static constexpr int kBirdTrack = 2;
    static constexpr float kTalkMix = 0.8f;
    // How long a line stands before the man takes the next tap.
    static constexpr float kLineGuard = 0.8f;
    static constexpr float kBirdAwaySeconds = 4.0f;
    static constexpr const char* kTalker = "TheOldMan";
    static constexpr const char* kTalkMark = "TalkToTheMan";
    static constexpr const char* kTalkEvent = "talk";
    static constexpr const char* kBirdSound = "L_P4_Bird_Fly";

    engine::Ref<engine::UISkeleton> skAnim;
    engine::Ref<engine::RectTransform> anchor;

    void Init();
    void OnManBtnClick();
    void OnBirdBtnClick();
    void ShowDialogue();
    void Clear();

    int DialogueIndex() const { return diaIndex; }
    bool IsDialogComplete() const { return isDialogComplete; }
    bool IsBirdFlyComplete() const { return isBirdFlyComplete; }
    const std::array<std::string, kLineCount>& DialogueIDs() const { return diaIDs; }
    const std::array<int, kLineCount>& DialogueAnims() const { return diaAnims; }
    VyrGame::SkGraphicCtl* AnimCtl() const { return animCtl.get(); }

  protected:
    void OnDestroyed() override;

  private:
    void EnsureAnimCtl();
    void OnAnimEvent(VyrGame::SkeletonEventData data);
    void RemoveAnimEventListener();
    void StopGuard();

    std::unique_ptr<VyrGame::SkGraphicCtl> animCtl;
    bool isDialogComplete = true;
    bool isBirdFlyComplete = true;
    int diaIndex = 0;
    std::array<std::string, kLineCount> diaIDs{};
    std::array<int, kLineCount> diaAnims{};
    bool _initialized = false;
    VyrGame::BaseSkCtl::SkeletonEventHandle _eventHandle;
    bool _listening = false;
    std::shared_ptr<engine::Tween> _guard;
};

}  // namespace Brinmor4
