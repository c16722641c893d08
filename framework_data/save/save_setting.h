#pragma once
// Settings of one save store, the store's optional cipher and the holder of
// the store constants.
//
// The cipher is off in the game: every save file is plain JSON text. When a
// store's encryptType is DES, every key and value is enciphered with DES-CBC
// (PKCS7 padding, Base64 text) using the key and IV of these settings: two
// texts of 8 ASCII characters whose bytes are the DES key and IV. No key is
// built into the code; a DES store whose key or IV is not 8 bytes refuses to
// load and to save (see BaseFileSaveData).

#include <string>

namespace VyrGame {

enum class EncryptType { None = 0, DES = 1 };

class BaseSaveSetting {
  public:
    virtual ~BaseSaveSetting() = default;

    // When true the store logs every operation ("[Debug Slot_<user>]:...").
    bool debugMode = false;
    // Minimum game time in seconds between two automatic saves.
    float saveInterval = 5.0f;
    EncryptType encryptType = EncryptType::None;
    // DES key and initialisation vector: 8 ASCII characters each.
    std::string encryptKey;
    std::string encryptIV;
};

class SaveSettingForFile : public BaseSaveSetting {
  public:
    // Copy the main file into the backup folder before each read.
    bool autoBackup = false;
};

struct SaveConstant {
    // Has no value and is read by nothing.
    static constexpr const char* AUTO_SAVE_SLOT_NAME = nullptr;
};

}  // namespace VyrGame
