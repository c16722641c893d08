/*
 * Turns the compliance layer's named values into reads and writes on one shared back end. A call
 * goes from AntiSaveDB, which fixes the key text, the default and the integer form, through the
 * static AntiSaveSystem to the current save file. The base class there completes the key and hands
 * it to the back end's virtual Implement method. Because the back end is static, exchanging it
 * redirects every later call, whoever makes it.
 */
#include "compliance/storage/anti_save_system.h"

#include <charconv>
#include <climits>
#include <cstdint>

#include "engine/json/number_text.h"
#include "engine/platform/preference_store.h"

namespace VyrGame::AntiAddiction {

// "PlaySeconds" becomes "Anti_user2_PlaySeconds" for account "user2" and "Anti_PlaySeconds"
// without one. Values already stored are found by this exact form, so changing it would leave them
// behind.
std::string AntiBaseSaveFile::ExchangeKey(std::string_view key) const {
    std::string out = "Anti_";
    if (!_account.empty()) {
        out += _account;
        out += '_';
    }
    out += key;
    return out;
}

// The public accessors complete the key once, so an Implement method receives the stored form and
// must not add the prefix again.
void AntiBaseSaveFile::SetString(std::string_view key, std::string_view value) { SetStringImplement(ExchangeKey(key), value); }
std::string AntiBaseSaveFile::GetString(std::string_view key, std::string_view defaultValue) {
    return GetStringImplement(ExchangeKey(key), defaultValue);
}
void AntiBaseSaveFile::SetFloat(std::string_view key, float value) { SetFloatImplement(ExchangeKey(key), value); }
float AntiBaseSaveFile::GetFloat(std::string_view key, float defaultValue) {
    return GetFloatImplement(ExchangeKey(key), defaultValue);
}
void AntiBaseSaveFile::SetInt(std::string_view key, int value) { SetIntImplement(ExchangeKey(key), value); }
int AntiBaseSaveFile::GetInt(std::string_view key, int defaultValue) { return GetIntImplement(ExchangeKey(key), defaultValue); }
void AntiBaseSaveFile::Save() { SaveNowImplement(); }

// Looked up on each call, so the shared instance is not touched when the save file is constructed.
// A store passed in is held as a plain pointer and must outlive this object.
engine::PreferenceStore& AntiSaveFileForPrefs::Store() const {
    return store_ != nullptr ? *store_ : engine::PreferenceStore::Instance();
}
void AntiSaveFileForPrefs::SetStringImplement(const std::string& key, std::string_view value) { Store().SetString(key, value); }
std::string AntiSaveFileForPrefs::GetStringImplement(const std::string& key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}
void AntiSaveFileForPrefs::SetFloatImplement(const std::string& key, float value) { Store().SetFloat(key, value); }
float AntiSaveFileForPrefs::GetFloatImplement(const std::string& key, float defaultValue) {
    return Store().GetFloat(key, defaultValue);
}
void AntiSaveFileForPrefs::SetIntImplement(const std::string& key, int value) { Store().SetInt(key, value); }
int AntiSaveFileForPrefs::GetIntImplement(const std::string& key, int defaultValue) { return Store().GetInt(key, defaultValue); }
// Save returns nothing to its caller, so the store's own result is dropped here.
void AntiSaveFileForPrefs::SaveNowImplement() { (void)Store().Save(); }

// Takes the key in its stored form: a direct caller has to pass "Anti_A" for what SetString calls
// "A". An existing value is overwritten, whatever type it was written as.
void AntiDictionarySaveFile::CacheValue(const std::string& key, std::string value) { cacheData[key] = std::move(value); }
void AntiDictionarySaveFile::SetStringImplement(const std::string& key, std::string_view value) {
    CacheValue(key, std::string(value));
}
// The default stands in for an absent key only; a stored empty string comes back empty.
std::string AntiDictionarySaveFile::GetStringImplement(const std::string& key, std::string_view defaultValue) {
    auto it = cacheData.find(key);
    return it == cacheData.end() ? std::string(defaultValue) : it->second;
}
void AntiDictionarySaveFile::SetFloatImplement(const std::string& key, float value) {
    CacheValue(key, engine::json::FloatToText(value));
}
float AntiDictionarySaveFile::GetFloatImplement(const std::string& key, float defaultValue) {
    auto it = cacheData.find(key);
    if (it == cacheData.end()) return defaultValue;
    float value = 0.0f;
    const char* begin = it->second.data();
    const char* end = begin + it->second.size();
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // The whole text must be a number: "7x" stops before the end and reads as 0, as does a value
    // outside the float range. The caller's default is not used once the key exists.
    return (ec == std::errc() && ptr == end) ? value : 0.0f;
}
void AntiDictionarySaveFile::SetIntImplement(const std::string& key, int value) { CacheValue(key, std::to_string(value)); }
int AntiDictionarySaveFile::GetIntImplement(const std::string& key, int defaultValue) {
    auto it = cacheData.find(key);
    if (it == cacheData.end()) return defaultValue;
    int value = 0;
    const char* begin = it->second.data();
    const char* end = begin + it->second.size();
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // Same rule as for floats, so "12.5" reads as 0 and not 12, because parsing stops at the
    // point.
    return (ec == std::errc() && ptr == end) ? value : 0;
}

// Drops this class's share of the old file. A reference taken from SaveFile() before the exchange
// stays valid only while someone else still holds that file.
void AntiSaveSystem::SetCustomSaveFile(std::shared_ptr<AntiBaseSaveFile> file) { _saveFile = std::move(file); }

// Creates the default file on first use, without an account, so a custom file set before any
// access means the default is never built.
AntiBaseSaveFile& AntiSaveSystem::SaveFile() {
    if (!_saveFile) _saveFile = std::make_shared<AntiSaveFileForPrefs>();
    return *_saveFile;
}

}  // namespace VyrGame::AntiAddiction

