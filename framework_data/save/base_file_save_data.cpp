/*
 * Keeps a store's entries in memory as a string dictionary and converts it to and from JSON text;
 * no file is opened here. With the cipher on, keys and values are enciphered before they enter the
 * dictionary, so lookups compare ciphertext and the JSON carries ciphertext too. Key writes and
 * deletes end in AutoSave, which marks the store dirty for the base class to save. Loads arrive as
 * text, length-prefixed bytes or a parsed dictionary, go through LoadDataSuccess, and
 * OnDataLoadedHandle puts the result into the dictionary.
 */
#include "framework_data/save/base_file_save_data.h"

#include <cstring>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/json/json_writer.h"
#include "engine/json/number_text.h"
#include "engine/log/log.h"
#include "framework_data/save/des_helper.h"
#include "framework_data/util/json_util.h"

namespace VyrGame {

BaseFileSaveData::BaseFileSaveData(std::string userId, std::shared_ptr<BaseSaveSetting> setting)
    : BaseAutoSaveData(std::move(userId), std::move(setting)) {}

EncryptType BaseFileSaveData::CurrentEncryptType() const { return Setting().encryptType; }

// Empty text means the settings can be used. DES takes an 8-byte key and CBC an IV of one 8-byte
// block, so a 7-byte key gives the message; with EncryptType::None the sizes are not looked at.
std::string BaseFileSaveData::CipherProblem() const {
    if (CurrentEncryptType() == EncryptType::None) return {};
    if (Setting().encryptKey.size() != 8 || Setting().encryptIV.size() != 8) {
        return "the store's cipher is on but its settings hold no 8-byte DES key and IV";
    }
    return {};
}

// Key and IV come from the settings on each call, so equal text gives equal ciphertext. GetData,
// HasData and DeleteData depend on this to find an entry by its enciphered key; a random IV would
// make stored keys impossible to find.
std::optional<std::string> BaseFileSaveData::ResolveEncrypt(std::string_view text) const {
    if (CurrentEncryptType() == EncryptType::None) return std::string(text);
    std::string error;
    auto cipher = DesHelper::Encrypt(text, Setting().encryptKey, Setting().encryptIV, DesHelper::Mode::CBC,
                                     DesHelper::Padding::PKCS7, &error);
    if (!cipher) engine::Log::Error("Save store cipher failed: " + error);
    return cipher;
}

std::optional<std::string> BaseFileSaveData::ResolveDecrypt(std::string_view text) const {
    if (CurrentEncryptType() == EncryptType::None) return std::string(text);
    std::string error;
    auto plain = DesHelper::Decrypt(text, Setting().encryptKey, Setting().encryptIV, DesHelper::Mode::CBC,
                                    DesHelper::Padding::PKCS7, &error);
    if (!plain) engine::Log::Error("Save store cipher failed: " + error);
    return plain;
}

// Tries the entries in turn and stops at the first failure. A null value has no text to decipher,
// so only its key is tried.
std::string BaseFileSaveData::CheckDecipherable(const StoreData& data) const {
    if (CurrentEncryptType() == EncryptType::None) return {};
    if (std::string problem = CipherProblem(); !problem.empty()) return problem;
    for (const auto& [key, value] : data) {
        std::string error;
        if (!DesHelper::Decrypt(key, Setting().encryptKey, Setting().encryptIV, DesHelper::Mode::CBC,
                                DesHelper::Padding::PKCS7, &error) ||
            (value.Text() && !DesHelper::Decrypt(*value.Text(), Setting().encryptKey, Setting().encryptIV,
                                                 DesHelper::Mode::CBC, DesHelper::Padding::PKCS7, &error))) {
            return "an entry cannot be deciphered (" + error + ")";
        }
    }
    return {};
}

void BaseFileSaveData::SetData(const std::string& key, std::string_view value) {
    if (std::string problem = CipherProblem(); !problem.empty()) {
        engine::Log::Error("Save store: " + key + " not stored: " + problem);
        return;
    }
    // Both texts are enciphered before the dictionary is touched, so a failure leaves the old
    // entry and the dirty mark as they were.
    auto k = ResolveEncrypt(key);
    auto v = ResolveEncrypt(value);
    if (!k || !v) {
        engine::Log::Error("Save store: " + key + " not stored: the cipher failed");
        return;
    }
    cacheData.Set(*k, std::optional<std::string>(std::move(*v)));
    AutoSave();
}

void BaseFileSaveData::SetData(const std::string& key, float value) {
    // The temporary text lives until the end of this full expression, so the view stays valid
    // throughout the call.
    SetData(key, std::string_view(engine::json::FloatToText(value)));
}

void BaseFileSaveData::SetData(const std::string& key, int value) {
    SetData(key, std::string_view(engine::json::IntToText(value)));
}

// The default is returned when the cipher settings are unusable, the key is missing, or the key or
// value fails in the cipher.
std::string BaseFileSaveData::GetData(const std::string& key, std::string_view defaultValue) {
    if (!CipherProblem().empty()) return std::string(defaultValue);
    auto k = ResolveEncrypt(key);
    if (!k) return std::string(defaultValue);
    const StoreValue* value = cacheData.Get(*k);
    if (value == nullptr) return std::string(defaultValue);
    // A null value is present and has no text.
    if (!value->Text()) return std::string();
    auto plain = ResolveDecrypt(*value->Text());
    if (!plain) return std::string(defaultValue);
    return std::move(*plain);
}

// The default applies only when HasData is false. A present entry whose text does not parse gives
// 0: with "abc" stored, a default of 5 still returns 0. HasData is asked first because the string
// overload's empty result cannot tell a missing key from an empty value.
float BaseFileSaveData::GetData(const std::string& key, float defaultValue) {
    if (!HasData(key)) return defaultValue;
    return engine::json::ParseFloat(GetData(key, std::string_view())).value_or(0.0f);
}

int BaseFileSaveData::GetData(const std::string& key, int defaultValue) {
    if (!HasData(key)) return defaultValue;
    return engine::json::ParseInt(GetData(key, std::string_view())).value_or(0);
}

bool BaseFileSaveData::HasData(const std::string& key) {
    if (!CipherProblem().empty()) return false;
    auto k = ResolveEncrypt(key);
    return k && cacheData.Contains(*k);
}

void BaseFileSaveData::DeleteData(const std::string& key) {
    if (!CipherProblem().empty()) return;
    auto k = ResolveEncrypt(key);
    // An absent key returns before AutoSave, so deleting it neither marks the store dirty nor
    // causes a write.
    if (!k || !cacheData.Erase(*k)) return;
    AutoSave();
}

// Needs no cipher check, as no key is looked up. Clearing or replacing the whole dictionary is
// paired with fileText_.Forget() here, in SetJsonData and in OnDataLoadedHandle; single-key
// changes go through Set and Erase without it.
void BaseFileSaveData::DeleteAllData() {
    cacheData.Clear();
    fileText_.Forget();
    AutoSave();
}

void BaseFileSaveData::OnDataLoadedHandle(std::string_view data, const std::string&) {
    // The LoadSaveData overload that takes a dictionary fills parsedData_, which spares a second
    // parse; the text is then ignored.
    if (parsedData_) {
        cacheData = std::move(*parsedData_);
        fileText_.Forget();
        parsedData_.reset();
        return;
    }
    SetJsonData(data);
}

namespace {

// Reads a store text straight into the dictionary, in one pass: a JSON tree
// would cost a search per member while it is built (its objects keep their
// order in a vector), which grows with the square of the number of keys.
class StoreTextReader : public nlohmann::json_sax<nlohmann::json> {
  public:
    // Entries read so far. After a failed parse they are incomplete, and ParseStoreText drops
    // them.
    BaseFileSaveData::StoreData data;
    std::string problem;  // set when the text is JSON but not a store text

