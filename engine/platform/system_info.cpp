/*
 * Answers questions about the machine from environment variables, /proc, /etc/os-release, the DMI
 * files and library calls. One shared InfoState holds both overrides and cached values: model,
 * host name, operating system and processor strings are detected on the first request and kept,
 * and setters write into the same state. Language, memory figures and processor count are worked
 * out again on each call. The unique id lives in PreferenceStore instead, so ResetForTests does
 * not clear it.
 */
#include "engine/platform/system_info.h"

#include <malloc.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include "engine/json/number_text.h"
#include "engine/log/log.h"
#include "engine/platform/preference_store.h"

namespace engine {

namespace {

constexpr const char* kDefaultModel = "Linux PC";
constexpr const char* kNotAvailable = "n/a";

// An empty optional means "not detected or set yet", and for the language "no override". Because a
// setter fills the same slot as detection, a set value wins whether it comes before or after the
// first request.
struct InfoState {
    std::optional<SystemLanguage> language;
    std::optional<std::string> model;
    std::optional<std::string> name;
    std::optional<std::string> os;
    std::optional<std::string> cpu;
    std::string gpuName = kNotAvailable;
    std::string gpuVendor = kNotAvailable;
    std::string gpuVersion = kNotAvailable;
};

// Built on first use, so it is ready even for callers that run during static initialisation. The
// getters that return references point into this object, so a later setter or reset affects what
// such a reference shows.
InfoState& State() {
    static InfoState state;
    return state;
}

std::string Trim(std::string text) {
    // The parameter is unsigned because std::isspace is undefined for negative char values.
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
    // base() of the reverse iterator points just past the last non-space character. Text that is
    // all blanks is already empty after the first erase, and this one then removes nothing.
    text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
    return text;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Codes must be in lower case, since the lookup compares them with lower-cased input.
struct LanguageCode {
    const char* code;
    SystemLanguage language;
};

// ISO 639-1 codes (and the old codes some systems still use).
constexpr std::array<LanguageCode, 48> kLanguageCodes{{
    {"af", SystemLanguage::Afrikaans},   {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},      {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},   {"ca", SystemLanguage::Catalan},
    {"zh", SystemLanguage::Chinese},     {"cs", SystemLanguage::Czech},
    {"da", SystemLanguage::Danish},      {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English},     {"et", SystemLanguage::Estonian},
    {"fo", SystemLanguage::Faroese},     {"fi", SystemLanguage::Finnish},
    {"fr", SystemLanguage::French},      {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek},       {"he", SystemLanguage::Hebrew},
    {"iw", SystemLanguage::Hebrew},      {"hu", SystemLanguage::Hungarian},
    {"is", SystemLanguage::Icelandic},   {"id", SystemLanguage::Indonesian},
    {"in", SystemLanguage::Indonesian},  {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese},    {"ko", SystemLanguage::Korean},
    {"lv", SystemLanguage::Latvian},     {"lt", SystemLanguage::Lithuanian},
    {"no", SystemLanguage::Norwegian},   {"nb", SystemLanguage::Norwegian},
    {"nn", SystemLanguage::Norwegian},   {"pl", SystemLanguage::Polish},
    {"pt", SystemLanguage::Portuguese},  {"ro", SystemLanguage::Romanian},
    {"mo", SystemLanguage::Romanian},    {"ru", SystemLanguage::Russian},
    {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
    {"bs", SystemLanguage::SerboCroatian}, {"sh", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak},      {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish},     {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},        {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian},   {"vi", SystemLanguage::Vietnamese},
}};

std::string ReadFirstLine(const std::string& file) {
    std::ifstream in(file);
    std::string line;
    // A missing file and an empty one both give an empty string, so callers need only one check.
    if (!in || !std::getline(in, line)) return {};
    return Trim(line);
}

std::string DetectOperatingSystem() {
    std::string distro;
    std::ifstream in("/etc/os-release");
    for (std::string line; std::getline(in, line);) {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test. The 12 below is the length of "PRETTY_NAME=".
        if (line.rfind("PRETTY_NAME=", 0) == 0) {
            distro = line.substr(12);
            // Quotes are removed only as a matching pair; the size check keeps a lone quote from
            // counting as both ends.
            if (distro.size() >= 2 && (distro.front() == '"' || distro.front() == '\'') &&
                distro.back() == distro.front()) {
                distro = distro.substr(1, distro.size() - 2);
            }
            break;
        }
    }
    std::string kernel = "Linux";
    utsname u{};
    if (::uname(&u) == 0) kernel = std::string(u.sysname) + " " + u.release + " " + u.machine;
    return distro.empty() ? kernel : distro + " (" + kernel + ")";
}

std::string DetectProcessor() {
    std::ifstream in("/proc/cpuinfo");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("model name", 0) == 0) {
            const auto colon = line.find(':');
            if (colon != std::string::npos) return Trim(line.substr(colon + 1));
        }
    }
    // On some architectures /proc/cpuinfo has no "model name" line; the machine name, such as
    // "aarch64", stands in.
    utsname u{};
    if (::uname(&u) == 0) return u.machine;
    return kNotAvailable;
}

std::string DetectHostName() {
    // The buffer starts zeroed and its last byte is withheld from the call, so the name is
    // terminated even if it was cut short.
    char buf[256] = {};
    if (::gethostname(buf, sizeof buf - 1) == 0 && buf[0] != '\0') return buf;
    return "localhost";
}

}  // namespace

SystemLanguage SystemInfo::LanguageFromLocale(std::string_view locale) {
    // Drop the codeset and modifier: "zh_CN.UTF-8@stroke" -> "zh_CN".
    const auto cut = locale.find_first_of(".@");
    if (cut != std::string_view::npos) locale = locale.substr(0, cut);
    // Tested after the cut, so "C.UTF-8" counts as "C" too.
    if (locale.empty() || locale == "C" || locale == "POSIX") return SystemLanguage::Unknown;

    // Split into language and the remaining subtags at '_' or '-'.
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Runs one step past the end so that the last piece is stored as well: "zh-Hant-TW" gives
    // "zh", "Hant" and "TW". A name without separators gives one piece, so parts[0] exists in any
    // case.
    for (std::size_t i = 0; i <= locale.size(); ++i) {
        if (i == locale.size() || locale[i] == '_' || locale[i] == '-') {
            parts.emplace_back(locale.substr(start, i - start));
            start = i + 1;
        }
    }
    const std::string language = Lower(parts[0]);
    if (language == "zh") {
        // The first recognised tag decides. "zh_Hans_HK" is simplified because Hans comes before
        // HK, although "zh_HK" alone is traditional. Unrecognised tags are passed over.
        for (std::size_t i = 1; i < parts.size(); ++i) {
            const std::string tag = Upper(parts[i]);
            if (tag == "HANS" || tag == "CN" || tag == "SG") return SystemLanguage::ChineseSimplified;
            if (tag == "HANT" || tag == "TW" || tag == "HK" || tag == "MO") return SystemLanguage::ChineseTraditional;
        }
        return SystemLanguage::Chinese;
    }
    // Only the language part is compared, so "pt_BR" and "pt_PT" both give Portuguese.
    for (const auto& entry : kLanguageCodes) {
        if (language == entry.code) return entry.language;
    }
    return SystemLanguage::Unknown;
}

SystemLanguage SystemInfo::Language() {
    if (State().language) return *State().language;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // The first non-empty variable settles the answer even when its language is unlisted:
        // LC_ALL=xx_YY gives Unknown, whatever LANG says.
        if (value != nullptr && value[0] != '\0') return LanguageFromLocale(value);
    }
    return SystemLanguage::Unknown;
}

