/*
 * Encrypts and decrypts strings with DES through OpenSSL, carrying the cipher text as Base64.
 * Encrypt runs the cipher and then encodes, Decrypt decodes and then runs the cipher, and both
 * share Run, which checks the sizes and picks CBC or ECB. Run takes its ciphers from one context
 * built on first use and kept for the whole process. When Encrypt or Decrypt fails, it returns no
 * value and writes the reason to the error string if the caller passed one.
 */
#include "framework_data/save/des_helper.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

#include <memory>
#include <mutex>
#include <vector>

namespace VyrGame {

namespace {

// DES lives in OpenSSL's legacy provider. A library context of our own loads
// it (with the default provider beside it) without changing what the rest of
// the process (the web client's TLS) sees.
struct DesContext {
    OSSL_LIB_CTX* ctx = nullptr;
    EVP_CIPHER* cbc = nullptr;
    EVP_CIPHER* ecb = nullptr;
    // Empty means that both ciphers were fetched; otherwise it holds the reason, and Run must not
    // touch the cipher pointers.
    std::string error;

    DesContext() {
        ctx = OSSL_LIB_CTX_new();
        if (ctx == nullptr) {
            error = "cannot make a cipher library context";
            return;
        }
        // Loading a provider by name turns off OpenSSL's automatic loading of the default one, so
        // both are asked for.
        if (OSSL_PROVIDER_load(ctx, "default") == nullptr || OSSL_PROVIDER_load(ctx, "legacy") == nullptr) {
            error = "the OpenSSL legacy provider (DES) is not available";
            ERR_clear_error();
            return;
        }
        cbc = EVP_CIPHER_fetch(ctx, "DES-CBC", nullptr);
        ecb = EVP_CIPHER_fetch(ctx, "DES-ECB", nullptr);
        if (cbc == nullptr || ecb == nullptr) {
            error = "DES is not available in this OpenSSL";
            ERR_clear_error();
        }
    }
    // Kept for the life of the process: providers may be in use until exit.
    ~DesContext() = default;
};

// Built once, on the first call, even with several threads. A failure is kept as well: later calls
// report the same error without trying again.
const DesContext& Des() {
    static DesContext* context = new DesContext();
    return *context;
}

// Reports the oldest queued error and then empties the thread's queue, so leftovers cannot turn up
// in the message of a later failure.
std::string OpenSslError(const char* what) {
    std::string text = what;
    const unsigned long code = ERR_get_error();
    if (code != 0) {
        char buf[256];
        ERR_error_string_n(code, buf, sizeof buf);
        text += ": ";
        text += buf;
    }
    ERR_clear_error();
    return text;
}

struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

std::optional<std::string> Run(bool encrypt, std::string_view input, std::string_view key, std::string_view iv,
                               DesHelper::Mode mode, DesHelper::Padding padding, std::string* error) {
    const auto fail = [&](std::string why) -> std::optional<std::string> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    // OpenSSL receives bare pointers and reads 8 bytes from them, so a shorter key or IV would be
    // read past its end. ECB uses no IV, so there its size is not checked.
    if (key.size() != 8) return fail("the DES key must be 8 bytes");
    if (mode == DesHelper::Mode::CBC && iv.size() != 8) return fail("the DES IV must be 8 bytes");
    const DesContext& des = Des();
    if (!des.error.empty()) return fail(des.error);
    const EVP_CIPHER* cipher = mode == DesHelper::Mode::CBC ? des.cbc : des.ecb;

    std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return fail(OpenSslError("cannot make a cipher context"));
    const auto* k = reinterpret_cast<const unsigned char*>(key.data());
    const auto* v = mode == DesHelper::Mode::CBC ? reinterpret_cast<const unsigned char*>(iv.data()) : nullptr;
    if (EVP_CipherInit_ex2(ctx.get(), cipher, k, v, encrypt ? 1 : 0, nullptr) != 1) {
        return fail(OpenSslError("cannot start the DES cipher"));
    }
    // OpenSSL pads unless told otherwise, so None has to switch it off explicitly.
    EVP_CIPHER_CTX_set_padding(ctx.get(), padding == DesHelper::Padding::PKCS7 ? 1 : 0);
    if (padding == DesHelper::Padding::None && input.size() % 8 != 0) {
        return fail("without padding the data must be a multiple of 8 bytes");
    }
    // Leaves room beyond the input for a block held back by the cipher and for a block of padding.
    std::vector<unsigned char> out(input.size() + 16);
    int written = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1) {
        return fail(OpenSslError("DES failed"));
    }
    int last = 0;
    // Update may hold back a block, which comes out here behind what is already written. With
    // PKCS7, 10 bytes encrypt to 8 + 8 = 16; decrypting those gives 8 and then 2. Bad padding is
    // noticed in this call, while with None there is no padding to check.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1) {
        return fail(OpenSslError(encrypt ? "DES failed" : "DES failed (wrong key or damaged text)"));
    }
    return std::string(reinterpret_cast<const char*>(out.data()), static_cast<std::size_t>(written + last));
}

}  // namespace

std::string DesHelper::Base64Encode(std::string_view bytes) {
    if (bytes.empty()) return {};
    // Four characters for each started group of three bytes, plus one for the NUL that
    // EVP_EncodeBlock appends: 8 bytes need 12 + 1, and the resize below drops the NUL.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
    return out;
}

std::optional<std::string> DesHelper::Base64Decode(std::string_view text) {
    if (text.empty()) return std::string();
    if (text.size() % 4 != 0) return std::nullopt;
    // EVP_DecodeBlock tolerates blanks around the text, so the strict check is made here: spaces
    // and line breaks are refused.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool alpha = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
                           c == '/';
        // "=" only as the last one or two characters.
        const bool pad = c == '=' && i + 2 >= text.size() && (i + 1 == text.size() || text[i + 1] == '=');
        if (!alpha && !pad) return std::nullopt;
    }
    std::string out(3 * (text.size() / 4), '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    // EVP_DecodeBlock counts the padding as zero bytes.
    std::size_t size = static_cast<std::size_t>(n);
    // One byte less for each "=": "TWE=" decodes to 3 bytes, of which 2 are real, and "TQ=="
    // leaves 1.
    if (text.back() == '=') --size;
    if (text.size() >= 2 && text[text.size() - 2] == '=') --size;
    out.resize(size);
    return out;
}

std::optional<std::string> DesHelper::Encrypt(std::string_view data, std::string_view key, std::string_view iv,
                                              Mode mode, Padding padding, std::string* error) {
    auto cipher = Run(true, data, key, iv, mode, padding, error);
    if (!cipher) return std::nullopt;
    return Base64Encode(*cipher);
}

std::optional<std::string> DesHelper::Decrypt(std::string_view encData, std::string_view key, std::string_view iv,
                                              Mode mode, Padding padding, std::string* error) {
    auto bytes = Base64Decode(encData);
    if (!bytes) {
        if (error) *error = "the cipher text is not Base64";
        return std::nullopt;
    }
    // Empty text decodes to zero bytes and still gets here. With PKCS7 it then fails, as even
    // empty data encrypts to one full block.
    return Run(false, *bytes, key, iv, mode, padding, error);
}

}  // namespace VyrGame