    bool null() override { return Value(std::nullopt); }
    bool boolean(bool) override { return Wrong(); }
    bool number_integer(number_integer_t) override { return Wrong(); }
    bool number_unsigned(number_unsigned_t) override { return Wrong(); }
    bool number_float(number_float_t, const string_t&) override { return Wrong(); }
    bool string(string_t& value) override { return Value(std::optional<std::string>(std::move(value))); }
    bool binary(binary_t&) override { return Wrong(); }
    bool start_object(std::size_t) override {
        // Only the outermost object is accepted. For {"a":{"b":"c"}} the first call raises depth_
        // from 0 to 1 and goes on; the second finds 1 and stops the parse with a problem that
        // names "a".
        if (depth_++ == 0) return true;
        return Wrong();
    }
    bool key(string_t& key) override {
        key_ = std::move(key);
        return true;
    }
    bool end_object() override {
        --depth_;
        return true;
    }
    bool start_array(std::size_t) override {
        // depth_ counts objects only, so 0 here means the array is the top-level value.
        if (depth_ == 0) {
            problem = "not a JSON object";
            return false;
        }
        return Wrong();
    }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& ex) override {
        parseError_ = ex.what();
        return false;
    }

    const std::string& ParseError() const { return parseError_; }

  private:
    bool Value(std::optional<std::string> value) {
        if (depth_ == 0) {
            problem = "not a JSON object";
            return false;
        }
        data.Set(key_, std::move(value));
        return true;
    }
    // Returning false makes the parser stop at once, so the first unsuitable value decides the
    // message.
    bool Wrong() {
        if (depth_ == 0) {
            problem = "not a JSON object";
        } else {
            problem = "the value of \"" + engine::json::EscapeString(key_) + "\" is not a string";
        }
        return false;
    }

