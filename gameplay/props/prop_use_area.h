#pragma once
// Prop-use areas: invisible targets on the "PropUse" layer where a held prop
// can be used. The prop manager's per-frame check calls TryUseProp on every
// area under the tap while the prop is still held.
//
//   PropUseArea                one prop, one minigame id (feedback, then the
//                              unlock);
//   MultiplePropUseArea        several props, each with its id; the first
//                              entry that accepts the held prop wins (unlock,
//                              then feedback);
//   SequenceUnlockPropUseArea  several props and a list of ids unlocked one
//                              per accepted use, in order.
//
// Each hides itself (its object goes inactive) once everything it can
// unlock is solved: at its first frame and at every "OnMiniGameUnlock".

#include <string>
#include <vector>

#include "framework/core/base_object.h"
#include "framework/core/event_center.h"

namespace Brinmor4 {

class PropUseAreaBase : public VyrGame::BaseObject {
  public:
    virtual void TryUseProp() = 0;
    void Show();
    void Hide();

  protected:
    void OnStart() override;
    void OnDestroyed() override;
    virtual void HideCheck() = 0;
    // The use effect at the world point under the pointer, and the use
    // sound when asked.
    static void PlayUseFeedback(bool playSound);

  private:
    void OnUnlock(const engine::Any&) { HideCheck(); }
    VyrGame::EventHandle<engine::Any> _onUnlock;
    bool _subscribed = false;
};

class PropUseArea : public PropUseAreaBase {
  public:
    std::string requirePropID;
    std::string unlockMiniGame;
    bool hideIfGameUnlocked = true;
    bool playSound = true;

    void TryUseProp() override;

  protected:
    void HideCheck() override;
    virtual void OnUsePropSuccess();
};

struct PropUseInfo {
    std::string requirePropID;
    std::string unlockMiniGame;
};

class MultiplePropUseArea : public PropUseAreaBase {
  public:
    std::vector<PropUseInfo> propInfos;
    bool hideIfGameUnlocked = true;
    bool playSound = true;

    void TryUseProp() override;

  protected:
    void HideCheck() override;
    virtual void OnUsePropSuccess();
};

class SequenceUnlockPropUseArea : public PropUseAreaBase {
  public:
    std::vector<std::string> requirePropID;
    std::vector<std::string> unlockMiniGameSequence;
    bool hideIfGameUnlocked = true;

    void TryUseProp() override;
    // The index of the first id of the sequence not yet solved; -1 when all are.
    int CurrentIndex() const;

  protected:
    void HideCheck() override;
    virtual void OnUsePropSuccess() {}
};

}  // namespace Brinmor4
