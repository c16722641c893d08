#pragma once
// DES with Base64 text (OpenSSL libcrypto; DES comes from its legacy
// provider). The save stores always use CBC with PKCS7 padding, with the key
// and IV of their settings.

#include <optional>
#include <string>
#include <string_view>

namespace VyrGame {

class DesHelper {
  public:
    DesHelper() = delete;

    enum class Mode { CBC, ECB };
    enum class Padding { PKCS7, None };

    // Key and IV are the bytes of the given texts and must be 8 bytes each
    // (the IV is unused in ECB). The cipher text of the UTF-8 bytes of
    // `data`, in Base64 (standard alphabet, "=" padding); none when the key
    // or IV is unusable, the data does not fit the padding, or the cipher
    // fails (`error` says why).
    static std::optional<std::string> Encrypt(std::string_view data, std::string_view key, std::string_view iv,
                                              Mode mode = Mode::CBC, Padding padding = Padding::PKCS7,
                                              std::string* error = nullptr);
    // Base64-decodes and deciphers; none on bad Base64, bad padding, a wrong
    // key or an unusable key or IV.
    static std::optional<std::string> Decrypt(std::string_view encData, std::string_view key, std::string_view iv,
                                              Mode mode = Mode::CBC, Padding padding = Padding::PKCS7,
                                              std::string* error = nullptr);

    static std::string Base64Encode(std::string_view bytes);
    static std::optional<std::string> Base64Decode(std::string_view text);
};

}  // namespace VyrGame