    int depth_ = 0;
    // The latest member name, kept because its value arrives in a separate callback.
    std::string key_;
    std::string parseError_;
};

}  // namespace

std::optional<BaseFileSaveData::StoreData> BaseFileSaveData::ParseStoreText(std::string_view text,
                                                                           std::string* error) {
    StoreTextReader reader;
    const bool ok = nlohmann::json::sax_parse(text.begin(), text.end(), &reader);
    if (ok) return std::move(reader.data);
    // A refused value sets problem, a syntax error sets only parseError_. So {"a":1} reports that
    // the value of "a" is not a string, while a text cut off after {"a": reports "not JSON".
    if (error) *error = reader.problem.empty() ? "not JSON: " + reader.ParseError() : reader.problem;
    return std::nullopt;
}

void BaseFileSaveData::SetJsonData(std::string_view json) {
    // Empty text, and the text of a null dictionary, give an empty store.
    if (json.empty() || json == "null") {
        cacheData.Clear();
        fileText_.Forget();
        return;
    }
    std::string error;
    auto data = ParseStoreText(json, &error);
    if (!data) {
        // Written as the serializer's error; the dictionary stays as it was.
        JsonErrorLog().Trace(JsonTraceLevel::Error, error);
        return;
    }
    cacheData = std::move(*data);
    fileText_.Forget();
}

std::string BaseFileSaveData::JsonData() const {
    engine::json::TextBuffer out;
    WriteJsonData(out);
    return out.ToString();
}

// The same text JsonUtil::ToJson gives for the dictionary, written straight
// from it: building a JSON tree first costs a search per member (quadratic
// in the number of keys). A buffer kept from an earlier call rarely grows.
void BaseFileSaveData::WriteJsonData(engine::json::TextBuffer& out) const { fileText_.Write(cacheData, out, nullptr); }

bool BaseFileSaveData::WriteJsonData(engine::json::TextBuffer& buffer, const PartWriter& write) const {
    return fileText_.Write(cacheData, buffer, &write);
}

// Puts the byte count in front, seven bits per byte, lowest group first, with the high bit set
// while more follow. For 300 bytes the first group is 44 and 2 remains, giving 0xAC 0x02. The loop
// body runs at least once, so empty text still gets a single zero byte.
std::string BaseFileSaveData::ToLengthPrefixed(std::string_view text) {
    std::string out;
    std::uint64_t n = text.size();
    do {
        unsigned char byte = static_cast<unsigned char>(n & 0x7f);
        n >>= 7;
        if (n != 0) byte |= 0x80;
        out.push_back(static_cast<char>(byte));
    } while (n != 0);
    out.append(text);
    return out;
}

// Reverses ToLengthPrefixed: 0xAC 0x02 gives 44 + (2 << 7) = 300. A prefix that is cut off or
// needs a sixth group gives none; bytes after the counted text are ignored.
std::optional<std::string> BaseFileSaveData::FromLengthPrefixed(std::string_view bytes) {
    std::uint64_t length = 0;
    std::size_t at = 0;
    for (int shift = 0;; shift += 7) {
        // A 32-bit count takes at most five groups.
        if (at >= bytes.size() || shift > 28) return std::nullopt;
        const auto byte = static_cast<unsigned char>(bytes[at++]);
        length |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
        if ((byte & 0x80) == 0) break;
    }
    // at never exceeds the size, so the subtraction cannot wrap, whereas at + length could on a
    // 32-bit size type.
    if (length > bytes.size() - at) return std::nullopt;
    return std::string(bytes.substr(at, static_cast<std::size_t>(length)));
}

std::string BaseFileSaveData::JsonBytes() const { return ToLengthPrefixed(JsonData()); }

void BaseFileSaveData::LoadSaveData(std::string_view json, const std::string& slotName) {
    LoadDataSuccess(json, slotName);
}

void BaseFileSaveData::LoadSaveData(StoreData data, std::string_view json, const std::string& slotName) {
    // Handed over through the member because LoadDataSuccess carries only text. The reset
    // afterwards keeps an unused dictionary from being taken by a later load.
    parsedData_ = std::move(data);
    LoadDataSuccess(json, slotName);
    parsedData_.reset();
}

void BaseFileSaveData::LoadSaveDataBytes(std::string_view bytes, const std::string& slotName) {
    auto text = FromLengthPrefixed(bytes);
    // Bytes without a readable prefix are passed on as empty text, which SetJsonData takes as an
    // empty store.
    LoadDataSuccess(text ? std::string_view(*text) : std::string_view(), slotName);
}

}  // namespace VyrGame
