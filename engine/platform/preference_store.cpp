/*
 * Keeps typed values in memory in setting order and mirrors them to one JSON file. Construction
 * loads the file; setters and deletes go through the map and raise dirty_ only on a real change,
 * and Save() turns the map into text and writes it only while dirty_ is set. The type of a value
 * travels as a one-letter tag beside it, so a reload restores the same variant alternative. Input
 * that does not fit the form leads to MoveAside(), which renames the file and marks the entries
 * that were still readable for writing back.
 */
#include "engine/platform/preference_store.h"

#include <cmath>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>

#include "engine/json/json_writer.h"
#include "engine/json/number_text.h"
#include "engine/log/log.h"
#include "engine/platform/data_path.h"

namespace engine {

namespace {

constexpr int kFormatVersion = 1;

// The slot is handed out by reference so that Instance() can fill it and ResetInstanceForTests()
// can empty it again. SaveAtQuit() looks at it without creating a store.
std::unique_ptr<PreferenceStore>& InstanceSlot() {
    static std::unique_ptr<PreferenceStore> store;
    return store;
}

// The match is exact and case-sensitive. Other text gives nullopt, which makes Load() count the
// entry as bad.
std::optional<float> NonFiniteFromText(const std::string& text) {
    if (text == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (text == "Infinity") return std::numeric_limits<float>::infinity();
    if (text == "-Infinity") return -std::numeric_limits<float>::infinity();
    return std::nullopt;
}

}  // namespace

PreferenceStore& PreferenceStore::Instance() {
    auto& slot = InstanceSlot();
    // The data folder is asked for only here, so a store that exists keeps its path even if the
    // folder is changed later.
    if (!slot) slot = std::make_unique<PreferenceStore>(DataPath::Root() / kFileName);
    return *slot;
}

bool PreferenceStore::SaveAtQuit() {
    auto& slot = InstanceSlot();
    // With no store there can be no unsaved change, so quitting does not create one and read the
    // file for nothing.
    if (!slot) return true;
    return slot->Save().ok;
}

void PreferenceStore::ResetInstanceForTests() { InstanceSlot().reset(); }

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) { Load(); }

template <typename T>
const T* PreferenceStore::Find(std::string_view key) const {
    // An absent key and a value of another type both end as nullptr, which is how the getters fall
    // back to the default without converting.
    const Value* v = values_.Get(std::string(key));
    return v ? std::get_if<T>(v) : nullptr;
}

void PreferenceStore::Put(std::string_view key, Value value) {
    const std::string k(key);
    // Variants compare the held type first, so replacing int 1 by float 1.0 counts as a change.
    if (const Value* old = values_.Get(k); old != nullptr && *old == value) {
        // Same type and value (NaN never compares equal, so it is rewritten).
        return;
    }
    values_.Set(k, std::move(value));
    dirty_ = true;
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }
void PreferenceStore::SetFloat(std::string_view key, float value) { Put(key, value); }
void PreferenceStore::SetInt(std::string_view key, int value) { Put(key, value); }

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto* v = Find<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto* v = Find<float>(key);
    return v ? *v : defaultValue;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const auto* v = Find<int>(key);
    return v ? *v : defaultValue;
}

bool PreferenceStore::HasKey(std::string_view key) const { return values_.Contains(std::string(key)); }

void PreferenceStore::DeleteKey(std::string_view key) {
    // Erase tells whether the key was there. Deleting an absent key must not cause a file write.
    if (values_.Erase(std::string(key))) dirty_ = true;
}

void PreferenceStore::DeleteAll() {
    if (values_.Empty()) return;
    values_.Clear();
    dirty_ = true;
}

std::vector<std::string> PreferenceStore::Keys() const { return values_.Keys(); }

std::string PreferenceStore::ToText() const {
    // The ordered JSON type keeps insertion order, so the file lists keys as the map does and
    // Keys() gives the same order after a reload.
    nlohmann::ordered_json entries = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values_) {
        nlohmann::ordered_json entry = nlohmann::ordered_json::object();
        if (const auto* s = std::get_if<std::string>(&value)) {
            entry["s"] = *s;
        } else if (const auto* f = std::get_if<float>(&value)) {
            if (std::isfinite(*f)) {
                entry["f"] = static_cast<double>(*f);
            } else {
                // JSON has no number form for NaN or the infinities. The tag stays "f", and Load()
                // tells the two forms apart by whether the value is a string.
                entry["f"] = json::FloatToText(*f);
            }
        } else {
            entry["i"] = std::get<int>(value);
        }
        entries[key] = std::move(entry);
    }
    nlohmann::ordered_json root = nlohmann::ordered_json::object();
    root["version"] = kFormatVersion;
    root["entries"] = std::move(entries);
    return json::Dump(root);
}

