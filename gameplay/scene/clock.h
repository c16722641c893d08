#pragma once
// The in-game clock: a 12-hour time drawn at random (01:00:00 to 12:59:59)
// the first time it is needed in a save, then kept in the main store under
// "MiniGameClockTime" as {"Hour":h,"Minute":m,"Second":s}. Once loaded or
// drawn it stays in memory for the process; when the main store's data is
// deleted (a new game, a reset) the held time is stored again, so the file
// never loses the time the player has seen. A stored text that does not read
// is logged and counts as absent (a new time is drawn).

#include <string>

namespace Brinmor4 {

struct ClockTime {
    int Hour = 0;
    int Minute = 0;
    int Second = 0;

    ClockTime() = default;
    ClockTime(int hour, int minute, int second) : Hour(hour), Minute(minute), Second(second) {}
    // "hh:mm:ss", each number at least two digits.
    std::string ToString() const;
    bool Equals(const ClockTime& other) const { return *this == other; }
    bool operator==(const ClockTime&) const = default;
};

class Clock {
  public:
    static constexpr const char* kSaveKey = "MiniGameClockTime";

    // Loads or draws the time on first use.
    static ClockTime CurrentTime();
    // The held values as they are, without loading.
    static int Hour() { return _hour; }
    static int Minute() { return _minute; }
    static int Second() { return _second; }
    // Load on first use, wrap (hours modulo 12 with 0 as 12, minutes and
    // seconds modulo 60), save.
    static void SetHour(int value);
    static void SetMinute(int value);
    static void SetSecond(int value);
    // Sets the three values as given and saves.
    static void SetTime(int hour, int minute, int second);
    static void SetTime(const ClockTime& time) { SetTime(time.Hour, time.Minute, time.Second); }
    static bool IsInitialized() { return _initialized; }

    // Stores the held time again when it was loaded or drawn (the main
    // store's data was deleted).
    static void StoreAgain();
    // Subscribes StoreAgain to "SaveDataDeleted" on the global event centre
    // (done when the time is first loaded, drawn or set).
    static void Install();
    // Tests: a new process (nothing loaded).
    static void Internal_Reset();

  private:
    static void Load();
    static void Save();
    static inline bool _initialized = false;
    static inline int _hour = 0;
    static inline int _minute = 0;
    static inline int _second = 0;
};

}  // namespace Brinmor4
