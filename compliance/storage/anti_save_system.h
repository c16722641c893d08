#pragma once
// The compliance layer's own key-value store: registration result, the day's
// play time, payment totals of minors and the privacy consent. A static front
// (AntiSaveSystem) over one exchangeable back end. Keys are stored as
// "Anti_" + key, or "Anti_" + account + "_" + key for a named account.
//
// The default back end is the application's preference store (owner-only
// file, written atomically when asked to save); AntiDictionarySaveFile keeps
// values in memory only. The store knows nothing of the rules.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class PreferenceStore;
}

namespace VyrGame::AntiAddiction {

class AntiBaseSaveFile {
  public:
    explicit AntiBaseSaveFile(std::string account = {}) : _account(std::move(account)) {}
    virtual ~AntiBaseSaveFile() = default;

    void SetString(std::string_view key, std::string_view value);
    std::string GetString(std::string_view key, std::string_view defaultValue);
    void SetFloat(std::string_view key, float value);
    float GetFloat(std::string_view key, float defaultValue);
    void SetInt(std::string_view key, int value);
    int GetInt(std::string_view key, int defaultValue);
    void Save();

    const std::string& account() const { return _account; }
    // The key as the back end stores it.
    std::string ExchangeKey(std::string_view key) const;

  protected:
    virtual void SetStringImplement(const std::string& key, std::string_view value) = 0;
    virtual std::string GetStringImplement(const std::string& key, std::string_view defaultValue) = 0;
    virtual void SetFloatImplement(const std::string& key, float value) = 0;
    virtual float GetFloatImplement(const std::string& key, float defaultValue) = 0;
    virtual void SetIntImplement(const std::string& key, int value) = 0;
    virtual int GetIntImplement(const std::string& key, int defaultValue) = 0;
    virtual void SaveNowImplement() = 0;

  private:
    std::string _account;
};

// Over the application's preference store (engine::PreferenceStore::Instance()
// unless a store is given, for tests).
class AntiSaveFileForPrefs : public AntiBaseSaveFile {
  public:
    explicit AntiSaveFileForPrefs(std::string account = {}, engine::PreferenceStore* store = nullptr)
        : AntiBaseSaveFile(std::move(account)), store_(store) {}

  protected:
    void SetStringImplement(const std::string& key, std::string_view value) override;
    std::string GetStringImplement(const std::string& key, std::string_view defaultValue) override;
    void SetFloatImplement(const std::string& key, float value) override;
    float GetFloatImplement(const std::string& key, float defaultValue) override;
    void SetIntImplement(const std::string& key, int value) override;
    int GetIntImplement(const std::string& key, int defaultValue) override;
    void SaveNowImplement() override;

  private:
    engine::PreferenceStore& Store() const;
    engine::PreferenceStore* store_;
};

// Values in memory, as text; numbers as their decimal text. A present value
// that does not read as a number reads as 0.
class AntiDictionarySaveFile : public AntiBaseSaveFile {
  public:
    AntiDictionarySaveFile() = default;
    void CacheValue(const std::string& key, std::string value);
    bool HasData(const std::string& key) const { return cacheData.count(key) != 0; }

  protected:
    void SetStringImplement(const std::string& key, std::string_view value) override;
    std::string GetStringImplement(const std::string& key, std::string_view defaultValue) override;
    void SetFloatImplement(const std::string& key, float value) override;
    float GetFloatImplement(const std::string& key, float defaultValue) override;
    void SetIntImplement(const std::string& key, int value) override;
    int GetIntImplement(const std::string& key, int defaultValue) override;
    void SaveNowImplement() override {}

  private:
    std::map<std::string, std::string> cacheData;
};

class AntiSaveSystem {
  public:
    // Null makes the next access create the default preference-store file.
    static void SetCustomSaveFile(std::shared_ptr<AntiBaseSaveFile> file);
    static void SetString(std::string_view key, std::string_view value) { SaveFile().SetString(key, value); }
    static std::string GetString(std::string_view key, std::string_view defaultValue) {
        return SaveFile().GetString(key, defaultValue);
    }
    static void SetFloat(std::string_view key, float value) { SaveFile().SetFloat(key, value); }
    static float GetFloat(std::string_view key, float defaultValue) { return SaveFile().GetFloat(key, defaultValue); }
    static void SetInt(std::string_view key, int value) { SaveFile().SetInt(key, value); }
    static int GetInt(std::string_view key, int defaultValue) { return SaveFile().GetInt(key, defaultValue); }
    static void Save() { SaveFile().Save(); }
    static AntiBaseSaveFile& SaveFile();

  private:
    static inline std::shared_ptr<AntiBaseSaveFile> _saveFile;
};

}  // namespace VyrGame::AntiAddiction

// The key schema. Booleans are the integers 1 and 0 and read true only for
// exactly 1. Setters never save. Amounts are in fen.
class AntiSaveDB {
  public:
    static std::string BirthDay();
    static void SetBirthDay(std::string_view value);
    static bool IsGuest();
    static void SetIsGuest(bool value);
    static std::string PlayDay();
    static void SetPlayDay(std::string_view value);
    static int PlaySeconds();
    static void SetPlaySeconds(int value);
    static int GuestPlaySeconds();
    static void SetGuestPlaySeconds(int value);
    static int PayYear();
    static void SetPayYear(int value);
    static int PayMonth();
    static void SetPayMonth(int value);
    static int PayDay();
    static void SetPayDay(int value);
    static int PayWeek();
    static void SetPayWeek(int value);
    // Totals are kept in 64 bits by the system; the store holds them clamped
    // to its integer range.
    static std::int64_t PayAmount_Day();
    static void SetPayAmount_Day(std::int64_t value);
    static std::int64_t PayAmount_Week();
    static void SetPayAmount_Week(std::int64_t value);
    static std::int64_t PayAmount_Month();
    static void SetPayAmount_Month(std::int64_t value);
    static std::int64_t PayAmount_Year();
    static void SetPayAmount_Year(std::int64_t value);
    static std::int64_t PayAmount_Permanent();
    static void SetPayAmount_Permanent(std::int64_t value);
    static bool HasAgreePrivacy();
    static void SetHasAgreePrivacy(bool value);

    static void SaveNow();
    // Play day, play seconds, guest seconds, guest flag and consent cleared;
    // registration and payments untouched. Does not save.
    static void CleanPlayInfo();
};
