#pragma once
// What the game may ask about the machine: the system language, device and
// operating system strings, memory and processor. Every value can be set by
// tests (and by command-line options); otherwise it is read from the system
// once and kept.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The system language numbering the framework's language ids follow.
enum class SystemLanguage : int {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
};

class SystemInfo {
public:
    // The system language: the override if set, else the first non-empty of
    // LC_ALL, LC_MESSAGES and LANG, read at each call.
    static SystemLanguage Language();
    static void SetLanguageOverride(std::optional<SystemLanguage> language);
    // Maps a POSIX locale name ("zh_CN.UTF-8", "pt_BR", "sr_RS@latin") or a
    // language tag ("zh-Hant-TW") to a system language. Chinese: regions CN
    // and SG and the script Hans give ChineseSimplified; TW, HK, MO and Hant
    // give ChineseTraditional; a bare "zh" gives Chinese. "C", "POSIX", empty
    // and unlisted languages give Unknown.
    static SystemLanguage LanguageFromLocale(std::string_view locale);

    // Device model from the firmware tables (DMI product name), else
    // "Linux PC". Settable.
    static const std::string& DeviceModel();
    static void SetDeviceModel(std::string model);
    // Reads the model from a DMI product-name file; "Linux PC" when the file
    // is missing, empty or a placeholder text.
    static std::string ReadDeviceModel(const std::string& dmiProductNameFile);

    // Host name. Settable.
    static const std::string& DeviceName();
    static void SetDeviceName(std::string name);
    // "Desktop" (the only kind this build runs on).
    static std::string DeviceType();

    // A stable id for this installation: a random UUID made on first use and
    // kept in the preference store under kUniqueIdKey.
    static constexpr const char* kUniqueIdKey = "Engine_DeviceUniqueId";
    static std::string DeviceUniqueIdentifier();

    // "<distribution name> (<kernel name> <release> <machine>)", e.g.
    // "Debian GNU/Linux 12 (bookworm) (Linux 6.1.0 x86_64)". Settable.
    static const std::string& OperatingSystem();
    static void SetOperatingSystem(std::string text);

    // Total system memory in MB (from /proc/meminfo), 0 when unknown.
    static int SystemMemorySizeMB();
    // Bytes the process has allocated from the C heap right now (0 when the
    // allocator does not report it, as under the sanitizers).
    static std::int64_t AllocatedMemoryBytes();

    static const std::string& ProcessorType();
    static int ProcessorCount();

    // Graphics strings: "n/a" until a windowed front end sets them.
    static const std::string& GraphicsDeviceName();
    static const std::string& GraphicsDeviceVendor();
    static const std::string& GraphicsDeviceVersion();
    static void SetGraphicsStrings(std::string name, std::string vendor, std::string version);

    // Memory is managed by the program itself; there is nothing to collect.
    static void CollectGarbage() {}

    // Clears every override and cached value.
    static void ResetForTests();

    // A new random (version 4) UUID in lower-case 8-4-4-4-12 form.
    static std::string NewUuid();
};

}  // namespace engine
