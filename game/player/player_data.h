#pragma once
// Process-wide facts about the player, never saved: whether the player may
// act ("Ctrl", true until set), whether the login has completed
// ("LoginInit"), whether the anti-addiction checks were started
// ("AddictionWarning"), and the level music last switched to.

#include <string>

#include "framework_data/util/singleton.h"
#include "game/player/black_board.h"

namespace Brinmor4 {

class PlayerData : public VyrGame::Singleton<PlayerData> {
  public:
    static BlackBoard& BBInstance();

    static bool Controlable();
    // Store the flag, then post "GainControl" / "BanControl" on the global
    // event centre.
    static void GainControl();
    static void BanControl();
    static void RegisterPlayerData() { GainControl(); }

    static bool IsInitialized();
    static void SetIsInitialized(bool value);
    static bool IsAddictionWarning();
    static void SetIsAddictionWarning(bool value);

    std::string MainBGM;

    // Forgets every flag and the music (tests: a fresh process).
    static void Internal_Reset();
};

}  // namespace Brinmor4
