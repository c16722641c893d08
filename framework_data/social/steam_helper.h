#pragma once
// Placeholder helper for a desktop store's achievement service: an empty
// plain object with a single instance. Nothing uses it.

namespace VyrGame {

class SteamHelper {
  public:
    static SteamHelper& Instance() {
        static SteamHelper instance;
        return instance;
    }
};

}  // namespace VyrGame
