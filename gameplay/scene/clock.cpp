/*
 * Keeps one clock time in static fields and stores it as a JSON object in the save data. The
 * getter and the single setters call Load first, which reads the stored time once or picks a
 * random one; every change is saved at once. Load also installs a listener that writes the time
 * back after the save data is deleted. Nothing here advances the time.
 */
#include "gameplay/scene/clock.h"

#include "engine/json/json_writer.h"
#include "engine/log/log.h"
#include "engine/math/random.h"
#include "engine/reflect/type_registry.h"
#include "framework/core/event_center.h"
#include "framework/core/visitor.h"
#include "framework_data/save/save_data_manager.h"
#include "game/event_const.h"

namespace Brinmor4 {

namespace {
// Pads to two digits: 7 gives "07", while 12 and negative values stay as they are.
std::string TwoDigits(int value) {
    std::string text = std::to_string(value);
    if (value >= 0 && text.size() < 2) text.insert(0, 2 - text.size(), '0');
    return text;
}

// The remainder with the sign of the value.
int Remainder(int value, int by) { return value % by; }
}  // namespace

std::string ClockTime::ToString() const { return TwoDigits(Hour) + ":" + TwoDigits(Minute) + ":" + TwoDigits(Second); }

// The next Load reads the save data again; what is stored is not touched.
void Clock::Internal_Reset() {
    _initialized = false;
    _hour = _minute = _second = 0;
}

void Clock::Load() {
    if (_initialized) return;
    auto saves = VyrGame::Visitor::SaveData();
    const std::string text = saves ? saves->GetData(kSaveKey, "") : std::string();
    bool read = false;
    if (!text.empty()) {
        engine::json::ParseResult parsed = engine::json::Parse(text);
        if (parsed && parsed.value.is_object()) {
            // A missing or non-numeric field reads as 0, and the time still counts as read.
            const auto number = [&](const char* name) {
                auto it = parsed.value.find(name);
                return it != parsed.value.end() && it->is_number() ? it->get<int>() : 0;
            };
            _hour = number("Hour");
            _minute = number("Minute");
            _second = number("Second");
            read = true;
        } else {
            engine::Log::Error("Clock: the stored time does not read: " + text);
        }
    }
    // Also set when reading failed, so a bad text is logged once and not at every access.
    _initialized = true;
    Install();
    if (read) return;
    // No stored time could be read: the random one is saved at once, so that later loads find the
    // same time.
    _hour = engine::Random::Range(1, 13);
    _minute = engine::Random::Range(0, 60);
    _second = engine::Random::Range(0, 60);
    Save();
}

void Clock::Save() {
    auto saves = VyrGame::Visitor::SaveData();
    if (!saves) return;
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["Hour"] = _hour;
    j["Minute"] = _minute;
    j["Second"] = _second;
    saves->SetData(kSaveKey, engine::json::Dump(j));
}

ClockTime Clock::CurrentTime() {
    Load();
    return {_hour, _minute, _second};
}

void Clock::SetHour(int value) {
    Load();
    // Keeps a twelve-hour dial: 13 becomes 1, while 12 and 24 leave 0, which is turned into 12.
    _hour = Remainder(value, 12);
    if (_hour == 0) _hour = 12;
    Save();
}

void Clock::SetMinute(int value) {
    Load();
    // Wraps without carrying into the hour: 75 becomes 15.
    _minute = Remainder(value, 60);
    Save();
}

void Clock::SetSecond(int value) {
    Load();
    _second = Remainder(value, 60);
    Save();
}

// Replaces all three fields, so no Load is needed first. The values are stored as given, without
// the single setters' wrapping.
void Clock::SetTime(int hour, int minute, int second) {
    _hour = hour;
    _minute = minute;
    _second = second;
    Save();
}

void Clock::StoreAgain() {
    // Before the first Load the fields hold no real time, so there is nothing worth writing back.
    if (_initialized) Save();
}

void Clock::Install() {
    // One static handle for all calls: removing it before adding keeps a single registration when
    // a reset leads to another Load.
    static const VyrGame::EventHandle<> handler([] { StoreAgain(); });
    VyrGame::Visitor::EventCenter().RemoveListener(std::string(EventConst::SaveDataDeleted), handler);
    VyrGame::Visitor::EventCenter().AddListener(std::string(EventConst::SaveDataDeleted), handler);
}

}  // namespace Brinmor4

ENGINE_REFLECT(Brinmor4::ClockTime, "Brinmor4.ClockTime") {
    t.Field("Hour", &Brinmor4::ClockTime::Hour);
    t.Field("Minute", &Brinmor4::ClockTime::Minute);
    t.Field("Second", &Brinmor4::ClockTime::Second);
}