void SystemInfo::SetLanguageOverride(std::optional<SystemLanguage> language) { State().language = language; }

std::string SystemInfo::ReadDeviceModel(const std::string& dmiProductNameFile) {
    const std::string model = ReadFirstLine(dmiProductNameFile);
    const std::string lower = Lower(model);
    // Placeholders are matched in lower case, while a real model name is returned with its own
    // capitals.
    if (model.empty() || lower == "to be filled by o.e.m." || lower == "system product name" ||
        lower == "default string" || lower == "not applicable" || lower == "none") {
        return kDefaultModel;
    }
    return model;
}

const std::string& SystemInfo::DeviceModel() {
    auto& s = State();
    // The fallback name is kept as well, so the file is read at most once until a reset.
    if (!s.model) s.model = ReadDeviceModel("/sys/class/dmi/id/product_name");
    return *s.model;
}

void SystemInfo::SetDeviceModel(std::string model) { State().model = std::move(model); }

const std::string& SystemInfo::DeviceName() {
    auto& s = State();
    if (!s.name) s.name = DetectHostName();
    return *s.name;
}

void SystemInfo::SetDeviceName(std::string name) { State().name = std::move(name); }

std::string SystemInfo::DeviceType() { return "Desktop"; }

std::string SystemInfo::NewUuid() {
    std::random_device rd;
    std::array<unsigned char, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        const std::uint32_t r = rd();
        // Splits each 32-bit draw into four bytes, lowest first; four draws fill all 16.
        for (std::size_t k = 0; k < 4; ++k) bytes[i + k] = static_cast<unsigned char>(r >> (8 * k));
    }
    // The masks keep the random low bits and fix the high ones: 0xAB becomes 0x4B here, and 0xFF
    // becomes 0xBF in byte 8, whose first hex digit is thus 8, 9, a or b.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Dashes before bytes 4, 6, 8 and 10 give the 8-4-4-4-12 grouping: 32 digits and 4 dashes,
        // 36 characters.
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += kHex[bytes[i] >> 4];
        out += kHex[bytes[i] & 0xF];
    }
    return out;
}