FileWriteResult PreferenceStore::Save() {
    // A clean store returns before it touches the folder, so a store that was never changed
    // creates no file.
    if (!dirty_) return {true, {}};
    FileWriteResult result;
    std::string folderError;
    // A bare file name has an empty parent path, and the current folder stands in for it.
    if (!DataPath::EnsureFolder(file_.parent_path().empty() ? "." : file_.parent_path(), &folderError)) {
        result.error = folderError;
    } else {
        const std::string text = ToText();
        result = WriteFileAtomic(file_, text);
        if (result.ok) Log::Info("Written " + file_.filename().string() + " (" + std::to_string(text.size()) + " bytes)");
    }
    if (!result.ok) {
        Log::Error("Preference store save failed: " + result.error);
        return result;
    }
    // Reached only after a successful write. The failure path returns earlier with dirty_ still
    // set, so the next call tries again.
    dirty_ = false;
    return result;
}

void PreferenceStore::Load() {
    values_.Clear();
    dirty_ = false;
    const FileReadResult read = ReadWholeFile(file_);
    if (!read.ok) {
        // An absent file is the normal first run and gives an empty store without a log entry.
        if (!read.notFound) Log::Error("Preference store cannot read its file: " + read.error);
        return;
    }
    const json::ParseResult parsed = json::Parse(read.data);
    if (!parsed.ok) {
        MoveAside(parsed.error);
        return;
    }
    const auto& root = parsed.value;
    // The order matters: the root must be known to be an object before its members are looked up,
    // and "entries" must exist before it is indexed.
    if (!root.is_object() || !root.contains("entries") || !root["entries"].is_object()) {
        MoveAside("no \"entries\" object");
        return;
    }
    std::string badKeys;
    for (const auto& [key, entry] : root["entries"].items()) {
        bool good = false;
        // Exactly one member is required, so the tag that decides the type is unambiguous.
        if (entry.is_object() && entry.size() == 1) {
            const auto first = entry.begin();
            const std::string& tag = first.key();
            const auto& v = first.value();
            if (tag == "s" && v.is_string()) {
                values_.Set(key, Value(v.get<std::string>()));
                good = true;
            } else if (tag == "i" && v.is_number_integer()) {
                // Read as 64 bits so that the range check sees the full number: 9999999999 is
                // above 2147483647 and is refused instead of being cut down to an int.
                const auto n = v.get<std::int64_t>();
                if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) {
                    values_.Set(key, Value(static_cast<int>(n)));
                    good = true;
                }
            } else if (tag == "f" && v.is_number()) {
                const double d = v.get<double>();
                // Checked as double before narrowing, since converting a value beyond float range
                // is undefined. 1e39 is refused, as the largest float is about 3.4e38.
                if (std::fabs(d) <= std::numeric_limits<float>::max()) {
                    values_.Set(key, Value(static_cast<float>(d)));
                    good = true;
                }
            } else if (tag == "f" && v.is_string()) {
                if (auto f = NonFiniteFromText(v.get<std::string>())) {
                    values_.Set(key, Value(*f));
                    good = true;
                }
            }
        }
        if (!good) {
            if (!badKeys.empty()) badKeys += ", ";
            badKeys += "\"" + key + "\"";
        }
    }
    // Done once after the loop, so one log entry names all bad keys and MoveAside() finds the good
    // entries already in values_ when it sets dirty_.
    if (!badKeys.empty()) MoveAside("unreadable entries " + badKeys);
}

// Called from Load() with whatever has been read so far. With no entries the store stays clean
// after the move; with some, it becomes dirty so that the next save creates a new file from them.
void PreferenceStore::MoveAside(std::string_view reason) {
    // Keep the unreadable file under a new name so a later save cannot
    // destroy what it still holds.
    const std::string base = file_.string() + ".unreadable-" + std::to_string(std::time(nullptr));
    std::string target = base;
    std::error_code ec;
    // The time stamp counts whole seconds, so a second file moved within the same second finds the
    // name taken and gets "-1", then "-2" and so on.
    for (int n = 1; std::filesystem::exists(target, ec) && n < 1000; ++n) target = base + "-" + std::to_string(n);
    std::filesystem::rename(file_, target, ec);
    if (ec) {
        Log::Error("Preference store file " + file_.string() + " is unreadable (" + std::string(reason) +
                   ") and cannot be moved aside: " + ec.message());
        return;
    }
    Log::Error("Preference store file " + file_.string() + " is unreadable (" + std::string(reason) +
               "); kept as " + target);
    // What was read is written back on the next save.
    dirty_ = !values_.Empty();
}

}  // namespace engine
