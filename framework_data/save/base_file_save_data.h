#pragma once
// A save store whose data is one dictionary from string to string,
// serialised as a single compact JSON object (the save file format). A value
// read from a file as JSON null stays null: it reads as the empty text, the
// key counts as present, and it is written back as null.
//
// Value encodings: a string as it is; an int as its decimal text ("-1"); a
// float as its store text (general format, at most 7 significant digits:
// "0.5", "1", "1E-05", "1.234568E+07"); enums and bools through the int
// form; a section's data as its own JSON text inside the string. Numeric
// gets of a text that is not a number give 0; of a missing key the default.
//
// With the DES cipher on (encryptType DES with an 8-byte key and IV in the
// settings) every key and value is held enciphered (Base64 cipher text; a
// fixed IV gives the same cipher text for the same plain text, which is how
// an enciphered key is found again). A DES store without a usable key and IV
// stores nothing and refuses to load and save; a value that cannot be
// deciphered reads as the default and is logged.
//
// Length-prefixed form (read as a fallback): the byte count of the UTF-8
// text as an unsigned number in 7-bit groups, least significant first, the
// high bit set when another byte follows; then the text.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/text_buffer.h"
#include "framework_data/save/base_auto_save_data.h"
#include "framework_data/save/store_text.h"

namespace VyrGame {

class BaseFileSaveData : public BaseAutoSaveData {
  public:
    // A value without text is a JSON null of the file.
    using StoreData = StoreText::StoreData;

    BaseFileSaveData(std::string userId, std::shared_ptr<BaseSaveSetting> setting);

    EncryptType CurrentEncryptType() const;
    // Empty text (or "null") empties the dictionary; other text replaces it (text that is
    // not a JSON object of strings is logged and leaves it as it was).
    void SetJsonData(std::string_view json);
    // The file text of the dictionary.
    std::string JsonData() const;
    // Writes the file text of the dictionary into `out`, replacing what it
    // held; a buffer kept between calls keeps its memory.
    void WriteJsonData(engine::json::TextBuffer& out) const;
    // Takes a part of the file text; false refuses it (and the rest).
    using PartWriter = StoreText::PartWriter;
    // The same text handed to `write` in order, in parts of about a quarter
    // MiB or longer runs of the kept text (StoreText), through `buffer`
    // (left empty). False when `write` refused one.
    bool WriteJsonData(engine::json::TextBuffer& buffer, const PartWriter& write) const;
    // The length-prefixed form of JsonData().
    std::string JsonBytes() const;
    const StoreData& CacheData() const { return cacheData; }

    // Reads a store text: a JSON object whose values are strings or null.
    // On failure `error` says why.
    static std::optional<StoreData> ParseStoreText(std::string_view text, std::string* error = nullptr);
    static std::string ToLengthPrefixed(std::string_view text);
    // The text of a length-prefixed form at the start of `bytes`; none when
    // the prefix is malformed or announces more bytes than there are.
    static std::optional<std::string> FromLengthPrefixed(std::string_view bytes);

  protected:
    VYR_SAVE_DATA_KEY_OPERATIONS_OVERRIDE;
    void OnDataLoadedHandle(std::string_view data, const std::string& slotName) override;

    void LoadSaveData(std::string_view json, const std::string& slotName);
    // LoadSaveData for a text already read into `data` (ParseStoreText of
    // `json`), without reading it again.
    void LoadSaveData(StoreData data, std::string_view json, const std::string& slotName);
    void LoadSaveDataBytes(std::string_view bytes, const std::string& slotName);

    // "" when the store can store and write (cipher off, or DES with an
    // 8-byte key and IV), else the reason.
    std::string CipherProblem() const;
    // Cipher text of a key or value (the text itself with the cipher off);
    // none when the cipher fails (logged).
    std::optional<std::string> ResolveEncrypt(std::string_view text) const;
    std::optional<std::string> ResolveDecrypt(std::string_view text) const;
    // With the cipher on: "" when every key and value deciphers, else the
    // reason.
    std::string CheckDecipherable(const StoreData& data) const;

    StoreData cacheData;

  private:
    // The data of the text being loaded, when the back end has read it.
    std::optional<StoreData> parsedData_;
    // The file text of cacheData, kept between commits.
    mutable StoreText fileText_;
};

}  // namespace VyrGame
