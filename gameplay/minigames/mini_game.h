#pragma once
// Puzzle bases.
//
// MiniGame: every puzzle derives it. When created it logs
// "请设置正确的MiniGameID" for an id that is empty or "None" (and still runs);
// before its first frame it runs OnInit; when disabled (its popup hides, or
// the scene goes) OnLeave. The puzzle calls CheckCanUnlock after each change
// of a piece; Unlock asks the switchboard to record its id and, when that is
// new, runs OnUnlock and, with a return level, plays "Audio_gain_thing02" and
// 0.3 s later loads that level, uncovering it over 0.4 s.
//
// SavableMiniGame: keeps the player's partial input under SaveKey in
// "MiniGameInput_Savedata": loaded at OnInit, saved at every OnLeave once it
// was loaded (a puzzle hidden before its first frame keeps what was stored).

#include <string>

#include "framework/core/base_object.h"
#include "framework/core/event_center.h"

namespace Brinmor4 {

class MiniGame : public VyrGame::BaseObject {
  public:
    std::string miniGameID;
    std::string backToLevel;

    // Solved by the pieces' current state.
    virtual bool CanUnlock() = 0;
    void CheckCanUnlock();
    void Unlock();
    // The delayed scene return (called by name 0.3 s after the unlock).
    void ChangeScene();

    // A class-wide event table; nothing in the game posts on it.
    static VyrGame::EventCenter& ClassEvents();

  protected:
    virtual void OnInit() {}
    virtual void OnUnlock() {}
    virtual void OnLeave() {}
    void OnAwake() override;
    void OnStart() override;
    void OnDisabled() override;
};

class SavableMiniGame : public MiniGame {
  public:
    virtual std::string SaveKey() const = 0;
    // Stores the pieces' state once it has been loaded.
    void SaveInput();

  protected:
    // Restores the pieces from the stored text ("" for the defaults).
    virtual void OnLoadSaveData(const std::string& content) = 0;
    // The pieces' state as a compact JSON array text.
    virtual std::string GetSaveContent() = 0;
    void OnInit() override;
    void OnLeave() override;

    bool _initialized = false;
};

}  // namespace Brinmor4