using VyrGame::AntiAddiction::AntiSaveSystem;

namespace {
// 3000000000 is stored as 2147483647. A plain cast would wrap it to -1294967296, and a negative
// total would pass the payment limits.
int ClampToInt(std::int64_t v) {
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}
}  // namespace

// Empty text means no registration; AntiAddictionSystem::IsRegistered relies on that default.
std::string AntiSaveDB::BirthDay() { return AntiSaveSystem::GetString("BirthDay", ""); }
void AntiSaveDB::SetBirthDay(std::string_view value) { AntiSaveSystem::SetString("BirthDay", value); }
bool AntiSaveDB::IsGuest() { return AntiSaveSystem::GetInt("IsGuest", 0) == 1; }
void AntiSaveDB::SetIsGuest(bool value) { AntiSaveSystem::SetInt("IsGuest", value ? 1 : 0); }
std::string AntiSaveDB::PlayDay() { return AntiSaveSystem::GetString("PlayDay", ""); }
void AntiSaveDB::SetPlayDay(std::string_view value) { AntiSaveSystem::SetString("PlayDay", value); }
int AntiSaveDB::PlaySeconds() { return AntiSaveSystem::GetInt("PlaySeconds", 0); }
void AntiSaveDB::SetPlaySeconds(int value) { AntiSaveSystem::SetInt("PlaySeconds", value); }
int AntiSaveDB::GuestPlaySeconds() { return AntiSaveSystem::GetInt("GuestPlaySeconds", 0); }
void AntiSaveDB::SetGuestPlaySeconds(int value) { AntiSaveSystem::SetInt("GuestPlaySeconds", value); }
// The last payment check's date defaults to 0/0/0, which matches no real date, so the first
// CheckPayDate starts all dated totals afresh.
int AntiSaveDB::PayYear() { return AntiSaveSystem::GetInt("PayYear", 0); }
void AntiSaveDB::SetPayYear(int value) { AntiSaveSystem::SetInt("PayYear", value); }
int AntiSaveDB::PayMonth() { return AntiSaveSystem::GetInt("PayMonth", 0); }
void AntiSaveDB::SetPayMonth(int value) { AntiSaveSystem::SetInt("PayMonth", value); }
int AntiSaveDB::PayDay() { return AntiSaveSystem::GetInt("PayDay", 0); }
void AntiSaveDB::SetPayDay(int value) { AntiSaveSystem::SetInt("PayDay", value); }
// CheckPayDate stores a weekday here, not a week number; it detects a new week from the stored
// year, month and day.
int AntiSaveDB::PayWeek() { return AntiSaveSystem::GetInt("PayWeek", 0); }
void AntiSaveDB::SetPayWeek(int value) { AntiSaveSystem::SetInt("PayWeek", value); }
// Read as an int but returned in 64 bits, so callers can add a payment before the setter clamps
// the sum.
std::int64_t AntiSaveDB::PayAmount_Day() { return AntiSaveSystem::GetInt("PayAmount_Day", 0); }
void AntiSaveDB::SetPayAmount_Day(std::int64_t value) { AntiSaveSystem::SetInt("PayAmount_Day", ClampToInt(value)); }
std::int64_t AntiSaveDB::PayAmount_Week() { return AntiSaveSystem::GetInt("PayAmount_Week", 0); }
void AntiSaveDB::SetPayAmount_Week(std::int64_t value) { AntiSaveSystem::SetInt("PayAmount_Week", ClampToInt(value)); }
std::int64_t AntiSaveDB::PayAmount_Month() { return AntiSaveSystem::GetInt("PayAmount_Month", 0); }
void AntiSaveDB::SetPayAmount_Month(std::int64_t value) { AntiSaveSystem::SetInt("PayAmount_Month", ClampToInt(value)); }
std::int64_t AntiSaveDB::PayAmount_Year() { return AntiSaveSystem::GetInt("PayAmount_Year", 0); }
void AntiSaveDB::SetPayAmount_Year(std::int64_t value) { AntiSaveSystem::SetInt("PayAmount_Year", ClampToInt(value)); }
std::int64_t AntiSaveDB::PayAmount_Permanent() { return AntiSaveSystem::GetInt("PayAmount_Permanent", 0); }
void AntiSaveDB::SetPayAmount_Permanent(std::int64_t value) {
    AntiSaveSystem::SetInt("PayAmount_Permanent", ClampToInt(value));
}
bool AntiSaveDB::HasAgreePrivacy() { return AntiSaveSystem::GetInt("HasAgreePrivacy", 0) == 1; }
void AntiSaveDB::SetHasAgreePrivacy(bool value) { AntiSaveSystem::SetInt("HasAgreePrivacy", value ? 1 : 0); }
void AntiSaveDB::SaveNow() { AntiSaveSystem::Save(); }
void AntiSaveDB::CleanPlayInfo() {
    // An empty day differs from any date, so the next DayCheck treats today as new.
    SetPlayDay("");
    SetPlaySeconds(0);
    SetGuestPlaySeconds(0);
    // A guest without a birthday counts as unregistered from here on.
    SetIsGuest(false);
    SetHasAgreePrivacy(false);
}
