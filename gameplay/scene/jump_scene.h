#pragma once
// JumpScene: a scene exit. A tap while the player has control, the first on
// this object, plays the exit's sound (`audioId` 0 "Normal_Prop_Select",
// 1 "Audio_wood", anything else none) and loads `targetLevel`:
//   None       at once; the new scene's camera starts 0.12 wider than the
//              preferred size;
//   Scale      after the scene camera zooms in to the preferred size - 0.16
//              (the top camera to - 0.26) over 0.5 s;
//   BackScale  the same zooming out, to + 0.16 and + 0.06.
// On arrival the cover fades out over 0.4 s and both cameras return to the
// preferred size over 0.5 s. An exit without a target logs
// "Target Level Is Invalid!" when it is created and ignores taps.

#include <string>

#include "gameplay/scene/clickable.h"

namespace Brinmor4 {

class JumpScene : public Clickable {
  public:
    enum class EScaleType { None = 0, Scale = 1, BackScale = 2 };

    static constexpr float kZoomSeconds = 0.5f;
    static constexpr float kUncoverSeconds = 0.4f;

    std::string targetLevel;
    EScaleType scaleType = EScaleType::None;
    int audioId = 0;

    void ChangeScene();
    bool IsChanging() const { return isChanging; }

    // The arrival in the new scene.
    static void DoComplete();

  protected:
    void OnAwake() override;
    void OnClick() override;

  private:
    bool isChanging = false;
};

}  // namespace Brinmor4