std::string SystemInfo::DeviceUniqueIdentifier() {
    auto& prefs = PreferenceStore::Instance();
    std::string id = prefs.GetString(kUniqueIdKey);
    // An empty string counts as no id yet, so the first call on an installation writes to the
    // preferences.
    if (!id.empty()) return id;
    id = NewUuid();
    prefs.SetString(kUniqueIdKey, id);
    // Keep it at once so the id survives a crash before the next save.
    prefs.Save();
    return id;
}

const std::string& SystemInfo::OperatingSystem() {
    auto& s = State();
    if (!s.os) s.os = DetectOperatingSystem();
    return *s.os;
}

void SystemInfo::SetOperatingSystem(std::string text) { State().os = std::move(text); }

int SystemInfo::SystemMemorySizeMB() {
    std::ifstream in("/proc/meminfo");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("MemTotal:", 0) == 0) {
            // "MemTotal:  16384000 kB" is trimmed to "16384000 kB", cut at the space to
            // "16384000", and divided by 1024 to give 16000 MB.
            std::string number = Trim(line.substr(9));
            const auto space = number.find(' ');
            if (space != std::string::npos) number = number.substr(0, space);
            if (auto kb = json::ParseInt64(number)) return static_cast<int>(*kb / 1024);
        }
    }
    return 0;
}

std::int64_t SystemInfo::AllocatedMemoryBytes() {
    const struct mallinfo2 mi = ::mallinfo2();
    // glibc counts blocks it maps directly, usually the large ones, apart from those in its
    // arenas, so both figures are added.
    return static_cast<std::int64_t>(mi.uordblks + mi.hblkhd);
}

const std::string& SystemInfo::ProcessorType() {
    auto& s = State();
    if (!s.cpu) s.cpu = DetectProcessor();
    return *s.cpu;
}

int SystemInfo::ProcessorCount() {
    const unsigned n = std::thread::hardware_concurrency();
    // The standard library returns 0 when it cannot tell; callers get at least 1.
    return n == 0 ? 1 : static_cast<int>(n);
}

const std::string& SystemInfo::GraphicsDeviceName() { return State().gpuName; }
const std::string& SystemInfo::GraphicsDeviceVendor() { return State().gpuVendor; }
const std::string& SystemInfo::GraphicsDeviceVersion() { return State().gpuVersion; }

// Replaces all three strings together, so an empty argument replaces "n/a" rather than keeping it.
void SystemInfo::SetGraphicsStrings(std::string name, std::string vendor, std::string version) {
    auto& s = State();
    s.gpuName = std::move(name);
    s.gpuVendor = std::move(vendor);
    s.gpuVersion = std::move(version);
}

// Empties the optionals, which ends the life of the strings that earlier getter calls returned by
// reference; the next request detects them again.
void SystemInfo::ResetForTests() { State() = InfoState{}; }

}  // namespace engine
