#pragma once
// Placeholder for a desktop store's achievement service: a scene component
// on an object named "SteamManager", made on first use, that only keeps the
// application id it was given. It never initialises anything (Initialized
// stays false); nothing in the game uses it.

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace VyrGame {

class SteamManager : public engine::Component {
  public:
    // The instance's initialised flag: always false.
    static bool Initialized();
    // Stores the id on the instance; nothing else.
    static void Init(unsigned appid);

    // The instance, made on an object "SteamManager" in the current world;
    // null when there is no world.
    static SteamManager* Instance();
    unsigned AppId() const { return m_appid; }

  private:
    static inline engine::Ref<SteamManager> s_instance;
    // Kept for parity with the service it stands for; never read.
    static inline bool s_EverInialized = false;

    bool m_bInitialized = false;
    unsigned m_appid = 0;
};

}  // namespace VyrGame
