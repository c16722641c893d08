#pragma once
// A typed key-value store kept in one JSON file (string, float and int
// values).
//
// Reads never fail: a key that is absent, or holds a value of another type,
// gives the caller's default. Changes stay in memory until Save(), which
// writes the whole file atomically (see atomic_file.h); the runner also
// calls SaveAtQuit() when the application ends. A failed write is logged at
// error level, reported to the caller and leaves the store dirty, so the next
// Save() tries again.
//
// File form (members in key order of first setting):
//   {"version":1,"entries":{"name":{"s":"text"},"count":{"i":3},"volume":{"f":0.5}}}
// Non-finite floats are stored as the strings "NaN", "Infinity", "-Infinity".
// A file that cannot be read as this form is moved aside (renamed to
// "<file>.unreadable-<n>") with an error in the log, and the store starts
// empty, so the player's data is never overwritten by a later save.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/json/ordered_map.h"
#include "engine/platform/atomic_file.h"

namespace engine {

class PreferenceStore {
public:
    // The store's file name inside the data folder.
    static constexpr const char* kFileName = "preferences.json";

    // The application's store: the file kFileName in the data folder, read on
    // first use.
    static PreferenceStore& Instance();
    // Saves the application's store if it was ever used and has changes.
    // Returns false when that write failed (already logged).
    static bool SaveAtQuit();
    // Drops the application's store without saving; the next Instance() reads
    // the file again from the data folder in force then.
    static void ResetInstanceForTests();

    // A store on the given file, read at once (absent file: empty store).
    explicit PreferenceStore(std::filesystem::path file);

    const std::filesystem::path& File() const { return file_; }

    void SetString(std::string_view key, std::string_view value);
    void SetFloat(std::string_view key, float value);
    void SetInt(std::string_view key, int value);

    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Keys in the order they were first set.
    std::vector<std::string> Keys() const;

    // Writes the file when there are unsaved changes (nothing to do is
    // success). On failure logs "Preference store save failed: <reason>" at
    // error level and keeps the changes marked unsaved.
    FileWriteResult Save();
    bool IsDirty() const { return dirty_; }

    // The file's text for the current content.
    std::string ToText() const;

private:
    using Value = std::variant<std::string, float, int>;

    void Load();
    void MoveAside(std::string_view reason);
    template <typename T>
    const T* Find(std::string_view key) const;
    void Put(std::string_view key, Value value);

    std::filesystem::path file_;
    OrderedMap<std::string, Value> values_;
    bool dirty_ = false;
};

}  // namespace engine
